// The side-by-side pages on the recording canvas: both double frames with
// their labels for several ranges, the two points of one record on each
// page (left and right graph) worked by hand from the page formulas, the
// rotation of the component pages, the displacement coefficient of the
// resultant whatever graph of the pair is on show, and the texts that set
// the five pages apart.
#include "pagefixture.h"

#include "printing/graphpages.h"
#include "printing/resultingazimuthpages.h"
#include "printing/sidebysidecomponentpages.h"

using namespace pagetest;

Q_DECLARE_METATYPE(GraphPage)
Q_DECLARE_METATYPE(GraphOption)

namespace {

constexpr double Pi = 3.14159265358979;

GraphPageInput flags(int depthFlag, int xFlag)
{
    GraphPageInput in;
    in.selected = GraphOption::Cumulative;
    in.depthRange = depthFlag >= 0 ? RangesY[size_t(depthFlag)] : 0.0;
    in.scalaX = xFlag + 1;
    return in;
}

// The depth labels of a frame: 13 at y 2.8 … 26.8, or none.
void verifyDepthLabels(const RecordingCanvas &canvas, double x, const QStringList &firstSecondLast)
{
    const QList<CanvasCall> labels = textsAtX(canvas, x);
    QCOMPARE(labels.size(), firstSecondLast.isEmpty() ? 0 : 13);
    if (firstSecondLast.isEmpty())
        return;
    QCOMPARE(labels.at(0).text, firstSecondLast.at(0));
    QVERIFY(near(labels.at(0).y, 2.8));
    QCOMPARE(labels.at(1).text, firstSecondLast.at(1));
    QCOMPARE(labels.at(12).text, firstSecondLast.at(2));
    QVERIFY(near(labels.at(12).y, 26.8));
}

// The labels along the top of a frame whose first tick stands at x0:
// five, 0.3 cm left of the ticks at x0, x0 + 2 … x0 + 8.
void verifyTopLabels(const RecordingCanvas &canvas, double x0, const QStringList &labels)
{
    QList<CanvasCall> top;
    for (const CanvasCall &c : textsAtY(canvas, 2.4))
        if (c.x > x0 - 0.5 && c.x < x0 + 8)
            top << c;
    QCOMPARE(top.size(), labels.size());
    for (qsizetype i = 0; i < top.size(); ++i) {
        QCOMPARE(top.at(i).text, labels.at(i));
        QVERIFY(near(top.at(i).x, x0 - 0.3 + 2 * i));
        QVERIFY(findLine(canvas, x0 + 2 * i, 3, x0 + 2 * i, 3.15));
    }
}

} // namespace

class TestSideBySidePages : public QObject {
    Q_OBJECT

private slots:
    void frames_data();
    void frames();
    void componentPoints_data();
    void componentPoints();
    void resultingAzimuthPoints_data();
    void resultingAzimuthPoints();
    void leftGraphThenRightGraph();
    void pageTexts_data();
    void pageTexts();
};

// Routine (the component pages' or the resulting and azimuth pages'),
// depth flag, displacement flag; depth labels (first, second, last) in both
// frames; displacement labels along the top of the left frame (half the
// range either side of the centre line, or 0 to the range) and of the
// right frame (the same, or 0° to 360° always).
void TestSideBySidePages::frames_data()
{
    QTest::addColumn<bool>("components");
    QTest::addColumn<int>("depthFlag");
    QTest::addColumn<int>("xFlag");
    QTest::addColumn<QStringList>("depth");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    const QStringList degrees{"   0°", "  90°", " 180°", " 270°", " 360°"};
    const QStringList m12{"   0", "   1", "  12"}, m60{"   0", "   5", "  60"}, m240{"   0", "  20", " 240"};
    const QStringList mm16{"  -8", "  -4", "   0", "   4", "   8"};
    const QStringList mm320{"-160", " -80", "   0", "  80", " 160"};
    const QStringList mm8000{"-4000", "-2000", "   0", "2000", "4000"};
    QTest::newRow("components, 12 m, 16 mm") << true << 0 << 0 << m12 << mm16 << mm16;
    QTest::newRow("components, 60 m, 320 mm") << true << 3 << 4 << m60 << mm320 << mm320;
    QTest::newRow("components, 240 m, 8000 mm") << true << 5 << 8 << m240 << mm8000 << mm8000;
    QTest::newRow("components, no flag") << true << -1 << -1 << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("resulting, 12 m, 16 mm") << false << 0 << 0 << m12
                                            << QStringList{"   0", "   4", "   8", "  12", "  16"} << degrees;
    QTest::newRow("resulting, 60 m, 8000 mm") << false << 3 << 8 << m60
                                              << QStringList{"   0", "2000", "4000", "6000", "8000"} << degrees;
    QTest::newRow("resulting, no flag") << false << -1 << -1 << QStringList{} << QStringList{} << degrees;
}

void TestSideBySidePages::frames()
{
    QFETCH(bool, components);
    QFETCH(int, depthFlag);
    QFETCH(int, xFlag);
    QFETCH(QStringList, depth);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    RecordingCanvas canvas;
    (components ? TracciaAssiXY_Affiancati : TracciaAssi_Ris_Azim_Affiancati)(canvas, flags(depthFlag, xFlag));
    // The solid line (centre line, or left edge) and the top edge of each
    // frame: width 3 on the left, 2 on the right.
    const double shift = components ? 4 : 0;
    QCOMPARE(findLine(canvas, 1.5 + shift, 3, 1.5 + shift, 27)->width, 3);
    QCOMPARE(findLine(canvas, 1.5, 3, 9.5, 3)->width, 3);
    QCOMPARE(findLine(canvas, 10.5 + shift, 3, 10.5 + shift, 27)->width, 2);
    QCOMPARE(findLine(canvas, 10.5, 3, 18.5, 3)->width, 2);
    QCOMPARE(dashedLines(canvas, false) + dashedLines(canvas, true), 2 * (25 + 9));
    verifyDepthLabels(canvas, 0.5, depth);
    verifyDepthLabels(canvas, 9.5, depth);
    verifyTopLabels(canvas, 1.5, left);
    verifyTopLabels(canvas, 10.5, right);
    if (!depth.isEmpty()) {
        QVERIFY(findLine(canvas, 1.5, 5, 2.15, 5));   // 0.65 cm on the left
        QVERIFY(findLine(canvas, 10.5, 5, 11.25, 5)); // 0.75 cm on the right
    }
    QCOMPARE(canvas.drawWidth(), 2);
    QCOMPARE(canvas.drawStyle(), PrinterCanvas::DrawStyle::Dashed);
}

// One record at depth 10 m with X 0.002 m and Y 0.004 m, after a record at
// depth 0 with no displacement; 80 mm (cX 2) and 24 m (cY 0.01): y 13; on
// the left 5.5 + (Y cos t - X sin t) x 50 x 2, on the right 14.5 + (X cos t
// + Y sin t) x 50 x 2.
void TestSideBySidePages::componentPoints_data()
{
    QTest::addColumn<GraphPage>("page");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    for (const GraphPage page : {GraphPage::StampaXY, GraphPage::StampaPXY}) {
        const char *name = page == GraphPage::StampaXY ? "cumulative" : "point to point";
        QTest::addRow("%s, 0°", name) << page << 0.0 << 5.9 << 14.7;
        QTest::addRow("%s, 30°", name) << page << 30.0 << 5.746410 << 14.873205;
        QTest::addRow("%s, 90°", name) << page << 90.0 << 5.3 << 14.9;
    }
}

void TestSideBySidePages::componentPoints()
{
    QFETCH(GraphPage, page);
    QFETCH(double, degrees);
    QFETCH(double, left);
    QFETCH(double, right);
    PagePipe pipe;
    graphState().Rotazione = Pi / 180 * degrees;
    const GraphPageInput in = pipe.oneRecord(page, pageOption(page), PagePipe::workedExample());
    RecordingCanvas canvas;
    QVERIFY(pageProcedure(page)(canvas, in));
    const QList<CanvasCall> black = curveLines(canvas, QColor(0, 0, 0));
    QCOMPARE(black.size(), 2);
    QVERIFY2(isLine(black.at(0), 5.5, 3, left, 13), qPrintable(describe(black.at(0))));
    QVERIFY2(isLine(black.at(1), 14.5, 3, right, 13), qPrintable(describe(black.at(1))));
}

// The graph on show, the displacement flag and its coefficient (cX), the
// record's resultant and azimuth: left at Ris x 50 x cX + 1.5, right at
// 10.5 + Azimut x 8 / 360, y at 10 x 100 x 0.01 + 3 = 13 (24 m). The
// resultant follows the displacement range even with an azimuth graph on
// show (whose own coefficient, 16/360, would put 0.020 m at 1.544).
void TestSideBySidePages::resultingAzimuthPoints_data()
{
    QTest::addColumn<GraphPage>("page");
    QTest::addColumn<GraphOption>("selected");
    QTest::addColumn<int>("xFlag");
    QTest::addColumn<float>("ris");
    QTest::addColumn<float>("azimut");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::newRow("cumulative, Cumul. Displacem.") << GraphPage::Stampa_RisAzim << GraphOption::Cumulative << 2 << 0.020f << 90.0f << 3.5 << 12.5;
    QTest::newRow("cumulative, Azimut Cum Displ") << GraphPage::Stampa_RisAzim << GraphOption::AzimuthCumulative << 2 << 0.020f << 90.0f << 3.5 << 12.5;
    QTest::newRow("cumulative, 16 mm, beyond the graph") << GraphPage::Stampa_RisAzim << GraphOption::AzimuthCumulative << 0 << 0.020f << 350.0f << 11.5 << 18.277778;
    QTest::newRow("point to point, Point to Point Displ") << GraphPage::Stampa_RisAzim_Punti << GraphOption::PointToPoint << 0 << 0.004f << 180.0f << 3.5 << 14.5;
    QTest::newRow("point to point, Azimut Point") << GraphPage::Stampa_RisAzim_Punti << GraphOption::AzimuthPointToPoint << 0 << 0.004f << 180.0f << 3.5 << 14.5;
    QTest::newRow("verticality, Verticality") << GraphPage::Stampa_Vert_Azim << GraphOption::Verticality << 3 << 0.080f << 270.0f << 5.5 << 16.5;
    QTest::newRow("verticality, Azimut verticality") << GraphPage::Stampa_Vert_Azim << GraphOption::AzimuthVerticality << 3 << 0.080f << 270.0f << 5.5 << 16.5;
}

void TestSideBySidePages::resultingAzimuthPoints()
{
    QFETCH(GraphPage, page);
    QFETCH(GraphOption, selected);
    QFETCH(int, xFlag);
    QFETCH(float, ris);
    QFETCH(float, azimut);
    QFETCH(double, left);
    QFETCH(double, right);
    PagePipe pipe;
    RecordElab example;
    example.Profondita = 10;
    example.Ris = ris;
    example.Azimut = azimut;
    GraphPageInput in = pipe.oneRecord(page, selected, example);
    in.scalaX = xFlag + 1;
    RecordingCanvas canvas;
    QVERIFY(pageProcedure(page)(canvas, in));
    // The curves follow the axes, whose last text is the 360° label.
    const QList<CanvasCall> black =
        linesBetween(canvas, std::max(indexOfOp(canvas, CanvasCall::Picture), indexOfText(canvas, QStringLiteral(" 360°"))),
                     indexOfText(canvas, QStringLiteral("Date Sets")), QColor(0, 0, 0));
    QCOMPARE(black.size(), 2);
    QVERIFY2(isLine(black.at(0), 1.5, 3, left, 13), qPrintable(describe(black.at(0))));
    QVERIFY2(isLine(black.at(1), 10.5, 3, right, 13), qPrintable(describe(black.at(1))));
}

// Every set on the left graph first, then every set on the right, each
// from the last row of Sets to the first; the legend lists the dates.
void TestSideBySidePages::leftGraphThenRightGraph()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    QVERIFY(StampaXY(canvas, pipe.input(GraphOption::CumulativeX, {1, 2}, GraphPage::StampaXY)));
    const QList<CanvasCall> black = curveLines(canvas, QColor(0, 0, 0));
    const QList<CanvasCall> navy = curveLines(canvas, QColor(0, 0, 128));
    QCOMPARE(black.size(), 10);
    QCOMPARE(navy.size(), 10);
    // Left graph: x below 10; right graph: beyond.
    QString sequence;
    const QList<CanvasCall> &calls = canvas.calls();
    for (qsizetype i = indexOfOp(canvas, CanvasCall::Picture); i < indexOfText(canvas, QStringLiteral("Date Sets")); ++i) {
        if (calls.at(i).op != CanvasCall::Polyline)
            continue;
        const CanvasCall &c = calls.at(i);
        const QChar set = c.colour == QColor(0, 0, 0) ? QLatin1Char('k') : QLatin1Char('n');
        const QChar side = c.x < 10 ? QLatin1Char('L') : QLatin1Char('R');
        const QString token = QString(side) + set;
        if (!sequence.endsWith(token))
            sequence += token;
    }
    QCOMPARE(sequence, QStringLiteral("LkLnRkRn"));
    QCOMPARE(textAt(canvas, 17.0, 24.8), PagePipe::date(2));
    QCOMPARE(textAt(canvas, 17.0, 25.1), PagePipe::date(1));
}

// Title, pipe prefix, footer, unit captions, the picture's place and the
// message of each page.
void TestSideBySidePages::pageTexts_data()
{
    QTest::addColumn<GraphPage>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<bool>("pictureFirst");
    QTest::addColumn<QStringList>("units"); // "x;y;text"
    const QStringList components{"18.9;2.5;mm", "0.5;25.5;m"};
    const QStringList resulting{"18.9;3.5;Deg", "9.6;3.5;mm", "0.5;25.5;m"};
    QTest::newRow("Y and X, cumulative") << GraphPage::StampaXY << "Y AND X AXIS (Cumulative Displacement)"
                                         << "Pipe :Pipe one" << true << false << components;
    QTest::newRow("Y and X, point to point") << GraphPage::StampaPXY << "Y AND X AXIS (Point to Point Displacement)"
                                             << "Pipe :Pipe one" << true << false << components;
    QTest::newRow("resulting and azimut, cumulative") << GraphPage::Stampa_RisAzim << "Resulting and Azimut (Cumulative Displacement)"
                                                      << "Pipe :Pipe one" << true << true << resulting;
    QTest::newRow("resulting and azimut, point to point") << GraphPage::Stampa_RisAzim_Punti << "Resulting and Azimut (Point to Point Displacement)"
                                                          << "Pipe : Pipe one" << true << false << resulting;
    QTest::newRow("verticality and azimut") << GraphPage::Stampa_Vert_Azim << "Verticality and Azimut"
                                            << "Pipe :Pipe one" << false << true << resulting;
}

void TestSideBySidePages::pageTexts()
{
    QFETCH(GraphPage, page);
    QFETCH(QString, title);
    QFETCH(QString, pipe);
    QFETCH(bool, footer);
    QFETCH(bool, pictureFirst);
    QFETCH(QStringList, units);
    PagePipe calc;
    GraphPageInput in = calc.input(pageOption(page), {0, 1, 2}, page);
    in.txtUmX = QStringLiteral("mm");
    RecordingCanvas canvas;
    QVERIFY(pageProcedure(page)(canvas, in));
    QCOMPARE(textAt(canvas, 7, 0.5), title);
    QCOMPARE(textAt(canvas, 12.5, 1.3), pipe);
    QCOMPARE(textAt(canvas, 7, 27.3) != noTextAt(7, 27.3), footer);
    for (const QString &u : units) {
        const QStringList e = u.split(QLatin1Char(';'));
        QCOMPARE(textAt(canvas, e.at(0).toDouble(), e.at(1).toDouble()), e.at(2));
    }
    const qsizetype picture = indexOfOp(canvas, CanvasCall::Picture);
    QCOMPARE(canvas.calls().at(picture - 1).op == CanvasCall::Scale, pictureFirst);
    QCOMPARE(textAt(canvas, 16.2, 24.2), QStringLiteral("Date Sets"));
    QVERIFY(!canvas.findText(QStringLiteral("Max")));

    canvas.clear();
    canvas.failOn(CanvasCall::Polyline, 484, 4);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Print error !"));
    QVERIFY(!pageProcedure(page)(canvas, in));
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Print error !")});
    QVERIFY(!canvas.jobOpen());
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestSideBySidePages)
#include "tst_sidebysidepages.moc"
