#pragma once
// What the graph window hands a printed graph page: its own texts, the
// archive window's current pipe and header, the printing headline, the
// program-wide graph state, and the curves or the time history of the page
// worked out by the graph-data layer, gathered into the one plain value
// the pages read (printing/graphpageinput.h).
#include "printing/graphpageinput.h"
#include "printing/graphpages.h"

struct GraphState;
struct GraphWindowTexts;
struct MisuraCorrente;

// The window's texts, the current pipe and header, the headline and the
// graph state; no curves yet.
GraphPageInput graphPageInput(const GraphWindowTexts &texts, const MisuraCorrente &current,
                              const QString &headline, const GraphState &state);

// Fills what a page draws from the archive as it is now: the curves of the
// page's graphs, each set's result file read once, and the depth their
// axes cover; for the time-history page the history, worked out by the
// graph's own routine, whose title, units, bounds and maximum the page
// takes (its values stay in the graph state as the graph on screen leaves
// them).
void readPageData(GraphPageInput &in, GraphPage page, GraphState &state);

// "&Print" after its printer dialog: `page`, the page of the graph on show
// alone or with its pair (none: nothing prints), its data read first,
// before any job starts.
PrintOutcome printGraphOnShow(GraphPageInput in, std::optional<GraphPage> page, GraphState &state);
