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
// holds it is running, whatever the file says, and a lock of this machine
// that nobody holds is stale, whatever process it names (a folder copied
// with its lock names a program that runs on another folder). A stale lock
// is taken over in place: the file is kept and its content replaced, under
// the flock. That needs no second file and no room on the disk (QLockFile's
// own take-over needs both, and a start killed in the middle of it left
// the next starts locked out), and a take-over killed at any step leaves a
// lock that the next start takes over in turn. Where the file system takes
// no flock() at all, the lock is judged by what it names: stale when that
// program no longer runs.
//
// A lock that names another machine is never taken over from here: on a
// shared folder whose locks do not reach across machines (some network
// mounts keep them on the machine that took them), a flock() that succeeds
// here says nothing of the program there.
//
// Every user of the folder must be able to test the lock: the file is made
// readable and writable for all (its mode set, not left to the umask), so
// that a second user is refused while the program runs and takes a stale
// lock over in place. A lock file that exists and cannot be opened at all,
// or whose content cannot be read, is never taken for no lock: the start is
// refused, naming the file and its owner.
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
        Untestable,    // the lock file exists and cannot be opened or read (error(), owner())
        NoLock,        // the folder takes no lock file (read-only, for one)
    };
    Outcome take();
    // What a start says before it ends, after take() gave outcome: who has
    // the archive open, or why its lock cannot be taken or tested (the
    // messages below). Empty when the program goes on (Taken, NoLock).
    QString refusal(Outcome outcome) const;

    // The lock file's name in the program folder.
    static QString fileName();

private:
    enum class Look { Again, Done };
    Look examine(Outcome &outcome);
    bool writeOwn(int fd);
    Outcome hold(int fd);

    QString folder_;
    QString path_; // the lock file
    int fd_ = -1;
    // The program the lock names, after Held or HeldElsewhere or Stuck: its
    // machine and process (0 when the lock names none).
    QString holderHost_;
    qint64 holderPid_ = 0;
    // The error number that kept a lock from being taken over (Stuck) or
    // from being opened or read (Untestable).
    int error_ = 0;
    // After Untestable: whether the file opened and its read failed.
    bool unreadable_ = false;
    // The user the lock file belongs to, after Untestable: the user's name,
    // or the number when the number has no name.
    QString owner_;
};

namespace ProgramLockSeam {
// While on, flock() counts as not supported by the file system, as on some
// network mounts: the lock is judged by what it names.
void flockUnsupported(bool on);
} // namespace ProgramLockSeam

// What a start says before it ends, when the archive is open: on this
// machine (Held), on another one (HeldElsewhere, with what to do if that
// program is no longer running), or left locked by a program that is gone
// when its lock cannot be taken over (Stuck, with why and what to do).
QString archiveOpenMessage(const QString &programFolder, const QString &host, qint64 pid);
QString archiveOpenElsewhereMessage(const QString &programFolder, const QString &lockFile,
                                    const QString &host, qint64 pid);
QString lockNotTakenOverMessage(const QString &programFolder, const QString &lockFile, qint64 pid,
                                int err);
// A lock file that cannot be opened or read (Untestable): whether the
// archive is open cannot be told, so the start ends; the message names the
// file, its owner, what failed and why.
enum class LockAccess { Open, Read };
QString lockUntestableMessage(const QString &programFolder, const QString &lockFile,
                              const QString &owner, int err, LockAccess failed);
