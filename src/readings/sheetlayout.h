#pragma once
// Whether a sheet is laid out as the grid: its columns the grid's reading
// columns, the spiral column last, and nothing before the readings. A
// sheet of another layout would put its readings into the wrong columns (a
// two-pass sheet read as one pass puts its A2 into B1 and drops its B
// columns; a first column of depths read as A1 moves every reading one
// column over), so it is refused, saying what the file holds where that
// can be told.
#include "readings/readingsheet.h"

#include <optional>

// A first column that holds no readings: the steps' dates on every line of
// readings; or, on three lines or more, the pipe's depths (its first depth,
// then one step more at each line, as a sheet rounds them: within a
// quarter of a step, or to whole metres) or the step numbers 1, 2, 3 ….
std::optional<SheetRefusal> sheetFirstColumnRefusal(const CsvTable &table,
                                                    const SheetSurvey &survey);

// A sheet whose widest line has other columns than the layout's reading
// columns, said as what it most likely is: a line wider than most, which
// are the layout's width, is that line (unless what is no reading in it,
// a heading or a total, stands in the layout's columns: `cells`, the
// refusal of its cells, says more); otherwise the columns, with the
// layout that the archive window's settings would give when every line
// of readings has one width that a layout has. Numbers split by a ","
// between fields are said before (sheetsplit.h).
std::optional<SheetRefusal> sheetWidthRefusal(const CsvTable &table, const CamLayout &layout,
                                              const std::optional<SheetRefusal> &cells);

// The refusal of a sheet whose numbers are split from `line` on: the line
// and its fields.
SheetRefusal splitNumbersRefusal(const CsvTable &table, int line);
