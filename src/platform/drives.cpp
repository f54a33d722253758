#include "platform/drives.h"

#include "common/readfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// ---- The mount table ------------------------------------------------------

// File systems of the kernel's own, which hold no files of the operator's,
// and read-only images (snap packages and the like).
bool isSystemType(const QByteArray &type)
{
    static const QByteArrayList types = {
        "proc",     "sysfs",   "devtmpfs", "devpts",     "cgroup",    "cgroup2",  "securityfs",
        "pstore",   "efivarfs", "bpf",     "debugfs",    "tracefs",   "configfs", "fusectl",
        "mqueue",   "hugetlbfs", "binfmt_misc", "rpc_pipefs", "nsfs",  "selinuxfs", "rootfs",
        "squashfs"};
    return types.contains(type);
}

bool isUnder(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The system's runtime folders; removable drives mounted under /run/media
// stay.
bool isSystemFolder(const QString &path)
{
    if (isUnder(path, QStringLiteral("/run/media")))
        return false;
    for (const char *folder : {"/proc", "/sys", "/dev", "/run", "/var/run", "/var/lock"})
        if (isUnder(path, QLatin1String(folder)))
            return true;
    return false;
}

// A field of the table with its octal escapes ("\040" …) turned back into
// the bytes they stand for.
QByteArray unescaped(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto octal = [&field](qsizetype k) { return field.at(k) >= '0' && field.at(k) <= '7'; };
        if (field.at(i) == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2)
            && octal(i + 3)) {
            out.append(char(((field.at(i + 1) - '0') << 6) | ((field.at(i + 2) - '0') << 3)
                            | (field.at(i + 3) - '0')));
            i += 3;
        } else {
            out.append(field.at(i));
        }
    }
    return out;
}

QByteArray machineMountTable()
{
    // The kernel writes its table as it is read (its length shows as 0),
    // without asking any mount: reading it never waits on a share. A table
    // that cannot be read whole is none.
    for (const char *table : {"/proc/self/mounts", "/etc/mtab"}) {
        QByteArray bytes;
        if (readWholeFile(QString::fromLatin1(table), bytes) == 0)
            return bytes;
    }
    return {};
}

// ---- The look in a child process -------------------------------------------

// Runs in the grandchild: only calls that are safe after fork() in a
// program with threads.
bool readableFolder(const char *path)
{
    struct stat st;
    if (::stat(path, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return ::access(path, R_OK | X_OK) == 0;
}

// Closes every descriptor but `keep`: a look that never ends must not hold
// the program's connection to the display, or its files, after the
// program has ended.
void closeAllBut(int keep)
{
    for (int fd = 0; fd < keep; ++fd)
        ::close(fd);
    if (::close_range(unsigned(keep) + 1, ~0U, 0) != 0)
        for (int fd = keep + 1; fd < 65536; ++fd)
            ::close(fd);
}

// The read end of a look's pipe: one byte, '1' when the folder can be
// read, or nothing when the look failed. Lives with the application, so a
// look that never answers leaves nothing behind when the program ends.
class ChildAnswer : public QObject {
public:
    ChildAnswer(int fd, Drives::Done done)
        : QObject(QCoreApplication::instance()), fd_(fd),
          notifier_(fd, QSocketNotifier::Read, this), done_(std::move(done))
    {
        connect(&notifier_, &QSocketNotifier::activated, this, &ChildAnswer::read);
    }
    ~ChildAnswer() override { ::close(fd_); }

private:
    void read()
    {
        notifier_.setEnabled(false);
        char answer = 0;
        ssize_t n;
        do {
            n = ::read(fd_, &answer, 1);
        } while (n < 0 && errno == EINTR);
        const Drives::Done done = std::move(done_);
        deleteLater();
        done(n == 1 && answer == '1');
    }

    int fd_;
    QSocketNotifier notifier_;
    Drives::Done done_;
};

// ---- Seam ------------------------------------------------------------------

void lookAtOnce(const QString &folder, const Drives::Done &done)
{
    const QFileInfo info(folder);
    done(info.isDir() && info.isReadable() && QDir(folder).isReadable());
}

struct SeamState {
    bool scripted = false;
    QStringList drives;
    Drives::Look look;
};
SeamState &seam()
{
    static SeamState s;
    return s;
}

} // namespace

namespace Drives {

QStringList fromMountTable(const QByteArray &table)
{
    QStringList drives{QStringLiteral("/")};
    for (const QByteArray &line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3 || isSystemType(fields.at(2)))
            continue;
        const QString point = QDir::cleanPath(QFile::decodeName(unescaped(fields.at(1))));
        if (!point.startsWith(QLatin1Char('/')) || isSystemFolder(point))
            continue;
        drives << point;
    }
    drives.removeDuplicates();
    std::sort(drives.begin(), drives.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return drives;
}

QStringList list()
{
    if (seam().scripted)
        return seam().drives;
    return fromMountTable(machineMountTable());
}

QString driveOf(const QString &folder, const QStringList &drives)
{
    const QString path = QDir::cleanPath(folder);
    QString best = QStringLiteral("/");
    for (const QString &drive : drives) {
        const QString root = QDir::cleanPath(drive);
        if (root.size() > best.size() && isUnder(path, root))
            best = root;
    }
    return best;
}

bool answers(const QString &folder, std::chrono::milliseconds wait)
{
    // Shared with the look, which may answer long after the wait is over.
    struct Waiting {
        std::optional<bool> answer;
        QEventLoop *loop = nullptr;
    };
    const auto waiting = std::make_shared<Waiting>();
    const Done done = [waiting](bool readable) {
        waiting->answer = readable;
        if (waiting->loop)
            waiting->loop->quit();
    };
    if (seam().scripted)
        (seam().look ? seam().look : lookAtOnce)(folder, done);
    else
        lookInChild(folder, done);
    if (!waiting->answer) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        waiting->loop = &loop;
        timer.start(wait);
        loop.exec();
        waiting->loop = nullptr;
    }
    return waiting->answer.value_or(false);
}

// The look runs in a process of its own, not in a thread: a thread caught
// in the kernel by a share that does not answer would keep the whole
// program from ending (its window, its files and its display connection
// with it) until the share came back, while a process caught there is
// left behind on its own. The child only forks the grandchild that looks
// and ends at once, so the program waits for nothing and the grandchild,
// whose parent is gone, is reaped by the system whenever it ends.
void lookInChild(const QString &folder, Done done)
{
    const QByteArray path = QFile::encodeName(folder);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        done(false);
        return;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        done(false);
        return;
    }
    if (child == 0) {
        // From here on only calls that are safe after fork().
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            closeAllBut(fds[1]);
            const char answer = readableFolder(path.constData()) ? '1' : '0';
            ssize_t n;
            do {
                n = ::write(fds[1], &answer, 1);
            } while (n < 0 && errno == EINTR);
            ::_exit(0);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(fds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ::close(fds[0]);
        done(false);
        return;
    }
    new ChildAnswer(fds[0], std::move(done));
}

} // namespace Drives

namespace DrivesSeam {
void script()
{
    seam().scripted = true;
    seam().drives = QStringList{QStringLiteral("/")};
    seam().look = nullptr;
}
void unscript()
{
    seam().scripted = false;
    seam().drives.clear();
    seam().look = nullptr;
}
void setDrives(const QStringList &drives)
{
    seam().drives = drives;
}
void setLook(Drives::Look look)
{
    seam().look = std::move(look);
}
} // namespace DrivesSeam
