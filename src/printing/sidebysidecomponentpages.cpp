#include "printing/sidebysidecomponentpages.h"

#include "platform/printercanvas.h"
#include "printing/coefficients.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageaxes.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

namespace {

PageDescription frame(GraphPage page, const char *title)
{
    return PageDescription{.page = page,
                           .axes = TracciaAssiXY_Affiancati,
                           .picture = PicturePlace::AfterAxes,
                           .opening = PageOpening::MultiSet,
                           .title = QLatin1String(title),
                           .pipePrefix = QStringLiteral("Pipe :"),
                           .units = UnitLayout::SideBySideComponents,
                           .printError = QStringLiteral("Print error !")};
}

const PageDescription Cumulative =
    frame(GraphPage::StampaXY, "Y AND X AXIS (Cumulative Displacement)");
const PageDescription PointToPoint =
    frame(GraphPage::StampaPXY, "Y AND X AXIS (Point to Point Displacement)");

// The one drawing routine of the family: the rotated Y component c (mm) at
// 5.5 + c / 20 x cX on the left, the rotated X component at 14.5 + c / 20 x
// cX on the right (half the range on the 4 cm either side of a centre
// line); a depth in metres at depth x 100 x cY + 3. cX is the displacement
// range's, whatever graph is on show.
void drawPair(PageContext &ctx)
{
    const GraphPageInput &in = ctx.in;
    const double cX = displacementCoefficient(in.scalaX);
    const double cY = RetCoefficienteY(in.depthRange);
    const double centres[] = {5.5, 14.5};
    for (int graph = 0; graph < 2; ++graph) {
        const double centre = centres[graph];
        TracciaCurveSet(
            ctx, in.curves.value(graph),
            [&](const QPointF &p) {
                return pagePoint(centre + p.x() / 20.0 * cX, p.y() * 100.0 * cY + 3);
            },
            Marking::EverySecondRecord);
    }
    StampaLegendaSet(ctx, LegendLayout::TwoGraph);
}

} // namespace

void TracciaAssiXY_Affiancati(PrinterCanvas &canvas, const GraphPageInput &in)
{
    // Width 3 is set once: the right frame's lines come out at the width 2
    // that the left frame's ticks leave.
    canvas.setDrawWidth(3);
    for (const double x0 : {1.5, 10.5}) {
        // The left frame's depth ticks end at 2.15, the right frame's 0.75
        // cm in.
        halfFrame(canvas, in.depthRange, x0, x0 + 4, x0 == 1.5 ? 2.15 : x0 + 0.75);
        displacementScale(canvas, in.scalaX, x0, x0 + 8, x0 + 4, 8, 0.3);
    }
}

bool StampaXY(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return runGraphPage(canvas, Cumulative, in, {drawPair, {}});
}

bool StampaPXY(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return runGraphPage(canvas, PointToPoint, in, {drawPair, {}});
}
