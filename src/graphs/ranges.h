#pragma once
// The ladders that choose axis ranges, and the axis bounds of the range
// flags.
#include "common/graphstate.h"
#include "platform/chartmodel.h"

// The ScalaX flag (1..9) whose step (lo, hi] holds a displacement in mm,
// the ScalaY flag (1..6) whose step holds a depth in m; 0 when the value is
// 0 or less or beyond the last step (the group then keeps its flag).
int displacementFlag(double mm);
int depthFlag(double metres);

// The chart's X bounds from ScalaX and ScalaSimmetrica: XMin 0, and with a
// flag set, 0..c or -c/2..c/2; with no flag XMax stays as it was.
void ImpostaScalaX(const GraphState &state, ChartModel &chart);
// The chart's YMax from ScalaY: minus the depth range; unchanged with no flag.
void ImpostaScalaY(const GraphState &state, ChartModel &chart);

// The end of the days axis of a time history: the upper end of the step
// (lo, hi] of the days ladder that holds the day count; a count above the
// last step is its own end, a count of 0 or less gives 48.
int daysAxisEnd(int days);
// The end of the value axis of a time history: the upper end of the step of
// the value ladder that holds the value; a value above the last step is its
// own end, a value of 0 or less gives 4.
float valueAxisEnd(float value);
