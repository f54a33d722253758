/*
 * Builds the one-line XY graphs the chart tests use, draws them on a shown ChartView once posted
 * events have run, and reads back what the Qt Charts scene holds of the scales. scalesShown walks
 * every visible item of the chart's scene. A text item whose whole text parses as a number is
 * sorted by where its glyph box lies against the plot area. A line item is sorted by whether its
 * pen equals the plot area's background pen.
 */
#include "chartsupport.h"

#include "platform/chartview.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTextDocument>

namespace charttest {

void settle()
{
    // Each round delivers what the round before posted, so work queued in turn is also done; the
    // count is fixed at ten, not run until empty.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

ChartModel xyGraph(double xMin, double xMax, int xTicks, double yMin, double yMax, int yTicks,
                   bool depth)
{
    ChartModel m;
    m.RenderAction = ChartModel::Show;
    m.ChartKind = ChartModel::XYLine;
    m.DepthAxis = depth;
    m.XMin = xMin;
    m.XMax = xMax;
    m.XTicks = xTicks;
    m.YMin = yMin;
    m.YMax = yMax;
    m.YTicks = yTicks;
    m.setSetCount(1);
    // For xyGraph(0, 10, 5, 0, 100, 4) the line runs from (0, 0) to (10, 100); a depth graph
    // starts it at y 0 whatever yMin is.
    m.DataSets[0].points = {{xMin, depth ? 0.0 : yMin}, {xMax, yMax}};
    return m;
}

std::unique_ptr<ChartView> drawnAt(const ChartModel &graph, const QSize &size, const QString &family)
{
    auto view = std::make_unique<ChartView>();
    view->setFont(QFont(family, 10));
    view->resize(size);
    view->show();
    settle();
    view->render(graph);
    return view;
}

QChart *chartOf(ChartView &view)
{
    return view.findChild<QChartView *>()->chart();
}

namespace {

// The box the glyphs of a one-line text fill: the text stands centred in
// its item, on the baseline of its line.
QRectF glyphsOf(const QGraphicsTextItem *t)
{
    const QFontMetricsF m(t->font());
    const QRectF item = t->boundingRect();
    const double margin = t->document()->documentMargin();
    // tightBoundingRect is measured from the baseline, its top negative; adding ascent and margin
    // puts it in item coordinates, so margin 4, ascent 12 and top -10 give a box starting at 6.
    QRectF box = m.tightBoundingRect(t->toPlainText()).translated(margin, margin + m.ascent());
    box.moveLeft(item.center().x() - box.width() / 2);
    return t->mapRectToScene(box);
}

} // namespace

ScalesShown scalesShown(ChartView &view)
{
    ScalesShown shown;
    QChart *chart = chartOf(view);
    shown.plot = chart->mapRectToScene(chart->plotArea());
    const QRectF &plot = shown.plot;
    for (const QGraphicsItem *item : chart->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (const auto *t = dynamic_cast<const QGraphicsTextItem *>(item)) {
            bool number = false;
            t->toPlainText().toDouble(&number);
            if (!number)
                continue;
            const ShownNumber n{t->toPlainText(), t->sceneBoundingRect().center(), glyphsOf(t)};
            // The one-pixel slack keeps a number that touches the plot's edge; a number neither
            // left of the plot nor above or below it is dropped.
            if (n.glyphs.right() <= plot.left() + 1.0)
                shown.down << n;
            else if (n.glyphs.bottom() <= plot.top() + 1.0 || n.glyphs.top() >= plot.bottom() - 1.0)
                shown.across << n;
        } else if (const auto *l = dynamic_cast<const QGraphicsLineItem *>(item)) {
            const QLineF at(l->mapToScene(l->line().p1()), l->mapToScene(l->line().p2()));
            if (l->pen() == chart->plotAreaBackgroundPen())
                shown.grid << at;
            else
                shown.ticks << at;
        }
    }
    return shown;
}

} // namespace charttest
