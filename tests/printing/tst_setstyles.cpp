// The set styles, the curves of the sets and the legend block on the
// recording canvas: every marker in both forms, the marking of the
// records, the pen widths, missing result files, and the three legend
// layouts with their rows and maxima fields.
#include "pagefixture.h"

#include "printing/legend.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

using namespace pagetest;

Q_DECLARE_METATYPE(MarkerForm)
Q_DECLARE_METATYPE(GraphPage)

namespace {

using Stroke = std::array<double, 4>;

// The strokes of a marker centred on (5, 5), as offsets drawn from the
// marker table: d = 0.05, the plus and the X reach 0.071 on a curve.
QList<Stroke> markerStrokes(int k, MarkerForm form)
{
    const double d = 0.05, e = form == MarkerForm::Curve ? 0.071 : 0.05;
    const double x = 5, y = 5;
    const QList<Stroke> square{{x - d, y - d, x + d, y - d},
                               {x + d, y - d, x + d, y + d},
                               {x + d, y + d, x - d, y + d},
                               {x - d, y + d, x - d, y - d}};
    const QList<Stroke> box{{x - d, y - d, x + d, y + d}};
    const QList<Stroke> diagonals{{x - d, y - d, x + d, y + d}, {x + d, y - d, x - d, y + d}};
    switch (k) {
    case 1:
        return {{x, y, d, 0}}; // circle: centre and radius
    case 2:
        return form == MarkerForm::Curve ? square + diagonals : diagonals + box;
    case 3:
        return {{x - e, y, x + e, y}, {x, y - e, x, y + e}};
    case 4:
        return {{x - e, y - e, x + e, y + e}, {x + e, y - e, x - e, y + e}};
    case 5:
        return form == MarkerForm::Curve ? square : box;
    case 6:
        return form == MarkerForm::Curve
                   ? QList<Stroke>{{x - d, y - d, x + d, y - d}, {x + d, y - d, x, y + d}, {x, y + d, x - d, y - d}}
                   : QList<Stroke>{{x - d, y - d, x, y + d}, {x, y + d, x + d, y - d}, {x - d, y - d, x + d, y - d}};
    case 7:
        return form == MarkerForm::Curve
                   ? QList<Stroke>{{x - d, y + d, x + d, y + d}, {x + d, y + d, x, y - d}, {x, y - d, x - d, y + d}}
                   : QList<Stroke>{{x - d, y + d, x, y - d}, {x, y - d, x + d, y + d}, {x - d, y + d, x + d, y + d}};
    case 8:
        return {{x - d, y, x + d, y}, {x, y - d, x, y + d}, {x - d, y - d, x + d, y + d}, {x + d, y - d, x - d, y + d}};
    default:
        return {};
    }
}

QColor colourOf(int k)
{
    const int rgb[9][3] = {{0, 0, 0},     {0, 0, 128},   {0, 128, 0},
                           {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
                           {128, 128, 0}, {192, 192, 192}, {128, 128, 128}};
    return QColor(rgb[k][0], rgb[k][1], rgb[k][2]);
}

// A page input over the pipe with the sets chosen, and a context to draw on.
struct Drawing {
    RecordingCanvas canvas;
    GraphPageInput in;
    PageContext ctx{canvas, in, QString(), QStringLiteral("arial"), 9};
};

// x = 10 + record number, y = 3 + record number: record j lies at depth j
// m, and its resultant is j mm (the plan view's radius).
PagePoint byRecordNumber(const QPointF &p)
{
    return pagePoint(10 + p.y(), 3 + p.y());
}

QList<RecordElab> numbered(int count)
{
    QList<RecordElab> records;
    for (int j = 1; j <= count; ++j) {
        RecordElab r;
        r.Profondita = float(j);
        r.Ris = float(j / 1000.0);
        records << r;
    }
    return records;
}

// The curves of the page's graph for the input's sets as they now stand.
void readCurves(GraphPageInput &in, GraphPage page)
{
    readPageData(in, page, graphState());
}

} // namespace

class TestSetStyles : public QObject {
    Q_OBJECT

private slots:
    void colours();
    void markers_data();
    void markers();
    void curveMarking_data();
    void curveMarking();
    void planViewMarksEveryRecord();
    void singlePointMarked_data();
    void singlePointMarked();
    void singlePointOnEveryPage_data();
    void singlePointOnEveryPage();
    void penWidthsOfTheSets();
    void missingResultFileIsNoRecords();
    void legendSingleGraph();
    void legendTwoGraph();
    void legendTimeHistory_data();
    void legendTimeHistory();
    void legendRowFields_data();
    void legendRowFields();
};

void TestSetStyles::colours()
{
    for (int k = 0; k < 9; ++k)
        QCOMPARE(ColoriSet(k), colourOf(k));
}

void TestSetStyles::markers_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<MarkerForm>("form");
    for (int k = 0; k < 9; ++k) {
        QTest::addRow("k %d on a curve", k) << k << MarkerForm::Curve;
        QTest::addRow("k %d in the legend", k) << k << MarkerForm::Legend;
    }
}

void TestSetStyles::markers()
{
    QFETCH(int, k);
    QFETCH(MarkerForm, form);
    RecordingCanvas canvas;
    canvas.setDrawWidth(2);
    DisegnaSimboloSet(canvas, k, 5, 5, form);
    const QList<CanvasCall> drawn = strokes(canvas);
    const QList<Stroke> expected = markerStrokes(k, form);
    QCOMPARE(drawn.size(), expected.size());
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const CanvasCall &c = drawn.at(i);
        const Stroke &e = expected.at(i);
        const double x2 = c.op == CanvasCall::Circle ? c.x2 : c.x2;
        QVERIFY2(near(c.x, e[0]) && near(c.y, e[1]) && near(x2, e[2])
                     && (c.op == CanvasCall::Circle || near(c.y2, e[3])),
                 qPrintable(describe(c)));
        QCOMPARE(c.colour, colourOf(k));
        QCOMPARE(c.width, 2);
    }
}

// Depth profiles: record 1 starts the curve, markers on records 2, 4 …,
// each drawn before the segment that ends there; an odd last record has
// no marker. A single record is a single point: it has its marker.
void TestSetStyles::curveMarking_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("segments");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("none") << 0 << 0 << QList<int>{};
    QTest::newRow("one") << 1 << 0 << QList<int>{1};
    QTest::newRow("two") << 2 << 1 << QList<int>{2};
    QTest::newRow("three") << 3 << 2 << QList<int>{2};
    QTest::newRow("four") << 4 << 3 << QList<int>{2, 4};
}

void TestSetStyles::curveMarking()
{
    QFETCH(int, records);
    QFETCH(int, segments);
    QFETCH(QList<int>, marked);
    PagePipe pipe;
    pipe.setRecords(1, QStringLiteral(".dp"), numbered(records));
    Drawing d;
    d.in = pipe.input(GraphOption::PointToPoint, {1, 2}); // measurement 1 is k = 1: navy circles
    d.in.sets.removeLast();
    d.in.sets.append(SetRow{QStringLiteral("00000009"), QStringLiteral("x")}); // no files: k = 0 draws nothing
    readCurves(d.in, GraphPage::StampaGraficiNorm);
    TracciaCurveSet(d.ctx, d.in.curves.value(0), byRecordNumber, Marking::EverySecondRecord);

    const QList<CanvasCall> navy = linesIn(d.canvas, colourOf(1));
    const QList<CanvasCall> circles = d.canvas.calls(CanvasCall::Circle);
    QCOMPARE(navy.size(), segments);
    QCOMPARE(circles.size(), marked.size());
    for (int s = 0; s < segments; ++s) // segment s joins records s + 1 and s + 2
        QVERIFY(isLine(navy.at(s), 11 + s, 4 + s, 12 + s, 5 + s));
    for (int m = 0; m < marked.size(); ++m) {
        QVERIFY(near(circles.at(m).x, 10 + marked.at(m)) && near(circles.at(m).y, 3 + marked.at(m)));
        QCOMPARE(circles.at(m).x2, 0.05);
        QCOMPARE(circles.at(m).colour, colourOf(1));
    }
    // The markers come first, then the set's curve as one stroke through
    // every record.
    const QList<CanvasCall> polylines = d.canvas.calls(CanvasCall::Polyline);
    QCOMPARE(polylines.size(), segments > 0 ? 1 : 0);
    if (segments > 0) {
        QCOMPARE(polylines.first().points.size(), records);
        QCOMPARE(polylines.first().colour, colourOf(1));
        const qsizetype curve = indexOfOp(d.canvas, CanvasCall::Polyline);
        for (qsizetype i = curve; i < d.canvas.calls().size(); ++i)
            QVERIFY(d.canvas.calls().at(i).op != CanvasCall::Circle);
    }
}

// The plan view: every record carries the marker, the first segment runs
// from the first point to itself.
void TestSetStyles::planViewMarksEveryRecord()
{
    PagePipe pipe;
    pipe.setRecords(1, QStringLiteral(".ds"), numbered(3));
    Drawing d;
    d.in = pipe.input(GraphOption::Polar, {1, 2});
    d.in.sets.last().base = QStringLiteral("00000009");
    readCurves(d.in, GraphPage::Stampa_Polare_Bis);
    TracciaCurveSet(d.ctx, d.in.curves.value(0), byRecordNumber, Marking::EveryRecord);
    const QList<CanvasCall> navy = linesIn(d.canvas, colourOf(1));
    QCOMPARE(navy.size(), 3);
    QVERIFY(isLine(navy.at(0), 11, 4, 11, 4));
    QVERIFY(isLine(navy.at(1), 11, 4, 12, 5));
    QVERIFY(isLine(navy.at(2), 12, 5, 13, 6));
    QCOMPARE(d.canvas.calls(CanvasCall::Circle).size(), 3);
}

// A curve of a single distinct point (one record, or every record alike)
// would print as a dot of the pen's width: it carries a marker, as on
// screen, where its marking left it none. The set at k = 0 has no marker
// of its own and takes a circle of 0.05 cm in black, 2 wide; the others
// their own. The marker comes before the curve's stroke.
void TestSetStyles::singlePointMarked_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("alike");
    // The circles drawn: centre (11, 4), record 1's place.
    QTest::addColumn<int>("circles");
    QTest::addColumn<int>("width");
    QTest::newRow("depth, one record, k 0") << false << 0 << 1 << true << 1 << 2;
    QTest::newRow("depth, one record, k 1") << false << 1 << 1 << true << 1 << 2;
    QTest::newRow("depth, three alike, k 0") << false << 0 << 3 << true << 1 << 2;
    QTest::newRow("depth, three alike, k 1: record 2's") << false << 1 << 3 << true << 1 << 2;
    QTest::newRow("depth, two apart, k 0: none") << false << 0 << 2 << false << 0 << 0;
    QTest::newRow("plan, one record, k 0") << true << 0 << 1 << true << 1 << 2;
    QTest::newRow("plan, three alike, k 0") << true << 0 << 3 << true << 1 << 2;
    QTest::newRow("plan, three alike, k 1: every record's") << true << 1 << 3 << true << 3 << 2;
    QTest::newRow("plan, two apart, k 0: none") << true << 0 << 2 << false << 0 << 0;
}

void TestSetStyles::singlePointMarked()
{
    QFETCH(bool, plan);
    QFETCH(int, k);
    QFETCH(int, records);
    QFETCH(bool, alike);
    QFETCH(int, circles);
    QFETCH(int, width);
    PagePipe pipe;
    const QString ext = plan ? QStringLiteral(".ds") : QStringLiteral(".dp");
    QList<RecordElab> written = numbered(records);
    if (alike)
        for (RecordElab &r : written)
            r = written.first();
    pipe.setRecords(1, ext, written);
    Drawing d;
    // Measurement 1 alone is k = 0; before measurement 2 it is k = 1.
    d.in = pipe.input(plan ? GraphOption::Polar : GraphOption::PointToPoint,
                      k == 0 ? QList<int>{1} : QList<int>{1, 2});
    if (k == 1)
        d.in.sets.last().base = QStringLiteral("00000009"); // no files: nothing of k = 0
    readCurves(d.in, plan ? GraphPage::Stampa_Polare_Bis : GraphPage::StampaGraficiNorm);
    TracciaCurveSet(d.ctx, d.in.curves.value(0), byRecordNumber,
                    plan ? Marking::EveryRecord : Marking::EverySecondRecord);

    const QList<CanvasCall> drawn = d.canvas.calls(CanvasCall::Circle);
    QCOMPARE(drawn.size(), circles);
    for (const CanvasCall &c : drawn) {
        QVERIFY2(near(c.x, 11) && near(c.y, 4) && near(c.x2, 0.05), qPrintable(describe(c)));
        QCOMPARE(c.colour, colourOf(k));
        QCOMPARE(c.width, width);
        QCOMPARE(c.style, PrinterCanvas::DrawStyle::Solid);
    }
    if (circles > 0) {
        const qsizetype curve = indexOfOp(d.canvas, CanvasCall::Polyline);
        QVERIFY(curve < 0 || indexOfOp(d.canvas, CanvasCall::Circle) < curve);
    }
}

// Every page that draws its curves through TracciaCurveSet prints a set of
// one record with its marker, once a graph: measurement 2 alone (k = 0, a
// black circle of 0.05 cm, 2 wide).
void TestSetStyles::singlePointOnEveryPage_data()
{
    QTest::addColumn<GraphPage>("page");
    QTest::addColumn<int>("markers");
    using P = GraphPage;
    QTest::newRow("StampaGraficiNorm") << P::StampaGraficiNorm << 1;
    QTest::newRow("StampaAzimutPunti") << P::StampaAzimutPunti << 1;
    QTest::newRow("StampaY") << P::StampaY << 1;
    QTest::newRow("StampaX") << P::StampaX << 1;
    QTest::newRow("StampaPY") << P::StampaPY << 1;
    QTest::newRow("StampaPX") << P::StampaPX << 1;
    QTest::newRow("StampaXY") << P::StampaXY << 2;
    QTest::newRow("StampaPXY") << P::StampaPXY << 2;
    QTest::newRow("Stampa_RisAzim") << P::Stampa_RisAzim << 2;
    QTest::newRow("Stampa_RisAzim_Punti") << P::Stampa_RisAzim_Punti << 2;
    QTest::newRow("Stampa_Vert_Azim") << P::Stampa_Vert_Azim << 2;
}

void TestSetStyles::singlePointOnEveryPage()
{
    QFETCH(GraphPage, page);
    QFETCH(int, markers);
    PagePipe pipe;
    for (const char *ext : {".s", ".ds", ".dp"})
        pipe.setRecords(2, QLatin1String(ext), {resultRecord(1.0f, 0.001f, 0.002f, 0.003f, 30)});
    const GraphPageInput in = pipe.input(pageOption(page), {2}, page);
    RecordingCanvas canvas;
    QVERIFY(pageProcedure(page)(canvas, in));
    QList<CanvasCall> marks;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Circle))
        if (near(c.x2, 0.05))
            marks << c;
    QCOMPARE(marks.size(), markers);
    for (const CanvasCall &c : marks) {
        QCOMPARE(c.colour, colourOf(0));
        QCOMPARE(c.width, 2);
    }
}

// k = 0 and 1 draw their curves 2 wide, from k = 2 on 1 wide, markers
// always 2 wide; the sets are drawn from the last row of Sets to the first.
void TestSetStyles::penWidthsOfTheSets()
{
    PagePipe pipe;
    for (int m = 0; m < 3; ++m)
        pipe.setRecords(m, QStringLiteral(".dp"), numbered(4));
    Drawing d;
    d.in = pipe.input(GraphOption::PointToPoint, {0, 1, 2});
    TracciaCurveSet(d.ctx, d.in.curves.value(0), byRecordNumber, Marking::EverySecondRecord);
    const QList<CanvasCall> lines = pagetest::lines(d.canvas);
    for (int k = 0; k < 3; ++k)
        for (const CanvasCall &c : linesIn(d.canvas, colourOf(k))) {
            const bool marker = !(near(c.y2 - c.y, c.x2 - c.x) && near(c.x2 - c.x, 1)); // segments step by 1
            QCOMPARE(c.width, marker || k < 2 ? 2 : 1);
            QCOMPARE(c.style, PrinterCanvas::DrawStyle::Solid);
        }
    // Black (row 3) first, green (row 1) last.
    QCOMPARE(lines.first().colour, colourOf(0));
    QCOMPARE(lines.last().colour, colourOf(2));
    QCOMPARE(d.canvas.drawWidth(), 1); // row 1 is k = 2
}

// A set whose result file is missing draws nothing, and no file of that
// name appears: a page only reads.
void TestSetStyles::missingResultFileIsNoRecords()
{
    PagePipe pipe;
    QFile::remove(pipe.path(1, QStringLiteral(".ds")));
    Drawing d;
    d.in = pipe.input(GraphOption::Cumulative, {1});
    TracciaCurveSet(d.ctx, d.in.curves.value(0), byRecordNumber, Marking::EverySecondRecord);
    QVERIFY(lines(d.canvas).isEmpty());
    QVERIFY(!QFile::exists(pipe.path(1, QStringLiteral(".ds"))));
    QVERIFY(QDir(pipe.folder).entryList({QStringLiteral("00000001.*")}, QDir::Files)
                .filter(QStringLiteral(".ds"), Qt::CaseInsensitive)
                .isEmpty());
}

// Three sets, one graph: heads in "courier new" 9 bold at y 24.2; row r
// (k = r - 1) shows row n - k of Sets: sample line from (10.0, 24.9 + 0.3k)
// to (10.7, …), 2 wide only in row 1; the legend marker at x 10.35; the
// date at (11.0, 24.8 + 0.3k); the maxima of that row of Sets at 12.7,
// 14.7, 16.7 in fields of 8, in "courier new" 8.
void TestSetStyles::legendSingleGraph()
{
    PagePipe pipe;
    Drawing d;
    d.in = pipe.input(GraphOption::Cumulative, {0, 1, 2});
    StampaLegendaSet(d.ctx, LegendLayout::SingleGraph);

    const struct {
        double x;
        const char *text;
    } heads[] = {{10.2, "Date Sets"}, {12.9, "Max"}, {15.0, "Depth"}, {16.9, "Azimut"}};
    for (const auto &h : heads) {
        const CanvasCall *c = textCallAt(d.canvas, h.x, 24.2);
        QVERIFY(c);
        QCOMPARE(c->text, QLatin1String(h.text));
        QCOMPARE(c->font, QStringLiteral("courier new"));
        QCOMPARE(c->size, 9.0);
        QVERIFY(c->bold);
    }
    for (int k = 0; k < 3; ++k) {
        const int row = 2 - k; // index into Sets
        const double yl = 24.9 + 0.3 * k, yt = 24.8 + 0.3 * k;
        const std::optional<CanvasCall> sample = findLine(d.canvas, 10.0, yl, 10.7, yl);
        QVERIFY(sample);
        QCOMPARE(sample->colour, colourOf(k));
        QCOMPARE(sample->width, k == 0 ? 2 : 1);
        const CanvasCall *date = textCallAt(d.canvas, 11.0, yt);
        QVERIFY(date);
        QCOMPARE(date->text, PagePipe::date(row));
        QCOMPARE(date->font, QStringLiteral("courier new"));
        QCOMPARE(date->size, 8.0);
        QVERIFY(!date->bold);
        const MaximaLabels m = pipe.maxima(row, QStringLiteral(".mds"));
        QCOMPARE(textAt(d.canvas, 12.7, yt), m.ris.rightJustified(8, QLatin1Char(' '), true));
        QCOMPARE(textAt(d.canvas, 14.7, yt), m.prof.rightJustified(8, QLatin1Char(' '), true));
        QCOMPARE(textAt(d.canvas, 16.7, yt), m.az.rightJustified(8, QLatin1Char(' '), true));
    }
    // Row 2: the circle, 2 wide, centred on the sample line; row 3 the
    // boxed X of the legend form, within 10.3 to 10.4.
    const QList<CanvasCall> circles = d.canvas.calls(CanvasCall::Circle);
    QCOMPARE(circles.size(), 1);
    QVERIFY(near(circles.first().x, 10.35) && near(circles.first().y, 25.2));
    QCOMPARE(circles.first().width, 2);
    const QList<CanvasCall> boxes = d.canvas.calls(CanvasCall::Box);
    QCOMPARE(boxes.size(), 1);
    QVERIFY(near(boxes.first().x, 10.3) && near(boxes.first().y, 25.45));
    QVERIFY(near(boxes.first().x2, 10.4) && near(boxes.first().y2, 25.55));
    QVERIFY(findLine(d.canvas, 10.3, 25.45, 10.4, 25.55));
}

// The two-graph layout: the head "Date Sets" alone at (16.2, 24.2), rows
// from x 16.0, dates at 17.0, no maxima.
void TestSetStyles::legendTwoGraph()
{
    PagePipe pipe;
    Drawing d;
    d.in = pipe.input(GraphOption::CumulativeY, {0, 1, 2});
    StampaLegendaSet(d.ctx, LegendLayout::TwoGraph);
    QCOMPARE(textAt(d.canvas, 16.2, 24.2), QStringLiteral("Date Sets"));
    QVERIFY(!d.canvas.findText(QStringLiteral("Max")));
    for (int k = 0; k < 3; ++k) {
        QVERIFY(findLine(d.canvas, 16.0, 24.9 + 0.3 * k, 16.7, 24.9 + 0.3 * k));
        QCOMPARE(textAt(d.canvas, 17.0, 24.8 + 0.3 * k), PagePipe::date(2 - k));
        QCOMPARE(textAt(d.canvas, 12.7, 24.8 + 0.3 * k), noTextAt(12.7, 24.8 + 0.3 * k));
    }
    QVERIFY(near(d.canvas.calls(CanvasCall::Circle).first().x, 16.35));
    QCOMPARE(printed(d.canvas).size(), 4);
}

// The time-history row: "V. Max" for the velocity histories, "R. Max"
// otherwise; the values as "##0.0", "##0.00" and "##0" in fields of 8.
void TestSetStyles::legendTimeHistory_data()
{
    QTest::addColumn<GraphOption>("selected");
    QTest::addColumn<QString>("head");
    QTest::newRow("cumulative displacement") << GraphOption::CumulativeTimeHistory << "R. Max";
    QTest::newRow("point to point displacement") << GraphOption::PointToPointTimeHistory << "R. Max";
    QTest::newRow("cumulative velocity") << GraphOption::CumulativeVelocity << "V. Max";
    QTest::newRow("point to point velocity") << GraphOption::PointToPointVelocity << "V. Max";
}

void TestSetStyles::legendTimeHistory()
{
    QFETCH(GraphOption, selected);
    QFETCH(QString, head);
    Drawing d;
    d.in.selected = selected;
    d.in.timeHistory.ValoreMaxTV = 12.34f;
    d.in.timeHistory.ProfMaxTV = 5.5f;
    d.in.timeHistory.AzMaxTV = 123.4f;
    StampaLegendaSet(d.ctx, LegendLayout::TimeHistory);
    QCOMPARE(textAt(d.canvas, 12.9, 24.2), head);
    QCOMPARE(textAt(d.canvas, 15.0, 24.2), QStringLiteral("Prof."));
    QCOMPARE(textAt(d.canvas, 16.9, 24.2), QStringLiteral("Azimut"));
    const std::optional<CanvasCall> sample = findLine(d.canvas, 11.5, 24.9, 12.2, 24.9);
    QVERIFY(sample);
    QCOMPARE(sample->width, 2);
    QCOMPARE(sample->colour, QColor(0, 0, 0));
    QCOMPARE(textAt(d.canvas, 12.7, 24.8), QStringLiteral("    12.3"));
    QCOMPARE(textAt(d.canvas, 14.7, 24.8), QStringLiteral("    5.50"));
    QCOMPARE(textAt(d.canvas, 16.7, 24.8), QStringLiteral("     123"));
    const CanvasCall *azimuth = textCallAt(d.canvas, 16.7, 24.8);
    QVERIFY(azimuth);
    QCOMPARE(azimuth->size, 8.0);
}

// A field of 8: shorter texts get leading blanks, longer ones keep their
// first 8 characters; a row or set outside 1 to 9 prints nothing.
void TestSetStyles::legendRowFields_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("set");
    QTest::addColumn<bool>("prints");
    QTest::newRow("1, 1") << 1 << 1 << true;
    QTest::newRow("9, 1") << 9 << 1 << true;
    QTest::newRow("1, 9") << 1 << 9 << true;
    QTest::newRow("0, 1") << 0 << 1 << false;
    QTest::newRow("10, 1") << 10 << 1 << false;
    QTest::newRow("1, 0") << 1 << 0 << false;
    QTest::newRow("1, 10") << 1 << 10 << false;
}

void TestSetStyles::legendRowFields()
{
    QFETCH(int, row);
    QFETCH(int, set);
    QFETCH(bool, prints);
    Drawing d;
    for (auto &m : d.in.maxima)
        m = MaximaLabels{true, QStringLiteral("12.5"), QString(), QStringLiteral("1234567890")};
    StampaRigaLegenda(d.ctx, row, set);
    if (!prints) {
        QVERIFY(d.canvas.calls().isEmpty());
        return;
    }
    const double y = 24.8 + 0.3 * (row - 1);
    QCOMPARE(textAt(d.canvas, 12.7, y), QStringLiteral("    12.5"));
    QCOMPARE(d.canvas.texts().at(1), QStringLiteral("        "));
    QCOMPARE(textAt(d.canvas, 16.7, y), QStringLiteral("12345678"));
}

QLM_REGISTER_TEST(TestSetStyles)
#include "tst_setstyles.moc"
