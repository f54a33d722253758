#include "reports/printedheader.h"

#include "platform/printercanvas.h"

void printHeaderBlock(PrinterCanvas &canvas, const PrintedHeader &h, double measureOfX)
{
    canvas.setScaleCentimetres();
    canvas.setFont(QStringLiteral("arial"), 10, true);
    canvas.printAt(2.6, 0.5, h.headline);
    canvas.printAt(2.6, 2.0, QStringLiteral("Zone :"));
    canvas.printAt(3.8, 2.0, h.zone);
    canvas.printAt(10.5, 2.0, QStringLiteral("Pipe:"));
    canvas.printAt(12.2, 2.0, h.pipe);
    canvas.printAt(measureOfX, 2.0, QStringLiteral("Measure of :"));
    canvas.printAt(measureOfX + 2.1, 2.0, h.date);
}
