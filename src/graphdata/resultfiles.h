#pragma once
// The result files of a pipe's measurements as the graphs read them, found
// through one case-blind listing of the pipe folder (an archive copied from
// Windows may hold "00000002.DS"). A missing file reads as a file with no
// records; nothing is ever created.
#include "common/graphstate.h"
#include "readings/recordelab.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class FolderListing;

// The path of a measurement's file in the listed pipe folder; empty for a
// name that could lead outside the folder (a number in the index is no
// safer than a name on disk).
QString measurementFileIn(const FolderListing &pipe, const QString &base, const QString &ext);
// A measurement number from the index as the base name of its files:
// plain digits zero-padded to 8; any other text as it stands.
QString baseOfNumber(const QString &numInt);

// A pipe folder's measurement files as a time history reads them, one or
// two for every survey of a pipe that may hold a hundred thousand: each
// under the name the program writes (the 8-digit base and the extension
// in lower case), and only when no file has that name through a listing of
// the folder, made at the first such miss, that finds it in another letter
// case (an archive copied from Windows may hold "00000002.DS"). An exact
// match is what the listing would give first, so the file read is the
// same; the folder is just not listed while the names are as written.
class PipeFiles {
public:
    explicit PipeFiles(const QString &folder);
    ~PipeFiles();
    PipeFiles(const PipeFiles &) = delete;
    PipeFiles &operator=(const PipeFiles &) = delete;

    // Reads the file base + ext with `read`, which is given its path and
    // returns 0 or an error number: under the written name, or, when that
    // is missing (53), under the name the listing finds. Returns what
    // `read` returned, or 53 when the folder has no such file in any
    // letter case; `path` (when given) is the path read, or the written
    // one. A listing that fails gives its error, the folder as the path:
    // it cannot tell the file missing. A name that could lead outside the
    // folder is not read (53, empty path).
    int read(const QString &base, const QString &ext,
             const std::function<int(const QString &path)> &read, QString *path = nullptr);

private:
    QString folder_;
    std::unique_ptr<FolderListing> listing_;
};

// One chosen set's result file, read whole.
struct SetFile {
    SetRow set;
    QString path;              // as found on disk, or as the program would name it
    QList<RecordElab> records; // none when the file is missing or unreadable
    int error = 0;             // reading failed with this number (a missing file is none)
};
// The file `ext` of each set, in the order of the sets, each read once. A
// file not under the name asked for, in a pipe whose listing failed, is
// the listing's error, with the folder as its path: whether the file
// stands in another letter case cannot be told.
QList<SetFile> readSetFiles(const FolderListing &pipe, const QList<SetRow> &sets,
                            const QString &ext);

// What a graph says when a file it draws from is there and cannot be read,
// its error and the file: the graph is not drawn, since the file read as
// empty would show a survey that did not move.
QString unreadableGraphFile(int error, const QString &path);
