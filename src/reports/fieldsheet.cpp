/*
 * Lays out the printed field-data sheet in centimetres. Each page gets the common header block,
 * the measurement's own header lines and ten column headings. Then one row per step follows, read
 * from the readings file. When the canvas position passes one centimetre above the page's bottom,
 * the page is numbered and a new one starts with the same header. Any failure abandons the
 * document before the error is passed on.
 */
#include "reports/fieldsheet.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "platform/printercanvas.h"
#include "reports/headerfit.h"

namespace {

// The first body row on every page sits at 5.6 cm, below the headings at 4.5 cm; each further row
// is 0.4 cm lower.
constexpr double kFirstRow = 5.6;
constexpr double kRowStep = 0.4;

void bodyFont(PrinterCanvas &canvas)
{
    canvas.setFont(QStringLiteral("courier new"), 10, false);
}

// The number prints at x 9.5, half a centimetre above the bottom of the scale, after a leading
// blank.
void pageNumber(PrinterCanvas &canvas)
{
    canvas.printAt(9.5, canvas.scaleHeight() - 0.5, QLatin1Char(' ') + QString::number(canvas.page()));
}

// Formats with the locale's separators, then fits the result to seven characters.
QString field(double v, const QString &mask)
{
    return fixedField(formatMask(v, mask, Separators::Locale), 7);
}

} // namespace

QStringList sheetFields(int passo, const RecordCAM &r)
{
    // The step uses mask "##0" and every reading "###0". The order of the list must match both
    // sheetColumns() and the headings in intestaCAM, index for index.
    const QString m = QStringLiteral("###0");
    // The sheet lists the readings by pass, not in the file's order.
    return {field(passo, QStringLiteral("##0")),
            field(r.A1, m),
            field(r.A2, m),
            field(r.B3, m),
            field(r.B4, m),
            field(r.B1, m),
            field(r.B2, m),
            field(r.A3, m),
            field(r.A4, m),
            field(r.Spiralom, m)};
}

const QList<double> &sheetColumns()
{
    // The ten x positions, in cm, of sheetFields' ten fields, in the same order.
    static const QList<double> x{1.0, 2.5, 4.3, 6.1, 7.9, 9.7, 11.5, 13.3, 15.1, 16.9};
    return x;
}

void intestaCAM(PrinterCanvas &canvas, const SheetHeader &h)
{
    // The "N° :" label printed at 17.6 is the nextLabelX here, so the date is cut to end before
    // it.
    printHeaderBlock(canvas, h, 13.4, 15.5, 17.6);
    canvas.printAt(17.6, 2.0, QStringLiteral("N° :"));
    canvas.printAt(18.3, 2.0, h.measureNumber);
    canvas.printAt(2.6, 2.5, QStringLiteral("Id. Pipe"));
    // Pipe id, water level and azimuth correction are cut to end before 10.6, where the second
    // label of their line stands.
    canvas.printAt(6.7, 2.5, fitBefore(canvas, h.pipeId, 6.7, 10.6));
    canvas.printAt(10.6, 2.5, QStringLiteral("Probe "));
    canvas.printAt(15.1, 2.5, h.probeId);
    canvas.printAt(2.6, 3.0, QStringLiteral("Water Level"));
    canvas.printAt(6.7, 3.0, fitBefore(canvas, h.waterLevel, 6.7, 10.6));
    // The sensitivities print as one joined text and are not cut.
    canvas.printAt(10.6, 3.0,
          QStringLiteral("Corr. Sensitivity A : ") + h.sensitivityA + QStringLiteral(" B : ") + h.sensitivityB);
    canvas.printAt(2.6, 3.5, QStringLiteral("Azimut Correction"));
    canvas.printAt(6.7, 3.5, fitBefore(canvas, h.azimuthCorrection, 6.7, 10.6));
    canvas.printAt(10.6, 3.5, QStringLiteral("Angular Correction"));
    canvas.printAt(15.1, 3.5, h.angularCorrection);

    static const QList<std::pair<double, QString>> headings{
        {2.1, QStringLiteral("N°")},  {3.5, QStringLiteral("A1")},  {5.3, QStringLiteral("A2")},
        {7.1, QStringLiteral("B3")},  {8.9, QStringLiteral("B4")},  {10.7, QStringLiteral("B1")},
        {12.5, QStringLiteral("B2")}, {14.3, QStringLiteral("A3")}, {16.1, QStringLiteral("A4")},
        {17.9, QStringLiteral("Spiral")}};
    for (const auto &[x, t] : headings)
        canvas.printAt(x, 4.5, t);
}

void printSheetDocument(PrinterCanvas &canvas, const QString &filei, int rows,
                     const SheetHeader &h)
{
    try {
        canvas.setScaleCentimetres();
        canvas.print(); // opens the document and its first page
        intestaCAM(canvas, h);
        bodyFont(canvas);

        ReadingsFile readings;
        // A load error is thrown as VbError, so the catch below abandons the already open
        // document.
        const int errNo = readings.load(filei);
        if (errNo != 0)
            throw VbError(errNo);
        double y = kFirstRow;
        const QList<double> &x = sheetColumns();
        for (int i = 1; i <= rows; ++i) {
            // Record numbers start at 1, like the printed step.
            const QStringList fields = sheetFields(i, readings.record(i));
            for (int c = 0; c < fields.size(); ++c)
                canvas.printAt(x.at(c), y, fields.at(c));
            y += kRowStep;
            // The break tests the canvas's current position, not y, against one centimetre above
            // the bottom. A new page reprints the header and body font and restarts rows at
            // kFirstRow.
            if (canvas.currentY() > canvas.scaleHeight() - 1) {
                pageNumber(canvas);
                canvas.newPage();
                intestaCAM(canvas, h);
                bodyFont(canvas);
                y = kFirstRow;
            }
        }
        pageNumber(canvas);
        canvas.endDoc();
    } catch (...) {
        canvas.killDoc();
        throw;
    }
}
