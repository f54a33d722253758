#include "printing/componentpages.h"

#include "platform/printercanvas.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageaxes.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

#include <cmath>

namespace {

enum class Component { Y, X };

// A page of this family: its frame values, its result file, its component
// and the head of its legend's date column.
struct ComponentPage {
    PageDescription frame;
    const char *extension;
    Component component;
    const char *dateHead;
};

PageDescription frame(const char *pipePrefix, const char *printError)
{
    return PageDescription{.axes = TracciaAssiXY,
                           .picture = PicturePlace::AfterAxes,
                           .opening = PageOpening::MultiSet,
                           .title = {},
                           .pipePrefix = QLatin1String(pipePrefix),
                           .footer = FooterRule::Always,
                           .units = UnitLayout::SingleColumn,
                           .printError = QLatin1String(printError)};
}

const ComponentPage CumulY{frame("Pipe : ", "Print Error !"), ".ds", Component::Y, "Date Set"};
const ComponentPage CumulX{frame("Pipe :", "Print Error !"), ".ds", Component::X, "Date Sets"};
const ComponentPage PointY{frame("Pipe :", "Print error !"), ".dp", Component::Y, "Date Sets"};
const ComponentPage PointX{frame("Pipe :", "Print error !"), ".dp", Component::X, "Date Sets"};

// The one drawing routine of the family. With t the rotation, the Y
// component is Y cos t - X sin t and the X component X cos t + Y sin t; a
// component c in metres lies at c x 100 x cX + 10, a depth at
// Profondita x 100 x cY + 3.
void drawComponent(PageContext &ctx, const ComponentPage &page)
{
    const GraphPageInput &in = ctx.in;
    const double cX = RetCoefficienteX(azimuthGraph(in.selected), in.scalaX);
    const double cY = RetCoefficienteY(in.scalaY);
    const double cosT = std::cos(in.rotazione), sinT = std::sin(in.rotazione);
    const bool y = page.component == Component::Y;
    TracciaCurveSet(
        ctx, QLatin1String(page.extension),
        [&](const RecordElab &r) {
            const double c = y ? r.Y * cosT - r.X * sinT : r.X * cosT + r.Y * sinT;
            return pagePoint(c * 100.0 * cX + 10, r.Profondita * 100.0 * cY + 3);
        },
        Marking::EverySecondRecord);
    StampaLegendaSet(ctx, LegendLayout::SingleGraph, QLatin1String(page.dateHead));
}

bool print(PrinterCanvas &canvas, const GraphPageInput &in, const ComponentPage &page)
{
    return runGraphPage(canvas, page.frame, in,
                        {[&page](PageContext &ctx) { drawComponent(ctx, page); }, {}});
}

} // namespace

void TracciaAssiXY(PrinterCanvas &canvas, const GraphPageInput &in)
{
    canvas.setDrawWidth(3);
    canvas.line(10, 3, 10, 27);
    canvas.line(2, 3, 18, 3);
    dashedGrid(canvas, 2, 18, 3, 27, 2, 2);
    canvas.setDrawWidth(2);
    depthScale(canvas, in.scalaY, 2.0, 2.15, 1.0);
    displacementScale(canvas, in.scalaX, 2, 18, 10, 16, 0.6);
}

bool StampaY(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, CumulY);
}

bool StampaX(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, CumulX);
}

bool StampaPY(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, PointY);
}

bool StampaPX(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, PointX);
}
