// The drive layer: the drives read from a mount table's text, the drive
// that holds a folder, and the look at a drive that never freezes the
// caller (a drive that does not answer in time is one that cannot be read).
#include "testmain.h"
#include "testsupport.h"

#include "platform/drives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

// A wait that no loaded machine outlasts, for looks that do answer.
static constexpr std::chrono::milliseconds kGenerous = 60s;

class TestDrives : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs cleanup after every test function, so a script set by one test never reaches
    // the next one; lookInChild depends on this to reach the real look.
    void cleanup() { DrivesSeam::unscript(); }

    void fromMountTable_data();
    void fromMountTable();
    void driveOf_data();
    void driveOf();
    void listComesFromTheSeam();

    void lookThatNeverAnswers();
    void lookThatAnswersLater_data();
    void lookThatAnswersLater();
    void answerAfterTheWaitIsDropped();
    void lookInChild_data();
    void lookInChild();
};

void TestDrives::fromMountTable_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("drives");

    // The root is listed even when the table names no mount at all.
    QTest::newRow("empty table") << QByteArray() << QStringList{"/"};
    // Only some entries survive: system mounts under /sys, /proc, /dev, /run and /snap, and the
    // per-user /run/user tmpfs, are left out. Disks, /tmp, network shares, sshfs and removable
    // media under /media or /run/media are kept. The "\040" in the USB stick's mount point comes
    // back as a blank, and the result is sorted.
    QTest::newRow("a desktop's table")
        << QByteArray("sysfs /sys sysfs rw,nosuid,nodev,noexec,relatime 0 0\n"
                      "proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n"
                      "udev /dev devtmpfs rw,nosuid,relatime,size=8039600k 0 0\n"
                      "devpts /dev/pts devpts rw,nosuid,noexec,relatime 0 0\n"
                      "tmpfs /run tmpfs rw,nosuid,nodev,noexec,relatime 0 0\n"
                      "/dev/sda2 / ext4 rw,relatime,errors=remount-ro 0 0\n"
                      "securityfs /sys/kernel/security securityfs rw 0 0\n"
                      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                      "systemd-1 /proc/sys/fs/binfmt_misc autofs rw 0 0\n"
                      "mqueue /dev/mqueue mqueue rw 0 0\n"
                      "/dev/loop0 /snap/core22/1380 squashfs ro,nodev,relatime 0 0\n"
                      "/dev/sda1 /boot/efi vfat rw,relatime 0 0\n"
                      "/dev/sda3 /home ext4 rw,relatime 0 0\n"
                      "tmpfs /tmp tmpfs rw,nosuid,nodev 0 0\n"
                      "tmpfs /run/user/1000 tmpfs rw,nosuid,nodev 0 0\n"
                      "server:/export/survey /mnt/office nfs4 rw,hard,addr=10.0.0.5 0 0\n"
                      "//nas/Rilievi /mnt/nas cifs rw,vers=3.0 0 0\n"
                      "anna@host:/data /home/anna/remote fuse.sshfs rw,user_id=1000 0 0\n"
                      "/dev/sdb1 /media/anna/USB\\040STICK vfat rw,nosuid,nodev 0 0\n"
                      "/dev/sdc1 /run/media/anna/Backup ext4 rw 0 0\n")
        << QStringList{"/",           "/boot/efi",        "/home",
                       "/home/anna/remote", "/media/anna/USB STICK", "/mnt/nas",
                       "/mnt/office", "/run/media/anna/Backup", "/tmp"};
    // Each backslash and three octal digits becomes one character: 011 a tab, 012 a line feed, 134
    // a backslash, as the expected list shows.
    QTest::newRow("escaped tab, line feed and backslash")
        << QByteArray("/dev/sdb1 /mnt/a\\011b vfat rw 0 0\n"
                      "/dev/sdb2 /mnt/c\\012d vfat rw 0 0\n"
                      "/dev/sdb3 /mnt/e\\134f vfat rw 0 0\n")
        << QStringList{"/", "/mnt/a\tb", "/mnt/c\nd", "/mnt/e\\f"};
    // "\09" has a 9, which is no octal digit, so the backslash and both digits stay as written.
    QTest::newRow("a backslash not followed by three octal digits stays")
        << QByteArray("/dev/sdb1 /mnt/x\\09 vfat rw 0 0\n") << QStringList{"/", "/mnt/x\\09"};
    // The same mount point on two lines, here an autofs entry and the share it mounts, gives a
    // single entry.
    QTest::newRow("a mount point mounted twice, listed once")
        << QByteArray("auto.misc /misc/survey autofs rw 0 0\n"
                      "server:/s /misc/survey nfs rw 0 0\n"
                      "/dev/sda1 / ext4 rw 0 0\n")
        << QStringList{"/", "/misc/survey"};
    // The sort ignores case: A, b, C, not the byte order A, C, b.
    QTest::newRow("sorted whatever the letter case")
        << QByteArray("a /mnt/b ext4 rw 0 0\nb /mnt/A ext4 rw 0 0\nc /mnt/C ext4 rw 0 0\n")
        << QStringList{"/", "/mnt/A", "/mnt/b", "/mnt/C"};
    // A line with too few fields, a blank line, and a mount point that is not absolute are all
    // dropped. Fields may be split by runs of blanks or tabs, and a trailing carriage return does
    // not stick to the options field.
    QTest::newRow("short and odd lines left out")
        << QByteArray("garbage\n\n/dev/sdb1\nnone relative ext4 rw 0 0\n"
                      "/dev/sdb2   /mnt/spaced\t ext4 rw 0 0\r\n")
        << QStringList{"/", "/mnt/spaced"};
}

void TestDrives::fromMountTable()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, drives);
    QCOMPARE(Drives::fromMountTable(table), drives);
}

// The drive of a folder is the longest listed drive that holds it as a whole path component.
// "/homework" shares its first letters with "/home" but falls back to the root. A path with "//"
// or "/./" is cleaned before it is matched.
void TestDrives::driveOf_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("drive");
    QTest::newRow("inside a drive") << "/home/anna/ascii" << "/home";
    QTest::newRow("the drive's root") << "/home" << "/home";
    QTest::newRow("the longest drive above") << "/home/anna/remote/data" << "/home/anna/remote";
    QTest::newRow("a name that only begins like a drive") << "/homework/x" << "/";
    QTest::newRow("a blank in the drive's name") << "/media/anna/USB STICK/rep" << "/media/anna/USB STICK";
    QTest::newRow("the root") << "/" << "/";
    QTest::newRow("a path not cleaned") << "/home//anna/./x" << "/home";
}

void TestDrives::driveOf()
{
    QFETCH(QString, folder);
    QFETCH(QString, drive);
    // The same four drives serve every row, so each expected drive is one of them.
    const QStringList drives{"/", "/home", "/home/anna/remote", "/media/anna/USB STICK"};
    QCOMPARE(Drives::driveOf(folder, drives), drive);
}

void TestDrives::listComesFromTheSeam()
{
    // Once scripted and before setDrives, the seam's list is the root alone.
    DrivesSeam::script();
    QCOMPARE(Drives::list(), QStringList{"/"});
    DrivesSeam::setDrives({"/", "/mnt/office"});
    QCOMPARE(Drives::list(), (QStringList{"/", "/mnt/office"}));
}

// A share whose server went away: the look never answers. The caller gets
// "cannot be read" once the wait is over, and its event loop ran all along.
void TestDrives::lookThatNeverAnswers()
{
    DrivesSeam::script();
    QString asked;
    // The scripted look records the folder and drops its Done, so no answer ever comes. The 50 ms
    // wait alone ends the call.
    DrivesSeam::setLook([&](const QString &folder, Drives::Done) { asked = folder; });
    bool loopRan = false;
    // A zero timer fires only when the event loop turns, so loopRan shows that answers kept the
    // loop running while it waited.
    QTimer::singleShot(0, [&] { loopRan = true; });
    QVERIFY(!Drives::answers(QStringLiteral("/mnt/office"), 50ms));
    QCOMPARE(asked, QStringLiteral("/mnt/office"));
    QVERIFY(loopRan);
}

void TestDrives::lookThatAnswersLater_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("readable") << true;
    QTest::newRow("not readable") << false;
}

// An answer that comes through the event loop ends the wait with it.
void TestDrives::lookThatAnswersLater()
{
    QFETCH(bool, readable);
    DrivesSeam::script();
    // The answer arrives one loop turn later, never inside the look itself. answers must therefore
    // be waiting in the event loop to hear it. The long wait means the result is the one passed to
    // done, not a timeout.
    DrivesSeam::setLook([readable](const QString &, Drives::Done done) {
        QTimer::singleShot(0, [done, readable] { done(readable); });
    });
    QCOMPARE(Drives::answers(QStringLiteral("/mnt/nas"), kGenerous), readable);
}

// A look that answers after the caller stopped waiting changes nothing.
void TestDrives::answerAfterTheWaitIsDropped()
{
    DrivesSeam::script();
    Drives::Done late;
    // The Done is kept past the end of the wait so it can be called after answers has returned
    // false.
    DrivesSeam::setLook([&](const QString &, Drives::Done done) { late = std::move(done); });
    QVERIFY(!Drives::answers(QStringLiteral("/mnt/office"), 10ms));
    QVERIFY(late);
    // Answering after the wait is over must neither crash nor leave a result behind for the drive.
    late(true);
    // The next look of that drive is asked afresh.
    DrivesSeam::setLook([](const QString &, Drives::Done done) { done(true); });
    // This look answers at once, inside the call. The true result shows the earlier late answer
    // was not kept.
    QVERIFY(Drives::answers(QStringLiteral("/mnt/office"), 10ms));
}

void TestDrives::lookInChild_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("readable");
    QTest::newRow("a folder") << "folder" << true;
    QTest::newRow("a folder with a blank in its name") << "two words" << true;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("nothing there") << "missing" << false;
}

// The real look, in its child process.
void TestDrives::lookInChild()
{
    QFETCH(QString, what);
    QFETCH(bool, readable);
    // Nothing is scripted here, so the look runs in its child process on a real temporary folder.
    // Only a folder that exists, blank in its name or not, counts as readable; a plain file or a
    // missing path does not.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("two words")));
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(Drives::answers(dir.filePath(what), kGenerous), readable);
}

QLM_REGISTER_TEST(TestDrives)
#include "tst_drives.moc"
