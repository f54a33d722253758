#pragma once
// Whether numbers behave as a survey's readings. The two readings of a pair
// (A1 and A2, B1 and B2 …, next to each other in every layout of the grid)
// are taken with the probe turned round, so that their difference follows
// the pipe and their sum, the offset, stays nearly the same at every step:
// what the operator checks in the control sums window. Numbers that are no
// readings (a half of a number split in two, a depth beside a reading)
// make pairs whose sum follows the numbers themselves.
#include <QList>

#include "readings/recordcam.h"

#include <optional>

// The numbers of a sheet line by line, in the grid's column order; a cell
// that holds no number is NaN.
using SheetNumbers = QList<QList<double>>;

// How the pairs of some numbers hold their sums, from the worst to the
// best. With one pass there is no pair to judge.
enum class PairsHold {
    No,           // a pair's sum follows its readings
    NoPairs,      // one pass: nothing tells
    WithinBand,   // every pair's sum stays within the control sums' band
                  // of its middle on three lines in four
    Steadily,     // every pair's sum spreads less than half as far as
                  // either of its readings (pairHoldsSteadily)
};

// The rank of a hold as a witness of readings: 0 for No, 1 for NoPairs
// and WithinBand (readings, as far as they tell), 2 for Steadily.
int pairsHoldRank(PairsHold hold);

// Whether the pair of readings a and b, line by line (NaN on a line
// leaves it out), holds its sum steadily: the spread of its sums is less
// than half the spread of either reading, a spread being the middle of
// how far the values lie from their middle value, so that a wrong reading
// or two, which the control sums are there to find, move nothing. Readings
// that barely change do not hold steadily, nor fail to.
bool pairHoldsSteadily(const QList<double> &a, const QList<double> &b);
// Whether the pair's sum lies within the control sums' band (their
// tolerance) of its middle sum on three lines in four at least.
bool pairHoldsWithinBand(const QList<double> &a, const QList<double> &b);

// How the pairs of the numbers, laid out as the grid of `layout` lays out
// its reading columns (a spiral column last is none), hold their sums:
// No as soon as one pair holds neither steadily nor within the band,
// Steadily when every pair holds steadily.
PairsHold sheetPairsHold(const SheetNumbers &numbers, const CamLayout &layout);

// The layout of a grid whose reading columns, the spiral column included,
// are `columns`; none for a count no layout has.
std::optional<CamLayout> sheetLayoutOf(int columns);
