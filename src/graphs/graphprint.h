#pragma once
// What the graph window hands a printed graph page: its own texts, the
// archive window's current pipe and header, the printing headline and the
// program-wide graph state, gathered into the one plain value the pages
// read (printing/graphpageinput.h).
#include "printing/graphpageinput.h"
#include "printing/graphpages.h"

struct GraphState;
struct GraphWindowTexts;
struct MisuraCorrente;

GraphPageInput graphPageInput(const GraphWindowTexts &texts, const MisuraCorrente &current,
                              const QString &headline, const GraphState &state);

// "&Print" after its printer dialog: the page of the graph on show, alone
// or with its pair. A time-history page is worked out first, from the
// archive as it is now, by the graph's own routine, before any job starts:
// its title, units, bounds, maximum and points are the history's, never
// those an earlier graph left; its values stay in the graph state as the
// graph on screen leaves them.
PrintOutcome printGraphOnShow(GraphPageInput in, bool printTwoGraphs, GraphState &state);
