#pragma once
// One print job of a measurement's file, as the printed tables and the
// field-data sheet run it (and as a printed graph page may): the file must
// exist, the hourglass shows while the document prints on the program's
// printer (ReportPrinter), and an error that stops the document is shown
// as "Error n° " and its number, a missing file by the caller's own
// message. The document itself is the caller's print function, which
// throws VbError on failure after abandoning the document.
#include <QString>

#include <functional>

class PrinterCanvas;

using PrintDocument = std::function<void(PrinterCanvas &canvas)>;

// Returns whether the document printed.
bool runPrintJob(const QString &sourceFile, const QString &missingMessage,
                 const PrintDocument &print);
