#pragma once
// The polar graph on the chart: a plan view of the cumulative displacement
// of the chosen set with the highest number.
#include "common/graphstate.h"
#include "graphs/graphinput.h"
#include "platform/chartmodel.h"

// Draws the polar graph as "Polar" does: the ".ds" records of the last
// chosen set as (azimuth, resultant in mm) in the chart's first data set,
// n data sets declared; RaggioPolare follows the largest resultant above 0.
// With no set chosen for the pipe the chart is cleared.
GraphTexts buildPolar(const GraphInput &input, GraphState &state, ChartModel &chart);
