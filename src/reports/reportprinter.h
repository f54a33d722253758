#pragma once
// The canvas a printed table or field-data sheet goes to: the program's
// printer (the one chosen in the printer dialog).
//
// When that printer writes PDF files (printing to a file, or no printer
// installed), each document has a PDF of its own in the program folder,
// named after its measurement file: "<zone>_<pipe>_<file>.pdf", or, when
// that name is taken, the first free one of "<zone>_<pipe>_<file>_2.pdf",
// "_3" … (freePdfPath). The printer dialog proposes that name; a document
// printed without a dialog (batch printing, "Print All Displacements"), or
// after a dialog that left no file chosen, takes it. So a document never
// fails for want of a file name and never replaces an earlier one.
#include <QString>
#include <memory>

class CommonDialog;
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

// The PDF a document of `sourceFile` goes to when no file was chosen: the
// first free name of its family in the program folder.
QString defaultReportPdf(const QString &sourceFile);

// The printer dialog before a document of `sourceFile` is printed
// (ScegliStampante): when the program's printer writes PDF files, the
// dialog proposes the document's own free PDF name. 0 when confirmed.
int choosePrinterFor(CommonDialog &dialog, const QString &sourceFile);

namespace ReportPrinterSeam {
// While set, the documents print on `canvas` (a test's recording canvas)
// instead of the program's printer; nullptr goes back to the printer.
void setCanvas(PrinterCanvas *canvas);
} // namespace ReportPrinterSeam
