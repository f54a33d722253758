// The scales of an XY chart as any Qt must draw them, beside the records
// of where one Qt in one font puts every number and line
// (TestChartView::numbersStandWhereTheyStood, linesStandWhereTheyStood):
// every number over its tick to a pixel, every grid line inside the plot
// area and under the curves, every tick and axis line beside it and clear
// of the numbers; each axis line on the plot area's edge, every tick on
// its grid line and of its length, a grid line at each end of each scale,
// margins that keep the numbers at the ends of the scales and no more, and
// the grid over a filled plot area; a graph laid out once where the plan
// of its layout holds, and laid out again, and as right, where it misses:
// a chart too narrow for its numbers, whose axes the layout squeezes.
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


// The lines of one scale as the chart shows them, in the chart's pixels:
// its axis line (as long as the plot area's side it stands on), its ticks
// (the shorter lines beside the plot area, square to that side) and its
// grid lines (across the plot area, square to the scale).
struct OneScale {
    QString name;          // the row's and the scale's, for messages
    QRectF plot;
    bool across = false;   // the X scale, along the top or the bottom
    bool top = false;      // the X scale along the top
    QList<QLineF> axis;
    QList<QLineF> ticks;
    QList<QLineF> grid;
    QList<ShownNumber> numbers;

    // Where a line square to the scale stands along it.
    double along(const QLineF &l) const { return across ? l.x1() : l.y1(); }
    double along(const QPointF &p) const { return across ? p.x() : p.y(); }
    // Where a line along the scale stands, square to it.
    double square(const QLineF &l) const { return across ? l.y1() : l.x1(); }
    // The side of the plot area the scale stands on, its two ends, and
    // the plot area's two sides square to it.
    double side() const { return across ? (top ? plot.top() : plot.bottom()) : plot.left(); }
    std::pair<double, double> ends() const
    {
        return across ? std::pair(plot.left(), plot.right()) : std::pair(plot.top(), plot.bottom());
    }
    std::pair<double, double> sides() const
    {
        return across ? std::pair(plot.top(), plot.bottom()) : std::pair(plot.left(), plot.right());
    }
    // Outward from the plot area, square to the scale: -1 or +1.
    double outward() const { return across && !top ? 1.0 : -1.0; }
};

OneScale oneScale(const ScalesShown &s, bool across)
{
    OneScale scale;
    scale.name = QString::fromUtf8(QTest::currentDataTag())
                 + (across ? QStringLiteral(", X: ") : QStringLiteral(", Y: "));
    scale.plot = s.plot;
    scale.across = across;
    scale.numbers = across ? s.across : s.down;
    scale.top = across && !s.across.isEmpty() && s.across.first().centre.y() < s.plot.top();
    const auto level = [](const QLineF &l) { return qAbs(l.dy()) < 0.01; };
    const auto upright = [](const QLineF &l) { return qAbs(l.dx()) < 0.01; };
    for (const QLineF &l : s.ticks) {
        if (across ? level(l) && l.length() >= s.plot.width() - 1.0
                   : upright(l) && l.length() >= s.plot.height() - 1.0)
            scale.axis << l;
        else if (across ? upright(l) && l.length() < s.plot.height() - 1.0
                        : level(l) && l.length() < s.plot.width() - 1.0)
            scale.ticks << l;
    }
    for (const QLineF &l : s.grid)
        if (across ? upright(l) : level(l))
            scale.grid << l;
    return scale;
}

// The ends of a line along a scale or square to it, the lesser first.
std::pair<double, double> span(const QLineF &l, bool vertical)
{
    const double a = vertical ? l.y1() : l.x1(), b = vertical ? l.y2() : l.x2();
    return {qMin(a, b), qMax(a, b)};
}

constexpr double Hair = 0.01;

// Each scale of the row's graph, drawn at its size in its font, as the
// chart shows it, handed to `check`; the first that fails ends the test.
template <class Check>
void checkEachScale(Check check)
{
    const auto view = drawnForThisRow();
    settle();
    const ScalesShown s = scalesShown(*view);
    for (const bool across : {true, false}) {
        check(oneScale(s, across));
        if (QTest::currentTestFailed())
            return;
    }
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
    void axisLineOnThePlotAreasEdge_data() { addGraphRows(true); }
    void axisLineOnThePlotAreasEdge();
    void everyTickOnItsGridLine_data() { addGraphRows(true); }
    void everyTickOnItsGridLine();
    void ticksOfTheirLength_data() { addGraphRows(true); }
    void ticksOfTheirLength();
    void gridLineAtEachEnd_data() { addGraphRows(true); }
    void gridLineAtEachEnd();
    void marginsKeepTheEndNumbers_data() { addGraphRows(true); }
    void marginsKeepTheEndNumbers();
    void gridOverAFilledPlotArea();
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

// Each scale's axis line, one, along the whole side of the plot area it
// stands on, on the row (or column) of whole pixels that side falls in:
// never a pixel inside the plot area, never a pixel clear of it.
void TestChartScales::axisLineOnThePlotAreasEdge()
{
    checkEachScale([](const OneScale &scale) {
        QVERIFY2(scale.axis.size() == 1, qPrintable(scale.name + QString::number(scale.axis.size())
                                                    + QStringLiteral(" axis lines")));
        const QLineF axis = scale.axis.first();
        const double at = scale.square(axis);
        const double side = scale.side();
        QVERIFY2(at == std::floor(at) && at <= side && side < at + 1.0,
                 qPrintable(scale.name + QStringLiteral("the axis line at %1 px, the plot area's "
                                                        "side at %2 px")
                                             .arg(at)
                                             .arg(side)));
        const auto [from, to] = span(axis, !scale.across);
        const auto [first, last] = scale.ends();
        QVERIFY2(qAbs(from - first) < Hair && qAbs(to - last) < Hair,
                 qPrintable(scale.name + QStringLiteral("the axis line from %1 to %2 px, the plot "
                                                        "area from %3 to %4 px")
                                             .arg(from)
                                             .arg(to)
                                             .arg(first)
                                             .arg(last)));
    });
}

// A tick and a grid line at every tick of a scale, and nowhere else: every
// tick stands where a grid line crosses the plot area, and every grid line
// has its tick.
void TestChartScales::everyTickOnItsGridLine()
{
    checkEachScale([](const OneScale &scale) {
        QVERIFY2(scale.ticks.size() >= 2, qPrintable(scale.name + QStringLiteral("fewer than two ticks")));
        QCOMPARE(scale.ticks.size(), scale.grid.size());
        const auto onOneOf = [&scale](const QLineF &l, const QList<QLineF> &lines) {
            for (const QLineF &other : lines)
                if (qAbs(scale.along(l) - scale.along(other)) < Hair)
                    return true;
            return false;
        };
        for (const QLineF &tick : scale.ticks)
            QVERIFY2(onOneOf(tick, scale.grid),
                     qPrintable(scale.name + QStringLiteral("a tick at %1 px on no grid line")
                                                 .arg(scale.along(tick))));
        for (const QLineF &grid : scale.grid)
            QVERIFY2(onOneOf(grid, scale.ticks),
                     qPrintable(scale.name + QStringLiteral("a grid line at %1 px without its tick")
                                                 .arg(scale.along(grid))));
    });
}

// A numbered tick reaches 4 px out from the axis line, towards its number;
// every other tick half as far, 2 px out from the plot area.
void TestChartScales::ticksOfTheirLength()
{
    checkEachScale([](const OneScale &scale) {
        QVERIFY(!scale.axis.isEmpty());
        const double axis = scale.square(scale.axis.first());
        int numbered = 0;
        for (const QLineF &tick : scale.ticks) {
            bool underANumber = false;
            for (const ShownNumber &n : scale.numbers)
                underANumber = underANumber || qAbs(scale.along(tick) - scale.along(n.centre)) <= 1.0;
            numbered += underANumber;
            const double from = underANumber ? axis : scale.side();
            const double reach = underANumber ? 4.0 : 2.0;
            const auto [lo, hi] = span(tick, scale.across);
            const double inner = scale.outward() > 0 ? lo : hi;
            const double outer = scale.outward() > 0 ? hi : lo;
            QVERIFY2(qAbs(inner - from) < Hair && qAbs(outer - (from + scale.outward() * reach)) < Hair,
                     qPrintable(scale.name + QStringLiteral("the %1 tick at %2 px from %3 to %4 px, "
                                                            "not %5 px out from %6 px")
                                                 .arg(underANumber ? QStringLiteral("numbered")
                                                                   : QStringLiteral("unnumbered"))
                                                 .arg(scale.along(tick))
                                                 .arg(inner)
                                                 .arg(outer)
                                                 .arg(reach)
                                                 .arg(from)));
        }
        QCOMPARE(numbered, scale.numbers.size());
    });
}

// The grid of each scale closes the plot area: a grid line at each end of
// the scale, on the plot area's sides, across the whole of it.
void TestChartScales::gridLineAtEachEnd()
{
    checkEachScale([](const OneScale &scale) {
        const auto [first, last] = scale.ends();
        const auto [from, to] = scale.sides();
        for (const double end : {first, last}) {
            bool closed = false;
            for (const QLineF &grid : scale.grid) {
                const auto [lo, hi] = span(grid, scale.across);
                closed = closed
                         || (qAbs(scale.along(grid) - end) < Hair && qAbs(lo - from) < Hair
                             && qAbs(hi - to) < Hair);
            }
            QVERIFY2(closed, qPrintable(scale.name + QStringLiteral("no grid line across the plot "
                                                                    "area at its end, %1 px")
                                                         .arg(end)));
        }
    });
}

// The numbers at the ends of the scales stand centred on their ticks and
// reach past the plot area: half a line above and below it, half the
// first and the last X number's width beyond its sides, whichever ticks are
// numbered. On each side the chart keeps its margin of 4 px, and less than
// a pixel more, beyond whichever reaches farther: what its layout keeps
// beside the plot area (the axes, a title), or such a number.
void TestChartScales::marginsKeepTheEndNumbers()
{
    QFETCH(ChartModel, graph);
    const auto view = drawnForThisRow();
    settle();
    QChart *chart = chartOf(*view);
    qreal l = 0, t = 0, r = 0, b = 0;
    chart->layout()->getContentsMargins(&l, &t, &r, &b);
    const QRectF inside = chart->rect().adjusted(l, t, -r, -b);
    const QRectF plot = chart->plotArea();
    const QMargins margins = chart->margins();
    const QFontMetricsF metrics(view->font());
    const double halfLine = metrics.height() / 2;
    const auto halfWidth = [&metrics](double value) {
        return metrics.horizontalAdvance(QString::number(value)) / 2;
    };
    struct Side {
        const char *name;
        double room;   // between the chart's edge, inside its layout, and the plot area
        int margin;
        double reach;  // of the end number past the plot area
    };
    const Side sides[] = {
        {"left", plot.left() - inside.left(), margins.left(), halfWidth(graph.XMin)},
        {"top", plot.top() - inside.top(), margins.top(), halfLine},
        {"right", inside.right() - plot.right(), margins.right(), halfWidth(graph.XMax)},
        {"bottom", inside.bottom() - plot.bottom(), margins.bottom(), halfLine},
    };
    const QString where = QString::fromUtf8(QTest::currentDataTag());
    for (const Side &side : sides) {
        const double kept = side.room - side.margin;
        const double beyond = side.room - qMax(kept, side.reach);
        QVERIFY2(beyond >= 4.0 - Hair && beyond < 5.0,
                 qPrintable(QStringLiteral("%1, %2: %3 px kept beyond the plot area, %4 px of them "
                                           "the layout's, the end number reaching %5 px: %6 px "
                                           "beyond both")
                                .arg(where, QLatin1String(side.name))
                                .arg(side.room)
                                .arg(kept)
                                .arg(side.reach)
                                .arg(beyond)));
    }
}

// A plot area filled with a colour, as a theme may fill it, does not hide
// the grid: the chart paints its lines over the plot area's background.
void TestChartScales::gridOverAFilledPlotArea()
{
    const auto view = drawnAt(xyGraph(0, 10, 10, 0, 10, 10), QSize(600, 500));
    settle();
    QChart *chart = chartOf(*view);
    const QColor fill(255, 255, 200);
    chart->setPlotAreaBackgroundBrush(fill);
    settle();
    const QImage image = view->grab().toImage();
    const QColor grid = chart->plotAreaBackgroundPen().color();
    // Between the curve's ends, midway between the grid lines across it,
    // about each grid line along it.
    int seen = 0;
    for (int i = 1; i < 10; ++i) {
        const QPoint at = *view->positionOf(i, 2.5);
        bool found = false;
        for (int x = at.x() - 1; x <= at.x() + 1; ++x)
            found = found || image.pixelColor(x, at.y()) == grid;
        QVERIFY2(image.pixelColor(at.x() + 10, at.y()) == fill, "the plot area is not filled");
        seen += found;
    }
    QCOMPARE(seen, 9);
}

QLM_REGISTER_TEST(TestChartScales)
#include "tst_chartscales.moc"
