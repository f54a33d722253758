// The printed tables and the field-data sheet as PDF files when a PDF
// cannot be written whole or the document stops half-way: the operator
// gets the document's message for the failure, no PDF and no part file are
// left, a PDF the name already stood for stays as it was, and the next
// print goes out whole.
#include "reportsfixture.h"
#include "pdfsupport.h"
#include "smalldisk.h"

#include "common/fileseam.h"
#include "platform/commondialog.h"

#include <QDir>
#include <QPrinter>
#include <QPushButton>

#include <cerrno>

using reptest::Archive;
using Step = SafeWriteSeam::Step;
Q_DECLARE_METATYPE(SafeWriteSeam::Step)

namespace {

enum class Document { Sheet, Verticality, Cumulative };

// The files (hidden ones too) standing in a folder itself.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QString pdfText(const QString &pdf)
{
    QStringList texts;
    for (const pdfwords::Word &word : pdfwords::read(pdf))
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

QByteArray readings(int steps)
{
    QByteArray bytes;
    for (int n = 1; n <= steps; ++n)
        bytes += reptest::distinctCam(n);
    return bytes;
}

// The archive of measurement 1 with `steps` steps, its readings and its
// three result files, the data window and the result tables window loaded.
struct Printing {
    explicit Printing(int steps)
    {
        ar.write(QStringLiteral(".c"), readings(steps));
        for (const char *ext : {".s", ".ds", ".dp"})
            ar.write(QLatin1String(ext), reptest::distinctElab(steps));
        data = &ar.dataWindow(steps);
        tables = &Windows::get<vis_calc>();
        MsgBoxSeam::clear();
    }

    // As the operator prints it: the document's window, its "Print" button,
    // the printer dialog confirmed (where `inDialog` may choose a file).
    void print(Document document, std::function<void(QPrinter &)> inDialog = {})
    {
        CommonDialogSeam::answerPrinter(true, std::move(inDialog));
        if (document == Document::Sheet) {
            data->Command5->click();
            return;
        }
        if (document == Document::Verticality)
            tables->Command1_Click();
        else
            tables->Command3_Click();
        tables->Command5->click();
    }

    QString folder() const { return ar.tf.path(); }

    PdfProgramPrinter pdfOnly;
    Archive ar;
    dati_cam *data = nullptr;
    vis_calc *tables = nullptr;
};

struct Expected {
    QString pdf;    // the document's PDF in the program folder
    QString marker; // a word of its title or header
};

Expected expected(Document document)
{
    switch (document) {
    case Document::Sheet:
        return {QStringLiteral("Zona1_Tubo1_00000001.c.pdf"), QStringLiteral("Spiral")};
    case Document::Verticality:
        return {QStringLiteral("Zona1_Tubo1_00000001.s.pdf"), QStringLiteral("Verticality")};
    case Document::Cumulative:
        break;
    }
    return {QStringLiteral("Zona1_Tubo1_00000001.ds.pdf"), QStringLiteral("Cumulative")};
}

} // namespace

Q_DECLARE_METATYPE(Document)

class TestReportsPdfFaults : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SafeWriteSeam::reset(); }
    void failedWriteShowsThePrinterError_data();
    void failedWriteShowsThePrinterError();
    void fullDiskShowsThePrinterError();
    void stoppedDocumentLeavesNoPdf_data();
    void stoppedDocumentLeavesNoPdf();
};

void TestReportsPdfFaults::failedWriteShowsThePrinterError_data()
{
    QTest::addColumn<Document>("document");
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("err");
    QTest::newRow("field-data sheet, write: disk full") << Document::Sheet << Step::Write << ENOSPC;
    QTest::newRow("field-data sheet, rename refused") << Document::Sheet << Step::Rename << EACCES;
    QTest::newRow("cumulative table, fsync: I/O error") << Document::Cumulative << Step::Fsync << EIO;
    QTest::newRow("verticality table, close: disk full")
        << Document::Verticality << Step::Close << ENOSPC;
}

// A printer error is "Error n° " and its number on these documents.
void TestReportsPdfFaults::failedWriteShowsThePrinterError()
{
    QFETCH(Document, document);
    QFETCH(Step, step);
    QFETCH(int, err);
    Printing p(3);
    const QStringList before = filesIn(p.folder());

    SafeWriteSeam::failAt(step, err);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 482"));
    p.print(document);
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Error n° 482")});
    QCOMPARE(filesIn(p.folder()), before);
    QLM_VERIFY_SEAMS();

    SafeWriteSeam::reset();
    p.print(document);
    const Expected e = expected(document);
    QCOMPARE(filesIn(p.folder()), QStringList(before) << e.pdf);
    QVERIFY(pdfText(p.folder() + QLatin1Char('/') + e.pdf).contains(e.marker));
    QLM_VERIFY_SEAMS();
}

// A real full disk under the PDF the operator chose: a sheet of many pages
// does not fit. With room again, the next print goes out whole. Skipped
// where no tmpfs can be mounted.
void TestReportsPdfFaults::fullDiskShowsThePrinterError()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("No tmpfs can be mounted here; the seam covers the failed writes.");
    Printing p(1000);
    const QString chosen = disk.filePath(QStringLiteral("sheet.pdf"));
    const auto choose = [&chosen](QPrinter &printer) { printer.setOutputFileName(chosen); };
    disk.fill(8 * 1024);

    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 482"));
    p.print(Document::Sheet, choose);
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Error n° 482")});
    QCOMPARE(filesIn(disk.path()), QStringList{QStringLiteral("filler")});
    QLM_VERIFY_SEAMS();

    disk.empty();
    p.print(Document::Sheet, choose);
    QCOMPARE(filesIn(disk.path()), QStringList{QStringLiteral("sheet.pdf")});
    int pages = 0;
    const QList<pdfwords::Word> words = pdfwords::read(chosen, &pages);
    QVERIFY2(pages > 15, qPrintable(QString::number(pages)));
    QVERIFY(pdfwords::find(words, QStringLiteral("1000")));
    QLM_VERIFY_SEAMS();
}

void TestReportsPdfFaults::stoppedDocumentLeavesNoPdf_data()
{
    QTest::addColumn<Document>("document");
    QTest::addColumn<QStringList>("messages");
    // Step 70, on the second page: its X in millimetres is past the range
    // of a single-precision number. The table on screen says so first.
    QTest::newRow("cumulative table, overflow on its second page")
        << Document::Cumulative
        << QStringList{QStringLiteral("Error n° 6"), QStringLiteral("Error n° 6")};
    // A folder where the readings file should be: the header is printed
    // before the file is read.
    QTest::newRow("field-data sheet, readings not readable")
        << Document::Sheet << QStringList{QStringLiteral("Error n° 75")};
}

// A document that stops half-way leaves nothing of itself: neither under
// its own free name nor over a PDF the operator chose.
void TestReportsPdfFaults::stoppedDocumentLeavesNoPdf()
{
    QFETCH(Document, document);
    QFETCH(QStringList, messages);
    Printing p(80);
    if (document == Document::Sheet) {
        const QString c = p.ar.path(QStringLiteral(".c"));
        QVERIFY(QFile::remove(c));
        QVERIFY(QDir().mkdir(c));
    } else {
        QByteArray ds = reptest::distinctElab(80);
        ds.replace(20 * 69, 20, reptest::elabRecord(35, 3.0e36f, 0, 0, 0));
        p.ar.write(QStringLiteral(".ds"), ds);
    }
    const QStringList before = filesIn(p.folder());
    const auto expectMessages = [&messages] {
        MsgBoxSeam::clear();
        for (const QString &m : messages)
            MsgBoxSeam::answer(vb::vbOK, m);
    };

    expectMessages();
    p.print(document);
    QCOMPARE(MsgBoxSeam::shownTexts(), messages);
    QCOMPARE(filesIn(p.folder()), before);
    QLM_VERIFY_SEAMS();

    // Over a PDF the operator chose.
    const QString chosen = p.folder() + QStringLiteral("/chosen.pdf");
    writeFileAt(chosen, "the report printed before");
    expectMessages();
    p.print(document, [&chosen](QPrinter &printer) { printer.setOutputFileName(chosen); });
    QCOMPARE(MsgBoxSeam::shownTexts(), messages);
    QCOMPARE(filesIn(p.folder()), QStringList(before) << QStringLiteral("chosen.pdf"));
    QCOMPARE(readFileAt(chosen), QByteArray("the report printed before"));
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestReportsPdfFaults)
#include "tst_reportspdffaults.moc"
