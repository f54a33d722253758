// One program per program folder. The other program is the real start-up
// in a process of its own: started on the folder of a running program it
// says who has the archive open and ends, touching nothing; a lock left by
// a program that was killed, or one that a power cut left unwritten, is
// taken over at the next start.
#include "testmain.h"
#include "testsupport.h"
#include "smalldisk.h"

#include "archive/insdati.h"
#include "common/fileseam.h"
#include "common/safewrite.h"
#include "platform/registry.h"
#include "shell/mdiform1.h"
#include "shell/programlock.h"
#include "shell/startupfolders.h"
#include "common/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A user of the machine that is not the one the tests run as, and that
// owns no file: the one the system keeps for that.
constexpr uid_t otherUser = 65534;

// Whether the other user may reach `path` as `how` asks (access()'s modes):
// asked of the kernel by a process of that user's own.
bool otherUserMay(const QString &path, int how)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool may = ::setgroups(0, nullptr) == 0 && ::setgid(otherUser) == 0
                         && ::setuid(otherUser) == 0 && ::access(name.constData(), how) == 0;
        ::_exit(may ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
           && WEXITSTATUS(status) == 0;
}

// The program where the other user can start it. The build folder may lie
// where only its owner can enter (a clone in root's home, mode 0700), so
// that user starts a copy in a folder of its own that every user may
// enter. The copy keeps the program's name, which a lock records; the
// program links no library of the build folder. Empty where no such copy
// can be made, and whyNot() says why.
class OtherUsersProgram {
public:
    OtherUsersProgram()
    {
        const QString built = QStringLiteral(QLM_SECOND_START);
        const QString copy = dir_.filePath(QFileInfo(built).fileName());
        if (!dir_.isValid())
            why_ = QStringLiteral("No temporary folder can be made for the program: ") + dir_.errorString();
        else if (::chmod(QFile::encodeName(dir_.path()).constData(), 0755) != 0
                 || !QFile::copy(built, copy)
                 || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadGroup | QFile::ExeGroup
                                                     | QFile::ReadOther | QFile::ExeOther))
            why_ = QStringLiteral("The program cannot be copied to ") + copy;
        else if (!otherUserMay(copy, X_OK))
            why_ = QStringLiteral("User %1 cannot reach the temporary folder %2 to start the program")
                       .arg(otherUser)
                       .arg(dir_.path());
        else
            path_ = copy;
    }
    QString path() const { return path_; }
    QString whyNot() const { return why_; }

private:
    QTemporaryDir dir_;
    QString path_;
    QString why_;
};

// The program started on a folder in a process of its own, by the user the
// tests run as, or by another user (which only a test that runs as root
// can start).
class OtherProgram {
public:
    // Started by the user the tests run as, from the build folder.
    explicit OtherProgram(const QString &folder)
    {
        start(QStringLiteral(QLM_SECOND_START), folder, QProcessEnvironment::systemEnvironment());
    }
    // Started by the other user, from where that user can reach it.
    OtherProgram(const QString &folder, const OtherUsersProgram &program)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A home and a runtime folder of that user's own.
        if (::chown(QFile::encodeName(home_.path()).constData(), otherUser, otherUser) != 0)
            qWarning("The other user's home cannot be given to it");
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        process_.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
                ::_exit(126);
        });
        start(program.path(), folder, env);
    }
    ~OtherProgram()
    {
        if (process_.state() != QProcess::NotRunning)
            end();
    }

    // What the start-up wrote, up to "started" or "ended" (the last line).
    QStringList startUp()
    {
        QStringList lines;
        while (lines.isEmpty()
               || (lines.last() != QLatin1String("started") && lines.last() != QLatin1String("ended"))) {
            if (!process_.canReadLine() && !process_.waitForReadyRead(60000))
                return lines << QStringLiteral("<no answer>");
            while (process_.canReadLine())
                lines << QString::fromLocal8Bit(process_.readLine()).chopped(1);
        }
        return lines;
    }
    qint64 pid() const { return process_.processId(); }
    // Ends as the operator ends the program; the exit code.
    int end()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(60000))
            process_.kill();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    int waitForExit()
    {
        process_.waitForFinished(60000);
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    // Killed: the program leaves its lock behind.
    void kill()
    {
        process_.kill();
        process_.waitForFinished(60000);
    }

private:
    void start(const QString &program, const QString &folder, QProcessEnvironment env)
    {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, {folder});
    }

    QTemporaryDir home_;
    QProcess process_;
};

// A program folder that another user may enter and write in, as a folder
// shared by the users of one machine is.
void shareWithEveryUser(const TestProgramFolder &folder)
{
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0777) == 0);
}

// The permission bits of a file.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QString lockFile(const TestProgramFolder &folder)
{
    return folder.file(ProgramLock::fileName());
}

// The process and machine that the folder's lock names.
qint64 lockHolder(const TestProgramFolder &folder)
{
    QLockFile lock(lockFile(folder));
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app) || host != QSysInfo::machineHostName())
        return 0;
    return pid;
}

QString refusal(const TestProgramFolder &folder, qint64 pid)
{
    return archiveOpenMessage(folder.path(), QSysInfo::machineHostName(), pid);
}

// A process number no process has: the kernel hands out numbers below
// its largest.
qint64 deadPid()
{
    QFile f(QStringLiteral("/proc/sys/kernel/pid_max"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 4194304;
}

// The name this test program runs under, as a lock names it.
QString thisProgram()
{
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

// A lock file of this machine, as QLockFile writes it.
QByteArray lockOf(qint64 pid, const QString &program, const QByteArray &boot = QByteArray())
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
           + (boot.isEmpty() ? QSysInfo::bootUniqueId() : boot) + '\n';
}

QString asOneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

} // namespace

class TestProgramLock : public QObject {
    Q_OBJECT

    // The program where the other user can start it: copied once, for
    // every case that needs it.
    std::unique_ptr<OtherUsersProgram> otherUsersProgram_;
    const OtherUsersProgram &otherUsersProgram()
    {
        if (!otherUsersProgram_)
            otherUsersProgram_ = std::make_unique<OtherUsersProgram>();
        return *otherUsersProgram_;
    }
    // Why the other user cannot start the program on the shared `folder`
    // here, or nothing when it can: where the machine keeps its folders
    // skips a case, with the reason, and never fails it.
    QString whyTheOtherUserCannotStartOn(const TestProgramFolder &folder)
    {
        if (otherUsersProgram().path().isEmpty())
            return otherUsersProgram().whyNot();
        if (!otherUserMay(folder.path(), W_OK | X_OK))
            return QStringLiteral("User %1 cannot enter the program folder %2")
                .arg(otherUser)
                .arg(folder.path());
        return {};
    }

private slots:
    void init() { MDIForm1::splashMilliseconds = 30; }
    void cleanup()
    {
        SafeWriteSeam::reset();
        ProgramLockSeam::flockUnsupported(false);
        Windows::unload<insdati>();
    }

    void theMessageNamesMachineProcessAndFolder()
    {
        QCOMPARE(archiveOpenMessage(QStringLiteral("/home/geo/Varnok"), QStringLiteral("office-pc"), 4242),
                 QStringLiteral("The archive is already open on office-pc, process 4242.\n\n"
                                "Only one program at a time may work on the archive in "
                                "/home/geo/Varnok: this one ends."));
    }

    // This program runs on the folder; the other is started on it.
    void secondStartEndsAndTouchesNothing()
    {
        TestProgramFolder folder;
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
        // The other's start-up, had it gone on, would make this folder again.
        QVERIFY(QDir(folder.file(QStringLiteral("ascii/Regione"))).removeRecursively());

        OtherProgram other(folder.path());
        QCOMPARE(other.startUp(),
                 (QStringList{QStringLiteral("message: ")
                                  + asOneLine(refusal(folder, QCoreApplication::applicationPid())),
                              QStringLiteral("ended")}));
        QCOMPARE(other.waitForExit(), 1);
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("ascii/Regione"))));
        QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
        QLM_VERIFY_SEAMS();
    }

    // The other program runs on the folder; this one is started on it, and
    // again once the other has ended.
    void startOnARunningProgramsFolderEnds()
    {
        TestProgramFolder folder(false);
        OtherProgram other(folder.path());
        QCOMPARE(other.startUp(), QStringList{QStringLiteral("started")});
        QCOMPARE(lockHolder(folder), other.pid());
        // This start-up, had it gone on, would make this folder again.
        QVERIFY(QDir(folder.file(QStringLiteral("ascii/Regione"))).removeRecursively());
        {
            MsgBoxSeam::answer(vb::vbOK, refusal(folder, other.pid()));
            MDIForm1 main;
            QVERIFY(!main.MDIForm_Load());
            QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
            QVERIFY(!main.isVisible());
            QVERIFY(!Windows::isLoaded<insdati>());
            QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("ascii/Regione"))));
            QLM_VERIFY_SEAMS();
        }
        QCOMPARE(lockHolder(folder), other.pid());

        QCOMPARE(other.end(), 0);
        QVERIFY(!QFileInfo::exists(lockFile(folder)));
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
        QLM_VERIFY_SEAMS();
    }

    void lockOfAKilledProgramIsTakenOver()
    {
        TestProgramFolder folder;
        OtherProgram other(folder.path());
        QCOMPARE(other.startUp(), QStringList{QStringLiteral("started")});
        const qint64 killed = other.pid();
        other.kill();
        QCOMPARE(lockHolder(folder), killed);

        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
        QLM_VERIFY_SEAMS();
    }

    // A lock file that names no program (a power cut, or a start killed
    // before it wrote its name, leaves it empty or part written) keeps
    // nobody out, however fresh it is, unless a program holds it: one that
    // is starting.
    void lockThatNamesNoProgram_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("age"); // seconds
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("flock"); // whether the file system takes flock
        QTest::newRow("empty") << QByteArray() << 3600 << false << true;
        QTest::newRow("part written") << QByteArray("12") << 60 << false << true;
        QTest::newRow("not a lock") << QByteArray("x\ny\n") << 3600 << false << true;
        QTest::newRow("empty and fresh") << QByteArray() << 0 << false << true;
        QTest::newRow("empty, held by a starting program") << QByteArray() << 0 << true << true;
        // Without flock, a fresh one may be a starting program's.
        QTest::newRow("no flock: empty") << QByteArray() << 3600 << false << false;
        QTest::newRow("no flock: empty and fresh, a starting program's")
            << QByteArray() << 0 << true << false;
    }
    void lockThatNamesNoProgram()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, age);
        QFETCH(bool, held);
        QFETCH(bool, flock);
        ProgramLockSeam::flockUnsupported(!flock);
        TestProgramFolder folder;
        folder.writeFile(ProgramLock::fileName(), bytes);
        QFile f(lockFile(folder));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                              QFileDevice::FileModificationTime));
        if (held && flock)
            QCOMPARE(::flock(f.handle(), LOCK_EX | LOCK_NB), 0);
        if (held)
            MsgBoxSeam::answer(vb::vbOK, archiveOpenMessage(folder.path(), QString(), 0));
        MDIForm1 main;
        QCOMPARE(main.MDIForm_Load(), !held);
        QCOMPARE(lockHolder(folder), held ? 0 : QCoreApplication::applicationPid());
        QLM_VERIFY_SEAMS();
    }

    // What a start killed while it took a lock over leaves, and what the
    // version before left (QLockFile's removal lock): the next start takes
    // the lock over at once. A lock that no flock holds is taken over
    // whatever process it names, a running one too (a folder copied with
    // its lock). Where the file system takes no flock, the lock is judged
    // by what it names: one of a running program is not taken over.
    void lockLeftByAKilledTakeOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<bool>("flock");
        QTest::addColumn<bool>("takenOver");
        const QByteArray gone = lockOf(deadPid(), "secondstart");
        const QByteArray running = lockOf(QCoreApplication::applicationPid(), thisProgram());
        QTest::newRow("replaced, not yet cut to length")
            << gone + QByteArray("older tail\n") << QStringList() << true << true;
        QTest::newRow("empty, just made") << QByteArray() << QStringList() << true << true;
        QTest::newRow("removal lock of the version before")
            << gone << QStringList{ProgramLock::fileName() + QStringLiteral(".rmlock")} << true
            << true;
        QTest::newRow("a process of an earlier boot")
            << lockOf(QCoreApplication::applicationPid(), thisProgram(), "an earlier boot")
            << QStringList() << true << true;
        QTest::newRow("its number gone to another program")
            << lockOf(QCoreApplication::applicationPid(), "varnok") << QStringList() << true << true;
        QTest::newRow("a running program, held by nobody") << running << QStringList() << true
                                                           << true;
        QTest::newRow("no flock: a program that is gone") << gone << QStringList() << false << true;
        QTest::newRow("no flock: a process of an earlier boot")
            << lockOf(QCoreApplication::applicationPid(), thisProgram(), "an earlier boot")
            << QStringList() << false << true;
        QTest::newRow("no flock: its number gone to another program")
            << lockOf(QCoreApplication::applicationPid(), "varnok") << QStringList() << false << true;
        QTest::newRow("no flock: a running program") << running << QStringList() << false << false;
    }
    void lockLeftByAKilledTakeOver()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, beside);
        QFETCH(bool, flock);
        QFETCH(bool, takenOver);
        ProgramLockSeam::flockUnsupported(!flock);
        TestProgramFolder folder;
        folder.writeFile(ProgramLock::fileName(), bytes);
        for (const QString &name : beside)
            folder.writeFile(name, QByteArray());
        if (!takenOver)
            MsgBoxSeam::answer(vb::vbOK, refusal(folder, QCoreApplication::applicationPid()));
        {
            MDIForm1 main;
            QCOMPARE(main.MDIForm_Load(), takenOver);
            if (takenOver) {
                QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
                QCOMPARE(readFileAt(lockFile(folder)), lockOf(QCoreApplication::applicationPid(),
                                                              thisProgram(), QSysInfo::bootUniqueId()));
            } else {
                QCOMPARE(readFileAt(lockFile(folder)), bytes);
            }
        }
        // What is not the program's stays.
        for (const QString &name : beside)
            QVERIFY(QFileInfo::exists(folder.file(name)));
        QCOMPARE(QFileInfo::exists(lockFile(folder)), !takenOver);
        QLM_VERIFY_SEAMS();
    }

    // A lock whose program is gone is taken over on a full disk: its bytes
    // are replaced, and no new file is needed. Where even that is refused
    // (an empty lock, a disk that takes not one more byte), the lock is held
    // all the same and a second start stays out.
    void staleLockTakenOverOnAFullDisk_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("named"); // whether the lock can name this program
        QTest::newRow("named lock") << lockOf(deadPid(), "secondstart") << true;
        QTest::newRow("empty lock") << QByteArray() << false;
    }
    void staleLockTakenOverOnAFullDisk()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, named);
        TestProgramFolder folder;
        folder.writeFile(ProgramLock::fileName(), bytes);
        // No new file can be made, and a file that holds nothing takes no byte.
        SafeWriteSeam::failFrom(SafeWriteSeam::Step::Open, ENOSPC);
        if (!named)
            SafeWriteSeam::failFrom(SafeWriteSeam::Step::Write, ENOSPC);
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        SafeWriteSeam::reset();
        QCOMPARE(lockHolder(folder), named ? QCoreApplication::applicationPid() : 0);
        OtherProgram other(folder.path());
        QCOMPARE(other.startUp(),
                 (QStringList{QStringLiteral("message: ")
                                  + asOneLine(named ? refusal(folder, QCoreApplication::applicationPid())
                                                    : archiveOpenMessage(folder.path(), QString(), 0)),
                              QStringLiteral("ended")}));
        QCOMPARE(other.waitForExit(), 1);
        QLM_VERIFY_SEAMS();
    }

    // The same on a real full disk: the program folder on a small tmpfs,
    // filled (where the machine lets a test mount one).
    void staleLockTakenOverOnARealFullDisk()
    {
        TestProgramFolder folder(false);
        const SmallDisk disk(QStringLiteral("64k"), folder.path());
        if (!disk.mounted())
            QSKIP("No tmpfs can be mounted here; the seam test covers the full disk.");
        for (const char *f : {"datiqlm", "ascii/Autostra", "ascii/Regione"})
            QVERIFY(QDir(folder.path()).mkpath(QLatin1String(f)));
        writeFileAt(lockFile(folder), lockOf(deadPid(), "secondstart"));
        disk.fill();
        QCOMPARE(writeFileSafely(folder.file("room"), QByteArray(4096, 'x')), int(Err::DiskFull));
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
        QLM_VERIFY_SEAMS();
    }

    // A take-over that fails (the lock file cannot be written) says why and
    // what to do, and ends; it keeps no later start out.
    void failedTakeOverSaysWhy()
    {
        TestProgramFolder folder;
        const qint64 pid = deadPid();
        folder.writeFile(ProgramLock::fileName(), lockOf(pid, "secondstart"));
        SafeWriteSeam::failAt(SafeWriteSeam::Step::Write, EIO);
        MsgBoxSeam::answer(vb::vbOK, lockNotTakenOverMessage(folder.path(), lockFile(folder), pid,
                                                             Err::DeviceIO));
        {
            MDIForm1 main;
            QVERIFY(!main.MDIForm_Load());
            QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
            QLM_VERIFY_SEAMS();
        }
        SafeWriteSeam::reset();
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
        QLM_VERIFY_SEAMS();
    }

    // A lock of another machine (the archive on a shared folder): whether
    // its program runs cannot be seen from here, so it is not taken over;
    // the message says what to do when that program is gone.
    void lockOfAnotherMachine()
    {
        TestProgramFolder folder;
        const QByteArray bytes = "4242\nvarnok\nfield-pc\n0123456789abcdef\nboot\n";
        folder.writeFile(ProgramLock::fileName(), bytes);
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("The archive is already open on field-pc, "
                                                    "process 4242.\n\nOnly one program at a time "
                                                    "may work on the archive in ")
                                         + QDir::toNativeSeparators(folder.path())
                                         + QStringLiteral(": this one ends.\n\nIf the program is "
                                                          "no longer running on field-pc, delete "
                                                          "the lock file ")
                                         + QDir::toNativeSeparators(lockFile(folder))
                                         + QStringLiteral(" and start again."));
        {
            MDIForm1 main;
            QVERIFY(!main.MDIForm_Load());
            QVERIFY(!Windows::isLoaded<insdati>());
        }
        QCOMPARE(readFileAt(lockFile(folder)), bytes);
        QLM_VERIFY_SEAMS();

        // Deleted as the message says, the next start goes on.
        QVERIFY(QFile::remove(lockFile(folder)));
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        QLM_VERIFY_SEAMS();
    }

    // A lock file that opens and whose content cannot be read (a failing
    // disk) says nothing of its program: read as empty, a lock of another
    // machine passed for one that names nobody and was taken over, and so
    // was an old unnamed lock where the file system keeps no locks. The
    // start names the file, its owner and the error, ends, and leaves the
    // lock as it was; once the file reads again, the start judges it as
    // ever.
    void unreadableLockIsNoLock_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("flock");
        QTest::addColumn<int>("err");
        QTest::addColumn<bool>("startsAfter");
        const QByteArray elsewhere = "4242\nvarnok\nfield-pc\n0123456789abcdef\nboot\n";
        QTest::newRow("of another machine, EIO") << elsewhere << true << EIO << false;
        QTest::newRow("of another machine, EACCES") << elsewhere << true << EACCES << false;
        QTest::newRow("of another machine, no flock") << elsewhere << false << EIO << false;
        QTest::newRow("of a killed program") << lockOf(deadPid(), "secondstart") << true << EIO
                                             << true;
        QTest::newRow("naming nobody, old, no flock") << QByteArray() << false << EIO << true;
    }
    void unreadableLockIsNoLock()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, flock);
        QFETCH(int, err);
        QFETCH(bool, startsAfter);
        TestProgramFolder folder;
        folder.writeFile(ProgramLock::fileName(), bytes);
        const QByteArray path = QFile::encodeName(lockFile(folder));
        // Old enough that an unnamed lock counts as left behind.
        const struct timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), old, 0), 0);
        struct stat st;
        QCOMPARE(::stat(path.constData(), &st), 0);
        const QString owner = QString::fromLocal8Bit(::getpwuid(st.st_uid)->pw_name);
        ProgramLockSeam::flockUnsupported(!flock);
        SafeWriteSeam::readsOf(lockFile(folder));
        SafeWriteSeam::failAt(SafeWriteSeam::Step::Read, err);
        MsgBoxSeam::answer(vb::vbOK,
                           lockUntestableMessage(folder.path(), lockFile(folder), owner,
                                                 err == EIO ? Err::DeviceIO : Err::PermissionDenied,
                                                 LockAccess::Read));
        {
            MDIForm1 main;
            QVERIFY(!main.MDIForm_Load());
            QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
            QVERIFY(!Windows::isLoaded<insdati>());
        }
        QCOMPARE(readFileAt(lockFile(folder)), bytes);
        QLM_VERIFY_SEAMS();

        SafeWriteSeam::reset();
        if (!startsAfter)
            MsgBoxSeam::answer(vb::vbOK, archiveOpenElsewhereMessage(folder.path(),
                                                                     lockFile(folder),
                                                                     QStringLiteral("field-pc"),
                                                                     4242));
        MDIForm1 main;
        QCOMPARE(main.MDIForm_Load(), startsAfter);
        if (startsAfter)
            QCOMPARE(lockHolder(folder), QCoreApplication::applicationPid());
        else
            QCOMPARE(readFileAt(lockFile(folder)), bytes);
        QLM_VERIFY_SEAMS();
    }

    // A folder copied with its lock (cp -a of a running program's folder):
    // the copy names a program that runs, on the other folder, and nobody
    // holds it: a start on the copy takes it over and leaves the running
    // program's folder as it was. A lock that a program holds keeps the
    // start out, whatever the file says.
    void copiedLockIsTakenOver_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("held by nobody") << false;
        QTest::newRow("held through another descriptor") << true;
    }
    void copiedLockIsTakenOver()
    {
        QFETCH(bool, held);
        QTemporaryDir first;
        for (const char *f : {"datiqlm", "ascii/Autostra", "ascii/Regione"})
            QVERIFY(QDir(first.path()).mkpath(QLatin1String(f)));
        OtherProgram running(first.path());
        QCOMPARE(running.startUp(), QStringList{QStringLiteral("started")});
        const QString firstLock = first.filePath(ProgramLock::fileName());
        const QByteArray runningLock = readFileAt(firstLock);

        TestProgramFolder copy;
        QVERIFY(QFile::copy(firstLock, lockFile(copy)));
        QCOMPARE(lockHolder(copy), running.pid());
        QFile holder(lockFile(copy));
        if (held) {
            QVERIFY(holder.open(QIODevice::ReadOnly));
            QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
            MsgBoxSeam::answer(vb::vbOK, refusal(copy, running.pid()));
        }
        {
            MDIForm1 main;
            QCOMPARE(main.MDIForm_Load(), !held);
            QCOMPARE(lockHolder(copy), held ? running.pid() : QCoreApplication::applicationPid());
            QCOMPARE(Windows::isLoaded<insdati>(), !held);
            QLM_VERIFY_SEAMS();
        }
        QCOMPARE(QFileInfo::exists(lockFile(copy)), held);
        // The running program's folder is as it was.
        QCOMPARE(readFileAt(firstLock), runningLock);
        QCOMPARE(running.end(), 0);
    }

    // A second user of the folder, while the first user's program runs,
    // is refused, whatever umask the first program was started under; once
    // that program is gone (killed), the second user's start takes its lock
    // over in place. Only a test that runs as root can start a program as
    // another user.
    void lockIsTestedByASecondUser()
    {
        if (::geteuid() != 0)
            QSKIP("Only root can start the program as another user here.");
        TestProgramFolder folder;
        shareWithEveryUser(folder);
        const QString why = whyTheOtherUserCannotStartOn(folder);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const mode_t umaskBefore = ::umask(077);
        OtherProgram first(folder.path());
        const QStringList firstStart = first.startUp();
        ::umask(umaskBefore);
        QCOMPARE(firstStart, QStringList{QStringLiteral("started")});
        // Readable and writable by every user, whatever the umask.
        QCOMPARE(modeOf(lockFile(folder)), mode_t(0666));

        OtherProgram second(folder.path(), otherUsersProgram());
        QCOMPARE(second.startUp(),
                 (QStringList{QStringLiteral("message: ") + asOneLine(refusal(folder, first.pid())),
                              QStringLiteral("ended")}));
        QCOMPARE(second.waitForExit(), 1);
        QCOMPARE(lockHolder(folder), first.pid());

        first.kill();
        OtherProgram third(folder.path(), otherUsersProgram());
        QCOMPARE(third.startUp(), QStringList{QStringLiteral("started")});
        QCOMPARE(lockHolder(folder), third.pid());
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(lockFile(folder)).constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(0)); // the same file, taken over in place
        QCOMPARE(third.end(), 0);
    }

    // A lock file the second user may not write: tested through a file
    // open for reading, it keeps the start out while a program holds it,
    // and, once nobody does, cannot be taken over (the start says why).
    // One it may not even read cannot be tested: the start is refused,
    // naming the file and its owner (by name, or by number when the number
    // has none). The file stays as it was.
    void lockTheSecondUserMayNotWrite_data()
    {
        QTest::addColumn<uint>("owner");
        QTest::addColumn<QString>("ownerName");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("says"); // "open", "stuck" or "untestable"
        QTest::newRow("readable, held") << 0u << "root" << 0644u << true << "open";
        QTest::newRow("readable, held by nobody") << 0u << "root" << 0644u << false << "stuck";
        QTest::newRow("unreadable, held") << 0u << "root" << 0600u << true << "untestable";
        QTest::newRow("unreadable, held by nobody") << 0u << "root" << 0600u << false << "untestable";
        QTest::newRow("unreadable, of a user without a name")
            << 54321u << "54321" << 0600u << false << "untestable";
    }
    void lockTheSecondUserMayNotWrite()
    {
        QFETCH(uint, owner);
        QFETCH(QString, ownerName);
        QFETCH(uint, mode);
        QFETCH(bool, held);
        QFETCH(QString, says);
        if (::geteuid() != 0)
            QSKIP("Only root can start the program as another user here.");
        if (owner != 0 && ::getpwuid(owner))
            QSKIP("The user without a name has one on this machine.");
        TestProgramFolder folder;
        shareWithEveryUser(folder);
        const QString why = whyTheOtherUserCannotStartOn(folder);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const qint64 pid = held ? QCoreApplication::applicationPid() : deadPid();
        const QByteArray bytes = lockOf(pid, held ? thisProgram() : QStringLiteral("secondstart"));
        folder.writeFile(ProgramLock::fileName(), bytes);
        const QByteArray path = QFile::encodeName(lockFile(folder));
        QCOMPARE(::chown(path.constData(), owner, owner), 0);
        QCOMPARE(::chmod(path.constData(), mode), 0);
        QFile holder(lockFile(folder));
        if (held) {
            QVERIFY(holder.open(QIODevice::ReadOnly));
            QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
        }
        const QString message =
            says == QLatin1String("open") ? refusal(folder, pid)
            : says == QLatin1String("stuck")
                ? lockNotTakenOverMessage(folder.path(), lockFile(folder), pid, Err::PermissionDenied)
                : lockUntestableMessage(folder.path(), lockFile(folder), ownerName,
                                        Err::PermissionDenied, LockAccess::Open);
        if (says == QLatin1String("untestable")) {
            QVERIFY(message.contains(QDir::toNativeSeparators(lockFile(folder))));
            QVERIFY(message.contains(QStringLiteral("belongs to ") + ownerName + QLatin1Char('.')));
        }

        OtherProgram second(folder.path(), otherUsersProgram());
        QCOMPARE(second.startUp(),
                 (QStringList{QStringLiteral("message: ") + asOneLine(message),
                              QStringLiteral("ended")}));
        QCOMPARE(second.waitForExit(), 1);
        QCOMPARE(readFileAt(lockFile(folder)), bytes);
        QCOMPARE(modeOf(lockFile(folder)), mode_t(mode));
    }

    void theOtherMessagesSayWhatToDo()
    {
        QCOMPARE(lockNotTakenOverMessage(QStringLiteral("/home/geo/Varnok"),
                                         QStringLiteral("/home/geo/Varnok/varnok.lock"), 4242,
                                         Err::PermissionDenied),
                 QStringLiteral("The archive in /home/geo/Varnok was left locked by process 4242, "
                                "which has ended, and its lock cannot be taken over (Permission "
                                "denied).\n\nDelete the lock file /home/geo/Varnok/varnok.lock and "
                                "start again."));
        QCOMPARE(lockUntestableMessage(QStringLiteral("/home/geo/Varnok"),
                                       QStringLiteral("/home/geo/Varnok/varnok.lock"),
                                       QStringLiteral("anna"), Err::PermissionDenied,
                                       LockAccess::Open),
                 QStringLiteral("The archive in /home/geo/Varnok has a lock file that this user "
                                "cannot open (Permission denied): /home/geo/Varnok/varnok.lock, "
                                "which belongs to anna.\n\nWhether another program has the "
                                "archive open cannot be told: this one ends. If no program is "
                                "working on the archive, delete the lock file (or ask anna to) "
                                "and start again."));
    }

    // On a folder that cannot hold the lock file (an archive on read-only
    // media), nothing can be written either: the program starts, and says
    // once that nothing can be stored.
    void readOnlyFolderStarts()
    {
        TestProgramFolder folder(false);
        const QString path = folder.path();
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=64k"), QStringLiteral("tmpfs"), path})
            != 0)
            QSKIP("No tmpfs can be mounted here.");
        const auto unmount =
            qScopeGuard([&path] { QProcess::execute(QStringLiteral("umount"), {path}); });
        for (const char *f : {"datiqlm", "ascii/Autostra", "ascii/Regione"})
            QVERIFY(QDir(path).mkpath(QLatin1String(f)));
        QCOMPARE(QProcess::execute(QStringLiteral("mount"),
                                   {QStringLiteral("-o"), QStringLiteral("remount,ro"), path}),
                 0);
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Nothing can be written"));
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        // The real reason, not the refused permission its number stands for.
        QCOMPARE(MsgBoxSeam::shownTexts(),
                 QStringList{QStringLiteral("Nothing can be written in the program folder "
                                            "(Read-only file system):\n\n")
                             + QDir::toNativeSeparators(path)
                             + QStringLiteral("\n\nThe archive can be looked at, but nothing "
                                              "can be stored.")});
        QVERIFY(!QFileInfo::exists(lockFile(folder)));
        QVERIFY(Windows::isLoaded<insdati>());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestProgramLock)
#include "tst_programlock.moc"
