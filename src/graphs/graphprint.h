#pragma once
// What the graph window hands a printed graph page: its own texts, the
// archive window's current pipe and header, the printing headline and the
// program-wide graph state, gathered into the one plain value the pages
// read (printing/graphpageinput.h).
#include "printing/graphpageinput.h"

struct GraphState;
struct GraphWindowTexts;
struct MisuraCorrente;

GraphPageInput graphPageInput(const GraphWindowTexts &texts, const MisuraCorrente &current,
                              const QString &headline, const GraphState &state);
