#pragma once
// The canvas a printed table or field-data sheet goes to: the program's
// printer (the one chosen in the printer dialog).
//
// When that printer writes PDF files (printing to a file, or no printer
// installed) and no file was chosen for these pages, or they are printed
// without a printer dialog (batch printing, "Print All Displacements"),
// each document goes to a PDF of its own in the program folder, named after
// its measurement file: "<zone>_<pipe>_<file>.pdf". So a document never
// fails for want of a file name, and the documents of one batch never
// overwrite each other.
#include <QString>
#include <memory>

class PrinterCanvas;
class QPrinterCanvas;

class ReportPrinter {
public:
    // `sourceFile`: the measurement file the document prints.
    explicit ReportPrinter(const QString &sourceFile);
    // An unfinished document is abandoned; the printer's own file name is
    // given back.
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter &) = delete;
    ReportPrinter &operator=(const ReportPrinter &) = delete;

    PrinterCanvas &canvas() { return *canvas_; }

private:
    std::unique_ptr<QPrinterCanvas> own_;
    PrinterCanvas *canvas_ = nullptr;
    bool restoreName_ = false;
    QString printerName_;
};

// The PDF a document of `sourceFile` goes to when no file was chosen.
QString defaultReportPdf(const QString &sourceFile);

namespace ReportPrinterSeam {
// While set, the documents print on `canvas` (a test's recording canvas)
// instead of the program's printer; nullptr goes back to the printer.
void setCanvas(PrinterCanvas *canvas);
} // namespace ReportPrinterSeam
