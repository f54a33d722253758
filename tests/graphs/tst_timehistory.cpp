// The time histories: the four graphs over the calculated pipe of the
// fixture, the days and value ladders, velocities, and what stops a graph.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "testmain.h"

#include "archive/archivefixture.h"

#include "common/fileseam.h"
#include "graphdata/timehistory.h"
#include "graphs/timehistorychart.h"

#include <QDir>
#include <QFile>

#include <climits>

using graphtest::q28Record;

namespace {

RecordElab rec(float depth, float ris, float az = 0.0f)
{
    return graphtest::elabRecord(depth, ris, az);
}

// A pipe of hand-written files: the index, the latest measurement's
// cumulative maxima and one ".ds" per measurement.
struct WrittenPipe {
    TestProgramFolder tf;
    QString folder = tf.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
    QByteArray index;

    void measurement(int number, const char *date, const char *origin, QList<RecordElab> ds = {})
    {
        index += q28Record(QLatin1String(date), QLatin1String(origin), number);
        tf.writeFile(QStringLiteral("datiqlm/Z/P/q28"), index);
        tf.writeFile(QStringLiteral("datiqlm/Z/P/%1.ds").arg(number, 8, 10, QLatin1Char('0')),
                     elabBytes(ds));
    }
    void maxima(int number, const QByteArray &line)
    {
        tf.writeFile(QStringLiteral("datiqlm/Z/P/%1.mds").arg(number, 8, 10, QLatin1Char('0')),
                     line + "\r\n");
    }
};

} // namespace

class TestTimeHistory : public QObject {
    Q_OBJECT

private slots:
    void fourGraphs_data();
    void fourGraphs();
    void namesAsWrittenNeedNoListing_data();
    void namesAsWrittenNeedNoListing();
    void onTheChart();
    void daysLadder_data();
    void daysLadder();
    void valueLadder_data();
    void valueLadder();
    void velocityExample();
    void zeroDayMeasurements();
    void earlierMeasurementsAtStepK();
    void oneRecordAndMissingFiles();
    void unreadableResultFileStopsTheGraph_data();
    void unreadableResultFileStopsTheGraph();
    void whatStopsAGraph_data();
    void whatStopsAGraph();
    void numbersThatLeadOutside();
    void firstSurveyStoredWithoutOriginDate_data();
    void firstSurveyStoredWithoutOriginDate();
    void datesInEveryForm_data();
    void datesInEveryForm();
};

// The fixture's pipe: m1 is 10 days after its origin, m2 30 days.
void TestTimeHistory::fourGraphs_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("step");
    QTest::addColumn<float>("fullScale");
    QTest::addColumn<float>("valoreMax");
    QTest::addColumn<float>("profMax");
    QTest::addColumn<QList<QPointF>>("points");

    // m2's ".mds": largest 374.4 mm at step 1 (depth 0.48, azimuth 90);
    // m1 has 240 mm there. 374.4 lies in (320, 800].
    QTest::newRow("Mov./Time Cumul.")
        << 6 << "Cumulative Displacement / Time " << "mm" << 1 << 800.0f << 374.4f << 0.48f
        << QList<QPointF>{{10, 240.0}, {30, 374.4}};
    // m2's ".mdp": largest 240 mm at step 2 (depth 0.88); m1 has 240 there.
    QTest::newRow("Mov./Time Point")
        << 7 << "Point to Point Displacement / Time" << "mm" << 2 << 320.0f << 240.0f << 0.88f
        << QList<QPointF>{{10, 240.0}, {30, 240.0}};
    // Velocities Ris x 1000 / days x 100: m1 at step 1 240 / 10 x 100 = 2400
    // (the largest anywhere, at m1's depth 0.5; step 2 equals it and does
    // not replace it), m2 at step 1 374.4 / 30 x 100 = 1248. 2400 lies in
    // (1600, 3200].
    QTest::newRow("Velocity Cumul.")
        << 8 << "Cumulative Velocity in 10^-2 mm a day" << "10^-2 mm a day" << 1 << 3200.0f
        << 2400.0f << 0.5f << QList<QPointF>{{10, 2400.0}, {30, 1248.0}};
    // Point to point at step 2: m1 2400 (the largest, at m1's depth 0.9),
    // m2 240 / 30 x 100 = 800.
    QTest::newRow("Velocity point")
        << 9 << "Point to Point Velocity in 10^-2 mm a day" << "10^-2 mm a day" << 2 << 3200.0f
        << 2400.0f << 0.9f << QList<QPointF>{{10, 2400.0}, {30, 800.0}};
}

void TestTimeHistory::fourGraphs()
{
    QFETCH(int, option);
    QFETCH(QString, caption);
    QFETCH(QString, unit);
    QFETCH(int, step);
    QFETCH(float, fullScale);
    QFETCH(float, valoreMax);
    QFETCH(float, profMax);
    QFETCH(QList<QPointF>, points);

    CalculatedPipe pipe;
    const TimeHistory h = GraficoTempiVelocita(pipe.folder, GraphOption(option));
    QVERIFY2(h.ok(), qPrintable(h.message));
    QCOMPARE(h.caption, caption);
    QCOMPARE(h.umTVY, unit);
    QCOMPARE(h.umTVX, QStringLiteral("day"));
    QCOMPARE(h.step, step);
    QCOMPARE(h.measurements, 2);
    QCOMPARE(h.FondoScalaGiorni, 48); // 30 days in (0, 48]
    QCOMPARE(h.FondoScalaValore, fullScale);
    QVERIFY(qAbs(h.ValoreMaxTV - valoreMax) < 1e-3);
    QVERIFY(qAbs(h.ProfMaxTV - profMax) < 1e-5);
    QVERIFY(qAbs(h.AzMaxTV - 90.0f) < 1e-3);
    QCOMPARE(h.dayMin, 0.0);
    QCOMPARE(h.valueMin, 0.0);
    QCOMPARE(h.points.size(), points.size());
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(h.points[i].x(), points[i].x());
        QVERIFY2(qAbs(h.points[i].y() - points[i].y()) < 0.01,
                 qPrintable(QString::number(h.points[i].y())));
    }
}

void TestTimeHistory::onTheChart()
{
    CalculatedPipe pipe;
    ChartModel chart;
    chart.XMin = -40; // left by a centred depth graph
    chart.setSetCount(3);
    const TimeHistory h = GraficoTempiVelocita(pipe.folder, GraphOption::CumulativeTimeHistory);
    showTimeHistory(h, graphState(), chart);
    QCOMPARE(chart.ChartKind, int(ChartModel::XYLine));
    QCOMPARE(chart.RenderAction, int(ChartModel::Show));
    QVERIFY(!chart.isDepthGraph());
    QCOMPARE(chart.XMin, 0.0);
    QCOMPARE(chart.XMax, 48.0);
    QCOMPARE(chart.XTicks, 12);
    QCOMPARE(chart.YMin, 0.0);
    QCOMPARE(chart.YMax, 800.0);
    QCOMPARE(chart.YTicks, 16);
    QCOMPARE(chart.SetCount(), 1);
    QCOMPARE(chart.DataSets[0].SetColour, 0);
    QCOMPARE(chart.DataSets[0].points, h.points);
    QCOMPARE(chart.PointCount, 2);
    const GraphState &s = graphState();
    QCOMPARE(s.FondoScalaGiorni, 48);
    QCOMPARE(s.FondoScalaValore, 800.0f);
    QCOMPARE(s.ValoreMaxTV, h.ValoreMaxTV);
    QCOMPARE(s.ProfMaxTV, h.ProfMaxTV);
    QCOMPARE(s.AzMaxTV, h.AzMaxTV);
}

void TestTimeHistory::daysLadder_data()
{
    QTest::addColumn<QString>("date"); // of the last measurement, origin 01/01/2020
    QTest::addColumn<int>("xMax");
    QTest::addColumn<double>("xMin");
    // Day counts 1 and 48 give 48; 49 gives 96; 5760 gives 5760; 5761
    // stays 5761; 0 or less gives 48, and a measurement before its origin
    // moves the lower bound below 0.
    QTest::newRow("1 day") << "02/01/2020" << 48 << 0.0;
    QTest::newRow("48 days") << "18/02/2020" << 48 << 0.0;
    QTest::newRow("49 days") << "19/02/2020" << 96 << 0.0;
    QTest::newRow("180 days") << "29/06/2020" << 180 << 0.0;
    QTest::newRow("5760 days") << "09/10/2035" << 5760 << 0.0;
    QTest::newRow("5761 days") << "10/10/2035" << 5761 << 0.0;
    QTest::newRow("0 days") << "01/01/2020" << 48 << 0.0;
    QTest::newRow("5 days before") << "27/12/2019" << 48 << -5.0;
}

void TestTimeHistory::daysLadder()
{
    QFETCH(QString, date);
    QFETCH(int, xMax);
    QFETCH(double, xMin);
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    p.measurement(1, date.toLatin1().constData(), "01/01/2020", {rec(0.5f, 0.002f)});
    p.maxima(1, "\"2.0\",\"45\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"1\",\"0\",\"0\"");
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
    QVERIFY2(h.ok(), qPrintable(h.message));
    QCOMPARE(h.FondoScalaGiorni, xMax);
    QCOMPARE(h.dayMin, xMin);
    QCOMPARE(h.FondoScalaValore, 4.0f);
}

void TestTimeHistory::valueLadder_data()
{
    QTest::addColumn<QByteArray>("risMax1");
    QTest::addColumn<float>("yMax");
    QTest::addColumn<double>("axisEnd");
    // 4.0 gives 4; 4.1 gives 8; 8000.0 gives 8000; 8000.1 stays, and its
    // axis ends at the next round tick of 1000 (8000.1 / 16 rounded up to
    // 1 x 10^3), 9000; 0.0 gives 4.
    QTest::newRow("4.0") << QByteArray("4.0") << 4.0f << 4.0;
    QTest::newRow("4.1") << QByteArray("4.1") << 8.0f << 8.0;
    QTest::newRow("16.0") << QByteArray("16.0") << 16.0f << 16.0;
    QTest::newRow("80.5") << QByteArray("80.5") << 160.0f << 160.0;
    QTest::newRow("8000.0") << QByteArray("8000.0") << 8000.0f << 8000.0;
    QTest::newRow("8000.1") << QByteArray("8000.1") << 8000.1f << 9000.0;
    QTest::newRow("0.0") << QByteArray("0.0") << 4.0f << 4.0;
}

void TestTimeHistory::valueLadder()
{
    QFETCH(QByteArray, risMax1);
    QFETCH(float, yMax);
    QFETCH(double, axisEnd);
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    p.measurement(1, "01/02/2020", "01/01/2020", {rec(0.5f, 0.004f)});
    p.maxima(1, "\"" + risMax1 + "\",\"45\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"1\",\"0\",\"0\"");
    {
        const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
        QVERIFY2(h.ok(), qPrintable(h.message));
        QCOMPARE(h.FondoScalaValore, yMax);
        QCOMPARE(h.ValoreMaxTV, float(risMax1.toDouble()));
        QCOMPARE(h.ProfMaxTV, 0.5f);
        QCOMPARE(h.AzMaxTV, 45.0f);
        ChartModel chart;
        chart.YMax = 123; // left by an earlier graph
        showTimeHistory(h, graphState(), chart);
        QCOMPARE(chart.YMax, axisEnd);
        QCOMPARE(graphState().FondoScalaValore, yMax);
    }
}

void TestTimeHistory::velocityExample()
{
    // 10 days after its origin, 0.001 m at step k: 1000 x 0.001 / 10 x 100
    // = 10 hundredths of a millimetre a day; the largest anywhere, so the
    // value axis ends at 16. A measurement dated before its origin has a
    // velocity of the opposite sign.
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    p.measurement(1, "27/12/2019", "01/01/2020", {rec(0.5f, 0.0f), rec(1.0f, 0.0005f, 30.0f)});
    p.measurement(2, "11/01/2020", "01/01/2020", {rec(0.5f, 0.0002f), rec(1.0f, 0.001f, 120.0f)});
    p.maxima(2, "\"1.0\",\"120\",\"1.00\",\"0.2\",\"0\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"2\",\"1\",\"0\"");
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeVelocity);
    QVERIFY2(h.ok(), qPrintable(h.message));
    QCOMPARE(h.step, 2);
    QCOMPARE(h.points.size(), 2);
    QCOMPARE(h.points[0].x(), -5.0);
    QVERIFY(qAbs(h.points[0].y() - (-10.0)) < 1e-4); // 0.5 mm / -5 days
    QCOMPARE(h.points[1].x(), 10.0);
    QVERIFY(qAbs(h.points[1].y() - 10.0) < 1e-4);
    QVERIFY(qAbs(h.ValoreMaxTV - 10.0f) < 1e-4);
    QCOMPARE(h.ProfMaxTV, 1.0f);
    QCOMPARE(h.AzMaxTV, 120.0f);
    QCOMPARE(h.FondoScalaValore, 16.0f);
    QCOMPARE(h.FondoScalaGiorni, 48);
    QCOMPARE(h.dayMin, -5.0);
    QVERIFY(qAbs(h.valueMin - (-10.0)) < 1e-4);
}

void TestTimeHistory::zeroDayMeasurements()
{
    // A measurement taken on its origin's day has no velocity and no
    // point; with no velocity above 0 the maximum is 0 and the value axis
    // ends at 4, not at the maxima file's values.
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    p.measurement(1, "01/01/2020", "01/01/2020", {rec(0.5f, 0.003f)});
    p.measurement(2, "21/01/2020", "01/01/2020", {rec(0.5f, 0.0f)});
    p.measurement(3, "01/01/2020", "01/01/2020", {rec(0.5f, 0.002f)});
    p.maxima(3, "\"2.0\",\"45\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"1\",\"0\",\"0\"");
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeVelocity);
    QVERIFY2(h.ok(), qPrintable(h.message));
    QCOMPARE(h.measurements, 3);
    QCOMPARE(h.points, (QList<QPointF>{{20, 0.0}}));
    QCOMPARE(h.ValoreMaxTV, 0.0f);
    QCOMPARE(h.ProfMaxTV, 0.0f);
    QCOMPARE(h.AzMaxTV, 0.0f);
    QCOMPARE(h.FondoScalaValore, 4.0f);
    QCOMPARE(h.FondoScalaGiorni, 48); // the last day count is 0

    // The displacement graph of the same pipe plots them all.
    const TimeHistory d = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
    QCOMPARE(d.points.size(), 3);
    QVERIFY(qAbs(d.points[0].y() - 3.0) < 1e-4);
    QCOMPARE(d.ValoreMaxTV, 2.0f);
}

void TestTimeHistory::earlierMeasurementsAtStepK()
{
    // The last index record decides k and the days axis, whatever its date;
    // every measurement is read at step k, wherever its own maximum lies.
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    p.measurement(1, "01/06/2020", "01/01/2020", {rec(0.5f, 0.009f), rec(1.0f, 0.001f), rec(1.5f, 0.0f)});
    p.measurement(2, "21/01/2020", "01/01/2020", {rec(0.5f, 0.001f), rec(1.0f, 0.002f)});
    p.maxima(2, "\"2.0\",\"45\",\"1.00\",\"1.0\",\"0\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"2\",\"1\",\"0\"");
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
    QVERIFY2(h.ok(), qPrintable(h.message));
    QCOMPARE(h.FondoScalaGiorni, 48); // 20 days: m1's 152 lies beyond
    QCOMPARE(h.points.size(), 2);
    QCOMPARE(h.points[0].x(), 152.0);
    QVERIFY(qAbs(h.points[0].y() - 1.0) < 1e-4);
    QVERIFY(qAbs(h.points[1].y() - 2.0) < 1e-4);
}

void TestTimeHistory::oneRecordAndMissingFiles()
{
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    p.maxima(0, "\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"0\",\"0\",\"0\"");
    TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
    QVERIFY(h.ok());
    QCOMPARE(h.measurements, 0);
    QVERIFY(h.points.isEmpty());

    // A measurement with no result file, or a step k past its end, reads 0;
    // nothing is created.
    p.index += q28Record(QStringLiteral("11/01/2020"), QStringLiteral("01/01/2020"), 4);
    p.tf.writeFile(QStringLiteral("datiqlm/Z/P/q28"), p.index);
    p.measurement(5, "21/01/2020", "01/01/2020", {rec(0.5f, 0.002f)});
    p.maxima(5, "\"2.0\",\"0\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"7\",\"0\",\"0\"");
    for (const GraphOption graph : {GraphOption::CumulativeTimeHistory, GraphOption::CumulativeVelocity}) {
        h = GraficoTempiVelocita(p.folder, graph);
        QVERIFY(h.ok());
        QCOMPARE(h.step, 7);
        QCOMPARE(h.points, (QList<QPointF>{{10, 0.0}, {20, 0.0}}));
    }
    QVERIFY(!QFile::exists(p.tf.file(QStringLiteral("datiqlm/Z/P/00000004.ds"))));
}

// A result file that is there and cannot be read, once or for good, stops
// the graph with its error and its name: read as missing, it would plot a
// measurement that did not move. Asked again once it reads, the graph is
// whole.
void TestTimeHistory::unreadableResultFileStopsTheGraph_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("forGood");
    for (const int option : {6, 8}) {
        const char *graph = option == 6 ? "displacement" : "velocity";
        QTest::addRow("%s, open fails once", graph) << option << int(SafeWriteSeam::Step::OpenToRead) << false;
        QTest::addRow("%s, open fails for good", graph) << option << int(SafeWriteSeam::Step::OpenToRead) << true;
        QTest::addRow("%s, read fails", graph) << option << int(SafeWriteSeam::Step::Read) << false;
    }
}

void TestTimeHistory::unreadableResultFileStopsTheGraph()
{
    QFETCH(int, option);
    QFETCH(int, step);
    QFETCH(bool, forGood);
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    p.measurement(1, "11/01/2020", "01/01/2020", {rec(0.5f, 0.004f), rec(1.0f, 0.003f)});
    p.measurement(2, "21/01/2020", "01/01/2020", {rec(0.5f, 0.001f), rec(1.0f, 0.002f)});
    p.maxima(2, "\"2.0\",\"0\",\"1.00\",\"1.0\",\"0\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"2\",\"1\",\"0\"");
    const QString file = p.folder + QStringLiteral("/00000001.ds");
    const QMap<QString, QByteArray> before = [&p] {
        QMap<QString, QByteArray> m;
        for (const QString &n : QDir(p.folder).entryList(QDir::Files))
            m.insert(n, readFileAt(p.folder + QLatin1Char('/') + n));
        return m;
    }();

    SafeWriteSeam::readsOf(file);
    if (forGood)
        SafeWriteSeam::failFrom(SafeWriteSeam::Step(step), EIO);
    else
        SafeWriteSeam::failAt(SafeWriteSeam::Step(step), EIO);
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption(option));
    QVERIFY(!h.ok());
    QCOMPARE(h.stop, TimeHistory::Stop::ResultFile);
    QCOMPARE(h.error, 57);
    QCOMPARE(h.message, QStringLiteral("Impossible to graph:\n\nError n° 57\n\n")
                            + QDir::toNativeSeparators(file));
    QVERIFY(h.points.isEmpty());

    const TimeHistory again = GraficoTempiVelocita(p.folder, GraphOption(option));
    SafeWriteSeam::reset();
    if (forGood) {
        QCOMPARE(again.error, 57);
    } else {
        QVERIFY2(again.ok(), qPrintable(again.message));
        // Step 2 of each: 3 mm and 2 mm, or over 10 and 20 days 30 and 10
        // hundredths of a millimetre a day.
        const QList<double> values = option == 6 ? QList<double>{3.0, 2.0} : QList<double>{30.0, 10.0};
        QCOMPARE(again.points.size(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(qAbs(again.points[i].y() - values[i]) < 1e-4,
                     qPrintable(QString::number(again.points[i].y())));
    }
    for (auto it = before.begin(); it != before.end(); ++it)
        QCOMPARE(readFileAt(p.folder + QLatin1Char('/') + it.key()), it.value());
    QCOMPARE(QDir(p.folder).entryList(QDir::Files), before.keys());
}

// Every survey's files are read under the names the program writes: the
// pipe folder, which may hold a hundred thousand surveys of eight files,
// is listed only when a name is not there as written. An archive copied
// from Windows (every name in upper case) is listed once and gives the
// same history.
void TestTimeHistory::namesAsWrittenNeedNoListing_data()
{
    QTest::addColumn<int>("option");
    for (int option = 6; option <= 9; ++option)
        QTest::addRow("Option%d", option) << option;
}

void TestTimeHistory::namesAsWrittenNeedNoListing()
{
    QFETCH(int, option);
    CalculatedPipe pipe;
    SafeWriteSeam::reset();
    const TimeHistory written = GraficoTempiVelocita(pipe.folder, GraphOption(option));
    QVERIFY2(written.ok(), qPrintable(written.message));
    QCOMPARE(SafeWriteSeam::count(SafeWriteSeam::Step::List), 0);
    QCOMPARE(written.points.size(), 2);
    QVERIFY(written.points.last().y() > 0);

    pipe.upperCaseNames();
    const TimeHistory upper = GraficoTempiVelocita(pipe.folder, GraphOption(option));
    QVERIFY2(upper.ok(), qPrintable(upper.message));
    QVERIFY(SafeWriteSeam::count(SafeWriteSeam::Step::List) >= 1);
    QCOMPARE(upper.step, written.step);
    QCOMPARE(upper.points, written.points);
    QCOMPARE(upper.ValoreMaxTV, written.ValoreMaxTV);
    QCOMPARE(upper.FondoScalaValore, written.FondoScalaValore);
    SafeWriteSeam::reset();
}

void TestTimeHistory::whatStopsAGraph_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<bool>("withMaxima");
    QTest::addColumn<QString>("message");
    const QString badDate = QStringLiteral("Impossible to graph :\n\nControl archived measurements");
    QTest::newRow("bad date")
        << (q28Record("01/01/2020", "01/01/2020", 0) + q28Record("31/02/2020", "01/01/2020", 1))
        << true << badDate;
    QTest::newRow("empty origin date")
        << (q28Record("01/01/2020", "01/01/2020", 0) + q28Record("01/02/2020", "", 1)) << true
        << badDate;
    QTest::newRow("bad date in the first record")
        << (q28Record("1 gennaio", "01/01/2020", 0) + q28Record("01/02/2020", "01/01/2020", 1))
        << true << badDate;
    QTest::newRow("maxima file missing")
        << (q28Record("01/01/2020", "01/01/2020", 0) + q28Record("01/02/2020", "01/01/2020", 1))
        << false << QStringLiteral("Impossible to graph:\n\nControl archived measurements");
    QTest::newRow("empty index") << QByteArray() << false
                                 << QStringLiteral("Impossible to graph:\n\nControl archived measurements");
}

void TestTimeHistory::whatStopsAGraph()
{
    QFETCH(QByteArray, index);
    QFETCH(bool, withMaxima);
    QFETCH(QString, message);
    WrittenPipe p;
    p.tf.writeFile(QStringLiteral("datiqlm/Z/P/q28"), index);
    if (withMaxima)
        p.maxima(1, "\"1.0\",\"0\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"1\",\"0\",\"0\"");
    const QStringList before = QDir(p.folder).entryList(QDir::Files);
    for (int option = 6; option <= 9; ++option) {
        const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption(option));
        QVERIFY(!h.ok());
        QCOMPARE(h.message, message);
        // The texts of the graph are there all the same, for the unit boxes.
        QCOMPARE(h.umTVX, QStringLiteral("day"));
        QVERIFY(!h.umTVY.isEmpty());
    }
    QCOMPARE(QDir(p.folder).entryList(QDir::Files), before);

    // A missing index names itself.
    QFile::remove(p.tf.file(QStringLiteral("datiqlm/Z/P/q28")));
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
    QCOMPARE(h.error, 53);
    QVERIFY(h.message.startsWith(QStringLiteral("Impossible to graph:\n\nFile not found : ")));
    QVERIFY(h.message.endsWith(QDir::toNativeSeparators(p.folder + QStringLiteral("/q28"))));
}

void TestTimeHistory::numbersThatLeadOutside()
{
    // An index whose last number would name files above the pipe folder:
    // they are not read, as if missing.
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    QByteArray last = q28Record(QStringLiteral("11/01/2020"), QStringLiteral("01/01/2020"), 7);
    last.replace("\"7\"", "\"..\\..\\outside\"");
    p.tf.writeFile(QStringLiteral("datiqlm/Z/P/q28"), p.index + last);
    p.tf.writeFile(QStringLiteral("datiqlm/outside.mds"),
                   "\"9.0\",\"0\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"1\",\"0\",\"0\"\r\n");
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
    QVERIFY(!h.ok());
    QCOMPARE(h.message, QStringLiteral("Impossible to graph:\n\nControl archived measurements"));
}

// The road of a new pipe: its first survey typed without an origin date
// (it is its own origin), a second survey ten days later with the origin
// date the window carries over, both stored through the archive window's
// insert question and calculated against the first; the time history of
// the pipe is drawn: one point, 10 days, 240 mm (the hand-worked pipe's
// measurement 1 at its step of largest displacement). A second survey
// whose origin date the operator empties stops the graph as before.
void TestTimeHistory::firstSurveyStoredWithoutOriginDate_data()
{
    QTest::addColumn<bool>("secondOrigin"); // the carried-over origin date kept
    QTest::newRow("second survey with its origin date") << true;
    QTest::newRow("second survey without an origin date") << false;
}

void TestTimeHistory::firstSurveyStoredWithoutOriginDate()
{
    QFETCH(bool, secondOrigin);
    const PipePlan plan = handWorkedPipe();
    TestProgramFolder tf;
    const QString folder = tf.makePipe(plan.zone, plan.pipe);
    ArchiveWindow a;
    insdati &w = a.w;
    QVERIFY(showActive(w));
    FakeWindow dataWindow(QStringLiteral("dati_cam"));
    const CamLayout layout{plan.parameters.passes, plan.parameters.spiral};
    QList<QStringList> rows[2];
    for (int m = 0; m < 2; ++m) {
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.num_int->text(), QString::number(m));
        retype(w.data_mis, m == 0 ? QStringLiteral("01/03/2024") : QStringLiteral("11/03/2024"));
        if (m == 0)
            QCOMPARE(w.data_ori->text(), QString());
        else if (secondOrigin)
            QCOMPARE(w.data_ori->text(), QStringLiteral("01/03/2024"));
        else
            retype(w.data_ori, QString());
        retype(w.num_lett, QStringLiteral("4"));
        retype(w.corr_a, QStringLiteral("10000"));
        retype(w.corr_b, QStringLiteral("10000"));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement %1 ?").arg(m));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, m + 1);
        // The readings, as the download or the data window leave them.
        QByteArray readings;
        for (const RecordCAM &r : plan.surveys.at(m)) {
            readings += r.toBytes();
            rows[m] << camRowTexts(r, layout);
        }
        writeFileAt(joinPath(folder, baseName(m) + QStringLiteral(".c")), readings);
    }
    // Both calculated against the first.
    for (int m = 0; m < 2; ++m)
        QVERIFY(runCalculation(joinPath(folder, baseName(m)),
                               m == 0 ? QString() : joinPath(folder, baseName(0)), rows[m],
                               plan.parameters)
                    .ok());

    Grafici &g = graphtest::openGraphWindow(graphtest::chooser({0, 1}, graphtest::Close::Ok));
    if (!secondOrigin)
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Impossible to graph :\n\nControl archived measurements"));
    g.Option(6)->click();
    QLM_VERIFY_SEAMS();
    if (secondOrigin) {
        QCOMPARE(g.windowTitle(), QStringLiteral("Cumulative Displacement / Time "));
        QCOMPARE(g.chart().DataSets.size(), 1);
        const QList<QPointF> points = g.chart().DataSets.at(0).points;
        QCOMPARE(points.size(), 1);
        QCOMPARE(points[0].x(), 10.0);
        QVERIFY2(qAbs(points[0].y() - 240.0) < 0.01, qPrintable(QString::number(points[0].y())));
    }
    graphtest::closeWindow();
}

// The day counts of index records whose dates stand in every form a date
// can take in an index: as the program writes them, typed short by an
// earlier version, with blanks, unquoted, and forms that are no date.
// Day counts worked by hand; the forms that are no date stop the graph.
constexpr int kStops = INT_MIN;

void TestTimeHistory::datesInEveryForm_data()
{
    QTest::addColumn<QByteArray>("record"); // measurement 1's line, fields 2 and 3 given
    QTest::addColumn<int>("days"); // kStops: the graph stops
    const auto line = [](const QByteArray &dates) {
        return "\"Z-ID\"," + dates + ",\"\",\"0\",\"4\",\"P1\",\"1\",\"1\",\"1\",\"\",\"0\",\"T\",\"d\",\"1\",\"z\"\r\n";
    };
    QTest::newRow("as written") << line("\"11/01/2020\",\"01/01/2020\"") << 10;
    QTest::newRow("leap day") << line("\"01/03/2020\",\"28/02/2020\"") << 2;
    QTest::newRow("no leap day") << line("\"01/03/2021\",\"28/02/2021\"") << 1;
    QTest::newRow("over the century") << line("\"01/01/2000\",\"31/12/1999\"") << 1;
    QTest::newRow("before its origin") << line("\"27/12/2019\",\"01/01/2020\"") << -5;
    QTest::newRow("two-digit years") << line("\"11/1/20\",\"1/1/20\"") << 10;
    // 99 years of 365 days from 01/01/1975, and the 25 leap days of 1976
    // to 2072 (2000 among them).
    QTest::newRow("two-digit years, 1975 and 2074") << line("\"01/01/2074\",\"01/01/75\"") << 36160;
    QTest::newRow("one-digit day, whole year") << line("\"5/01/2020\",\"01/01/2020\"") << 4;
    QTest::newRow("blanks inside the quotes") << line("\" 11/01/2020 \",\"01/01/2020\"") << 10;
    QTest::newRow("unquoted with blanks") << line(" 11/01/2020 ,01/01/2020") << 10;
    QTest::newRow("no such day") << line("\"31/02/2020\",\"01/01/2020\"") << kStops;
    QTest::newRow("dashes") << line("\"11-01-2020\",\"01/01/2020\"") << kStops;
    QTest::newRow("a letter for a digit") << line("\"1O/01/2020\",\"01/01/2020\"") << kStops;
    QTest::newRow("month 13") << line("\"11/13/2020\",\"01/01/2020\"") << kStops;
    QTest::newRow("year 0000") << line("\"11/01/0000\",\"01/01/2020\"") << kStops;
    QTest::newRow("a quote inside") << line("\"11/01/2020\"\"\",\"01/01/2020\"") << kStops;
}

void TestTimeHistory::datesInEveryForm()
{
    QFETCH(QByteArray, record);
    QFETCH(int, days);
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020");
    p.measurement(1, "11/01/2020", "01/01/2020", {rec(0.5f, 0.002f)});
    p.index = q28Record(QStringLiteral("01/01/2020"), QStringLiteral("01/01/2020"), 0) + record;
    p.tf.writeFile(QStringLiteral("datiqlm/Z/P/q28"), p.index);
    p.maxima(1, "\"2.0\",\"45\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"1\",\"0\",\"0\"");
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
    if (days == kStops) {
        QCOMPARE(h.stop, TimeHistory::Stop::BadDate);
        return;
    }
    QVERIFY2(h.ok(), qPrintable(h.message));
    QCOMPARE(h.points.size(), 1);
    QCOMPARE(h.points[0].x(), double(days));
    QVERIFY(qAbs(h.points[0].y() - 2.0) < 1e-4);
}

QLM_REGISTER_TEST(TestTimeHistory)
#include "tst_timehistory.moc"
