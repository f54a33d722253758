// The scales of an XY chart as any Qt must draw them, beside the records
// of where one Qt in one font puts every number and line
// (TestChartView::numbersStandWhereTheyStood, linesStandWhereTheyStood):
// every number over its tick to a pixel, every grid line inside the plot
// area and under the curves, every tick and axis line beside it and clear
// of the numbers; a graph laid out once where the plan of its layout
// holds, and laid out again, and as right, where it misses: a chart too
// narrow for its numbers, whose axes the layout squeezes.
#include "testmain.h"

#include "chartsupport.h"
#include "platform/chartview.h"

#include <QChart>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace charttest;

namespace {

const QStringList Families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};

// Numbers too long for a narrow chart: the layout squeezes its axes below
// some width.
ChartModel longNumbers()
{
    return xyGraph(-20, 48, 17, -1234567.25, 3456789.75, 23);
}

// A few graphs at a few sizes, in each font: depth profiles and time
// histories, scales across 0 and missing it, steps not exact in binary, a
// titled upward scale, and a chart too narrow for its numbers.
void addGraphRows(bool squeezed)
{
    QTest::addColumn<ChartModel>("graph");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("family");
    ChartModel titled = xyGraph(0, 100, 10, 0, 100, 10);
    titled.MainTitle = QStringLiteral("RESULTING(Point to Point Displacement in respect of origin)");
    struct Row {
        const char *name;
        ChartModel graph;
        QSize size;
    };
    QList<Row> rows = {
        {"depth profile", xyGraph(0, 16, 16, 0, -12, 12, true), {600, 500}},
        {"depth profile across 0, depths thinned", xyGraph(-40, 40, 8, 0, -74, 37, true), {600, 500}},
        {"depth profile, both scales thinned", xyGraph(-4000, 4000, 16, 0, -240, 24, true), {420, 300}},
        {"time history", xyGraph(-20, 48, 17, -14, 32, 23), {600, 500}},
        {"time history, narrow", xyGraph(-20, 48, 17, -14, 32, 23), {380, 300}},
        {"scales that miss 0", xyGraph(6, 52, 23, 5, 36, 31), {600, 500}},
        {"steps not exact in binary", xyGraph(-0.7, 0.5, 12, -1.4, 1.0, 12), {600, 500}},
        {"titled upward scale", titled, {600, 300}},
    };
    if (squeezed)
        rows << Row{"numbers too long for the chart", longNumbers(), {150, 300}};
    for (const QString &family : Families)
        for (const Row &row : std::as_const(rows))
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(row.name), family)))
                << row.graph << row.size << family;
}

// The graph of the row under test drawn at its size in its font.
std::unique_ptr<ChartView> drawnForThisRow()
{
    QFETCH(ChartModel, graph);
    QFETCH(QSize, size);
    QFETCH(QString, family);
    return drawnAt(graph, size, family);
}

// How deep a line square to the plot area's sides reaches into it: the
// least of the distances of its nearest point from the four sides,
// negative where it stays outside.
double depthInside(const QLineF &l, const QRectF &plot)
{
    const double left = qMin(l.x1(), l.x2()), right = qMax(l.x1(), l.x2());
    const double top = qMin(l.y1(), l.y2()), bottom = qMax(l.y1(), l.y2());
    return qMin(qMin(right - plot.left(), plot.right() - left),
                qMin(bottom - plot.top(), plot.bottom() - top));
}

bool crosses(const QLineF &l, const QRectF &box)
{
    const double left = qMin(l.x1(), l.x2()), right = qMax(l.x1(), l.x2());
    const double top = qMin(l.y1(), l.y2()), bottom = qMax(l.y1(), l.y2());
    return left < box.right() && right > box.left() && top < box.bottom() && bottom > box.top();
}

// The ticks beside the plot area on the side of a scale's numbers that
// reach out of it: on the left for the numbers down it, above or below
// for those across it; and how far each reaches out.
QList<std::pair<QLineF, double>> ticksBeside(const ScalesShown &s, bool across)
{
    QList<std::pair<QLineF, double>> beside;
    const bool above = !s.across.isEmpty() && s.across.first().glyphs.bottom() <= s.plot.top() + 1.0;
    for (const QLineF &l : s.ticks) {
        double out = 0.0;
        if (!across && qAbs(l.dy()) < 0.01 && qMax(l.x1(), l.x2()) <= s.plot.left() + 1.0)
            out = s.plot.left() - qMin(l.x1(), l.x2());
        else if (across && above && qAbs(l.dx()) < 0.01 && qMax(l.y1(), l.y2()) <= s.plot.top() + 1.0)
            out = s.plot.top() - qMin(l.y1(), l.y2());
        else if (across && !above && qAbs(l.dx()) < 0.01
                 && qMin(l.y1(), l.y2()) >= s.plot.bottom() - 1.0)
            out = qMax(l.y1(), l.y2()) - s.plot.bottom();
        if (out > 0.5)
            beside << std::pair(l, out);
    }
    return beside;
}

// Every number stands over a tick, within a pixel, and every tick that
// reaches out as far as the farthest stands under a number.
void verifyNumbersOverTicks(const ScalesShown &s, const QString &where)
{
    for (const bool across : {true, false}) {
        const QList<ShownNumber> &numbers = across ? s.across : s.down;
        const auto along = [across](const QPointF &p) { return across ? p.x() : p.y(); };
        const QList<std::pair<QLineF, double>> ticks = ticksBeside(s, across);
        QVERIFY2(numbers.size() >= 2, qPrintable(where + QStringLiteral(": fewer than two numbers")));
        double farthest = 0.0;
        for (const auto &[tick, out] : ticks)
            farthest = qMax(farthest, out);
        for (const ShownNumber &n : numbers) {
            bool over = false;
            for (const auto &[tick, out] : ticks)
                over = over || qAbs(along(tick.p1()) - along(n.centre)) <= 1.0;
            QVERIFY2(over, qPrintable(QStringLiteral("%1: \"%2\" at %3 px stands over no tick")
                                          .arg(where, n.text)
                                          .arg(along(n.centre))));
        }
        for (const auto &[tick, out] : ticks) {
            if (out < farthest - 0.01)
                continue;
            bool under = false;
            for (const ShownNumber &n : numbers)
                under = under || qAbs(along(tick.p1()) - along(n.centre)) <= 1.0;
            QVERIFY2(under, qPrintable(QStringLiteral("%1: a tick reaching %2 px out at %3 px "
                                                      "stands under no number")
                                           .arg(where)
                                           .arg(out)
                                           .arg(along(tick.p1()))));
        }
    }
}

// Every grid line inside the plot area; every tick and axis line square to
// its sides, beside it: touching it, no more than a pixel inside it, and
// clear of every number.
void verifyLinesInTheirBands(const ScalesShown &s, const QString &where)
{
    QVERIFY2(!s.grid.isEmpty() && !s.ticks.isEmpty(), qPrintable(where));
    const QRectF band = s.plot.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const QLineF &l : s.grid)
        QVERIFY2(band.contains(l.p1()) && band.contains(l.p2()),
                 qPrintable(QStringLiteral("%1: a grid line from (%2, %3) to (%4, %5) outside the "
                                           "plot area")
                                .arg(where)
                                .arg(l.x1())
                                .arg(l.y1())
                                .arg(l.x2())
                                .arg(l.y2())));
    QList<ShownNumber> numbers = s.across + s.down;
    for (const QLineF &l : s.ticks) {
        const QString line = QStringLiteral("%1: the line from (%2, %3) to (%4, %5)")
                                 .arg(where)
                                 .arg(l.x1())
                                 .arg(l.y1())
                                 .arg(l.x2())
                                 .arg(l.y2());
        QVERIFY2(qAbs(l.dx()) < 0.01 || qAbs(l.dy()) < 0.01, qPrintable(line + " is askew"));
        const double depth = depthInside(l, s.plot);
        QVERIFY2(depth >= -1.0, qPrintable(line + " stands off the plot area"));
        QVERIFY2(depth <= 1.0, qPrintable(line + " reaches into the plot area"));
        for (const ShownNumber &n : std::as_const(numbers))
            QVERIFY2(!crosses(l, n.glyphs), qPrintable(line + " crosses \"" + n.text + '"'));
    }
}

// Whether the chart asks for another layout after render(), or gets one
// while the event loop runs.
bool laidOutAgain(ChartView &view)
{
    QChart *chart = chartOf(view);
    const bool pending = !chart->layout()->isActivated();
    QSignalSpy moved(chart, &QChart::plotAreaChanged);
    settle();
    return pending || !moved.isEmpty();
}

// One scale of a graph: from lo in `steps` steps to hi.
struct Steps {
    double lo;
    double hi;
    int steps;
    double tick(int i) const { return lo + i * (hi - lo) / steps; }
};

// The ticks of a scale `length` pixels long that are numbered: every k-th
// counted from the tick nearest 0, k the least for which each number keeps
// its width (along a vertical scale, a line's height) and two blanks.
QList<int> numberedTicks(const Steps &scale, double length, bool across, const QFont &font)
{
    const QFontMetricsF m(font);
    const double gap = 2 * m.horizontalAdvance(QLatin1Char(' '));
    const int zero = int(std::lround(-scale.lo / ((scale.hi - scale.lo) / scale.steps)));
    const auto every = [&](int k) {
        QList<int> ticks;
        for (int i = 0; i <= scale.steps; ++i)
            if ((i - zero) % k == 0)
                ticks << i;
        return ticks;
    };
    for (int k = 1; k < scale.steps; ++k) {
        double needs = m.height();
        if (across) {
            needs = 0.0;
            for (const int i : every(k))
                needs = qMax(needs, m.horizontalAdvance(QString::number(scale.tick(i))));
        }
        if (length * k / scale.steps >= needs + gap)
            return every(k);
    }
    return every(scale.steps);
}

// The ticks whose numbers the chart shows along a scale, by where they
// stand: none stands more than a pixel off its tick.
QList<int> ticksNumbered(const ScalesShown &s, const Steps &scale, bool across)
{
    QList<int> ticks;
    const double length = across ? s.plot.width() : s.plot.height();
    for (const ShownNumber &n : across ? s.across : s.down) {
        const double from = across ? n.centre.x() - s.plot.left() : s.plot.bottom() - n.centre.y();
        const int i = int(std::lround(from / length * scale.steps));
        ticks << (qAbs(from - i * length / scale.steps) <= 1.0 ? i : -1);
    }
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

} // namespace

class TestChartScales : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyNumberOverItsTick_data() { addGraphRows(true); }
    void everyNumberOverItsTick();
    void everyLineInItsBand_data() { addGraphRows(true); }
    void everyLineInItsBand();
    void laidOutOnceInEitherFont_data() { addGraphRows(false); }
    void laidOutOnceInEitherFont();
    void laidOutAgainWhereTheLayoutSqueezesTheAxes_data();
    void laidOutAgainWhereTheLayoutSqueezesTheAxes();
    void curvesOverTheGrid();
};

void TestChartScales::initTestCase()
{
    for (const QString &family : Families)
        QVERIFY2(QFontDatabase::hasFamily(family),
                 qPrintable(family + " is not installed (tools/packages.sh installs it)"));
}

void TestChartScales::everyNumberOverItsTick()
{
    const auto view = drawnForThisRow();
    settle();
    verifyNumbersOverTicks(scalesShown(*view), QString::fromUtf8(QTest::currentDataTag()));
}

void TestChartScales::everyLineInItsBand()
{
    const auto view = drawnForThisRow();
    settle();
    verifyLinesInTheirBands(scalesShown(*view), QString::fromUtf8(QTest::currentDataTag()));
}

// Where the chart has room for its numbers, the plan of its layout holds
// in either font: it is laid out once.
void TestChartScales::laidOutOnceInEitherFont()
{
    const auto view = drawnForThisRow();
    QVERIFY(!laidOutAgain(*view));
}

void TestChartScales::laidOutAgainWhereTheLayoutSqueezesTheAxes_data()
{
    QTest::addColumn<QString>("family");
    for (const QString &family : Families)
        QTest::newRow(qPrintable(family)) << family;
}

// A chart too narrow for its numbers at some widths: the layout squeezes
// the room of the Y numbers, which the plan cannot foresee, and gives a
// wider plot area than planned. At one width or more that numbers the X
// scale otherwise than planned, the chart is laid out again; at every
// width it ends numbered for the plot area it got, its numbers over their
// ticks and its lines in their bands, and lays itself out no more.
void TestChartScales::laidOutAgainWhereTheLayoutSqueezesTheAxes()
{
    QFETCH(QString, family);
    const ChartModel graph = longNumbers();
    const Steps across{graph.XMin, graph.XMax, graph.XTicks};
    const Steps down{graph.YMin, graph.YMax, graph.YTicks};
    int again = 0;
    for (int width = 130; width <= 220; width += 10) {
        const QString where = QStringLiteral("%1 px wide").arg(width);
        const auto view = drawnAt(graph, QSize(width, 300), family);
        if (laidOutAgain(*view))
            ++again;
        QVERIFY2(!laidOutAgain(*view), qPrintable(where + ": laid out over and over"));
        const ScalesShown s = scalesShown(*view);
        const QFont font = view->font();
        QCOMPARE(ticksNumbered(s, across, true), numberedTicks(across, s.plot.width(), true, font));
        QCOMPARE(ticksNumbered(s, down, false), numberedTicks(down, s.plot.height(), false, font));
        verifyNumbersOverTicks(s, where);
        verifyLinesInTheirBands(s, where);
    }
    QVERIFY2(again > 0, "the plan held at every width: no layout squeezed the axes");
}

// A curve along a grid line hides it: the chart paints its curves over
// the lines of its scales.
void TestChartScales::curvesOverTheGrid()
{
    ChartModel graph = xyGraph(0, 10, 10, 0, 10, 10);
    graph.DataSets[0].SetColour = 4;
    graph.DataSets[0].points = {{0, 5}, {10, 5}};
    const auto view = drawnAt(graph, QSize(600, 500));
    settle();
    const QImage image = view->grab().toImage();
    const QColor curve(128, 0, 0);
    const QColor grid = chartOf(*view)->plotAreaBackgroundPen().color();
    // Midway between the grid lines across the curve, about the one under
    // it.
    int covered = 0;
    for (int i = 0; i < 10; ++i) {
        const QPoint at = *view->positionOf(i + 0.5, 5);
        bool seen = false;
        for (int y = at.y() - 2; y <= at.y() + 2; ++y) {
            QVERIFY2(image.pixelColor(at.x(), y) != grid,
                     qPrintable(QStringLiteral("the grid line over the curve at (%1, %2)")
                                    .arg(at.x())
                                    .arg(y)));
            seen = seen || image.pixelColor(at.x(), y) == curve;
        }
        covered += seen;
    }
    QCOMPARE(covered, 10);
}

QLM_REGISTER_TEST(TestChartScales)
#include "tst_chartscales.moc"
