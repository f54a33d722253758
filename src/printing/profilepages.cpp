/*
 * Builds the two single depth-profile pages. Each has a frame description that differs only in its
 * graph table entry, pipe-prefix spacing and printer-error text. Both pages pass drawProfile to
 * runGraphPage, which opens the job and draws TracciaAssiNorm as the axes. drawProfile then draws
 * the curves and the legend before the header is printed.
 */
#include "printing/profilepages.h"

#include "platform/printercanvas.h"
#include "printing/coefficients.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageaxes.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

namespace {

const PageDescription GraficiNorm{
    .page = GraphPage::StampaGraficiNorm,
    .axes = TracciaAssiNorm,
    .picture = PicturePlace::AfterAxes,
    .opening = PageOpening::MultiSet,
    .title = {},
    .pipePrefix = QStringLiteral("Pipe : "),
    .units = UnitLayout::SingleColumn,
    .printError = QStringLiteral("Print Error!"),
};

const PageDescription AzimutPunti{
    .page = GraphPage::StampaAzimutPunti,
    .axes = TracciaAssiNorm,
    .picture = PicturePlace::AfterAxes,
    .opening = PageOpening::MultiSet,
    .title = {},
    .pipePrefix = QStringLiteral("Pipe :"),
    .units = UnitLayout::SingleColumn,
    .printError = QStringLiteral("Print error!"),
};

// An option with no graph kind counts as not azimuth.
bool isAzimuth(GraphOption option)
{
    const GraphKind *kind = graphKind(option);
    return kind && kind->quantity == Quantity::Azimuth;
}

// The one drawing routine of the family: a resultant in millimetres lies
// at mm / 10 x cX + 2, an azimuth at degrees x cX + 2, a depth in metres at
// depth x 100 x cY + 3.
void drawProfile(PageContext &ctx)
{
    const GraphPageInput &in = ctx.in;
    const GraphCurves curves = in.curves.value(0);
    const bool azimuth = isAzimuth(curves.option);
    // The coefficient follows the selected graph and the ScalaX flag, while the placement below
    // follows the curves' own option.
    const double cX = RetCoefficienteX(isAzimuth(in.selected), in.scalaX);
    const double cY = RetCoefficienteY(in.depthRange);
    TracciaCurveSet(
        ctx, curves,
        [&](const QPointF &p) {
            // For example, 25 mm with cX 0.8 lies at 25 / 10 x 0.8 + 2 = 4 cm, and a depth of 0.12
            // m with cY 1 lies at 12 + 3 = 15 cm.
            const double x = azimuth ? p.x() * cX + 2 : p.x() / 10.0 * cX + 2;
            return pagePoint(x, p.y() * 100.0 * cY + 3);
        },
        Marking::EverySecondRecord);
    StampaLegendaSet(ctx, LegendLayout::SingleGraph);
}

bool print(PrinterCanvas &canvas, const GraphPageInput &in, const PageDescription &page)
{
    return runGraphPage(canvas, page, in, {drawProfile, {}});
}

} // namespace

void TracciaAssiNorm(PrinterCanvas &canvas, const GraphPageInput &in)
{
    canvas.setDrawWidth(3);
    canvas.line(2, 3, 2, 27);
    canvas.line(2, 3, 18, 3);
    // The azimuth graphs of the absolute and cumulative profiles have a
    // vertical line at each compass direction only.
    const bool wide = in.selected == GraphOption::AzimuthVerticality
                      || in.selected == GraphOption::AzimuthCumulative;
    // The wide graphs get verticals every 4 cm, which fall on the compass ticks at 2, 6, 10, 14
    // and 18. Every other graph gets them every 2 cm.
    dashedGrid(canvas, 2, 18, 3, 27, 2, wide ? 4 : 2);
    canvas.setDrawWidth(2);
    depthScale(canvas, in.depthRange, 2, 2.15, 1.0);
    if (isAzimuth(in.selected)) {
        static const struct {
            double x;
            double labelX;
            const char *text;
        } compass[] = {{2, 1.7, "0° (EAST)"},
                       {6, 5.3, "90° (NORTH)"},
                       {10, 9.3, "180° (WEST)"},
                       {14, 13.3, "270° (SOUTH)"},
                       {18, 17.3, "360° (EAST)"}};
        for (const auto &c : compass)
            canvas.line(c.x, 3, c.x, 3.15);
        for (const auto &c : compass)
            canvas.printAt(c.labelX, 2.4, QString::fromUtf8(c.text));
        // Azimuth graphs get no displacement scale.
        return;
    }
    // The range spreads over 16 cm, with zero at x 2 and each label 0.6 cm left of its tick.
    displacementScale(canvas, in.scalaX, 2, 18, 2, 16, 0.6);
}

bool StampaGraficiNorm(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, GraficiNorm);
}

bool StampaAzimutPunti(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, AzimutPunti);
}
