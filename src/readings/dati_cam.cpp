/*
 * Builds the data window's controls and loads it straight away from the archive window's current
 * measurement. That measurement's passes, spiral sensor and step count lay the grid out. The grid
 * is then filled from the readings file, the header labels are filled, and the "Slides" options
 * are preset. The grid as loaded becomes the saved baseline that hasUnsavedEdits compares against.
 * Other windows read the grid through gridLayout, stepCount and gridRows, which all go by the
 * grid's current row and column counts.
 */
#include "readings/dati_cam.h"

#include "archive/headerframe.h"
#include "archive/insdati.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/writtennames.h"
#include "platform/commondialog.h"
#include "platform/gridcontrol.h"
#include "platform/msgbox.h"
#include "platform/named.h"
#include "platform/centraform.h"
#include "platform/registry.h"
#include "platform/wrappinglabel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Grid sizes in twips.
constexpr int kColumn0Width = 350;
// Width of every reading column, and the least width the spiral column may get.
constexpr int kColumnWidth = 900;
constexpr int kRowHeight = 200;

// The spiral column shows its whole heading and a reading of seven
// significant digits with its sign and point, where a reading column of
// four digits needs less; in twips, never narrower than the others.
int spiralColumnTwips(const GridControl &grid)
{
    // The column must fit the wider of its heading and a sample reading of full length.
    const QFontMetrics metrics = grid.fontMetrics();
    const int text = std::max(metrics.horizontalAdvance(camHeading(CamField::Spiralom)),
                              metrics.horizontalAdvance(QStringLiteral("-1234.567")));
    // The margins the cell keeps each side of its text, and the grid line.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // For example, text 60 px and margin 3 give 60 + 6 + 2 = 68 px before the conversion, which
    // adds 15 twips and never goes below kColumnWidth.
    const int pixels = text + 2 * margin + 2;
    return std::max(kColumnWidth, GridControl::pixelsToTwips(pixels, grid.logicalDpiX()) + 15);
}

} // namespace

dati_cam::dati_cam(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dati_cam"));
    setWindowTitle(QStringLiteral("Data"));
    // The controls must exist before Form_Load fills the grid, the edit box and the options.
    buildControls();
    Form_Load();
}

dati_cam::~dati_cam() = default;

void dati_cam::buildControls()
{
    Label1 = named(new QLabel(QStringLiteral("Data")), "Label1");
    QFont titleFont = Label1->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    // The program has no logo of its own: the picture box stays out of
    // the window rather than show an empty frame.
    Image1 = named(new QLabel, "Image1");
    // Its size is kept for when it is shown; while hidden the layout gives it no room.
    Image1->setFixedSize(64, 48);
    Image1->hide();

    adoptHeaderFrame(*this, new HeaderFrame(QStringLiteral("Zone"), 70));

    mis = named(new QLineEdit, "mis");
    // Pasting would pass the key filter by.
    mis->setContextMenuPolicy(Qt::NoContextMenu);
    // Key presses and focus-in of the edit box go through eventFilter, which runs the key filter
    // and keeps the text unselected.
    mis->installEventFilter(this);
    Grid1 = named(new GridControl, "Grid1");
    Grid1->setMinimumHeight(320);
    Label6 = named(new QLabel(QStringLiteral("(Double click on column for offset)")), "Label6");

    Frame1 = named(new QGroupBox(QStringLiteral("Slides")), "Frame1");
    s_1 = named(new QRadioButton(QStringLiteral("1")), "s_1");
    s_2 = named(new QRadioButton(QStringLiteral("2")), "s_2");
    s_4 = named(new QRadioButton(QStringLiteral("4")), "s_4");
    s_234 = named(new QRadioButton(QStringLiteral("2-3-4")), "s_234");
    auto *slides = new QHBoxLayout(Frame1);
    for (QRadioButton *b : {s_1, s_2, s_4, s_234})
        slides->addWidget(b);
    // Form_Load presets the options again from the number of passes.
    s_4->setChecked(true);

    Command1 = named(new QPushButton(QStringLiteral("Control &Data")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("C&alculation")), "Command2");
    Command3 = named(new QPushButton(QStringLiteral("&Watch Calc.")), "Command3");
    Command4 = named(new QPushButton(QStringLiteral("&Graph")), "Command4");
    Command5 = named(new QPushButton(QStringLiteral("P&rint")), "Command5");
    CmdAscii = named(new QPushButton(QStringLiteral("&Create file ASCII...")), "CmdAscii");
    Command6 = named(new QPushButton(QStringLiteral("&Save")), "Command6");
    Command7 = named(new QPushButton(QStringLiteral("C&lose")), "Command7");
    Command8 = named(new QPushButton(QStringLiteral("Import Ascii")), "Command8");
    CDialogStaCam = new CommonDialog(this);
    CDialogStaCam->setObjectName(QStringLiteral("CDialogStaCam"));

    Label15 = named(new QLabel(QStringLiteral("Offset:")), "Label15");
    Label11 = named(new QLabel(QStringLiteral("A1 + A2")), "Label11");
    Label12 = named(new QLabel(QStringLiteral("B1+ B2")), "Label12");
    Label13 = named(new QLabel(QStringLiteral("A3 + A4")), "Label13");
    Label14 = named(new QLabel(QStringLiteral("B3 + B4")), "Label14");
    lblA12 = valueLabel("lblA12", 70);
    lblB12 = valueLabel("lblB12", 70);
    lblA34 = valueLabel("lblA34", 70);
    lblB34 = valueLabel("lblB34", 70);

    Frame3 = named(new QGroupBox(QStringLiteral("Data Importing")), "Frame3");
    // The instruction takes the lines it needs at the frame's width.
    OP = named(new WrappingLabel(QStringLiteral("Open Excel, put data in the cartel exactly how "
                                                "you want to import and then push Import")),
               "OP");
    Nome_Cartella = named(new QLineEdit, "Nome_Cartella");
    Text1 = named(new QLineEdit, "Text1");
    TEXT2 = named(new QLineEdit, "TEXT2");
    Command9 = named(new QPushButton(QStringLiteral("Import")), "Command9");
    Command10 = named(new QPushButton(QStringLiteral("Close")), "Command10");
    auto *importFrame = new QGridLayout(Frame3);
    importFrame->addWidget(OP, 0, 0, 1, 3);
    importFrame->addWidget(Nome_Cartella, 1, 0, 1, 3);
    importFrame->addWidget(Text1, 2, 0);
    importFrame->addWidget(TEXT2, 2, 1);
    importFrame->addWidget(Command9, 3, 0);
    importFrame->addWidget(Command10, 3, 2);
    // Stays hidden until "Import Ascii" shows it.
    Frame3->hide();

    // No button answers to Enter: Enter moves along the grid.
    for (QPushButton *b : {Command1, Command2, Command3, Command4, Command5, CmdAscii, Command6,
                           Command7, Command8, Command9, Command10}) {
        // Buttons in a dialog would otherwise become default when focused and take Enter.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Layout: title and header across the top, the grid with its edit box on
    // the left, options and buttons on the right, the offsets below.
    auto *top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(Label1);
    top->addWidget(Frame2, 1);

    auto *gridColumn = new QVBoxLayout;
    auto *editRow = new QHBoxLayout;
    mis->setFixedWidth(120);
    editRow->addWidget(mis);
    editRow->addStretch(1);
    gridColumn->addLayout(editRow);
    // Left alignment keeps the grid at the width Form_Load sets rather than stretching it across
    // the column.
    gridColumn->addWidget(Grid1, 1, Qt::AlignLeft);
    gridColumn->addWidget(Label6);

    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(Frame1);
    // Order on screen differs from creation order: "Import Ascii" comes before "&Save".
    for (QPushButton *b : {Command1, Command2, Command3, Command4, Command5, CmdAscii, Command8,
                           Command6, Command7})
        buttonColumn->addWidget(b);
    buttonColumn->addWidget(Frame3);
    buttonColumn->addStretch(1);

    auto *middle = new QHBoxLayout;
    middle->addLayout(gridColumn, 1);
    middle->addLayout(buttonColumn);

    auto *offset = new QHBoxLayout;
    offset->addWidget(Label15);
    offset->addWidget(Label11);
    offset->addWidget(lblA12);
    offset->addWidget(Label13);
    offset->addWidget(lblA34);
    offset->addWidget(Label12);
    offset->addWidget(lblB12);
    offset->addWidget(Label14);
    offset->addWidget(lblB34);
    offset->addStretch(1);

    auto *whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addLayout(middle, 1);
    whole->addLayout(offset);

    // The edit box comes first in the tab order.
    setTabOrder(mis, Grid1);

    // Direct, so Grid1_KeyPress can clear the key through its reference before the grid goes on
    // with it.
    connect(Grid1, &GridControl::keyPress, this, &dati_cam::Grid1_KeyPress, Qt::DirectConnection);
    connect(Grid1, &GridControl::rowColChange, this, &dati_cam::Grid1_RowColChange);
    connect(Grid1, &GridControl::dblClick, this, &dati_cam::Grid1_DblClick);
    connect(mis, &QLineEdit::textChanged, this, &dati_cam::mis_Change);
    connect(Command1, &QPushButton::clicked, this, &dati_cam::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &dati_cam::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &dati_cam::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &dati_cam::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &dati_cam::Command5_Click);
    connect(CmdAscii, &QPushButton::clicked, this, &dati_cam::CmdAscii_Click);
    connect(Command6, &QPushButton::clicked, this, &dati_cam::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &dati_cam::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &dati_cam::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &dati_cam::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &dati_cam::Command10_Click);
}

// ---- Loading --------------------------------------------------------------

void dati_cam::Form_Load()
{
    // The measurement is read once, so passes, spiral and steps all come from the same state.
    const MisuraCorrente m = insdati::current();
    const int passes = m.passes();
    const CamLayout layout{passes, m.spiral()};
    const int steps = m.steps;

    // 1. Columns and headings.
    Grid1->setCols(layout.columnCount());
    // The corner cell above the row numbers stays empty.
    Grid1->setTextMatrix(0, 0, QString());
    for (int c = 1; c < layout.columnCount(); ++c) {
        Grid1->setTextMatrix(0, c, camHeading(layout.fieldOfColumn(c)));
        Grid1->setColAlignment(c, GridControl::AlignLeftBottom);
    }
    // 2. One row per reading step under the heading row.
    Grid1->setRows(steps + 1);
    // 3. Sizes and row numbers.
    Grid1->setColWidthTwips(0, kColumn0Width);
    // Every reading column gets the common width first; the spiral column is widened below if
    // there is one.
    for (int c = 1; c < layout.columnCount(); ++c)
        Grid1->setColWidthTwips(c, kColumnWidth);
    int spiralExtra = 0; // what the spiral column takes beyond the others
    if (layout.spiral) {
        const int width = spiralColumnTwips(*Grid1);
        Grid1->setColWidthTwips(layout.spiralColumn(), width);
        spiralExtra = width - kColumnWidth;
    }
    // Row numbers run from 1 in column 0, row 0 being the heading.
    for (int i = 1; i <= steps; ++i) {
        Grid1->setRowHeightTwips(i, kRowHeight);
        Grid1->setTextMatrix(i, 0, QString::number(i));
    }
    // 4. The grid's own width.
    const int columns = kColumn0Width + kColumnWidth * (layout.columnCount() - 1) + spiralExtra;
    // A pass count other than 4 or 2 leaves the grid's width as it was.
    if (passes == 4)
        Grid1->setWidthTwips(columns + 420);
    else if (passes == 2)
        Grid1->setWidthTwips(columns + 360);
    // 5.
    riempi_griglia();
    // 6.
    adjustSize();
    CentraForm(this);
    // 7.
    riempi_intestazione();
    // 8. With no step there is no cell to edit.
    if (steps > 0) {
        Grid1->setRow(1);
        Grid1->setCol(1);
        // Called directly so the edit box holds the first cell's text.
        Grid1_RowColChange();
    } else {
        mis->clear();
    }
    // With no steps the edit box has no cell to mirror.
    mis->setEnabled(steps > 0);
    // 9. "Slides" presets of the number of passes.
    Command1->setEnabled(true);
    s_1->setEnabled(true);
    s_2->setEnabled(true);
    s_4->setEnabled(true);
    s_234->setEnabled(true);
    if (passes == 4) {
        s_4->setChecked(true);
    } else if (passes == 2) {
        s_2->setChecked(true);
        s_4->setEnabled(false);
        s_234->setEnabled(false);
    } else {
        // One pass offers only "1", and "Control &Data" is off, since its control sums cover only
        // four or two passes.
        s_1->setChecked(true);
        s_2->setEnabled(false);
        s_4->setEnabled(false);
        s_234->setEnabled(false);
        Command1->setEnabled(false);
    }
    // The grid as just loaded counts as saved.
    rememberContents();
}

QString dati_cam::readingsFile()
{
    return insdati::current().file(kReadingsExt);
}

void dati_cam::riempi_griglia()
{
    // The layout is taken from the column count Form_Load set.
    const CamLayout layout = gridLayout();
    const QString path = readingsFile();
    ReadingsFile file;
    int errNo = file.load(path);
    // A missing file is treated as an empty one, not as an error.
    if (errNo == Err::FileNotFound) {
        // A measurement without readings yet gets its empty readings file,
        // as the other writers expect one; only inside an existing pipe
        // folder, never making folders.
        if (QFileInfo(path).absoluteDir().exists()) {
            QFile fresh(path);
            // NewOnly leaves alone a file that appeared in the meantime.
            if (fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                fresh.close();
        }
        errNo = 0;
    }
    // Kept so SalvaDatiCAM refuses to write a grid the file could not fill.
    readingsError_ = errNo;
    if (errNo != 0)
        MsgBox(errorMessage(errNo) + QStringLiteral("\n\n") + QDir::toNativeSeparators(path),
               vb::vbCritical);
    for (int i = 1; i < Grid1->rows(); ++i) {
        const QStringList texts = camRowTexts(file.record(i), layout);
        for (int c = 1; c < layout.columnCount(); ++c)
            Grid1->setTextMatrix(i, c, texts.at(c - 1));
    }
}

// ---- What other windows read ----------------------------------------------

CamLayout dati_cam::gridLayout() const
{
    // A column count that matches no layout gives the default layout.
    return CamLayout::fromColumnCount(Grid1->cols()).value_or(CamLayout{});
}

int dati_cam::stepCount() const
{
    // Zero rows would give -1 otherwise.
    return std::max(Grid1->rows() - 1, 0);
}

QList<QStringList> dati_cam::gridRows() const
{
    QList<QStringList> rows;
    rows.reserve(stepCount());
    // The heading row and the row-number column are skipped, so a row's text c-1 is grid column c.
    for (int i = 1; i < Grid1->rows(); ++i) {
        QStringList texts;
        for (int c = 1; c < Grid1->cols(); ++c)
            texts << Grid1->textMatrix(i, c);
        rows << texts;
    }
    return rows;
}

bool dati_cam::hasUnsavedEdits() const
{
    // Texts are compared as a whole: a cell edited and then typed back to its old value counts as
    // unchanged.
    return gridRows() != savedContents_;
}

void dati_cam::rememberContents()
{
    // Called after loading and after each successful save.
    savedContents_ = gridRows();
}

void dati_cam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The edit box's focus-in goes through eventFilter, which leaves its text unselected.
    mis->setFocus();
}
