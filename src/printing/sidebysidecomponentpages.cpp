#include "printing/sidebysidecomponentpages.h"

#include "platform/printercanvas.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageaxes.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

#include <cmath>

namespace {

struct ComponentPair {
    PageDescription frame;
    const char *extension;
};

PageDescription frame(const char *title)
{
    return PageDescription{.axes = TracciaAssiXY_Affiancati,
                           .picture = PicturePlace::AfterAxes,
                           .opening = PageOpening::MultiSet,
                           .title = QLatin1String(title),
                           .pipePrefix = QStringLiteral("Pipe :"),
                           .footer = FooterRule::Always,
                           .units = UnitLayout::SideBySideComponents,
                           .printError = QStringLiteral("Print error !")};
}

const ComponentPair Cumulative{frame("Y AND X AXIS (Cumulative Displacement)"), ".ds"};
const ComponentPair PointToPoint{frame("Y AND X AXIS (Point to Point Displacement)"), ".dp"};

// The one drawing routine of the family: with t the rotation, the Y
// component (Y cos t - X sin t) at 5.5 + c x 50 x cX on the left, the X
// component (X cos t + Y sin t) at 14.5 + c x 50 x cX on the right (half
// the range on the 4 cm either side of a centre line); a depth at
// Profondita x 100 x cY + 3. cX is the displacement range's, whatever
// graph is on show.
void drawPair(PageContext &ctx, const ComponentPair &page)
{
    const GraphPageInput &in = ctx.in;
    const double cX = displacementCoefficient(in.scalaX);
    const double cY = RetCoefficienteY(in.scalaY);
    const double cosT = std::cos(in.rotazione), sinT = std::sin(in.rotazione);
    const QString ext = QLatin1String(page.extension);
    TracciaCurveSet(
        ctx, ext,
        [&](const RecordElab &r) {
            return pagePoint(5.5 + (r.Y * cosT - r.X * sinT) * 50.0 * cX,
                             r.Profondita * 100.0 * cY + 3);
        },
        Marking::EverySecondRecord);
    TracciaCurveSet(
        ctx, ext,
        [&](const RecordElab &r) {
            return pagePoint(14.5 + (r.X * cosT + r.Y * sinT) * 50.0 * cX,
                             r.Profondita * 100.0 * cY + 3);
        },
        Marking::EverySecondRecord);
    StampaLegendaSet(ctx, LegendLayout::TwoGraph);
}

bool print(PrinterCanvas &canvas, const GraphPageInput &in, const ComponentPair &page)
{
    return runGraphPage(canvas, page.frame, in,
                        {[&page](PageContext &ctx) { drawPair(ctx, page); }, {}});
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
        halfFrame(canvas, in.scalaY, x0, x0 + 4, x0 == 1.5 ? 2.15 : x0 + 0.75);
        displacementScale(canvas, in.scalaX, x0, x0 + 8, x0 + 4, 8, 0.3);
    }
}

bool StampaXY(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, Cumulative);
}

bool StampaPXY(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, PointToPoint);
}
