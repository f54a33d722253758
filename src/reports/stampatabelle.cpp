#include "reports/stampatabelle.h"

#include "common/errors.h"
#include "platform/printercanvas.h"
#include "reports/headerfit.h"
#include "readings/recordelab.h"

namespace {

constexpr double kPrimaRiga = 5.1;
constexpr double kPassoRiga = 0.4;
constexpr double kXPagina = 9.5;

void fontCorpo(PrinterCanvas &canvas)
{
    canvas.setFont(QStringLiteral("courier new"), 10, false);
}

// The page number stands where a blank would take the sign of a number.
void numeroPagina(PrinterCanvas &canvas, double y)
{
    canvas.printAt(kXPagina, y, QLatin1Char(' ') + QString::number(canvas.page()));
}

} // namespace

void intestaTabella(PrinterCanvas &canvas, TipoTabella tipo, const IntestazioneTabella &h)
{
    const DefinizioneTabella &d = definizioneTabella(tipo);
    canvas.setScaleCentimetres();
    canvas.setFont(QStringLiteral("arial"), 10, true);
    canvas.printAt(2.6, 0.5, h.intestazioneStampa);
    canvas.printAt(2.6, 2.0, QStringLiteral("Zone :"));
    // Each value keeps to the room before the next label of its line.
    canvas.printAt(3.8, 2.0, fitBefore(canvas, h.zona, 3.8, 10.5));
    canvas.printAt(10.5, 2.0, QStringLiteral("Pipe:"));
    canvas.printAt(12.2, 2.0, fitBefore(canvas, h.tubo, 12.2, 15.4));
    canvas.printAt(15.4, 2.0, QStringLiteral("Measure of :"));
    canvas.printAt(17.5, 2.0, h.dataMisura);
    canvas.setFontSize(12);
    canvas.printAt(d.xTitolo, 3.0, titoloStampaTabella(tipo, h.titoloFinestra, h.origine));
    canvas.setFontSize(10);
    canvas.printAt(2.1, 4.0, QStringLiteral("N°"));
    canvas.printAt(3.6, 4.0, QStringLiteral("Deepness"));
    canvas.printAt(6.1, 4.0, d.intestazioneX);
    canvas.printAt(10.1, 4.0, d.intestazioneY);
    canvas.printAt(14.1, 4.0, QStringLiteral("Resulting"));
    canvas.printAt(17.1, 4.0, QStringLiteral("Azimut"));
    for (const UnitaStampa &u : d.unita)
        canvas.printAt(u.x, 4.3, u.testo);
    canvas.printAt(17.5, 4.3, QStringLiteral("(°)"));
}

void stampaTabella(PrinterCanvas &canvas, TipoTabella tipo, const QString &filei, int righe,
                   const IntestazioneTabella &h)
{
    try {
        canvas.setScaleCentimetres();
        canvas.print(); // opens the document and its first page
        intestaTabella(canvas, tipo, h);
        fontCorpo(canvas);
        double y = kPrimaRiga;

        QList<RecordElab> records;
        const int errore = leggiElab(filei, records);
        if (errore != 0)
            throw VbError(errore);

        const QList<double> &x = colonneStampaTabella();
        for (int i = 1; i <= righe; ++i) {
            const RecordElab r = i <= records.size() ? records.at(i - 1) : RecordElab{};
            const QStringList campi = campiStampaTabella(tipo, i, r);
            for (int c = 0; c < campi.size(); ++c)
                canvas.printAt(x.at(c), y, campi.at(c));
            y += kPassoRiga;
            // The position now lies one body line below the row just printed.
            if (canvas.currentY() > canvas.scaleHeight() - 1) {
                numeroPagina(canvas, canvas.scaleHeight() - 0.5);
                canvas.newPage();
                intestaTabella(canvas, tipo, h);
                fontCorpo(canvas);
                y = kPrimaRiga;
            }
        }
        numeroPagina(canvas, canvas.scaleHeight() - definizioneTabella(tipo).piedeUltimaPagina);
        canvas.endDoc();
    } catch (...) {
        // A document that met an error never stays open for the next one to
        // add its pages to.
        canvas.killDoc();
        throw;
    }
}
