// The data window's outputs through its real buttons: "P&rint" with the
// printer dialog, the field-data sheet from the batch print with the data
// window not open, and "&Create file ASCII..." through the report file
// dialog and its question.
#include "pagecheck.h"
#include "reportsfixture.h"

#include "common/errors.h"
#include "readings/filestampa.h"
#include "reports/dati_cam_outputs.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using reptest::Archive;

namespace {

// Concatenates distinctCam records for steps 1..count, so step n holds A1 = 10n+1 through B4 =
// 10n+8 and spiral n+0.25, and the sheet and report rows can be told apart by their digits.
QByteArray readings(int count)
{
    QByteArray b;
    for (int n = 1; n <= count; ++n)
        b += reptest::distinctCam(n);
    return b;
}

// Answers the report file dialog: the name typed, then "&OK" or "&Cancel".
void answerFileDialog(const QString &name, bool ok, QString *folder = nullptr)
{
    // The handler runs when the modal named "FileStampa" opens. It captures by value, so the
    // folder pointer is copied and must still point to a live QString when the button is clicked
    // later. The folder is read before anything is typed, so it is the dialog's starting folder.
    ModalSeam::onOpen(QStringLiteral("FileStampa"), [=](QWidget *widget) {
        auto *d = qobject_cast<FileStampa *>(widget);
        // Inside the lambda a failing QVERIFY returns from the handler only, not from the test
        // slot.
        QVERIFY(d);
        if (folder)
            *folder = d->Dir1->path();
        QTest::keyClicks(d->TxtNomeFile, name);
        d->findChild<QPushButton *>(ok ? QStringLiteral("CmdOper_1") : QStringLiteral("CmdOper_0"))
            ->click();
    });
}

} // namespace

class TestDatiCamOutputs : public QObject {
    Q_OBJECT

private slots:
    void printButton_data();
    void printButton();
    void batchPrintWithoutDataWindow();
    void missingReadingsFile();
    void printerErrorIsReported();
    void reportThroughDialog();
    void reportDeclined_data();
    void reportDeclined();
    void reportErrorShowsPlatformText();
};

void TestDatiCamOutputs::printButton_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("printer chosen") << true;
    QTest::newRow("dialog cancelled") << false;
}

// Each row sets the printer dialog's answer: true means a printer was chosen, false means the
// dialog was cancelled.
void TestDatiCamOutputs::printButton()
{
    QFETCH(bool, confirmed);
    RecordingCanvas canvas;
    Archive ar(&canvas);
    ar.write(QStringLiteral(".c"), readings(3));
    dati_cam &data = ar.dataWindow(3);
    // The button asks for the printer even inside a batch print.
    prog().StampaTutto = true;
    CommonDialogSeam::answerPrinter(confirmed);
    data.Command5->click();
    // The global batch flag is restored before any check, so a failing QCOMPARE, which returns
    // early, cannot leave it set for later tests.
    prog().StampaTutto = false;
    // One printer dialog is expected whichever answer was given.
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 1);
    if (!confirmed) {
        // A cancelled dialog leaves the canvas with no calls at all, not even the centimetre
        // scale.
        QVERIFY(canvas.calls().isEmpty());
        QLM_VERIFY_SEAMS();
        return;
    }
    QCOMPARE(canvas.jobsEnded(), 1);
    using pagecheck::Expected;
    const QList<Expected> table =
        pagecheck::fieldSheetHeader(QStringLiteral("Studio Rossi - Monitoring"), reptest::kZoneLabel);
    QString why;
    const QList<CanvasCall> texts = pagecheck::pageTexts(canvas, 1);
    QVERIFY2(pagecheck::matches(texts, 0, table, &why), qPrintable(why));
    // Ten column titles, three rows of ten fields, the page number.
    QCOMPARE(texts.size(), table.size() + 10 + 30 + 1);
    // Index table.size() + 10 + 20 skips the header, the ten titles and two rows, so it is the
    // step number of the third row, right-justified to seven characters.
    QCOMPARE(texts.at(table.size() + 10 + 20).text, QStringLiteral("      3"));
    QCOMPARE(texts.last().text, QStringLiteral(" 1"));
    QLM_VERIFY_SEAMS();
}

// The batch print calls stampaCAM with the data window not open: the window
// loads unseen for the archive window's measurement and the sheet is the
// one "P&rint" gives.
void TestDatiCamOutputs::batchPrintWithoutDataWindow()
{
    RecordingCanvas canvas;
    Archive ar(&canvas);
    ar.write(QStringLiteral(".c"), readings(4));
    dati_cam &data = ar.dataWindow(4);
    CommonDialogSeam::answerPrinter(true);
    data.Command5->click();
    const QStringList fromButton = canvas.texts();

    // The unload is followed by flushing deferred deletes so the window is really gone and
    // isLoaded is false before stampaCAM runs.
    Windows::unload<dati_cam>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Windows::isLoaded<dati_cam>());
    canvas.clear();
    prog().StampaTutto = true;
    stampaCAM(ar.path(QStringLiteral(".c")));
    prog().StampaTutto = false;
    QVERIFY(Windows::isLoaded<dati_cam>());
    QVERIFY(!Windows::get<dati_cam>().isVisible());
    // After both prints the count is still 1, the dialog shown for the button.
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 1);
    QCOMPARE(canvas.texts(), fromButton);
    // With four steps the last row's step number appears as "      4", so the matching lists are
    // not both empty.
    QVERIFY(fromButton.contains(QStringLiteral("      4")));
    QLM_VERIFY_SEAMS();
}

void TestDatiCamOutputs::missingReadingsFile()
{
    RecordingCanvas canvas;
    Archive ar(&canvas);
    // dataWindow writes an empty ".c" when none exists. Removing it afterwards leaves the window
    // loaded but its readings file gone.
    ar.dataWindow(3);
    QFile::remove(ar.path(QStringLiteral(".c")));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Calculation not found!"));
    stampaCAM(ar.path(QStringLiteral(".c")));
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbCritical));
    QVERIFY(canvas.calls().isEmpty());
    // The failed print does not recreate the readings file.
    QVERIFY(!ar.exists(QStringLiteral(".c")));
    QLM_VERIFY_SEAMS();
}

void TestDatiCamOutputs::printerErrorIsReported()
{
    RecordingCanvas canvas;
    Archive ar(&canvas);
    // One hundred steps need at least one new page, so the NewPage fault fires in the middle of
    // the job.
    ar.write(QStringLiteral(".c"), readings(100));
    ar.dataWindow(100);
    canvas.failOn(CanvasCall::NewPage, Err::PrinterError);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 482"));
    stampaCAM(ar.path(QStringLiteral(".c")));
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbCritical));
    // On the error the job is killed and never ended.
    QCOMPARE(canvas.jobsKilled(), 1);
    QCOMPARE(canvas.jobsEnded(), 0);
    QLM_VERIFY_SEAMS();
}

void TestDatiCamOutputs::reportThroughDialog()
{
    Archive ar;
    ar.write(QStringLiteral(".c"), readings(2));
    for (const char *ext : {".dp", ".s", ".ds"})
        ar.write(QLatin1String(ext), reptest::distinctElab(2));
    dati_cam &data = ar.dataWindow(2);

    QString folder;
    answerFileDialog(QStringLiteral("Rep.txt"), true, &folder);
    const QString chosen = QDir(ar.tf.file(QStringLiteral("ascii"))).filePath(QStringLiteral("Rep.txt"));
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to create "));
    data.CmdAscii->click();

    QCOMPARE(folder, QDir::cleanPath(ar.tf.file(QStringLiteral("ascii"))));
    const MsgBoxSeam::Shown question = MsgBoxSeam::shown().last();
    // The question shows the chosen path with native separators in capitals, while the file itself
    // keeps the typed name.
    QCOMPARE(question.text, QStringLiteral("Do you want to create ")
                                + QDir::toNativeSeparators(chosen).toUpper() + QStringLiteral(" ?"));
    QCOMPARE(question.style, int(vb::vbQuestion | vb::vbYesNo));
    QCOMPARE(prog().RispostaMsg, int16_t(vb::vbYes));
    // Written under the name as chosen, not in capitals.
    QFile report(chosen);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    QVERIFY(bytes.startsWith("Zone: North slope Z-ID\r\nPipe : Pipe one\r\nMisura n.: 1\r\n"
                             "Misura del: 05/06/2007\r\nNum. letture: 2\r\n"));
    QVERIFY(bytes.endsWith("   1.00       2.0      -4.0      25.0     20.50\r\n"));
    // The wait cursor must be gone once the report is written.
    QVERIFY(data.cursor().shape() != Qt::WaitCursor);
    QLM_VERIFY_SEAMS();
}

void TestDatiCamOutputs::reportDeclined_data()
{
    QTest::addColumn<bool>("dialogOk");
    QTest::newRow("dialog cancelled") << false;
    QTest::newRow("question answered No") << true;
}

void TestDatiCamOutputs::reportDeclined()
{
    QFETCH(bool, dialogOk);
    Archive ar;
    // No readings file is written here, so dataWindow leaves an empty one.
    dati_cam &data = ar.dataWindow(2);
    answerFileDialog(QStringLiteral("REP.TXT"), dialogOk);
    if (dialogOk)
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Do you want to create "));
    data.CmdAscii->click();
    // In both rows nothing is written to the ascii folder.
    QVERIFY(QDir(ar.tf.file(QStringLiteral("ascii"))).entryList(QDir::Files).isEmpty());
    if (dialogOk)
        QCOMPARE(prog().RispostaMsg, int16_t(vb::vbNo));
    else
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    QLM_VERIFY_SEAMS();
}

// A failure shows the platform's text of the error; the report holds the
// lines made before it (no ".dp": the header and the field data).
void TestDatiCamOutputs::reportErrorShowsPlatformText()
{
    Archive ar;
    ar.write(QStringLiteral(".c"), readings(2));
    ar.write(QStringLiteral(".s"), reptest::distinctElab(2));
    dati_cam &data = ar.dataWindow(2);
    answerFileDialog(QStringLiteral("REP.TXT"), true);
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to create "));
    // This second queued answer is for the error message that follows the "Yes" to the question.
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("File not found"));
    data.CmdAscii->click();
    QCOMPARE(MsgBoxSeam::shown().last().text, QStringLiteral("File not found"));
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbCritical));
    QFile report(QDir(ar.tf.file(QStringLiteral("ascii"))).filePath(QStringLiteral("REP.TXT")));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    QVERIFY(bytes.startsWith("Zone: North slope Z-ID\r\n"));
    // The rows print in the heading's column order A1 A2 B3 B4 B1 B2 A3 A4. For step 1 this is 11
    // 12 17 18 15 16 13 14.
    QVERIFY(bytes.endsWith("\r\nDATI DI CAMPAGNA\r\n"
                           "  Num      A1      A2      B3      B4      B1      B2      A3      A4\r\n"
                           "      1        11        12        17        18        15        16        13        14\r\n"
                           "      2        21        22        27        28        25        26        23        24\r\n"));
    // Opening the missing ".dp" does not create it.
    QVERIFY(!ar.exists(QStringLiteral(".dp")));
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestDatiCamOutputs)
#include "tst_dati_cam_outputs.moc"
