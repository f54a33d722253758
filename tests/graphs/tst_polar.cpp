// The polar builder: the last chosen set's cumulative displacement as
// (azimuth, resultant), and the ring range of the printed polar page.
#include "graphsfixture.h"
#include "testmain.h"

#include "graphs/polar.h"

#include <QFile>


namespace {

GraphInput inputOf(const CalculatedPipe &pipe)
{
    return {QLatin1String(graphtest::Zone), QLatin1String(graphtest::Pipe), pipe.folder,
            QStringLiteral("0")};
}

// A record at depth 0.5 m with this resultant and azimuth.
RecordElab rec(float ris, float az)
{
    return graphtest::elabRecord(0.5f, ris, az);
}

} // namespace

class TestPolar : public QObject {
    Q_OBJECT

private slots:
    void ringRange_data();
    void ringRange();
    void lastSetInItsColour_data();
    void lastSetInItsColour();
    void resultantsOfZeroKeepTheRange();
    void largeResultantDoesNotWrap();
    void missingFileAndNoSet();
};

void TestPolar::ringRange_data()
{
    QTest::addColumn<float>("ris");
    QTest::addColumn<int>("range");
    // 10 x floor(1 + 100 x ris): the multiple of 10 mm above the resultant.
    QTest::newRow("0.0123 m") << 0.0123f << 20;
    // Worked through the formula: 0.025 x 100 = 2.5, plus 1 gives 3.5, the floor is 3, so the
    // range is 30. The 0.3744 row goes 37.44 + 1 = 38.44, floor 38, giving 380.
    QTest::newRow("0.025 m") << 0.025f << 30;
    QTest::newRow("0.0004 m") << 0.0004f << 10;
    QTest::newRow("0.3744 m") << 0.3744f << 380;
    // 0.24 is stored a little below 0.24; the range is still above 240 mm.
    QTest::newRow("0.24 m") << 0.24f << 250;
    // Beyond 16 bits: no wrap to a negative range.
    QTest::newRow("327.67 m") << 327.67f << 327680;
    // 400 x 100 = 40000, plus 1, times 10 gives 400010, which is past 16 bits but inside an int.
    QTest::newRow("400 m") << 400.0f << 400010;
    // A resultant too large for an int gives the largest int rather than an overflowed value.
    QTest::newRow("beyond 32 bits") << 1e30f << 2147483647;
}

void TestPolar::ringRange()
{
    QFETCH(float, ris);
    QFETCH(int, range);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide.
    QCOMPARE(::ringRange(ris), range);
}

void TestPolar::lastSetInItsColour_data()
{
    QTest::addColumn<QList<int>>("sets");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("raggio");
    QTest::addColumn<QList<double>>("radii"); // of the set drawn, steps 1..4

    // m2's ".ds": resultants 0.3744, 0.24, 0, 0 m, all at azimuth 90 but
    // the last two (no displacement: 0). m1's: 0.24, 0.24, 0, 0.
    QTest::newRow("three sets") << QList<int>{0, 1, 2} << 2 << 2 << 380
                                << QList<double>{374.4, 240.0, 0.0, 0.0};
    QTest::newRow("one set") << QList<int>{1} << 0 << 0 << 250
                             << QList<double>{240.0, 240.0, 0.0, 0.0};
    // Only the last chosen set is plotted, here set 1. Its expected colour is its place in the
    // list: 6 here, against 2 for three sets and 0 for one set. Its ring range comes from its
    // largest resultant: 0.24 gives 250.
    QTest::newRow("seven sets") << QList<int>{0, 1, 2, 0, 2, 0, 1} << 6 << 2 << 250
                                << QList<double>{240.0, 240.0, 0.0, 0.0};
}

void TestPolar::lastSetInItsColour()
{
    QFETCH(QList<int>, sets);
    QFETCH(int, colour);
    QFETCH(int, pattern);
    QFETCH(int, raggio);
    QFETCH(QList<double>, radii);

    CalculatedPipe pipe;
    pipe.choose(sets);
    GraphState &state = graphState();
    // The flags start away from what the builder leaves. The builder must then turn symmetric
    // scale on and leave both range flags as set here.
    state.ScalaSimmetrica = false;
    state.ScalaX = 4;
    state.ScalaY = 2;
    ChartModel chart;
    const GraphTexts t = buildPolar(inputOf(pipe), state, chart);

    QVERIFY(t.drawn);
    QVERIFY(t.polar);
    QVERIFY(!t.setsSp);
    QVERIFY(t.rangeEnabled);
    QCOMPARE(t.tipo, 1);
    QCOMPARE(t.caption, QStringLiteral("Polar Graph(Resulting and Cumulative Displacement)"));
    QCOMPARE(t.txtUmX, QStringLiteral("mm"));
    QCOMPARE(t.txtUmY, QStringLiteral("mm"));
    QVERIFY(t.umTVX.isEmpty() && t.umTVY.isEmpty());
    QVERIFY(state.ScalaSimmetrica);
    // The polar graph leaves the range flags alone.
    QCOMPARE(state.ScalaX, 4);
    QCOMPARE(state.ScalaY, 2);
    QCOMPARE(state.RaggioPolare, raggio);

    QCOMPARE(chart.ChartKind, int(ChartModel::Polar));
    QCOMPARE(chart.RenderAction, int(ChartModel::Show));
    QCOMPARE(chart.MainTitle, QStringLiteral("Polar Graph\nZone: Frana Pipe:  S1"));
    QCOMPARE(chart.SubTitle, QStringLiteral("Resulting and Cumulative Displacement "));
    QCOMPARE(chart.SetCount(), sets.size());
    QCOMPARE(chart.DataSets[0].SetColour, colour);
    QCOMPARE(chart.DataSets[0].SetPattern, pattern);
    // There is one data set per chosen set, but only the first gets points. The rest stay empty.
    for (int k = 1; k < chart.SetCount(); ++k)
        QVERIFY(chart.DataSets[k].points.isEmpty());
    const QList<QPointF> &p = chart.DataSets[0].points;
    QCOMPARE(p.size(), 4);
    for (int j = 0; j < 4; ++j) {
        QVERIFY2(qAbs(p[j].y() - radii[j]) < 0.01, qPrintable(QString::number(p[j].y())));
        // A displacement points North (90); none points East (0).
        QVERIFY(qAbs(p[j].x() - (radii[j] > 0 ? 90.0 : 0.0)) < 0.01);
    }
}

void TestPolar::resultantsOfZeroKeepTheRange()
{
    CalculatedPipe pipe;
    // Set 0 is the origin and has only zero resultants. The preset 70 must survive, because a zero
    // resultant does not move the ring range.
    graphState().RaggioPolare = 70;
    pipe.choose({0}); // the origin itself: no displacement
    ChartModel chart;
    buildPolar(inputOf(pipe), graphState(), chart);
    QCOMPARE(graphState().RaggioPolare, 70);
    QCOMPARE(chart.DataSets[0].points.size(), 4);
    for (const QPointF &p : chart.DataSets[0].points)
        QCOMPARE(p.y(), 0.0);
}

void TestPolar::largeResultantDoesNotWrap()
{
    CalculatedPipe pipe;
    // This writes result file number 9 by hand, with 327.67 m at step 2. That gives a radius of
    // 327670 mm and a range of 10 x floor(1 + 32767) = 327680.
    pipe.tf.writeFile(pipe.rel(QStringLiteral("00000009.ds")),
                      elabBytes({rec(0.01f, 10.0f), rec(327.67f, 200.0f), rec(5.0f, 30.0f)}));
    pipe.choose({9});
    ChartModel chart;
    buildPolar(inputOf(pipe), graphState(), chart);
    QCOMPARE(graphState().RaggioPolare, 327680);
    // The float is widened before scaling, so the expected value matches the stored 327.67f
    // exactly.
    QCOMPARE(chart.DataSets[0].points[1], QPointF(200.0, double(327.67f) * 1000.0));
}

void TestPolar::missingFileAndNoSet()
{
    CalculatedPipe pipe;
    graphState().RaggioPolare = 40;
    // Set 6 has no result file and is the last one chosen. The graph is still drawn with two empty
    // sets, and the range keeps its preset 40.
    pipe.choose({1, 6});
    ChartModel chart;
    GraphTexts t = buildPolar(inputOf(pipe), graphState(), chart);
    QVERIFY(t.drawn);
    QCOMPARE(chart.SetCount(), 2);
    QVERIFY(chart.DataSets[0].points.isEmpty());
    QCOMPARE(graphState().RaggioPolare, 40);
    // The result file must still not exist, which shows the builder did not create it.
    QVERIFY(!QFile::exists(pipe.path(6, QStringLiteral(".ds"))));

    // With no sets chosen, the builder reports nothing drawn and asks the chart to clear. The ring
    // range still stays 40.
    graphState().Sets.clear();
    t = buildPolar(inputOf(pipe), graphState(), chart);
    QVERIFY(!t.drawn);
    QCOMPARE(chart.RenderAction, int(ChartModel::Clear));
    QCOMPARE(chart.ChartKind, int(ChartModel::NoGraph));
    QCOMPARE(graphState().RaggioPolare, 40);
}

QLM_REGISTER_TEST(TestPolar)
#include "tst_polar.moc"
