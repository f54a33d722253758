/*
 * Draws the pieces of the depth-profile axes on a PrinterCanvas, with every position in
 * centimetres. dashedGrid and depthScale set the pen width and style they need themselves.
 * halfFrame draws its heavy lines at whatever width the caller has set, then the grid, then
 * switches to width 2 before the depth scale. The depth scale always runs from y 3 to y 27 and
 * labels each 2 cm tick with the depth it stands for.
 */
#include "printing/pageaxes.h"

#include "common/graphstate.h"
#include "common/numbers.h"
#include "platform/printercanvas.h"

#include <cmath>

namespace {

constexpr double Top = 3.0;
constexpr double Bottom = 27.0;
constexpr double ScaleStep = 2.0;

// The steps of a ladder from `from` to `to`, both included.
int steps(double from, double to, double step)
{
    // Rounding instead of truncating keeps the last line when the division falls just short. For
    // example, (27 - 3) / 2 gives 12, so the ticks run i = 0..12, thirteen in all.
    return int(std::lround((to - from) / step));
}

} // namespace

QString scaleLabel(double value)
{
    return formatMask(value, QStringLiteral("###0")).rightJustified(4, QLatin1Char(' '));
}

void dashedGrid(PrinterCanvas &canvas, double x0, double x1, double y0, double y1, double hStep,
                double vStep)
{
    canvas.setDrawWidth(1);
    // The canvas is left dashed at width 1, so callers set their own width and style afterwards.
    canvas.setDrawStyle(PrinterCanvas::DrawStyle::Dashed);
    for (int i = 0, n = steps(y0, y1, hStep); i <= n; ++i)
        canvas.line(x0, y0 + i * hStep, x1, y0 + i * hStep);
    for (int i = 0, n = steps(x0, x1, vStep); i <= n; ++i)
        canvas.line(x0 + i * vStep, y0, x0 + i * vStep, y1);
}

void depthScale(PrinterCanvas &canvas, double depthRange, double x0, double tickEnd,
                double labelX)
{
    if (!(depthRange > 0.0))
        return;
    // This is the metres per centimetre. A 48 m range gives 2, so the tick at y 7 reads (7 - 3) x
    // 2 = 8.
    const double perCm = depthRange / (Bottom - Top);
    for (int i = 0, n = steps(Top, Bottom, ScaleStep); i <= n; ++i) {
        const double y = Top + i * ScaleStep;
        canvas.line(x0, y, tickEnd, y);
        canvas.printAt(labelX, y - 0.2, scaleLabel((y - Top) * perCm));
    }
}

void halfFrame(PrinterCanvas &canvas, double depthRange, double x0, double heavyX,
               double tickEnd)
{
    canvas.line(heavyX, Top, heavyX, Bottom);
    canvas.line(x0, Top, x0 + 8, Top);
    dashedGrid(canvas, x0, x0 + 8, Top, Bottom, 1, 1);
    canvas.setDrawWidth(2);
    depthScale(canvas, depthRange, x0, tickEnd, x0 - 1);
}

void topTick(PrinterCanvas &canvas, double x, double labelX, const QString &label)
{
    canvas.line(x, Top, x, Top + 0.15);
    canvas.printAt(labelX, 2.4, label);
}

void displacementScale(PrinterCanvas &canvas, int scalaX, double from, double to, double zeroX,
                       double width, double labelOffset)
{
    if (scalaX < 1 || scalaX > int(RangesX.size()))
        return;
    // The flag indexes RangesX counting from 1. A flag outside 1..size has already returned above.
    const double perCm = RangesX[size_t(scalaX - 1)] / width;
    for (int i = 0, n = steps(from, to, ScaleStep); i <= n; ++i) {
        const double x = from + i * ScaleStep;
        topTick(canvas, x, x - labelOffset, scaleLabel((x - zeroX) * perCm));
    }
}
