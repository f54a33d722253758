/*
 * Prints the headline and the zone, pipe and date line shared by every page header, in arial 10
 * bold on a centimetre scale.
 */
#include "reports/printedheader.h"

#include "platform/printercanvas.h"
#include "reports/headerfit.h"

void printHeaderBlock(PrinterCanvas &canvas, const PrintedHeader &h, double measureOfX,
                      double dateX, double nextLabelX)
{
    canvas.setScaleCentimetres();
    canvas.setFont(QStringLiteral("arial"), 10, true);
    canvas.printAt(2.6, 0.5, h.headline);
    canvas.printAt(2.6, 2.0, QStringLiteral("Zone :"));
    // The zone ends before the "Pipe:" label at 10.5, and the pipe ends before "Measure of :".
    canvas.printAt(3.8, 2.0, fitBefore(canvas, h.zone, 3.8, 10.5));
    canvas.printAt(10.5, 2.0, QStringLiteral("Pipe:"));
    canvas.printAt(12.2, 2.0, fitBefore(canvas, h.pipe, 12.2, measureOfX));
    const QString measureOf = QStringLiteral("Measure of :");
    canvas.printAt(measureOfX, 2.0, measureOf);
    // With the default nextLabelX of 0, the date prints at dateX unmoved and uncut.
    if (nextLabelX > 0) {
        const double x = valueAfterLabel(canvas, measureOfX, measureOf, dateX);
        canvas.printAt(x, 2.0, fitBefore(canvas, h.date, x, nextLabelX));
    } else {
        canvas.printAt(dateX, 2.0, h.date);
    }
}
