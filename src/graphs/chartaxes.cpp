/*
 * Fills a ChartModel's axis bounds and data sets from the graph state and the worked-out curves.
 * ImpostaScalaY switches the depth axis on, and setDataSet negates depths only when it is on, so
 * ImpostaScalaY must run first for depths to plot downwards.
 */
#include "graphs/chartaxes.h"

#include <cmath>

void ImpostaScalaX(const GraphState &state, ChartModel &chart)
{
    chart.XMin = 0;
    const int c = state.rangeX();
    if (c == 0)
        return;
    if (state.ScalaSimmetrica) {
        // A symmetric range is halved around 0 with integer division: a range of 25 gives -12 to
        // 12.
        chart.XMin = -c / 2;
        chart.XMax = c / 2;
    } else {
        chart.XMax = c;
    }
}

void ImpostaScalaY(const GraphState &state, double deepest, ChartModel &chart)
{
    chart.DepthAxis = true;
    chart.YMin = 0;
    chart.YMax = -depthAxisRange(state.ScalaY, deepest);
}

void setXAxis(ChartModel &chart, const AxisTicks &axis)
{
    chart.XMin = axis.lo;
    chart.XMax = axis.hi;
    chart.XTicks = axis.ticks;
}

void setYAxis(ChartModel &chart, const AxisTicks &axis)
{
    chart.YMin = axis.lo;
    chart.YMax = axis.hi;
    chart.YTicks = axis.ticks;
}

void setDataSet(ChartModel &chart, int index, int k, const SetCurve &curve)
{
    // index counts from 1, and DataSets must already hold that entry.
    ChartDataSet &set = chart.DataSets[index - 1];
    // k counts from 1: sets 1 to 5 take patterns 0 to 4, and from set 6 the patterns restart at 1.
    set.SetPattern = k <= 5 ? k - 1 : k - 5;
    set.SetColour = k - 1;
    set.Markers = curve.singlePoint();
    set.points.reserve(curve.points.size());
    for (const QPointF &p : curve.points)
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            set.points << (chart.DepthAxis ? QPointF(p.x(), -p.y()) : p);
    // NaN points are dropped from the drawn set, yet PointCount still counts them.
    chart.PointCount = qMax(chart.PointCount, int(curve.points.size()));
}
