// One PDF of each page family through the real printer canvas, read back
// with pdftotext -bbox: the title, a label and a legend date stand within
// 0.1 cm of where the page puts them.
#include "pagefixture.h"
#include "pdfwords.h"

#include "platform/canvasqprinter.h"
#include "printing/componentpages.h"
#include "printing/polarpage.h"
#include "printing/profilepages.h"

#include <QPrinter>
#include <QTemporaryDir>

using namespace pagetest;

namespace {

// With VARNOK_KEEP_PDF naming a folder, each page is kept there to be
// looked at.
void keep(const QString &pdf)
{
    const QString folder = qEnvironmentVariable("VARNOK_KEEP_PDF");
    if (folder.isEmpty())
        return;
    const QString target = QDir(folder).filePath(QFileInfo(pdf).fileName());
    QFile::remove(target);
    QFile::copy(pdf, target);
}

// Width of one blank in the ring values' font.
double blankWidth()
{
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("courier new"), 9, true);
    return probe.textWidth(QStringLiteral(" "));
}

} // namespace

class TestGraphPagesPdf : public QObject {
    Q_OBJECT

private slots:
    void singleProfilePage();
    void polarPage();
    void componentPage();

private:
    QTemporaryDir dir_;
};

void TestGraphPagesPdf::singleProfilePage()
{
    CalculatedPipe pipe;
    const QString pdf = dir_.filePath(QStringLiteral("profile.pdf"));
    auto printer = makePdfPrinter(pdf);
    {
        QPrinterCanvas canvas(*printer);
        QVERIFY(StampaGraficiNorm(canvas, pipe.input(GraphOption::Option3)));
    }
    keep(pdf);
    int pages = 0;
    const QList<pdfwords::Word> w = pdfwords::read(pdf, &pages);
    QCOMPARE(pages, 1);
    VERIFY_PDF_WORD(w, "RESULTING", 7, 0.5);        // the title
    VERIFY_PDF_WORD(w, "Zone", 6, 1.3);             // the header
    VERIFY_PDF_WORD(w, "Studio", 2, 0);             // the headline
    VERIFY_PDF_WORD(w, "Id:", 15.5, 1.3);
    VERIFY_PDF_WORD(w, "Date", 10.2, 24.2);         // the legend head
    VERIFY_PDF_WORD(w, "10/03/2020", 11.0, 24.8);   // legend row 1: the last set
    VERIFY_PDF_WORD(w, "10/01/2020", 11.0, 25.4);   // legend row 3: the first
    VERIFY_PDF_WORD(w, "Processed", 7, 27.3);       // the footer
    VERIFY_PDF_WORD(w, "mm", 18.4, 2.5);            // the units
}

void TestGraphPagesPdf::polarPage()
{
    CalculatedPipe pipe;
    GraphPageInput in = pipe.input(GraphOption::Option12);
    in.caption = QStringLiteral("Polar Graph(Resulting and Cumulative Displacement)");
    in.txtUmY = QStringLiteral("mm");
    in.raggioPolare = 240;
    const QString pdf = dir_.filePath(QStringLiteral("polar.pdf"));
    auto printer = makePdfPrinter(pdf);
    {
        QPrinterCanvas canvas(*printer);
        QVERIFY(Stampa_Polare_Bis(canvas, in));
    }
    keep(pdf);
    const QList<pdfwords::Word> w = pdfwords::read(pdf);
    VERIFY_PDF_WORD(w, "Polar", 7, 0.5);
    VERIFY_PDF_WORD(w, "NOTH", 9.5, 3);
    VERIFY_PDF_WORD(w, "WEST", 1.5, 11);
    VERIFY_PDF_WORD(w, "240", 16.1 + blankWidth(), 11); // after the blank of the sign
    VERIFY_PDF_WORD(w, "10/02/2020", 11.0, 25.1);
}

// The cumulative Y page: the title, the displacement labels either side
// of the zero line, the legend head of this page and a date.
void TestGraphPagesPdf::componentPage()
{
    CalculatedPipe pipe;
    GraphPageInput in = pipe.input(GraphOption::Option10);
    in.caption = QStringLiteral("Y AXIS (Cumulative Displacement in respect of origin rotated of 30° from North)");
    in.rotazione = 3.14159265358979 / 6;
    const QString pdf = dir_.filePath(QStringLiteral("component.pdf"));
    auto printer = makePdfPrinter(pdf);
    {
        QPrinterCanvas canvas(*printer);
        QVERIFY(StampaY(canvas, in));
    }
    keep(pdf);
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("courier new"), 8, true);
    const double digit = probe.textWidth(QStringLiteral("0"));
    const QList<pdfwords::Word> w = pdfwords::read(pdf);
    VERIFY_PDF_WORD(w, "Y", 7, 0.5);
    VERIFY_PDF_WORD(w, "-40", 1.4 + digit, 2.4); // "###0" in four characters: one blank first
    VERIFY_PDF_WORD(w, "40", 17.4 + 2 * digit, 2.4);
    VERIFY_PDF_WORD(w, "Date", 10.2, 24.2);
    QVERIFY(std::any_of(w.begin(), w.end(), [](const pdfwords::Word &word) {
        return word.text == QLatin1String("Set") && qAbs(word.y - 24.2) < 0.1; // "Date Set" on this page
    }));
    VERIFY_PDF_WORD(w, "10/02/2020", 11.0, 25.1);
}

QLM_REGISTER_TEST(TestGraphPagesPdf)
#include "tst_graphpagespdf.moc"
