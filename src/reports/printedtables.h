#pragma once
// The printed result tables: one document per table, page after page under
// the same header, one row per reading step.
#include <QString>

#include "reports/printedheader.h"
#include "reports/resulttables.h"

class PrinterCanvas;

// What the page header prints besides the table's own texts.
struct TableHeader : PrintedHeader {
    QString origin;        // caption of the origin date label
    QString windowCaption; // the verticality table titles itself by it
};

// Prints the page header of `tipo` on the current page and leaves the
// canvas in the header font.
void printTableHeader(PrinterCanvas &canvas, TableKind tipo, const TableHeader &h);

// Prints the table of the result file `filei` with `rows` rows as one
// document. The caller has made sure the file exists. Throws VbError on any
// failure, after abandoning the document so that nothing half-made goes out.
void printTableDocument(PrinterCanvas &canvas, TableKind tipo, const QString &filei, int rows,
                   const TableHeader &h);
