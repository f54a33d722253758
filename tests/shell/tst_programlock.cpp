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

#include <cerrno>
#include <sys/file.h>

namespace {

// The program started on a folder in a process of its own.
class OtherProgram {
public:
    explicit OtherProgram(const QString &folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(QLM_SECOND_START), {folder});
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
    QProcess process_;
};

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
private slots:
    void init() { MDIForm1::splashMilliseconds = 30; }
    void cleanup()
    {
        SafeWriteSeam::reset();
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
        QTest::newRow("empty") << QByteArray() << 3600 << false;
        QTest::newRow("part written") << QByteArray("12") << 60 << false;
        QTest::newRow("not a lock") << QByteArray("x\ny\n") << 3600 << false;
        QTest::newRow("empty and fresh") << QByteArray() << 0 << false;
        QTest::newRow("empty, held by a starting program") << QByteArray() << 0 << true;
    }
    void lockThatNamesNoProgram()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, age);
        QFETCH(bool, held);
        TestProgramFolder folder;
        folder.writeFile(ProgramLock::fileName(), bytes);
        QFile f(lockFile(folder));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                              QFileDevice::FileModificationTime));
        if (held)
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
    // the lock over at once. A lock of a running program is not taken
    // over, even one that no flock holds.
    void lockLeftByAKilledTakeOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("beside");
        QTest::addColumn<bool>("takenOver");
        const QByteArray gone = lockOf(deadPid(), "secondstart");
        QTest::newRow("replaced, not yet cut to length")
            << gone + QByteArray("older tail\n") << QStringList() << true;
        QTest::newRow("empty, just made") << QByteArray() << QStringList() << true;
        QTest::newRow("removal lock of the version before")
            << gone << QStringList{ProgramLock::fileName() + QStringLiteral(".rmlock")} << true;
        QTest::newRow("a process of an earlier boot")
            << lockOf(QCoreApplication::applicationPid(), thisProgram(), "an earlier boot")
            << QStringList() << true;
        QTest::newRow("its number gone to another program")
            << lockOf(QCoreApplication::applicationPid(), "varnok") << QStringList() << true;
        QTest::newRow("a running program") << lockOf(QCoreApplication::applicationPid(), thisProgram())
                                           << QStringList() << false;
    }
    void lockLeftByAKilledTakeOver()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, beside);
        QFETCH(bool, takenOver);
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

    void theOtherMessagesSayWhatToDo()
    {
        QCOMPARE(lockNotTakenOverMessage(QStringLiteral("/home/geo/Varnok"),
                                         QStringLiteral("/home/geo/Varnok/varnok.lock"), 4242,
                                         Err::PermissionDenied),
                 QStringLiteral("The archive in /home/geo/Varnok was left locked by process 4242, "
                                "which has ended, and its lock cannot be taken over (Permission "
                                "denied).\n\nDelete the lock file /home/geo/Varnok/varnok.lock and "
                                "start again."));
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
        MsgBoxSeam::answer(vb::vbOK, readOnlyFolderMessage(path, Err::PermissionDenied));
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QVERIFY(!QFileInfo::exists(lockFile(folder)));
        QVERIFY(Windows::isLoaded<insdati>());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestProgramLock)
#include "tst_programlock.moc"
