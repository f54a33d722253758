// One PDF of each page family through the real printer canvas, read back
// with pdftotext -bbox: the title, a label and a legend date stand within
// 0.1 cm of where the page puts them. A page "&Print" sends to a PDF on a
// failing disk, or that stops on a damaged record, says so and leaves no
// PDF, and the next page prints whole.
#include "pagefixture.h"
#include "pdfsupport.h"

#include "common/fileseam.h"
#include "platform/canvasqprinter.h"

#include <QPrinter>

#include <cerrno>
#include <limits>
#include <QTemporaryDir>

using namespace pagetest;

namespace {

// Width of one character of "courier new" at `size` points, bold.
double charWidth(double size)
{
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("courier new"), size, true);
    return probe.textWidth(QStringLiteral("0"));
}

} // namespace

class TestGraphPagesPdf : public QObject {
    Q_OBJECT

private slots:
    void singleProfilePage();
    void polarPage();
    void componentPage();
    void sideBySideComponentPage();
    void resultingAzimuthPage();
    void timeHistoryPage();
    void failingDiskLeavesNoPdf_data();
    void failingDiskLeavesNoPdf();
    void stoppedPageLeavesNoPdf();

private:
    // Prints `page` to a PDF of its own and reads its words; with
    // VARNOK_KEEP_PDF naming a folder the PDF is kept there to be looked at.
    QList<pdfwords::Word> print(GraphPage page, const GraphPageInput &in, const QString &name);

    QTemporaryDir dir_;
};

QList<pdfwords::Word> TestGraphPagesPdf::print(GraphPage page, const GraphPageInput &in,
                                               const QString &name)
{
    const QString pdf = dir_.filePath(name + QStringLiteral(".pdf"));
    auto printer = makePdfPrinter(pdf);
    {
        QPrinterCanvas canvas(*printer);
        if (!pageProcedure(page)(canvas, in))
            return {};
    }
    const QString keep = qEnvironmentVariable("VARNOK_KEEP_PDF");
    if (!keep.isEmpty()) {
        const QString target = QDir(keep).filePath(name + QStringLiteral(".pdf"));
        QFile::remove(target);
        QFile::copy(pdf, target);
    }
    int pages = 0;
    const QList<pdfwords::Word> words = pdfwords::read(pdf, &pages);
    return pages == 1 ? words : QList<pdfwords::Word>{};
}

void TestGraphPagesPdf::singleProfilePage()
{
    PagePipe pipe;
    const auto w = print(GraphPage::StampaGraficiNorm, pipe.input(GraphOption::Cumulative), QStringLiteral("profile"));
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
    PagePipe pipe;
    GraphPageInput in = pipe.input(GraphOption::Polar);
    in.caption = QStringLiteral("Polar Graph(Resulting and Cumulative Displacement)");
    in.txtUmY = QStringLiteral("mm");
    in.raggioPolare = 240;
    const auto w = print(GraphPage::Stampa_Polare_Bis, in, QStringLiteral("polar"));
    VERIFY_PDF_WORD(w, "Polar", 7, 0.5);
    VERIFY_PDF_WORD(w, "NORTH", 9.5, 3);
    VERIFY_PDF_WORD(w, "WEST", 1.5, 11);
    VERIFY_PDF_WORD(w, "240", 16.1 + charWidth(9), 11); // after the blank of the sign
    VERIFY_PDF_WORD(w, "10/02/2020", 11.0, 25.1);
}

// The cumulative Y page: the title, the displacement labels either side
// of the zero line ("###0" in four characters), the legend head of this
// page and a date.
void TestGraphPagesPdf::componentPage()
{
    PagePipe pipe;
    graphState().Rotazione = 3.14159265358979 / 6;
    GraphPageInput in = pipe.input(GraphOption::CumulativeY);
    in.caption = QStringLiteral("Y AXIS (Cumulative Displacement in respect of origin rotated of 30° from North)");
    const auto w = print(GraphPage::StampaY, in, QStringLiteral("component"));
    const double digit = charWidth(8);
    VERIFY_PDF_WORD(w, "Y", 7, 0.5);
    VERIFY_PDF_WORD(w, "-40", 1.4 + digit, 2.4);
    VERIFY_PDF_WORD(w, "40", 17.4 + 2 * digit, 2.4);
    VERIFY_PDF_WORD(w, "Date", 10.2, 24.2);
    QVERIFY(std::any_of(w.begin(), w.end(), [](const pdfwords::Word &word) {
        return word.text == QLatin1String("Set") && qAbs(word.y - 24.2) < 0.1; // "Date Set" on this page
    }));
    VERIFY_PDF_WORD(w, "10/02/2020", 11.0, 25.1);
}

// Y and X side by side: the title, each frame's leftmost displacement
// label (-40 mm on the 80 mm range, from x 1.2 and 10.2) and the legend's
// head and first date in the two-graph layout.
void TestGraphPagesPdf::sideBySideComponentPage()
{
    PagePipe pipe;
    const auto w = print(GraphPage::StampaXY, pipe.input(GraphOption::CumulativeY, {0, 1, 2}, GraphPage::StampaXY),
                         QStringLiteral("sidebysidecomponents"));
    const double digit = charWidth(8);
    VERIFY_PDF_WORD(w, "Y", 7, 0.5);
    VERIFY_PDF_WORD(w, "-40", 1.2 + digit, 2.4);
    VERIFY_PDF_WORD(w, "-40", 10.2 + digit, 2.4);
    VERIFY_PDF_WORD(w, "Date", 16.2, 24.2);
    VERIFY_PDF_WORD(w, "10/03/2020", 17.0, 24.8);
}

// Resulting and azimuth: the title, the azimuth label of 90° and the unit
// captions over the two graphs.
void TestGraphPagesPdf::resultingAzimuthPage()
{
    PagePipe pipe;
    const auto w = print(GraphPage::Stampa_RisAzim,
                         pipe.input(GraphOption::AzimuthCumulative, {0, 1, 2}, GraphPage::Stampa_RisAzim),
                         QStringLiteral("resultingazimuth"));
    VERIFY_PDF_WORD(w, "Resulting", 7, 0.5);
    VERIFY_PDF_WORD(w, "90°", 12.2 + 2 * charWidth(8), 2.4);
    VERIFY_PDF_WORD(w, "Deg", 18.9, 3.5);
    VERIFY_PDF_WORD(w, "mm", 9.6, 3.5);
    VERIFY_PDF_WORD(w, "10/01/2020", 17.0, 25.4);
}

// The cumulative displacement history: the title, the top value label
// (8.0 in six characters, centred in height on y 3), the last day label
// (96, from x 17), the legend's maximum and the two units. The history as
// the graph window works it out for a latest measurement 60 days after its
// origin with a maximum of 5.3 mm.
void TestGraphPagesPdf::timeHistoryPage()
{
    PagePipe pipe;
    GraphPageInput in = pipe.input(GraphOption::CumulativeTimeHistory);
    in.caption = QStringLiteral("Cumulative Displacement / Time ");
    in.umTVY = QStringLiteral("mm");
    in.umTVX = QStringLiteral("day");
    TimeHistory &h = in.timeHistory;
    h.FondoScalaGiorni = 96;
    h.FondoScalaValore = 8;
    h.ValoreMaxTV = 5.3f;
    h.ProfMaxTV = 12.5f;
    h.AzMaxTV = 37;
    h.points = {{20, 1.5}, {40, 4.2}, {60, 5.3}};
    const auto w = print(GraphPage::StampaGraficiTV, in, QStringLiteral("timehistory"));
    const double digit = charWidth(8);
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("courier new"), 8, true);
    const double h2 = probe.textHeight(QStringLiteral("W")) / 2;
    VERIFY_PDF_WORD(w, "Cumulative", 7, 0.5);
    VERIFY_PDF_WORD(w, "8.0", 0.8 + 3 * digit, 3 - h2);
    VERIFY_PDF_WORD(w, "96", 17 + 4 * digit, 27.2);
    VERIFY_PDF_WORD(w, "5.3", 12.7 + 5 * digit, 24.8);
    VERIFY_PDF_WORD(w, "Max", 12.9 + 3 * charWidth(9), 24.2);
    VERIFY_PDF_WORD(w, "mm", 1.1, 2.2);
    VERIFY_PDF_WORD(w, "day", 18.5, 27.0);
}

using Step = SafeWriteSeam::Step;
Q_DECLARE_METATYPE(SafeWriteSeam::Step)

namespace {

// What the program folder holds, hidden files included.
QStringList programFolderFiles(const PagePipe &pipe)
{
    return QDir(pipe.tf.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The page's PDF meets a full disk or a failing step on its way: the page's
// own printer message, no PDF and no part file in the program folder; the
// same page printed again once the disk works is whole.
void TestGraphPagesPdf::failingDiskLeavesNoPdf_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("err");
    QTest::newRow("full disk on a write") << Step::Write << ENOSPC;
    QTest::newRow("fsync fails") << Step::Fsync << EIO;
    QTest::newRow("rename fails") << Step::Rename << EIO;
}

void TestGraphPagesPdf::failingDiskLeavesNoPdf()
{
    QFETCH(Step, step);
    QFETCH(int, err);
    PagePipe pipe;
    PdfProgramPrinter pdf;
    const GraphPageInput in = pipe.input(GraphOption::Polar);
    SafeWriteSeam::reset();
    SafeWriteSeam::failAt(step, err);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Print error !"));
    QCOMPARE(printOnShow(in, false), PrintOutcome::Failed);
    SafeWriteSeam::reset();
    QLM_VERIFY_SEAMS();
    QVERIFY2(programFolderFiles(pipe).filter(QStringLiteral("Zona1_Tubo1")).isEmpty(),
             qPrintable(programFolderFiles(pipe).join(QLatin1Char(' '))));

    QCOMPARE(printOnShow(in, false), PrintOutcome::Printed);
    const QStringList pdfs = programFolderFiles(pipe).filter(QStringLiteral("Zona1_Tubo1"));
    QCOMPARE(pdfs, QStringList{QStringLiteral("Zona1_Tubo1_Polar.pdf")});
    int pages = 0;
    QVERIFY(pdfwords::find(pdfwords::read(pipe.tf.file(pdfs.first()), &pages), QStringLiteral("NORTH")));
    QCOMPARE(pages, 1);
}

// A record holding a value that is not a number stops the page with
// "Error n° 6": no half page is left under the page's PDF name.
void TestGraphPagesPdf::stoppedPageLeavesNoPdf()
{
    PagePipe pipe;
    PdfProgramPrinter pdf;
    QList<RecordElab> ds = pipe.records(2, QStringLiteral(".ds"));
    ds[3].Ris = std::numeric_limits<float>::quiet_NaN();
    pipe.setRecords(2, QStringLiteral(".ds"), ds);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 6"));
    QCOMPARE(printOnShow(pipe.input(GraphOption::Cumulative), false), PrintOutcome::Failed);
    QLM_VERIFY_SEAMS();
    QVERIFY2(programFolderFiles(pipe).filter(QStringLiteral("Zona1_Tubo1")).isEmpty(),
             qPrintable(programFolderFiles(pipe).join(QLatin1Char(' '))));
}

QLM_REGISTER_TEST(TestGraphPagesPdf)
#include "tst_graphpagespdf.moc"
