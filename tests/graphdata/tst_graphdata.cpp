// The graph-data layer on its own: the round axes of the charts, the depth
// an axis covers without a depth flag, and the curves worked out from the
// sets' result files (a value that is not a number, a curve of one
// distinct point, each file read once whichever graphs share it, a missing
// file read as no records and never created).
#include "testmain.h"
#include "testsupport.h"

#include "common/paths.h"
#include "graphdata/ranges.h"
#include "graphdata/series.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>

class TestGraphData : public QObject {
    Q_OBJECT

private slots:
    void roundAxis_data();
    void roundAxis();
    void depthAxisRange_data();
    void depthAxisRange();
    void valuesThatAreNotNumbers();
    void singleDistinctPoint_data();
    void singleDistinctPoint();
    void sharedFilesAndMissingFiles();
    void resultFilesAsTheyStand();
};

// Nominal bounds and ticks, the lowest value drawn; the axis. Worked by
// hand: the nominal step (hi - lo) / ticks stays when it has at most two
// significant digits and the axis does not pass twice its ticks; otherwise
// the step is the next of 1, 2, 2.5, 5 x 10^n above the span / ticks, and
// the bounds go out to its multiples.
void TestGraphData::roundAxis_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("dataLo");
    QTest::addColumn<double>("axisLo");
    QTest::addColumn<double>("axisHi");
    QTest::addColumn<int>("axisTicks");
    QTest::newRow("days 0-48") << 0.0 << 48.0 << 12 << 0.0 << 0.0 << 48.0 << 12;
    QTest::newRow("days 0-180, step 15") << 0.0 << 180.0 << 12 << 0.0 << 0.0 << 180.0 << 12;
    QTest::newRow("days down to -18") << 0.0 << 48.0 << 12 << -18.0 << -20.0 << 48.0 << 17;
    QTest::newRow("days down to -500") << 0.0 << 48.0 << 12 << -500.0 << -500.0 << 50.0 << 11;
    QTest::newRow("days 5761, off the ladder") << 0.0 << 5761.0 << 12 << 0.0 << 0.0 << 6000.0 << 12;
    QTest::newRow("values 0-4, step 0.25") << 0.0 << 4.0 << 16 << 0.0 << 0.0 << 4.0 << 16;
    QTest::newRow("values down to -4.25") << 0.0 << 4.0 << 16 << -4.25 << -5.0 << 4.0 << 9;
    QTest::newRow("values 8000.1") << 0.0 << 8000.1 << 16 << 0.0 << 0.0 << 9000.0 << 9;
    QTest::newRow("80 mm centred") << -40.0 << 40.0 << 8 << -40.0 << -40.0 << 40.0 << 8;
    QTest::newRow("azimuth") << 0.0 << 360.0 << 4 << 0.0 << 0.0 << 360.0 << 4;
    QTest::newRow("0-100 in 16") << 0.0 << 100.0 << 16 << 0.0 << 0.0 << 100.0 << 10;
}

void TestGraphData::roundAxis()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, ticks);
    QFETCH(double, dataLo);
    QFETCH(double, axisLo);
    QFETCH(double, axisHi);
    QFETCH(int, axisTicks);
    const AxisTicks a = ::roundAxis(lo, hi, ticks, dataLo);
    QCOMPARE(a.lo, axisLo);
    QCOMPARE(a.hi, axisHi);
    QCOMPARE(a.ticks, axisTicks);
    QCOMPARE(a.step * a.ticks, a.hi - a.lo);
}

// The flag's range; without one the deepest depth up to a whole tick of
// 12 (1, 2, 2.5 or 5 x 10^n of the depth / 12), 12 m at the least.
void TestGraphData::depthAxisRange_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<double>("deepest");
    QTest::addColumn<double>("range");
    QTest::newRow("12 m flag") << 1 << 300.0 << 12.0;
    QTest::newRow("240 m flag") << 6 << 3.0 << 240.0;
    QTest::newRow("300 m, no flag") << 0 << 300.0 << 300.0;
    QTest::newRow("241 m, no flag") << 0 << 241.0 << 250.0;
    QTest::newRow("610 m, no flag") << 0 << 610.0 << 700.0;
    QTest::newRow("nothing drawn, no flag") << 0 << 0.0 << 12.0;
}

void TestGraphData::depthAxisRange()
{
    QFETCH(int, flag);
    QFETCH(double, deepest);
    QFETCH(double, range);
    QCOMPARE(::depthAxisRange(flag, deepest), range);
}

// A record holding a NaN, and one whose resultant in millimetres no single
// can hold: their points are NaN, named by file and step, the others kept.
void TestGraphData::valuesThatAreNotNumbers()
{
    SetFile f;
    f.path = QStringLiteral("/pipe/00000002.ds");
    f.records = {resultRecord(0.5f, 0, 0, 0.001f, 10),
                 resultRecord(1.0f, 0, 0, std::numeric_limits<float>::quiet_NaN(), 10),
                 resultRecord(1.5f, 0, 0, 3e38f, 10), resultRecord(2.0f, 0, 0, 0.002f, 10)};
    const GraphCurves c = graphCurves(*graphKind(GraphOption::Cumulative), {f}, 0.0);
    QCOMPARE(c.bad.size(), 2);
    QCOMPARE(c.bad.at(0).file, f.path);
    QCOMPARE(c.bad.at(0).step, 2);
    QCOMPARE(c.bad.at(1).step, 3);
    const QList<QPointF> &p = c.sets.first().points;
    QCOMPARE(p.size(), 4);
    QVERIFY(std::isnan(p.at(1).x()) && std::isnan(p.at(2).x()));
    QVERIFY(qAbs(p.at(3).x() - 2.0) < 1e-6);
    QCOMPARE(p.at(3).y(), 2.0);
    QCOMPARE(c.deepest(), 2.0);
}

void TestGraphData::singleDistinctPoint_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("single");
    QTest::newRow("none") << QList<QPointF>{} << false;
    QTest::newRow("one") << QList<QPointF>{{2, 0.5}} << true;
    QTest::newRow("all alike") << QList<QPointF>{{2, 0.5}, {2, 0.5}, {2, 0.5}} << true;
    QTest::newRow("two apart") << QList<QPointF>{{2, 0.5}, {2, 1.0}} << false;
}

void TestGraphData::singleDistinctPoint()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, single);
    QCOMPARE(SetCurve{points}.singlePoint(), single);
}

// The resultant and the azimuth of the cumulative displacement share the
// ".ds" files: one read gives both; the rotated component of measurement
// 1 is Y cos t - X sin t in mm. A set whose file is missing has no points,
// and no file of that name appears.
void TestGraphData::sharedFilesAndMissingFiles()
{
    TestProgramFolder tf;
    const QString pipe = tf.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
    writeFileAt(joinPath(pipe, QStringLiteral("00000001.DS")),
                elabBytes({resultRecord(0.5f, 0.003f, 0.004f, 0.005f, 53.13f)}));
    const QList<SetRow> sets{{QStringLiteral("00000001"), {}}, {QStringLiteral("00000002"), {}}};
    const double t = 3.14159265358979 / 2;
    const QList<GraphCurves> curves = readGraphCurves(
        pipe, sets, {GraphOption::Cumulative, GraphOption::AzimuthCumulative, GraphOption::CumulativeY}, t);
    QCOMPARE(curves.size(), 3);
    QCOMPARE(curves.at(0).sets.at(0).points.size(), 1);
    QVERIFY(qAbs(curves.at(0).sets.at(0).points.first().x() - 5.0) < 1e-4);
    QVERIFY(qAbs(curves.at(1).sets.at(0).points.first().x() - 53.13) < 1e-4);
    // Turned by 90°: 4 x cos 90° - 3 x sin 90° = -3 mm.
    QVERIFY(qAbs(curves.at(2).sets.at(0).points.first().x() - -3.0) < 1e-4);
    for (const GraphCurves &c : curves) {
        QVERIFY(c.sets.at(1).points.isEmpty());
        QCOMPARE(c.error, 0);
    }
    QCOMPARE(QDir(pipe).entryList({QStringLiteral("00000002*")}, QDir::Files), QStringList());
}

// A result file is read as it stands: 41 bytes are two records, the last
// byte no record; a folder where a result file should be stops the graph
// with error 75 and names it; the sets before and after it keep their
// curves.
void TestGraphData::resultFilesAsTheyStand()
{
    TestProgramFolder tf;
    const QString pipe = tf.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
    writeFileAt(joinPath(pipe, QStringLiteral("00000001.ds")),
                elabBytes({resultRecord(0.5f, 0, 0, 0.001f, 10), resultRecord(1.0f, 0, 0, 0.002f, 20)})
                    + QByteArray(1, 'x'));
    QVERIFY(QDir(pipe).mkdir(QStringLiteral("00000002.ds")));
    writeFileAt(joinPath(pipe, QStringLiteral("00000003.ds")),
                elabBytes({resultRecord(0.5f, 0, 0, 0.003f, 30)}));
    const QList<SetRow> sets{{QStringLiteral("00000001"), {}}, {QStringLiteral("00000002"), {}},
                             {QStringLiteral("00000003"), {}}};
    const GraphCurves c = readGraphCurves(pipe, sets, {GraphOption::Cumulative}, 0.0).first();
    QCOMPARE(c.error, 75);
    QCOMPARE(c.errorFile, joinPath(pipe, QStringLiteral("00000002.ds")));
    QCOMPARE(c.sets.at(0).points.size(), 2);
    QVERIFY(qAbs(c.sets.at(0).points.at(1).x() - 2.0) < 1e-4);
    QVERIFY(c.sets.at(1).points.isEmpty());
    QCOMPARE(c.sets.at(2).points.size(), 1);
    QCOMPARE(c.largestDepth, 1.0f);
}

QLM_REGISTER_TEST(TestGraphData)
#include "tst_graphdata.moc"
