#pragma once
// The polar graph: a plan view of the cumulative displacement of the chosen
// set with the highest number, and the ring range of the printed polar page.
#include "common/graphstate.h"
#include "graphs/graphinput.h"
#include "platform/chartmodel.h"

#include <cstdint>

// The ring range (mm) for a largest resultant in metres: the multiple of
// 10 mm above it, 10 x floor(1 + 100 x ris) in single precision, held in
// 32 bits (a value beyond them gives the largest one).
int32_t ringRange(float ris);

// Draws the polar graph as "Polar" does: the ".ds" records of the last
// chosen set as (azimuth, resultant in mm) in the chart's first data set,
// n data sets declared; RaggioPolare follows the largest resultant above 0.
// With no set chosen for the pipe the chart is cleared.
GraphTexts buildPolar(const GraphInput &input, GraphState &state, ChartModel &chart);
