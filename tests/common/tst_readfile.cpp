// Every way the program reads an existing file, when its open or a read
// fails once or for good: the failure comes back with the error of the call
// that failed, never as an empty or shortened file, and the next reading
// after it reads the file whole.
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "common/fileseam.h"
#include "common/fixedrecordfile.h"
#include "common/readfile.h"
#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Step = SafeWriteSeam::Step;

namespace {

// Three 20-byte records and a tail, every byte telling its place.
QByteArray contents()
{
    QByteArray b;
    for (int i = 0; i < 65; ++i)
        b.append(char('A' + i % 26));
    return b;
}

// One reader of the program: reads the file at path, gives 0 or the error
// number, and what it read in `out` (for a single record, that record).
using Reader = std::function<int(const QString &path, QByteArray &out)>;

struct NamedReader {
    const char *name;
    Reader read;
    QByteArray whole; // what it reads from contents()
};

QList<NamedReader> readers()
{
    const QByteArray all = contents();
    return {
        {"whole file", [](const QString &p, QByteArray &out) { return readWholeFile(p, out); }, all},
        {"file bytes", [](const QString &p, QByteArray &out) { return readFileBytes(p, out); }, all},
        {"text lines",
         [](const QString &p, QByteArray &out) {
             QStringList lines{QStringLiteral("stale")};
             const int err = readTextLines(p, lines);
             out = lines.join(QLatin1Char('|')).toLatin1();
             return err;
         },
         all},
        {"records",
         [](const QString &p, QByteArray &out) {
             FixedRecordFile f;
             f.setBytes("stale");
             const bool loaded = f.load(p);
             out = f.bytes();
             if (loaded != (f.error() == 0))
                 return -1; // load's answer and its error disagree
             return f.error();
         },
         all},
        {"one record",
         [](const QString &p, QByteArray &out) { return readRecordAt(p, 2, 20, out); },
         all.mid(20, 20)},
    };
}

// A file the system gives no length of: a named pipe, fed from a thread of
// its own in chunks longer than a pipe holds at once, which the reader
// sees end when the feeding thread closes it. A second read end, opened
// before the feeding begins and read only once the reader is done, keeps
// the pipe open for writing however the reader fares: the feeding never
// waits for the reader's open nor ends on a broken pipe, and what the
// reader left is drained so the feeding thread always ends.
class FedPipe {
public:
    FedPipe(const QString &path, const QByteArray &bytes)
    {
        const QByteArray native = QFile::encodeName(path);
        if (::mkfifo(native.constData(), 0600) != 0)
            return;
        keeper_ = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int fd = keeper_ < 0 ? -1 : ::open(native.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        feeder_ = std::thread([fd, bytes] {
            constexpr qsizetype Chunk = 70000;
            for (qsizetype at = 0; at < bytes.size();) {
                const ssize_t n = ::write(fd, bytes.constData() + at,
                                          size_t(qMin(Chunk, bytes.size() - at)));
                if (n < 0 && errno != EINTR)
                    break;
                at += qMax<ssize_t>(n, 0);
            }
            ::close(fd);
        });
    }
    ~FedPipe()
    {
        if (feeder_.joinable()) {
            ::fcntl(keeper_, F_SETFL, ::fcntl(keeper_, F_GETFL) & ~O_NONBLOCK);
            char rest[65536];
            for (;;) {
                const ssize_t n = ::read(keeper_, rest, sizeof rest);
                if (n == 0 || (n < 0 && errno != EINTR))
                    break;
            }
            feeder_.join();
        }
        if (keeper_ >= 0)
            ::close(keeper_);
    }
    bool feeding() const { return feeder_.joinable(); }

private:
    int keeper_ = -1;
    std::thread feeder_;
};

// What a reader hands back when it read nothing: no bytes, or for a single
// record a record of zeros.
QByteArray nothing(const NamedReader &r)
{
    return QLatin1String(r.name) == QLatin1String("one record") ? QByteArray(20, '\0')
                                                                : QByteArray();
}

} // namespace

class TestReadFile : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    void failures_data();
    void failures();
    void interruptedCallsAreMadeAgain_data();
    void interruptedCallsAreMadeAgain();
    void missingAndFolders_data();
    void missingAndFolders();
    void onlyTheFollowedFile();
    void longFileReadWhole();
    void unsizedFileReadWhole_data();
    void unsizedFileReadWhole();
};

// An open or a read that fails, once or for good, with each error the
// system gives: the reader answers that error's number and hands back
// nothing; a failure once is over at the next reading, which reads whole.
void TestReadFile::failures_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("err");
    QTest::addColumn<bool>("forGood");
    QTest::addColumn<int>("number");
    const struct {
        const char *name;
        Step step;
        int err;
        int number;
    } faults[] = {
        {"open, device error", Step::OpenToRead, EIO, 57},
        {"open, refused", Step::OpenToRead, EACCES, 70},
        {"open, too many files", Step::OpenToRead, EMFILE, 75},
        {"open, gone meanwhile", Step::OpenToRead, ENOENT, 53},
        {"read, device error", Step::Read, EIO, 57},
        {"read, a folder", Step::Read, EISDIR, 75},
    };
    const QList<NamedReader> all = readers();
    for (int r = 0; r < all.size(); ++r)
        for (const auto &f : faults)
            for (const bool forGood : {false, true})
                QTest::addRow("%s: %s%s", all.at(r).name, f.name, forGood ? ", for good" : ", once")
                    << r << int(f.step) << f.err << forGood << f.number;
}

void TestReadFile::failures()
{
    QFETCH(int, reader);
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(bool, forGood);
    QFETCH(int, number);
    const NamedReader r = readers().at(reader);
    TestProgramFolder folder(false);
    folder.writeFile(QStringLiteral("00000001.p"), contents());
    const QString path = folder.file(QStringLiteral("00000001.p"));

    if (forGood)
        SafeWriteSeam::failFrom(Step(step), err);
    else
        SafeWriteSeam::failAt(Step(step), err);
    QByteArray out("stale");
    QCOMPARE(r.read(path, out), number);
    if (QLatin1String(r.name) == QLatin1String("text lines"))
        QCOMPARE(out, QByteArray());
    else
        QCOMPARE(out, nothing(r));
    // Asked again: a failure for good fails again, one that came once is
    // over and the file reads whole.
    out = "stale";
    const int again = r.read(path, out);
    if (forGood) {
        QCOMPARE(again, number);
    } else {
        QCOMPARE(again, 0);
        if (QLatin1String(r.name) != QLatin1String("text lines"))
            QCOMPARE(out, r.whole);
    }
    SafeWriteSeam::reset();
    // A reader changes nothing.
    QCOMPARE(folder.readFile(QStringLiteral("00000001.p")), contents());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("00000001.p")});
}

// A call that a signal interrupted before it did anything is made again:
// the file reads whole.
void TestReadFile::interruptedCallsAreMadeAgain_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("step");
    const QList<NamedReader> all = readers();
    for (int r = 0; r < all.size(); ++r) {
        QTest::addRow("%s: open", all.at(r).name) << r << int(Step::OpenToRead);
        QTest::addRow("%s: read", all.at(r).name) << r << int(Step::Read);
    }
}

void TestReadFile::interruptedCallsAreMadeAgain()
{
    QFETCH(int, reader);
    QFETCH(int, step);
    const NamedReader r = readers().at(reader);
    TestProgramFolder folder(false);
    folder.writeFile(QStringLiteral("f"), contents());
    SafeWriteSeam::failAt(Step(step), EINTR);
    QByteArray out;
    QCOMPARE(r.read(folder.file(QStringLiteral("f")), out), 0);
    QCOMPARE(SafeWriteSeam::count(Step(step)), 2);
    if (QLatin1String(r.name) != QLatin1String("text lines"))
        QCOMPARE(out, r.whole);
}

// Without a seam: a missing file, a missing folder and a folder in the
// file's place, each read by every reader.
void TestReadFile::missingAndFolders_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    const QList<NamedReader> all = readers();
    for (int r = 0; r < all.size(); ++r) {
        QTest::addRow("%s: missing", all.at(r).name) << r << "none.p" << 53;
        QTest::addRow("%s: folder missing", all.at(r).name) << r << "nofolder/x.p" << 76;
        QTest::addRow("%s: a file as folder", all.at(r).name) << r << "file/x.p" << 76;
        QTest::addRow("%s: a folder", all.at(r).name) << r << "sub" << 75;
    }
}

void TestReadFile::missingAndFolders()
{
    QFETCH(int, reader);
    QFETCH(QString, name);
    QFETCH(int, number);
    const NamedReader r = readers().at(reader);
    TestProgramFolder folder(false);
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    folder.writeFile(QStringLiteral("file"), "x");
    QByteArray out("stale");
    QCOMPARE(r.read(folder.file(name), out), number);
    if (QLatin1String(r.name) == QLatin1String("text lines"))
        QCOMPARE(out, QByteArray());
    else
        QCOMPARE(out, nothing(r));
    // Nothing is made by reading.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("file"), QStringLiteral("sub")}));
}

// With one file followed, the faults and the counts are that file's alone:
// the other files of the folder read whole meanwhile.
void TestReadFile::onlyTheFollowedFile()
{
    TestProgramFolder folder(false);
    folder.writeFile(QStringLiteral("a.p"), "aaaa");
    folder.writeFile(QStringLiteral("b.p"), "bbbb");
    const QString a = folder.file(QStringLiteral("a.p"));
    const QString b = folder.file(QStringLiteral("b.p"));
    // Named in another spelling of the same path.
    SafeWriteSeam::readsOf(folder.path() + QStringLiteral("/./b.p"));
    SafeWriteSeam::failAt(Step::OpenToRead, EIO, 2);
    QByteArray out;
    QCOMPARE(readWholeFile(a, out), 0);
    QCOMPARE(out, QByteArray("aaaa"));
    QCOMPARE(readWholeFile(b, out), 0); // b's first open
    QCOMPARE(out, QByteArray("bbbb"));
    QCOMPARE(readWholeFile(a, out), 0);
    QCOMPARE(readWholeFile(b, out), int(Err::DeviceIO)); // b's second open
    QCOMPARE(out, QByteArray());
    QCOMPARE(SafeWriteSeam::count(Step::OpenToRead), 2);
    QCOMPARE(SafeWriteSeam::count(Step::Read), 1);

    // Reset, every file's reads are steps again.
    SafeWriteSeam::reset();
    SafeWriteSeam::failAt(Step::Read, EIO);
    QCOMPARE(readWholeFile(a, out), int(Err::DeviceIO));
    QCOMPARE(readWholeFile(b, out), 0);
}

// A file longer than the first guess of an unsized read (a 300 m pipe's
// results many times over) comes back whole, byte for byte.
void TestReadFile::longFileReadWhole()
{
    TestProgramFolder folder(false);
    QByteArray big;
    for (int i = 0; i < 300000; ++i)
        big.append(char(i * 7 + i / 256));
    folder.writeFile(QStringLiteral("big.ds"), big);
    const QString path = folder.file(QStringLiteral("big.ds"));
    QByteArray out;
    QCOMPARE(readWholeFile(path, out), 0);
    QCOMPARE(out, big);
    FixedRecordFile f;
    QVERIFY(f.load(path));
    QCOMPARE(f.count(), 15000);
    QCOMPARE(f.record(15000), big.right(20));
}

// A file the system gives no length of (a pipe) reads whole to its end,
// however much longer than the first guess of an unsized read it is, by
// every reader that reads a file whole.
void TestReadFile::unsizedFileReadWhole_data()
{
    QTest::addColumn<int>("reader");
    const QList<NamedReader> all = readers();
    for (int r = 0; r < all.size(); ++r)
        if (QLatin1String(all.at(r).name) != QLatin1String("one record"))
            QTest::newRow(all.at(r).name) << r;
}

void TestReadFile::unsizedFileReadWhole()
{
    QFETCH(int, reader);
    const NamedReader r = readers().at(reader);
    // 20,000 numbered lines of 19 bytes: 380,000 bytes, near six times
    // the first guess, each line telling its place.
    QList<QByteArray> lines;
    for (int i = 0; i < 20000; ++i) {
        QByteArray line = QByteArray::number(i).rightJustified(6, '0') + ' ';
        for (int k = 0; k < 10; ++k)
            line.append(char('A' + (i + k) % 26));
        lines << line;
    }
    const QByteArray bytes = lines.join("\r\n") + "\r\n";
    QCOMPARE(bytes.size(), 380000);

    TestProgramFolder folder(false);
    const QString path = folder.file(QStringLiteral("00000001.ds"));
    QByteArray out;
    int err = -1;
    {
        FedPipe pipe(path, bytes);
        QVERIFY(pipe.feeding());
        err = r.read(path, out);
    }
    QCOMPARE(err, 0);
    QCOMPARE(out, QLatin1String(r.name) == QLatin1String("text lines") ? lines.join('|') : bytes);
}

QLM_REGISTER_TEST(TestReadFile)
#include "tst_readfile.moc"
