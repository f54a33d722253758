// The ten depth-profile builders over the calculated pipe of the fixture:
// titles, units, axis bounds, sets and points worked by hand; the range
// pass and its ladders; rotation; what a missing file or no set gives.
#include "graphsfixture.h"
#include "testmain.h"

#include "graphs/depthprofile.h"

#include <QFile>

using graphtest::elabRecord;

namespace {

// The rotation text only chooses the caption, as rotatedComponents shows ("0.0" gives the rotated
// title, "" the plain one); the angle itself is set apart in the state's Rotazione.
GraphInput inputOf(const CalculatedPipe &pipe, const QString &rotation = QStringLiteral("0"))
{
    return {QLatin1String(graphtest::Zone), QLatin1String(graphtest::Pipe), pipe.folder, rotation};
}

// Degrees to the rotation the rotation box gives.
double radians(double degrees)
{
    // For example 30 degrees gives about 0.5236 and -90 about -1.5708.
    return 3.14159265358979 / 180.0 * degrees;
}

// Sizes must match before any point is read; x is held to the given tolerance, y always to 1e-5,
// and a failure numbers the points from 1.
void comparePoints(const QList<QPointF> &actual, const QList<QPointF> &expected, double tolerance)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QVERIFY2(qAbs(actual[i].x() - expected[i].x()) <= tolerance,
                 qPrintable(QStringLiteral("point %1 x %2 expected %3")
                                .arg(i + 1)
                                .arg(actual[i].x())
                                .arg(expected[i].x())));
        QVERIFY2(qAbs(actual[i].y() - expected[i].y()) <= 1e-5,
                 qPrintable(QStringLiteral("point %1 y %2 expected %3")
                                .arg(i + 1)
                                .arg(actual[i].y())
                                .arg(expected[i].y())));
    }
}

// One result file of 20-byte records written byte by byte.
void writeResult(const CalculatedPipe &pipe, const QString &name, const QList<RecordElab> &records)
{
    // An empty list writes an empty file, which the "empty file" row of rangeLadder relies on.
    pipe.tf.writeFile(pipe.rel(name), elabBytes(records));
}


// Depths of measurement 2 as the calculation sums them in single precision.
QList<double> depthsOfM2()
{
    // Each sum is rounded back to float, so the depths come out near 0.48, 0.88, 1.28 and 1.78
    // with the calculation's own rounding; the 1e-5 y tolerance of comparePoints depends on it.
    float d = 0;
    QList<double> out;
    for (const float v : {0.48f, 0.4f, 0.4f, 0.5f}) {
        d = float(double(d) + v);
        out << d;
    }
    return out;
}

} // namespace

// Each test fills a CalculatedPipe, chooses sets in graphState(), calls buildDepthProfile for a
// graph kind and checks the texts it returns, the ChartModel it fills and the state it writes.
class TestDepthProfile : public QObject {
    Q_OBJECT

private slots:
    void builders_data();
    void builders();
    void rotatedComponents_data();
    void rotatedComponents();
    void rangeLadder_data();
    void rangeLadder();
    void handChosenRanges();
    void passoLetture();
    void coloursAndPatternsByRow();
    void missingFileGivesAnEmptySet();
    void noSetDrawsNothing_data();
    void noSetDrawsNothing();
};

// Sets 0, 1 and 2, no hand-chosen range, no rotation. The third set is
// measurement 2, whose values the fixture works out step by step.
void TestDepthProfile::builders_data()
{
    // option is the number given to graphKind; symmetric is the ScalaSimmetrica the builder must
    // leave, and range whether it enables the range choice.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("sp");
    QTest::addColumn<QString>("umX");
    QTest::addColumn<double>("xMin");
    QTest::addColumn<double>("xMax");
    QTest::addColumn<int>("xTicks");
    QTest::addColumn<bool>("symmetric");
    QTest::addColumn<bool>("range");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QList<double>>("values"); // of measurement 2, steps 1..4

    const QString mm = QStringLiteral("Displacement(mm):"), az = QStringLiteral("Azimut(°):");
    // Largest verticality resultant: m2 step 1, sqrt(0.24^2 + 0.3744^2) m =
    // 444.72 mm, in (320, 800]: the 800 mm range. Depth 1.9 m: 12 m.
    const double r1 = 1000.0 * std::sqrt(0.24 * 0.24 + 0.3744 * 0.3744);
    // Step 2 of m2 has X and Y both 0.24 m, so its resultant is sqrt(2) x 240 mm, about 339.41 mm.
    const double r2 = 1000.0 * std::sqrt(2 * 0.24 * 0.24);
    QTest::newRow("Verticality") << 1 << "RESULTING (VERTICALITY)" << mm << "mm" << 0.0 << 800.0
                                 << 16 << false << false << 3
                                 << QList<double>{r1, r2, 240.0, 0.0};
    // Azimuths of m2's ".s": atan(0.3744 / 0.24), 45, 0 and (no deviation) 0.
    const double a1 = std::atan2(0.3744, 0.24) * 180.0 / M_PI;
    QTest::newRow("Azimut verticality")
        << 2 << "AZIMUT (Anticlockwise Angle between Sum and East)" << az << "Deg" << 0.0 << 360.0
        << 4 << false << false << 3 << QList<double>{a1, 45.0, 0.0, 0.0};
    QTest::newRow("Cumul. Displacem.")
        << 3 << "RESULTING (Cumulative Displacement)" << mm << "mm" << 0.0 << 80.0 << 16 << false
        << true << 1 << QList<double>{374.4, 240.0, 0.0, 0.0};
    QTest::newRow("Azimut Cum Displ")
        << 4 << "AZIMUT (Anticlockwise Angle between Sum and East)" << az << "Deg" << 0.0 << 360.0
        << 4 << false << true << 1 << QList<double>{90.0, 90.0, 0.0, 0.0};
    // Point to point at step 1 is the cumulative 0.3744 m less step 2's 0.24 m: 134.4 mm.
    QTest::newRow("Point to Point Displ")
        << 5 << "RESULTING(Point to Point Displacement in respect of origin)" << mm << "mm" << 0.0
        << 16.0 << 16 << false << true << 2 << QList<double>{134.4, 240.0, 0.0, 0.0};
    // The component graphs centre their range on 0, -40 to 40 in 8 steps; the X ones read 0
    // because m2's X is 0 throughout.
    QTest::newRow("Cumul. Displ Y")
        << 10 << "Y AXIS (Cumulative Displacement in respect of origin)" << mm << "mm" << -40.0
        << 40.0 << 8 << true << true << 1 << QList<double>{374.4, 240.0, 0.0, 0.0};
    QTest::newRow("Cumul. Displ X")
        << 11 << "X AXIS(X Displacement in respect of origin)" << mm << "mm" << -40.0 << 40.0 << 8
        << true << true << 1 << QList<double>{0.0, 0.0, 0.0, 0.0};
    QTest::newRow("Point Displ Y")
        << 13 << "Y AXIS(Point to Point Displacement in respect of origin)" << mm << "mm" << -40.0
        << 40.0 << 8 << true << true << 2 << QList<double>{134.4, 240.0, 0.0, 0.0};
    QTest::newRow("Point Displ X")
        << 14 << "X AXIS (Point to Point Displacement in respect of origin)" << mm << "mm" << -40.0
        << 40.0 << 8 << true << true << 2 << QList<double>{0.0, 0.0, 0.0, 0.0};
    QTest::newRow("Azimut Point")
        << 15 << "AZIMUT (Anticlockwise Angle between Point to Point Resulting and East)" << az
        << "Deg" << 0.0 << 360.0 << 4 << false << true << 2 << QList<double>{90.0, 90.0, 0.0, 0.0};
}

void TestDepthProfile::builders()
{
    QFETCH(int, option);
    QFETCH(QString, caption);
    QFETCH(QString, sp);
    QFETCH(QString, umX);
    QFETCH(double, xMin);
    QFETCH(double, xMax);
    QFETCH(int, xTicks);
    QFETCH(bool, symmetric);
    QFETCH(bool, range);
    QFETCH(int, tipo);
    QFETCH(QList<double>, values);

    CalculatedPipe pipe;
    pipe.choose({0, 1, 2});
    GraphState &state = graphState();
    // Set to the opposite of the expected value, so the check below shows the builder writes the
    // flag rather than keeping it.
    state.ScalaSimmetrica = !symmetric;
    ChartModel chart;
    chart.XMax = 555; // left by an earlier graph
    const GraphKind *kind = graphKind(option);
    QVERIFY(kind);
    const GraphTexts t = buildDepthProfile(*kind, inputOf(pipe), state, chart);

    QVERIFY(t.drawn);
    QCOMPARE(t.caption, caption);
    QCOMPARE(t.sp, sp);
    QVERIFY(t.setsSp);
    QCOMPARE(t.txtUmX, umX);
    QCOMPARE(t.txtUmY, QStringLiteral("m"));
    QVERIFY(t.umTVX.isEmpty() && t.umTVY.isEmpty());
    QCOMPARE(t.rangeEnabled, range);
    QCOMPARE(t.tipo, tipo);
    QVERIFY(!t.polar);
    QCOMPARE(state.ScalaSimmetrica, symmetric);

    QCOMPARE(chart.RenderAction, int(ChartModel::Show));
    QCOMPARE(chart.ChartKind, int(ChartModel::XYLine));
    QVERIFY(chart.MainTitle.isEmpty());
    QCOMPARE(chart.XMin, xMin);
    QCOMPARE(chart.XMax, xMax);
    QCOMPARE(chart.XTicks, xTicks);
    // The depth axis is drawn at minus the depth: 1.78 m falls in the first depth range, 12 m, so
    // YMax is -12 and ScalaY 1.
    QCOMPARE(chart.YMax, -12.0);
    QCOMPARE(chart.YTicks, 12);
    QCOMPARE(state.ScalaY, 1);
    QCOMPARE(chart.SetCount(), 3);
    QCOMPARE(chart.PointCount, 4);
    for (const ChartDataSet &s : chart.DataSets)
        QCOMPARE(s.points.size(), 4);

    const QList<double> depths = depthsOfM2();
    QList<QPointF> expected;
    for (int j = 0; j < 4; ++j)
        expected << QPointF(values[j], -depths[j]);
    // Only the third set, measurement 2, is checked point by point.
    comparePoints(chart.DataSets[2].points, expected, 0.01);
}

void TestDepthProfile::rotatedComponents_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("step1"); // m2's value at step 1
    QTest::addColumn<double>("step2");

    // Rotated by t: Y' = Y cos t - X sin t, X' = Y sin t + X cos t; m2's
    // ".ds" has X 0 and Y 0.3744, 0.24 at steps 1 and 2, its ".dp" Y 0.1344
    // and 0.24.
    const double c = std::cos(M_PI / 6), s = 0.5;
    // 374.4 x cos 30 is about 324.24 mm; the X rows take the sine, 0.5, so 187.2 mm.
    QTest::newRow("Y by 30") << 10 << "30" << 30.0
                             << "Y AXIS (Cumulative Displacement in respect of origin rotated of 30° from North)"
                             << 374.4 * c << 240.0 * c;
    QTest::newRow("X by 30") << 11 << "30" << 30.0
                             << "X AXIS(X Displacement in respect of origin rotated of 30° from North)"
                             << 374.4 * s << 240.0 * s;
    QTest::newRow("point Y by 30")
        << 13 << "30" << 30.0
        << "Y AXIS(Point to Point Displacement in respect of origin rotated of 30° from North)"
        << 134.4 * c << 240.0 * c;
    QTest::newRow("point X by 30")
        << 14 << "30" << 30.0
        << "X AXIS (Point to Point Displacement in respect of origin rotated of 30° da Nord)"
        << 134.4 * s << 240.0 * s;
    // X' = Y sin t + X cos t with X 0 and t -90 gives -Y: -374.4 at step 1.
    QTest::newRow("X by -90") << 11 << "-90" << -90.0
                              << "X AXIS(X Displacement in respect of origin rotated of -90° from North)"
                              << -374.4 << -240.0;
    // "0.0" is not "0": the rotated title, with no rotation.
    QTest::newRow("Y text 0.0") << 10 << "0.0" << 0.0
                                << "Y AXIS (Cumulative Displacement in respect of origin rotated of 0.0° from North)"
                                << 374.4 << 240.0;
    QTest::newRow("Y empty text") << 10 << "" << 0.0
                                  << "Y AXIS (Cumulative Displacement in respect of origin)" << 374.4
                                  << 240.0;
}

void TestDepthProfile::rotatedComponents()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(double, degrees);
    QFETCH(QString, caption);
    QFETCH(double, step1);
    QFETCH(double, step2);

    CalculatedPipe pipe;
    pipe.choose({0, 1, 2});
    // The angle is written to the state in radians, apart from the text that only shapes the
    // caption.
    graphState().Rotazione = radians(degrees);
    ChartModel chart;
    const GraphTexts t =
        buildDepthProfile(*graphKind(option), inputOf(pipe, text), graphState(), chart);
    QCOMPARE(t.caption, caption);
    const QList<QPointF> &p = chart.DataSets[2].points;
    QVERIFY2(qAbs(p[0].x() - step1) < 0.01, qPrintable(QString::number(p[0].x())));
    // Steps 1 and 2 are the only ones with a displacement, so only they are checked.
    QVERIFY2(qAbs(p[1].x() - step2) < 0.01, qPrintable(QString::number(p[1].x())));
    // The origin's own displacement stays at the centre however it turns.
    for (const QPointF &q : chart.DataSets[0].points)
        QVERIFY(qAbs(q.x()) < 1e-3);
}

void TestDepthProfile::rangeLadder_data()
{
    QTest::addColumn<QList<RecordElab>>("records");
    QTest::addColumn<int>("scalaX"); // after, with flags 9 and 6 before
    QTest::addColumn<int>("scalaY");

    // Steps (lo, hi]: 16 mm is the first range, 16.5 mm the second; 12 m
    // the first depth range; 0, nothing, or beyond the last step keeps the
    // previous flag.
    QTest::newRow("16 mm, 12 m") << QList<RecordElab>{elabRecord(12.0f, 0.016f)} << 1 << 1;
    QTest::newRow("16.5 mm") << QList<RecordElab>{elabRecord(0.5f, 0.0165f)} << 2 << 1;
    QTest::newRow("12.5 m") << QList<RecordElab>{elabRecord(12.5f, 0.001f)} << 1 << 2;
    QTest::newRow("largest of two records")
        << QList<RecordElab>{elabRecord(30.0f, 0.1f), elabRecord(61.0f, 0.9f)} << 7 << 5;
    // The largest value of each ladder still falls in its last step, 9 and 6.
    QTest::newRow("8000 mm, 240 m") << QList<RecordElab>{elabRecord(240.0f, 8.0f)} << 9 << 6;
    // Every resultant 0 keeps ScalaX at its preset 4, but the depths still find the first depth
    // range.
    QTest::newRow("every resultant 0") << QList<RecordElab>{elabRecord(0.5f, 0.0f), elabRecord(1.0f, 0.0f)} << 4
                                       << 1;
    QTest::newRow("empty file") << QList<RecordElab>{} << 4 << 3;
    // Just past the last step of both ladders, both presets stay.
    QTest::newRow("above 8000 mm and 240 m") << QList<RecordElab>{elabRecord(240.5f, 8.0001f)} << 4 << 3;
}

void TestDepthProfile::rangeLadder()
{
    QFETCH(QList<RecordElab>, records);
    QFETCH(int, scalaX);
    QFETCH(int, scalaY);

    CalculatedPipe pipe;
    // Set 9 holds only these records, so the ladders see nothing but them.
    writeResult(pipe, QStringLiteral("00000009.s"), records);
    pipe.choose({9});
    // Presets 4 and 3, so the rows that keep the previous flag expect exactly these values.
    graphState().ScalaX = 4;
    graphState().ScalaY = 3;
    graphState().ScalaManuale = true; // the verticality graph ranges all the same
    ChartModel chart;
    buildDepthProfile(*graphKind(1), inputOf(pipe), graphState(), chart);
    QCOMPARE(graphState().ScalaX, scalaX);
    QCOMPARE(graphState().ScalaY, scalaY);
    // The flags are 1-based into the ladders: ScalaY 2 gives YMax -RangesY[1].
    QCOMPARE(chart.XMax, double(RangesX[size_t(scalaX - 1)]));
    QCOMPARE(chart.YMax, -double(RangesY[size_t(scalaY - 1)]));
}

void TestDepthProfile::handChosenRanges()
{
    CalculatedPipe pipe;
    pipe.choose({0, 1, 2});
    GraphState &state = graphState();
    state.ScalaManuale = true;
    state.ScalaX = 6; // 800 mm
    state.ScalaY = 4; // 60 m
    ChartModel chart;
    // The cumulative resultant keeps the hand-chosen ranges.
    buildDepthProfile(*graphKind(3), inputOf(pipe), state, chart);
    QCOMPARE(state.ScalaX, 6);
    QCOMPARE(state.ScalaY, 4);
    QCOMPARE(chart.XMax, 800.0);
    QCOMPARE(chart.YMax, -60.0);
    // A component graph centres the same range.
    buildDepthProfile(*graphKind(13), inputOf(pipe), state, chart);
    QCOMPARE(chart.XMin, -400.0);
    QCOMPARE(chart.XMax, 400.0);
    // The azimuth graphs show 0 to 360 whatever the range.
    buildDepthProfile(*graphKind(15), inputOf(pipe), state, chart);
    QCOMPARE(chart.XMin, 0.0);
    QCOMPARE(chart.XMax, 360.0);
    QCOMPARE(state.ScalaX, 6);
    // The verticality graphs range automatically all the same.
    buildDepthProfile(*graphKind(2), inputOf(pipe), state, chart);
    QCOMPARE(state.ScalaY, 1);
    QCOMPARE(state.ScalaX, 6);
    buildDepthProfile(*graphKind(1), inputOf(pipe), state, chart);
    QCOMPARE(state.ScalaX, 6); // 444.72 mm
    // A flag set by hand is worked out again by the verticality graph, back to 6 for 444.72 mm.
    state.ScalaX = 2;
    buildDepthProfile(*graphKind(1), inputOf(pipe), state, chart);
    QCOMPARE(state.ScalaX, 6);
    // The automatic ranging leaves the hand-chosen mode on.
    QVERIFY(state.ScalaManuale);
}

void TestDepthProfile::passoLetture()
{
    CalculatedPipe pipe;
    GraphState &state = graphState();
    ChartModel chart;
    // The last set decides: m2's first two depths are 0.48 and 0.88.
    pipe.choose({0, 2});
    buildDepthProfile(*graphKind(1), inputOf(pipe), state, chart);
    // 0.88 - 0.48 in single precision is not exactly 0.4, hence the tolerance.
    QVERIFY(qAbs(state.PassoLetture - 0.4) < 1e-6);
    // With set 0 last, its step of 0.5 is written exactly.
    pipe.choose({2, 0});
    buildDepthProfile(*graphKind(1), inputOf(pipe), state, chart);
    QCOMPARE(state.PassoLetture, 0.5);
    // Only the verticality graph writes it; a set of one record leaves it.
    pipe.choose({2});
    // m2 last would give 0.4, but kind 2 leaves 0.5.
    buildDepthProfile(*graphKind(2), inputOf(pipe), state, chart);
    QCOMPARE(state.PassoLetture, 0.5);
    // One record has no second depth to give a step from.
    writeResult(pipe, QStringLiteral("00000009.s"), {elabRecord(0.7f, 0.001f)});
    pipe.choose({9});
    buildDepthProfile(*graphKind(1), inputOf(pipe), state, chart);
    QCOMPARE(state.PassoLetture, 0.5);
}

void TestDepthProfile::coloursAndPatternsByRow()
{
    CalculatedPipe pipe;
    // Nine sets, the same three measurements three times, so colour and pattern follow the row,
    // not the measurement.
    pipe.choose({0, 1, 2, 0, 1, 2, 0, 1, 2});
    ChartModel chart;
    buildDepthProfile(*graphKind(3), inputOf(pipe), graphState(), chart);
    QCOMPARE(chart.SetCount(), 9);
    // Row 0 takes pattern 0, then rows 1 to 8 cycle through 1 to 4: row 5 takes 1 again.
    const int patterns[9] = {0, 1, 2, 3, 4, 1, 2, 3, 4};
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(chart.DataSets[k].SetColour, k);
        QCOMPARE(chart.DataSets[k].SetPattern, patterns[k]);
    }
}

void TestDepthProfile::missingFileGivesAnEmptySet()
{
    CalculatedPipe pipe;
    // Two sets of 2 and 3 records around a set whose file is missing.
    writeResult(pipe, QStringLiteral("00000007.ds"), {elabRecord(0.5f, 0.001f), elabRecord(1.0f, 0.002f)});
    writeResult(pipe, QStringLiteral("00000008.ds"),
                {elabRecord(0.5f, 0.003f), elabRecord(1.0f, 0.002f), elabRecord(1.5f, 0.001f)});
    // Set 5 has no result file, and it stands between the two written sets.
    pipe.choose({7, 5, 8});
    ChartModel chart;
    const GraphTexts t =
        buildDepthProfile(*graphKind(3), inputOf(pipe), graphState(), chart);
    QVERIFY(t.drawn);
    QCOMPARE(chart.SetCount(), 3);
    QCOMPARE(chart.DataSets[0].points.size(), 2);
    QVERIFY(chart.DataSets[1].points.isEmpty());
    QCOMPARE(chart.DataSets[2].points.size(), 3);
    // PointCount is the largest set's count, 3, not a sum or the first set's.
    QCOMPARE(chart.PointCount, 3);
    // Reading never creates the file.
    QVERIFY(!QFile::exists(pipe.path(5, QStringLiteral(".ds"))));
    QVERIFY(!QFile::exists(pipe.path(5, QStringLiteral(".s"))));
}

void TestDepthProfile::noSetDrawsNothing_data()
{
    QTest::addColumn<QString>("zona");
    // Either no set is chosen, or the sets chosen belong to pipe S1 while the graph asks for S2.
    QTest::addColumn<QString>("tubo");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("chooser cancelled") << "Frana" << "S1" << true;
    QTest::newRow("sets of another pipe") << "Frana" << "S2" << false;
}

void TestDepthProfile::noSetDrawsNothing()
{
    QFETCH(QString, zona);
    QFETCH(QString, tubo);
    QFETCH(bool, cancelled);
    CalculatedPipe pipe;
    pipe.choose({0, 1});
    ChartModel chart;
    // A graph drawn first, so each build below must clear a chart that holds one.
    buildDepthProfile(*graphKind(1), inputOf(pipe), graphState(), chart);
    QCOMPARE(chart.ChartKind, int(ChartModel::XYLine));
    if (cancelled)
        graphState().Sets.clear();
    // Presets that a build drawing nothing must leave as they are, checked after the loop.
    graphState().ScalaX = 5;
    graphState().ScalaY = 2;
    // All ten depth-profile kinds.
    for (const int option : {1, 2, 3, 4, 5, 10, 11, 13, 14, 15}) {
        const GraphTexts t = buildDepthProfile(*graphKind(option),
                                               GraphInput{zona, tubo, pipe.folder, "0"},
                                               graphState(), chart);
        QVERIFY(!t.drawn);
        // RenderAction Clear with ChartKind NoGraph and no sets is what a build drawing nothing
        // leaves.
        QCOMPARE(chart.RenderAction, int(ChartModel::Clear));
        QCOMPARE(chart.ChartKind, int(ChartModel::NoGraph));
        QCOMPARE(chart.SetCount(), 0);
    }
    QCOMPARE(graphState().ScalaX, 5);
    QCOMPARE(graphState().ScalaY, 2);
}

QLM_REGISTER_TEST(TestDepthProfile)
#include "tst_depthprofile.moc"
