/*
 * Measures texts in the canvas's current font so that a header value stays clear of what follows
 * it. fitBefore drops characters from the end until the text fits. valueAfterLabel moves a value's
 * start right of its label.
 */
#include "reports/headerfit.h"

#include "platform/printercanvas.h"

#include <algorithm>

QString fitBefore(const PrinterCanvas &canvas, const QString &text, double x, double nextX)
{
    // With x 6.7 and nextX 10.6, room is 3.9 cm less one blank's width.
    const double room = nextX - x - canvas.textWidth(QStringLiteral(" "));
    if (canvas.textWidth(text) <= room)
        return text;
    QString cut = text;
    // An empty result is possible when not even one character fits.
    while (!cut.isEmpty() && canvas.textWidth(cut) > room)
        cut.chop(1);
    // A cut that ends in blanks shows no more than without them.
    while (cut.endsWith(QLatin1Char(' ')))
        cut.chop(1);
    return cut;
}

double valueAfterLabel(const PrinterCanvas &canvas, double labelX, const QString &label, double x)
{
    return std::max(x, labelX + canvas.textWidth(label + QLatin1Char(' ')));
}
