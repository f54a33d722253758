#pragma once
// Printing to PDF in tests: the program's printer turned to PDF output for
// one test, and the words of a PDF read back with their boxes
// (pdftotext -bbox), to check where a text landed on paper.
#include <QList>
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

namespace pdfwords {

// One word of a PDF: its page (from 1) and its box, in centimetres from the
// top-left corner of the printable area of makePdfPrinter() (A4, 5 mm
// margins), as the canvas places texts.
struct Word {
    int page = 0;
    double x = 0; // left edge
    double y = 0; // top edge
    double right = 0;
    double bottom = 0;
    QString text;

    double width() const { return right - x; }
    double height() const { return bottom - y; }
};

// The words of the PDF at `path` in reading order; none when it cannot be
// read. `pages` receives the page count.
QList<Word> read(const QString &path, int *pages = nullptr);

// The first word `text`, or nullptr.
const Word *find(const QList<Word> &words, const QString &text);

// Whether `text` stands on page 1 with its top-left corner within
// `tolerance` cm of (x, y).
bool has(const QList<Word> &words, const QString &text, double x, double y,
         double tolerance = 0.1);

// Where the words `text` stand, for a failure message.
QString where(const QList<Word> &words, const QString &text);

} // namespace pdfwords

#define VERIFY_PDF_WORD(words, text, x, y)                                                        \
    QVERIFY2(pdfwords::has(words, QStringLiteral(text), x, y),                                    \
             qPrintable(pdfwords::where(words, QStringLiteral(text))))
