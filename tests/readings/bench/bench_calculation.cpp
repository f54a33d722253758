// Speed of the calculation of a four-pass measurement with the spiral
// sensor, of 1,000 and of 10,000 steps: the grid's texts in, the seven
// result and maxima files out. Each beside its floors in the same run: the
// least a program could do, so that what the figures measure is what the
// program does on top of it.
//
// The floor of the files is the least group write of the seven files over
// earlier ones, their bytes made beforehand, that a power cut leaves all
// old or all new on the weakest disk (FAT and exFAT sticks, btrfs: bytes
// not fsynced may be lost, and each making, renaming or removing of a name
// not followed by a sync of its folder may be lost on its own):
//   the seven part files written and fsynced, each beside its
//   file, which tells it for the program's                   7 fsyncs
//   the commit, naming the files each with its size and
//   CRC-32 (zlib's), written and fsynced, renamed into place  1 fsync
//   the folder synced: the part files and the commit on the
//   disk before any rename                                    1 folder sync
//   the seven renamed into place; the folder synced: the
//   renames on the disk before the journal goes               1 folder sync
//   the journal removed, without a sync: one a power cut
//   brings back takes for its own no part file that does not
//   fit its checksums
// Eight fsyncs and two folder syncs (a group that makes a file anew writes
// and fsyncs a journal first, and syncs its folder after it, so that the
// new file's part file is known for the program's). Without the checksums
// it takes two more folder syncs, one after the part files and one after
// the removal (groupWriteFloorWithoutChecksums).
//
// The floor of the whole calculation adds what no calculation can skip: it
// reads every cell's characters once with a bare loop, does the
// calculation's own arithmetic on the numbers (that is the calculation
// itself), reads the origin's two result files, lays the records out with
// a plain copy and writes them as the floor of the files does.
//
// Each figure is printed with the machine's load average, since other
// work on the machine moves it. The files go to the temporary folder: with
// TMPDIR on a tmpfs the figures leave out the disk's syncs, which on a
// slow disk outweigh everything else. Not part of the test run:
//   cmake --build <build> --target bench_calculation
//   [TMPDIR=/dev/shm] <build>/tests/readings/bench/bench_calculation
#include "readings/calculation.h"
#include "readings/recordcam.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <zlib.h>
#include <unistd.h>
#include <vector>

namespace {

// A plausible survey: readings of a slowly bending pipe with the pair sums
// near a constant offset, and a spiral reading on every step.
QList<QStringList> survey(int steps)
{
    QList<QStringList> rows;
    rows.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        const int a = (i * 37) % 900 - 450, b = (i * 53) % 700 - 350;
        RecordCAM r;
        r.A1 = int16_t(1200 + a);
        r.A2 = int16_t(1200 - a + i % 3);
        r.A3 = int16_t(1190 + a / 2);
        r.A4 = int16_t(1190 - a / 2);
        r.B1 = int16_t(-800 + b);
        r.B2 = int16_t(-800 - b);
        r.B3 = int16_t(-810 + b / 3);
        r.B4 = int16_t(-810 - b / 3 + i % 5);
        r.Spiralom = float((i % 40) * 0.1 - 2.0);
        rows << camRowTexts(r, CamLayout{4, true});
    }
    return rows;
}

CalcParameters params()
{
    CalcParameters p;
    p.passes = 4;
    p.spiral = true;
    p.slides = Slides::Four;
    p.ka = 25000;
    p.kb = 25000;
    p.azimuthCorrection = 12.5;
    p.angularCorrection = 3.2;
    p.passo = 0.5;
    return p;
}

void sizes()
{
    QTest::addColumn<int>("steps");
    QTest::newRow("1,000 steps") << 1000;
    QTest::newRow("10,000 steps") << 10000;
}

// The machine's load average, printed beside each figure: once a row,
// however often the benchmark runs the row to time it.
void printLoad()
{
    static QByteArray printedFor;
    const QByteArray row = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    if (row == printedFor)
        return;
    printedFor = row;
    QFile f(QStringLiteral("/proc/loadavg"));
    if (f.open(QIODevice::ReadOnly))
        qInfo("load average: %s", f.readLine().trimmed().constData());
}

// ---- The floor's steps: bare loops and plain system calls ------------------

// A cell's sign, digits and decimals, each character looked at once: enough
// for the plain texts of the survey above.
double bareNumber(const QString &text)
{
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    const bool negative = c != end && *c == u'-';
    if (negative)
        ++c;
    long long digits = 0;
    double scale = 1.0;
    bool point = false;
    for (; c != end; ++c) {
        if (*c == u'.' && !point) {
            point = true;
        } else if (c->unicode() >= u'0' && c->unicode() <= u'9') {
            digits = digits * 10 + (c->unicode() - u'0');
            if (point)
                scale *= 10.0;
        } else {
            break;
        }
    }
    const double v = double(digits) / scale;
    return negative ? -v : v;
}

// The eight readings and the spiral reading of every row, by the four-pass
// layout with the spiral: A1, A2, B3, B4, B1, B2, A3, A4, spiral.
QList<StepReadings> bareReadings(const QList<QStringList> &rows)
{
    QList<StepReadings> steps;
    steps.reserve(rows.size());
    for (const QStringList &row : rows) {
        StepReadings s;
        s.A1 = int16_t(bareNumber(row.at(0)));
        s.A2 = int16_t(bareNumber(row.at(1)));
        s.B3 = int16_t(bareNumber(row.at(2)));
        s.B4 = int16_t(bareNumber(row.at(3)));
        s.B1 = int16_t(bareNumber(row.at(4)));
        s.B2 = int16_t(bareNumber(row.at(5)));
        s.A3 = int16_t(bareNumber(row.at(6)));
        s.A4 = int16_t(bareNumber(row.at(7)));
        s.spiral = bareNumber(row.at(8));
        steps.append(s);
    }
    return steps;
}

std::vector<char> plainRecords(const QList<RecordElab> &records)
{
    std::vector<char> bytes(size_t(records.size()) * RecordElab::Size);
    char *at = bytes.data();
    for (const RecordElab &r : records) {
        for (const float f : {r.Profondita, r.X, r.Y, r.Ris, r.Azimut}) {
            std::memcpy(at, &f, sizeof f);
            at += sizeof f;
        }
    }
    return bytes;
}

std::vector<char> readWhole(const std::string &path)
{
    std::vector<char> bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + got);
    ::close(fd);
    return bytes;
}

void writeSynced(const std::string &path, const char *bytes, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    size_t at = 0;
    while (at < size) {
        const ssize_t n = ::write(fd, bytes + at, size - at);
        if (n <= 0)
            break;
        at += size_t(n);
    }
    ::fsync(fd);
    ::close(fd);
}

void syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

const char *const kExtensions[] = {".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"};

// The least group write of the seven files of base (a path without
// extension in folder), in the order of kExtensions; with checksums in the
// journal or without, and the folder syncs each needs.
void leastGroupWrite(const std::string &folder, const std::string &base,
                     const std::vector<char> (&files)[7], bool checksums = true)
{
    const std::string journal = base + "~commit";
    std::string names;
    for (int k = 0; k < 7; ++k) {
        names += base.substr(folder.size() + 1) + kExtensions[k] + "\r\n";
        if (checksums) {
            char proof[32];
            const auto crc = crc32_z(0, reinterpret_cast<const Bytef *>(files[k].data()),
                                     files[k].size());
            std::snprintf(proof, sizeof proof, ":%zu %08lx\r\n", files[k].size(), crc);
            names += proof;
        }
    }
    for (int k = 0; k < 7; ++k)
        writeSynced(base + kExtensions[k] + "~part", files[k].data(), files[k].size());
    if (!checksums)
        syncFolder(folder);
    const std::string committed = "committed files\r\n" + names;
    writeSynced(journal + "~part", committed.data(), committed.size());
    ::rename((journal + "~part").c_str(), journal.c_str());
    syncFolder(folder);
    for (const char *ext : kExtensions)
        ::rename((base + ext + "~part").c_str(), (base + ext).c_str());
    syncFolder(folder);
    ::unlink(journal.c_str());
    if (!checksums)
        syncFolder(folder);
}

// The whole floor of one calculation against an origin; the number of
// records written.
qsizetype floorOfCalculation(const QList<QStringList> &rows, const std::string &folder,
                             const std::string &base, const std::string &origin)
{
    const QList<StepReadings> steps = bareReadings(rows);
    AbsoluteProfile profile;
    if (!computeAbsoluteProfile(steps, params(), profile).ok())
        return -1;
    const std::vector<char> op = readWhole(origin + ".p"), os = readWhole(origin + ".s");
    const auto records = [](const std::vector<char> &bytes) {
        QList<RecordElab> out(qsizetype(bytes.size() / RecordElab::Size));
        for (qsizetype i = 0; i < out.size(); ++i) {
            float f[5];
            std::memcpy(f, bytes.data() + i * RecordElab::Size, sizeof f);
            out[i] = {f[0], f[1], f[2], f[3], f[4]};
        }
        return out;
    };
    const QList<RecordElab> dp = computeDisplacement(profile.p, records(op));
    const QList<RecordElab> ds = computeDisplacement(profile.s, records(os));
    const QByteArray ms = maxSBytes(largestResultant(profile.s));
    const QByteArray mds = maxDBytes(largestResultants(ds));
    const QByteArray mdp = maxDBytes(largestResultants(dp));

    const std::vector<char> files[] = {plainRecords(profile.p), plainRecords(profile.s),
                                       plainRecords(dp), plainRecords(ds),
                                       {ms.cbegin(), ms.cend()}, {mds.cbegin(), mds.cend()},
                                       {mdp.cbegin(), mdp.cend()}};
    leastGroupWrite(folder, base, files);
    return qsizetype(profile.p.size() + profile.s.size() + dp.size() + ds.size());
}

} // namespace

class BenchCalculation : public QObject {
    Q_OBJECT

    // The least group write of the seven files of a calculation, timed.
    void groupWrite(bool checksums)
    {
        QFETCH(int, steps);
        QTemporaryDir dir;
        const QString origin = dir.filePath("00000000"), base = dir.filePath("00000001");
        const QList<QStringList> rows = survey(steps);
        QVERIFY(runCalculation(origin, QString(), rows, params()).ok());
        QVERIFY(runCalculation(base, origin, rows, params()).ok());
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        const std::string path = QFile::encodeName(base).toStdString();
        std::vector<char> files[7];
        for (int k = 0; k < 7; ++k)
            files[k] = readWhole(path + kExtensions[k]);
        QBENCHMARK {
            leastGroupWrite(folder, path, files, checksums);
        }
        QCOMPARE(QFileInfo(base + ".ds").size(), qint64(steps) * RecordElab::Size);
        printLoad();
    }

private slots:
    // The calculation command against an origin: everything the operator
    // waits for after choosing the origin.
    void calculationAndFiles_data() { sizes(); }
    void calculationAndFiles()
    {
        QFETCH(int, steps);
        QTemporaryDir dir;
        const QString origin = dir.filePath("00000000"), base = dir.filePath("00000001");
        const QList<QStringList> rows = survey(steps);
        QVERIFY(runCalculation(origin, QString(), rows, params()).ok());
        QBENCHMARK {
            const CalcOutcome e = runCalculation(base, origin, rows, params());
            QVERIFY(e.ok());
        }
        QCOMPARE(QFileInfo(base + ".ds").size(), qint64(steps) * RecordElab::Size);
        printLoad();
    }

    void calculationAndFilesFloor_data() { sizes(); }
    void calculationAndFilesFloor()
    {
        QFETCH(int, steps);
        QTemporaryDir dir;
        const QString origin = dir.filePath("00000000"), base = dir.filePath("00000001");
        const QList<QStringList> rows = survey(steps);
        QVERIFY(runCalculation(origin, QString(), rows, params()).ok());
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        qsizetype written = 0;
        QBENCHMARK {
            written = floorOfCalculation(rows, folder, QFile::encodeName(base).toStdString(),
                                         QFile::encodeName(origin).toStdString());
        }
        QCOMPARE(written, qsizetype(steps) * 4);
        QCOMPARE(QFileInfo(base + ".ds").size(), qint64(steps) * RecordElab::Size);
        printLoad();
    }

    // The seven files the calculation writes, replaced together by the
    // least group write whole after a power cut: what the calculation is
    // held to.
    void groupWriteFloor_data() { sizes(); }
    void groupWriteFloor() { groupWrite(true); }

    // The same without checksums in the journal: four folder syncs.
    void groupWriteFloorWithoutChecksums_data() { sizes(); }
    void groupWriteFloorWithoutChecksums() { groupWrite(false); }

    // The computation alone, without files.
    void calculationOnly_data() { sizes(); }
    void calculationOnly()
    {
        QFETCH(int, steps);
        const QList<QStringList> rows = survey(steps);
        QBENCHMARK {
            AbsoluteProfile profile;
            QVERIFY(computeAbsoluteProfile(rows, params(), profile).ok());
            const QList<RecordElab> dp = computeDisplacement(profile.p, profile.p);
            const QList<RecordElab> ds = computeDisplacement(profile.s, profile.s);
            largestResultant(profile.s);
            largestResultants(dp);
            largestResultants(ds);
        }
        printLoad();
    }

    // The grid's texts turned into readings, the part of the computation
    // that reads the cells; its floor looks at every character once.
    void gridReadings_data() { sizes(); }
    void gridReadings()
    {
        QFETCH(int, steps);
        const QList<QStringList> rows = survey(steps);
        QList<StepReadings> read;
        QBENCHMARK {
            QVERIFY(readGridReadings(rows, params(), read).ok());
        }
        QCOMPARE(read.size(), steps);
        printLoad();
    }

    void gridReadingsFloor_data() { sizes(); }
    void gridReadingsFloor()
    {
        QFETCH(int, steps);
        const QList<QStringList> rows = survey(steps);
        QList<StepReadings> read;
        QBENCHMARK {
            read = bareReadings(rows);
        }
        QCOMPARE(read.size(), steps);
        printLoad();
    }
};

QTEST_GUILESS_MAIN(BenchCalculation)
#include "bench_calculation.moc"
