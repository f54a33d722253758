/*
 * Shows a conversion dialog: on the destination side it lists the archive's zones and the pipes of
 * the chosen zone, and on the source side it offers two drives and a file grid. The constructor
 * only builds and lays out the widgets. The zone and pipe lists are filled on the first show,
 * preselecting the zone and pipe of the archive window's current measurement. Reading enables the
 * controls and shows an emptied grid, and the selection buttons walk the grid rows and report the
 * selected-file count. The dialog closes itself when it loses activation after having been active.
 */
#include "acquisition/convers.h"

#include "archive/archivetree.h"
#include "archive/insdati.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "platform/gridcontrol.h"
#include "platform/msgbox.h"
#include "platform/centraform.h"
#include "platform/registry.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Creates a widget of type W from the given constructor arguments and names it; the caller passes
// the parent among the arguments, and the parent then owns the widget.
template <class W, class... Args>
W *named(const char *name, Args &&...args)
{
    auto *w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Chooses the entry of a box that equals text, letter case ignored.
bool chooseEntry(QComboBox *box, const QString &text)
{
    // An empty text returns false without touching the box, so a missing zone or pipe keeps the
    // current entry; among several equal entries the first wins.
    if (text.isEmpty())
        return false;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

convers::convers(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("convers"));
    setWindowTitle(QStringLiteral("Conversions Files From Old QLM Archives"));

    Frame1 = named<QGroupBox>("Frame1", QStringLiteral("  Drive Source "), this);
    dr_a = named<QRadioButton>("dr_a", QStringLiteral("Drive  A"), Frame1);
    dr_b = named<QRadioButton>("dr_b", QStringLiteral("Drive  B"), Frame1);
    Image1 = named<QLabel>("Image1", Frame1);
    auto *source = new QVBoxLayout(Frame1);
    source->addWidget(Image1);
    source->addWidget(dr_a);
    source->addWidget(dr_b);

    Frame2 = named<QGroupBox>("Frame2", QStringLiteral("  Drive  Destination "), this);
    Label4 = named<QLabel>("Label4", QStringLiteral("Hard Disk"), Frame2);
    Image2 = named<QLabel>("Image2", Frame2);
    Label1 = named<QLabel>("Label1", QStringLiteral("Zone"), Frame2);
    Combo1 = named<QComboBox>("Combo1", Frame2);
    Label2 = named<QLabel>("Label2", QStringLiteral(" Pipe"), Frame2);
    Combo2 = named<QComboBox>("Combo2", Frame2);
    Combo1->setMinimumWidth(180);
    Combo2->setMinimumWidth(180);
    auto *destination = new QGridLayout(Frame2);
    destination->addWidget(Image2, 0, 0);
    destination->addWidget(Label4, 0, 1);
    destination->addWidget(Label1, 1, 0);
    destination->addWidget(Combo1, 1, 1);
    destination->addWidget(Label2, 2, 0);
    destination->addWidget(Combo2, 2, 1);

    Label3 = named<QLabel>("Label3", QStringLiteral("Files on Floppy"), this);
    Grid1 = named<GridControl>("Grid1", this);
    Grid1->setVisible(false);
    Label5 = named<QLabel>("Label5", QStringLiteral("Total Files on Floppy"), this);
    tot_dis = named<QLabel>("tot_dis", this);
    Label7 = named<QLabel>("Label7", QStringLiteral("Totale Selected Files "), this);
    tot_sel = named<QLabel>("tot_sel", this);

    Command5 = named<QPushButton>("Command5", QStringLiteral("&Read"), this);
    Command2 = named<QPushButton>("Command2", QStringLiteral("&Select All"), this);
    Command3 = named<QPushButton>("Command3", QStringLiteral("&Deselect All"), this);
    Command1 = named<QPushButton>("Command1", QStringLiteral("Start &Conversion"), this);
    Command4 = named<QPushButton>("Command4", QStringLiteral("C&lose"), this);
    // Auto-default is off so that Enter does not press whichever button has focus.
    for (QPushButton *b : {Command5, Command2, Command3, Command1, Command4})
        b->setAutoDefault(false);
    // Choosing and converting files wait for the floppy to be read.
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command1->setEnabled(false);

    // activated fires only on a user's choice, so Form_Activate calls Combo1_Click itself after
    // changing the index in code.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command5, &QPushButton::clicked, this, &convers::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &convers::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &convers::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &convers::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &convers::Command4_Click);
    connect(Grid1, &GridControl::click, this, &convers::Grid1_Click);
    connect(dr_a, &QRadioButton::clicked, this, &convers::dr_a_Click);
    connect(dr_b, &QRadioButton::clicked, this, &convers::dr_b_Click);

    auto *top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame2, 1);
    auto *counts = new QGridLayout;
    counts->addWidget(Label5, 0, 0);
    counts->addWidget(tot_dis, 0, 1);
    counts->addWidget(Label7, 1, 0);
    counts->addWidget(tot_sel, 1, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Command5, Command2, Command3, Command1, Command4})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label3);
    layout->addWidget(Grid1, 1);
    layout->addLayout(counts);
    layout->addLayout(buttons);

    // Form_Load
    adjustSize();
    // The dialog is centred after adjustSize so the final size is used; the lists are filled
    // later, on the first show.
    CentraForm(this);
}

void convers::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show; the flag makes Form_Activate run only on the first one.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void convers::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Only activation changes matter. wasActive_ keeps the inactive state before the first
    // activation from closing the window, and the reject is queued with a zero timer so it runs
    // after this handler returns.
    if (event->type() != QEvent::ActivationChange)
        return;
    // The window closes as soon as another window becomes the active one.
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_ && isVisible())
        QTimer::singleShot(0, this, &QDialog::reject);
}

void convers::Form_Activate()
{
    // Drive A is the default source.
    dr_a->setChecked(true);
    zone_in_directory();
    // With no zones there is no destination to pick: a message is shown and the reject is queued
    // so it runs after the show event has finished.
    if (Combo1->count() == 0) {
        MsgBox(QStringLiteral("Impossible to find zone and pipe !"), vb::vbCritical);
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // The first zone and its pipes are loaded first, so both lists are filled even when the
    // archive's zone is not found.
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    // Then the zone and pipe the archive window shows, the pipes listed
    // being those of that zone.
    const MisuraCorrente m = insdati::current();
    // Pipes are reloaded only when the archive's zone was found, so Combo2 always lists the pipes
    // of the zone shown; if the pipe has no match, the first pipe stays chosen.
    if (chooseEntry(Combo1, m.zona))
        Combo1_Click();
    chooseEntry(Combo2, m.tubo);
}

void convers::zone_in_directory()
{
    Combo1->clear();
    Combo1->addItems(ArchiveTree::zones());
}

void convers::tubi_in_zone(const QString &zone)
{
    // This appends without clearing; Combo1_Click clears Combo2 first.
    Combo2->addItems(ArchiveTree::pipes(zone));
}

void convers::Combo1_Click()
{
    Combo2->clear();
    // A negative index means Combo1 is empty, and Combo2 is then left cleared.
    if (Combo1->currentIndex() < 0)
        return;
    tubi_in_zone(Combo1->currentText());
    if (Combo2->count() > 0)
        Combo2->setCurrentIndex(0);
}

void convers::attiva_tasti(bool on)
{
    // Enables or disables every button, both drives, both lists and the grid together.
    for (QWidget *w : std::initializer_list<QWidget *>{Command5, Command2, Command3, Command1,
                                                       Command4, dr_a, dr_b, Combo1, Combo2, Grid1})
        w->setEnabled(on);
}

void convers::Command5_Click()
{
    // Enabling everything is what lifts the initial disabled state of the selection and conversion
    // buttons; the grid is emptied and shown, and no rows are filled here.
    attiva_tasti(true);
    Grid1->clearCells();
    Grid1->setVisible(true);
}

void convers::Command2_Click()
{
    // The loop starts past the fixed header rows and makes each row current in column 0 in turn;
    // the total comes from files_selezionati, which returns 0.
    for (int r = Grid1->fixedRows(); r < Grid1->rows(); ++r) {
        Grid1->setRow(r);
        Grid1->setCol(0);
    }
    tot_sel->setText(formatMask(files_selezionati(), QStringLiteral("###,###,##0"),
                                Separators::Locale));
}

void convers::Command3_Click()
{
    // This makes the same pass over the rows as Select All, but sets the count to "0" directly.
    for (int r = Grid1->fixedRows(); r < Grid1->rows(); ++r) {
        Grid1->setRow(r);
        Grid1->setCol(0);
    }
    tot_sel->setText(QStringLiteral("0"));
}

void convers::Grid1_Click()
{
    // A negative mouse row means the click was not on a row, so the current cell stays and only
    // the count is refreshed.
    if (Grid1->mouseRow() >= 0) {
        Grid1->setRow(Grid1->mouseRow());
        Grid1->setCol(0);
    }
    tot_sel->setText(formatMask(files_selezionati(), QStringLiteral("###,###,##0"),
                                Separators::Locale));
}

void convers::Command1_Click()
{
}

void convers::dr_a_Click()
{
}

void convers::dr_b_Click()
{
}

void convers::Command4_Click()
{
    // Closing rejects the dialog, as a lost activation does.
    reject();
}
