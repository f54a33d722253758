/*
 * Maps values onto fixed ascending ladders of upper ends and rounds axis bounds to tidy steps.
 * stepOf finds the step (lo, hi] that holds a value, counting from 1. The flag functions,
 * rangePass and the days and value axis ends all rest on it, so a value of 0 or less, or beyond
 * the last end, gives 0. Callers then keep the existing flag or use the value itself.
 * depthAxisRange and roundAxis fall back on niceStep when no ladder step applies or the nominal
 * step is not round.
 */
#include "graphdata/ranges.h"

#include <array>
#include <cmath>

namespace {

// The step (lo, hi] of an ascending list of upper ends that holds value,
// counted from 1; 0 when none does.
template <size_t N>
int stepOf(const std::array<int, N> &ends, double value)
{
    double lo = 0.0;
    for (size_t i = 0; i < N; ++i) {
        // The lower end is exclusive and the upper one inclusive: with DaysEnds a value of 48 is
        // step 1, and 48.5 is step 2.
        if (value > lo && value <= ends[i])
            return int(i) + 1;
        lo = ends[i];
    }
    return 0;
}

constexpr std::array<int, 8> DaysEnds{48, 96, 180, 360, 720, 1440, 2880, 5760};
constexpr std::array<int, 11> ValueEnds{4, 8, 16, 32, 80, 160, 320, 800, 1600, 3200, 8000};

constexpr int Flag16mm = 1;
constexpr int Flag80mm = 3;
constexpr int DepthTicks = 12;

// Whether a step is a round number: at most two significant digits.
bool isRound(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return false;
    // unit is a tenth of the leading power of ten, so digits holds the step scaled to between 10
    // and 100: 2.5 gives unit 0.1 and digits 25, a whole number, so it is round; 2.55 gives 25.5,
    // which is not.
    const double unit = std::pow(10.0, std::floor(std::log10(step)) - 1);
    const double digits = step / unit;
    return std::fabs(digits - std::round(digits)) < 1e-9 * digits;
}

// The smallest of 1, 2, 2.5, 5 times a power of ten not below step.
double niceStep(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(step)));
    // A step of 3.7 has magnitude 1 and is not reached by 1, 2 or 2.5, so 5 is returned; the
    // tolerance lets a factor a hair below the step still match.
    for (const double f : {1.0, 2.0, 2.5, 5.0})
        if (f * magnitude >= step * (1 - 1e-12))
            return f * magnitude;
    // A step above five times its magnitude, such as 7, goes to the next power of ten, 10.
    return 10.0 * magnitude;
}

} // namespace

int displacementFlag(double mm)
{
    return stepOf(RangesX, mm);
}

int depthFlag(double metres)
{
    return stepOf(RangesY, metres);
}

void rangePass(const GraphKind &kind, const GraphCurves &curves, GraphState &state)
{
    // A range chosen by hand (ScalaManuale) is kept unless the graph kind always recomputes its
    // ranges.
    if (!kind.alwaysRanges && state.ScalaManuale)
        return;
    switch (kind.xRange) {
    case XRange::LadderOnResultant:
        // A flag of 0, from a resultant of 0 or one beyond the ladder, leaves the previous ScalaX
        // in place; the depth flag below works the same way.
        if (const int flag = displacementFlag(curves.largestResultant))
            state.ScalaX = flag;
        break;
    case XRange::Fixed80: state.ScalaX = Flag80mm; break;
    case XRange::Fixed16: state.ScalaX = Flag16mm; break;
    case XRange::None: break;
    }
    if (const int flag = depthFlag(curves.largestDepth))
        state.ScalaY = flag;
}

double depthAxisRange(int scalaY, double deepest)
{
    // A set ScalaY flag picks its ladder end directly; flags count from 1.
    if (scalaY >= 1 && scalaY <= int(RangesY.size()))
        return RangesY[size_t(scalaY - 1)];
    if (!(deepest > RangesY.front()) || !std::isfinite(deepest))
        return RangesY.front();
    // Past the check above, the deepest depth is rounded up to whole nice ticks: 130 m gives
    // 130/12 = 10.8, step 20 and a range of 140 m.
    const double step = niceStep(deepest / DepthTicks);
    return std::ceil(deepest / step - 1e-9) * step;
}

int daysAxisEnd(int days)
{
    if (days <= 0)
        return DaysEnds.front();
    const int step = stepOf(DaysEnds, days);
    return step ? DaysEnds[size_t(step - 1)] : days;
}

float valueAxisEnd(float value)
{
    if (!(value > 0.0f))
        return float(ValueEnds.front());
    const int step = stepOf(ValueEnds, value);
    return step ? float(ValueEnds[size_t(step - 1)]) : value;
}

AxisTicks roundAxis(double lo, double hi, int ticks, double dataLo)
{
    ticks = ticks > 0 ? ticks : 1;
    if (!(hi > lo))
        hi = lo + ticks;
    const double low = std::isfinite(dataLo) && dataLo < lo ? dataLo : lo;
    double step = (hi - lo) / ticks;
    // With lo 0, hi 100 and 4 ticks the step of 25 is round and kept. Data down to -300 spans 16
    // steps of 25, more than twice 4, so the step becomes niceStep(100) = 100 and the axis runs
    // from -300 to 100 in 4 ticks.
    if (!isRound(step) || (hi - low) / step > 2.0 * ticks)
        step = niceStep((hi - low) / ticks);
    AxisTicks a;
    a.step = step;
    // The epsilons stop a bound that is already a multiple, within rounding, from moving out by a
    // whole step.
    a.lo = std::floor(low / step + 1e-9) * step;
    a.hi = std::ceil(hi / step - 1e-9) * step;
    a.ticks = int(std::lround((a.hi - a.lo) / step));
    return a;
}
