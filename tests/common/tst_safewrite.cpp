// Writing files safely: a write that fails at any step, or a program
// killed at any step, leaves every file old or new, never short, and the
// next use of the folder clears what was left.
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/folderlisting.h"
#include "common/safewrite.h"
#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using Step = SafeWriteSeam::Step;
Q_DECLARE_METATYPE(SafeWriteSeam::Step)

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A small tmpfs mounted for one test, when the machine lets the test mount
// one (it needs the right to mount); unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(const QString &size)
    {
        if (QProcess::execute(QStringLiteral("mount"),
                              {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", dir_.path()})
            == 0)
            mounted_ = true;
    }
    ~SmallDisk()
    {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {dir_.path()});
    }
    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    // Takes every free byte but `left`.
    void fill(qint64 left = 0)
    {
        QFile f(dir_.path() + QStringLiteral("/filler"));
        if (!f.open(QIODevice::WriteOnly))
            return;
        const QByteArray chunk(1024, 'f');
        while (f.write(chunk) == chunk.size() && f.flush()) {
        }
        f.close();
        if (left > 0)
            f.resize(std::max<qint64>(0, f.size() - left));
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
} // namespace

class TestSafeWrite : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    // A write that fails at any step, with a full disk or an I/O error:
    // the old file stays whole, the error is the caller's, nothing is left.
    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("number");
        QTest::newRow("full disk in a write") << Step::Write << ENOSPC << int(Err::DiskFull);
        QTest::newRow("I/O error in a write") << Step::Write << EIO << int(Err::DeviceIO);
        QTest::newRow("full disk at the fsync") << Step::Fsync << ENOSPC << int(Err::DiskFull);
        QTest::newRow("I/O error at the fsync") << Step::Fsync << EIO << int(Err::DeviceIO);
        QTest::newRow("full disk at the close") << Step::Close << ENOSPC << int(Err::DiskFull);
        QTest::newRow("quota at the close") << Step::Close << EDQUOT << int(Err::DiskFull);
        QTest::newRow("no room for the new file") << Step::Open << ENOSPC << int(Err::DiskFull);
        QTest::newRow("rename refused") << Step::Rename << EIO << int(Err::DeviceIO);
    }
    void failureKeepsTheOldFile()
    {
        QFETCH(Step, step);
        QFETCH(int, err);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("q28"));
        writeAll(path, "old content\r\n");

        SafeWriteSeam::failAt(step, err);
        QCOMPARE(writeFileSafely(path, QByteArray(100000, 'n')), number);
        QCOMPARE(readAll(path), QByteArray("old content\r\n"));
        QCOMPARE(entries(dir.path()), QStringList{"q28"});

        // The same through the text and record writers.
        SafeWriteSeam::failAt(step, err);
        QCOMPARE(writeTextLines(path, {"new"}), number);
        FixedRecordFile records;
        records.resize(3);
        SafeWriteSeam::failAt(step, err);
        QCOMPARE(records.save(path), number);
        QCOMPARE(readAll(path), QByteArray("old content\r\n"));
        QCOMPARE(entries(dir.path()), QStringList{"q28"});

        // With the fault gone the new content goes in whole.
        SafeWriteSeam::reset();
        QCOMPARE(writeFileSafely(path, QByteArray(100000, 'n')), 0);
        QCOMPARE(readAll(path), QByteArray(100000, 'n'));
        QCOMPARE(entries(dir.path()), QStringList{"q28"});
    }

    // Killed at any step of a write, the file is the old one or the new
    // one; what the kill left is cleared by the next use of the folder.
    void killAtAnyStep()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("costanti"));
        const QByteArray old("\"M\",\"0.5\",\"1\"\r\n"), fresh("\"M\",\"1.0000\",\"2.0000\"\r\n");
        writeAll(path, old);
        SafeWriteSeam::reset();
        QCOMPARE(writeFileSafely(path, fresh), 0);
        int steps = 0;
        for (Step s : {Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename})
            steps += SafeWriteSeam::count(s);
        QVERIFY(steps >= 5);

        for (Step s : {Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename}) {
            writeAll(path, old);
            SafeWriteSeam::reset();
            SafeWriteSeam::killAt(s);
            writeFileSafely(path, fresh);
            QVERIFY(SafeWriteSeam::killed());
            SafeWriteSeam::reset();
            QCOMPARE(readAll(path), old);
            QVERIFY(finishInterruptedWrites(FolderListing(dir.path())) == 0);
            QCOMPARE(entries(dir.path()), QStringList{"costanti"});
            QCOMPARE(readAll(path), old);
        }
    }

    // The seven files of a calculation, killed between any two steps of
    // their replacement: after the next use of the folder they are all old
    // or all new, and nothing else is left.
    void groupAllOldOrAllNew()
    {
        QTemporaryDir dir;
        const QStringList exts{".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"};
        auto files = [&](const QByteArray &tag) {
            QList<FileContent> out;
            for (const QString &e : exts)
                out << FileContent{dir.filePath("00000001" + e), tag + e.toLatin1()};
            return out;
        };
        const QString journal = dir.filePath(QStringLiteral("00000001.commit"));
        auto state = [&]() {
            QSet<QByteArray> tags;
            for (const QString &e : exts)
                tags.insert(readAll(dir.filePath("00000001" + e)).chopped(e.size()));
            return tags;
        };

        // Count the steps of one group write.
        SafeWriteSeam::reset();
        QCOMPARE(writeFilesTogether(journal, files("old")), 0);
        QCOMPARE(state(), QSet<QByteArray>{"old"});
        QList<QPair<Step, int>> points;
        for (Step s : {Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename, Step::Remove}) {
            SafeWriteSeam::reset();
            QCOMPARE(writeFilesTogether(journal, files("old")), 0);
            for (int n = 1; n <= SafeWriteSeam::count(s); ++n)
                points << qMakePair(s, n);
        }
        QVERIFY(points.size() > 30);

        int allNew = 0;
        for (const auto &[step, n] : points) {
            SafeWriteSeam::reset();
            QCOMPARE(writeFilesTogether(journal, files("old")), 0);
            SafeWriteSeam::killAt(step, n);
            writeFilesTogether(journal, files("new"));
            QVERIFY(SafeWriteSeam::killed());
            SafeWriteSeam::reset();

            // The next read of the measurement, or the next listing of
            // its folder, finishes or clears the group.
            if (n % 2)
                QCOMPARE(finishGroupWrite(journal), 0);
            QCOMPARE(finishInterruptedWrites(FolderListing(dir.path())), 0);
            const QSet<QByteArray> tags = state();
            QVERIFY2(tags.size() == 1, qPrintable(QStringLiteral("killed at step %1 #%2")
                                                      .arg(int(step)).arg(n)));
            allNew += tags.contains("new") ? 1 : 0;
            QCOMPARE(entries(dir.path()).size(), exts.size());
        }
        // Some kills came after the commit, and those groups came out new.
        QVERIFY(allNew > 0 && allNew < points.size());
    }

    // A failure before the commit leaves the old group and no leftover.
    void groupFailureKeepsOldFiles()
    {
        QTemporaryDir dir;
        const QString journal = dir.filePath(QStringLiteral("00000001.commit"));
        QList<FileContent> old{{dir.filePath("00000001.p"), "old p"}, {dir.filePath("00000001.s"), "old s"}};
        QCOMPARE(writeFilesTogether(journal, old), 0);
        for (Step s : {Step::Write, Step::Fsync, Step::Close}) {
            SafeWriteSeam::reset();
            SafeWriteSeam::failAt(s, ENOSPC, 2);
            QCOMPARE(writeFilesTogether(journal, {{dir.filePath("00000001.p"), "new p"},
                                                  {dir.filePath("00000001.s"), "new s"}}),
                     int(Err::DiskFull));
            QCOMPARE(readAll(dir.filePath("00000001.p")), QByteArray("old p"));
            QCOMPARE(readAll(dir.filePath("00000001.s")), QByteArray("old s"));
            QCOMPARE(entries(dir.path()), (QStringList{"00000001.p", "00000001.s"}));
        }
    }

    // What earlier versions of the program left behind: the file wins over
    // its moved-aside copy, a copy comes back when the file is missing,
    // temporary files go; files of the archive stay.
    void leftoversOfEarlierVersions()
    {
        QTemporaryDir dir;
        const QMap<QString, QByteArray> before{
            {"q28", "index"},           {"q28.bak", "copy"},         {"q28.aB3xY9", ""},
            {"costanti.Qw12er", "half"}, {"00000001.s", "new s"},     {"00000001.s.old", "old s"},
            {"00000001.p.old", "old p"}, {"00000002.c", "readings"},  {"00000002.bak", "kept"},
            {"00000001.p.new", "half"},  {"00000003.ms.AbCdEf", "x"}, {"notes.txt", "kept"}};
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            writeAll(dir.filePath(it.key()), it.value());
        QCOMPARE(finishInterruptedWrites(FolderListing(dir.path())), 0);
        QCOMPARE(entries(dir.path()), (QStringList{"00000001.p", "00000001.s", "00000002.bak",
                                                   "00000002.c", "notes.txt", "q28"}));
        QCOMPARE(readAll(dir.filePath("00000001.p")), QByteArray("old p"));
        QCOMPARE(readAll(dir.filePath("00000001.s")), QByteArray("new s"));
        QCOMPARE(readAll(dir.filePath("q28")), QByteArray("index"));
    }

    // A real full disk: a small tmpfs, filled. Skipped where the machine
    // does not let a test mount one.
    void realFullDisk()
    {
        SmallDisk disk(QStringLiteral("256k"));
        if (!disk.mounted())
            QSKIP("No tmpfs can be mounted here; the seam tests cover the faults.");
        const QString path = disk.path() + QStringLiteral("/q28");
        const QByteArray old = QByteArray(20000, 'o');
        writeAll(path, old);
        const QString settings = disk.path() + QStringLiteral("/int.txt");
        writeAll(settings, "headline\r\n");
        disk.fill(4096);

        QCOMPARE(writeFileSafely(path, QByteArray(60000, 'n')), int(Err::DiskFull));
        QCOMPARE(readAll(path), old);
        QCOMPARE(writeTextLines(settings, {QString(50000, 'x')}), int(Err::DiskFull));
        QCOMPARE(readAll(settings), QByteArray("headline\r\n"));
        FixedRecordFile records;
        records.resize(5000);
        QCOMPARE(records.save(path), int(Err::DiskFull));
        QCOMPARE(readAll(path), old);
        QCOMPARE(entries(disk.path()), (QStringList{"filler", "int.txt", "q28"}));

        // A write that fits still goes in.
        QCOMPARE(writeFileSafely(path, "small"), 0);
        QCOMPARE(readAll(path), QByteArray("small"));
    }

    // A folder that cannot be listed says so; it never passes for empty.
    void listingFailureIsReported()
    {
        QTemporaryDir dir;
        writeAll(dir.filePath("a"), "x");
        SafeWriteSeam::failAt(Step::List, EIO);
        const FolderListing failed(dir.path());
        QVERIFY(!failed.ok());
        QCOMPARE(failed.error(), int(Err::DeviceIO));
        SafeWriteSeam::reset();
        const FolderListing listed(dir.path());
        QVERIFY(listed.ok());
        QCOMPARE(listed.names(), QStringList{"a"});
        QCOMPARE(FolderListing(dir.filePath("none")).error(), int(Err::PathNotFound));
    }

    // Names read from disk that could lead a path elsewhere are kept apart.
    void namesThatCouldLeaveTheFolder()
    {
        QTemporaryDir dir;
        for (const char *name : {"00000001.c", "..\\..\\escaped.c", "a:b", "tab\there", "ok dir"})
            writeAll(dir.filePath(QString::fromLatin1(name)), "x");
        const FolderListing listing(dir.path());
        QCOMPARE(listing.filesWithSuffix(QStringLiteral(".c")), QStringList{"00000001.c"});
        QStringList refused = listing.refused();
        std::sort(refused.begin(), refused.end());
        QCOMPARE(refused, (QStringList{"..\\..\\escaped.c", "a:b", "tab\there"}));
        QVERIFY(!listing.contains(QStringLiteral("..\\..\\escaped.c")));
    }
};

QLM_REGISTER_TEST(TestSafeWrite)
#include "tst_safewrite.moc"
