#include "printing/resultingazimuthpages.h"

#include "platform/printercanvas.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageaxes.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

namespace {

struct ResultingAzimuthPage {
    PageDescription frame;
    const char *extension;
};

PageDescription frame(PicturePlace picture, const char *title, const char *pipePrefix,
                      FooterRule footer)
{
    return PageDescription{.axes = TracciaAssi_Ris_Azim_Affiancati,
                           .picture = picture,
                           .opening = PageOpening::MultiSet,
                           .title = QLatin1String(title),
                           .pipePrefix = QLatin1String(pipePrefix),
                           .footer = footer,
                           .units = UnitLayout::ResultingAzimuth,
                           .printError = QStringLiteral("Print error !")};
}

const ResultingAzimuthPage Cumulative{
    frame(PicturePlace::BeforeAxes, "Resulting and Azimut (Cumulative Displacement)", "Pipe :",
          FooterRule::Always),
    ".ds"};
const ResultingAzimuthPage PointToPoint{
    frame(PicturePlace::AfterAxes, "Resulting and Azimut (Point to Point Displacement)", "Pipe : ",
          FooterRule::Always),
    ".dp"};
const ResultingAzimuthPage Verticality{
    frame(PicturePlace::BeforeAxes, "Verticality and Azimut", "Pipe :", FooterRule::Never), ".s"};

// The one drawing routine of the family: a resultant in metres at
// Ris x 50 x cX + 1.5 (the range on 8 cm), an azimuth at 10.5 + Azimut x
// 8 / 360, a depth at Profondita x 100 x cY + 3. cX is the displacement
// range's whichever graph of the pair is on show: the resultant must follow
// the millimetre labels, never the azimuth graph's 16/360.
void drawPair(PageContext &ctx, const ResultingAzimuthPage &page)
{
    const GraphPageInput &in = ctx.in;
    const double cX = displacementCoefficient(in.scalaX);
    const double cY = RetCoefficienteY(in.scalaY);
    const QString ext = QLatin1String(page.extension);
    TracciaCurveSet(
        ctx, ext,
        [&](const RecordElab &r) {
            return pagePoint(r.Ris * 50.0 * cX + 1.5, r.Profondita * 100.0 * cY + 3);
        },
        Marking::EverySecondRecord);
    TracciaCurveSet(
        ctx, ext,
        [&](const RecordElab &r) {
            return pagePoint(10.5 + r.Azimut * 8.0 / 360.0, r.Profondita * 100.0 * cY + 3);
        },
        Marking::EverySecondRecord);
    StampaLegendaSet(ctx, LegendLayout::TwoGraph);
}

bool print(PrinterCanvas &canvas, const GraphPageInput &in, const ResultingAzimuthPage &page)
{
    return runGraphPage(canvas, page.frame, in,
                        {[&page](PageContext &ctx) { drawPair(ctx, page); }, {}});
}

} // namespace

void TracciaAssi_Ris_Azim_Affiancati(PrinterCanvas &canvas, const GraphPageInput &in)
{
    // Width 3 is set once: the azimuth graph's edges come out at the width 2
    // that the resultant graph's ticks leave.
    canvas.setDrawWidth(3);
    halfFrame(canvas, in.scalaY, 1.5, 1.5, 2.15);
    displacementScale(canvas, in.scalaX, 1.5, 9.5, 1.5, 8, 0.3);
    halfFrame(canvas, in.scalaY, 10.5, 10.5, 11.25);
    for (int i = 0; i <= 4; ++i) {
        const double x = 10.5 + 2 * i;
        topTick(canvas, x, x - 0.3, scaleLabel(90 * i) + QStringLiteral("°"));
    }
}

bool Stampa_RisAzim(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, Cumulative);
}

bool Stampa_RisAzim_Punti(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, PointToPoint);
}

bool Stampa_Vert_Azim(PrinterCanvas &canvas, const GraphPageInput &in)
{
    return print(canvas, in, Verticality);
}
