#include "platform/chartview.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QCategoryAxis>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

Qt::PenStyle penStyle(int pattern)
{
    switch (pattern) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

QColor colourOf(int index)
{
    const ChartRgb c = chartColour(index);
    return QColor(c.r, c.g, c.b);
}

constexpr double DegreesToRadians = M_PI / 180.0;

// A polar point (azimuth anticlockwise from East, radius) on the plan
// view, East along +x and North along +y.
QPointF planPoint(double azimuth, double radius)
{
    return {radius * std::cos(azimuth * DegreesToRadians), radius * std::sin(azimuth * DegreesToRadians)};
}

double azimuthOf(const QPointF &p)
{
    double a = std::atan2(p.y(), p.x()) / DegreesToRadians;
    if (a < 0.0)
        a += 360.0;
    return a;
}

// A round ring step that puts the largest radius within four rings.
double ringStep(double largest)
{
    if (!(largest > 0.0))
        return 1.0;
    const double raw = largest / 4.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * magnitude >= raw)
            return f * magnitude;
    return 10.0 * magnitude;
}

QString titleOf(const ChartModel &m)
{
    QStringList parts;
    for (const QString &t : {m.MainTitle, m.SubTitle, m.SideTitle})
        if (!t.isEmpty())
            parts << t.toHtmlEscaped()
                         .replace(QLatin1Char(' '), QStringLiteral("&nbsp;"))
                         .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return parts.join(QStringLiteral("<br>"));
}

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

// A scale's ticks and the text of each: the tick `i` steps from the
// axis' start is written rounded to the decimals that the start and the
// step need, as a reader writes it (no trailing zeros, 0 with no sign).
// The value itself is never a sum of steps: a step not exact in binary
// (0.1, 0.2, 0.3 ...) leaves such a sum a hair off, and a hair off 0 would
// read "-5.55112e-17".
struct Scale {
    Scale(double from, double to, int count)
        : lo(from), hi(to), intervals(count), step((to - from) / count),
          decimals(qMax(decimalsFor(from, step), decimalsFor(step, step)))
    {
    }

    double lo;
    double hi;
    int intervals;
    double step;
    int decimals;

    double tick(int i) const { return i == intervals ? hi : lo + i * step; }
    QString text(int i) const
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
};

// One scale of the chart, as two axes side by side. The value axis, which
// the curves are drawn on, draws a tick and a grid line at every step, the
// steps between numbers as its minor ones, and writes no number: it would
// write each as the sum of the first and the steps to it. The category
// axis beside it writes the numbers alone, each at the end of a category
// that ends at its tick; it draws no line of its own.
struct ScaleAxes {
    QValueAxis *ticks = nullptr;
    QCategoryAxis *numbers = nullptr;
    int intervals = 1;
};

// Numbers every k-th tick of the scale, from its tick `first`.
void numberTicks(const ScaleAxes &axes, const Scale &scale, int first, int k)
{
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
    // The chart draws the ticks from its anchor in whole intervals: the
    // anchor is the first numbered tick, so the count starts on it exactly.
    QValueAxis *axis = axes.ticks;
    const double anchor = scale.tick(first);
    const double interval = k * scale.step;
    if (axis->tickType() != QValueAxis::TicksDynamic)
        axis->setTickType(QValueAxis::TicksDynamic);
    if (axis->tickAnchor() != anchor)
        axis->setTickAnchor(anchor);
    if (axis->tickInterval() != interval)
        axis->setTickInterval(interval);
    if (axis->minorTickCount() != k - 1)
        axis->setMinorTickCount(k - 1);
}

// A scale whose numbers read in `font`, never cut short: Qt Charts would
// cut a label wider than its share of the axis down to "1...", and a scale
// read "0 10 ... 90 1... 1..." cannot be read past 90. At first every tick
// is numbered; spaceLabels() thins the numbers out for the room there is.
ScaleAxes scaleAxes(double lo, double hi, int ticks, const QFont &font)
{
    if (!(hi > lo))
        hi = lo + 1.0;
    ScaleAxes axes{new QValueAxis, new QCategoryAxis, qBound(1, ticks, 40)};
    axes.ticks->setRange(lo, hi);
    axes.ticks->setLabelsVisible(false);
    axes.numbers->setRange(lo, hi);
    axes.numbers->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axes.numbers->setLabelsFont(font);
    axes.numbers->setTruncateLabels(false);
    axes.numbers->setLineVisible(false);
    axes.numbers->setGridLineVisible(false);
    numberTicks(axes, Scale(lo, hi, axes.intervals), 0, 1);
    return axes;
}

// Numbers every k-th tick of a scale, counted from 0: a scale's ticks are
// whole multiples of their step, so the numbered ones are the multiples
// of k steps, 0 among them wherever the scale holds it (a scale whose
// ticks miss 0 counts from its tick nearest 0). k is the least that leaves
// each number the room of the widest of them (along a vertical scale, of
// a line) and a gap, whatever the count divides by: a scale of a prime
// count would otherwise keep only its two ends. The ticks between the
// numbers keep their grid lines. `length` is the scale's length in pixels.
void spaceLabels(const ScaleAxes &axes, double length, Qt::Orientation along)
{
    const int intervals = axes.intervals;
    const Scale scale(axes.ticks->min(), axes.ticks->max(), intervals);
    if (!(scale.step > 0.0) || !std::isfinite(scale.step) || !std::isfinite(scale.lo)
        || !(length > 0.0))
        return;
    const QFontMetricsF metrics(axes.numbers->labelsFont());
    const double gap = 2 * metrics.horizontalAdvance(QLatin1Char(' '));
    // The index from lo of the tick nearest 0, which may lie off the axis,
    // and the first tick on the axis counted from it in steps of k.
    const double zero = std::round(-scale.lo / scale.step);
    auto firstOf = [zero](int k) {
        const double r = std::fmod(zero, double(k));
        return int(r < 0 ? r + k : r);
    };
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
    numberTicks(axes, scale, firstOf(k), k);
}

// The room between the chart's edge and what it draws.
constexpr int ChartMargin = 4;

// Room on the chart for the numbers at the ends of the scales, which
// stand centred on their ticks and so reach past the plot area: half the
// first and the last number's width beyond its sides, half a line beyond
// its top and bottom. What the axes take on a side is room already, and
// so is a title, under which render() keeps room of its own; the chart's
// margins give the rest. (Category axes, unlike value axes, keep no room
// of their own for this.) The room asked for does not depend on which
// ticks are numbered, which depends on the room.
void keepRoomForTheEnds(QChart *chart, const QRectF &area, const ScaleAxes &x, const ScaleAxes &y)
{
    const Scale across(x.ticks->min(), x.ticks->max(), x.intervals);
    const QFontMetricsF xm(x.numbers->labelsFont());
    const QFontMetricsF ym(y.numbers->labelsFont());
    const double halfLine = ym.height() / 2;
    const double needs[4] = {xm.horizontalAdvance(across.text(0)) / 2, halfLine,
                             xm.horizontalAdvance(across.text(across.intervals)) / 2, halfLine};
    // The chart's background, inside the layout's own margins.
    qreal l = 0, t = 0, r = 0, b = 0;
    if (chart->layout())
        chart->layout()->getContentsMargins(&l, &t, &r, &b);
    const QRectF inside = chart->rect().adjusted(l, t, -r, -b);
    const QMargins now = chart->margins();
    const double taken[4] = {area.left() - inside.left() - now.left(),
                             area.top() - inside.top() - now.top(),
                             inside.right() - area.right() - now.right(),
                             inside.bottom() - area.bottom() - now.bottom()};
    int margin[4];
    for (int side = 0; side < 4; ++side)
        margin[side] = ChartMargin + int(std::ceil(qMax(0.0, needs[side] - taken[side])));
    const QMargins room(margin[0], margin[1], margin[2], margin[3]);
    if (room != now)
        chart->setMargins(room);
}

QLineSeries *seriesOf(const ChartDataSet &set)
{
    auto *series = new QLineSeries;
    QPen pen(colourOf(set.SetColour));
    pen.setWidth(2);
    pen.setStyle(penStyle(set.SetPattern));
    series->setPen(pen);
    series->setName(set.SetLegend);
    if (set.Markers) {
        series->setPointsVisible(true);
        series->setMarkerSize(7);
    }
    return series;
}

QLineSeries *gridLine(const QList<QPointF> &points)
{
    auto *series = new QLineSeries;
    series->setPen(QPen(QColor(200, 200, 200), 1));
    series->replace(points);
    return series;
}

// The polar graph as a plan view drawn on a plain chart: rings, the
// compass cross and the curves, with axes kept to equal scales. Qt's own
// polar chart draws a line that crosses North wrongly, and a plan view of
// a pipe crosses North whenever it moves that way.
QChart *planView(const ChartModel &model, const QFont &font)
{
    auto *chart = new QChart;
    chart->setTitleFont(font);
    chart->setTitle(titleOf(model));
    double largest = 0.0;
    for (const ChartDataSet &set : model.DataSets)
        for (const QPointF &p : set.points)
            largest = qMax(largest, std::fabs(p.y()));
    const double step = ringStep(largest);
    const double outer = 4 * step;
    // Room around the outer ring for its labels.
    const double edge = outer * 1.1;

    auto *ax = new QValueAxis;
    auto *ay = new QValueAxis;
    for (QValueAxis *axis : {ax, ay}) {
        axis->setRange(-edge, edge);
        axis->setVisible(false);
        axis->setGridLineVisible(false);
    }
    chart->addAxis(ax, Qt::AlignBottom);
    chart->addAxis(ay, Qt::AlignLeft);
    auto add = [&](QLineSeries *series) {
        chart->addSeries(series);
        series->attachAxis(ax);
        series->attachAxis(ay);
    };
    add(gridLine({{-outer, 0}, {outer, 0}}));
    add(gridLine({{0, -outer}, {0, outer}}));
    for (int ring = 1; ring <= 4; ++ring) {
        QList<QPointF> circle;
        for (int a = 0; a <= 360; a += 3)
            circle << planPoint(a, ring * step);
        add(gridLine(circle));
    }
    for (const ChartDataSet &set : model.DataSets) {
        QLineSeries *series = seriesOf(set);
        QList<QPointF> points;
        points.reserve(set.points.size());
        for (const QPointF &p : set.points)
            points << planPoint(p.x(), std::fabs(p.y()));
        series->replace(points);
        add(series);
    }

    // Ring values along the East line, each inside its ring and under the
    // line, clear of the azimuth at the outer ring's end; the azimuths at
    // the compass points.
    struct Label {
        QGraphicsSimpleTextItem *item;
        QPointF at;
        Qt::Alignment side;
    };
    auto labels = std::make_shared<QList<Label>>();
    auto label = [&](const QString &text, QPointF at, Qt::Alignment side) {
        auto *item = new QGraphicsSimpleTextItem(text, chart);
        item->setFont(font);
        item->setBrush(QColor(80, 80, 80));
        *labels << Label{item, at, side};
    };
    for (int ring = 1; ring <= 4; ++ring)
        label(QString::number(ring * step), {ring * step, 0}, Qt::AlignLeft | Qt::AlignBottom);
    label(QStringLiteral("0°"), {outer, 0}, Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("90°"), {0, outer}, Qt::AlignHCenter | Qt::AlignTop);
    label(QStringLiteral("180°"), {-outer, 0}, Qt::AlignLeft | Qt::AlignVCenter);
    label(QStringLiteral("270°"), {0, -outer}, Qt::AlignHCenter | Qt::AlignBottom);

    // Equal scales: the longer side of the plot area gets the wider range;
    // then the labels go where their values are.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart, ax, ay, edge, labels](const QRectF &area) {
        if (area.width() <= 0 || area.height() <= 0)
            return;
        const double wide = area.width() / area.height();
        ax->setRange(-edge * qMax(1.0, wide), edge * qMax(1.0, wide));
        ay->setRange(-edge * qMax(1.0, 1.0 / wide), edge * qMax(1.0, 1.0 / wide));
        const QLineSeries *any = static_cast<QLineSeries *>(chart->series().first());
        for (const Label &l : *labels) {
            const QPointF p = chart->mapToPosition(l.at, const_cast<QLineSeries *>(any));
            const QRectF r = l.item->boundingRect();
            double x = p.x() + 3, y = p.y() - r.height() / 2;
            if (l.side & Qt::AlignHCenter)
                x = p.x() - r.width() / 2;
            else if (l.side & Qt::AlignLeft)
                x = p.x() - r.width() - 3;
            if (l.side & Qt::AlignTop)
                y = p.y() - r.height() - 1;
            else if (l.side & Qt::AlignBottom)
                y = p.y() + 1;
            l.item->setPos(x, y);
        }
    });
    return chart;
}

} // namespace

class ChartView::View : public QChartView {
public:
    View(ChartView *owner) : QChartView(owner), owner_(owner)
    {
        setObjectName(QStringLiteral("chartView"));
        setMouseTracking(true);
        // A picture, not a control: keys stay with the window's controls.
        setFocusPolicy(Qt::NoFocus);
        setRenderHint(QPainter::Antialiasing, false);
        setFrameShape(QFrame::NoFrame);
    }

    // Replaces the chart, dropping the one on show.
    void replaceChart(QChart *chart)
    {
        QChart *old = this->chart();
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->legend()->hide();
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins(ChartMargin, ChartMargin, ChartMargin, ChartMargin));
        setChart(chart);
        delete old;
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QChartView::mouseMoveEvent(event);
        owner_->pointerAt(event->position().toPoint());
    }

private:
    ChartView *owner_;
};

ChartView::ChartView(QWidget *parent) : QWidget(parent), view_(new View(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    render(model_);
}

ChartView::~ChartView() = default;

bool ChartView::showsGraph() const
{
    return model_.RenderAction == ChartModel::Show
           && (model_.ChartKind == ChartModel::XYLine || model_.ChartKind == ChartModel::Polar);
}

void ChartView::render(const ChartModel &model)
{
    model_ = model;
    if (!showsGraph()) {
        view_->replaceChart(new QChart);
        return;
    }

    if (model_.ChartKind == ChartModel::Polar) {
        view_->replaceChart(planView(model_, font()));
        return;
    }

    auto *chart = new QChart;
    chart->setTitleFont(font());
    chart->setTitle(titleOf(model_));
    const bool depth = model_.isDepthGraph();
    const ScaleAxes ax = scaleAxes(model_.XMin, model_.XMax, model_.XTicks, font());
    const ScaleAxes ay = depth ? scaleAxes(0.0, -model_.YMax, model_.YTicks, font())
                               : scaleAxes(qMin(model_.YMin, model_.YMax),
                                           qMax(model_.YMin, model_.YMax), model_.YTicks, font());
    ay.ticks->setReverse(depth);
    ay.numbers->setReverse(depth);
    // The numbers are spaced for the room the plot area gives them.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart, ax, ay](const QRectF &area) {
        spaceLabels(ax, area.width(), Qt::Horizontal);
        spaceLabels(ay, area.height(), Qt::Vertical);
        keepRoomForTheEnds(chart, area, ax, ay);
    });
    // The value axes next to the plot area, the numbers beyond them.
    const Qt::Alignment xSide = depth ? Qt::AlignTop : Qt::AlignBottom;
    chart->addAxis(ax.ticks, xSide);
    chart->addAxis(ay.ticks, Qt::AlignLeft);
    chart->addAxis(ax.numbers, xSide);
    chart->addAxis(ay.numbers, Qt::AlignLeft);
    // The top number of an upward scale stands half above the plot area;
    // under a title the margins cannot keep that room, the title standing
    // inside them. A vertical value axis keeps room above and below the
    // plot area, under the title too, for its end labels: one on the right
    // that draws nothing and writes empty labels keeps it.
    if (!depth && !chart->title().isEmpty()) {
        auto *room = new QValueAxis;
        room->setRange(ay.ticks->min(), ay.ticks->max());
        room->setLineVisible(false);
        room->setGridLineVisible(false);
        room->setLabelsFont(font());
        room->setLabelFormat(QStringLiteral("<!-- %g -->"));
        chart->addAxis(room, Qt::AlignRight);
    }
    // The lines between numbered ticks look as the others (the chart's
    // theme gives the pens as the axes join it).
    for (QValueAxis *axis : {ax.ticks, ay.ticks}) {
        axis->setMinorGridLinePen(axis->gridLinePen());
        axis->setMinorGridLineColor(axis->gridLineColor());
    }
    // A frame in the grid's pen round the plot area: the chart leaves out a
    // grid line that rounding puts a hair outside the area, and the ticks
    // at the ends of an axis are ticks like the others.
    chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
    chart->setPlotAreaBackgroundPen(ax.ticks->gridLinePen());
    chart->setPlotAreaBackgroundVisible(true);
    for (const ChartDataSet &set : model_.DataSets) {
        QLineSeries *series = seriesOf(set);
        if (depth) {
            QList<QPointF> points;
            points.reserve(set.points.size());
            for (const QPointF &p : set.points)
                points << QPointF(p.x(), -p.y());
            series->replace(points);
        } else {
            series->replace(set.points);
        }
        chart->addSeries(series);
        series->attachAxis(ax.ticks);
        series->attachAxis(ay.ticks);
    }
    view_->replaceChart(chart);
}

QRect ChartView::plotArea() const
{
    if (!showsGraph() || !view_->chart())
        return {};
    const QRectF scene = view_->chart()->mapToScene(view_->chart()->plotArea()).boundingRect();
    const QRect inView = view_->mapFromScene(scene).boundingRect();
    return QRect(view_->viewport()->mapTo(this, inView.topLeft()), inView.size());
}

void ChartView::pointerAt(const QPoint &viewPos)
{
    QChart *chart = view_->chart();
    if (!showsGraph() || !chart || chart->series().isEmpty())
        return;
    const QPointF inChart = chart->mapFromScene(view_->mapToScene(viewPos));
    if (!chart->plotArea().contains(inChart))
        return;
    const QPointF v = chart->mapToValue(inChart, chart->series().first());
    if (model_.ChartKind == ChartModel::Polar) {
        emit CursorMoved(azimuthOf(v), std::hypot(v.x(), v.y()));
        return;
    }
    // A depth graph holds depths on its reversed axis; an upward axis holds
    // the values themselves.
    const double y = model_.isDepthGraph() ? model_.YMax - v.y() : v.y();
    emit CursorMoved(v.x(), y);
}

std::optional<QPoint> ChartView::positionOf(double x, double y) const
{
    QChart *chart = view_->chart();
    if (!showsGraph() || !chart || chart->series().isEmpty())
        return std::nullopt;
    QPointF value;
    if (model_.ChartKind == ChartModel::Polar)
        value = planPoint(x, y);
    else
        value = QPointF(x, model_.isDepthGraph() ? model_.YMax - y : y);
    const QPointF inChart = chart->mapToPosition(value, chart->series().first());
    const QPoint inView = view_->mapFromScene(chart->mapToScene(inChart));
    return view_->viewport()->mapTo(this, inView);
}
