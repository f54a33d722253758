#pragma once
// The printed field-data sheet: the raw readings of one measurement, one
// row per reading step under a header with the measurement's data.
#include <QString>
#include <QStringList>

#include "readings/recordcam.h"

class PrinterCanvas;

// The header values, printed as they stand.
struct IntestazioneCAM {
    QString intestazioneStampa; // the printing headline
    QString zona;               // captions of the data window's labels
    QString tubo;
    QString lettura;
    QString dataMisura;         // texts of the archive window's header boxes
    QString idTubo;
    QString sondaUsata;
    QString quotaTubo;
    QString corrAzimut;
    QString corrA;
    QString corrB;
    QString corrAngolo;
};

// The ten printed fields of row `passo`, each right-aligned in seven
// characters: step, A1, A2, B3, B4, B1, B2, A3, A4, spiral.
QStringList campiFoglioCAM(int passo, const RecordCAM &r);
// x (cm) of those fields.
const QList<double> &colonneFoglioCAM();

// Prints the header block on the current page and leaves the canvas in the
// header font ("arial" 10 bold).
void intestaCAM(PrinterCanvas &canvas, const IntestazioneCAM &h);

// Prints the sheet of the readings file `filei` with `righe` rows as one
// document. The caller has made sure the file exists. Throws VbError on any
// failure, after abandoning the document.
void stampaFoglioCAM(PrinterCanvas &canvas, const QString &filei, int righe,
                     const IntestazioneCAM &h);
