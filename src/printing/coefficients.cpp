#include "printing/coefficients.h"

#include <array>

namespace {

// The coefficients as the range dialog states them (1:0.1 … 1:50 across),
// kept as the exact single-precision constants.
constexpr std::array<float, 9> CoefficientX{10.0f, 5.0f, 2.0f, 1.0f, 0.5f,
                                            0.2f,  0.1f, 0.05f, 0.02f};
// The depth axes are 24 cm long.
constexpr double DepthAxisCm = 24.0;

} // namespace

float displacementCoefficient(int scalaX)
{
    return scalaX >= 1 && scalaX <= int(CoefficientX.size()) ? CoefficientX[std::size_t(scalaX - 1)]
                                                              : 0.0f;
}

float RetCoefficienteX(bool azimuthGraph, int scalaX)
{
    if (azimuthGraph)
        return float(16.0 / 360.0);
    return displacementCoefficient(scalaX);
}

float RetCoefficienteY(double depthRange)
{
    // 1:50 … 1:1000 for the six depth ranges: 0.02 … 0.001 exactly as the
    // single-precision constants of those scales.
    return depthRange > 0.0 ? float(DepthAxisCm / (depthRange * 100.0)) : 0.0f;
}

double ringFactor(int raggioPolare)
{
    // Up to a metre the whole-number factors of the screen's ranges; the
    // tests run from the widest range down and the last that holds wins.
    constexpr struct {
        int upTo;
        int factor;
    } ladder[] = {{960, 6}, {480, 12}, {240, 25}, {120, 50}, {60, 100}, {30, 200}, {12, 500}};
    if (raggioPolare <= 960) {
        int factor = 0;
        for (const auto &step : ladder)
            if (raggioPolare <= step.upTo)
                factor = step.factor;
        return factor;
    }
    // Beyond a metre: ranges of 2, 5 and 10 times a power of ten.
    double decade = 1000.0;
    for (;;) {
        for (const double m : {2.0, 5.0, 10.0}) {
            const double range = decade * m;
            if (raggioPolare <= range)
                return 6000.0 / range;
        }
        decade *= 10.0;
    }
}

float RetCoefficienteValoreTV(float fullScale)
{
    return fullScale > 0.0f ? float(240.0 / double(fullScale)) : 0.0f;
}

float RetCoefficienteTempoTV(int32_t daySpan)
{
    return daySpan > 0 ? float(16.0 / double(daySpan)) : 0.0f;
}
