#pragma once
// Why a sheet cannot be taken for the readings of a survey: one line per
// step from step 1 in its first line, one number per cell, in the grid's
// columns. The sheet comes as the spreadsheet link read it (CsvTable);
// nothing here reads a file. The one verdict the import asks before any
// cell reaches the grid.
#include "readings/sheetcells.h"
#include "readings/sheetrefusal.h"

#include <optional>

// Why the table is no table of readings of the survey, checked in this
// order: not text; no field but blank ones (for one step or more); numbers
// split by a "," between fields, or fields that may be such numbers
// (sheetsplit.h), whether or not the fields fit the layout; lines and
// columns that hold no readings, known by their form (sheetframe.h: a
// heading, a first column of dates, depths or step numbers, a line of
// totals, a column of notes; with a layout, the columns; several named
// together); with a layout, lines of other columns than the layout's
// (sheetlayout.h: a line wider than most, unless it is a heading; columns
// a setting would lay out); the first cell, line by line, that is no
// reading (readSheetCell(), which the import then reads the cell by), a
// line of text among the readings or under them named as a line; the
// first line without a reading (blank or separators only) before the last
// line that holds one; and lines of readings, up to that last one, other
// than the steps. Lines after the last reading may be blank or hold
// separators only.
//
// The refusal carries the one change its message names (SheetRemedy). A
// setting of the archive window is named only when the same file, under
// that setting, passes this whole verdict and its numbers there hold as
// readings (sheetpairs.h); an edit only takes away what holds no
// readings; a new save only writes the same sheet in a form that is read,
// or refused again by name.
std::optional<SheetRefusal> sheetRefusal(const CsvTable &table, const SheetSurvey &survey);
