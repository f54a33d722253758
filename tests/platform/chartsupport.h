#pragma once
// Charts as the tests of the chart layer draw and read them: graphs of one
// line, shown at a size in a font with the event loop run as it runs
// before a paint, and what the chart shows of its scales.
#include "platform/chartmodel.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QMetaType>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class ChartView;
class QChart;

// A graph as a column of a table of test cases.
Q_DECLARE_METATYPE(ChartModel)

namespace charttest {

// The chart as the event loop leaves it before it paints.
void settle();

// An XY graph of one line from corner to corner of its axes; a depth graph
// has its points at minus their depth.
ChartModel xyGraph(double xMin, double xMax, int xTicks, double yMin, double yMax, int yTicks,
                   bool depth = false);

// A graph drawn on a chart of the given size in `family` at 10 points.
std::unique_ptr<ChartView> drawnAt(const ChartModel &graph, const QSize &size,
                                   const QString &family = QStringLiteral("DejaVu Sans"));

// The chart of the Qt Charts library that a ChartView shows.
QChart *chartOf(ChartView &view);

// A number along a scale: its text, the centre of the box the chart gives
// it, and the box its glyphs fill, in the chart's pixels.
struct ShownNumber {
    QString text;
    QPointF centre;
    QRectF glyphs;
};

// What an XY chart shows of its scales, in the chart's pixels: the plot
// area, the numbers beside it (across: above or below it; down: on its
// left), the lines in the grid's pen, and every other line (ticks, axis
// lines).
struct ScalesShown {
    QRectF plot;
    QList<ShownNumber> across;
    QList<ShownNumber> down;
    QList<QLineF> grid;
    QList<QLineF> ticks;
};
ScalesShown scalesShown(ChartView &view);

} // namespace charttest
