#pragma once
// The printed field-data sheet: the raw readings of one measurement, one
// row per reading step under a header with the measurement's data.
#include <QString>
#include <QStringList>

#include "readings/recordcam.h"
#include "reports/printedheader.h"

class PrinterCanvas;

// The header values, printed as they stand.
// The header values besides the common block (headline, zone, pipe and
// date: printedheader.h), printed as they stand.
struct SheetHeader : PrintedHeader {
    QString measureNumber; // caption of the data window's number label
    QString pipeId;        // the header's texts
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
