// " Print Standard Data Packet and Graph" of the real graph window, opened
// from the archive window and from the data window as the operator opens
// it, printing on a recording printer: which documents come out and in
// which order, without any printer dialog, and which windows are loaded
// afterwards.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "testmain.h"

#include "common/fileseam.h"
#include "common/programvalues.h"
#include "graphs/openers.h"
#include "platform/canvasrecording.h"
#include "platform/gridcontrol.h"
#include "readings/dati_cam.h"
#include "reports/reportprinter.h"
#include "reports/vis_calc.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QRadioButton>
#include <cerrno>

using namespace graphtest;

namespace {

const QString Cumulative = QStringLiteral("RESULTING (Cumulative Displacement)");
const QString CumulativeAzimuth =
    QStringLiteral("AZIMUT (Anticlockwise Angle between Sum and East)");
const QString PointToPoint =
    QStringLiteral("RESULTING(Point to Point Displacement in respect of origin)");
const QString SideBySide = QStringLiteral("Resulting and Azimut (Cumulative Displacement)");
const QString SideBySidePoints =
    QStringLiteral("Resulting and Azimut (Point to Point Displacement)");
const QString Sheet = QStringLiteral("field-data sheet");
const QString CumulativeTable = QStringLiteral("Cumulative displacement in respect of origin of : 01/03/2024");
const QString PointTable =
    QStringLiteral("Point to Point Displacement in respect of measure of : 01/03/2024");

// Each job on the canvas, by what it is: a graph page by its title, the
// field-data sheet, a table by its title.
QStringList documents(const RecordingCanvas &canvas)
{
    QStringList out;
    QString current;
    const auto flush = [&] {
        if (!current.isNull())
            out << current;
        current = QString();
    };
    for (const CanvasCall &c : canvas.calls()) {
        if (c.op == CanvasCall::StartDoc) {
            flush();
            current = QStringLiteral("?");
            continue;
        }
        if (c.op != CanvasCall::Text || current != QLatin1String("?"))
            continue;
        if (qAbs(c.x - 7) < 1e-6 && qAbs(c.y - 0.5) < 1e-6)
            current = c.text;
        else if (c.text == QLatin1String("Id. Pipe"))
            current = Sheet;
        else if (c.size == 12 && c.page == 1)
            current = c.text;
    }
    flush();
    return out;
}

struct BatchRun {
    QStringList documents;
    int dialogs = 0;
    int selected = 0;
    QString caption;
    bool dataLoadedAfter = false;
    bool tablesLoadedAfter = false;
    bool printingAllAfter = true;
};

// Inside the open graph window: the sets chosen (or the chooser cancelled),
// "Print 2 graphs" as asked, then the batch button, then "&Close".
ModalSeam::Action batch(const QList<int> &sets, bool two, RecordingCanvas &canvas, BatchRun &run)
{
    return [&, sets, two](QWidget *d) {
        auto *w = qobject_cast<Grafici *>(d);
        ModalSeam::onOpen(QStringLiteral("graf_mis"),
                          chooser(sets, sets.isEmpty() ? Close::Cancel : Close::Ok));
        QTRY_VERIFY(graphState().SelezioneFatta);
        if (two)
            w->Check1->click();
        ReportPrinterSeam::setCanvas(&canvas);
        w->Command3->click();
        ReportPrinterSeam::setCanvas(nullptr);
        run.documents = documents(canvas);
        run.dialogs = CommonDialogSeam::printerDialogsShown();
        run.selected = w->selectedGraph();
        run.caption = w->windowTitle();
        run.dataLoadedAfter = Windows::isLoaded<dati_cam>();
        run.tablesLoadedAfter = Windows::isLoaded<vis_calc>();
        run.printingAllAfter = prog().StampaTutto;
        w->Command2->click();
    };
}

} // namespace

class TestGraficiBatch : public QObject {
    Q_OBJECT

private slots:
    void init() { registerGraphsWindows(); }
    void cleanup()
    {
        ReportPrinterSeam::setCanvas(nullptr);
        Windows::unload<dati_cam>();
        Windows::unload<vis_calc>();
        closeWindow();
    }
    void fromTheArchiveWindow_data();
    void fromTheArchiveWindow();
    void fromTheDataWindow();
    void noSetChosen();
    void afterAStop_data();
    void afterAStop();
};

void TestGraficiBatch::fromTheArchiveWindow_data()
{
    QTest::addColumn<bool>("two");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one graph a page")
        << false
        << QStringList{Cumulative, CumulativeAzimuth, PointToPoint, Sheet, CumulativeTable, PointTable};
    // The cumulative pair prints for each of its two graphs.
    QTest::newRow("Print 2 graphs")
        << true
        << QStringList{SideBySide, SideBySide, SideBySidePoints, Sheet, CumulativeTable, PointTable};
}

// Opened from the archive window: the data window is loaded for the sheet
// and the tables, and unloaded at the end; the archive window is as it was.
void TestGraficiBatch::fromTheArchiveWindow()
{
    QFETCH(bool, two);
    QFETCH(QStringList, expected);
    CalculatedPipe pipe;
    insdati &a = pipe.archive(2);
    QVERIFY(!Windows::isLoaded<dati_cam>());
    RecordingCanvas canvas;
    BatchRun run;
    ModalSeam::onOpen(QStringLiteral("Grafici"), batch({0, 1, 2}, two, canvas, run));
    a.Command9->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(run.documents, expected);
    QCOMPARE(canvas.jobsEnded(), expected.size());
    QCOMPARE(run.dialogs, 0);
    // The window shows the point-to-point resultant, the last graph it
    // selected.
    QCOMPARE(run.selected, 5);
    QCOMPARE(run.caption, PointToPoint);
    QVERIFY(!run.dataLoadedAfter);
    QVERIFY(!run.tablesLoadedAfter);
    QVERIFY(!run.printingAllAfter);
    QCOMPARE(a.Misura->text(), QStringLiteral("00000002"));
    // The sheet is the archive window's current measurement's: number 2.
    QVERIFY(canvas.findText(QStringLiteral("Id. Pipe")));
    QCOMPARE(ModalSeam::opened(), (QStringList{"Grafici", "graf_mis"}));
}

// Opened from the data window: the data window stays loaded, with its grid,
// behind the graph window.
void TestGraficiBatch::fromTheDataWindow()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Windows::unload<dati_cam>();
    dati_cam &d = Windows::get<dati_cam>();
    const QString cell = d.Grid1->textMatrix(1, 1);
    RecordingCanvas canvas;
    BatchRun run;
    ModalSeam::onOpen(QStringLiteral("Grafici"), batch({1, 2}, true, canvas, run));
    d.Command4->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(run.documents, (QStringList{SideBySide, SideBySide, SideBySidePoints, Sheet,
                                         CumulativeTable, PointTable}));
    QCOMPARE(run.dialogs, 0);
    QVERIFY(run.dataLoadedAfter);
    QVERIFY(!run.tablesLoadedAfter);
    QVERIFY(Windows::isLoaded<dati_cam>());
    QCOMPARE(&Windows::get<dati_cam>(), &d);
    QCOMPARE(d.Grid1->textMatrix(1, 1), cell);
    QVERIFY(!cell.isEmpty());
}

// No set chosen (the chooser cancelled): one message that no measurement is
// selected for the graphs, no graph page, and the sheet and both tables.
void TestGraficiBatch::noSetChosen()
{
    CalculatedPipe pipe;
    insdati &a = pipe.archive(2);
    RecordingCanvas canvas;
    BatchRun run;
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("No measurement is selected for the graphs"));
    ModalSeam::onOpen(QStringLiteral("Grafici"), batch({}, false, canvas, run));
    a.Command9->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    QCOMPARE(MsgBoxSeam::shown()[0].style, int(vb::vbInformation));
    QCOMPARE(run.documents, (QStringList{Sheet, CumulativeTable, PointTable}));
    QCOMPARE(run.dialogs, 0);
    QCOMPARE(run.selected, 0);
    QVERIFY(!run.dataLoadedAfter);
    QVERIFY(!run.printingAllAfter);
}

void TestGraficiBatch::afterAStop_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("stillFails");
    QTest::newRow("result file read again") << ".ds" << false;
    QTest::newRow("result file still failing") << ".ds" << true;
    QTest::newRow("maxima file read again") << ".mds" << false;
    QTest::newRow("maxima file still failing") << ".mds" << true;
}

// The cumulative graph stopped on a file of survey 1 that cannot be read.
// The batch draws it again before its page: once the file reads, the
// three pages are the graphs drawn, each under its title with every
// set's maxima; while it fails, the two cumulative graphs say so again and
// have no page, and the rest of the packet prints.
void TestGraficiBatch::afterAStop()
{
    QFETCH(QString, ext);
    QFETCH(bool, stillFails);
    CalculatedPipe pipe;
    insdati &a = pipe.archive(2);
    const QString file = pipe.path(1, ext);
    const QString said = QStringLiteral("Impossible to graph:\n\nError n° 70\n\n")
                         + QDir::toNativeSeparators(file);
    RecordingCanvas canvas;
    BatchRun run;
    QStringList maxima; // the maxima labels after the batch
    ModalSeam::onOpen(QStringLiteral("Grafici"), [&](QWidget *d) {
        auto *w = qobject_cast<Grafici *>(d);
        ModalSeam::onOpen(QStringLiteral("graf_mis"), chooser({0, 1, 2}, Close::Ok));
        QTRY_VERIFY(graphState().SelezioneFatta);
        MsgBoxSeam::answer(vb::vbOK, said);
        SafeWriteSeam::readsOf(file);
        SafeWriteSeam::failFrom(SafeWriteSeam::Step::OpenToRead, EACCES);
        w->Option(3)->click();
        QCOMPARE(w->windowTitle(), QStringLiteral("Graphs"));
        if (stillFails) {
            MsgBoxSeam::answer(vb::vbOK, said);
            MsgBoxSeam::answer(vb::vbOK, said);
        } else {
            SafeWriteSeam::reset();
        }
        ReportPrinterSeam::setCanvas(&canvas);
        w->Command3->click();
        ReportPrinterSeam::setCanvas(nullptr);
        SafeWriteSeam::reset();
        run.documents = documents(canvas);
        run.dialogs = CommonDialogSeam::printerDialogsShown();
        for (QLabel *l : w->Ris)
            if (!l->isHidden())
                maxima << l->text();
        w->Command2->click();
    });
    a.Command9->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList(stillFails ? 3 : 1, said));
    QCOMPARE(run.dialogs, 0);
    if (stillFails) {
        QCOMPARE(run.documents, (QStringList{PointToPoint, Sheet, CumulativeTable, PointTable}));
        return;
    }
    QCOMPARE(run.documents, (QStringList{Cumulative, CumulativeAzimuth, PointToPoint, Sheet,
                                         CumulativeTable, PointTable}));
    // Each graph page carries the three sets' maxima; the last, the
    // point-to-point graph's, are those the window shows after the batch.
    QCOMPARE(maxima.size(), 3);
    QStringList last;
    int job = 0;
    for (const CanvasCall &c : canvas.calls()) {
        job += c.op == CanvasCall::StartDoc ? 1 : 0;
        if (job <= 3 && c.op == CanvasCall::Text && qAbs(c.x - 12.7) < 1e-6 && c.y > 24.5)
            last << c.text.trimmed();
    }
    QCOMPARE(last.size(), 9);
    QCOMPARE(QSet<QString>(last.end() - 3, last.end()), QSet<QString>(maxima.begin(), maxima.end()));
    QVERIFY(!last.contains(QString()));
}

QLM_REGISTER_TEST(TestGraficiBatch)
#include "tst_grafici_batch.moc"
