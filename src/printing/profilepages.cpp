#include "printing/profilepages.h"

#include "platform/printercanvas.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageaxes.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

namespace {

// A page of this family: its frame values, and which result file and
// which quantity of a record it plots for the graph on show.
struct ProfilePage {
    PageDescription frame;
    QString (*extension)(GraphOption selected);
    bool (*azimuth)(GraphOption selected);
};

QString normExtension(GraphOption selected)
{
    switch (selected) {
    case GraphOption::Option3:
    case GraphOption::Option4:
        return QStringLiteral(".ds");
    case GraphOption::Option5:
        return QStringLiteral(".dp");
    default:
        return QStringLiteral(".s");
    }
}

bool normAzimuth(GraphOption selected)
{
    return selected == GraphOption::Option2 || selected == GraphOption::Option4;
}

const ProfilePage GraficiNorm{
    {.axes = TracciaAssiNorm,
     .picture = PicturePlace::AfterAxes,
     .opening = PageOpening::MultiSet,
     .title = {},
     .pipePrefix = QStringLiteral("Pipe : "),
     .footer = FooterRule::Option3To5,
     .units = UnitLayout::SingleColumn,
     .printError = QStringLiteral("Print Error!")},
    normExtension,
    normAzimuth,
};

const ProfilePage AzimutPunti{
    {.axes = TracciaAssiNorm,
     .picture = PicturePlace::AfterAxes,
     .opening = PageOpening::MultiSet,
     .title = {},
     .pipePrefix = QStringLiteral("Pipe :"),
     .footer = FooterRule::Option15Or3To5,
     .units = UnitLayout::SingleColumn,
     .printError = QStringLiteral("Print error!")},
    [](GraphOption) { return QStringLiteral(".dp"); },
    [](GraphOption) { return true; },
};

// The one drawing routine of the family: a resultant in metres lies at
// Ris x 100 x cX + 2, an azimuth at Azimut x cX + 2, a depth at
// Profondita x 100 x cY + 3.
void drawProfile(PageContext &ctx, const ProfilePage &page)
{
    const GraphPageInput &in = ctx.in;
    const double cX = RetCoefficienteX(azimuthGraph(in.selected), in.scalaX);
    const double cY = RetCoefficienteY(in.scalaY);
    const bool azimuth = page.azimuth(in.selected);
    TracciaCurveSet(
        ctx, page.extension(in.selected),
        [&](const RecordElab &r) {
            const double x = azimuth ? r.Azimut * cX + 2 : r.Ris * 100.0 * cX + 2;
            return pagePoint(x, r.Profondita * 100.0 * cY + 3);
        },
        Marking::EverySecondRecord);
    StampaLegendaSet(ctx, LegendLayout::SingleGraph);
}

bool print(PrinterCanvas &canvas, const GraphPageInput &in, const ProfilePage &page)
{
    return runGraphPage(canvas, page.frame, in,
                        {[&page](PageContext &ctx) { drawProfile(ctx, page); }, {}});
}

} // namespace

void TracciaAssiNorm(PrinterCanvas &canvas, const GraphPageInput &in)
{
    canvas.setDrawWidth(3);
    canvas.line(2, 3, 2, 27);
    canvas.line(2, 3, 18, 3);
    // The azimuth graphs of the absolute and cumulative profiles have a
    // vertical line at each compass direction only.
    const bool wide = in.selected == GraphOption::Option2 || in.selected == GraphOption::Option4;
    dashedGrid(canvas, 2, 18, 3, 27, 2, wide ? 4 : 2);
    canvas.setDrawWidth(2);
    depthScale(canvas, in.scalaY, 2, 2.15, 1.0);
    if (azimuthGraph(in.selected)) {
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
        return;
    }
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
