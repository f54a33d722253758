#include "platform/chartview.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPolarChart>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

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

// The chart's own angle of an azimuth: the chart measures clockwise from
// the top, azimuths run anticlockwise from East.
double chartAngle(double azimuth)
{
    double a = std::fmod(90.0 - azimuth, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a;
}

double azimuthOf(double chartAngleDeg)
{
    double a = std::fmod(90.0 - chartAngleDeg, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a;
}

QString titleOf(const ChartModel &m)
{
    QStringList parts;
    for (const QString &t : {m.MainTitle, m.SubTitle, m.SideTitle})
        if (!t.isEmpty())
            parts << t.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return parts.join(QStringLiteral("<br>"));
}

QValueAxis *valueAxis(double lo, double hi, int ticks)
{
    auto *axis = new QValueAxis;
    if (!(hi > lo))
        hi = lo + 1.0;
    axis->setRange(lo, hi);
    axis->setTickCount(qBound(2, ticks + 1, 41));
    axis->setLabelFormat(QStringLiteral("%g"));
    return axis;
}

QLineSeries *seriesOf(const ChartDataSet &set)
{
    auto *series = new QLineSeries;
    QPen pen(colourOf(set.SetColour));
    pen.setWidth(set.SetPattern == 0 ? 2 : 1);
    pen.setStyle(penStyle(set.SetPattern));
    series->setPen(pen);
    series->setName(set.SetLegend);
    return series;
}

} // namespace

class ChartView::View : public QChartView {
public:
    View(ChartView *owner) : QChartView(owner), owner_(owner)
    {
        setObjectName(QStringLiteral("chartView"));
        setMouseTracking(true);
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
        chart->setMargins(QMargins(4, 4, 4, 4));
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
        auto *chart = new QPolarChart;
        chart->setTitle(titleOf(model_));
        // Labels of the azimuth at the chart's own angles: East to the
        // right, North at the top.
        auto *angular = new QCategoryAxis;
        angular->setRange(0, 360);
        angular->setStartValue(0);
        angular->append(QStringLiteral("0°"), 90);
        angular->append(QStringLiteral("270°"), 180);
        angular->append(QStringLiteral("180°"), 270);
        angular->append(QStringLiteral("90°"), 360);
        angular->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        double largest = 0.0;
        for (const ChartDataSet &set : model_.DataSets)
            for (const QPointF &p : set.points)
                largest = qMax(largest, std::fabs(p.y()));
        auto *radial = valueAxis(0.0, largest > 0.0 ? largest : 1.0, 4);
        radial->applyNiceNumbers();
        chart->addAxis(angular, QPolarChart::PolarOrientationAngular);
        chart->addAxis(radial, QPolarChart::PolarOrientationRadial);
        for (const ChartDataSet &set : model_.DataSets) {
            QLineSeries *series = seriesOf(set);
            QList<QPointF> points;
            points.reserve(set.points.size());
            for (const QPointF &p : set.points)
                points << QPointF(chartAngle(p.x()), std::fabs(p.y()));
            series->replace(points);
            chart->addSeries(series);
            series->attachAxis(angular);
            series->attachAxis(radial);
        }
        view_->replaceChart(chart);
        return;
    }

    auto *chart = new QChart;
    chart->setTitle(titleOf(model_));
    const bool depth = model_.isDepthGraph();
    QValueAxis *ax = valueAxis(model_.XMin, model_.XMax, model_.XTicks);
    QValueAxis *ay = depth ? valueAxis(0.0, -model_.YMax, model_.YTicks)
                           : valueAxis(qMin(model_.YMin, model_.YMax),
                                       qMax(model_.YMin, model_.YMax), model_.YTicks);
    ay->setReverse(depth);
    chart->addAxis(ax, depth ? Qt::AlignTop : Qt::AlignBottom);
    chart->addAxis(ay, Qt::AlignLeft);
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
        series->attachAxis(ax);
        series->attachAxis(ay);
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
        emit CursorMoved(azimuthOf(v.x()), v.y());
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
        value = QPointF(chartAngle(x), y);
    else
        value = QPointF(x, model_.isDepthGraph() ? model_.YMax - y : y);
    const QPointF inChart = chart->mapToPosition(value, chart->series().first());
    const QPoint inView = view_->mapFromScene(chart->mapToScene(inChart));
    return view_->viewport()->mapTo(this, inView);
}
