// The single depth-profile pages on the recording canvas, for the
// calculated pipe: the axes of every range, and the points of the sets,
// the legend rows, the footer and the units of "&Verticality" to "Point to
// Point Displ" and of "Azimut Point". Expected positions come from the
// page formulas applied by hand to the records the calculation wrote:
// x = Ris x 100 x cX + 2 (cX 2 for 80 mm, 0.5 for 320 mm), or Azimut x
// 16/360 + 2 on an azimuth graph; y = Profondita x 100 x 0.02 + 3 (12 m).
#include "pagefixture.h"

#include "printing/profilepages.h"

using namespace pagetest;

Q_DECLARE_METATYPE(GraphOption)

class TestProfilePages : public QObject {
    Q_OBJECT

private slots:
    void axes_data();
    void axes();
    void curvesOfTheSets_data();
    void curvesOfTheSets();
    void azimuthAcrossNorth();
    void nineSetsAndTheirLegend();
    void missingFileKeepsItsLegendRow();
    void azimutPointPage();
};

// Depth flag, displacement flag, graph on show; the labels expected along
// the left (first, second, last) and the top (first and last); the
// vertical grid lines.
void TestProfilePages::axes_data()
{
    QTest::addColumn<int>("depthFlag");
    QTest::addColumn<int>("xFlag");
    QTest::addColumn<GraphOption>("selected");
    QTest::addColumn<QStringList>("depthLabels");
    QTest::addColumn<QStringList>("topLabels");
    QTest::addColumn<int>("verticals");
    // 12 m over 24 cm: 0.5 m a cm, a label every 2 cm; 16 mm over 16 cm.
    QTest::newRow("12 m, 16 mm") << 0 << 0 << GraphOption::Cumulative
                                 << QStringList{"   0", "   1", "  12"} << QStringList{"   0", "  16"} << 9;
    QTest::newRow("60 m, 8000 mm") << 3 << 8 << GraphOption::PointToPoint
                                   << QStringList{"   0", "   5", "  60"} << QStringList{"   0", "8000"} << 9;
    QTest::newRow("240 m, 320 mm") << 5 << 4 << GraphOption::Verticality
                                   << QStringList{"   0", "  20", " 240"} << QStringList{"   0", " 320"} << 9;
    QTest::newRow("azimut verticality") << 1 << 3 << GraphOption::AzimuthVerticality
                                        << QStringList{"   0", "   2", "  24"}
                                        << QStringList{"0° (EAST)", "360° (EAST)"} << 5;
    QTest::newRow("azimut cumulative") << 2 << 3 << GraphOption::AzimuthCumulative
                                       << QStringList{"   0", "   4", "  48"}
                                       << QStringList{"0° (EAST)", "360° (EAST)"} << 5;
    QTest::newRow("azimut point") << 4 << 3 << GraphOption::AzimuthPointToPoint
                                  << QStringList{"   0", "  10", " 120"}
                                  << QStringList{"0° (EAST)", "360° (EAST)"} << 9;
    QTest::newRow("no flag") << -1 << -1 << GraphOption::Cumulative << QStringList{} << QStringList{} << 9;
}

void TestProfilePages::axes()
{
    QFETCH(int, depthFlag);
    QFETCH(int, xFlag);
    QFETCH(GraphOption, selected);
    QFETCH(QStringList, depthLabels);
    QFETCH(QStringList, topLabels);
    QFETCH(int, verticals);
    GraphPageInput in;
    in.selected = selected;
    in.depthRange = depthFlag >= 0 ? RangesY[size_t(depthFlag)] : 0.0;
    in.scalaX = xFlag + 1;
    RecordingCanvas canvas;
    canvas.setFont(QStringLiteral("courier new"), 8, true);
    TracciaAssiNorm(canvas, in);

    // The two heavy edges only; the right and bottom sides are grid lines.
    const QList<CanvasCall> heavy = [&] {
        QList<CanvasCall> out;
        for (const CanvasCall &c : canvas.calls(CanvasCall::Line))
            if (c.width == 3)
                out << c;
        return out;
    }();
    QCOMPARE(heavy.size(), 2);
    QVERIFY(isLine(heavy.at(0), 2, 3, 2, 27));
    QVERIFY(isLine(heavy.at(1), 2, 3, 18, 3));
    QCOMPARE(dashedLines(canvas, false), 13);
    QCOMPARE(dashedLines(canvas, true), verticals);

    const QList<CanvasCall> left = textsAtX(canvas, 1.0);
    QCOMPARE(left.size(), depthLabels.isEmpty() ? 0 : 13);
    if (!depthLabels.isEmpty()) {
        QCOMPARE(left.at(0).text, depthLabels.at(0));
        QCOMPARE(left.at(1).text, depthLabels.at(1));
        QCOMPARE(left.at(12).text, depthLabels.at(2));
        QVERIFY(near(left.at(0).y, 2.8) && near(left.at(12).y, 26.8));
        QVERIFY(findLine(canvas, 2, 27, 2.15, 27));
    }
    const QList<CanvasCall> top = textsAtY(canvas, 2.4);
    if (topLabels.isEmpty()) {
        QVERIFY(top.isEmpty());
    } else if (isAzimuthGraph(selected)) {
        QCOMPARE(top.size(), 5);
        QCOMPARE(top.first().text, topLabels.at(0));
        QVERIFY(near(top.first().x, 1.7));
        QCOMPARE(top.at(1).text, QStringLiteral("90° (NORTH)"));
        QVERIFY(near(top.at(1).x, 5.3));
        QCOMPARE(top.last().text, topLabels.at(1));
        QVERIFY(near(top.last().x, 17.3));
        QVERIFY(findLine(canvas, 6, 3, 6, 3.15));
        QVERIFY(!findLine(canvas, 4, 3, 4, 3.15));
    } else {
        QCOMPARE(top.size(), 9);
        QCOMPARE(top.first().text, topLabels.at(0));
        QVERIFY(near(top.first().x, 1.4));
        QCOMPARE(top.last().text, topLabels.at(1));
        QVERIFY(near(top.last().x, 17.4));
        QVERIFY(findLine(canvas, 4, 3, 4, 3.15));
    }
    QCOMPARE(canvas.drawWidth(), 2);
    QCOMPARE(canvas.drawStyle(), PrinterCanvas::DrawStyle::Dashed);
}

// The graph on show, its result file, whether it plots the azimuth, the
// displacement flag, and whether the footer prints.
void TestProfilePages::curvesOfTheSets_data()
{
    QTest::addColumn<GraphOption>("selected");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("azimuth");
    QTest::addColumn<double>("cX");
    QTest::addColumn<bool>("footer");
    QTest::newRow("verticality") << GraphOption::Verticality << ".s" << false << 0.5 << false;
    QTest::newRow("azimut verticality") << GraphOption::AzimuthVerticality << ".s" << true << 16 / 360.0 << false;
    QTest::newRow("cumulative") << GraphOption::Cumulative << ".ds" << false << 2.0 << true;
    QTest::newRow("azimut cumulative") << GraphOption::AzimuthCumulative << ".ds" << true << 16 / 360.0 << true;
    QTest::newRow("point to point") << GraphOption::PointToPoint << ".dp" << false << 2.0 << true;
}

void TestProfilePages::curvesOfTheSets()
{
    QFETCH(GraphOption, selected);
    QFETCH(QString, ext);
    QFETCH(bool, azimuth);
    QFETCH(double, cX);
    QFETCH(bool, footer);
    PagePipe pipe;
    GraphPageInput in = pipe.input(selected, {1, 2});
    if (selected == GraphOption::Verticality)
        in.scalaX = 5; // 320 mm: the verticality leans more than 80 mm
    RecordingCanvas canvas;
    QVERIFY(StampaGraficiNorm(canvas, in));

    const auto point = [&](const RecordElab &r) {
        return std::pair{azimuth ? r.Azimut * cX + 2 : r.Ris * 100 * cX + 2, r.Profondita * 100 * 0.02 + 3};
    };
    // Measurement 2, the last row: k = 0, black, no markers, 2 wide.
    const QList<RecordElab> last = pipe.records(2, ext);
    QCOMPARE(last.size(), 6);
    const QList<CanvasCall> black = curveLines(canvas, QColor(0, 0, 0));
    QCOMPARE(black.size(), 5);
    for (int j = 2; j <= 6; ++j) {
        const auto [x1, y1] = point(last.at(j - 2));
        const auto [x2, y2] = point(last.at(j - 1));
        QVERIFY2(isLine(black.at(j - 2), x1, y1, x2, y2), qPrintable(describe(black.at(j - 2))));
        QCOMPARE(black.at(j - 2).width, 2);
    }
    // Measurement 1: k = 1, navy circles on records 2, 4, 6.
    const QList<RecordElab> first = pipe.records(1, ext);
    const QList<CanvasCall> circles = canvas.calls(CanvasCall::Circle);
    QCOMPARE(circles.size(), 3 + 1); // and the legend's
    for (int m = 0; m < 3; ++m) {
        const auto [x, y] = point(first.at(2 * m + 1));
        QVERIFY(near(circles.at(m).x, x) && near(circles.at(m).y, y));
        QCOMPARE(circles.at(m).colour, QColor(0, 0, 128));
    }
    // Legend: row 1 the last set, row 2 the first.
    QCOMPARE(textAt(canvas, 11.0, 24.8), PagePipe::date(2));
    QCOMPARE(textAt(canvas, 11.0, 25.1), PagePipe::date(1));
    QCOMPARE(textAt(canvas, 12.7, 24.8), in.maxima[1].ris.rightJustified(8, QLatin1Char(' '), true));
    QCOMPARE(textAt(canvas, 12.7, 25.1), in.maxima[0].ris.rightJustified(8, QLatin1Char(' '), true));
    QCOMPARE(textAt(canvas, 10.2, 24.2), QStringLiteral("Date Sets"));
    // Header, footer and units of this page.
    QCOMPARE(textAt(canvas, 7, 0.5), in.caption);
    QCOMPARE(textAt(canvas, 12.5, 1.3), QStringLiteral("Pipe : Pipe one"));
    QCOMPARE(textAt(canvas, 7, 27.3) != noTextAt(7, 27.3), footer);
    if (azimuth) {
        QCOMPARE(textAt(canvas, 18.5, 2.9), QStringLiteral("Deg"));
        QCOMPARE(textAt(canvas, 0.5, 25.5), QStringLiteral("m"));
    } else {
        QCOMPARE(textAt(canvas, 18.4, 2.5), QStringLiteral("mm"));
        QCOMPARE(textAt(canvas, 1.0, 25.5), QStringLiteral("m"));
    }
    QLM_VERIFY_SEAMS();
}

// Two records whose azimuth passes North of East (350° then 10°): one
// segment across the frame, from 350 x 16/360 + 2 = 17.5556 to 10 x 16/360
// + 2 = 2.4444, at depths 1 m and 2 m (y 5 and 7).
void TestProfilePages::azimuthAcrossNorth()
{
    PagePipe pipe;
    RecordElab a, b;
    a.Profondita = 1;
    a.Azimut = 350;
    b.Profondita = 2;
    b.Azimut = 10;
    pipe.setRecords(2, QStringLiteral(".ds"), {a, b});
    RecordingCanvas canvas;
    QVERIFY(StampaGraficiNorm(canvas, pipe.input(GraphOption::AzimuthCumulative, {2})));
    const QList<CanvasCall> black = curveLines(canvas, QColor(0, 0, 0));
    QCOMPARE(black.size(), 1);
    QVERIFY2(isLine(black.first(), 17.555556, 5, 2.444444, 7), qPrintable(describe(black.first())));
}

// Nine sets (measurement 1 nine times, dated apart): row 1 of Sets is
// k = 8, grey asterisks on a 1-pixel curve, in legend row 9 at y 27.2 with
// its sample line at 27.3, level with the footer; the last row is black.
void TestProfilePages::nineSetsAndTheirLegend()
{
    PagePipe pipe;
    GraphPageInput in = pipe.input(GraphOption::Cumulative, {1});
    in.sets.clear();
    for (int i = 1; i <= 9; ++i) {
        in.sets << SetRow{baseName(1), QStringLiteral("0%1/01/2021").arg(i)};
        in.maxima[size_t(i - 1)] = MaximaLabels{true, QString::number(i), QString(), QString()};
    }
    readPageData(in, GraphPage::StampaGraficiNorm, graphState());
    RecordingCanvas canvas;
    QVERIFY(StampaGraficiNorm(canvas, in));
    const QColor grey(128, 128, 128);
    // Black first, grey last, on top of the others.
    QList<CanvasCall> curves;
    const QList<CanvasCall> &calls = canvas.calls();
    for (qsizetype i = indexOfOp(canvas, CanvasCall::Picture) + 1; i < indexOfText(canvas, QStringLiteral("Date Sets")); ++i)
        for (const CanvasCall &c : asStrokes(calls.at(i)))
            if (c.op == CanvasCall::Line)
                curves << c;
    QCOMPARE(curves.first().colour, QColor(0, 0, 0));
    QCOMPARE(curves.last().colour, grey);
    QCOMPARE(curves.last().width, 1); // the segment after the last asterisk
    QCOMPARE(textAt(canvas, 11.0, 27.2), QStringLiteral("01/01/2021"));
    QCOMPARE(textAt(canvas, 12.7, 27.2), QStringLiteral("       1"));
    QCOMPARE(textAt(canvas, 11.0, 24.8), QStringLiteral("09/01/2021"));
    QCOMPARE(textAt(canvas, 12.7, 24.8), QStringLiteral("       9"));
    const std::optional<CanvasCall> sample9 = findLine(canvas, 10.0, 27.3, 10.7, 27.3);
    QVERIFY(sample9);
    QCOMPARE(sample9->colour, grey);
    QVERIFY(findLine(canvas, 10.3, 27.3, 10.4, 27.3)); // the asterisk's bar
    QVERIFY(textAt(canvas, 7, 27.3) != noTextAt(7, 27.3));
}

// A set whose ".ds" is missing draws no curve, keeps its legend row, and
// no ".ds" appears for it.
void TestProfilePages::missingFileKeepsItsLegendRow()
{
    PagePipe pipe;
    QVERIFY(QFile::remove(pipe.path(2, QStringLiteral(".ds"))));
    RecordingCanvas canvas;
    QVERIFY(StampaGraficiNorm(canvas, pipe.input(GraphOption::Cumulative, {1, 2})));
    QVERIFY(curveLines(canvas, QColor(0, 0, 0)).isEmpty());
    QCOMPARE(curveLines(canvas, QColor(0, 0, 128)).size(), 5);
    QCOMPARE(textAt(canvas, 11.0, 24.8), PagePipe::date(2));
    QVERIFY(!QFile::exists(pipe.path(2, QStringLiteral(".ds"))));
    QCOMPARE(QDir(pipe.folder).entryList({QStringLiteral("00000002.*")}, QDir::Files).size(), 7); // its readings and six result files
}

// "Azimut Point": the ".dp" azimuths at Azimut x 16/360 + 2, the pipe
// label after "Pipe :" with no blank, the footer always, and its own
// print-error message.
void TestProfilePages::azimutPointPage()
{
    PagePipe pipe;
    GraphPageInput in = pipe.input(GraphOption::AzimuthPointToPoint, {2});
    in.caption = QStringLiteral("AZIMUT (Anticlockwise Angle between Point to Point Resulting and East)");
    RecordingCanvas canvas;
    QVERIFY(StampaAzimutPunti(canvas, in));
    const QList<RecordElab> dp = pipe.records(2, QStringLiteral(".dp"));
    const QList<CanvasCall> black = curveLines(canvas, QColor(0, 0, 0));
    QCOMPARE(black.size(), 5);
    for (int j = 2; j <= 6; ++j)
        QVERIFY(isLine(black.at(j - 2), dp.at(j - 2).Azimut * 16 / 360.0 + 2, dp.at(j - 2).Profondita * 2 + 3,
                       dp.at(j - 1).Azimut * 16 / 360.0 + 2, dp.at(j - 1).Profondita * 2 + 3));
    QCOMPARE(textAt(canvas, 7, 0.5), in.caption);
    QCOMPARE(textAt(canvas, 12.5, 1.3), QStringLiteral("Pipe :Pipe one"));
    QCOMPARE(textAt(canvas, 7, 27.3), QStringLiteral("Processed in respect of origin of 10/01/2020"));
    QCOMPARE(textAt(canvas, 18.5, 2.9), QStringLiteral("Deg"));
    // Nine vertical grid lines: the compass ticks sit on every second one.
    QCOMPARE(dashedLines(canvas, true), 9);

    canvas.clear();
    canvas.failOn(CanvasCall::Line, 482, 30);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Print error!"));
    QVERIFY(!StampaAzimutPunti(canvas, in));
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Print error!")});
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestProfilePages)
#include "tst_profilepages.moc"
