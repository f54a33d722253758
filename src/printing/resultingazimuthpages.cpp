#include "printing/resultingazimuthpages.h"

#include "platform/printercanvas.h"
#include "printing/coefficients.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageaxes.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

namespace {

PageDescription frame(GraphPage page, PicturePlace picture, const char *title,
                      const char *pipePrefix)
{
    return PageDescription{.page = page,
                           .axes = TracciaAssi_Ris_Azim_Affiancati,
                           .picture = picture,
                           .opening = PageOpening::MultiSet,
                           .title = QLatin1String(title),
                           .pipePrefix = QLatin1String(pipePrefix),
                           .units = UnitLayout::ResultingAzimuth,
                           .printError = QStringLiteral("Print error !")};
}

const PageDescription Cumulative = frame(GraphPage::Stampa_RisAzim, PicturePlace::BeforeAxes,
                                         "Resulting and Azimut (Cumulative Displacement)", "Pipe :");
const PageDescription PointToPoint =
    frame(GraphPage::Stampa_RisAzim_Punti, PicturePlace::AfterAxes,
          "Resulting and Azimut (Point to Point Displacement)", "Pipe : ");
const PageDescription Verticality = frame(GraphPage::Stampa_Vert_Azim, PicturePlace::BeforeAxes,
                                          "Verticality and Azimut", "Pipe :");

// The one drawing routine of the family: a resultant in millimetres at
// mm / 20 x cX + 1.5 (the range on 8 cm), an azimuth at 10.5 + degrees x
// 8 / 360, a depth in metres at depth x 100 x cY + 3. cX is the
// displacement range's whichever graph of the pair is on show: the
// resultant must follow the millimetre labels, never the azimuth graph's
// 16/360.
void drawPair(PageContext &ctx)
{
    const GraphPageInput &in = ctx.in;
    const double cX = displacementCoefficient(in.scalaX);
    const double cY = RetCoefficienteY(in.depthRange);
    TracciaCurveSet(
        ctx, in.curves.value(0),
        [&](const QPointF &p) { return pagePoint(p.x() / 20.0 * cX + 1.5, p.y() * 100.0 * cY + 3); },
        Marking::EverySecondRecord);
    TracciaCurveSet(
        ctx, in.curves.value(1),
        [&](const QPointF &p) {
            return pagePoint(10.5 + p.x() * 8.0 / 360.0, p.y() * 100.0 * cY + 3);
        },
        Marking::EverySecondRecord);
    StampaLegendaSet(ctx, LegendLayout::TwoGraph);
}

} // namespace

void TracciaAssi_Ris_Azim_Affiancati(PrinterCanvas &canvas, const GraphPageInput &in)
{
    // Width 3 is set once: the azimuth graph's edges come out at the width 2
    // that the resultant graph's ticks leave.
    canvas.setDrawWidth(3);
    halfFrame(canvas, in.depthRange, 1.5, 1.5, 2.15);
    displacementScale(canvas, in.scalaX, 1.5, 9.5, 1.5, 8, 0.3);
    halfFrame(canvas, in.depthRange, 10.5, 10.5, 11.25);
    for (int i = 0; i <= 4; ++i) {
        const double x = 10.5 + 2 * i;
        topTick(canvas, x, x - 0.3, scaleLabel(90 * i) + QStringLiteral("°"));
    }
}

bool Stampa_RisAzim(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return runGraphPage(canvas, Cumulative, in, {drawPair, {}});
}

bool Stampa_RisAzim_Punti(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return runGraphPage(canvas, PointToPoint, in, {drawPair, {}});
}

bool Stampa_Vert_Azim(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return runGraphPage(canvas, Verticality, in, {drawPair, {}});
}
