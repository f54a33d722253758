#pragma once
// The printed field-data sheet: the raw readings of one measurement, one
// row per reading step under a header with the measurement's data.
#include <QString>
#include <QStringList>

#include "readings/recordcam.h"

class PrinterCanvas;

// The header values, printed as they stand.
struct SheetHeader {
    QString headline; // the printing headline
    QString zone;               // captions of the data window's labels
    QString pipe;
    QString measureNumber;
    QString date;         // texts of the archive window's header boxes
    QString pipeId;
    QString probeId;
    QString waterLevel;
    QString azimuthCorrection;
    QString sensitivityA;
    QString sensitivityB;
    QString angularCorrection;
};

// The ten printed fields of row `passo`, each right-aligned in seven
// characters: step, A1, A2, B3, B4, B1, B2, A3, A4, spiral.
QStringList sheetFields(int passo, const RecordCAM &r);
// x (cm) of those fields.
const QList<double> &sheetColumns();

// Prints the header block on the current page and leaves the canvas in the
// header font ("arial" 10 bold).
void intestaCAM(PrinterCanvas &canvas, const SheetHeader &h);

// Prints the sheet of the readings file `filei` with `rows` rows as one
// document. The caller has made sure the file exists. Throws VbError on any
// failure, after abandoning the document.
void printSheetDocument(PrinterCanvas &canvas, const QString &filei, int rows,
                     const SheetHeader &h);
