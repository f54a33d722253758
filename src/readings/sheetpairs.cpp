/*
 * Tells whether the readings of a sheet come in pairs whose sums hold, for a layout of two passes
 * or more: the columns 2p and 2p + 1 are taken as the pair of pass p. Lines where either reading
 * of a pair is missing are dropped, and each pair is tried first for sums that vary far less than
 * its readings, then for sums within the control tolerance. The layout's verdict is the weakest of
 * its pairs'.
 */
#include "readings/sheetpairs.h"

#include "readings/controlsums.h"

#include <algorithm>
#include <cmath>

namespace {

// The median of the values, from a sorted copy: {3, 1, 2, 10} gives (2 + 3) / 2 = 2.5; no values
// give 0.
double middle(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    if (n == 0)
        return 0.0;
    return n % 2 == 1 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

// How far the values lie from their middle value, as the middle of those
// distances.
double spread(const QList<double> &values)
{
    const double m = middle(values);
    QList<double> distances;
    for (const double v : values)
        distances << std::abs(v - m);
    return middle(distances);
}

// The lines where both readings of the pair hold a number.
struct Pair {
    QList<double> a, b, sums;
};

Pair pairOf(const QList<double> &a, const QList<double> &b)
{
    Pair p;
    // Lines beyond the shorter column are dropped.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (std::isnan(a.at(i)) || std::isnan(b.at(i)))
            continue;
        p.a << a.at(i);
        p.b << b.at(i);
        p.sums << a.at(i) + b.at(i);
    }
    return p;
}

QList<double> column(const SheetNumbers &numbers, int c)
{
    QList<double> values;
    for (const QList<double> &line : numbers)
        values << line.value(c, std::nan(""));
    return values;
}

} // namespace

int pairsHoldRank(PairsHold hold)
{
    switch (hold) {
    case PairsHold::No:
        return 0;
    // A layout without pairs ranks with sums held within the band.
    case PairsHold::NoPairs:
    case PairsHold::WithinBand:
        return 1;
    case PairsHold::Steadily:
        return 2;
    }
    return 0;
}

bool pairHoldsSteadily(const QList<double> &a, const QList<double> &b)
{
    const Pair p = pairOf(a, b);
    if (p.sums.isEmpty())
        return false;
    // The readings of each column must vary at least twice as much as their sums.
    return 2.0 * spread(p.sums) < std::min(spread(p.a), spread(p.b));
}

bool pairHoldsWithinBand(const QList<double> &a, const QList<double> &b)
{
    const Pair p = pairOf(a, b);
    if (p.sums.isEmpty())
        return false;
    const double m = middle(p.sums);
    const auto holding = std::count_if(p.sums.cbegin(), p.sums.cend(), [m](double s) {
        return std::abs(s - m) <= double(ControlTolerance);
    });
    // At least three quarters of the sums must lie within the tolerance of their median: 8 sums
    // need 6.
    return 4 * holding >= 3 * p.sums.size();
}

PairsHold sheetPairsHold(const SheetNumbers &numbers, const CamLayout &layout)
{
    if (layout.passes < 2)
        return PairsHold::NoPairs;
    bool steadily = true;
    for (int p = 0; p < layout.passes; ++p) {
        const QList<double> a = column(numbers, 2 * p);
        const QList<double> b = column(numbers, 2 * p + 1);
        if (pairHoldsSteadily(a, b))
            continue;
        // One pair that holds neither way fails the whole layout.
        if (!pairHoldsWithinBand(a, b))
            return PairsHold::No;
        steadily = false;
    }
    return steadily ? PairsHold::Steadily : PairsHold::WithinBand;
}

std::optional<CamLayout> sheetLayoutOf(int columns)
{
    return CamLayout::fromColumnCount(columns + 1);
}
