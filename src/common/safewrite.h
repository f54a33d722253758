#pragma once
// Writing files so that a failure or a killed program never leaves a file
// half written.
//
// One file: the new content goes whole into its part file beside it
// (partfiles.h); every write, the fsync and the close are checked, and only
// then is the part file renamed over the old one. A full disk, an I/O error
// or a kill at any moment leaves the old file as it was (or no file, when
// there was none).
//
// A group of files (the seven results of a calculation, the index and the
// readings of a new measurement): every new content is first written whole
// into its part file; then a journal naming the files is written the same
// way. The journal's appearance is the moment the group is committed: from
// then on the group can only be completed, never undone. The part files are
// renamed over their targets and the journal is removed. After a kill,
// finishInterruptedWrites() (run when a folder is next used) completes a
// group whose journal exists and throws away the part files of a group that
// never got one, so the files of a group are either all old or all new.
//
// Only names of the program's own making are ever finished or cleared:
// part files and journals, which no operator's name can be.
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
// journal is a file of that folder, named by the caller with
// journalFileName().
int writeFilesTogether(const QString &journal, const QList<FileContent> &files);

// Completes the group of one journal when the journal exists (a cheap look
// for a reader that is about to read the group's files).
int finishGroupWrite(const QString &journal);

// Clears what interrupted writes left in a folder: completes committed
// groups and removes the part files of every other write (a part folder,
// in which a new pipe was being made, with its files). A group that an
// earlier version of the program committed under its former journal name
// is completed too; nothing else that earlier versions may have left is
// touched, since an operator's file could carry the same name. Returns the
// number of the first failure, after doing the rest.
int finishInterruptedWrites(const FolderListing &listing);
// The same for a folder whose listing an operation holds: when anything
// was left, the folder is listed again, so that the listing shows what the
// folder holds now.
int finishInterruptedWritesIn(FolderListing &listing);
// Whether the listing holds anything finishInterruptedWrites() would do
// (cheap, so that a folder without leftovers is left alone).
bool hasInterruptedWrites(const FolderListing &listing);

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
// Removes a folder the program made under a part-file name (a pipe being
// made) with the files in it; a sub-folder, which the program never makes
// there, keeps it in place. Links in it are removed as links.
int removePartFolder(const QString &path);
// Whether path names a symbolic link (not followed).
bool isLink(const QString &path);

