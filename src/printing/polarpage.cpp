#include "printing/polarpage.h"

#include "platform/printercanvas.h"
#include "printing/coefficients.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

#include <cmath>

namespace {

constexpr double CentreX = 10.0;
constexpr double CentreY = 11.0;
constexpr double RingSpacing = 1.0;
// Pi as the program has always written it, for turning degrees to radians.
constexpr double Pi = 3.14159265358979;

const PageDescription Polare{
    .page = GraphPage::Stampa_Polare_Bis,
    .axes = nullptr,
    .picture = PicturePlace::AfterAxes,
    .opening = PageOpening::MultiSet,
    .title = {},
    .pipePrefix = QStringLiteral("Pipe :"),
    .units = UnitLayout::Polar,
    .printError = QStringLiteral("Print error !"),
};

// The six ring values (mm) for the ring factor s, each after the blank of
// a sign: whole millimetres when they all are, or when a ring stands for
// 100 mm or more; otherwise one decimal (without a trailing ".0"). More
// digits would only run one value into the next.
QStringList ringValues(double s)
{
    const double ring = 1000.0 / s;
    bool allWhole = true;
    for (int j = 1; j <= 6; ++j)
        allWhole = allWhole && std::fabs(j * ring - std::round(j * ring)) < 1e-9;
    const bool whole = allWhole || ring >= 100.0;
    QStringList values;
    for (int j = 1; j <= 6; ++j) {
        const double mm = j * ring;
        QString text = whole ? QString::number(std::llround(mm)) : QString::number(mm, 'f', 1);
        if (text.endsWith(QLatin1String(".0")))
            text.chop(2);
        values << QLatin1Char(' ') + text;
    }
    return values;
}

// The size the ring values print at: the header size, or smaller when a
// value would reach the next one along (rings of tens of metres).
double ringValueSize(PrinterCanvas &canvas, const QStringList &values, double size)
{
    canvas.setFontSize(size);
    for (;;) {
        const double blank = canvas.textWidth(QStringLiteral(" "));
        bool fit = true;
        for (int j = 0; j + 1 < values.size(); ++j)
            fit = fit && canvas.textWidth(values.at(j)) <= RingSpacing + blank;
        if (fit || canvas.fontSize() <= 4)
            return canvas.fontSize();
        canvas.setFontSize(canvas.fontSize() - 0.5);
    }
}

// Curves, then the rings and axes at the pen the last record left, the
// compass words, the legend. A point lies at its resultant (mm) / 1000 x s
// cm from the centre in the direction of its azimuth taken down to the
// whole degree.
void drawPolar(PageContext &ctx)
{
    PrinterCanvas &canvas = ctx.canvas;
    const double s = ringFactor(ctx.in.raggioPolare);
    TracciaCurveSet(
        ctx, ctx.in.curves.value(0),
        [s](const QPointF &p) {
            const double a = std::floor(p.x()) * Pi / 180.0;
            const double r = p.y() / 1000.0 * s;
            const PagePoint d = pagePoint(std::cos(a) * r, std::sin(a) * r);
            return pagePoint(CentreX + d.x, CentreY - d.y);
        },
        Marking::EveryRecord);

    canvas.setFont(QStringLiteral("courier new"), ctx.DimTestata, true);
    const QStringList values = ringValues(s);
    const double valueSize = ringValueSize(canvas, values, ctx.DimTestata);
    for (int j = 1; j <= 6; ++j) {
        canvas.circle(CentreX, CentreY, j * RingSpacing);
        canvas.setFontSize(valueSize);
        canvas.printAt(CentreX + 0.1 + j * RingSpacing, CentreY, values.at(j - 1));
    }
    canvas.setFontSize(ctx.DimTestata);
    canvas.line(3, CentreY, 17, CentreY);
    canvas.line(CentreX, 4, CentreX, 18);
    canvas.printAt(9.5, 3, QStringLiteral("NORTH"));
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
