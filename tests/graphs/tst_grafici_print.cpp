// "&Print" of the real graph window, driven by its shortcut: the printer
// dialog proposes the page's PDF name, the page of the graph on show (or of
// its pair, or the time history) prints with the window's texts and the
// archive window's header,
// a cancelled dialog prints nothing, and a graph with no page of its kind
// prints nothing after the dialog.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "pdfsupport.h"
#include "testmain.h"

#include "common/programvalues.h"
#include "platform/canvasrecording.h"
#include "reports/reportprinter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRadioButton>

using namespace graphtest;

class TestGraficiPrint : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ReportPrinterSeam::setCanvas(nullptr);
        closeWindow();
    }
    void printsThePageOfTheGraphOnShow_data();
    void printsThePageOfTheGraphOnShow();
    void cancelledDialogPrintsNothing();
    void polarWithItsPairPrintsNothing_data();
    void polarWithItsPairPrintsNothing();
};

void TestGraficiPrint::printsThePageOfTheGraphOnShow_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("two");
    QTest::addColumn<QString>("title"); // empty: the window caption
    QTest::addColumn<QString>("stem");
    QTest::addColumn<bool>("footer");
    QTest::newRow("Verticality") << 1 << false << QString() << "Verticality" << false;
    QTest::newRow("Cumul. Displacem.") << 3 << false << QString() << "Cumulative" << true;
    QTest::newRow("Point Displ X") << 14 << false << QString() << "PointToPointX" << true;
    QTest::newRow("Polar") << 12 << false << QString() << "Polar" << true;
    QTest::newRow("Azimut Point") << 15 << false << QString() << "AzimutPointToPoint" << true;
    QTest::newRow("Velocity Cumul.") << 8 << false << QString() << "CumulativeVelocity" << false;
    QTest::newRow("Azimut Cum Displ with its pair")
        << 4 << true << "Resulting and Azimut (Cumulative Displacement)"
        << "CumulativeResultingAzimut" << true;
    QTest::newRow("Azimut Point with its pair")
        << 15 << true << "Resulting and Azimut (Point to Point Displacement)"
        << "PointToPointResultingAzimut" << true;
    QTest::newRow("Cumul. Displ X with its pair")
        << 11 << true << "Y AND X AXIS (Cumulative Displacement)" << "CumulativeYandX" << true;
    QTest::newRow("Azimut verticality with its pair")
        << 2 << true << "Verticality and Azimut" << "VerticalityAzimut" << false;
}

void TestGraficiPrint::printsThePageOfTheGraphOnShow()
{
    QFETCH(int, option);
    QFETCH(bool, two);
    QFETCH(QString, title);
    QFETCH(QString, stem);
    QFETCH(bool, footer);

    CalculatedPipe pipe;
    pipe.archive(2);
    prog().IntestazioneStampa = QStringLiteral("Studio Geo - monitoring");
    PdfProgramPrinter pdf;
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    w.Option(option)->click();
    if (two)
        w.Check1->click();
    const QString caption = w.windowTitle();

    RecordingCanvas canvas;
    const QString proposed = pressPrint(w, canvas, true);
    QLM_VERIFY_SEAMS();
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 1);
    // The dialog offered the page's own PDF in the program folder.
    QCOMPARE(proposed, pipe.tf.file(QStringLiteral("Frana_S1_") + stem + QStringLiteral(".pdf")));

    // One page, one job, with the window's texts and the archive window's
    // header (measurement 2: origin 01/03/2024, pipe ID "T-ID").
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(canvas.jobsKilled(), 0);
    QCOMPARE(textAt(canvas, 2, 0), QStringLiteral("Studio Geo - monitoring"));
    QCOMPARE(textAt(canvas, 7, 0.5), title.isEmpty() ? caption : title);
    QCOMPARE(textAt(canvas, 6, 1.3), QStringLiteral("Zone : Landslide Z-ID"));
    QVERIFY(textAt(canvas, 12.5, 1.3).endsWith(QLatin1String("Pipe S1")));
    QCOMPARE(textAt(canvas, 15.5, 1.3), QStringLiteral("Id: T-ID"));
    QCOMPARE(textAt(canvas, 7, 27.3),
             footer ? QStringLiteral("Processed in respect of origin of 01/03/2024")
                    : noTextAt(7, 27.3));
    // The three chosen sets, dated as the chooser lists them (the polar
    // page draws the set of the highest number only; a time history reads
    // every measurement of the pipe and has no set legend).
    const QStringList dates{"01/03/2024", "11/03/2024", "31/03/2024"};
    for (const QString &date : dates) {
        if ((option == 12 && date != dates.last()) || (option >= 6 && option <= 9))
            continue;
        QVERIFY2(canvas.findText(date), qPrintable(date));
    }
    // The window is as it was: its graph and the box.
    QCOMPARE(w.selectedGraph(), option);
    QCOMPARE(w.Check1->isChecked(), two);
}

// A cancelled printer dialog: no page, no message.
void TestGraficiPrint::cancelledDialogPrintsNothing()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    PdfProgramPrinter pdf;
    Grafici &w = openGraphWindow(chooser({0, 1}, Close::Ok));
    w.Option(3)->click();
    RecordingCanvas canvas;
    pressPrint(w, canvas, false);
    QLM_VERIFY_SEAMS();
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 1);
    QVERIFY(canvas.calls().isEmpty());
    QVERIFY(MsgBoxSeam::shown().isEmpty());
    QVERIFY(QDir(pipe.tf.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// "Print 2 graphs" with "Polar" or a time history: the graph has no pair,
// so the dialog shows and nothing prints. The dialog proposes no file that
// exists (the last print's PDF would be offered for replacing, and "Yes"
// would then write nothing).
void TestGraficiPrint::polarWithItsPairPrintsNothing_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("Polar") << 12;
    QTest::newRow("Mov./Time Cumul.") << 6;
}

void TestGraficiPrint::polarWithItsPairPrintsNothing()
{
    QFETCH(int, option);
    CalculatedPipe pipe;
    pipe.archive(2);
    PdfProgramPrinter pdf;
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    // An earlier print leaves its PDF, and its name in the printer.
    w.Option(3)->click();
    CommonDialogSeam::answerPrinter(true);
    activate(&w);
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    [&] { QTRY_COMPARE(CommonDialogSeam::printerDialogsShown(), 1); }();
    const QString earlier = pipe.tf.file(QStringLiteral("Frana_S1_Cumulative.pdf"));
    QVERIFY(QFile::exists(earlier));

    w.Option(option)->click();
    w.Check1->click();
    RecordingCanvas canvas;
    const QString proposed = pressPrint(w, canvas, true);
    QLM_VERIFY_SEAMS();
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 2);
    QVERIFY(canvas.calls().isEmpty());
    QVERIFY(MsgBoxSeam::shown().isEmpty());
    QVERIFY2(!proposed.isEmpty() && !QFile::exists(proposed), qPrintable(proposed));
    QCOMPARE(QDir(pipe.tf.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
             QStringList{QStringLiteral("Frana_S1_Cumulative.pdf")});
}

QLM_REGISTER_TEST(TestGraficiPrint)
#include "tst_grafici_print.moc"
