#pragma once
// The data window's grid as plain values: the step count the archive
// window shows, the pipe index key of a measurement, the check that every
// row can be stored and the column offset. No widget here, so the rules can
// be tested without the window.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "readings/recordcam.h"

// The number of reading steps that the archive's "Step Number" box shows:
// the whole number of its text, the thousands separators of the user's
// locale not counting ("1,250" is 1250 in an English locale). An empty or
// non-numeric text gives 0; the result lies in 0 .. 32767, the range of a
// step number.
int stepsFromText(const QString &numLett);

// The pipe index key of a measurement list entry: its number as plain
// digits ("00000012" gives "12").
QString measurementKey(const QString &listEntry);

// A grid cell, row and column counted from 1 as the grid numbers them.
struct GridCell {
    int row = 0;
    int column = 0;
};

// The first cell of the rows (texts of columns 1 .. of the layout) whose
// number a readings record cannot hold; nothing when every row can be
// stored. Used before a save, so that a save writes all rows or none.
std::optional<GridCell> firstUnstorableCell(const QList<QStringList> &rows,
                                                        const CamLayout &layout);

// Adding a constant to a whole column of the grid.
struct ColumnSum {
    bool ok = true;
    int row = 0;        // when not ok: the first row whose sum leaves -32768 .. 32767
    double sum = 0.0;  // and that sum
    QStringList texts;   // when ok: the new texts of rows 1 .. N
};

// Adds valore to every cell (texts of rows 1 .. N of one column). In a
// reading column each cell's number is first taken to the nearest integer
// (a half to the even neighbour) and the sum is written as a plain integer;
// when any sum would leave the range of a reading, nothing is changed and
// the first such row is named. The spiral column keeps its decimals.
ColumnSum addToColumn(const QStringList &cells, int value, bool isSpiralColumn);

// The text of a spiral reading as the grid shows it: up to seven
// significant digits, "." as decimal separator, no trailing zeros.
QString spiralReadingText(double v);
