#pragma once
// Writing files so that a failure or a killed program never leaves a file
// half written.
//
// One file: the new content goes whole into its part file beside it
// (archivenames.h); every write, the fsync and the close are checked, and only
// then is the part file renamed over the old one. A full disk, an I/O error
// or a kill at any moment leaves the old file as it was (or no file, when
// there was none).
//
// A group of files (the seven results of a calculation, the index and the
// readings of a new measurement): every new content goes whole into its
// part file; then a journal naming the files, and proving each new content
// by its size and checksum (groupjournal.h), says they are written. That
// journal is the moment the group is committed: the part files are renamed
// over their targets and the journal is removed. After a kill,
// finishInterruptedWrites() (run when a folder is next used) completes a
// committed group and throws away the part files of one not committed, so
// the files of a group are either all old or all new. A group that makes a
// file anew writes its journal first, saying the files are being written,
// so that the part file of that new file is known for the program's.
//
// After a power cut too, on a disk that keeps no order among the changes of
// names (FAT and exFAT sticks, btrfs): bytes not fsynced may be lost there,
// and each making, renaming or removing of a name not followed by a sync of
// its folder may be lost on its own, in any combination; order across files
// comes only from a sync. These are the syncs, each with what it prevents:
//  1. Every file is fsynced before it takes the name it is to keep: a
//     rename kept without the bytes would put an empty or short file in
//     the place of a whole one.
//  2. A single file's folder is synced after its rename, before the write
//     answers: what the program then says is stored stays stored (without
//     it, a power cut in the seconds after may bring the old file back, and
//     keep a later save of another file).
//  3. A group that makes a file anew fsyncs its journal "being written" and
//     syncs its folder before its first part file: that part file, kept
//     without the journal, would be nobody's. A group of files that all
//     exist writes no such journal: a part file beside its file is known
//     for the program's without one.
//  4. A group syncs its folder after its part files and its commit, before
//     its first rename: a rename kept without them would leave the group
//     mixed. Until then a power cut may keep the commit without one of its
//     part files: no file then fits that file's proof, and the group, which
//     no rename has touched, is undone.
//  5. A group syncs its folder after its renames, before its journal goes
//     (the start does the same when it finishes or undoes a journal): a
//     journal gone before them would leave part files that nobody
//     finishes. The removal itself is not synced: a journal a power cut
//     brings back takes only part files that fit its proofs for its own,
//     and those of a later write of the same names are left alone.
//  6. Before the first file a run of the program makes in a folder, the
//     folder is synced (a folder the run made needs none). The version
//     before this one removed its journals, which name their files without
//     proofs, without a sync: such a journal brought back would take this
//     version's part files (an empty one, say) for its own. So an earlier
//     version's journal that the start finds can only be what that version
//     left, and is finished by its names; the start syncs its removal.
//  7. Before a file is renamed over or removed while a committed journal
//     that names it is removed and that removal is not synced (rule 5), the
//     folder is synced: that journal, brought back, would find the file
//     changed by none of its renames and take the change for damage.
// With these, whatever a power cut leaves, the next start leaves every
// file whole, old or new, every file of a group from one write, nothing of
// an earlier or later write taken for this one's, and every save the
// program said was stored. Each write, in file syncs and folder syncs: a
// single file (a header, the readings, the constants) 1 and 1; a
// calculation over earlier results 8 and 2; a group with a new file (a
// first calculation 9 and 3, a new measurement 4 and 3); a delete 1 and 2;
// a new pipe 2 and 3, in a new zone 2 and 4 (archivetree.h); and one
// folder sync more for the first file of a run in a folder (rule 6), and
// for a single file after a group that wrote it (rule 7).
//
// On a disk that loses what it said it had written, the proofs may show a
// file renamed that does not hold what was written, with the journal still
// there: that damage cannot be undone, and the start hands it over to be
// told (takeDamagedGroups()).
//
// A name alone never makes a file the program's own (archivenames.h): only
// what the program can tell it made, in the folder where it makes it, is
// ever finished or removed. That is, in a pipe folder, a journal named by a
// measurement's base name that holds one of the program's first lines (or
// nothing, or the beginning of one) and names only files the program
// writes there, with the part files it names (a journal that names any
// other file, "notes.txt", "plan.pdf" or "int.txt", is another's, and
// nothing it names is touched), and a journal's part file standing alone
// that holds as much (a commit a power cut kept without its journal); in a
// zone, a pipe folder being made that holds nothing
// but what a new pipe gets; and the part file of a name the program writes
// in that folder that stands beside the file it was to replace, or holds
// nothing, or stands alone where the program makes that file anew. Which
// names those are, folder by folder, which files are made anew and what a
// new pipe gets, is the table of writtennames.h to say: the writer here is
// told the folder and asks. The part file of any other name (an
// operator's "notes.txt~part", a "plan.pdf~part" in a pipe) and whatever
// else looks like a leftover is left as it is, for the operator to be told
// of (untouchedLeftovers()). The settings store's folder is shared by the
// settings of every program folder: its leftovers are cleared by the
// settings store, each program folder's by its own program
// (SettingsStore::finishInterruptedSave()).
//
// Every function returns 0 or the error number of the failure.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/fileseam.h"
#include "common/writtennames.h"

class FolderListing;

// Replaces (or creates) one file with bytes, and makes the new file last
// before it answers (rule 2).
int writeFileSafely(const QString &path, const QByteArray &bytes);
// The same through a part file of another name than the file's own, for a
// file whose own name does not tell it for one the program writes (the
// text report, named by the operator): what a kill leaves is then known
// by the part file's name (writtennames.h).
int writeFileSafelyThrough(const QString &path, const QString &part, const QByteArray &bytes);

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

// A group whose journal showed files that do not hold what was written, on
// a disk that lost what it said it had written: its files as they stand
// after the group was undone (the part files it could prove thrown away,
// the files renamed before the power was lost left as they are).
struct DamagedGroup {
    QString folder;    // the pipe folder
    QString base;      // the journal's base name, the measurement's
    QStringList files; // the names of the files that hold neither the old content nor the new
};
// The damaged groups found since the last call, each once: the operator is
// to be told which measurement's files to write again.
QList<DamagedGroup> takeDamagedGroups();

// Clears what interrupted writes left in a folder, by the rules above:
// completes committed groups, undoes groups still being written, removes
// the part files of single writes that stand beside their files, and a
// new pipe's part folder that holds no more than a new pipe gets. What the
// version before this one left under its ":" marks is cleared by the same
// rules, and a group that an older version committed under its journal
// name "<base>.commit" is completed. What the program writes in a folder
// depends on the folder (writtennames.h), which every caller names.
// Returns the number of the first failure, after doing the rest.
int finishInterruptedWrites(const FolderListing &listing, WrittenFolder folder);
// The same for a folder whose listing an operation holds: when anything
// changed, the folder is listed again, so that the listing shows what the
// folder holds now (its leftovers() are then what was left untouched).
int finishInterruptedWritesIn(FolderListing &listing, WrittenFolder folder);
// Whether the listing holds anything finishInterruptedWrites() would look
// at (cheap, so that a folder without leftovers is left alone).
bool hasInterruptedWrites(const FolderListing &listing);
// The names of a listing that look like leftovers of the program's writes
// but are none it may touch (after finishInterruptedWritesIn(): what it
// left), and names that end in a leftover mark in another letter case:
// the operator is told of them, and they stay as they are. In the settings
// store's folder, what another program folder's settings left is that
// program's to clear, and no concern of this one's operator.
QStringList untouchedLeftovers(const FolderListing &listing, WrittenFolder folder);
// Whether a new file can be made in folder: 0, or the error number (70 on
// a read-only file system, as for a folder this user may not write in;
// *readOnlyFileSystem tells the two apart).
int checkFolderTakesFiles(const QString &folder, bool *readOnlyFileSystem = nullptr);

// Makes `to` hold what `from` holds (bytes, already read by the caller),
// replacing a file of that name: a second name for the same file where the
// file system allows it, since every writer replaces a file by renaming a
// new one over it and never changes it in place; a safe copy otherwise.
int copyFileSafely(const QString &from, const QString &to, const QByteArray &bytes);

// Single file-system steps with the same checks and test seam.
int removeFile(const QString &path);   // a missing file is no error
// Makes what was made, renamed and removed in a folder last across a power
// cut: until then, each may be lost on its own, in any order. Best effort:
// some file systems do not sync folders.
void syncFolder(const QString &folder);
int renameFile(const QString &from, const QString &to);
int makeFolder(const QString &path);   // an existing folder is an error
int removeFolder(const QString &path); // an empty folder, never a link's target
// Removes a folder the program made under a part-file name (a pipe being
// made, judged so by the caller) with the files in it; a sub-folder, which
// the program never makes there, keeps it in place. Links in it are
// removed as links.
int removePartFolder(const QString &path);
// Whether path names a symbolic link (not followed).
bool isLink(const QString &path);

