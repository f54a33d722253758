// One program per program folder. The other program is the real start-up
// in a process of its own: started on the folder of a running program it
// says who has the archive open and ends, touching nothing; a lock left by
// a program that was killed, or one that a power cut left unwritten, is
// taken over at the next start.
#include "testmain.h"
#include "testsupport.h"

#include "archive/insdati.h"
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

QString asOneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

} // namespace

class TestProgramLock : public QObject {
    Q_OBJECT
private slots:
    void init() { MDIForm1::splashMilliseconds = 30; }
    void cleanup() { Windows::unload<insdati>(); }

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

    // A power cut can leave the lock file empty, or part written: once it
    // is older than a start-up takes, it keeps nobody out. A fresh one
    // belongs to a program that is starting.
    void lockThatNamesNoProgram_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("age"); // seconds
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("empty") << QByteArray() << 3600 << true;
        QTest::newRow("part written") << QByteArray("12") << 60 << true;
        QTest::newRow("not a lock") << QByteArray("x\ny\n") << 3600 << true;
        QTest::newRow("empty and fresh") << QByteArray() << 0 << false;
    }
    void lockThatNamesNoProgram()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, age);
        QFETCH(bool, takenOver);
        TestProgramFolder folder;
        folder.writeFile(ProgramLock::fileName(), bytes);
        {
            QFile f(lockFile(folder));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                  QFileDevice::FileModificationTime));
        }
        if (!takenOver)
            MsgBoxSeam::answer(vb::vbOK, archiveOpenMessage(folder.path(), QString(), 0));
        MDIForm1 main;
        QCOMPARE(main.MDIForm_Load(), takenOver);
        QCOMPARE(lockHolder(folder), takenOver ? QCoreApplication::applicationPid() : 0);
        QLM_VERIFY_SEAMS();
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
