#pragma once
// One program per program folder. Two programs on one archive would both
// write the same index files, and the later store would lose the earlier:
// while the program runs it holds a lock file in its folder, and a second
// start on that folder is refused. A lock whose program is gone (killed,
// crashed, or the machine lost power) is taken over, so that a crash never
// locks the operator out.
//
// The lock file is QLockFile's (the process, the program's name, the
// machine, its id and its boot, one a line), and the program holds it as
// QLockFile does, by an exclusive flock() on the open file: a program that
// holds it is running, whatever the file says. A lock that nobody holds
// and that names no running program of this machine is taken over in
// place: the file is kept and its content replaced, under the flock. That
// needs no second file and no room on the disk (QLockFile's own take-over
// needs both, and a start killed in the middle of it left the next starts
// locked out), and a take-over killed at any step leaves a lock that the
// next start takes over in turn. A lock that names another machine is
// never taken over from here: whether its program runs cannot be seen.
#include <QString>

class ProgramLock {
public:
    explicit ProgramLock(const QString &programFolder);
    ~ProgramLock(); // gives the folder back
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    enum class Outcome {
        Taken,         // this program holds the folder now
        Held,          // a program of this machine that is running holds it
        HeldElsewhere, // the lock names another machine, whose program may be running
        Stuck,         // its program is gone, but the lock file cannot be taken over (error())
        NoLock,        // the folder takes no lock file (read-only, for one)
    };
    Outcome take();

    // The program the lock names, after Held or HeldElsewhere or Stuck: its
    // machine and process (0 when the lock names none).
    QString holderHost() const { return holderHost_; }
    qint64 holderPid() const { return holderPid_; }
    // The error number that kept a lock from being taken over (Stuck).
    int error() const { return error_; }
    // The lock file's path.
    QString path() const { return path_; }

    // The lock file's name in the program folder.
    static QString fileName();

private:
    enum class Look { Again, Done };
    Look examine(Outcome &outcome);
    bool writeOwn(int fd);
    Outcome hold(int fd);

    QString path_;
    int fd_ = -1;
    QString holderHost_;
    qint64 holderPid_ = 0;
    int error_ = 0;
};

// What a start says before it ends, when the archive is open: on this
// machine (Held), on another one (HeldElsewhere, with what to do if that
// program is no longer running), or left locked by a program that is gone
// when its lock cannot be taken over (Stuck, with why and what to do).
QString archiveOpenMessage(const QString &programFolder, const QString &host, qint64 pid);
QString archiveOpenElsewhereMessage(const QString &programFolder, const QString &lockFile,
                                    const QString &host, qint64 pid);
QString lockNotTakenOverMessage(const QString &programFolder, const QString &lockFile, qint64 pid,
                                int err);
