#pragma once
// The time histories: the displacement or velocity of every measurement of
// the pipe after the first, at the step where the latest measurement has its
// largest displacement, against the days from each one's origin date to its
// date. One routine works the values out; the graph on screen and the
// printed time-history page both show what it returns, the page working
// them out again from the archive as it is when it prints.
#include "common/graphstate.h"
#include "platform/chartmodel.h"
#include "printing/timehistoryvalues.h"

#include <cstdint>

// TipoGrafico: which history.
enum TipoGrafico : uint8_t {
    CumulativeDisplacement = 0,  // ".mds", ".ds", mm
    PointDisplacement = 1,       // ".mdp", ".dp", mm
    CumulativeVelocity = 2,      // ".mds", ".ds", hundredths of a mm a day
    PointVelocity = 3,           // ".mdp", ".dp", hundredths of a mm a day
};

// The caption and the units of a history (also when it cannot be drawn).
TimeHistory timeHistoryTexts(TipoGrafico tipo);

// Works the history out from the pipe folder's index, the latest
// measurement's maxima file and every measurement's result file; reads each
// result file once (only its step k for the displacements).
TimeHistory GraficoTempiVelocita(const QString &pipeFolder, TipoGrafico tipo);

// Leaves a worked-out history's axis bounds and maximum in the graph state.
void keepTimeHistory(const TimeHistory &history, GraphState &state);
// Puts a worked-out history on the chart and keeps its values in the graph
// state.
void showTimeHistory(const TimeHistory &history, GraphState &state, ChartModel &chart);
