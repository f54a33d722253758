#pragma once
// A worked-out time history on the chart.
#include "common/graphstate.h"
#include "graphdata/timehistory.h"
#include "platform/chartmodel.h"

// Puts the history on the chart, every measurement marked (a history just
// after a pipe's first survey has a single point), on axes of round ticks
// that reach a negative day count or value; keeps its values in the graph
// state for the printed page.
void showTimeHistory(const TimeHistory &history, GraphState &state, ChartModel &chart);
