#pragma once
// The test seam of the program's file-system steps (safewrite.h,
// folderlisting.h, readfile.h): a step that fails with a given errno value,
// a program killed just before a step, or a folder with the name rules of a
// USB stick; and a record of the steps done, with their paths and bytes.
// The steps ask it before they run, and tell it once they are done.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace SafeWriteSeam {
enum class Step {
    Open, Write, Fsync, Close, Rename, Remove, MakeFolder, RemoveFolder, List, Link,
    SyncFolder, // a folder's fsync, which makes its names last (best effort: no error)
    Access, // whether a folder takes new files at all
    // Reading an existing file (readfile.h):
    OpenToRead, // its open
    Read,       // one read from it once open
};
// The nth step of that kind from now fails with the errno value err.
void failAt(Step step, int err, int nth = 1);
// The nth step of that kind from now and every later one fail with err, as
// on a disk that stays full.
void failFrom(Step step, int err, int nth = 1);
// The program is killed just before the nth step of that kind from now:
// that step and every later step are not done, and nothing is cleaned up,
// as after a kill -9. The failing calls return error 75.
void killAt(Step step, int nth = 1);
// Whether the kill set by killAt() has happened.
bool killed();
// How many steps of that kind have run since the last reset (to walk every
// kill point of an operation).
int count(Step step);
// While on, every folder has the name rules of FAT32 and exFAT, the file
// systems of USB sticks: no file or folder is made, and nothing is renamed,
// under a name that holds " * / : < > ? \ | or a control character (the
// step fails with EINVAL, as on a stick), or that ends in a dot or a blank
// (a stick would drop them and store another name, which is no better);
// and no file gets a second name (a hard link fails with EPERM). Letter
// case is not played: the program looks every name up without regard to
// it anyway.
void fatNames(bool on);
// While set, only the opens and reads of the file at path are steps of
// reading: the faults and the counts of OpenToRead and Read concern that
// file alone, as a fault injected by a system-call tracer that follows one
// path. An empty path makes every file's reads steps again.
void readsOf(const QString &path);
// While on, every step that changes the disk is kept once it is done, in
// the order done, with its path (and the new name of a rename or a second
// name, `to`) and the bytes a write wrote: what a power cut may leave of
// an operation is built from it.
struct DoneStep {
    Step step;
    QString path;
    QString to;
    QByteArray bytes;
};
void recordSteps(bool on);
QList<DoneStep> recordedSteps();
// While on, the fsyncs of files and folders are taken as done without
// being made: for tests that build what a disk holds from the steps
// recorded, where each real sync would only be a wait.
void skipSyncs(bool on);
// A new run of the program begins: what a run keeps in memory of the
// disk (which folders it has synced, safewrite.h) is forgotten, as at a
// start. The faults, the counts and the steps recorded stay.
void newRun();
// Resets the faults, the kill and the counts, the name rules, the file
// whose reads are followed, the steps recorded and the syncs skipped; and
// begins a new run.
void reset();
} // namespace SafeWriteSeam

// Run by each step before it is taken: 0 to go on, or the errno value the
// step fails with (ECANCELED once the program counts as killed).
int fileSeamCheck(SafeWriteSeam::Step step);
// Run by each step that changes the disk once it is done (recordSteps()):
// a write with the bytes it wrote, a rename and a second name with the
// new name in `to`.
void fileSeamDone(SafeWriteSeam::Step step, const QString &path, const QString &to = {},
                  QByteArrayView bytes = {});

// Whether fsyncs are taken as done without being made (skipSyncs()).
bool fileSeamSkipsSyncs();
// The run of the program (newRun()): a number that changes at each new
// run, so that what a run learnt of the disk is known for the run's own.
int fileSeamRun();

// Run by the steps that give a name (Open of a new file, Rename for its new
// name, MakeFolder, Link for the second name), after fileSeamCheck: 0, or
// the errno value with which a folder of the seam's name rules refuses the
// last name of path.
int fileSeamNameCheck(SafeWriteSeam::Step step, const QString &path);
// Run by the steps of reading (OpenToRead, Read) of the file at path: 0 to
// go on, or the errno value the step fails with. A kill does not stop
// them: what a killed program would still read changes nothing on disk.
int fileSeamReadCheck(SafeWriteSeam::Step step, const QString &path);
