// The plain text report: its bytes under a "." and a "," locale, where a
// failure stops it, and that a failure leaves an earlier report whole.
#include "testmain.h"

#include "common/errors.h"
#include "common/safewrite.h"
#include "reports/fileascii.h"
#include "reportsfixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using reptest::camRecord;
using reptest::elabRecord;

namespace {

// Writes the four source files of measurement 00000001 into a temporary folder and fills
// TextReportData with their paths. rows = 2 matches the two readings records.
class Sources {
public:
    Sources()
    {
        // The second record carries a negative reading and 32767. Its spiral value of 2.5 does not
        // appear among the expected lines, which have only the step number and eight readings.
        write(QStringLiteral(".c"), camRecord({11, 12, 13, 14, 15, 16, 17, 18})
                                        + camRecord({-250, 0, 3, 4, 5, 6, 7, 32767}, 2.5f));
        // A stray half record at the end is no row.
        write(QStringLiteral(".dp"), elabRecord(0.5f, 0.0015f, -0.0123f, 0.0124f, 97.3f)
                                         + elabRecord(1.0f, 0, 0, 0, 0) + QByteArray(10, '\x01'));
        // The absolute section prints metres with more decimals, not values multiplied by 1000.
        // For example, X -0.01234 becomes -0.0123, Y 0.00123 becomes 0.00123, the resultant 0.0124
        // becomes 0.01240 and the azimuth 275.5 becomes 275.500.
        write(QStringLiteral(".s"), elabRecord(12.5f, -0.01234f, 0.00123f, 0.0124f, 275.5f));
        write(QStringLiteral(".ds"), elabRecord(0.5f, 0.0015f, 0, 0.0015f, 0));
        // The expected head holds this zone's letter à as the single byte 0xE0, so the report is
        // compared as 8-bit Latin-1 text.
        data.zone = QStringLiteral("North slope Città");
        data.pipe = QStringLiteral("Pipe one");
        data.measureNumber = QStringLiteral("1");
        data.date = QStringLiteral("05/06/2007");
        data.rows = 2;
        data.readingsFile = path(QStringLiteral(".c"));
        data.pointToPointPath = path(QStringLiteral(".dp"));
        data.verticalityPath = path(QStringLiteral(".s"));
        data.cumulativePath = path(QStringLiteral(".ds"));
    }
    QString path(const QString &ext) const { return dir.filePath(QStringLiteral("00000001") + ext); }
    void write(const QString &ext, const QByteArray &bytes) const
    {
        QFile f(path(ext));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    QString out(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TextReportData data;
};

// A missing file reads as "<missing>", so it can never equal an expected empty or partial content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The report of Sources, line by line; "|" stands for the decimal separator.
const QList<QByteArray> &expectedLines()
{
    // Point-to-point row 1 shows depth 0.5 as 0|50, X 0.0015 as 1|5, Y -0.0123 as -12|3, resultant
    // 0.0124 as 12|4 and azimuth 97.3 as 97|30. The ten stray bytes after the second 20-byte
    // record give no third row.
    static const QList<QByteArray> body{
        "      1        11        12        17        18        15        16        13        14",
        "      2      -250         0         7     32767         5         6         3         4",
        "",
        "DATI MOVIMENTI PER PUNTI",
        "Prof.      X       Y      Ris.  Azimut",
        "   0|50       1|5     -12|3      12|4     97|30",
        "   1|00       0|0       0|0       0|0      0|00",
        "",
        "DATI ASSOLUTO",
        "Prof.      X       Y      Ris.  Azimut",
        " 12|500   -0|0123   0|00123   0|01240   275|500",
        "",
        "DATI MOVIMENTI PER SOMMATORIA",
        "Prof.      X       Y      Ris.  Azimut",
        "   0|50       1|5       0|0       1|5      0|00",
    };
    static const QList<QByteArray> lines =
        reptest::textReportHead("North slope Citt\xe0", "Pipe one", 1, "05/06/2007", 2) + body;
    return lines;
}

QByteArray expectedBytes(char separator)
{
    QByteArray all;
    for (const QByteArray &line : expectedLines())
        all += QByteArray(line).replace('|', separator) + "\r\n";
    return all;
}

} // namespace

class TestFileAscii : public QObject {
    Q_OBJECT

private slots:
    // bytes() changes the default locale, and cleanup puts the C locale back after every test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void bytes_data();
    void bytes();
    void noSteps();
    void stopsWhereASourceIsMissing_data();
    void stopsWhereASourceIsMissing();
    void failureKeepsEarlierReport_data();
    void failureKeepsEarlierReport();
    void fullDiskKeepsEarlierReport();
    void rewritesTheFileWhateverItsCapitals();
};

void TestFileAscii::bytes_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("separator");
    QTest::newRow("point") << QLocale::c() << '.';
    QTest::newRow("comma") << QLocale(QLocale::Italian, QLocale::Italy) << ',';
}

void TestFileAscii::bytes()
{
    QFETCH(QLocale, locale);
    QFETCH(char, separator);
    QLocale::setDefault(locale);
    Sources s;
    QCOMPARE(writeTextReport(s.out(QStringLiteral("REP.TXT")), s.data), 0);
    QCOMPARE(readAll(s.out(QStringLiteral("REP.TXT"))), expectedBytes(separator));
}

void TestFileAscii::noSteps()
{
    Sources s;
    s.data.rows = 0;
    QStringList lines;
    QCOMPARE(textReportLines(s.data, lines), 0);
    QCOMPARE(lines.at(4), QStringLiteral("Num. letture: 0"));
    QCOMPARE(lines.at(7), QString::fromLatin1(expectedLines().at(7)));
    QCOMPARE(lines.at(8), QString());
    QCOMPARE(lines.at(9), QStringLiteral("DATI MOVIMENTI PER PUNTI"));
}

void TestFileAscii::stopsWhereASourceIsMissing_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("linesBefore");
    QTest::newRow("readings") << ".c" << 8;
    QTest::newRow("point to point") << ".dp" << 10;
    QTest::newRow("absolute") << ".s" << 15;
    QTest::newRow("cumulative") << ".ds" << 19;
}

// A missing source stops the report where it is opened: the lines made
// before are those of the full report, and the source is not created. With
// no earlier report of that name, the file holds just those lines.
void TestFileAscii::stopsWhereASourceIsMissing()
{
    QFETCH(QString, missing);
    QFETCH(int, linesBefore);
    Sources s;
    QFile::remove(s.path(missing));
    QStringList lines;
    // The error number is returned and the lines built so far stay in the list.
    QCOMPARE(textReportLines(s.data, lines), int(Err::FileNotFound));
    QCOMPARE(lines.size(), linesBefore);
    for (int i = 0; i < linesBefore; ++i)
        QCOMPARE(lines.at(i).toLatin1(), QByteArray(expectedLines().at(i)).replace('|', '.'));

    QCOMPARE(writeTextReport(s.out(QStringLiteral("REP.TXT")), s.data), int(Err::FileNotFound));
    QByteArray partial;
    for (int i = 0; i < linesBefore; ++i)
        partial += QByteArray(expectedLines().at(i)).replace('|', '.') + "\r\n";
    // Without an earlier report of that name, the partial lines are written to the file.
    QCOMPARE(readAll(s.out(QStringLiteral("REP.TXT"))), partial);
    QVERIFY(!QFile::exists(s.path(missing)));
}

// A full disk while the report is written: the disk's error, and the
// earlier report whole.
void TestFileAscii::fullDiskKeepsEarlierReport()
{
    Sources s;
    const QString target = s.out(QStringLiteral("REP.TXT"));
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the earlier report\r\n");
    }
    // The fault makes closing the written file fail with ENOSPC, which comes back as
    // Err::DiskFull.
    SafeWriteSeam::failAt(SafeWriteSeam::Step::Close, ENOSPC);
    QCOMPARE(writeTextReport(target, s.data), int(Err::DiskFull));
    // The seam is reset so that later writes in the run are not failed.
    SafeWriteSeam::reset();
    QCOMPARE(readAll(target), QByteArray("the earlier report\r\n"));
}

void TestFileAscii::failureKeepsEarlierReport_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("overflow");
    QTest::newRow("readings missing") << ".c" << false;
    QTest::newRow("cumulative missing") << ".ds" << false;
    QTest::newRow("displacement overflows") << QString() << true;
}

void TestFileAscii::failureKeepsEarlierReport()
{
    QFETCH(QString, missing);
    QFETCH(bool, overflow);
    Sources s;
    if (!missing.isEmpty())
        QFile::remove(s.path(missing));
    if (overflow)
        s.write(QStringLiteral(".dp"), elabRecord(1, 3.0e36f, 0, 0, 0));
    const QString target = s.out(QStringLiteral("REP.TXT"));
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the earlier report\r\n");
    }
    const int error = writeTextReport(target, s.data);
    QCOMPARE(error, overflow ? int(Err::Overflow) : int(Err::FileNotFound));
    // With an earlier report present, every failure leaves it unchanged. With no earlier report,
    // as in stopsWhereASourceIsMissing, the partial lines are kept.
    QCOMPARE(readAll(target), QByteArray("the earlier report\r\n"));
    // No half-written file is left beside it either.
    QCOMPARE(QDir(s.dir.path()).entryList({QStringLiteral("*.TXT*"), QStringLiteral("*.txt*")},
                                          QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("REP.TXT")});

    // A folder that does not exist is an error too, and creates nothing.
    Sources t;
    const QString nowhere = t.dir.filePath(QStringLiteral("none/REP.TXT"));
    // Any nonzero error is accepted for a missing folder, and the folder is not created.
    QVERIFY(writeTextReport(nowhere, t.data) != 0);
    QVERIFY(!QFile::exists(t.dir.filePath(QStringLiteral("none"))));
}

// The file dialog finds an existing name whatever its capitals; the report
// then rewrites that file instead of adding a second one beside it.
void TestFileAscii::rewritesTheFileWhateverItsCapitals()
{
    Sources s;
    {
        QFile f(s.out(QStringLiteral("rep.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // An existing "rep.txt" receives the new report, and no capitalised "REP.TXT" is added beside
    // it.
    QCOMPARE(writeTextReport(s.out(QStringLiteral("REP.TXT")), s.data), 0);
    QVERIFY(!QFile::exists(s.out(QStringLiteral("REP.TXT"))));
    QCOMPARE(readAll(s.out(QStringLiteral("rep.txt"))), expectedBytes('.'));
}

QLM_REGISTER_TEST(TestFileAscii)
#include "tst_fileascii.moc"
