#pragma once
// What a power cut may leave of the program's writes, and what the next
// start makes of it.
//
// An operation's steps are recorded through the file seam (fileseam.h:
// every creation, write, fsync, rename, removal, second name and folder
// sync, with its paths and bytes) and replayed over the folder as it stood
// before, on a model of a disk that a power cut stops at any moment:
// - the bytes written to a file and not fsynced since may be lost: the
//   file is then as its last fsync left it, empty, or cut short;
// - unordered (FAT and exFAT sticks, btrfs): each making, renaming and
//   removing of a name (a file's, a folder's, a second name) not followed
//   by an fsync of its folder may be lost, each on its own, in any
//   combination; a folder's fsync makes every earlier change of its names
//   last;
// - ordered (ext4's default): the changes of names reach the disk in the
//   order made, so that what is lost is the tail after the last folder
//   sync (a sync of any folder takes every earlier change with it).
// Each state is laid into the program folder, the next start is run on it
// (the caller's), and what it leaves is judged (Rules).
#include "common/fileseam.h"
#include "common/safewrite.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>

namespace PowerCut {

// The files below a folder by path relative to it, with their bytes; an
// empty folder as "<path>/".
using Tree = QMap<QString, QByteArray>;
Tree treeBelow(const QString &folder);
// Makes folder hold tree and nothing else.
void lay(const QString &folder, const Tree &tree);

enum class Model { Unordered, Ordered };

// A test's data: a column "model" and a row for each disk model.
void addModelRows();

// How many fsyncs of files and of folders the steps from `from` on hold:
// "9 fsyncs, 2 folder syncs".
QString syncsIn(const QList<SafeWriteSeam::DoneStep> &steps, qsizetype from = 0);

struct State {
    Tree tree;
    QString how; // the moment and what was lost, to name a state that fails
};

// The distinct states a power cut at any moment of `steps` may leave below
// folder, which held `before` when the first step began. Where a moment
// leaves more ways to lose the changes of names than a few dozen, a sample
// is taken, the same at every run: nothing lost, everything lost, each
// change lost alone and kept alone, and a few dozen drawn at random from a
// fixed seed. A step on a path that neither `before` nor an earlier step
// explains fails the test.
// Cut only from the moment after step `firstCut` on (0: before the first
// step): the steps before it are done, what they left unsynced may still
// be lost.
QList<State> statesLeft(const QString &folder, const Tree &before,
                        const QList<SafeWriteSeam::DoneStep> &steps, Model model,
                        qsizetype firstCut = 0);

// The states a power cut just after the last step may leave: each must
// keep what the steps were done for, once the next start has run.
QList<State> statesAfterTheLast(const QString &folder, const Tree &before,
                                const QList<SafeWriteSeam::DoneStep> &steps, Model model);

// Writes as the version before this one wrote, each step recorded through
// the file seam (recordSteps()) as the program's own are, with none of the
// syncs this version adds: what an archive that version wrote in holds
// when this version first runs on it.
namespace VersionBefore {
// A group of files: its journal "being written", naming the files without
// proofs, written and fsynced; each part file written and fsynced; the
// commit written into the journal's part file, fsynced and renamed over
// the journal; each part file renamed over its file; the folder synced;
// the journal removed, without a sync.
void writeGroup(const QString &journal, const QList<FileContent> &files);
// A second name for a file (the copy a store keeps of the index), and the
// removal of a name, each without a sync.
void link(const QString &from, const QString &to);
void remove(const QString &path);
} // namespace VersionBefore

// What the next start may leave, given the folder after each operation of
// a recorded run (versions[0] before the first, versions[i] after the i-th):
// every file holds what it held after one of them (or is missing where it
// was), whole; no other file and no empty folder is left, but those the
// rules allow; each group of files written together comes out from one
// side of its operation; and each order holds.
struct Rules {
    QList<Tree> versions;
    struct Group {
        int op; // the operation, an index of versions from 1
        QStringList files;
    };
    QList<Group> groups;
    // After a power cut too, `first` shows operation op's change whenever
    // a file of `then` shows its own.
    struct Order {
        int op;
        QString first;
        QStringList then;
    };
    QList<Order> orders;
    // A file that may be left from the middle of an operation, holding
    // what another file held after one of them: its path, and the other's.
    QMap<QString, QString> copies;
    QStringList emptyFolders; // "<path>/"
};
// Empty when `after` keeps the rules; otherwise what breaks them.
QString judge(const Tree &after, const Rules &rules);

// Every state laid into programFolder in turn, the next start (`start`)
// run on it, and what it leaves judged: the number of states, and the
// first few that broke the rules, each with what was wrong (with
// POWERCUT_DUMP set in the environment, every one is printed). A start
// that says a group's files are damaged (takeDamagedGroups()) breaks them
// too: the disk of the model keeps what it says it wrote. The file seam
// skips the syncs meanwhile (skipSyncs()): what is judged is what the
// steps leave, and on a disk each sync is a wait.
struct Verdict {
    int states = 0;
    int broken = 0;
    QStringList first;
};
Verdict judgeEach(const QString &programFolder, const QList<State> &states, const Rules &rules,
                  const std::function<void()> &start);

// The same, and for a sample of the states whose start changes anything,
// the states a power cut during that start may leave, each started again
// and judged.
Verdict judgeEachWithCutStarts(const QString &programFolder, const QList<State> &states,
                               const Rules &rules, const std::function<void()> &start,
                               Model model, int startsCut);

// The next start as the operator meets it: what the start clears beside
// the archive, then every zone and every pipe listed as the archive window
// lists them when they are clicked.
void startAndOpenEveryPipe(const QString &programFolder);

} // namespace PowerCut

Q_DECLARE_METATYPE(PowerCut::Model)
