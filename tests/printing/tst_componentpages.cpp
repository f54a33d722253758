// The single-component pages on the recording canvas: their axes for two
// ranges, the points of one set at rotations 0, 30 and 90 degrees (the
// worked example of the point-to-point pages: cX 2 for 80 mm, cY 0.01 for
// 24 m, a record at depth 10 m with X 0.002 m and Y 0.004 m lies on the X
// page at x 10 + (X cos t + Y sin t) x 100 x 2: 10.4, 10.7464, 10.8, and
// on the Y page at x 10 + (Y cos t - X sin t) x 100 x 2: 10.8, 10.4928,
// 9.6; y 10 x 100 x 0.01 + 3 = 13), the calculated pipe's curve, and the
// texts that set the four pages apart.
#include "pagefixture.h"

#include "printing/componentpages.h"
#include "printing/graphpages.h"

using namespace pagetest;

Q_DECLARE_METATYPE(GraphPage)
Q_DECLARE_METATYPE(GraphOption)

namespace {

constexpr double Pi = 3.14159265358979;

} // namespace

class TestComponentPages : public QObject {
    Q_OBJECT

private slots:
    void axes_data();
    void axes();
    void workedExample_data();
    void workedExample();
    void calculatedCurveRotated();
    void pageTexts_data();
    void pageTexts();
    void pointsBeyondTheFrame();
};

// Depth flag, displacement flag; labels along the top, left to right,
// "###0" right-aligned in four characters, printed whole when longer.
void TestComponentPages::axes_data()
{
    QTest::addColumn<int>("depthFlag");
    QTest::addColumn<int>("xFlag");
    QTest::addColumn<QStringList>("depthLabels"); // first, second, last
    QTest::addColumn<QStringList>("topLabels");
    QTest::newRow("12 m, 16 mm") << 0 << 0 << QStringList{"   0", "   1", "  12"}
                                 << QStringList{"  -8", "  -6", "  -4", "  -2", "   0",
                                                "   2", "   4", "   6", "   8"};
    QTest::newRow("60 m, 8000 mm") << 3 << 8 << QStringList{"   0", "   5", "  60"}
                                   << QStringList{"-4000", "-3000", "-2000", "-1000", "   0",
                                                  "1000", "2000", "3000", "4000"};
    QTest::newRow("24 m, 3200 mm") << 1 << 7 << QStringList{"   0", "   2", "  24"}
                                   << QStringList{"-1600", "-1200", "-800", "-400", "   0",
                                                  " 400", " 800", "1200", "1600"};
    QTest::newRow("no flag") << -1 << -1 << QStringList{} << QStringList{};
}

void TestComponentPages::axes()
{
    QFETCH(int, depthFlag);
    QFETCH(int, xFlag);
    QFETCH(QStringList, depthLabels);
    QFETCH(QStringList, topLabels);
    GraphPageInput in;
    in.selected = GraphOption::CumulativeY;
    in.depthRange = depthFlag >= 0 ? RangesY[size_t(depthFlag)] : 0.0;
    in.scalaX = xFlag + 1;
    RecordingCanvas canvas;
    TracciaAssiXY(canvas, in);

    QList<CanvasCall> heavy;
    int dashed = 0;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Line)) {
        if (c.width == 3)
            heavy << c;
        if (c.width == 1 && c.style == PrinterCanvas::DrawStyle::Dashed)
            ++dashed;
    }
    QCOMPARE(heavy.size(), 2);
    QVERIFY(isLine(heavy.at(0), 10, 3, 10, 27));
    QVERIFY(isLine(heavy.at(1), 2, 3, 18, 3));
    QCOMPARE(dashed, 13 + 9);

    QList<CanvasCall> left;
    for (const CanvasCall &c : printed(canvas))
        if (near(c.x, 1.0))
            left << c;
    QCOMPARE(left.size(), depthLabels.isEmpty() ? 0 : 13);
    if (!depthLabels.isEmpty()) {
        QCOMPARE(left.at(0).text, depthLabels.at(0));
        QCOMPARE(left.at(1).text, depthLabels.at(1));
        QCOMPARE(left.at(12).text, depthLabels.at(2));
        QVERIFY(near(left.at(1).y, 4.8));
    }
    const QList<CanvasCall> top = textsAtY(canvas, 2.4);
    QCOMPARE(top.size(), topLabels.size());
    for (qsizetype i = 0; i < top.size(); ++i) {
        QCOMPARE(top.at(i).text, topLabels.at(i));
        QVERIFY(near(top.at(i).x, 1.4 + 2 * i)); // 0.6 left of the tick at 2, 4 … 18
        QVERIFY(findLine(canvas, 2 + 2 * i, 3, 2 + 2 * i, 3.15));
    }
}

void TestComponentPages::workedExample_data()
{
    QTest::addColumn<GraphPage>("page");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("x");
    const struct {
        GraphPage page;
        const char *name;
        double x0, x30, x90;
    } pages[] = {{GraphPage::StampaPX, "point to point X", 10.4, 10.7464, 10.8},
                 {GraphPage::StampaPY, "point to point Y", 10.8, 10.4928, 9.6},
                 {GraphPage::StampaX, "cumulative X", 10.4, 10.7464, 10.8},
                 {GraphPage::StampaY, "cumulative Y", 10.8, 10.4928, 9.6}};
    for (const auto &p : pages) {
        QTest::addRow("%s, 0°", p.name) << p.page << 0.0 << p.x0;
        QTest::addRow("%s, 30°", p.name) << p.page << 30.0 << p.x30;
        QTest::addRow("%s, 90°", p.name) << p.page << 90.0 << p.x90;
    }
}

// Record 1 at depth 0 with no displacement (10, 3), record 2 the worked
// example: one segment, set 0 has no marker.
void TestComponentPages::workedExample()
{
    QFETCH(GraphPage, page);
    QFETCH(double, degrees);
    QFETCH(double, x);
    PagePipe pipe;
    graphState().Rotazione = Pi / 180 * degrees;
    const GraphPageInput in = pipe.oneRecord(page, pageOption(page), PagePipe::workedExample());
    RecordingCanvas canvas;
    QVERIFY(pageProcedure(page)(canvas, in));
    const QList<CanvasCall> black = curveLines(canvas, QColor(0, 0, 0),
                                               page == GraphPage::StampaY ? QStringLiteral("Date Set")
                                                                           : QStringLiteral("Date Sets"));
    QCOMPARE(black.size(), 1);
    QVERIFY2(near(black.first().x2, x, 1e-4) && near(black.first().y2, 13.0), qPrintable(describe(black.first())));
    QVERIFY(near(black.first().x, 10) && near(black.first().y, 3));
}

// The calculated pipe's measurement 1 (k = 1: navy, circles on records 2,
// 4, 6) on the cumulative Y page at 30°: x = (Y cos 30° - X sin 30°) x 100
// x 2 + 10, y = Profondita x 100 x 0.02 + 3 (80 mm, 12 m).
void TestComponentPages::calculatedCurveRotated()
{
    PagePipe pipe;
    graphState().Rotazione = Pi / 180 * 30;
    const GraphPageInput in = pipe.input(GraphOption::CumulativeY, {1, 2});
    RecordingCanvas canvas;
    QVERIFY(StampaY(canvas, in));
    const QList<RecordElab> ds = pipe.records(1, QStringLiteral(".ds"));
    const double c = std::cos(Pi / 6), s = std::sin(Pi / 6);
    const auto x = [&](const RecordElab &r) { return (r.Y * c - r.X * s) * 100 * 2 + 10; };
    const auto y = [&](const RecordElab &r) { return r.Profondita * 100 * 0.02 + 3; };
    const QList<CanvasCall> navy = curveLines(canvas, QColor(0, 0, 128), QStringLiteral("Date Set"));
    QCOMPARE(navy.size(), 5);
    for (int j = 2; j <= 6; ++j)
        QVERIFY2(isLine(navy.at(j - 2), x(ds.at(j - 2)), y(ds.at(j - 2)), x(ds.at(j - 1)), y(ds.at(j - 1))),
                 qPrintable(describe(navy.at(j - 2))));
    const QList<CanvasCall> circles = canvas.calls(CanvasCall::Circle);
    QCOMPARE(circles.size(), 3 + 1);
    QVERIFY(near(circles.at(1).x, x(ds.at(3))) && near(circles.at(1).y, y(ds.at(3))));
}

// Title from the window, pipe prefix, legend head and error message of
// each page; the footer always, the units at (18.4, 2.5) and (1.0, 25.5).
void TestComponentPages::pageTexts_data()
{
    QTest::addColumn<GraphPage>("page");
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("message");
    QTest::newRow("cumulative Y") << GraphPage::StampaY << "Pipe : Pipe one" << "Date Set" << "Print Error !";
    QTest::newRow("cumulative X") << GraphPage::StampaX << "Pipe :Pipe one" << "Date Sets" << "Print Error !";
    QTest::newRow("point to point Y") << GraphPage::StampaPY << "Pipe :Pipe one" << "Date Sets" << "Print error !";
    QTest::newRow("point to point X") << GraphPage::StampaPX << "Pipe :Pipe one" << "Date Sets" << "Print error !";
}

void TestComponentPages::pageTexts()
{
    QFETCH(GraphPage, page);
    QFETCH(QString, pipe);
    QFETCH(QString, head);
    QFETCH(QString, message);
    PagePipe calc;
    GraphPageInput in = calc.input(pageOption(page));
    in.caption = QStringLiteral("Y AXIS (Cumulative Displacement in respect of origin rotated of 30° from North)");
    RecordingCanvas canvas;
    QVERIFY(pageProcedure(page)(canvas, in));
    QCOMPARE(textAt(canvas, 7, 0.5), in.caption);
    QCOMPARE(textAt(canvas, 12.5, 1.3), pipe);
    QCOMPARE(textAt(canvas, 10.2, 24.2), head);
    QCOMPARE(textAt(canvas, 7, 27.3), QStringLiteral("Processed in respect of origin of 10/01/2020"));
    QCOMPARE(textAt(canvas, 18.4, 2.5), QStringLiteral("mm"));
    QCOMPARE(textAt(canvas, 1.0, 25.5), QStringLiteral("m"));
    QCOMPARE(textAt(canvas, 12.7, 24.8), in.maxima[2].ris.rightJustified(8, QLatin1Char(' '), true));

    // A printer error in the legend: the page's message, nothing more.
    canvas.clear();
    canvas.failOn(CanvasCall::Text, 482, 30);
    MsgBoxSeam::answer(vb::vbOK, message);
    QVERIFY(!pageProcedure(page)(canvas, in));
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{message});
    QVERIFY(!canvas.jobOpen());
    // Any other error: "Error n° " and the number, whichever of the four.
    calc.setRecords(2, pageExtension(page), {RecordElab{}, RecordElab{1, 3e38f, 3e38f, 0, 0}});
    readPageData(in, page, graphState());
    canvas.clear();
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 6"));
    QVERIFY(!pageProcedure(page)(canvas, in));
    QCOMPARE(canvas.jobsEnded(), 0);
    QCOMPARE(canvas.jobsKilled(), 1);
    QLM_VERIFY_SEAMS();
}

// A component of 0.05 m on the 80 mm range (cX 2) lies at x 20, beyond the
// frame, and is drawn there; 0.04 m at 12 m depth lies at (18, 27).
void TestComponentPages::pointsBeyondTheFrame()
{
    PagePipe pipe;
    RecordElab r1, r2, r3;
    r2.Profondita = 12;
    r2.X = 0.04f;
    r3.Profondita = 12;
    r3.X = 0.05f;
    pipe.setRecords(2, QStringLiteral(".dp"), {r1, r2, r3});
    RecordingCanvas canvas;
    QVERIFY(StampaPX(canvas, pipe.input(GraphOption::PointToPointX, {2})));
    const QList<CanvasCall> black = curveLines(canvas, QColor(0, 0, 0));
    QCOMPARE(black.size(), 2);
    QVERIFY(isLine(black.at(0), 10, 3, 18, 27));
    QVERIFY(isLine(black.at(1), 18, 27, 20, 27));
}

QLM_REGISTER_TEST(TestComponentPages)
#include "tst_componentpages.moc"
