#include "printing/coefficients.h"

namespace {

// The coefficients as the range dialog states them (1:0.1 … 1:50 across,
// 1:50 … 1:1000 down), kept as the exact single-precision constants.
constexpr std::array<float, 9> CoefficientX{10.0f, 5.0f, 2.0f, 1.0f, 0.5f,
                                            0.2f,  0.1f, 0.05f, 0.02f};
constexpr std::array<float, 6> CoefficientY{0.02f, 0.01f, 0.005f, 0.004f, 0.002f, 0.001f};

template <std::size_t N>
float firstSet(const std::array<bool, N> &flags, const std::array<float, N> &values)
{
    for (std::size_t i = 0; i < N; ++i)
        if (flags[i])
            return values[i];
    return 0.0f;
}

template <std::size_t N> std::array<bool, N> flagsOf(int flag)
{
    std::array<bool, N> flags{};
    if (flag >= 1 && flag <= int(N))
        flags[std::size_t(flag - 1)] = true;
    return flags;
}

} // namespace

ScalaXFlags scalaXFlags(int flag)
{
    return flagsOf<9>(flag);
}

ScalaYFlags scalaYFlags(int flag)
{
    return flagsOf<6>(flag);
}

float displacementCoefficient(const ScalaXFlags &scalaX)
{
    return firstSet(scalaX, CoefficientX);
}

float RetCoefficienteX(bool azimuthGraph, const ScalaXFlags &scalaX)
{
    if (azimuthGraph)
        return float(16.0 / 360.0);
    return displacementCoefficient(scalaX);
}

float RetCoefficienteY(const ScalaYFlags &scalaY)
{
    return firstSet(scalaY, CoefficientY);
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

float RetCoefficienteValoreTV(float massimo)
{
    return massimo > 0.0f ? float(240.0 / double(massimo)) : 0.0f;
}

float RetCoefficienteTempoTV(int32_t giorni)
{
    return giorni > 0 ? float(16.0 / double(giorni)) : 0.0f;
}
