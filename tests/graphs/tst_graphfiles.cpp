// What the graph window reads beside the result files: the lines of the set
// chooser from the pipe index, and the maxima labels from the maxima files.
#include "graphsfixture.h"
#include "testmain.h"

#include "graphdata/maxima.h"
#include "graphs/setlist.h"

#include <QDir>
#include <QFile>

using graphtest::q28Record;

class TestGraphFiles : public QObject {
    Q_OBJECT

private slots:
    void linesOfCalculatedMeasurements();
    void lineWithoutIndexRecord();
    void lastRecordWins();
    void missingIndex();
    void noCalculatedMeasurement();
    void maximaAsStored_data();
    void maximaAsStored();
    void missingAndShortMaximaFiles();
};

void TestGraphFiles::linesOfCalculatedMeasurements()
{
    CalculatedPipe pipe;
    const SetLines s = setLines(pipe.folder);
    QCOMPARE(s.error, 0);
    QCOMPARE(s.lines.size(), 3);
    // Number, five blanks, date, six blanks, origin date.
    QCOMPARE(s.lines[0].text, QStringLiteral("00000000     01/03/2024      01/03/2024"));
    QCOMPARE(s.lines[1].text, QStringLiteral("00000001     11/03/2024      01/03/2024"));
    QCOMPARE(s.lines[2].text, QStringLiteral("00000002     31/03/2024      01/03/2024"));
    QCOMPARE(s.lines[2].base, QStringLiteral("00000002"));
    QCOMPARE(s.lines[2].date, QStringLiteral("31/03/2024"));
}

void TestGraphFiles::lineWithoutIndexRecord()
{
    CalculatedPipe pipe;
    // A calculated measurement the index does not know, and a short date.
    pipe.tf.writeFile(pipe.rel(QStringLiteral("00000007.s")), QByteArray(20, '\0'));
    pipe.tf.writeFile(pipe.rel(QStringLiteral("q28")),
                      q28Record(QStringLiteral("1/3/24"), QStringLiteral("01/03/2024"), 0)
                          + q28Record(QStringLiteral("11/03/2024"), QStringLiteral("01/03/2024"), 1)
                          + q28Record(QStringLiteral("31/03/2024"), QStringLiteral("01/03/2024"), 2));
    const SetLines s = setLines(pipe.folder);
    QCOMPARE(s.error, 0);
    QCOMPARE(s.lines.size(), 4);
    // Its number and blank dates, in its place among the others.
    QCOMPARE(s.lines[3].text, QStringLiteral("00000007") + QString(11, QLatin1Char(' ')));
    QCOMPARE(s.lines[3].base, QStringLiteral("00000007"));
    QVERIFY(s.lines[3].date.isEmpty());
    // A short date is the date alone, not cut out of the line.
    QCOMPARE(s.lines[0].text, QStringLiteral("00000000     1/3/24      01/03/2024"));
    QCOMPARE(s.lines[0].date, QStringLiteral("1/3/24"));
}

void TestGraphFiles::lastRecordWins()
{
    CalculatedPipe pipe;
    pipe.tf.writeFile(pipe.rel(QStringLiteral("q28")),
                      q28Record(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), 0)
                          + q28Record(QStringLiteral("11/03/2024"), QStringLiteral("01/03/2024"), 1)
                          + q28Record(QStringLiteral("12/03/2024"), QStringLiteral("02/03/2024"), 1)
                          + q28Record(QStringLiteral("31/03/2024"), QStringLiteral("01/03/2024"), 2));
    const SetLines s = setLines(pipe.folder);
    QCOMPARE(s.lines[1].text, QStringLiteral("00000001     12/03/2024      02/03/2024"));
}

void TestGraphFiles::missingIndex()
{
    CalculatedPipe pipe;
    QVERIFY(QFile::remove(pipe.folder + QStringLiteral("/q28")));
    const SetLines s = setLines(pipe.folder);
    QCOMPARE(s.error, 53);
    QVERIFY(s.lines.isEmpty());
    QCOMPARE(QDir::cleanPath(s.indexFile), QDir::cleanPath(pipe.folder + QStringLiteral("/q28")));
    QVERIFY(!QFile::exists(pipe.folder + QStringLiteral("/q28")));
}

void TestGraphFiles::noCalculatedMeasurement()
{
    TestProgramFolder tf;
    const QString folder = tf.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
    tf.writeFile(QStringLiteral("datiqlm/Z/P/00000000.c"), QByteArray(20, '\0'));
    tf.writeFile(QStringLiteral("datiqlm/Z/P/00000000.ds"), QByteArray(20, '\0'));
    QVERIFY(QFile::remove(folder + QStringLiteral("/q28")));
    // No ".s": no line, and no word about the index either.
    const SetLines s = setLines(folder);
    QCOMPARE(s.error, 0);
    QVERIFY(s.lines.isEmpty());
}

void TestGraphFiles::maximaAsStored_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("m2"); // resultant, depth, azimuth of set 2 (m2)
    // ".ms": the largest verticality, sqrt(0.24^2 + 0.3744^2) = 0.4447 m at
    // 0.48 m, azimuth atan(0.3744 / 0.24) = 57 degrees, in metres as stored.
    QTest::newRow(".ms") << 3 << QStringList{"0.4447", "0.4800", "57"};
    // ".mds": 374.4 mm at 0.48 m, azimuth 90; ".mdp": 240 mm at 0.88 m.
    QTest::newRow(".mds") << 1 << QStringList{"374.4", "0.48", "90"};
    QTest::newRow(".mdp") << 2 << QStringList{"240.0", "0.88", "90"};
}

void TestGraphFiles::maximaAsStored()
{
    QFETCH(int, tipo);
    QFETCH(QStringList, m2);
    CalculatedPipe pipe;
    const QList<MaximaRow> rows =
        maximaRows(pipe.folder, {{baseName(0), QString()}, {baseName(2), QString()}}, tipo);
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[1].labels.shown);
    QCOMPARE(rows[1].labels.ris, m2[0]);
    QCOMPARE(rows[1].labels.prof, m2[1]);
    QCOMPARE(rows[1].labels.az, m2[2]);
}

void TestGraphFiles::missingAndShortMaximaFiles()
{
    CalculatedPipe pipe;
    pipe.tf.writeFile(pipe.rel(QStringLiteral("00000008.mds")), "\"12.5\",\"30\"\r\n");
    const QList<MaximaRow> rows = maximaRows(
        pipe.folder, {{baseName(1), {}}, {baseName(6), {}}, {baseName(8), {}}}, 1);
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[0].labels.shown);
    QCOMPARE(rows[0].labels.ris, QStringLiteral("240.0"));
    QVERIFY(!rows[1].labels.shown);
    QVERIFY(rows[1].labels.ris.isEmpty() && rows[1].labels.prof.isEmpty() && rows[1].labels.az.isEmpty());
    QVERIFY(rows[1].unreadFile.endsWith(QStringLiteral("00000006.mds")));
    QCOMPARE(rows[1].error, 53);
    QVERIFY(!QFile::exists(pipe.path(6, QStringLiteral(".mds"))));
    // Fewer than three fields: what is there, the rest empty.
    QVERIFY(rows[2].labels.shown);
    QCOMPARE(rows[2].labels.ris, QStringLiteral("12.5"));
    QCOMPARE(rows[2].labels.az, QStringLiteral("30"));
    QVERIFY(rows[2].labels.prof.isEmpty());
}

QLM_REGISTER_TEST(TestGraphFiles)
#include "tst_graphfiles.moc"
