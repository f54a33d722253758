/*
 * Picks axis bounds by walking ascending ladders of upper ends. ImpostaScalaX and ImpostaScalaY
 * turn the graph state's range flags into chart bounds.
 */
#include "graphs/ranges.h"

namespace {

// The step (lo, hi] of an ascending list of upper ends that holds value,
// counted from 1; 0 when none does.
template <size_t N>
int stepOf(const std::array<int, N> &ends, double value)
{
    double lo = 0.0;
    for (size_t i = 0; i < N; ++i) {
        // Example: a day count of 100 fails 48 and 96, then falls in (96, 180], giving step 3.
        // Because lo starts at 0, any value of 0 or less gives 0.
        if (value > lo && value <= ends[i])
            return int(i) + 1;
        lo = ends[i];
    }
    return 0;
}

constexpr std::array<int, 8> DaysEnds{48, 96, 180, 360, 720, 1440, 2880, 5760};
constexpr std::array<int, 11> ValueEnds{4, 8, 16, 32, 80, 160, 320, 800, 1600, 3200, 8000};

} // namespace

int displacementFlag(double mm)
{
    return stepOf(RangesX, mm);
}

int depthFlag(double metres)
{
    return stepOf(RangesY, metres);
}

void ImpostaScalaX(const GraphState &state, ChartModel &chart)
{
    chart.XMin = 0;
    const int c = state.rangeX();
    if (c == 0)
        return;
    if (state.ScalaSimmetrica) {
        // These are integer halves: a c of 5 gives -2..2.
        chart.XMin = -c / 2;
        chart.XMax = c / 2;
    } else {
        chart.XMax = c;
    }
}

void ImpostaScalaY(const GraphState &state, ChartModel &chart)
{
    const int r = state.rangeY();
    if (r != 0)
        chart.YMax = -r;
}

int daysAxisEnd(int days)
{
    if (days <= 0)
        return DaysEnds.front();
    const int step = stepOf(DaysEnds, days);
    // Beyond 5760 the count is its own end, so 6000 stays 6000.
    return step ? DaysEnds[size_t(step - 1)] : days;
}

float valueAxisEnd(float value)
{
    // Negated so that NaN, like 0 or less, gives the first end.
    if (!(value > 0.0f))
        return float(ValueEnds.front());
    const int step = stepOf(ValueEnds, value);
    return step ? float(ValueEnds[size_t(step - 1)]) : value;
}
