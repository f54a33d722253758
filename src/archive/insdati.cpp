// The archive window: its controls, the three lists with their cascade and
// the enabled states of lists and buttons.
#include "archive/insdati.h"

#include "archive/archivetree.h"
#include "archive/costanti.h"
#include "archive/programend.h"
#include "archive/refusednames.h"
#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/safewrite.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/listcontrol.h"
#include "platform/msgbox.h"
#include "platform/named.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
QLineEdit *box(const char *name, int maxLength = 0)
{
    auto *e = named(new QLineEdit, name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QLabel *label(const QString &text, const char *name)
{
    return named(new QLabel(text), name);
}
} // namespace

insdati::insdati(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("insdati"));
    setWindowTitle(QStringLiteral("Archived Measurements"));
    build();
    installFilters();
    Form_Load();
}

insdati::~insdati() = default;

void insdati::build()
{
    Label1 = label(QStringLiteral("Archived Zone"), "Label1");
    Label2 = label(QStringLiteral("Archived Pipes"), "Label2");
    Label3 = label(QStringLiteral("Archived Sets"), "Label3");
    List1 = named(new ListControl, "List1");
    List2 = named(new ListControl, "List2");
    List3 = named(new ListControl, "List3");

    zona = box("zona");
    tubo = box("tubo");
    Misura = box("Misura");
    zona->setText(QStringLiteral("Zona"));
    tubo->setText(QStringLiteral("Tubo"));
    Misura->setText(QStringLiteral("Misura"));
    for (QLineEdit *hidden : {zona, tubo, Misura})
        hidden->setVisible(false);

    lblMsg = label(QString(), "lblMsg");
    lblMsg->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    id_sondag = box("id_sondag");
    data_mis = box("data_mis", 10);
    data_ori = box("data_ori", 10);
    quota_tubo = box("quota_tubo");
    corr_ang = box("corr_ang");
    num_lett = box("num_lett", 4);
    sonda_usa = box("sonda_usa");
    corr_a = box("corr_a");
    corr_b = box("corr_b");
    g_4 = named(new QRadioButton(QStringLiteral("&4")), "g_4");
    g_2 = named(new QRadioButton(QStringLiteral("&2")), "g_2");
    g_1 = named(new QRadioButton(QStringLiteral(" &1")), "g_1");
    g_2->setChecked(true);
    spiral = named(new QCheckBox, "spiral");
    corr_azi = box("corr_azi");
    id_tubo = box("id_tubo");
    dtubo = box("dtubo", 10);
    num_int = box("num_int", 10);
    Dzona = box("Dzona", 25);
    passo_son = box("passo_son");
    passo_son->setReadOnly(true);

    // Survey fields start empty for a new measurement; site fields carry over.
    surveyFields_ = {data_mis, corr_ang, sonda_usa, corr_a, corr_b, num_int};
    siteFields_ = {id_sondag, data_ori, quota_tubo, num_lett, corr_azi, id_tubo, dtubo, Dzona};
    for (QLineEdit *e : surveyFields_)
        e->setProperty("Tag", QStringLiteral("O"));
    for (QLineEdit *e : siteFields_)
        e->setProperty("Tag", QStringLiteral("S"));

    Command4 = named(new QPushButton(QStringLiteral("&New Directory")), "Command4");
    Command8 = named(new QPushButton(QStringLiteral("C&ostants")), "Command8");
    Command2 = named(new QPushButton(QStringLiteral("&Delete")), "Command2");
    Command6 = named(new QPushButton(QStringLiteral("New Measure")), "Command6");
    Command3 = named(new QPushButton(QStringLiteral("&Data/Calc.")), "Command3");
    Command9 = named(new QPushButton(QStringLiteral("&Graphs")), "Command9");
    Command7 = named(new QPushButton(QStringLiteral("&RS232")), "Command7");
    cmdImp = named(new QPushButton(QStringLiteral("CNR &SIA")), "cmdImp");
    Command1 = named(new QPushButton(QStringLiteral("&Conversion")), "Command1");
    Command5 = named(new QPushButton(QStringLiteral("&Close")), "Command5");
    Command7->setEnabled(false);

    // Lists across the top, descriptions and the message line to their right.
    auto *top = new QHBoxLayout;
    const QList<QPair<QLabel *, ListControl *>> lists = {{Label1, List1}, {Label2, List2}, {Label3, List3}};
    for (const auto &[heading, list] : lists) {
        // A screen reader names each list by the caption over it.
        list->setAccessibleName(heading->text());
        auto *col = new QVBoxLayout;
        col->addWidget(heading);
        col->addWidget(list);
        top->addLayout(col);
    }
    auto *descr = new QVBoxLayout;
    descr->addWidget(label(QStringLiteral("ZONE"), "LabelZona"));
    descr->addWidget(Dzona);
    descr->addWidget(label(QStringLiteral("PIPE"), "LabelTubo"));
    descr->addWidget(dtubo);
    descr->addWidget(lblMsg);
    descr->addStretch();
    descr->addWidget(zona);
    descr->addWidget(tubo);
    descr->addWidget(Misura);
    top->addLayout(descr);
    // The descriptions get the room of a list: a zone's takes 25 characters.
    for (int i = 0; i < top->count(); ++i)
        top->setStretch(i, 1);

    // The header frame: two columns of fields.
    SSFrame2 = named(new QGroupBox, "SSFrame2");
    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("Nr of Measure"), num_int);
    left->addRow(QStringLiteral("Date"), data_mis);
    left->addRow(QStringLiteral("Origin Date"), data_ori);
    left->addRow(QStringLiteral("Quote"), quota_tubo);
    left->addRow(QStringLiteral("Azimuth Correction (from North)"), corr_azi);
    left->addRow(QStringLiteral("Step "), passo_son);
    left->addRow(QStringLiteral("Step Number"), num_lett);
    left->addRow(QStringLiteral("Spiral Sensor"), spiral);
    auto *right = new QFormLayout;
    right->addRow(QStringLiteral("Probe ID"), sonda_usa);
    right->addRow(QStringLiteral("Probe Angular Correction"), corr_ang);
    right->addRow(QStringLiteral("Sensor A Sensitivity"), corr_a);
    right->addRow(QStringLiteral("Sensor B Sensitivity"), corr_b);
    auto *slides = new QHBoxLayout;
    slides->addWidget(g_4);
    slides->addWidget(g_2);
    slides->addWidget(g_1);
    slides->addStretch();
    right->addRow(QStringLiteral("Number of Slides"), slides);
    right->addRow(QStringLiteral("Zone ID"), id_sondag);
    right->addRow(QStringLiteral("Pipe ID"), id_tubo);
    // Tight enough for the window to keep its size of 660 x 553 pixels
    // (less the menu bar) with the usual 9-point font, and to fit a
    // 640 x 480 screen.
    for (QFormLayout *form : {left, right}) {
        form->setVerticalSpacing(2);
        form->setHorizontalSpacing(6);
    }
    auto *frame = new QHBoxLayout(SSFrame2);
    frame->setContentsMargins(6, 4, 6, 4);
    frame->setSpacing(8);
    frame->addLayout(left);
    frame->addLayout(right);

    // The nine buttons share the row in proportion to their captions: each
    // shows its whole caption while the row has room for them, and no
    // button is ever pushed out of the window when it has not.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    for (QPushButton *b : {Command4, Command8, Command2, Command6, Command3, Command9, Command7,
                           cmdImp, Command1}) {
        const int caption = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&')));
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumWidth(std::min(caption, 40));
        buttons->addWidget(b, caption + 8);
    }

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);
    main->setSpacing(4);
    main->addLayout(top, 1);
    main->addWidget(SSFrame2);
    main->addLayout(buttons);
    main->addWidget(Command5);

    connect(List1, &ListControl::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List1_Click();
    });
    connect(List2, &ListControl::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List2_Click();
    });
    connect(List3, &ListControl::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List3_Click();
    });
    connect(List3, &ListControl::rowDoubleClicked, this, [this]() { List3_DblClick(); });

    connect(Command4, &QPushButton::clicked, this, &insdati::Command4_Click);
    connect(Command8, &QPushButton::clicked, this, &insdati::Command8_Click);
    connect(Command2, &QPushButton::clicked, this, &insdati::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &insdati::Command6_Click);
    connect(Command3, &QPushButton::clicked, this, &insdati::Command3_Click);
    connect(Command9, &QPushButton::clicked, this, &insdati::Command9_Click);
    connect(Command7, &QPushButton::clicked, this, &insdati::Command7_Click);
    connect(cmdImp, &QPushButton::clicked, this, &insdati::cmdImp_Click);
    connect(Command1, &QPushButton::clicked, this, &insdati::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &insdati::Command5_Click);
}

void insdati::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_QueryUnload();
}

void insdati::Form_QueryUnload()
{
    // The main window has asked its question before it closes this window;
    // any other way of closing the working window ends the program as well.
    ProgramEnd::now();
}

void insdati::Form_Load()
{
    prog().DatiModificati = false;
    zone_in_directory();
    if (List1->count() == 0 && List2->count() == 0 && List3->count() == 0)
        setState(State::EmptyArchive);
    if (List1->count() > 0)
        selectRow(List1, 0);
}

namespace {
// Shows items in the list, no entry selected. A list refilled after one
// entry came or went (a measurement stored or deleted) changes by that
// entry only: a pipe may list many thousands.
void fill(ListControl *list, QStringList items)
{
    const QSignalBlocker block(list);
    list->setCurrentRow(-1);
    const int shown = list->count();
    const qsizetype wanted = items.size();
    if (shown > 0 && std::abs(wanted - shown) <= 1) {
        int i = 0;
        while (i < shown && i < wanted && list->text(i) == items.at(i))
            ++i;
        // What follows the first difference must match once the entry that
        // came or went is passed over.
        const int offset = int(wanted) - shown; // 1 came, -1 went, 0 neither
        bool rest = true;
        for (int j = i + std::max(0, -offset); rest && j < shown; ++j)
            rest = list->text(j) == items.at(j + offset);
        if (rest) {
            if (offset == 1)
                list->insertItem(i, items.at(i));
            else if (offset == -1)
                list->removeItem(i);
            if (offset != 0 || i == shown)
                return;
        }
    }
    list->setItems(std::move(items));
}
} // namespace

void insdati::zone_in_directory()
{
    QStringList refused;
    fill(List1, ArchiveTree::zones(&refused));
    reportRefusedNames(DirDati(), refused);
}

void insdati::tubi_in_zone()
{
    QStringList refused;
    const QString zone = List1->currentText();
    fill(List2, ArchiveTree::pipes(zone, &refused));
    reportRefusedNames(DirZona(zone), refused);
}

void insdati::misure_in_tubi()
{
    misure_in_tubi(FolderListing(pipeFolder()));
}

void insdati::misure_in_tubi(FolderListing &&pipe)
{
    listMeasurements(std::move(pipe));
    if (List3->count() == 0)
        clearFields(true);
    stateFromMeasurements();
}

void insdati::listMeasurements(FolderListing &&pipe)
{
    // Listed anew, the measurements may be others than the numbers kept.
    numbers_.forget();
    // What an interrupted write left in the pipe folder is finished or
    // cleared before anything of the pipe is read; files it could not
    // restore are told of.
    if (hasInterruptedWrites(pipe))
        finishInterruptedWritesIn(pipe, WrittenFolder::Archive);
    showMeasurements(std::move(pipe));
    reportDamagedGroups();
}

void insdati::showMeasurements(FolderListing &&pipe)
{
    const QString folder = pipe.folder();
    const QStringList leftOut = pipe.leftOut();
    const QList<int> numbered = ArchiveTree::numberedIn(pipe);
    // The listing's names become the list's entries.
    QStringList measurements = ArchiveTree::measurementsIn(std::move(pipe));
    numbers_.listed(numbered, measurements);
    fill(List3, std::move(measurements));
    reportRefusedNames(folder, leftOut);
}

void insdati::stateFromMeasurements()
{
    if (List3->count() > 0)
        setState(State::PipeWithMeasurements);
    else if (List2->currentRow() < 0)
        setState(State::ZoneWithoutPipes);
    else
        setState(State::PipeWithoutMeasurements);
}

void insdati::selectRow(ListControl *list, int row)
{
    {
        const QSignalBlocker block(list);
        list->setCurrentRow(row);
    }
    if (row < 0)
        return;
    if (list == List1)
        List1_Click();
    else if (list == List2)
        List2_Click();
    else if (list == List3)
        List3_Click();
}

void insdati::List1_Click()
{
    zona->setText(List1->currentText());
    tubo->clear();
    Misura->setText(QStringLiteral("0"));
    tubi_in_zone();
    if (List2->count() > 0) {
        // The pipe's selection lists and selects its measurements.
        selectRow(List2, 0);
        return;
    }
    misure_in_tubi();
    AzzeraTesti();
    passo_s.clear();
    prof_p_l.clear();
    unitCode_.clear();
    passo_son->clear();
}

void insdati::List2_Click()
{
    tubo->setText(List2->currentText());
    Misura->setText(QStringLiteral("0"));
    misure_in_tubi();
    if (List3->count() > 0)
        selectRow(List3, 0);
    readPipeConstants();
}

void insdati::List3_Click()
{
    leggi_e_riporta();
    Misura->setText(List3->currentText());
}

void insdati::List3_DblClick()
{
    const QString measurement = List3->currentText();
    if (measurement.isEmpty())
        return;
    // A double-click is how an item is opened elsewhere: an Enter after it
    // must not delete the survey.
    answerQ28_ = MsgBox(QStringLiteral("Do you want to delete the file : ") + measurement,
                          vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2);
    if (answerQ28_ == vb::vbYes)
        elimina_file();
}

void insdati::readPipeConstants()
{
    const QString folder = pipeFolder();
    if (folder.isEmpty())
        return;
    const QString path = ArchiveTree::constantsFile(folder);
    RecordCostanti c;
    const int err = readConstants(path, c);
    if (err) {
        if (err == Err::FileNotFound || err == Err::PathNotFound)
            MsgBox(QStringLiteral("File not found : ") + QDir::toNativeSeparators(path),
                   vb::vbExclamation);
        else
            showErrorNumber(err);
        unitCode_.clear();
        passo_s.clear();
        prof_p_l.clear();
        passo_son->clear();
        return;
    }
    unitCode_ = c.UnMis;
    passo_s = c.passo_s;
    prof_p_l = c.prof_p_l;
    passo_son->setText(passo_s);
}

void insdati::constantsConfirmed(const QString &unMis, const QString &passo, const QString &depth)
{
    unitCode_ = unMis;
    passo_s = passo;
    prof_p_l = depth;
    passo_son->setText(passo);
}

QString insdati::pipeFolder() const
{
    return ArchiveTree::pipeFolder(List1->currentText(), List2->currentText());
}

void insdati::lockLists(bool locked)
{
    for (ListControl *l : {List1, List2, List3})
        l->setEnabled(!locked);
}

void insdati::setState(State s)
{
    state_ = s;
    struct Row {
        QPushButton *button;
        bool on[5]; // EmptyArchive, ZoneWithoutPipes, PipeWithoutMeasurements, PipeWithMeasurements, NewMeasurement
    };
    const Row rows[] = {
        // A zone without pipes keeps "C&ostants" (the dialog says that no
        // constants are available) but nothing that would work on a pipe.
        {Command8, {false, true, true, true, false}},
        {Command2, {false, false, true, true, false}},
        {Command6, {false, false, true, true, false}},
        {Command3, {false, false, false, true, true}},
        {Command9, {false, false, false, true, false}},
        {Command7, {false, false, false, false, true}},
        {cmdImp, {false, false, false, false, true}},
        {Command1, {false, true, true, true, false}},
    };
    const int i = int(s);
    for (const Row &r : rows)
        r.button->setEnabled(r.on[i]);
    Command5->setEnabled(true);
    // Setting a pipe state leaves "&New Directory" and the lists as they were.
    if (s == State::EmptyArchive) {
        Command4->setEnabled(true);
        lockLists(false);
    } else if (s == State::NewMeasurement) {
        Command4->setEnabled(false);
        lockLists(true);
    }
}
