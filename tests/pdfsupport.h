#pragma once
// Printing to PDF in tests: the program's printer turned to PDF output for
// one test.
#include <QPrinter>
#include <QString>

// The program's printer writes PDF files with no file chosen while this
// lives, as with no printer installed; put back as it was afterwards.
class PdfProgramPrinter {
public:
    PdfProgramPrinter();
    ~PdfProgramPrinter();
    PdfProgramPrinter(const PdfProgramPrinter &) = delete;
    PdfProgramPrinter &operator=(const PdfProgramPrinter &) = delete;

private:
    QPrinter::OutputFormat format_;
    QString name_;
};
