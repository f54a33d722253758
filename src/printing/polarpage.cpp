#include "printing/polarpage.h"

#include "platform/printercanvas.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

#include <cmath>

namespace {

constexpr double CentreX = 10.0;
constexpr double CentreY = 11.0;
// The program's value of pi for degrees.
constexpr double PiGradi = 3.14159265358979;

const PageDescription Polare{
    .axes = nullptr,
    .picture = PicturePlace::AfterAxes,
    .opening = PageOpening::MultiSet,
    .title = {},
    .pipePrefix = QStringLiteral("Pipe :"),
    .footer = FooterRule::Always,
    .units = UnitLayout::Polar,
    .printError = QStringLiteral("Print error !"),
};

// A ring's value: the millimetres it stands for, after the blank of a
// sign, to 15 significant digits without trailing zeros.
QString ringValue(double millimetres)
{
    return QLatin1Char(' ') + QString::number(millimetres, 'g', 15);
}

// Curves, then the rings and axes at the pen the last record left, the
// compass words, the legend. A record lies at Ris x s cm from the centre
// in the direction of its azimuth taken down to the whole degree.
void drawPolar(PageContext &ctx)
{
    PrinterCanvas &canvas = ctx.canvas;
    const double s = ringFactor(ctx.in.raggioPolare);
    TracciaCurveSet(
        ctx, QStringLiteral(".ds"),
        [s](const RecordElab &r) {
            const double a = std::floor(r.Azimut) * PiGradi / 180.0;
            const PagePoint d = pagePoint(std::cos(a) * r.Ris * s, std::sin(a) * r.Ris * s);
            return pagePoint(CentreX + d.x, CentreY - d.y);
        },
        Marking::EveryRecord);

    canvas.setFont(QStringLiteral("courier new"), ctx.DimTestata, true);
    for (int j = 1; j <= 6; ++j) {
        canvas.circle(CentreX, CentreY, j);
        canvas.printAt(CentreX + 0.1 + j, CentreY, ringValue(j * 1000.0 / s));
    }
    canvas.line(3, CentreY, 17, CentreY);
    canvas.line(CentreX, 4, CentreX, 18);
    canvas.printAt(9.5, 3, QStringLiteral("NOTH"));
    canvas.printAt(18, 11, QStringLiteral("EAST"));
    canvas.printAt(9.5, 19, QStringLiteral("SOUTH"));
    canvas.printAt(1.5, 11, QStringLiteral("WEST"));
    StampaLegendaSet(ctx, LegendLayout::SingleGraph);
}

} // namespace

bool Stampa_Polare_Bis(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return runGraphPage(canvas, Polare, in, {drawPolar, {}});
}
