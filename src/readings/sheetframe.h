#pragma once
// The lines and columns of a sheet that hold no readings, known by their
// form, whatever the pipe's typed depths and the survey's layout: a line
// of text over the readings is a heading; a first column of dates (as text
// or as the spreadsheet's date numbers), of the pipe's depths, of the step
// numbers, or of numbers that step by one amount (depths of another first
// depth, step or sign) holds no readings, nor does a column of text beside
// the readings (a note); a last line of the sums, or the means, of the
// lines above is a total. Each is named, also when several come together.
#include "readings/sheetcells.h"
#include "readings/sheetrefusal.h"

#include <QList>

// The parts of the sheet that hold no readings: headings, then the first
// columns (only when `columns`), then a column of notes, then a line of
// totals.
QList<SheetPart> sheetParts(const CsvTable &table, const SheetSurvey &survey, bool columns);

// The lines and columns to delete so that the file holds the readings
// alone: the parts', a column of notes with every column after it.
SheetRemedy sheetPartsRemedy(const QList<SheetPart> &parts, const CsvTable &table);

// Whether numbers step by one amount from a line to the next, as depths
// and step numbers do, on three lines or more: each within a quarter of
// the step of the straight line through them, or a whole number within
// half a unit of it, as a sheet shows depths to whole metres. The step,
// or nothing.
std::optional<double> sheetSteppingBy(const QList<double> &values);
