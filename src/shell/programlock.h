#pragma once
// One program per program folder. Two programs on one archive would both
// write the same index files, and the later store would lose the earlier:
// while the program runs it holds a lock file in its folder, and a second
// start on that folder is refused. A lock whose program is gone (killed,
// crashed, or the machine lost power) is taken over, so that a crash never
// locks the operator out.
#include <QLockFile>
#include <QString>

class ProgramLock {
public:
    explicit ProgramLock(const QString &programFolder);

    enum class Outcome {
        Taken,   // this program holds the folder now
        Held,    // a program that is still running holds it
        NoLock,  // the folder cannot hold a lock file (read-only, for one)
    };
    Outcome take();

    // The program that holds the lock, after Held: its machine and process.
    QString holderHost() const { return holderHost_; }
    qint64 holderPid() const { return holderPid_; }

    // The lock file's name in the program folder.
    static QString fileName();

private:
    QLockFile lock_;
    QString holderHost_;
    qint64 holderPid_ = 0;
};

// What a second start says before it ends.
QString archiveOpenMessage(const QString &programFolder, const QString &host, qint64 pid);
