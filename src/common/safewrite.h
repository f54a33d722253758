#pragma once
// Writing archive files so that a failure or a killed program never leaves
// a file half written.
//
// One file: the new content goes whole into "<name>.new" beside it; every
// write, the fsync and the close are checked, and only then is the new
// file renamed over the old one. A full disk, an I/O error or a kill at any
// moment leaves the old file as it was (or no file, when there was none).
//
// A group of files (the seven results of a calculation): every new content
// is first written whole into its "<name>.new"; then a journal naming the
// files is written the same way. The journal's appearance is the moment the
// group is committed: from then on the group can only be completed, never
// undone. The ".new" files are renamed over their targets and the journal
// is removed. After a kill, finishInterruptedWrites() (run when a folder is
// next used) completes a group whose journal exists and throws away the
// ".new" files of a group that never got one, so the files of a group are
// either all old or all new.
//
// Every function returns 0 or the error number of the failure.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/fileseam.h"

class FolderListing;

// Replaces (or creates) one file with bytes.
int writeFileSafely(const QString &path, const QByteArray &bytes);

struct FileContent {
    QString path;
    QByteArray bytes;
};
// Replaces several files of one folder as one: all old or all new. The
// journal is a file of that folder, named by the caller.
int writeFilesTogether(const QString &journal, const QList<FileContent> &files);

// Completes the group of one journal when the journal exists (a cheap look
// for a reader that is about to read the group's files).
int finishGroupWrite(const QString &journal);

// Clears what interrupted writes left in a folder: completes committed
// groups, removes uncommitted ".new" files and the temporary files of
// earlier versions of the program, and puts back a file that an earlier
// version had moved aside (".old", "q28.bak") when the file itself is
// missing. Returns the number of the first failure, after doing the rest.
int finishInterruptedWrites(const FolderListing &listing);
// Whether a listed name is such a leftover (cheap test on the names of a
// listing, so that a folder without any is left alone).
bool isWriteLeftover(const QString &name);

// Makes `to` hold what `from` holds (bytes, already read by the caller),
// replacing a file of that name: a second name for the same file where the
// file system allows it, since every writer replaces a file by renaming a
// new one over it and never changes it in place; a safe copy otherwise.
int copyFileSafely(const QString &from, const QString &to, const QByteArray &bytes);

// Single file-system steps with the same checks and test seam.
int removeFile(const QString &path);   // a missing file is no error
int renameFile(const QString &from, const QString &to);
int makeFolder(const QString &path);   // an existing folder is an error
int removeFolder(const QString &path); // an empty folder, never a link's target
// Whether path names a symbolic link (not followed).
bool isLink(const QString &path);

