#include "platform/chartscales.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QTextDocument>
#include <QValueAxis>

#include <cmath>

namespace {

// The decimals that write `x` to within a hundred-thousandth of `step`.
int decimalsFor(double x, double step)
{
    constexpr int MostDecimals = 15;
    double scale = 1.0;
    for (int d = 0; d < MostDecimals; ++d, scale *= 10.0)
        if (std::fabs(x - std::round(x * scale) / scale) <= 1e-5 * step)
            return d;
    return MostDecimals;
}

// Which ticks are numbered along a scale `length` pixels long; nothing on
// a scale of no step or no length, whose numbers then stay as they are.
std::optional<Numbering> numbering(const Scale &scale, const QFont &font, double length,
                                   Qt::Orientation along)
{
    if (!(scale.step > 0.0) || !std::isfinite(scale.step) || !std::isfinite(scale.lo)
        || !(length > 0.0))
        return std::nullopt;
    const QFontMetricsF metrics(font);
    const double gap = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    // The index from lo of the tick nearest 0, which may lie off the axis,
    // and the first tick on the axis counted from it in steps of k.
    const double zero = std::round(-scale.lo / scale.step);
    auto firstOf = [zero](int k) {
        const double r = std::fmod(zero, double(k));
        return int(r < 0 ? r + k : r);
    };
    const int intervals = scale.intervals;
    int k = 1;
    for (; k < intervals; ++k) {
        double needs = metrics.height();
        if (along == Qt::Horizontal) {
            needs = 0.0;
            for (int i = firstOf(k); i <= intervals; i += k)
                needs = qMax(needs, metrics.horizontalAdvance(scale.text(i)));
        }
        if (length * k / intervals >= needs + gap)
            break;
    }
    return Numbering{firstOf(k), k};
}

// Room on the chart for the numbers at the ends of the scales, which
// stand centred on their ticks and so reach past the plot area: half the
// first and the last number's width beyond its sides, half a line beyond
// its top and bottom. What the layout keeps on a side (`kept`: the axes,
// a title) is room already; the chart's margins give the rest. (Category
// axes, unlike value axes, keep no room of their own for this.) The room
// asked for does not depend on which ticks are numbered, which depends on
// the room. Sides in the order left, top, right, bottom.
QMargins marginsFor(const Scale &across, const QFont &acrossFont, const QFont &downFont,
                    const double kept[4])
{
    const QFontMetricsF widths(acrossFont);
    const double halfLine = QFontMetricsF(downFont).height() / 2;
    const double needs[4] = {widths.horizontalAdvance(across.text(0)) / 2, halfLine,
                             widths.horizontalAdvance(across.text(across.intervals)) / 2,
                             halfLine};
    int margin[4];
    for (int side = 0; side < 4; ++side)
        margin[side] = ChartMargin + int(std::ceil(qMax(0.0, needs[side] - kept[side])));
    return QMargins(margin[0], margin[1], margin[2], margin[3]);
}

// The label format of an axis that writes empty labels: no conversion, so
// Qt Charts writes each of its labels as an empty text, which it neither
// parses as rich text nor measures when it lays the labels out. The label
// items stay, one at every tick; the tick's value written there, even in
// a comment that shows nothing, would cost every label a parse and a
// layout at each draw.
const char *const WritesNothing = " ";

// The box Qt Charts measures a label's text by: that of its rich text in
// the label's font, half a pixel of margin all round.
class LabelBoxes {
public:
    explicit LabelBoxes(const QFont &font)
    {
        document_.setDocumentMargin(0.5);
        document_.setDefaultFont(font);
    }
    QSizeF operator()(const QString &text)
    {
        document_.setHtml(text);
        return document_.size();
    }

private:
    QTextDocument document_;
};

// The ticks of a scale: a numbered one reaches this far out from the
// scale's axis line, the others half as far from the plot area.
constexpr double TickLength = 4.0;

// A layer of the chart that holds lines and draws nothing itself.
class Layer : public QGraphicsItem {
public:
    explicit Layer(QGraphicsItem *parent) : QGraphicsItem(parent) { setFlag(ItemHasNoContents); }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    void add(const QLineF &line, const QPen &pen)
    {
        auto *item = new QGraphicsLineItem(line, this);
        item->setPen(pen);
    }
};

// The chart's two layers of lines: the grid of every scale, and over it
// the axis lines and ticks of every scale. Both stand at the chart's
// default depth and are made before the chart's axes and curves, so the
// chart paints its own backgrounds under them, and its numbers and curves
// over them, without a depth of its own being written here.
class ChartLayers : public Layer {
public:
    explicit ChartLayers(QGraphicsItem *chart)
        : Layer(chart), grid(new Layer(this)), ticks(new Layer(this))
    {
    }

    // The chart's layers, made with the first scale that asks for them.
    static ChartLayers *of(QGraphicsItem *chart)
    {
        for (QGraphicsItem *child : chart->childItems())
            if (auto *layers = dynamic_cast<ChartLayers *>(child))
                return layers;
        return new ChartLayers(chart);
    }

    Layer *const grid;
    Layer *const ticks;
};

} // namespace

// The lines of a scale: its grid lines in the chart's grid layer, and its
// axis line and ticks in the layer over it. A tick and a grid line stand
// at every tick of the scale, where its own value falls on the plot area
// (never a sum of steps, which may fall a hair outside it); the numbered
// ticks reach out to the numbers, the others half as far.
class ScaleLines : public Layer {
public:
    explicit ScaleLines(ChartLayers *layers) : Layer(layers->grid), ticks_(new Layer(layers->ticks))
    {
    }

    Numbering numbering;

    // Draws the lines of `axes` for the plot area `plot`. A plot area of no
    // width or height leaves them as they were, as it leaves the axes.
    void draw(const ScaleAxes &axes, const QRectF &plot);

private:
    Layer *ticks_;
};

void ScaleLines::draw(const ScaleAxes &axes, const QRectF &plot)
{
    if (plot.isEmpty())
        return;
    qDeleteAll(childItems());
    qDeleteAll(ticks_->childItems());
    const QValueAxis *axis = axes.values;
    const Scale scale = axes.scale();
    const QPen grid = axis->gridLinePen();
    const QPen line = axis->linePen();
    // Where tick i stands, as a fraction of the scale from its start, and
    // whether it is numbered (every k-th from `first`).
    const auto fraction = [&scale](int i) {
        return (scale.tick(i) - scale.lo) / (scale.hi - scale.lo);
    };
    const auto numbered = [this](int i) { return (i - numbering.first) % numbering.k == 0; };
    if (axis->orientation() == Qt::Vertical) {
        // Along the left side, upward, or downward for a depth scale.
        const bool down = axis->isReverse();
        // The axis line on the whole pixel at or left of the plot area's
        // edge.
        const double edge = std::floor(plot.left());
        ticks_->add({edge, plot.top(), edge, plot.bottom()}, line);
        for (int i = 0; i <= scale.intervals; ++i) {
            const double y = down ? plot.top() + fraction(i) * plot.height()
                                  : plot.bottom() - fraction(i) * plot.height();
            add({plot.left(), y, plot.right(), y}, grid);
            if (numbered(i))
                ticks_->add({edge - TickLength, y, edge, y}, line);
            else
                ticks_->add({plot.left() - TickLength / 2, y, plot.left(), y}, line);
        }
        return;
    }
    // Along the top or the bottom, rightward (never turned over).
    // The axis line on the whole pixel at or above the plot area's edge.
    const bool top = axis->alignment() == Qt::AlignTop;
    const double edge = std::floor(top ? plot.top() : plot.bottom());
    const double out = top ? -1.0 : 1.0;
    const double side = top ? plot.top() : plot.bottom();
    ticks_->add({plot.left(), edge, plot.right(), edge}, line);
    for (int i = 0; i <= scale.intervals; ++i) {
        const double x = plot.left() + fraction(i) * plot.width();
        add({x, plot.top(), x, plot.bottom()}, grid);
        if (numbered(i))
            ticks_->add({x, edge, x, edge + out * TickLength}, line);
        else
            ticks_->add({x, side, x, side + out * TickLength / 2}, line);
    }
}

Scale::Scale(double from, double to, int count)
    : lo(from), hi(to), intervals(count), step((to - from) / count),
      decimals(qMax(decimalsFor(from, step), decimalsFor(step, step)))
{
}

QString Scale::text(int i) const
{
    QString t = QString::number(tick(i), 'f', decimals);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

Scale ScaleAxes::scale() const
{
    return Scale(values->min(), values->max(), intervals);
}

ScaleAxes scaleAxes(QChart *chart, double lo, double hi, int ticks, const QFont &font)
{
    if (!(hi > lo))
        hi = lo + 1.0;
    ScaleAxes axes{new QValueAxis, new QCategoryAxis, new ScaleLines(ChartLayers::of(chart)), qBound(1, ticks, 40)};
    axes.values->setRange(lo, hi);
    axes.values->setLabelsVisible(false);
    axes.values->setLineVisible(false);
    axes.values->setGridLineVisible(false);
    // No tick: its ticks stand four ranges apart, the nearest a range past
    // its end.
    axes.values->setTickType(QValueAxis::TicksDynamic);
    axes.values->setTickInterval(4 * (hi - lo));
    axes.values->setTickAnchor(hi + (hi - lo));
    axes.numbers->setRange(lo, hi);
    axes.numbers->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axes.numbers->setLabelsFont(font);
    axes.numbers->setTruncateLabels(false);
    axes.numbers->setLineVisible(false);
    axes.numbers->setGridLineVisible(false);
    return axes;
}

void numberTicks(const ScaleAxes &axes, const Numbering &numbering)
{
    const Scale scale = axes.scale();
    const int first = numbering.first;
    const int k = numbering.k;
    QStringList texts;
    for (int i = first; i <= scale.intervals; i += k)
        texts << scale.text(i);
    if (axes.numbers->categoriesLabels() != texts) {
        for (const QString &text : axes.numbers->categoriesLabels())
            axes.numbers->remove(text);
        // Each number stands at the end of its category, on its tick,
        // wherever the category starts: the first starts at the scale's
        // start, and is empty when its number is the scale's first tick.
        axes.numbers->setStartValue(scale.lo);
        for (int i = first, n = 0; i <= scale.intervals; i += k, ++n)
            axes.numbers->append(texts.at(n), scale.tick(i));
    }
    axes.lines->numbering = numbering;
}

namespace {
// What a value axis that writes nothing keeps beside the plot area: a band
// of 2 pixels beside a vertical scale and of 1 beside a horizontal one; an
// axis writing labels keeps its labels' padding beside them.
constexpr double BandBesideVertical = 2.0;
constexpr double BandBesideHorizontal = 1.0;
constexpr double LabelPadding = 4.0;
} // namespace

// How Qt Charts lays out an XY chart, worked out from the size it is
// given. Inside the layout's own margins and then the chart's, a title
// takes the height of its box and a pixel. Each side of the plot area then
// keeps what its axes ask for: an axis writing labels, its labels' padding
// of 4 pixels, a pixel more, and its widest label's box beside a vertical
// scale or its tallest beside a horizontal one, never less than the box of
// "..."; a value axis writing nothing, its band. A vertical axis writing
// labels also asks for half a label's height above and below the plot area
// (the room on the right under a title does: its labels are empty). Every
// side keeps at least half a pixel; above and below, at least half of a
// pixel and what a vertical axis asks there at the least (half the height
// of "..."). Where the axes of a side ask for more than 0.4 of the chart's
// width or height, shared among the sides' axes in whole pixels, the
// layout squeezes them: the plan leaves that to the layout, as it leaves a
// title too long for the chart.
std::optional<ChartPlan> planLayout(const ChartFrame &frame)
{
    LabelBoxes box(frame.font);
    const QSizeF dots = box(QStringLiteral("..."));
    const QRectF inside = QRectF(QPointF(0, 0), frame.size)
                              .adjusted(frame.contents.left(), frame.contents.top(),
                                        -frame.contents.right(), -frame.contents.bottom());

    // The X scale: its numbers, every one a line, and its ticks.
    const double xAxes = qMax(box(frame.across.text(0)).height(), dots.height()) + LabelPadding
                         + 1.0 + BandBesideHorizontal;
    // The room on the right: no label wide, half a label above and below.
    double rightAxes = 0.0;
    double aboveAndBelow = 0.0;
    double leastAboveAndBelow = 0.5;
    if (frame.roomOnTheRight) {
        const QSizeF empty = box(QString());
        rightAxes = qMax(empty.width() + LabelPadding + 2.0, dots.width() + LabelPadding + 1.0);
        aboveAndBelow = qMax(empty.height(), dots.height()) / 2;
        leastAboveAndBelow = (dots.height() / 2 + 1.0) / 2;
    }
    const double top =
        qMax(qMax(frame.xAlongTop ? xAxes : 0.0, aboveAndBelow), leastAboveAndBelow);
    const double bottom =
        qMax(qMax(frame.xAlongTop ? 0.0 : xAxes, aboveAndBelow), leastAboveAndBelow);
    const double right = qMax(rightAxes, 0.5);

    QSizeF titleBox;
    double titleRoom = 0.0;
    if (!frame.title.isEmpty()) {
        LabelBoxes titles(frame.titleFont);
        titleBox = titles(frame.title);
        titleRoom = titleBox.height() + 1.0;
    }

    // The margins but for the left one, which waits for the Y numbers.
    double kept[4] = {0.0, titleRoom + top, right, bottom};
    QMargins margins = marginsFor(frame.across, frame.font, frame.font, kept);
    const double content = inside.height() - margins.top() - margins.bottom() - titleRoom;
    const double plotHeight = content - top - bottom;

    const Numbering down =
        numbering(frame.down, frame.font, plotHeight, Qt::Vertical).value_or(Numbering{});
    double widest = dots.width();
    for (int i = down.first; i <= frame.down.intervals; i += down.k)
        widest = qMax(widest, box(frame.down.text(i)).width());
    const double leftAxes = widest + LabelPadding + 1.0 + BandBesideVertical;
    kept[0] = qMax(leftAxes, 0.5);
    margins = marginsFor(frame.across, frame.font, frame.font, kept);
    const double width = inside.width() - margins.left() - margins.right();
    const double plotWidth = width - kept[0] - right;
    const Numbering across = numbering(frame.across, frame.font, plotWidth, Qt::Horizontal)
                                 .value_or(Numbering{});

    const double vertical = 0.4 * width / (frame.roomOnTheRight ? 3 : 2);
    const bool squeezed = leftAxes > int(vertical * 2)
                          || (frame.roomOnTheRight && rightAxes > int(vertical))
                          || xAxes > int(0.4 * content / 2 * 2);
    const bool titleCut = titleBox.width() > width
                          || titleBox.height() > inside.height() - margins.top() - margins.bottom();
    if (squeezed || titleCut)
        return std::nullopt;
    return ChartPlan{across, down, margins};
}

QValueAxis *roomForTheTopNumber(const ScaleAxes &y, const QFont &font)
{
    auto *room = new QValueAxis;
    room->setRange(y.values->min(), y.values->max());
    room->setLineVisible(false);
    room->setGridLineVisible(false);
    room->setLabelsFont(font);
    room->setLabelFormat(QString::fromLatin1(WritesNothing));
    return room;
}

void fitToPlotArea(QChart *chart, const QRectF &area, const ScaleAxes &x, const ScaleAxes &y)
{
    const QFont xFont = x.numbers->labelsFont();
    const QFont yFont = y.numbers->labelsFont();
    if (const auto across = numbering(x.scale(), xFont, area.width(), Qt::Horizontal))
        numberTicks(x, *across);
    if (const auto down = numbering(y.scale(), yFont, area.height(), Qt::Vertical))
        numberTicks(y, *down);
    x.lines->draw(x, area);
    y.lines->draw(y, area);
    // What the layout keeps on each side: the room between the chart's
    // background, inside the layout's own margins, and the plot area, less
    // the chart's margins.
    qreal l = 0, t = 0, r = 0, b = 0;
    if (chart->layout())
        chart->layout()->getContentsMargins(&l, &t, &r, &b);
    const QRectF inside = chart->rect().adjusted(l, t, -r, -b);
    const QMargins now = chart->margins();
    const double kept[4] = {area.left() - inside.left() - now.left(),
                            area.top() - inside.top() - now.top(),
                            inside.right() - area.right() - now.right(),
                            inside.bottom() - area.bottom() - now.bottom()};
    const QMargins room = marginsFor(x.scale(), xFont, yFont, kept);
    if (room != now)
        chart->setMargins(room);
}
