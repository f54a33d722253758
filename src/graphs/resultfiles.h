#pragma once
// The result files of a pipe's measurements as the graphs read them. A
// missing file reads as a file with no records; nothing is ever created.
#include "readings/recordelab.h"

#include <QList>
#include <QString>

// Every whole record of base & ext in the pipe folder (name matched
// whatever its letter case).
QList<RecordElab> readResultFile(const QString &pipeFolder, const QString &base, const QString &ext);
// Record k (from 1) alone; all zero for k below 1, past the end, or when
// the file is missing.
RecordElab readResultRecord(const QString &pipeFolder, const QString &base, const QString &ext,
                            qint64 k);
// A measurement number from the index as the base name of its files:
// plain digits zero-padded to 8; any other text as it stands.
QString baseOfNumber(const QString &numInt);
