#pragma once
// The chart's axes and data sets as the graph builders set them.
#include "common/graphstate.h"
#include "graphdata/ranges.h"
#include "graphdata/series.h"
#include "platform/chartmodel.h"

// The chart's X bounds from ScalaX and ScalaSimmetrica: XMin 0, and with a
// flag set, 0..c or -c/2..c/2; with no flag XMax stays as it was.
void ImpostaScalaX(const GraphState &state, ChartModel &chart);
// The chart's depth axis from ScalaY: YMax minus the depth range, the
// range of the flag or, with none set, the deepest depth drawn rounded up.
void ImpostaScalaY(const GraphState &state, double deepest, ChartModel &chart);
// An axis with round ticks on the chart.
void setXAxis(ChartModel &chart, const AxisTicks &axis);
void setYAxis(ChartModel &chart, const AxisTicks &axis);

// Data set `index` (from 1) in the colour and pattern of set k, holding a
// curve: on a depth graph each point at minus its depth, as the depth axis
// takes it. A point that is not a number is left out, and a curve of a
// single distinct point is marked so that it shows.
void setDataSet(ChartModel &chart, int index, int k, const SetCurve &curve);
