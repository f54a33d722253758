#pragma once
// The printed result tables: one document per table, page after page under
// the same header, one row per reading step.
#include <QString>

#include "reports/tabellerisultati.h"

class PrinterCanvas;

// What the page header prints besides the table's own texts.
struct IntestazioneTabella {
    QString intestazioneStampa; // the printing headline
    QString zona;               // caption of the zone label
    QString tubo;               // caption of the pipe label
    QString dataMisura;         // the measurement date
    QString origine;            // caption of the origin date label
    QString titoloFinestra;     // the verticality table titles itself by it
};

// Prints the page header of `tipo` on the current page and leaves the
// canvas in the header font.
void intestaTabella(PrinterCanvas &canvas, TipoTabella tipo, const IntestazioneTabella &h);

// Prints the table of the result file `filei` with `righe` rows as one
// document. The caller has made sure the file exists. Throws VbError on any
// failure, after abandoning the document so that nothing half-made goes out.
void stampaTabella(PrinterCanvas &canvas, TipoTabella tipo, const QString &filei, int righe,
                   const IntestazioneTabella &h);
