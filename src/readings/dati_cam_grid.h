#pragma once
// The data window's grid as plain values: the check that every row can be
// stored and the column offset. No widget here, so the rules can
// be tested without the window.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "readings/recordcam.h"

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
