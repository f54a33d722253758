// One PDF of each printed layout through the real printer canvas, read back
// with pdftotext -bbox: the header, the rows and the page numbers land where
// the layouts put them, page after page. And the pages of the windows go to
// a PDF in the program folder when the printer writes PDF files and no file
// was chosen.
#include "reportsfixture.h"
#include "pdfsupport.h"

#include "platform/canvasqprinter.h"
#include "platform/commondialog.h"
#include "platform/canvasrecording.h"
#include "reports/dati_cam_outputs.h"
#include "reports/fieldsheet.h"
#include "reports/printedtables.h"

#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/stat.h>

using reptest::Archive;

Q_DECLARE_METATYPE(TableKind)

namespace {

constexpr double Tolerance = 0.03;

using pdfwords::Word;

// The first word `text` on `page` with its left edge near x (or, with
// rightEdge, its right edge near x) and its top near y.
bool hasWord(const QList<Word> &words, int page, const QString &text, double x, double y,
             bool rightEdge = false)
{
    for (const Word &w : words) {
        if (w.page == page && w.text == text && qAbs((rightEdge ? w.right : w.x) - x) < Tolerance
            && qAbs(w.y - y) < Tolerance)
            return true;
    }
    return false;
}

// Width of one character of the body font: the fields are seven wide.
double bodyCharWidth()
{
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("courier new"), 10, false);
    return probe.textWidth(QStringLiteral("0"));
}

// Width of a header text ("arial" 10 bold).
double headerWidth(const char *text)
{
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("arial"), 10, true);
    return probe.textWidth(QLatin1String(text));
}

// The words of a PDF, in reading order, joined by blanks.
QString pdfText(const QString &pdf)
{
    int pages = 0;
    QStringList texts;
    for (const Word &word : pdfwords::read(pdf, &pages))
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

#define VERIFY_WORD(words, page, text, x, y, right)                                              \
    QVERIFY2(hasWord(words, page, QStringLiteral(text), x, y, right),                             \
             qPrintable(pdfwords::where(words, QStringLiteral(text))))

} // namespace

class TestReportsPdf : public QObject {
    Q_OBJECT

private slots:
    void tablePages_data();
    void tablePages();
    void fieldDataSheet();
    void windowsPrintToProgramFolderPdf();
    void printingAgainKeepsTheEarlierPdfs();

private:
    QTemporaryDir dir_;
};

void TestReportsPdf::tablePages_data()
{
    QTest::addColumn<TableKind>("tipo");
    QTest::addColumn<double>("titleX");
    QTest::addColumn<QString>("firstX");
    QTest::addColumn<double>("lastFoot");
    QTest::newRow("verticality") << TableKind::Verticality << 4.9 << "0.0010" << 1.0;
    QTest::newRow("cumulative") << TableKind::Cumulative << 4.0 << "1.0" << 0.5;
    QTest::newRow("point to point") << TableKind::PointToPoint << 4.5 << "1.0" << 0.5;
}

void TestReportsPdf::tablePages()
{
    QFETCH(TableKind, tipo);
    QFETCH(double, titleX);
    QFETCH(QString, firstX);
    QFETCH(double, lastFoot);

    const QString data = dir_.filePath(QStringLiteral("00000001.x"));
    {
        QFile f(data);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(reptest::distinctElab(70));
    }
    const QString pdf = dir_.filePath(QStringLiteral("table.pdf"));
    auto printer = makePdfPrinter(pdf);
    {
        QPrinterCanvas canvas(*printer);
        TableHeader h;
        h.headline = QStringLiteral("Headline");
        h.zone = QStringLiteral("North");
        h.pipe = QStringLiteral("Pipe");
        h.date = QStringLiteral("05/06/2007");
        h.origin = QStringLiteral("01/02/2003");
        h.windowCaption = QStringLiteral("Verticality");
        printTableDocument(canvas, tipo, data, 70, h);
    }

    int pages = 0;
    const QList<Word> w = pdfwords::read(pdf, &pages);
    QCOMPARE(pages, 2);
    const double height = 28.7;
    const double cw = bodyCharWidth();
    for (int page = 1; page <= 2; ++page) {
        VERIFY_WORD(w, page, "Headline", 2.6, 0.5, false);
        VERIFY_WORD(w, page, "Zone", 2.6, 2.0, false);
        VERIFY_WORD(w, page, "North", 3.8, 2.0, false);
        VERIFY_WORD(w, page, "Pipe:", 10.5, 2.0, false);
        // "Measure of :" reaches the date: the two read as one word.
        VERIFY_WORD(w, page, "Measure", 15.4, 2.0, false);
        VERIFY_WORD(w, page, ":05/06/2007", 17.5 + headerWidth("05/06/2007"), 2.0, true);
        QVERIFY2(hasWord(w, page,
                         tipo == TableKind::Verticality ? QStringLiteral("Verticality")
                         : tipo == TableKind::Cumulative ? QStringLiteral("Cumulative")
                                                           : QStringLiteral("Point"),
                         titleX, 3.0),
                 "title");
        VERIFY_WORD(w, page, "Deepness", 3.6, 4.0, false);
        VERIFY_WORD(w, page, "Resulting", 14.1, 4.0, false);
        VERIFY_WORD(w, page, "Azimut", 17.1, 4.0, false);
    }
    // Row 1 at the top of page 1, its fields right-aligned in seven characters.
    VERIFY_WORD(w, 1, "1", 1.0 + 7 * cw, 5.1, true);
    VERIFY_WORD(w, 1, "0.50", 3.5 + 7 * cw, 5.1, true);
    QVERIFY2(hasWord(w, 1, firstX, 6.5 + 7 * cw, 5.1, true), qPrintable(pdfwords::where(w, firstX)));
    VERIFY_WORD(w, 1, "10.50", 16.8 + 7 * cw, 5.1, true);
    // The page number after its blank; the last one of the verticality
    // table stands higher.
    VERIFY_WORD(w, 1, "1", 9.5 + cw, height - 0.5, false);
    VERIFY_WORD(w, 2, "2", 9.5 + cw, height - lastFoot, false);
    // Page 2 starts again at y 5.1 with the row after the last of page 1.
    int lastOnFirst = 0;
    for (const Word &word : w)
        if (word.page == 1 && qAbs(word.right - (1.0 + 7 * cw)) < Tolerance)
            lastOnFirst = std::max(lastOnFirst, word.text.toInt());
    QVERIFY(lastOnFirst > 40 && lastOnFirst < 70);
    QVERIFY2(hasWord(w, 2, QString::number(lastOnFirst + 1), 1.0 + 7 * cw, 5.1, true),
             qPrintable(pdfwords::where(w, QString::number(lastOnFirst + 1))));
    VERIFY_WORD(w, 2, "70", 1.0 + 7 * cw, 5.1 + 0.4 * (69 - lastOnFirst), true);
}

void TestReportsPdf::fieldDataSheet()
{
    const QString data = dir_.filePath(QStringLiteral("00000001.c"));
    {
        QFile f(data);
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int n = 1; n <= 60; ++n)
            f.write(reptest::distinctCam(n));
    }
    const QString pdf = dir_.filePath(QStringLiteral("sheet.pdf"));
    auto printer = makePdfPrinter(pdf);
    {
        QPrinterCanvas canvas(*printer);
        SheetHeader h;
        h.headline = QStringLiteral("Headline");
        h.zone = QStringLiteral("North");
        h.pipe = QStringLiteral("Pipe");
        h.measureNumber = QStringLiteral("7");
        h.date = QStringLiteral("05/06/2007");
        h.pipeId = QStringLiteral("T-ID");
        h.probeId = QStringLiteral("PR1");
        h.waterLevel = QStringLiteral("1.5");
        h.azimuthCorrection = QStringLiteral("12");
        h.sensitivityA = QStringLiteral("100");
        h.sensitivityB = QStringLiteral("101");
        h.angularCorrection = QStringLiteral("0.3");
        printSheetDocument(canvas, data, 60, h);
    }
    int pages = 0;
    const QList<Word> w = pdfwords::read(pdf, &pages);
    QCOMPARE(pages, 2);
    const double cw = bodyCharWidth();
    for (int page = 1; page <= 2; ++page) {
        VERIFY_WORD(w, page, "Headline", 2.6, 0.5, false);
        // A blank between "Measure of :" and the date: two words.
        VERIFY_WORD(w, page, "Measure", 13.4, 2.0, false);
        VERIFY_WORD(w, page, ":", 13.4 + headerWidth("Measure of :"), 2.0, true);
        VERIFY_WORD(w, page, "05/06/2007", 13.4 + headerWidth("Measure of : "), 2.0, false);
        VERIFY_WORD(w, page, "7", 18.3, 2.0, false);
        VERIFY_WORD(w, page, "T-ID", 6.7, 2.5, false);
        VERIFY_WORD(w, page, "PR1", 15.1, 2.5, false);
        VERIFY_WORD(w, page, "Corr.", 10.6, 3.0, false);
        VERIFY_WORD(w, page, "0.3", 15.1, 3.5, false);
        VERIFY_WORD(w, page, "A1", 3.5, 4.5, false);
        VERIFY_WORD(w, page, "B3", 7.1, 4.5, false);
        VERIFY_WORD(w, page, "Spiral", 17.9, 4.5, false);
    }
    VERIFY_WORD(w, 1, "1", 1.0 + 7 * cw, 5.6, true);
    VERIFY_WORD(w, 1, "11", 2.5 + 7 * cw, 5.6, true);
    VERIFY_WORD(w, 1, "17", 6.1 + 7 * cw, 5.6, true);
    VERIFY_WORD(w, 1, "14", 15.1 + 7 * cw, 5.6, true);
    VERIFY_WORD(w, 1, "1", 16.9 + 7 * cw, 5.6, true);
    VERIFY_WORD(w, 1, "21", 2.5 + 7 * cw, 6.0, true);
    VERIFY_WORD(w, 1, "1", 9.5 + cw, 28.2, false);
    VERIFY_WORD(w, 2, "2", 9.5 + cw, 28.2, false);
    int lastOnFirst = 0;
    for (const Word &word : w)
        if (word.page == 1 && qAbs(word.right - (1.0 + 7 * cw)) < Tolerance)
            lastOnFirst = std::max(lastOnFirst, word.text.toInt());
    QVERIFY(lastOnFirst > 40 && lastOnFirst < 60);
    QVERIFY2(hasWord(w, 2, QString::number(lastOnFirst + 1), 1.0 + 7 * cw, 5.6, true),
             qPrintable(pdfwords::where(w, QString::number(lastOnFirst + 1))));
}

// The program's printer writes PDF files and no file was chosen: each
// document of the windows goes to a PDF of its own in the program folder,
// and the printer is left as it was. A file chosen in the printer dialog
// takes the pages printed after that dialog.
void TestReportsPdf::windowsPrintToProgramFolderPdf()
{
    QPrinter &printer = programPrinter();
    const PdfProgramPrinter pdfOnly;
    {
        Archive ar;
        ar.write(QStringLiteral(".c"), reptest::distinctCam(1) + reptest::distinctCam(2));
        for (const char *ext : {".s", ".ds", ".dp"})
            ar.write(QLatin1String(ext), reptest::distinctElab(2));
        ar.dataWindow(2);
        vis_calc &w = Windows::get<vis_calc>();
        w.Command2_Click();
        const auto firstWords = pdfText;
        const QString folder = ar.tf.path();
        QVERIFY(firstWords(folder + QStringLiteral("/Zona1_Tubo1_00000001.ds.pdf"))
                    .contains(QStringLiteral("Cumulative displacement")));
        QVERIFY(firstWords(folder + QStringLiteral("/Zona1_Tubo1_00000001.dp.pdf"))
                    .contains(QStringLiteral("Point to Point")));
        QCOMPARE(printer.outputFileName(), QString());
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);

        stampaCAM(ar.path(QStringLiteral(".c")));
        QVERIFY(firstWords(folder + QStringLiteral("/Zona1_Tubo1_00000001.c.pdf"))
                    .contains(QStringLiteral("Measure of")));

        // A file the operator chose in the printer dialog.
        const QString chosen = folder + QStringLiteral("/chosen.pdf");
        CommonDialogSeam::answerPrinter(true, [&](QPrinter &p) { p.setOutputFileName(chosen); });
        w.Command5->click();
        QVERIFY(firstWords(chosen).contains(QStringLiteral("Point to Point")));
        QCOMPARE(printer.outputFileName(), chosen);
        // The PDFs and nothing else: no part file is left beside them.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                 (QStringList{QStringLiteral("Zona1_Tubo1_00000001.c.pdf"),
                              QStringLiteral("Zona1_Tubo1_00000001.dp.pdf"),
                              QStringLiteral("Zona1_Tubo1_00000001.ds.pdf"),
                              QStringLiteral("chosen.pdf")}));
        QLM_VERIFY_SEAMS();
    }
}

// Printing again (after a new calculation, say) never replaces an earlier
// document: each new PDF takes the first free name of its family, the
// printer dialog proposes that name in the program folder, and the PDFs
// get the permissions of any new file of the user.
void TestReportsPdf::printingAgainKeepsTheEarlierPdfs()
{
    const PdfProgramPrinter pdfOnly;
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });

    {
        Archive ar;
        ar.write(QStringLiteral(".c"), reptest::distinctCam(1) + reptest::distinctCam(2));
        for (const char *ext : {".s", ".ds", ".dp"})
            ar.write(QLatin1String(ext), reptest::distinctElab(2));
        dati_cam &data = ar.dataWindow(2);
        vis_calc &w = Windows::get<vis_calc>();
        const QString folder = ar.tf.path();
        const auto text = pdfText;
        const QString ds = folder + QStringLiteral("/Zona1_Tubo1_00000001.ds.pdf");
        const QString ds2 = folder + QStringLiteral("/Zona1_Tubo1_00000001.ds_2.pdf");
        const QString dp2 = folder + QStringLiteral("/Zona1_Tubo1_00000001.dp_2.pdf");

        // "Print All Displacements", a new calculation (the cumulative X of
        // step 1 is now 7.0 mm where it was 1.0), and again.
        w.Command2_Click();
        QVERIFY(text(ds).contains(QStringLiteral(" 1.0 ")));
        QFile dsFile(ds);
        QVERIFY(dsFile.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = dsFile.readAll();
        dsFile.close();
        ar.write(QStringLiteral(".ds"), reptest::elabRecord(0.5f, 0.007f, -0.002f, 0.0125f, 10.5f)
                                            + reptest::elabRecord(1.0f, 0.002f, -0.004f, 0.025f, 20.5f));
        w.Command2_Click();
        QVERIFY(dsFile.open(QIODevice::ReadOnly));
        QCOMPARE(dsFile.readAll(), firstBytes);
        dsFile.close();
        QVERIFY(text(ds2).contains(QStringLiteral(" 7.0 ")));
        QVERIFY(!text(ds2).contains(QStringLiteral(" 1.0 ")));
        QVERIFY(text(dp2).contains(QStringLiteral("Point to Point")));

        // The printer dialog proposes each document's own free name in the
        // program folder, never the same for two documents.
        QStringList proposed;
        const auto propose = [&](QPrinter &p) { proposed << p.outputFileName(); };
        CommonDialogSeam::answerPrinter(true, propose);
        data.Command5->click();
        CommonDialogSeam::answerPrinter(true, propose);
        data.Command5->click();
        CommonDialogSeam::answerPrinter(true, propose);
        w.Command5->click(); // the point-to-point table is on show
        QCOMPARE(proposed, (QStringList{folder + QStringLiteral("/Zona1_Tubo1_00000001.c.pdf"),
                                        folder + QStringLiteral("/Zona1_Tubo1_00000001.c_2.pdf"),
                                        folder + QStringLiteral("/Zona1_Tubo1_00000001.dp_3.pdf")}));
        for (const QString &pdf : proposed)
            QVERIFY2(text(pdf).contains(QStringLiteral("Studio Rossi")), qPrintable(pdf));

        // Read and write for the user, read for the others, as umask 022
        // gives any new file.
        const QFileDevice::Permissions expected = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadUser | QFileDevice::WriteUser
                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        for (const QString &pdf : proposed + QStringList{ds, ds2, dp2})
            QCOMPARE(QFile::permissions(pdf), expected);
        QLM_VERIFY_SEAMS();
    }

}

QLM_REGISTER_TEST(TestReportsPdf)
#include "tst_reportspdf.moc"
