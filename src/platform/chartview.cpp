#include "platform/chartview.h"

#include "platform/chartscales.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QGraphicsLayout>
#include <QGraphicsScene>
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
        // A chart is a few hundred items, many of them hidden (the lines of
        // the axes that write the numbers and draw nothing), all made anew
        // at every draw and painted whole: an index of where they stand
        // costs more to build at the first paint and to empty when the
        // chart goes than the walk through them that it would spare.
        scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    }

    // Replaces the chart, dropping the one on show; the new one is laid
    // out at once, at the view's size, with these margins.
    void replaceChart(QChart *chart,
                      const QMargins &margins = QMargins(ChartMargin, ChartMargin, ChartMargin,
                                                         ChartMargin))
    {
        QChart *old = this->chart();
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->legend()->hide();
        chart->setBackgroundRoundness(0);
        chart->setMargins(margins);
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
    // Hidden before the curves come: a legend that is shown while they
    // are added does work for each of them that a hidden one is spared.
    chart->legend()->hide();
    // The plot area's background, made before the scales' lines, which
    // stand at its depth and so over it (scaleAxes()): a frame round the
    // plot area, on which the grid lines at the ends of the scales lie.
    chart->setPlotAreaBackgroundBrush(Qt::NoBrush);
    chart->setPlotAreaBackgroundVisible(true);
    chart->setTitleFont(font());
    chart->setTitle(titleOf(model_));
    const bool depth = model_.isDepthGraph();
    const ScaleAxes ax = scaleAxes(chart, model_.XMin, model_.XMax, model_.XTicks, font());
    const ScaleAxes ay = depth ? scaleAxes(chart, 0.0, -model_.YMax, model_.YTicks, font())
                               : scaleAxes(chart, qMin(model_.YMin, model_.YMax),
                                           qMax(model_.YMin, model_.YMax), model_.YTicks, font());
    ay.values->setReverse(depth);
    ay.numbers->setReverse(depth);
    // The top number of an upward scale stands half above the plot area;
    // under a title the margins cannot keep that room.
    const bool roomOnTheRight = !depth && !chart->title().isEmpty();
    // The numbers and the margins the layout should end with at the view's
    // size, set before it runs, so that it runs once where the plan holds;
    // without a plan every tick is numbered at first.
    qreal l = 0, t = 0, r = 0, b = 0;
    chart->layout()->getContentsMargins(&l, &t, &r, &b);
    const std::optional<ChartPlan> plan =
        planLayout({QSizeF(view_->size()), QMarginsF(l, t, r, b), chart->title(),
                    chart->titleFont(), ax.scale(), ay.scale(), font(), depth, roomOnTheRight});
    numberTicks(ax, plan ? plan->across : Numbering{});
    numberTicks(ay, plan ? plan->down : Numbering{});
    addScales(chart, ax, ay, depth, roomOnTheRight);
    // After any layout the scales draw their ticks for the plot area, and
    // the numbers are spaced again for the room it gives them (the window
    // resized, a plan that missed, or none).
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart, ax, ay](const QRectF &area) {
        fitToPlotArea(chart, area, ax, ay);
    });
    // The frame in the grid's pen: the chart's theme gives the pens as the
    // axes join it.
    chart->setPlotAreaBackgroundPen(ax.values->gridLinePen());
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
        series->attachAxis(ax.values);
        series->attachAxis(ay.values);
    }
    view_->replaceChart(chart, plan ? plan->margins
                                    : QMargins(ChartMargin, ChartMargin, ChartMargin, ChartMargin));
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
