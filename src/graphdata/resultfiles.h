#pragma once
// The result files of a pipe's measurements as the graphs read them, found
// through one case-blind listing of the pipe folder (an archive copied from
// Windows may hold "00000002.DS"). A missing file reads as a file with no
// records; nothing is ever created.
#include "common/graphstate.h"
#include "readings/recordelab.h"

#include <QList>
#include <QString>

class FolderListing;

// The path of a measurement's file in the listed pipe folder; empty for a
// name that could lead outside the folder (a number in the index is no
// safer than a name on disk).
QString measurementFileIn(const FolderListing &pipe, const QString &base, const QString &ext);
// A measurement number from the index as the base name of its files:
// plain digits zero-padded to 8; any other text as it stands.
QString baseOfNumber(const QString &numInt);

// One chosen set's result file, read whole.
struct SetFile {
    SetRow set;
    QString path;              // as found on disk, or as the program would name it
    QList<RecordElab> records; // none when the file is missing or unreadable
    int error = 0;             // reading failed with this number (a missing file is none)
};
// The file `ext` of each set, in the order of the sets, each read once.
QList<SetFile> readSetFiles(const FolderListing &pipe, const QList<SetRow> &sets,
                            const QString &ext);
