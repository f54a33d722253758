// Speed of the archive window, shown on screen, on a pipe of 2,000, 20,000
// and 32,000 surveys, each with the eight files a calculated survey has
// (measurement numbers stop at 32767: a larger pipe has no number left for
// a new measurement): selecting the pipe (lists, constants, header of the
// first measurement), also when each survey has its readings alone, and
// storing the header of a new measurement ("New Measure", the header
// typed, the insert question answered Yes), and storing a header again
// (the refresh question answered Yes). Each beside its floor in the
// same run: the least a program could do with plain system calls (for
// selecting, the folder listed, the index and the constants read; for the
// store, the index read, the journal, the new index and the new readings
// written and synced, both renamed into place, the folder synced once, no
// listing; for the store again, the index read, the new one written and
// synced, renamed into place and the folder synced, so that the store
// lasts before it answers), so that what the figures measure is what the
// program does on top of the disk. Each figure is printed with the machine's load average,
// since other work on the machine moves it.
// And the lookup of names in a pipe folder's listing, which a time history
// makes once per file of every measurement: a thousand lookups at 50 and
// at 5,000 measurements of eight files each.
// Run by hand:
//   cmake --build <build> --target bench_archive
//   QT_QPA_PLATFORM=offscreen <build>/tests/archive/bench_archive
#include "testmain.h"
#include "testsupport.h"

#include "../archivefixture.h"

#include "archive/insdati.h"
#include "common/folderlisting.h"
#include "common/paths.h"
#include "common/programvalues.h"

#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QStringList kExtensions{".c", ".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"};

// The numbers of the big pipe's surveys: 0 to count - 1, so that the new
// measurements the store bench makes take the numbers above.
QList<int> surveyNumbers(int count)
{
    QList<int> numbers;
    numbers.reserve(count);
    for (int n = 0; n < count; ++n)
        numbers << n;
    return numbers;
}

// The machine's load average, printed beside each figure.
void printLoad()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly))
        qInfo("load average: %s", f.readLine().trimmed().constData());
}

// Zone "Z" with pipe "A" of one survey and pipe "BIG" of `count` surveys
// of `files` files each (the readings first, then the results and maxima
// of a calculated survey), made once per size for the whole run (a
// quarter of a million files take a while to write) and lent to each
// test's program folder.
class Zones {
public:
    static QString zone(int count, int files = 8)
    {
        auto &made = instance().made_;
        auto it = made.find({count, files});
        if (it == made.end())
            it = made.emplace(std::pair{count, files}, make(count, files)).first;
        return it->second->filePath(QStringLiteral("Z"));
    }

private:
    static Zones &instance()
    {
        static Zones z;
        return z;
    }
    static std::unique_ptr<QTemporaryDir> make(int count, int files)
    {
        auto dir = std::make_unique<QTemporaryDir>();
        const QString zone = dir->filePath(QStringLiteral("Z"));
        const QByteArray constants("\"M\",\"0.5\",\"1\"\r\n");
        QDir().mkpath(zone + QStringLiteral("/A"));
        writeFileAt(zone + QStringLiteral("/A/costanti"), constants);
        writeFileAt(zone + QStringLiteral("/A/q28"), serializeQ28({recordOf(0)}));
        writeFileAt(zone + QStringLiteral("/A/00000000.c"), QByteArray(60, '\0'));
        const QString big = zone + QStringLiteral("/BIG");
        QDir().mkpath(big);
        writeFileAt(big + QStringLiteral("/costanti"), constants);
        QList<RecordQ28> records;
        records.reserve(count);
        for (const int n : surveyNumbers(count)) {
            RecordQ28 r = recordOf(n);
            r.num_lett = QStringLiteral("40");
            records << r;
            // What the operations measured here read of a survey is its
            // name: the files are empty, so that a large pipe fits the disk.
            for (const QString &ext : kExtensions.first(files)) {
                const QByteArray path = QFile::encodeName(big + '/' + baseName(n) + ext);
                ::close(::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
            }
        }
        writeFileAt(big + QStringLiteral("/q28"), serializeQ28(records));
        return dir;
    }
    std::map<std::pair<int, int>, std::unique_ptr<QTemporaryDir>> made_;
};

// The zone of `count` lent to a program folder: moved into its data root,
// and back again.
class LentZone {
public:
    LentZone(const TestProgramFolder &folder, int count, int files = 8)
        : home_(Zones::zone(count, files)), here_(folder.file(QStringLiteral("datiqlm/Z")))
    {
        QDir().rename(home_, here_);
    }
    ~LentZone() { QDir().rename(here_, home_); }
    QString pipe(const QString &name) const { return here_ + '/' + name; }

private:
    QString home_;
    QString here_;
};

// The archive window shown on the big pipe of a lent zone of `count`
// surveys; the pipe's index is put back as it was for the next test.
struct WindowOnTheBigPipe {
    explicit WindowOnTheBigPipe(int count)
        : zone(folder, count), index(readFileAt(zone.pipe("BIG/q28")))
    {
    }
    ~WindowOnTheBigPipe() { writeFileAt(zone.pipe("BIG/q28"), index); }
    bool shown()
    {
        if (!showActive(a.w))
            return false;
        a.w.List2->setCurrentRow(1);
        return true;
    }
    TestProgramFolder folder;
    const LentZone zone;
    const QByteArray index;
    ArchiveWindow a;
};

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// The floor's steps: plain system calls, nothing on top.
qsizetype listFolder(const QByteArray &folder)
{
    qsizetype names = 0;
    DIR *d = ::opendir(folder.constData());
    while (::readdir(d))
        ++names;
    ::closedir(d);
    return names;
}

QByteArray readWhole(const QByteArray &path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    struct stat st;
    ::fstat(fd, &st);
    bytes.resize(qsizetype(st.st_size));
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + at, size_t(bytes.size() - at));
        if (n <= 0)
            break;
        at += n;
    }
    ::close(fd);
    return bytes;
}

void writeSynced(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (n <= 0)
            break;
        at += n;
    }
    ::fsync(fd);
    ::close(fd);
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

void sizes()
{
    QTest::addColumn<int>("count");
    QTest::newRow("2,000 surveys") << 2000;
    QTest::newRow("20,000 surveys") << 20000;
    QTest::newRow("32,000 surveys") << 32000;
}

// Selecting a pipe costs by its names: a survey of its readings alone and
// one of its eight files.
void selectionSizes()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("files");
    for (const int count : {2000, 20000, 32000})
        for (const int files : {1, 8})
            QTest::addRow("%d surveys, %d file%s", count, files, files == 1 ? "" : "s")
                << count << files;
}
} // namespace

class BenchArchive : public QObject {
    Q_OBJECT

private slots:
    void selectingThePipe_data() { selectionSizes(); }
    void selectingThePipe()
    {
        QFETCH(int, count);
        QFETCH(int, files);
        TestProgramFolder folder;
        const LentZone zone(folder, count, files);
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        QCOMPARE(entries(w.List2), (QStringList{"A", "BIG"}));
        // Each round comes from the other pipe, whose header is read in
        // turn, so nothing of the big pipe is still at hand from the round
        // before.
        QBENCHMARK {
            w.List2->setCurrentRow(0);
            w.List2->setCurrentRow(1);
        }
        QCOMPARE(w.List3->count(), count);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE0"));
        QLM_VERIFY_SEAMS();
        printLoad();
    }

    // Both pipes listed, their indexes and constants read.
    void selectingThePipeFloor_data() { selectionSizes(); }
    void selectingThePipeFloor()
    {
        QFETCH(int, count);
        QFETCH(int, files);
        TestProgramFolder folder;
        const LentZone zone(folder, count, files);
        qsizetype names = 0;
        QBENCHMARK {
            names = 0;
            for (const char *pipe : {"A", "BIG"}) {
                const QByteArray dir = native(zone.pipe(QLatin1String(pipe)));
                names += listFolder(dir);
                readWhole(dir + "/q28");
                readWhole(dir + "/costanti");
            }
        }
        QCOMPARE(names, qsizetype(count) * files + 2 + 2 + 3 + 2);
        printLoad();
    }

    void storingANewHeader_data() { sizes(); }
    void storingANewHeader()
    {
        QFETCH(int, count);
        WindowOnTheBigPipe big(count);
        QVERIFY(big.shown());
        insdati &w = big.a.w;
        int stored = 0;
        QBENCHMARK {
            w.Command6_Click();
            w.sonda_usa->setText(QStringLiteral("NEW"));
            w.num_lett->setText(QStringLiteral("40"));
            MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement ");
            w.CercaQ28();
            ++stored;
        }
        QCOMPARE(w.List3->count(), count + stored);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("NEW"));
        QVERIFY(!prog().DatiModificati);
        QLM_VERIFY_SEAMS();
        printLoad();
        // The pipe as it was, for the next test.
        const QList<int> numbers = surveyNumbers(count);
        const QSet<int> kept(numbers.cbegin(), numbers.cend());
        for (const QString &name : QDir(big.zone.pipe("BIG")).entryList({"*.c"}, QDir::Files))
            if (!kept.contains(name.left(8).toInt()))
                QFile::remove(big.zone.pipe("BIG/") + name);
    }

    // A header stored again: the index rewritten, its copy kept while it
    // is, and on the disk before the store answers.
    void storingAHeaderAgain_data() { sizes(); }
    void storingAHeaderAgain()
    {
        QFETCH(int, count);
        WindowOnTheBigPipe big(count);
        QVERIFY(big.shown());
        insdati &w = big.a.w;
        int stored = 0;
        QBENCHMARK {
            w.sonda_usa->setText(QStringLiteral("PROBE") + QString::number(++stored % 2));
            MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement ");
            w.CercaQ28();
        }
        QCOMPARE(readFileAt(big.zone.pipe("BIG/q28")).size(), big.index.size());
        QVERIFY(!prog().DatiModificati);
        QLM_VERIFY_SEAMS();
        printLoad();
    }

    // The least a store again can do: the index read, the new one written
    // and synced, renamed into place, the folder synced.
    void storingAHeaderAgainFloor_data() { sizes(); }
    void storingAHeaderAgainFloor()
    {
        QFETCH(int, count);
        TestProgramFolder folder;
        const LentZone zone(folder, count);
        const QByteArray dir = native(zone.pipe("BIG"));
        const QByteArray index = readWhole(dir + "/q28");
        qsizetype read = 0;
        QBENCHMARK {
            const QByteArray old = readWhole(dir + "/q28");
            read = old.size();
            writeSynced(dir + "/q28~part", old);
            ::rename((dir + "/q28~part").constData(), (dir + "/q28").constData());
            syncFolder(dir);
        }
        QCOMPARE(read, index.size());
        printLoad();
    }

    // The least a store can do, journal included: the index read; the
    // journal naming the new index and the new readings written and
    // synced, then both of those; both renamed into place; the folder
    // synced once; the journal removed. No listing, no copy of the index.
    void storingANewHeaderFloor_data() { sizes(); }
    void storingANewHeaderFloor()
    {
        QFETCH(int, count);
        TestProgramFolder folder;
        const LentZone zone(folder, count);
        const QByteArray dir = native(zone.pipe("BIG"));
        const QByteArray index = readWhole(dir + "/q28");
        const QByteArray record = serializeQ28({recordOf(99999)});
        const QByteArray readings(40 * 20, '\0');
        int number = 100000000 - 1;
        qsizetype read = 0;
        QBENCHMARK {
            const QByteArray base = QByteArray::number(number--);
            const QByteArray old = readWhole(dir + "/q28");
            read = old.size();
            const QByteArray journal = dir + '/' + base + "~commit";
            writeSynced(journal, "committed files\r\nq28\r\n" + base + ".c\r\n");
            writeSynced(dir + "/q28~part", old + record);
            writeSynced(dir + '/' + base + ".c~part", readings);
            ::rename((dir + "/q28~part").constData(), (dir + "/q28").constData());
            ::rename((dir + '/' + base + ".c~part").constData(), (dir + '/' + base + ".c").constData());
            syncFolder(dir);
            ::unlink(journal.constData());
        }
        QVERIFY(read >= index.size());
        printLoad();
        for (int n = number + 1; n < 100000000; ++n)
            QFile::remove(zone.pipe("BIG/") + QString::number(n) + QStringLiteral(".c"));
        writeFileAt(zone.pipe("BIG/q28"), index);
    }

    void findingNames_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("50 measurements") << 50;
        QTest::newRow("5,000 measurements") << 5000;
    }
    void findingNames()
    {
        QFETCH(int, count);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        for (int n = 0; n < count; ++n)
            for (const QString &ext : kExtensions)
                writeFileAt(pipe + '/' + baseName(n) + ext, QByteArray());
        const FolderListing listing(pipe);
        QCOMPARE(listing.names().size(), count * 8 + 2);
        // Asked in capitals, as a name may stand in an old archive; spread
        // over the whole folder.
        QStringList asked;
        for (int i = 0; i < 1000; ++i)
            asked << (baseName(int(qint64(i) * 7919 % count)) + kExtensions.at(i % 8)).toUpper();
        int found = 0;
        QBENCHMARK {
            found = 0;
            for (const QString &name : asked)
                found += listing.contains(name) ? 1 : 0;
        }
        QCOMPARE(found, 1000);
    }
};

QLM_REGISTER_TEST(BenchArchive)
#include "bench_archive.moc"
