#pragma once
// Whether the bytes of a PDF the printer wrote are a whole document.
//
// The PDF writer does not report a failed write: on a full disk or a
// failing file system it leaves an empty, cut or holed file and says
// nothing. So a PDF is looked at before it takes its name: it starts with
// "%PDF-", ends with "%%EOF", the trailer's "startxref" points at the
// cross-reference table, and every object that table lists starts where
// it says. A file that lost any stretch of its bytes fails one of these.
#include <QByteArray>

bool isWholePdf(const QByteArray &bytes);
