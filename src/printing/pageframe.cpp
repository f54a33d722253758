#include "printing/pageframe.h"

#include "common/errors.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "platform/printercanvas.h"

#include <optional>

namespace {

const QString BodyFont = QStringLiteral("courier new");
constexpr double PictureX = 1.9;
constexpr double PictureY = 0.5;

// IniziaStampaGrafico: the job, the scale, the body font, then the axes and
// the picture in the page's order.
void openMultiSet(PageContext &ctx, const PageDescription &page)
{
    PrinterCanvas &canvas = ctx.canvas;
    canvas.setScaleCentimetres();
    canvas.setFont(BodyFont, 8, true);
    const auto picture = [&] { canvas.paintPicture(ctx.in.image1, PictureX, PictureY); };
    if (page.picture == PicturePlace::BeforeAxes)
        picture();
    if (page.axes)
        page.axes(canvas, ctx.in);
    if (page.picture == PicturePlace::AfterAxes)
        picture();
}

// IntestaGrafico, header lines.
void headerLines(PageContext &ctx, const PageDescription &page)
{
    PrinterCanvas &canvas = ctx.canvas;
    const GraphPageInput &in = ctx.in;
    canvas.setFont(ctx.FontTestata, ctx.DimTestata, true);
    canvas.printAt(2, 0, ctx.TestoTestata);
    canvas.printAt(7, 0.5, page.title.isEmpty() ? in.caption : page.title);
    canvas.printAt(6, 1.3, QStringLiteral("Zone : ") + in.lblZona);
    canvas.printAt(12.5, 1.3, page.pipePrefix + in.lblTubo);
    canvas.printAt(15.5, 1.3, QStringLiteral("Id: ") + in.idTubo);
}

// StampaPiedeOrigine.
void footer(PageContext &ctx, const PageDescription &page)
{
    if (pagePrintsOriginFooter(page.page, ctx.in.selected))
        ctx.canvas.printAt(7, 27.3,
                           QStringLiteral("Processed in respect of origin of ") + ctx.in.dataOri);
}

// IntestaGrafico, unit labels, in the header font. The unit boxes are
// compared whole and with letter case.
void unitLabels(PageContext &ctx, const PageDescription &page)
{
    PrinterCanvas &canvas = ctx.canvas;
    const GraphPageInput &in = ctx.in;
    const bool degrees = in.txtUmX == QLatin1String("Deg");
    switch (page.units) {
    case UnitLayout::SingleColumn:
        if (degrees) {
            canvas.printAt(18.5, 2.9, in.txtUmX);
            canvas.printAt(0.5, 25.5, in.txtUmY);
        } else {
            canvas.printAt(18.4, 2.5, in.txtUmX);
            canvas.printAt(1.0, 25.5, in.txtUmY);
        }
        break;
    case UnitLayout::SideBySideComponents:
        if (degrees)
            canvas.printAt(18.5, 2.9, in.txtUmX);
        else
            canvas.printAt(18.9, 2.5, in.txtUmX);
        canvas.printAt(0.5, 25.5, in.txtUmY);
        break;
    case UnitLayout::ResultingAzimuth:
        canvas.printAt(18.9, 3.5, QStringLiteral("Deg"));
        canvas.printAt(9.6, 3.5, QStringLiteral("mm"));
        canvas.printAt(0.5, 25.5, in.txtUmY);
        break;
    case UnitLayout::Polar:
        canvas.printAt(16.5, 10.5, in.txtUmX);
        canvas.printAt(9, 17.5, in.txtUmY);
        break;
    case UnitLayout::TimeHistory:
        canvas.printAt(1.1, 2.2, in.umTVY);
        canvas.printAt(in.umTVY == QLatin1String("mm") ? 18.5 : 18.3, 27.0, in.umTVX);
        break;
    }
}

void run(PageContext &ctx, const PageDescription &page, const PageSteps &steps)
{
    if (page.opening == PageOpening::MultiSet)
        openMultiSet(ctx, page);
    if (steps.beforeHeader)
        steps.beforeHeader(ctx);
    headerLines(ctx, page);
    footer(ctx, page);
    unitLabels(ctx, page);
    if (steps.afterHeader)
        steps.afterHeader(ctx);
    ctx.canvas.endDoc(); // ChiudiStampaGrafico
}

} // namespace

bool isPrinterError(int number)
{
    return number == Err::PrinterPropertyNotSet || number == Err::PrinterError
           || number == Err::PrinterDriverError || number == Err::PrinterDriverNotAvailable;
}

bool runGraphPage(PrinterCanvas &canvas, const PageDescription &page, const GraphPageInput &in,
                  const PageSteps &steps)
{
    // A page of sets with no set chosen starts no job and prints nothing.
    if (page.opening == PageOpening::MultiSet && in.sets.isEmpty())
        return false;
    PageContext ctx{canvas, in, in.headline, QStringLiteral("arial"), 9};
    int error = 0;
    try {
        std::optional<Hourglass> hourglass;
        if (page.opening == PageOpening::MultiSet) {
            // Up to the colour request a failing step is passed over; any
            // failure there turns the request into a monochrome one.
            bool failed = false;
            const auto passOver = [&failed](auto &&step) {
                try {
                    step();
                } catch (const VbError &) {
                    failed = true;
                }
            };
            hourglass.emplace();
            passOver([&] { canvas.print(); }); // starts the job and its page
            passOver([&] { canvas.setColorMode(PrinterCanvas::Colour); });
            if (failed)
                passOver([&] { canvas.setColorMode(PrinterCanvas::Monochrome); });
        }
        try {
            if (page.opening == PageOpening::TimeHistory) {
                canvas.setScaleCentimetres();
                canvas.paintPicture(in.image1, PictureX, PictureY); // starts the job
                hourglass.emplace();
                canvas.setFont(BodyFont, 8, true);
                if (page.axes)
                    page.axes(canvas, in);
            }
            run(ctx, page, steps);
        } catch (const VbError &e) {
            error = e.number();
        }
    } catch (...) {
        // Whatever else stops a page never leaves its job open.
        canvas.killDoc();
        throw;
    }
    // The hourglass is gone before any message.
    if (error == 0)
        return true;
    // A page cut short is no page: whatever the error, nothing of it goes
    // out, so no half page is left under the page's name.
    canvas.killDoc();
    MsgBox(isPrinterError(error) ? page.printError : errorMessage(error), vb::vbCritical);
    return false;
}
