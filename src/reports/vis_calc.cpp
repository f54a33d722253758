/*
 * Shows the verticality, cumulative and point-to-point tables of the current measurement in a grid
 * with one row per reading step, and prints them. Form_Load copies the data window's header, sizes
 * the grid by the step count and shows the verticality table. Each table button goes through
 * showTable, which sets the window title and headings, then fillTable, which clears the data cells
 * and writes the result file's records into them. Printing reads the table back from the window
 * title, so it prints whichever table was shown last. The batch print shows and prints the two
 * displacement tables in turn, with no printer dialog.
 */
#include "reports/vis_calc.h"

#include "archive/headerframe.h"
#include "archive/insdati.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/commondialog.h"
#include "platform/gridcontrol.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "platform/named.h"
#include "readings/dati_cam.h"
#include "readings/dati_cam_grid.h"
#include "readings/recordelab.h"
#include "reports/printjob.h"
#include "reports/reportprinter.h"
#include "platform/centraform.h"
#include "platform/registry.h"
#include "platform/sceglistampante.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Widths and heights go through the grid's twips setters; only columns 1 to 5 get this width, and
// column 0 keeps the grid's own.
constexpr int kColumnWidth = 1400; // twips
constexpr int kRowHeight = 200;       // twips
// The step column plus five data columns, which the five texts of tableCells fill as columns 1 to
// 5.
constexpr int kColumns = 6;

} // namespace

vis_calc::vis_calc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vis_calc"));
    setWindowTitle(QStringLiteral("Calculation"));
    // build must run first: Form_Load writes into the grid and header frame that it creates.
    build();
    Form_Load();
}

vis_calc::~vis_calc() = default;

void vis_calc::build()
{
    adoptHeaderFrame(*this, new HeaderFrame(QStringLiteral("Zone "), 90));

    Grid1 = named(new GridControl, "Grid1");
    Grid1->setMinimumSize(560, 320);

    Command1 = named(new QPushButton(QStringLiteral("&Verticality")), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("&Cumulative Displacement")), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("&Point to Point Displacement")), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("&Print")), "Command5");
    Command2 = named(new QPushButton(QStringLiteral("Print All Displacements")), "Command2");
    Command6 = named(new QPushButton(QStringLiteral("&Close")), "Command6");
    CDialogStaCalc = new CommonDialog(this);
    CDialogStaCalc->setObjectName(QStringLiteral("CDialogStaCalc"));

    auto *tableButtons = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command3, Command4})
        tableButtons->addWidget(b);
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *b : {Command5, Command2, Command6})
        buttonRow->addWidget(b);
    // An auto-default button in a dialog becomes the default on focus, so Enter would press it;
    // with this off, Enter never starts a print or closes the window.
    for (QPushButton *b : {Command1, Command3, Command4, Command5, Command2, Command6})
        b->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame2);
    layout->addWidget(Grid1, 1);
    layout->addLayout(tableButtons);
    layout->addLayout(buttonRow);

    connect(Command1, &QPushButton::clicked, this, &vis_calc::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &vis_calc::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &vis_calc::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &vis_calc::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &vis_calc::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &vis_calc::Command6_Click);
    resize(760, 560);
}

// ---- Loading --------------------------------------------------------------

void vis_calc::Form_Load()
{
    CentraForm(this);

    // The header labels of the data window, which loads first when it is
    // not open yet.
    Frame2->copyFrom(*Windows::get<dati_cam>().Frame2);

    // The step count as the data window takes it: the box shows it grouped
    // once the operator has left it ("1,200"), which is 1200 steps, not 1.
    // A step count that is no number, or a negative one, gives no data rows.
    const int steps = insdati::current().steps;
    // Row 0 holds the headings and rows 1 to steps hold data: 1200 steps give 1201 rows.
    Grid1->setRows(steps + 1);
    Grid1->setCols(kColumns);
    for (int c = 1; c < kColumns; ++c)
        Grid1->setColWidthTwips(c, kColumnWidth);
    for (int j = 1; j <= steps; ++j) {
        Grid1->setRowHeightTwips(j, kRowHeight);
        Grid1->setTextMatrix(j, 0, QString::number(j));
    }
    fitGridToHeadings();

    // Ends with a table on show, so the window title names a table from the start, which the print
    // button relies on.
    Command1_Click();
}

// The grid shows every column of any of the three tables whole, each
// heading in the window's font: switching tables then neither cuts a
// heading nor makes the window wider.
void vis_calc::fitGridToHeadings()
{
    int columns = 0;
    for (int c = 0; c < kColumns; ++c) {
        // Starts from the column's current pixel width and widens it to the widest heading of the
        // three tables; value(c) gives an empty heading past the end of a list.
        int width = Grid1->columnWidth(c);
        for (const TableKind tipo :
             {TableKind::Verticality, TableKind::Cumulative, TableKind::PointToPoint})
            width = std::max(width, Grid1->headingPixels(tableDefinition(tipo).headings.value(c)));
        columns += width;
    }
    // The vertical scroll bar and both frame edges are added, so a scroll bar never covers the
    // last column; std::max never lowers an earlier minimum.
    const int bar = Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid1);
    Grid1->setMinimumWidth(
        std::max(Grid1->minimumWidth(), columns + bar + 2 * Grid1->frameWidth()));
}

// ---- Tables ---------------------------------------------------------------

QString vis_calc::resultFile(TableKind tipo)
{
    return insdati::current().file(tableDefinition(tipo).extension);
}

void vis_calc::showTable(TableKind tipo)
{
    const TableDefinition &d = tableDefinition(tipo);
    // The title is the only record of which table is shown: Command5 and the printed header read
    // it back.
    setWindowTitle(d.title);
    for (int c = 0; c < kColumns; ++c)
        Grid1->setTextMatrix(0, c, d.headings.at(c));
    for (int c = 1; c < kColumns; ++c)
        Grid1->setColAlignment(c, GridControl::AlignLeftBottom);
    // The path comes from the current measurement and the table's file extension.
    const QString filei = resultFile(tipo);
    switch (tipo) {
    case TableKind::Verticality:
        riempi_grigliaS(filei);
        break;
    case TableKind::Cumulative:
        riempi_grigliaDS(filei);
        break;
    case TableKind::PointToPoint:
        riempi_grigliaDP(filei);
        break;
    }
}

void vis_calc::Command1_Click()
{
    showTable(TableKind::Verticality);
}

void vis_calc::Command3_Click()
{
    showTable(TableKind::Cumulative);
}

void vis_calc::Command4_Click()
{
    showTable(TableKind::PointToPoint);
}

void vis_calc::riempi_grigliaS(const QString &filei)
{
    fillTable(TableKind::Verticality, filei);
}

void vis_calc::riempi_grigliaDS(const QString &filei)
{
    fillTable(TableKind::Cumulative, filei);
}

void vis_calc::riempi_grigliaDP(const QString &filei)
{
    fillTable(TableKind::PointToPoint, filei);
}

void vis_calc::fillTable(TableKind tipo, const QString &filei)
{
    // The values of the table shown before never stand under the headings
    // of this one, not even when its file is missing.
    for (int j = 1; j < Grid1->rows(); ++j)
        for (int c = 1; c < kColumns; ++c)
            Grid1->setTextMatrix(j, c, QString());

    if (!QFileInfo::exists(filei)) {
        MsgBox(tableDefinition(tipo).missingMessage, vb::vbCritical);
        return;
    }
    QList<RecordElab> records;
    // A nonzero number is an error: it is shown, and the cleared cells stay empty.
    const int errNo = readElab(filei, records);
    if (errNo != 0) {
        showErrorNumber(errNo);
        return;
    }
    try {
        // Runs over grid rows, not records: records past the step count are not shown. With 10
        // steps and an 8-record file, rows 9 and 10 get a default record.
        for (int j = 1; j < Grid1->rows(); ++j) {
            // Rows past the end of a short file show zeros.
            const RecordElab r = j <= records.size() ? records.at(j - 1) : RecordElab{};
            const QStringList cells = tableCells(tipo, r);
            for (int c = 1; c < kColumns; ++c)
                Grid1->setTextMatrix(j, c, cells.at(c - 1));
        }
    } catch (const VbError &e) {
        // Filling stops at the row that overflowed: earlier rows keep their values and later ones
        // stay cleared.
        showErrorNumber(e.number());
    }
}

// ---- Printing -------------------------------------------------------------

TableHeader vis_calc::tableHeader() const
{
    // The printed header takes zone, pipe and origin from the labels copied into the header frame,
    // and the window title, which names the table.
    TableHeader h;
    h.headline = prog().IntestazioneStampa;
    h.zone = c_zona->text();
    h.pipe = c_tubo->text();
    h.date = insdati::current().header.data_mis;
    h.origin = c_orig->text();
    h.windowCaption = windowTitle();
    return h;
}

void vis_calc::stampaS(const QString &filei)
{
    printTable(TableKind::Verticality, filei);
}

void vis_calc::stampaDS(const QString &filei)
{
    printTable(TableKind::Cumulative, filei);
}

void vis_calc::stampaDP(const QString &filei)
{
    printTable(TableKind::PointToPoint, filei);
}

void vis_calc::printTable(TableKind tipo, const QString &filei)
{
    runPrintJob(filei, tableDefinition(tipo).printMissingMessage, [&](PrinterCanvas &canvas) {
        // The row count given is the grid's rows less the heading row, that is, the step count.
        printTableDocument(canvas, tipo, filei, Grid1->rows() - 1, tableHeader());
    });
}

void vis_calc::Command5_Click()
{
    TableKind tipo;
    // False when the title names no table; tipo is then unused.
    const bool isTable = tableFromTitle(windowTitle(), tipo);
    // Outside the batch print the operator picks a printer, and any choice but 0 ends here; a
    // title that names no table prints nothing even after a choice.
    if (!prog().StampaTutto) {
        const int choice = isTable ? choosePrinterFor(*CDialogStaCalc, resultFile(tipo))
                                   : ScegliStampante(*CDialogStaCalc);
        if (choice != 0)
            return;
    }
    if (!isTable)
        return;
    const QString filei = resultFile(tipo);
    switch (tipo) {
    case TableKind::Verticality:
        stampaS(filei);
        break;
    case TableKind::Cumulative:
        stampaDS(filei);
        break;
    case TableKind::PointToPoint:
        stampaDP(filei);
        break;
    }
}

void vis_calc::Command2_Click()
{
    // Showing a table first sets the title that Command5 reads, so each print follows its table.
    // Only the two displacement tables are printed, cumulative first.
    prog().StampaTutto = true;
    Command3_Click();
    Command5_Click();
    Command4_Click();
    Command5_Click();
    // Cleared here, also when the batch print had set it before.
    prog().StampaTutto = false;
}

// ---- Closing --------------------------------------------------------------

void vis_calc::Command6_Click()
{
    unloadWindow();
}

void vis_calc::reject()
{
    unloadWindow();
}

void vis_calc::unloadWindow()
{
    // Hidden first if on screen; the registered instance is handed to Windows::unload, any other
    // instance deletes itself later.
    if (isVisible())
        QDialog::reject();
    if (Windows::isLoaded<vis_calc>() && &Windows::get<vis_calc>() == this)
        Windows::unload<vis_calc>();
    else
        deleteLater();
}
