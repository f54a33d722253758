/*
 * Builds the control sums of the readings grid in two stages: every reading of the pair columns is
 * first parsed into 16 bits, stopping at the first that does not fit, and only then are each
 * pair's exact total, mean and per-row band flags worked out from those parsed numbers. The pair
 * table picked by the number of passes decides which columns are read and the order of the
 * result's pairs.
 */
#include "readings/controlsums.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <optional>

namespace {

struct Pair {
    const char *name;
    int c1, c2;
};

constexpr Pair kFour[] = {{"A1 + A2", 1, 2}, {"B3 + B4", 3, 4}, {"B1 + B2", 5, 6}, {"A3 + A4", 7, 8}};
constexpr Pair kTwo[] = {{"A1 + A2", 1, 2}, {"B1 + B2", 3, 4}};

} // namespace

ControlSums controlSums(const QList<QStringList> &rows, int passes)
{
    ControlSums out;
    // Any value other than 4 takes the two-pair table, so it reads columns 1 to 4.
    const int pairCount = passes == 4 ? 4 : 2;
    const Pair *pairs = passes == 4 ? kFour : kTwo;
    const int N = int(rows.size());

    // Readings of every row by column, read once: the sums of the second
    // pass must be the same numbers as the totals of the first.
    const int columns = pairCount * 2;
    // Row-major: with 8 columns, row 2 column 3 sits at 2*8+2 = 18.
    QList<int32_t> readings(N * columns);
    for (int i = 0; i < N; ++i) {
        const QStringList &row = rows.at(i);
        for (int c = 1; c <= columns; ++c) {
            const std::optional<int16_t> v =
                toInt16(Val(c <= row.size() ? QStringView(row.at(c - 1)) : QStringView()));
            // The first bad cell ends the call: the result then has no pairs and all four means
            // stay 0.
            if (!v) {
                out.errNo = Err::Overflow;
                out.badRow_ = i + 1;
                out.badColumn_ = c;
                return out;
            }
            readings[i * columns + c - 1] = *v;
        }
    }

    for (int k = 0; k < pairCount; ++k) {
        CheckPair p;
        p.name = QLatin1String(pairs[k].name);
        p.column1 = pairs[k].c1;
        p.column2 = pairs[k].c2;
        // Widened to 64 bits, so two 16-bit readings and their totals over many rows cannot
        // overflow.
        auto sum = [&](int i) {
            return int64_t(readings[i * columns + p.column1 - 1]) +
                   int64_t(readings[i * columns + p.column2 - 1]);
        };
        for (int i = 0; i < N; ++i)
            p.total += sum(i);
        // With no rows the mean is 0 and the band list stays empty.
        p.mean = N > 0 ? double(p.total) / N : 0.0;
        p.outOfBand.reserve(N);
        for (int i = 0; i < N; ++i) {
            const double s = double(sum(i));
            // The bounds count as in band: with a mean of 1000, sums of 960 and 1040 pass and 1041
            // is flagged.
            p.outOfBand.append(s > p.mean + ControlTolerance || s < p.mean - ControlTolerance);
        }
        // The label is chosen by name, and the last branch takes "B3 + B4".
        if (p.name == QLatin1String("A1 + A2"))
            out.meanA12 = p.mean;
        else if (p.name == QLatin1String("B1 + B2"))
            out.meanB12 = p.mean;
        else if (p.name == QLatin1String("A3 + A4"))
            out.meanA34 = p.mean;
        else
            out.meanB34 = p.mean;
        out.pairs.append(p);
    }
    return out;
}
