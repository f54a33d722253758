#pragma once
// Whether a sheet is laid out as the grid: its columns the grid's reading
// columns, the spiral column last. A sheet of another layout would put its
// readings into the wrong columns (a two-pass sheet read as one pass puts
// its A2 into B1 and drops its B columns), so it is refused, saying what
// the file holds where that can be told. Columns that hold no readings are
// said before (sheetframe.h), and so are numbers split by a "," between
// fields (sheetsplit.h).
#include "readings/sheetcells.h"
#include "readings/sheetrefusal.h"

#include <optional>

// A sheet whose widest line has other columns than the layout's reading
// columns, said as what it most likely is: a line wider than most, which
// are the layout's width, is that line (unless what is no reading in it,
// a heading or a total, stands in the layout's columns: `cells`, the
// refusal of its cells, says more), its remedy to delete what the line
// has after the layout's columns; otherwise the columns, with the layout
// that the archive window's settings would give when every line of
// readings has one width that a layout has (laidOut; the verdict names it
// only once it has found that the file passes under it).
std::optional<SheetRefusal> sheetWidthRefusal(const CsvTable &table, const CamLayout &layout,
                                              const std::optional<SheetRefusal> &cells);
