// The result tables window, real and offscreen: loading, the three tables
// and their missing-file messages, cells cleared before every fill, and
// its print buttons on the recording canvas.
#include "reportsfixture.h"

#include "common/errors.h"
#include "platform/canvasrecording.h"
#include "platform/gridcontrol.h"

#include <QLabel>
#include <QPushButton>

using reptest::Archive;
using reptest::distinctElab;
using reptest::elabRecord;

namespace {

// The value cells of a row: column 0, which holds the step number, is skipped, so a full row gives
// five texts.
QStringList rowCells(const GridControl *g, int row)
{
    QStringList t;
    for (int c = 1; c < g->cols(); ++c)
        t << g->textMatrix(row, c);
    return t;
}

// The heading row, including column 0's "N°".
QStringList headings(const GridControl *g)
{
    QStringList t;
    for (int c = 0; c < g->cols(); ++c)
        t << g->textMatrix(0, c);
    return t;
}

// The test fails if the named button is missing or disabled, and it is clicked only when both
// checks pass.
void click(QWidget *window, const char *name)
{
    auto *b = window->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(b, name);
    QVERIFY(b->isEnabled());
    b->click();
}

// The window loaded unseen, as the batch print and the opener load it.
vis_calc &load()
{
    // Windows::get loads the window without showing it.
    return Windows::get<vis_calc>();
}

// The printed titles of each document on the canvas, in order.
QStringList documentTitles(const RecordingCanvas &canvas)
{
    // Texts of size 12 on page 1 are taken as document titles, so each started document adds one
    // entry.
    QStringList titles;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Text))
        if (c.size == 12 && c.page == 1)
            titles << c.text;
    return titles;
}

// Five empty texts, one for each value column of a row.
const QStringList kEmpty{"", "", "", "", ""};

} // namespace

class TestVisCalc : public QObject {
    Q_OBJECT

private slots:
    void loadWithoutResults();
    void tablesShowTheirFiles();
    void cellsClearedBeforeEveryFill();
    void noSteps();
    void overflowStopsTheFill();
    void printAfterDialog_data();
    void printAfterDialog();
    void printMissingFile();
    void printerErrorIsReported();
    void printAllDisplacements_data();
    void printAllDisplacements();
    void openedFromDataWindow();
};

void TestVisCalc::loadWithoutResults()
{
    // There are three steps and no result files: the window loads on verticality with 3 + 1 = 4
    // rows, and one critical message is shown.
    Archive ar;
    ar.dataWindow(3);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Calculation not found !"));
    vis_calc &w = load();

    QCOMPARE(w.windowTitle(), QStringLiteral("Verticality"));
    QCOMPARE(w.c_zona->text(), QLatin1String(reptest::kZoneLabel));
    QCOMPARE(w.c_tubo->text(), QStringLiteral("Pipe one"));
    QCOMPARE(w.c_lett->text(), QStringLiteral("1"));
    QCOMPARE(w.c_orig->text(), QStringLiteral("01/02/2003"));
    GridControl *g = w.Grid1;
    QCOMPARE(g->rows(), 4);
    QCOMPARE(g->cols(), 6);
    QCOMPARE(headings(g), (QStringList{"N°", "Depth (m)", "Sum X (m)", "Sum Y (m)", "Resulting (m)",
                                      "Azimut (°)"}));
    for (int j = 1; j <= 3; ++j) {
        QCOMPARE(g->textMatrix(j, 0), QString::number(j));
        QCOMPARE(rowCells(g, j), kEmpty);
        QCOMPARE(g->rowHeightTwips(j), 200);
    }
    for (int c = 1; c <= 5; ++c) {
        QCOMPARE(g->colWidthTwips(c), 1400);
        QCOMPARE(g->colAlignment(c), int(GridControl::AlignLeftBottom));
    }
    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    QCOMPARE(MsgBoxSeam::shown().at(0).style, int(vb::vbCritical));
    // Loading with a missing result file does not create that file.
    QVERIFY(!ar.exists(QStringLiteral(".s")));

    // Each table has its own wording of the missing-file message, and the queued answers follow
    // that order.
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Calculation not found!"));
    click(&w, "Command3");
    QCOMPARE(w.windowTitle(), QStringLiteral("Displacement(Cumulative)"));
    QCOMPARE(headings(g).at(1), QStringLiteral("Depth(m)"));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Calcolus not found !"));
    click(&w, "Command4");
    QCOMPARE(w.windowTitle(), QStringLiteral("Point to Point Displacement"));
    QCOMPARE(headings(g), (QStringList{"N°", "Depth (m)", "Displacement X (mm)",
                                      "Displacement Y (mm)", "Resulting (mm)", "Azimut (°)"}));
    QCOMPARE(MsgBoxSeam::shownTexts(),
             (QStringList{"Calculation not found !", "Calculation not found!", "Calcolus not found !"}));
    QVERIFY(!ar.exists(QStringLiteral(".ds")));
    QVERIFY(!ar.exists(QStringLiteral(".dp")));
    QLM_VERIFY_SEAMS();
}

void TestVisCalc::tablesShowTheirFiles()
{
    Archive ar;
    // Verticality shorter than the steps, cumulative longer.
    ar.write(QStringLiteral(".s"), distinctElab(2));
    ar.write(QStringLiteral(".ds"), elabRecord(1.5f, 0.0123f, -0.002f, 0.0125f, 12.345f)
                                        + distinctElab(4));
    ar.write(QStringLiteral(".dp"), distinctElab(3));
    ar.dataWindow(3);
    vis_calc &w = load();
    GridControl *g = w.Grid1;
    // Row 1 is the first record of the file. Row 3 lies past the file's two records and shows
    // zeros rather than empty cells.
    QCOMPARE(rowCells(g, 1), (QStringList{"0.50", "0.00100", "-0.00200", "0.01250", "10.50"}));
    QCOMPARE(rowCells(g, 3), (QStringList{"0.00", "0.00000", "0.00000", "0.00000", "0.00"}));

    click(&w, "Command3");
    // The cumulative table starts with the extra record: 0.0123 m becomes 12.3 mm and the azimuth
    // 12.345 becomes 12.35. The grid keeps 4 rows even though the file holds 5 records.
    QCOMPARE(rowCells(g, 1), (QStringList{"1.50", "12.3", "-2.0", "12.5", "12.35"}));
    QCOMPARE(rowCells(g, 3), (QStringList{"1.00", "2.0", "-4.0", "25.0", "20.50"}));
    QCOMPARE(g->rows(), 4);

    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    click(&w, "Command4");
    // The new locale applies from the next fill. Row 3 of point to point is the third record:
    // depth 1.5 and X 0.003 m, shown as 3,0 mm.
    QCOMPARE(rowCells(g, 3), (QStringList{"1,50", "3,0", "-6,0", "37,5", "30,50"}));
    // Every button rereads its file.
    ar.write(QStringLiteral(".s"), elabRecord(9, 0.0123f, 0, 0, 0));
    click(&w, "Command1");
    QCOMPARE(rowCells(g, 1), (QStringList{"9,00", "0,01230", "0,00000", "0,00000", "0,00"}));
    QLM_VERIFY_SEAMS();
}

// Old values never stand under new headings: a table whose file is missing
// shows empty cells, not those of the table shown before.
void TestVisCalc::cellsClearedBeforeEveryFill()
{
    Archive ar;
    ar.write(QStringLiteral(".s"), distinctElab(3));
    ar.write(QStringLiteral(".dp"), distinctElab(1));
    ar.dataWindow(3);
    vis_calc &w = load();
    // Row 2 holds the depth of the second verticality record, 1.00.
    QCOMPARE(w.Grid1->textMatrix(2, 1), QStringLiteral("1.00"));

    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Calculation not found!"));
    click(&w, "Command3");
    QCOMPARE(w.windowTitle(), QStringLiteral("Displacement(Cumulative)"));
    for (int j = 1; j <= 3; ++j)
        QCOMPARE(rowCells(w.Grid1, j), kEmpty);

    // The point-to-point file has one record, so row 2 is zero-filled while its step number "2"
    // remains in column 0.
    click(&w, "Command1");
    click(&w, "Command4");
    QCOMPARE(rowCells(w.Grid1, 1), (QStringList{"0.50", "1.0", "-2.0", "12.5", "10.50"}));
    QCOMPARE(rowCells(w.Grid1, 2), (QStringList{"0.00", "0.0", "0.0", "0.0", "0.00"}));
    QCOMPARE(w.Grid1->textMatrix(2, 0), QStringLiteral("2"));
    QLM_VERIFY_SEAMS();
}

void TestVisCalc::noSteps()
{
    Archive ar;
    ar.write(QStringLiteral(".s"), distinctElab(3));
    ar.write(QStringLiteral(".ds"), distinctElab(3));
    // With zero steps the grid holds only its heading row. Printing still completes one job, and
    // no seven-wide step field "      1" appears.
    ar.dataWindow(0);
    RecordingCanvas canvas;
    ReportPrinterSeam::setCanvas(&canvas);
    vis_calc &w = load();
    QCOMPARE(w.Grid1->rows(), 1);
    QCOMPARE(w.Grid1->textMatrix(0, 1), QStringLiteral("Depth (m)"));

    CommonDialogSeam::answerPrinter(true);
    click(&w, "Command5");
    QCOMPARE(canvas.jobsEnded(), 1);
    QVERIFY(canvas.findText(QStringLiteral(" 1")));
    QVERIFY(!canvas.findText(QStringLiteral("      1")));
    QLM_VERIFY_SEAMS();
}

void TestVisCalc::overflowStopsTheFill()
{
    Archive ar;
    ar.write(QStringLiteral(".s"), QByteArray());
    // The second cumulative record overflows in millimetres, so the fill stops there: row 1 is
    // filled and row 2 stays empty.
    ar.write(QStringLiteral(".ds"), distinctElab(1) + elabRecord(1, 3.0e36f, 0, 0, 0));
    ar.dataWindow(3);
    vis_calc &w = load();
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 6"));
    click(&w, "Command3");
    QCOMPARE(rowCells(w.Grid1, 1), (QStringList{"0.50", "1.0", "-2.0", "12.5", "10.50"}));
    QCOMPARE(rowCells(w.Grid1, 2), kEmpty);
    QLM_VERIFY_SEAMS();
}

void TestVisCalc::printAfterDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("title");
    // Each row gives the button that picks the table, whether the printer dialog is confirmed, and
    // the expected printed title.
    QTest::newRow("verticality") << "Command1" << true
                                 << "Verticality (Absolute Processing from Bottom)";
    QTest::newRow("cumulative") << "Command3" << true
                                << "Cumulative displacement in respect of origin of : 01/02/2003";
    QTest::newRow("point to point")
        << "Command4" << true << "Point to Point Displacement in respect of measure of : 01/02/2003";
    QTest::newRow("dialog cancelled") << "Command3" << false << QString();
}

// "&Print" asks for the printer, then prints the table on show.
void TestVisCalc::printAfterDialog()
{
    QFETCH(QString, button);
    QFETCH(bool, confirmed);
    QFETCH(QString, title);
    RecordingCanvas canvas;
    Archive ar(&canvas);
    for (const char *ext : {".s", ".ds", ".dp"})
        ar.write(QLatin1String(ext), distinctElab(3));
    ar.dataWindow(3);
    vis_calc &w = load();
    click(&w, button.toLatin1().constData());

    CommonDialogSeam::answerPrinter(confirmed);
    click(&w, "Command5");
    // The printer dialog appears once either way. When it is cancelled, nothing at all reaches the
    // canvas.
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 1);
    if (!confirmed) {
        QVERIFY(canvas.calls().isEmpty());
        QLM_VERIFY_SEAMS();
        return;
    }
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(documentTitles(canvas), QStringList{title});
    QVERIFY(canvas.findText(QStringLiteral("Studio Rossi - Monitoring")));
    // The header's placement is pinned: the date at x 17.5 and the zone label at x 3.8.
    QCOMPARE(canvas.findText(QStringLiteral("05/06/2007"))->x, 17.5);
    QCOMPARE(canvas.findText(QLatin1String(reptest::kZoneLabel))->x, 3.8);
    QVERIFY(canvas.findText(QStringLiteral("      3")));
    QLM_VERIFY_SEAMS();
}

void TestVisCalc::printMissingFile()
{
    RecordingCanvas canvas;
    Archive ar(&canvas);
    ar.write(QStringLiteral(".s"), distinctElab(3));
    ar.write(QStringLiteral(".dp"), distinctElab(3));
    ar.dataWindow(3);
    vis_calc &w = load();
    click(&w, "Command4");
    // The file is removed after the table is shown, so printing rereads it and reports it missing
    // instead of printing the grid.
    QFile::remove(ar.path(QStringLiteral(".dp")));
    CommonDialogSeam::answerPrinter(true);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Calculation not found!"));
    click(&w, "Command5");
    QCOMPARE(MsgBoxSeam::shown().last().text, QStringLiteral("Calculation not found!"));
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbCritical));
    QVERIFY(canvas.calls().isEmpty());
    QVERIFY(!ar.exists(QStringLiteral(".dp")));
    QLM_VERIFY_SEAMS();
}

// A printer error stops the table with its number; the document is
// abandoned, never left open for the next print.
void TestVisCalc::printerErrorIsReported()
{
    RecordingCanvas canvas;
    Archive ar(&canvas);
    ar.write(QStringLiteral(".s"), distinctElab(100));
    ar.dataWindow(100);
    vis_calc &w = load();
    // With 100 steps the table needs a page break, and that break fails with the printer error.
    canvas.failOn(CanvasCall::NewPage, Err::PrinterError);
    CommonDialogSeam::answerPrinter(true);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 482"));
    click(&w, "Command5");
    QCOMPARE(canvas.jobsKilled(), 1);
    QCOMPARE(canvas.jobsEnded(), 0);
    QVERIFY(!canvas.jobOpen());

    // After the canvas is cleared, the same print ends one job with a single page break.
    canvas.clear();
    CommonDialogSeam::answerPrinter(true);
    click(&w, "Command5");
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(canvas.calls(CanvasCall::NewPage).size(), 1);
    QLM_VERIFY_SEAMS();
}

void TestVisCalc::printAllDisplacements_data()
{
    QTest::addColumn<bool>("batch");
    QTest::newRow("operator") << false;
    QTest::newRow("inside the batch print") << true;
}

// Two documents without a printer dialog, cumulative first; the window is
// left on the point-to-point table and the batch flag is cleared.
void TestVisCalc::printAllDisplacements()
{
    QFETCH(bool, batch);
    RecordingCanvas canvas;
    Archive ar(&canvas);
    for (const char *ext : {".s", ".ds", ".dp"})
        ar.write(QLatin1String(ext), distinctElab(3));
    ar.dataWindow(3);
    vis_calc &w = load();
    // The batch flag is set first. In batch mode the slot is called directly, as the batch print
    // does, while the operator case clicks the button.
    prog().StampaTutto = batch;
    if (batch)
        w.Command2_Click();
    else
        click(&w, "Command2");
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 0);
    QCOMPARE(canvas.jobsEnded(), 2);
    QCOMPARE(canvas.calls(CanvasCall::StartDoc).size(), 2);
    QCOMPARE(documentTitles(canvas),
             (QStringList{"Cumulative displacement in respect of origin of : 01/02/2003",
                          "Point to Point Displacement in respect of measure of : 01/02/2003"}));
    QCOMPARE(w.windowTitle(), QStringLiteral("Point to Point Displacement"));
    // After both documents are printed, the batch flag is cleared.
    QVERIFY(!prog().StampaTutto);
    QLM_VERIFY_SEAMS();
}

// "&Watch Calc." of the data window opens the window modally, loaded
// afresh; "&Close" unloads it.
void TestVisCalc::openedFromDataWindow()
{
    Archive ar;
    ar.write(QStringLiteral(".s"), distinctElab(2));
    ar.write(QStringLiteral(".ds"), distinctElab(2));
    dati_cam &data = ar.dataWindow(2);
    // A window the batch print left loaded on another table is not reused.
    load().Command3_Click();

    QString title;
    QString cell;
    // The callback runs while the window is modal: it records the title and one cell, then closes
    // the window with "Command6".
    ModalSeam::onOpen(QStringLiteral("vis_calc"), [&](QWidget *widget) {
        auto *w = qobject_cast<vis_calc *>(widget);
        QVERIFY(w);
        title = w->windowTitle();
        cell = w->Grid1->textMatrix(2, 1);
        click(w, "Command6");
    });
    data.Command3->click();
    QCOMPARE(title, QStringLiteral("Verticality"));
    QCOMPARE(cell, QStringLiteral("1.00"));
    // Closing the window unloads it.
    QVERIFY(!Windows::isLoaded<vis_calc>());
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestVisCalc)
#include "tst_vis_calc.moc"
