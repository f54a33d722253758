#pragma once
// The ladders that choose axis ranges, the automatic range pass of the
// depth graphs, and the round bounds and ticks of an axis.
#include "common/graphstate.h"
#include "graphdata/graphtable.h"
#include "graphdata/series.h"

// The ScalaX flag (1..9) whose step (lo, hi] holds a displacement in mm,
// the ScalaY flag (1..6) whose step holds a depth in m; 0 when the value is
// 0 or less or beyond the last step (the group then keeps its flag).
int displacementFlag(double mm);
int depthFlag(double metres);

// The automatic range pass of a depth graph over every record of every set
// (unless the ranges were chosen by hand and the graph honours that): the
// depth flag from the deepest record, the displacement flag by the graph's
// rule.
void rangePass(const GraphKind &kind, const GraphCurves &curves, GraphState &state);

// The depth (m) a depth axis covers: the range of the set ScalaY flag; with
// no flag set (a pipe deeper than every range drawn first), the deepest
// depth of the curves rounded up to a whole tick of a 12-tick axis.
double depthAxisRange(int scalaY, double deepest);

// The end of the days axis of a time history: the upper end of the step
// (lo, hi] of the days ladder that holds the day count; a count above the
// last step is its own end, a count of 0 or less gives 48.
int daysAxisEnd(int days);
// The end of the value axis of a time history: the upper end of the step of
// the value ladder that holds the value; a value above the last step is its
// own end, a value of 0 or less gives 4.
float valueAxisEnd(float value);

// An axis with round ticks: from lo to hi in `ticks` steps of `step`, every
// tick a whole multiple of the step, so one falls on 0 whenever the axis
// spans it.
struct AxisTicks {
    double lo = 0.0;
    double hi = 0.0;
    double step = 1.0;
    int ticks = 1;
};
// The axis of nominal bounds lo..hi in `ticks` steps, reaching down to
// `dataLo` when that lies below lo. The nominal step is kept when it is a
// round number (at most two significant digits) and the axis does not grow
// beyond twice its ticks; otherwise the step becomes the next of 1, 2, 2.5
// or 5 times a power of ten and the bounds move out to its multiples.
AxisTicks roundAxis(double lo, double hi, int ticks, double dataLo);
