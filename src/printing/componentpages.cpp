/*
 * Prints the four single-component pages. Each public procedure passes its fixed ComponentPage to
 * print, which runs the shared page frame through runGraphPage with drawComponent as its drawing
 * step. drawComponent places the first graph's curves on paper using the X and Y coefficients,
 * then prints the one-graph legend under the page's own date head. TracciaAssiXY is the axes step
 * that every frame of the family names.
 */
#include "printing/componentpages.h"

#include "platform/printercanvas.h"
#include "printing/coefficients.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageaxes.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

namespace {

// A page of this family: its frame values and the head of its legend's
// date column.
struct ComponentPage {
    PageDescription frame;
    const char *dateHead;
};

// The pages share axes, picture place, multi-set opening and single-column units; only the page,
// the pipe prefix and the print-error text differ.
PageDescription frame(GraphPage page, const char *pipePrefix, const char *printError)
{
    return PageDescription{.page = page,
                           .axes = TracciaAssiXY,
                           .picture = PicturePlace::AfterAxes,
                           .opening = PageOpening::MultiSet,
                           .title = {},
                           .pipePrefix = QLatin1String(pipePrefix),
                           .units = UnitLayout::SingleColumn,
                           .printError = QLatin1String(printError)};
}

// The texts are kept exactly as they stand: only CumulY has "Pipe : " with a blank and the head
// "Date Set", and the point pages write "Print error !" in lower case.
const ComponentPage CumulY{frame(GraphPage::StampaY, "Pipe : ", "Print Error !"), "Date Set"};
const ComponentPage CumulX{frame(GraphPage::StampaX, "Pipe :", "Print Error !"), "Date Sets"};
const ComponentPage PointY{frame(GraphPage::StampaPY, "Pipe :", "Print error !"), "Date Sets"};
const ComponentPage PointX{frame(GraphPage::StampaPX, "Pipe :", "Print error !"), "Date Sets"};

// The one drawing routine of the family: a rotated component c in
// millimetres lies at c / 10 x cX + 10, a depth in metres at
// depth x 100 x cY + 3.
void drawComponent(PageContext &ctx, const ComponentPage &page)
{
    const GraphPageInput &in = ctx.in;
    const GraphKind *shown = graphKind(in.selected);
    // While an azimuth graph is on show, cX is 16/360 cm per degree whatever scalaX holds.
    // Example: scalaX 4 gives cX 1, so a component of 50 mm lies at 50 / 10 x 1 + 10 = 15 cm.
    const double cX = RetCoefficienteX(shown && shown->quantity == Quantity::Azimuth, in.scalaX);
    // Example: a depth range of 12 m gives cY 24 / 1200 = 0.02, so a depth of 6 m lies at 6 x 100
    // x 0.02 + 3 = 15 cm.
    const double cY = RetCoefficienteY(in.depthRange);
    // Only the first graph's curves are drawn; value(0) yields empty curves when the list is
    // empty.
    TracciaCurveSet(
        ctx, in.curves.value(0),
        [&](const QPointF &p) { return pagePoint(p.x() / 10.0 * cX + 10, p.y() * 100.0 * cY + 3); },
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
    // The zero line and top edge are drawn at width 3; the scales that follow are drawn at width
    // 2.
    canvas.setDrawWidth(3);
    canvas.line(10, 3, 10, 27);
    canvas.line(2, 3, 18, 3);
    dashedGrid(canvas, 2, 18, 3, 27, 2, 2);
    canvas.setDrawWidth(2);
    depthScale(canvas, in.depthRange, 2.0, 2.15, 1.0);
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
