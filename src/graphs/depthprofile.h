#pragma once
// The ten depth-profile graphs on the chart: one curve per chosen set, a
// value of the set's result file against depth. One routine draws them
// all; the graph table holds what sets them apart.
#include "common/graphstate.h"
#include "graphdata/graphtable.h"
#include "graphs/graphinput.h"
#include "platform/chartmodel.h"

// Draws the graph into the chart from the chosen sets of the input's zone
// and pipe, as the option button does: the range pass (ScalaX, ScalaY),
// ScalaSimmetrica, PassoLetture for the verticality graph, the axes and
// one data set per chosen set, each set's file read once. With no set
// chosen for that pipe the chart is cleared and nothing else changes.
GraphTexts buildDepthProfile(const GraphKind &kind, const GraphInput &input, GraphState &state,
                             ChartModel &chart);
