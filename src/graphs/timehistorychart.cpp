/*
 * First keeps the history's values in the graph state, then sets the chart up as one XY line set
 * with markers. Its axes are rounded from 0 to the history's full-scale days and value.
 */
#include "graphs/timehistorychart.h"

#include "graphdata/ranges.h"
#include "graphs/chartaxes.h"

void showTimeHistory(const TimeHistory &h, GraphState &state, ChartModel &chart)
{
    keepTimeHistory(h, state);

    // An unknown graph gives no kind, and both axes then get 0 as their tick count.
    const GraphKind *kind = graphKind(h.graph);
    chart.ChartKind = ChartModel::XYLine;
    chart.DepthAxis = false;
    setXAxis(chart, roundAxis(0.0, h.FondoScalaGiorni, kind ? kind->xTicks : 0, h.dayMin));
    setYAxis(chart, roundAxis(0.0, h.FondoScalaValore, kind ? kind->yTicks : 0, h.valueMin));
    chart.setSetCount(1);
    setDataSet(chart, 1, 1, SetCurve{h.points});
    chart.DataSets[0].Markers = true;
    chart.PointCount = h.measurements;
    chart.RenderAction = ChartModel::Show;
}
