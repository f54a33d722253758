#pragma once
// The result files of a pipe's measurements as the graphs read them. A
// missing file reads as a file with no records; nothing is ever created.
#include "readings/recordelab.h"

#include <QList>
#include <QString>

class FolderListing;

// The path of a measurement's file in the listed pipe folder; empty for a
// name that could lead outside the folder (a number in the index is no
// safer than a name on disk).
QString measurementFileIn(const FolderListing &pipe, const QString &base, const QString &ext);
// Every whole record of base & ext in the listed pipe folder (name matched
// whatever its letter case).
QList<RecordElab> readResultFile(const FolderListing &pipe, const QString &base, const QString &ext);
// Record k (from 1) alone; all zero for k below 1, past the end, or when
// the file is missing.
RecordElab readResultRecord(const FolderListing &pipe, const QString &base, const QString &ext,
                            qint64 k);
// A measurement number from the index as the base name of its files:
// plain digits zero-padded to 8; any other text as it stands.
QString baseOfNumber(const QString &numInt);
