#include "graphs/grafici.h"

#include "archive/headerframe.h"
#include "archive/insdati.h"
#include "archive/misuracorrente.h"
#include "common/graphstate.h"
#include "graphs/graf_mis.h"
#include "graphs/graphinput.h"
#include "graphs/scala.h"
#include "platform/centraform.h"
#include "platform/chartview.h"
#include "platform/commondialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/named.h"
#include "platform/registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

struct OptionButton {
    int n;
    const char *caption;
};

// In the order they stand: the left column in pairs that print side by
// side, then the right column.
const OptionButton LeftColumn[10] = {{1, "&Verticality"},       {2, "&Azimut verticality"},
                               {3, "Cumul. Displacem."},  {4, "Azimut Cum Displ"},
                               {10, "Cumul. Displ Y"},    {11, "Cumul. Displ X"},
                               {5, "Point to Point Displ"}, {15, "Azimut Point"},
                               {13, "Point Displ Y"},     {14, "Point Displ X"}};
const OptionButton RightColumn[5] = {{12, "Polar"},
                            {6, "Mov./&Time Cumul."},
                            {7, "Mov./Time Point"},
                            {8, "Ve&locity Cumul."},
                            {9, "V&elocity point"}};

// The width a box needs to show its whole text, in its own font.
int widthFor(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = box->textMargins();
    // The box keeps two pixels clear each side of its text, and room for
    // the cursor.
    const int text = int(std::ceil(QFontMetricsF(box->font()).horizontalAdvance(box->text())));
    const QSize contents(text + 2 * 2 + 1 + margins.left() + margins.right(),
                         box->sizeHint().height());
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, box).width();
}

constexpr int UnitBoxWidth = 110;

// A unit box at a corner of the chart: as wide as the units of the depth
// graphs need, and wider when a graph puts a longer unit in it (the
// velocities' "10^-2 mm a day"), so that its unit always reads whole.
QLineEdit *unitBox(const char *name)
{
    auto *box = named(new QLineEdit, name);
    box->setEnabled(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(UnitBoxWidth);
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box] { box->setFixedWidth(std::max(UnitBoxWidth, widthFor(box))); });
    return box;
}

QLineEdit *readoutBox(const char *name)
{
    auto *box = named(new QLineEdit, name);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    box->setFont(mono);
    box->setReadOnly(true);
    box->setFixedWidth(90);
    return box;
}

QLabel *rowLabel(const QString &name, int minimumWidth)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    l->setMinimumWidth(minimumWidth);
    l->hide();
    return l;
}

} // namespace

Grafici::Grafici(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Grafici"));
    setWindowTitle(QStringLiteral("Graphs"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    buildWindow();
    Form_Load();
}

Grafici::~Grafici() = default;

QWidget *Grafici::buildChartArea()
{
    // The chart with its unit boxes at the corners and the compass boxes
    // at the edges.
    auto *area = new QWidget;
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    Graph1 = named(new ChartView, "Graph1");
    // Room for the graph and its scale, within a 1024 x 768 screen beside
    // the panel of options.
    Graph1->setMinimumSize(540, 470);
    TxtUmX = unitBox("TxtUmX");
    TxtUmY = unitBox("TxtUmY");
    UmTVY = unitBox("UmTVY");
    UmTVX = unitBox("UmTVX");
    const char *compass[4][2] = {{"EST", "Pol_Label0"}, {"NORD", "Pol_Label1"},
                                 {"SUD", "Pol_Label2"}, {"OVEST", "Pol_Label3"}};
    for (int i = 0; i < 4; ++i) {
        Pol_Label[size_t(i)] = named(new QLineEdit(QString::fromLatin1(compass[i][0])), compass[i][1]);
        Pol_Label[size_t(i)]->setReadOnly(true);
        Pol_Label[size_t(i)]->setAlignment(Qt::AlignCenter);
        Pol_Label[size_t(i)]->setFixedWidth(widthFor(Pol_Label[size_t(i)]));
        // Hidden, the boxes keep their room, so showing them for the polar
        // graph neither moves the chart nor widens the window.
        QSizePolicy keepRoom = Pol_Label[size_t(i)]->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        Pol_Label[size_t(i)]->setSizePolicy(keepRoom);
        Pol_Label[size_t(i)]->hide();
    }
    grid->addWidget(UmTVY, 0, 0, Qt::AlignLeft);
    grid->addWidget(Pol_Label[1], 0, 1, Qt::AlignHCenter);
    grid->addWidget(TxtUmX, 0, 2, Qt::AlignRight);
    auto *middle = new QHBoxLayout;
    middle->addWidget(Pol_Label[3], 0, Qt::AlignVCenter);
    middle->addWidget(Graph1, 1);
    middle->addWidget(Pol_Label[0], 0, Qt::AlignVCenter);
    grid->addLayout(middle, 1, 0, 1, 3);
    grid->addWidget(TxtUmY, 2, 0, Qt::AlignLeft);
    grid->addWidget(Pol_Label[2], 2, 1, Qt::AlignHCenter);
    grid->addWidget(UmTVX, 2, 2, Qt::AlignRight);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(area, 1);
    auto *readout = new QHBoxLayout;
    Sp = named(new QLabel(QStringLiteral("Displacement(mm):")), "Sp");
    Dati_X = readoutBox("Dati_X");
    Label5 = named(new QLabel(QStringLiteral("Depth(m):")), "Label5");
    Dati_Y = readoutBox("Dati_Y");
    Label4 = named(new QLabel(QStringLiteral("Step:")), "Label4");
    passo = readoutBox("passo");
    for (QWidget *w : {static_cast<QWidget *>(Sp), static_cast<QWidget *>(Dati_X),
                       static_cast<QWidget *>(Label5), static_cast<QWidget *>(Dati_Y),
                       static_cast<QWidget *>(Label4), static_cast<QWidget *>(passo)})
        readout->addWidget(w);
    readout->addStretch();
    v->addLayout(readout);
    return column;
}

QWidget *Grafici::buildPanel()
{
    auto *panel = new QWidget;
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);

    // The measurement's header frame of the data window and the result
    // tables, with its zone and pipe alone, under this window's names.
    auto *header = new HeaderFrame(QStringLiteral("Zone"), 100);
    header->setObjectName(QStringLiteral("headerFrame"));
    header->setFlat(true);
    Label1 = named(header->Label2, "Label1");
    lblZona = named(header->c_zona, "lblZona");
    Label2 = named(header->Label3, "Label2");
    lblTubo = named(header->c_tubo, "lblTubo");
    for (QLabel *unused : {header->Label4, header->Label5, header->c_lett, header->c_orig})
        unused->hide();
    v->addWidget(header);

    // The maxima and the set dates, one row per set at the same heights.
    auto *frames = new QHBoxLayout;
    Frame2 = named(new QGroupBox(QStringLiteral(" R. Max   Prof.    Az. ")), "Frame2");
    Frame1 = named(new QGroupBox(QStringLiteral(" Set's Dates")), "Frame1");
    auto *maxima = new QGridLayout(Frame2);
    auto *dates = new QGridLayout(Frame1);
    // Nine rows a line apart, as the legend of a graph stands.
    maxima->setVerticalSpacing(0);
    dates->setVerticalSpacing(0);
    for (int i = 0; i < 9; ++i) {
        const QString row = QString::number(i + 1);
        // Wide enough for what the maxima files hold: "0.0123", "12.5000", "359".
        Ris[size_t(i)] = rowLabel(QStringLiteral("Ris") + row, 62);
        Prof[size_t(i)] = rowLabel(QStringLiteral("Prof") + row, 62);
        Az[size_t(i)] = rowLabel(QStringLiteral("Az") + row, 32);
        maxima->addWidget(Ris[size_t(i)], i, 0);
        maxima->addWidget(Prof[size_t(i)], i, 1);
        maxima->addWidget(Az[size_t(i)], i, 2);
        maxima->setRowMinimumHeight(i, 18);
        LblSimbolo[size_t(i)] = rowLabel(QStringLiteral("LblSimbolo") + row, 20);
        LblSimbolo[size_t(i)]->setText(i == 0 || i == 7 ? QStringLiteral(" /  ") : QStringLiteral(" / "));
        QFont bold = LblSimbolo[size_t(i)]->font();
        bold.setBold(true);
        LblSimbolo[size_t(i)]->setFont(bold);
        LblData[size_t(i)] = rowLabel(QStringLiteral("LblData") + row, 80);
        const ChartRgb c = chartColour(i);
        const QString colour = QStringLiteral("color: rgb(%1, %2, %3);").arg(c.r).arg(c.g).arg(c.b);
        LblSimbolo[size_t(i)]->setStyleSheet(colour);
        LblData[size_t(i)]->setStyleSheet(colour);
        dates->addWidget(LblSimbolo[size_t(i)], i, 0);
        dates->addWidget(LblData[size_t(i)], i, 1);
        dates->setRowMinimumHeight(i, 18);
    }
    frames->addWidget(Frame2);
    frames->addWidget(Frame1);
    v->addLayout(frames);

    // The fifteen graphs, one group; the markers beside them show which
    // print together with "Print 2 graphs".
    auto *options = new QGridLayout;
    // Close together, so that the window fits a 1024 x 768 screen.
    options->setVerticalSpacing(2);
    auto *group = new QButtonGroup(this);
    auto option = [&](const OptionButton &o, int row, int column) {
        auto *b = new QRadioButton(QString::fromLatin1(o.caption));
        b->setObjectName(QStringLiteral("Option%1").arg(o.n));
        options_[size_t(o.n)] = b;
        options->addWidget(b, row, column);
    };
    for (int i = 0; i < 10; ++i)
        option(LeftColumn[i], i, 1);
    for (int i = 0; i < 5; ++i)
        option(RightColumn[i], i, 3);
    for (int i = 0; i < 10; ++i) {
        auto *marker = new QFrame;
        marker->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        marker->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 128);"));
        // Showing the markers moves no option button.
        QSizePolicy policy = marker->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        marker->setSizePolicy(policy);
        marker->hide();
        Shape1[size_t(i)] = marker;
        if (i < 5) {
            // A bar spanning the two graphs of a pair.
            marker->setFixedWidth(5);
            options->addWidget(marker, 2 * i, 0, 2, 1);
        } else {
            marker->setFixedSize(8, 8);
            options->addWidget(marker, i - 5, 2, Qt::AlignCenter);
        }
    }
    options->setColumnMinimumWidth(0, 6);
    options->setColumnMinimumWidth(2, 10);
    for (int n = 1; n <= 15; ++n) {
        group->addButton(options_[size_t(n)]);
        connect(options_[size_t(n)], &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                Option_Click(n);
        });
    }
    Check1 = named(new QCheckBox(QStringLiteral("Print 2 graphs")), "Check1");
    options->addWidget(Check1, 6, 3);
    v->addLayout(options);

    auto *rotation = new QHBoxLayout;
    Label3 = named(new QLabel(QStringLiteral("Rotation(°) from North for Axial Graphs")), "Label3");
    Rotaz = named(new QLineEdit(QStringLiteral("0")), "Rotaz");
    Rotaz->setFixedWidth(70);
    rotation->addWidget(Label3);
    rotation->addWidget(Rotaz);
    rotation->addStretch();
    v->addLayout(rotation);
    v->addStretch();

    auto *buttons = new QGridLayout;
    Command4 = named(new QPushButton(QStringLiteral("Range")), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("Sel. &Sets")), "Command1");
    CmdStampa = named(new QPushButton(QStringLiteral("&Print")), "CmdStampa");
    Command2 = named(new QPushButton(QStringLiteral("&Close")), "Command2");
    Command3 = named(new QPushButton(QStringLiteral(" Print Standard Data Packet and Graph")), "Command3");
    Command3->setMinimumHeight(2 * Command1->sizeHint().height());
    for (QPushButton *b : {Command4, Command1, CmdStampa, Command2, Command3})
        b->setAutoDefault(false);
    buttons->addWidget(Command4, 0, 0);
    buttons->addWidget(Command1, 0, 1);
    buttons->addWidget(CmdStampa, 1, 0);
    buttons->addWidget(Command2, 1, 1);
    buttons->addWidget(Command3, 2, 0, 1, 2);
    v->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &Grafici::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Grafici::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Grafici::Command4_Click);
    connect(CmdStampa, &QPushButton::clicked, this, &Grafici::CmdStampa_Click);
    connect(Command3, &QPushButton::clicked, this, &Grafici::Command3_Click);
    connect(Check1, &QCheckBox::toggled, this, &Grafici::Check1_Click);
    connect(Rotaz, &QLineEdit::textChanged, this, &Grafici::Rotaz_Change);
    return panel;
}

void Grafici::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(buildChartArea(), 1);
    // The panel keeps its width whatever the labels hold, so the chart does
    // not move from one graph to the next.
    QWidget *panel = buildPanel();
    panel->setFixedWidth(qMax(340, panel->sizeHint().width()));
    top->addWidget(panel);
    layout->addLayout(top, 1);
    Avvertimento = named(new QLineEdit, "Avvertimento");
    Avvertimento->setReadOnly(true);
    layout->addWidget(Avvertimento);
    CDialogGraf = new CommonDialog(this);
    CDialogGraf->setObjectName(QStringLiteral("CDialogGraf"));
    connect(Graph1, &ChartView::CursorMoved, this, &Grafici::CursorMoved);
}

QRadioButton *Grafici::Option(int n) const
{
    return n >= 1 && n <= 15 ? options_[size_t(n)] : nullptr;
}

int Grafici::selectedGraph() const
{
    for (int n = 1; n <= 15; ++n)
        if (options_[size_t(n)]->isChecked())
            return n;
    return 0;
}

GraphInput Grafici::input() const
{
    const MisuraCorrente m = insdati::current();
    return {m.zona, m.tubo, m.pipeFolder, Rotaz->text()};
}

void Grafici::Form_Load()
{
    adjustSize();
    CentraForm(this);
    chart_.clear();
    Graph1->render(chart_);
    drawn_ = GraphOption::None;
    GraphState &state = graphState();
    state.SelezioneFatta = false;
    state.ScalaManuale = false;
    // The rotation box starts at "0": so does the angle.
    state.Rotazione = 0.0;
    CmdStampa->setEnabled(false);
    const RecordQ28 header = insdati::current().header;
    ready_ = QStringLiteral("Ready to Print data of measure N° ") + header.num_int
             + QStringLiteral(" of ") + header.data_mis;
    Avvertimento->setText(ready_);
}

void Grafici::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first activation comes once the window is up.
    QTimer::singleShot(0, this, &Grafici::Form_Activate);
}

void Grafici::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Grafici::Form_Activate()
{
    if (activating_ || !isVisible())
        return;
    activating_ = true;
    if (!graphState().SelezioneFatta) {
        chooseSets();
        if (CmdStampa->isEnabled())
            select(GraphOption::Verticality, true);
    }
    const RecordQ28 header = insdati::current().header;
    lblZona->setText(header.Dzona + QLatin1Char(' ') + header.id_sondag);
    lblTubo->setText(header.dtubo);
    activating_ = false;
}

void Grafici::chooseSets()
{
    const GraphInput in = input();
    graf_mis chooser(in.zona, in.tubo, in.pipeFolder, this);
    if (!chooser.folderListed()) {
        // Said already; the chooser closes at once, as by its close box,
        // without showing an empty list.
        chooser.done(QDialog::Rejected);
        return;
    }
    execModal(&chooser);
    const bool ok = chooser.outcome() == graf_mis::Outcome::Ok;
    if (chooser.outcome() == graf_mis::Outcome::Closed)
        return;
    for (int n = 1; n <= 9; ++n)
        options_[size_t(n)]->setEnabled(ok);
    CmdStampa->setEnabled(ok);
    Command4->setEnabled(ok);
}

void Grafici::select(GraphOption graph, bool again)
{
    QRadioButton *b = options_[size_t(graph)];
    if (!b->isChecked())
        b->setChecked(true);
    else if (again)
        Option_Click(int(graph));
}

void Grafici::Command1_Click()
{
    // The hourglass over this window while the chooser is up.
    setCursor(Qt::WaitCursor);
    chooseSets();
    graphState().ScalaManuale = false;
    if (CmdStampa->isEnabled())
        select(GraphOption::Verticality, true);
    unsetCursor();
}

void Grafici::Command2_Click()
{
    reject();
}

void Grafici::Command4_Click()
{
    setCursor(Qt::WaitCursor);
    {
        scala dialog(this);
        execModal(&dialog);
    }
    graphState().ScalaManuale = true;
    // Only these graphs are drawn again; the others take the ranges at
    // their next drawing.
    using G = GraphOption;
    for (const G graph : {G::PointToPoint, G::AzimuthCumulative, G::Cumulative, G::CumulativeY,
                          G::CumulativeX, G::PointToPointY, G::PointToPointX}) {
        if (options_[size_t(graph)]->isChecked()) {
            Option_Click(int(graph));
            break;
        }
    }
    unsetCursor();
}

void Grafici::Check1_Click()
{
    for (QFrame *marker : Shape1)
        marker->setVisible(Check1->isChecked());
}

void Grafici::keyPressEvent(QKeyEvent *event)
{
    // No button is the cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

GraphWindowTexts Grafici::texts() const
{
    GraphWindowTexts t;
    t.caption = windowTitle();
    t.selectedGraph = selectedGraph();
    t.print2Graphs = Check1->isChecked();
    t.txtUmX = TxtUmX->text();
    t.txtUmY = TxtUmY->text();
    t.umTVX = UmTVX->text();
    t.umTVY = UmTVY->text();
    t.lblZona = lblZona->text();
    t.lblTubo = lblTubo->text();
    for (size_t i = 0; i < t.maxima.size(); ++i)
        t.maxima[i] = MaximaLabels{!Ris[i]->isHidden(), Ris[i]->text(), Prof[i]->text(), Az[i]->text()};
    return t;
}
