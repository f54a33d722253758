#pragma once
// Names for the PDF files that printed documents become when the program's
// printer writes PDF files (no printer installed, or printing to a file).
//
// A document never replaces an earlier one: each takes the first free name
// of its family, "<stem>.pdf", then "<stem>_2.pdf", "<stem>_3.pdf" … So
// printing the same table again (after a new calculation, say) keeps the
// earlier copy beside the new one.
#include <QString>

// The first name of the family of `stem` that no file or folder in
// `folder` holds, as a full path.
QString freePdfPath(const QString &folder, const QString &stem);

// The part file a PDF is drawn into before it is checked and written under
// `target`: beside it and named after it, "<target>.drawing~part", so that
// what a job that never ended left (the program was killed) is known for
// what it is: the next print of that name takes it over, and the next start
// clears it from the program folder (writtennames.h): it is no finished
// document.
QString pdfPartPath(const QString &target);
