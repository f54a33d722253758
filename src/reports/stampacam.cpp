/*
 * Prints the field-data sheet of raw readings. stampaFoglioCAM opens a document, prints the header
 * block with intestaCAM, and then prints one row of ten fields per reading at the colonneFoglioCAM
 * positions, 0.4 cm apart from 5.6 cm down. Once the print position passes 1 cm above the page
 * bottom, the page gets its number, a new page starts, and the header and body font are set again.
 * Any exception abandons the document and is rethrown for the caller to report.
 */
#include "reports/stampacam.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "platform/printercanvas.h"
#include "reports/headerfit.h"

namespace {

// The first body row sits at 5.6 cm, below the column titles printed at 4.5 cm.
constexpr double kPrimaRiga = 5.6;
constexpr double kPassoRiga = 0.4;

void fontCorpo(PrinterCanvas &canvas)
{
    canvas.setFont(QStringLiteral("courier new"), 10, false);
}

void numeroPagina(PrinterCanvas &canvas)
{
    // The number stands at x 9.5 cm and 0.5 cm above the bottom of the scale, after a leading
    // blank.
    canvas.printAt(9.5, canvas.scaleHeight() - 0.5, QLatin1Char(' ') + QString::number(canvas.page()));
}

QString campo(double v, const QString &mask)
{
    // Formats by the mask with the locale's separator, then fits the text to seven characters; for
    // example, 1234 with "###0" gives "1234".
    return fixedField(formatMask(v, mask, Separators::Locale), 7);
}

} // namespace

QStringList campiFoglioCAM(int passo, const RecordCAM &r)
{
    // Every reading uses the integer mask "###0", so any fraction is not shown.
    const QString m = QStringLiteral("###0");
    // The sheet lists the readings by pass, not in the file's order.
    return {campo(passo, QStringLiteral("##0")),
            campo(r.A1, m),
            campo(r.A2, m),
            campo(r.B3, m),
            campo(r.B4, m),
            campo(r.B1, m),
            campo(r.B2, m),
            campo(r.A3, m),
            campo(r.A4, m),
            campo(r.Spiralom, m)};
}

const QList<double> &colonneFoglioCAM()
{
    // There are ten positions, one per field of campiFoglioCAM, read by the same index; after the
    // first they are 1.8 cm apart.
    static const QList<double> x{1.0, 2.5, 4.3, 6.1, 7.9, 9.7, 11.5, 13.3, 15.1, 16.9};
    return x;
}

void intestaCAM(PrinterCanvas &canvas, const IntestazioneCAM &h)
{
    // Set on every header, so a new page also measures all positions in centimetres.
    canvas.setScaleCentimetres();
    canvas.setFont(QStringLiteral("arial"), 10, true);
    canvas.printAt(2.6, 0.5, h.intestazioneStampa);
    canvas.printAt(2.6, 2.0, QStringLiteral("Zone :"));
    // Each value keeps to the room before the next label of its line.
    canvas.printAt(3.8, 2.0, fitBefore(canvas, h.zona, 3.8, 10.5));
    canvas.printAt(10.5, 2.0, QStringLiteral("Pipe:"));
    canvas.printAt(12.2, 2.0, fitBefore(canvas, h.tubo, 12.2, 13.4));
    const QString misuraDel = QStringLiteral("Measure of :");
    canvas.printAt(13.4, 2.0, misuraDel);
    // The date's x comes from valueAfterLabel, given the label and 15.5. The date is then fitted
    // to the room up to the "N° :" label at 17.6 cm.
    const double xData = valueAfterLabel(canvas, 13.4, misuraDel, 15.5);
    canvas.printAt(xData, 2.0, fitBefore(canvas, h.dataMisura, xData, 17.6));
    canvas.printAt(17.6, 2.0, QStringLiteral("N° :"));
    // The reading number, probe and angular correction are printed without fitting.
    canvas.printAt(18.3, 2.0, h.lettura);
    canvas.printAt(2.6, 2.5, QStringLiteral("Id. Pipe"));
    canvas.printAt(6.7, 2.5, fitBefore(canvas, h.idTubo, 6.7, 10.6));
    canvas.printAt(10.6, 2.5, QStringLiteral("Probe "));
    canvas.printAt(15.1, 2.5, h.sondaUsata);
    canvas.printAt(2.6, 3.0, QStringLiteral("Water Level"));
    canvas.printAt(6.7, 3.0, fitBefore(canvas, h.quotaTubo, 6.7, 10.6));
    canvas.printAt(10.6, 3.0,
          QStringLiteral("Corr. Sensitivity A : ") + h.corrA + QStringLiteral(" B : ") + h.corrB);
    canvas.printAt(2.6, 3.5, QStringLiteral("Azimut Correction"));
    canvas.printAt(6.7, 3.5, fitBefore(canvas, h.corrAzimut, 6.7, 10.6));
    canvas.printAt(10.6, 3.5, QStringLiteral("Angular Correction"));
    canvas.printAt(15.1, 3.5, h.corrAngolo);

    // The column titles are built once and stand at 4.5 cm, about 1 cm to the right of each
    // field's x.
    static const QList<std::pair<double, QString>> titoli{
        {2.1, QStringLiteral("N°")},  {3.5, QStringLiteral("A1")},  {5.3, QStringLiteral("A2")},
        {7.1, QStringLiteral("B3")},  {8.9, QStringLiteral("B4")},  {10.7, QStringLiteral("B1")},
        {12.5, QStringLiteral("B2")}, {14.3, QStringLiteral("A3")}, {16.1, QStringLiteral("A4")},
        {17.9, QStringLiteral("Spiral")}};
    for (const auto &[x, t] : titoli)
        canvas.printAt(x, 4.5, t);
}

void stampaFoglioCAM(PrinterCanvas &canvas, const QString &filei, int righe,
                     const IntestazioneCAM &h)
{
    try {
        canvas.setScaleCentimetres();
        canvas.print(); // opens the document and its first page
        intestaCAM(canvas, h);
        fontCorpo(canvas);

        ReadingsFile letture;
        // A nonzero load result is thrown as VbError with that number; the catch below abandons
        // the document first.
        const int errore = letture.load(filei);
        if (errore != 0)
            throw VbError(errore);
        double y = kPrimaRiga;
        const QList<double> &x = colonneFoglioCAM();
        // Rows run from 1 to righe, and record(i) is indexed from 1. With righe 0, only the header
        // and the page number print.
        for (int i = 1; i <= righe; ++i) {
            const QStringList campi = campiFoglioCAM(i, letture.record(i));
            for (int c = 0; c < campi.size(); ++c)
                canvas.printAt(x.at(c), y, campi.at(c));
            y += kPassoRiga;
            // With a scale height of 27 cm, for example, the page breaks once currentY passes 26
            // cm.
            if (canvas.currentY() > canvas.scaleHeight() - 1) {
                numeroPagina(canvas);
                canvas.newPage();
                intestaCAM(canvas, h);
                fontCorpo(canvas);
                y = kPrimaRiga;
            }
        }
        // The last page gets its number as well before the document is closed.
        numeroPagina(canvas);
        canvas.endDoc();
    } catch (...) {
        canvas.killDoc();
        throw;
    }
}
