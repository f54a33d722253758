#include "platform/chartscales.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QHash>
#include <QLegend>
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

// What the layout keeps on the four sides of the plot area.
struct Sides {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Room on the chart for the numbers at the ends of the scales, which
// stand centred on their ticks and so reach past the plot area: half the
// first and the last number's width beyond its sides, half a line beyond
// its top and bottom. What the layout keeps on a side (`kept`: the axes,
// a title) is room already; the chart's margins give the rest. (Category
// axes, unlike value axes, keep no room of their own for this.) The room
// asked for does not depend on which ticks are numbered, which depends on
// the room.
QMargins marginsFor(const Scale &across, const QFont &acrossFont, const QFont &downFont,
                    const Sides &kept)
{
    const QFontMetricsF widths(acrossFont);
    const double halfLine = QFontMetricsF(downFont).height() / 2;
    const auto margin = [](double needs, double keptOnItsSide) {
        return ChartMargin + int(std::ceil(qMax(0.0, needs - keptOnItsSide)));
    };
    return QMargins(margin(widths.horizontalAdvance(across.text(0)) / 2, kept.left),
                    margin(halfLine, kept.top),
                    margin(widths.horizontalAdvance(across.text(across.intervals)) / 2, kept.right),
                    margin(halfLine, kept.bottom));
}

// What the layout of `chart` keeps on each side of the plot area `area`:
// the room between the chart's background, inside the layout's own
// margins, and the plot area, less the chart's margins.
Sides keptBeside(const QChart *chart, const QRectF &area)
{
    qreal l = 0, t = 0, r = 0, b = 0;
    if (chart->layout())
        chart->layout()->getContentsMargins(&l, &t, &r, &b);
    const QRectF inside = chart->rect().adjusted(l, t, -r, -b);
    const QMargins margins = chart->margins();
    return {area.left() - inside.left() - margins.left(), area.top() - inside.top() - margins.top(),
            inside.right() - area.right() - margins.right(),
            inside.bottom() - area.bottom() - margins.bottom()};
}

// The label format of an axis that writes empty labels: no conversion, so
// Qt Charts writes each of its labels as an empty text, which it neither
// parses as rich text nor measures when it lays the labels out. The label
// items stay, one at every tick; the tick's value written there, even in
// a comment that shows nothing, would cost every label a parse and a
// layout at each draw.
const char *const WritesNothing = " ";

// The box of a text as the chart shows it: its rich text laid out in its
// font, with no margin. What the chart keeps round it is learnt with the
// rest of the room its layout keeps (learntRoom()).
class TextBoxes {
public:
    explicit TextBoxes(const QFont &font)
    {
        document_.setDocumentMargin(0.0);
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
// default depth, which the plot area's background shares: of two items at
// one depth the one made first is painted first, so the layers are made
// after that background (Qt makes it with the chart; the chart view asks
// for it before it makes its scales all the same) and stand over it, filled
// or not. The chart's own background stands below that depth, and its
// axes and curves, made after the layers, at it or above. No depth of the
// chart's own layers is written here; tests hold the order.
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

    // The ticks that carry a number, whose ticks reach out to it
    // (numberTicks()).
    void setNumberedTicks(const Numbering &numbered) { numberedTicks_ = numbered; }

    // Draws the lines of `axes` for the plot area `plot`. A plot area of no
    // width or height leaves them as they were, as it leaves the axes.
    void draw(const ScaleAxes &axes, const QRectF &plot);

private:
    Layer *ticks_;
    Numbering numberedTicks_;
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
    const auto numbered = [this](int i) {
        return (i - numberedTicks_.first) % numberedTicks_.k == 0;
    };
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
    axes.lines->setNumberedTicks(numbering);
}

namespace {

// Room on the right of an upward scale under a title, which the margins
// cannot keep there, the title standing inside them: the top number stands
// half above the plot area, and a vertical value axis keeps room above and
// below the plot area, under the title too, for its end labels. This one
// draws nothing and writes empty labels.
QValueAxis *roomForTheTopNumber(const ScaleAxes &y)
{
    auto *room = new QValueAxis;
    room->setRange(y.values->min(), y.values->max());
    room->setLineVisible(false);
    room->setGridLineVisible(false);
    room->setLabelsFont(y.numbers->labelsFont());
    room->setLabelFormat(QString::fromLatin1(WritesNothing));
    return room;
}

// What the layout of an XY chart keeps beside its plot area, as Qt Charts
// itself lays out two charts of the same axes and fonts and no curve, at a
// size that squeezes nothing: one untitled whose Y numbers are wide, one
// titled whose Y numbers are a digit each. Beside the Y scale it keeps the
// box of the widest Y number and `left` more, never less than `leftLeast`;
// above, below and on the right, what it keeps `untitled`; a title adds
// its box and `title` above. Every box is a TextBoxes one.
struct LearntRoom {
    double left = 0.0;
    double leftLeast = 0.0;
    Sides untitled;
    double title = 0.0;
};

// What the layout keeps beside the plot area of a chart of no curve whose
// X scale runs from 0 to 1 and whose Y scale runs from yLo to yHi, in one
// step each, laid out at a size that squeezes nothing; nothing where the
// chart gets no plot area.
std::optional<Sides> keptByLayout(const QFont &font, const QFont &titleFont, const QString &title,
                                  double yLo, double yHi, bool xAlongTop, bool roomOnTheRight)
{
    QChart chart;
    chart.legend()->hide();
    chart.setTitleFont(titleFont);
    chart.setTitle(title);
    const ScaleAxes x = scaleAxes(&chart, 0.0, 1.0, 1, font);
    const ScaleAxes y = scaleAxes(&chart, yLo, yHi, 1, font);
    numberTicks(x, Numbering{});
    numberTicks(y, Numbering{});
    addScales(&chart, x, y, xAlongTop, roomOnTheRight);
    chart.resize(QSizeF(1600, 1200));
    chart.layout()->activate();
    const QRectF area = chart.plotArea();
    if (area.isEmpty())
        return std::nullopt;
    return keptBeside(&chart, area);
}

std::optional<LearntRoom> learnRoom(const QFont &font, const QFont &titleFont, bool xAlongTop,
                                    bool roomOnTheRight)
{
    const Scale wide(-1e6, 0.0, 1);
    const Scale narrow(0.0, 1.0, 1);
    const QString title = QStringLiteral("0");
    const auto untitled =
        keptByLayout(font, titleFont, QString(), wide.lo, wide.hi, xAlongTop, roomOnTheRight);
    const auto titled =
        keptByLayout(font, titleFont, title, narrow.lo, narrow.hi, xAlongTop, roomOnTheRight);
    if (!untitled || !titled)
        return std::nullopt;
    TextBoxes boxes(font);
    const double widest = qMax(boxes(wide.text(0)).width(), boxes(wide.text(1)).width());
    return LearntRoom{untitled->left - widest, titled->left, *untitled,
                      titled->top - untitled->top - TextBoxes(titleFont)(title).height()};
}

// The room learnt for these fonts and axes, learnt at the first chart that
// asks.
const std::optional<LearntRoom> &learntRoom(const QFont &font, const QFont &titleFont,
                                            bool xAlongTop, bool roomOnTheRight)
{
    static QHash<QString, std::optional<LearntRoom>> learnt;
    const QString key = QStringLiteral("%1|%2|%3%4")
                            .arg(font.key(), titleFont.key())
                            .arg(int(xAlongTop))
                            .arg(int(roomOnTheRight));
    auto at = learnt.find(key);
    if (at == learnt.end())
        at = learnt.insert(key, learnRoom(font, titleFont, xAlongTop, roomOnTheRight));
    return *at;
}

} // namespace

void addScales(QChart *chart, const ScaleAxes &x, const ScaleAxes &y, bool xAlongTop,
               bool roomOnTheRight)
{
    // The value axes next to the plot area, the numbers beyond them.
    const Qt::Alignment xSide = xAlongTop ? Qt::AlignTop : Qt::AlignBottom;
    chart->addAxis(x.values, xSide);
    chart->addAxis(y.values, Qt::AlignLeft);
    chart->addAxis(x.numbers, xSide);
    chart->addAxis(y.numbers, Qt::AlignLeft);
    if (roomOnTheRight)
        chart->addAxis(roomForTheTopNumber(y), Qt::AlignRight);
}

// The plot area follows from the room the layout keeps beside it, learnt
// from Qt Charts' own layout (learntRoom()): the title and the X numbers
// above and below it, whatever the numbers; the Y numbers on the left,
// which the height of the plot area numbers. A layout that squeezes the
// axes, a title cut short, or a Qt whose room differs from what was
// learnt, only gives a plot area other than the plan's: the chart then
// numbers its scales and keeps room for the plot area it got, and is laid
// out again (fitToPlotArea()).
std::optional<ChartPlan> planLayout(const ChartFrame &frame)
{
    const std::optional<LearntRoom> &room =
        learntRoom(frame.font, frame.titleFont, frame.xAlongTop, frame.roomOnTheRight);
    if (!room)
        return std::nullopt;
    const QRectF inside = QRectF(QPointF(0, 0), frame.size)
                              .adjusted(frame.contents.left(), frame.contents.top(),
                                        -frame.contents.right(), -frame.contents.bottom());
    Sides kept = room->untitled;
    if (!frame.title.isEmpty())
        kept.top += TextBoxes(frame.titleFont)(frame.title).height() + room->title;

    // The margins but for the left one, which waits for the Y numbers.
    QMargins margins = marginsFor(frame.across, frame.font, frame.font, kept);
    const double plotHeight =
        inside.height() - margins.top() - margins.bottom() - kept.top - kept.bottom;
    const Numbering down =
        numbering(frame.down, frame.font, plotHeight, Qt::Vertical).value_or(Numbering{});

    TextBoxes boxes(frame.font);
    double widest = 0.0;
    for (int i = down.first; i <= frame.down.intervals; i += down.k)
        widest = qMax(widest, boxes(frame.down.text(i)).width());
    kept.left = qMax(widest + room->left, room->leftLeast);
    margins = marginsFor(frame.across, frame.font, frame.font, kept);
    const double plotWidth =
        inside.width() - margins.left() - margins.right() - kept.left - kept.right;
    const Numbering across = numbering(frame.across, frame.font, plotWidth, Qt::Horizontal)
                                 .value_or(Numbering{});
    return ChartPlan{across, down, margins};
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
    const QMargins room = marginsFor(x.scale(), xFont, yFont, keptBeside(chart, area));
    if (room != chart->margins())
        chart->setMargins(room);
}
