#include "shell/programlock.h"

#include "common/errors.h"
#include "common/fileseam.h"
#include "common/paths.h"
#include "common/readfile.h"
#include "common/writtennames.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Step = SafeWriteSeam::Step;

namespace {
// On a file system without flock(), a lock file that names no program may
// belong to a program that is starting (it writes its name at once); only
// after this long is it taken for one that a power cut left unwritten.
constexpr qint64 unnamedLockSeconds = 10;

// Readable and writable for every user that reaches the folder: the
// folder's own permissions decide who that is.
constexpr mode_t lockMode = 0666;

bool &flockUnsupportedFlag()
{
    static bool unsupported = false;
    return unsupported;
}

// An exclusive flock() on fd, not waiting: 1 when another holds the file,
// 0 when fd holds it now, -1 when the file system takes no flock().
int tryFlock(int fd)
{
    if (flockUnsupportedFlag())
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return 0;
    return errno == EWOULDBLOCK ? 1 : -1;
}

// The user a path belongs to: the name, or the number when it has none.
QString ownerOf(const QByteArray &path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return QString();
    struct passwd pw;
    struct passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(st.st_uid, &pw, buffer, sizeof buffer, &found) == 0 && found
        && found->pw_name && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(st.st_uid);
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The name a process runs under (its executable's file name), as QLockFile
// writes it; empty when it cannot be read.
QString processName(qint64 pid)
{
    char target[4096];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    if (n <= 0)
        return QString();
    QString path = QFile::decodeName(QByteArray(target, int(n)));
    if (path.endsWith(QLatin1String(" (deleted)")))
        path.chop(10);
    return QFileInfo(path).fileName();
}

struct LockInfo {
    qint64 pid = 0;
    QString app;
    QString host;
    QByteArray hostId;
    QByteArray bootId;
    bool named() const { return pid > 0; }
};

// A lock file's content: the process, the program's name and the machine,
// then (since Qt 5.x) the machine's id and its boot's, one a line.
LockInfo parse(const QByteArray &bytes)
{
    LockInfo info;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3)
        return info;
    bool ok = false;
    const qint64 pid = lines.at(0).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return info;
    info.pid = pid;
    info.app = QString::fromUtf8(lines.at(1));
    info.host = QString::fromUtf8(lines.at(2));
    if (lines.size() > 3)
        info.hostId = lines.at(3);
    if (lines.size() > 4)
        info.bootId = lines.at(4);
    return info;
}

QByteArray ownContent()
{
    const qint64 pid = QCoreApplication::applicationPid();
    QString app = processName(pid);
    if (app.isEmpty())
        app = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QByteArray::number(pid) + '\n' + app.toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
           + QSysInfo::bootUniqueId() + '\n';
}

bool sameMachine(const LockInfo &info)
{
    const QByteArray id = QSysInfo::machineUniqueId();
    if (!info.hostId.isEmpty() && !id.isEmpty())
        return info.hostId == id;
    return info.host.isEmpty() || info.host == QSysInfo::machineHostName();
}

// Whether the process that a lock of this machine names is running.
bool running(const LockInfo &info)
{
    if (!info.bootId.isEmpty() && info.bootId != QSysInfo::bootUniqueId())
        return false; // a process of an earlier boot
    if (::kill(pid_t(info.pid), 0) != 0 && errno == ESRCH)
        return false;
    // The process number may have gone to another program since.
    const QString name = processName(info.pid);
    return name.isEmpty() || info.app.isEmpty() || name == info.app;
}

// Whether fd is the file that path names now (a program that gave the
// folder back removes its file, which another may have opened just before).
bool isThePath(int fd, const QString &path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::lstat(native(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
} // namespace

ProgramLock::ProgramLock(const QString &programFolder)
    : folder_(programFolder), path_(joinPath(programFolder, fileName()))
{
}

ProgramLock::~ProgramLock()
{
    if (fd_ < 0)
        return;
    // Removed while still held, so that no start in between takes it.
    if (isThePath(fd_, path_))
        ::unlink(native(path_).constData());
    ::close(fd_);
}

QString ProgramLock::fileName()
{
    return kLockName;
}

ProgramLock::Outcome ProgramLock::take()
{
    holderHost_.clear();
    holderPid_ = 0;
    error_ = 0;
    unreadable_ = false;
    // Each round either decides or finds that another start changed the
    // file under it; a few rounds settle any such meeting.
    for (int round = 0; round < 8; ++round) {
        struct stat st;
        if (::lstat(native(path_).constData(), &st) == 0) {
            Outcome outcome = Outcome::Held;
            if (examine(outcome) == Look::Done)
                return outcome;
            continue;
        }
        int e = fileSeamCheck(Step::Open);
        int fd = -1;
        if (!e) {
            fd = ::open(native(path_).constData(),
                        O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, lockMode);
            if (fd < 0)
                e = errno;
        }
        if (e == EEXIST)
            continue;
        if (e) {
            // No file can be made here (a read-only folder, no room for one
            // more file): nothing can be written either, and the program
            // starts without a lock.
            error_ = errorFromErrno(e);
            return Outcome::NoLock;
        }
        if (tryFlock(fd) == 1) {
            // Another start took it over the moment it appeared.
            ::close(fd);
            continue;
        }
        const Outcome outcome = hold(fd);
        if (outcome != Outcome::Stuck)
            return outcome;
        // A new lock that could not be written is no lock: it goes, and
        // the program starts without one, as on a folder that takes none.
        ::unlink(native(path_).constData());
        return Outcome::NoLock;
    }
    return Outcome::Held;
}

QString ProgramLock::refusal(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::Taken:
    case Outcome::NoLock:
        break;
    case Outcome::Held:
        return archiveOpenMessage(folder_, holderHost_, holderPid_);
    case Outcome::HeldElsewhere:
        return archiveOpenElsewhereMessage(folder_, path_, holderHost_, holderPid_);
    case Outcome::Stuck:
        return lockNotTakenOverMessage(folder_, path_, holderPid_, error_);
    case Outcome::Untestable:
        return lockUntestableMessage(folder_, path_, owner_, error_,
                                     unreadable_ ? LockAccess::Read : LockAccess::Open);
    }
    return QString();
}

ProgramLock::Look ProgramLock::examine(Outcome &outcome)
{
    int fd = ::open(native(path_).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    const int openErr = fd < 0 ? errno : 0;
    // flock() works on a file open for reading too: a lock that may not be
    // written can still be tested.
    if (fd < 0 && openErr != ENOENT)
        fd = ::open(native(path_).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT)
            return Look::Again;
        // A lock that cannot be tested is not no lock: a program may hold it.
        error_ = errorFromErrno(e);
        owner_ = ownerOf(native(path_));
        outcome = Outcome::Untestable;
        return Look::Done;
    }
    // A program that holds the lock is running, whatever the file says.
    const int held = tryFlock(fd); // 1 held by another, 0 by nobody, -1 cannot be told here
    char buffer[4096];
    qint64 n = 0;
    // A lock whose content cannot be read says nothing of its program:
    // read as empty it would pass for an unnamed lock, taken over once it
    // is old enough where the file system keeps no locks, or rewritten
    // over a holder's name. It is not tested further.
    if (const int readErr = readOpenFileAt(fd, path_, 0, buffer, sizeof buffer, n);
        readErr && held != 1) {
        ::close(fd);
        error_ = readErr;
        owner_ = ownerOf(native(path_));
        unreadable_ = true;
        outcome = Outcome::Untestable;
        return Look::Done;
    }
    const LockInfo info = parse(QByteArray(buffer, int(n)));
    holderPid_ = info.pid;
    holderHost_ = info.host.isEmpty() && info.named() ? QSysInfo::machineHostName() : info.host;
    auto decided = [&](Outcome o) {
        ::close(fd);
        outcome = o;
        return Look::Done;
    };
    if (held == 1)
        return decided(info.named() && !sameMachine(info) ? Outcome::HeldElsewhere : Outcome::Held);
    if (!isThePath(fd, path_)) {
        ::close(fd);
        return Look::Again;
    }
    if (info.named() && !sameMachine(info))
        return decided(Outcome::HeldElsewhere);
    if (held < 0) {
        // No flock() here: what the lock names decides.
        if (info.named() && running(info))
            return decided(Outcome::Held);
        struct stat st;
        const qint64 age = ::fstat(fd, &st) == 0 ? qint64(::time(nullptr)) - qint64(st.st_mtime) : 0;
        if (!info.named() && qAbs(age) < unnamedLockSeconds)
            return decided(Outcome::Held);
    }
    // Nobody holds it (or its program is gone): the lock is taken over in
    // place.
    if (openErr) {
        error_ = errorFromErrno(openErr);
        return decided(openErr == EROFS ? Outcome::NoLock : Outcome::Stuck);
    }
    outcome = hold(fd);
    return Look::Done;
}

ProgramLock::Outcome ProgramLock::hold(int fd)
{
    // Whoever made the file and under whatever umask, every user of the
    // folder can test it from now on. A file of another user keeps its
    // mode: only its owner may change it.
    ::fchmod(fd, lockMode);
    if (writeOwn(fd)) {
        fd_ = fd;
        holderPid_ = QCoreApplication::applicationPid();
        holderHost_ = QSysInfo::machineHostName();
        return Outcome::Taken;
    }
    // On a full disk the flock alone keeps a second start out (it says a
    // program is starting): the folder is this program's all the same.
    if (error_ == Err::DiskFull && ::ftruncate(fd, 0) == 0) {
        error_ = 0;
        fd_ = fd;
        return Outcome::Taken;
    }
    ::close(fd);
    return Outcome::Stuck;
}

bool ProgramLock::writeOwn(int fd)
{
    // Written over what the file held, then cut to length: replacing the
    // bytes of a lock needs no room on the disk.
    const QByteArray content = ownContent();
    int e = fileSeamCheck(Step::Write);
    if (!e) {
        const ssize_t n = ::pwrite(fd, content.constData(), size_t(content.size()), 0);
        if (n < 0)
            e = errno;
        else if (n != content.size())
            e = ENOSPC;
    }
    if (!e && ::ftruncate(fd, content.size()) != 0)
        e = errno;
    if (!e)
        e = fileSeamCheck(Step::Fsync);
    if (!e && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        e = errno;
    error_ = e ? errorFromErrno(e) : 0;
    return e == 0;
}

QString archiveOpenMessage(const QString &programFolder, const QString &host, qint64 pid)
{
    const QString who = pid > 0 ? QStringLiteral("on %1, process %2").arg(host).arg(pid)
                                : QStringLiteral("by a program that is starting");
    return QStringLiteral("The archive is already open %1.\n\nOnly one program at a time may work "
                          "on the archive in %2: this one ends.")
        .arg(who, QDir::toNativeSeparators(programFolder));
}

QString archiveOpenElsewhereMessage(const QString &programFolder, const QString &lockFile,
                                    const QString &host, qint64 pid)
{
    return archiveOpenMessage(programFolder, host, pid)
           + QStringLiteral("\n\nIf the program is no longer running on %1, delete the lock "
                            "file %2 and start again.")
                 .arg(host, QDir::toNativeSeparators(lockFile));
}

QString lockUntestableMessage(const QString &programFolder, const QString &lockFile,
                              const QString &owner, int err, LockAccess failed)
{
    return QStringLiteral("The archive in %1 has a lock file that this user cannot %5 (%2): "
                          "%3, which belongs to %4.\n\nWhether another program has the archive "
                          "open cannot be told: this one ends. If no program is working on the "
                          "archive, delete the lock file (or ask %4 to) and start again.")
        .arg(QDir::toNativeSeparators(programFolder), errorText(err),
             QDir::toNativeSeparators(lockFile), owner,
             failed == LockAccess::Read ? QStringLiteral("read") : QStringLiteral("open"));
}

namespace ProgramLockSeam {
void flockUnsupported(bool on)
{
    flockUnsupportedFlag() = on;
}
} // namespace ProgramLockSeam

QString lockNotTakenOverMessage(const QString &programFolder, const QString &lockFile, qint64 pid,
                                int err)
{
    const QString who = pid > 0 ? QStringLiteral("by process %1, which has ended").arg(pid)
                                : QStringLiteral("by a program that has ended");
    return QStringLiteral("The archive in %1 was left locked %2, and its lock cannot be taken "
                          "over (%3).\n\nDelete the lock file %4 and start again.")
        .arg(QDir::toNativeSeparators(programFolder), who, errorText(err),
             QDir::toNativeSeparators(lockFile));
}
