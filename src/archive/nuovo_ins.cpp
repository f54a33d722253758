/*
 * Dialog that collects a step, a first-step depth, a unit choice and zone and pipe names, then
 * asks ArchiveTree::createPipe to make the pipe with a RecordCostanti built from them. Confirm
 * checks in order (step and depth present, then each name by ArchiveTree::isValidName) and stops
 * at the first failure with a message, leaving the dialog open. Only a Created outcome sets the
 * shared static NuovaZona and accepts. Every other close goes through reject(), which clears it,
 * so a reader after exec() sees a zone only after a creation.
 */
#include "archive/nuovo_ins.h"

#include "archive/archivetree.h"
#include "archive/costanti.h"
#include "platform/keypressfilter.h"
#include "platform/msgbox.h"
#include "platform/centraform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Starts empty; only a Created outcome in Command1_Click and reject() change it, and its value
// carries over from one dialog to the next.
QString nuovo_ins::NuovaZona;

nuovo_ins::nuovo_ins(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("nuovo_ins"));
    setWindowTitle(QStringLiteral("New Directory"));

    // Sets the Qt object name and hands the widget back with its own type, so each member is
    // built, named and stored in one line.
    auto make = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    Label1 = make(new QLabel(QStringLiteral("Unity :")), "Label1");
    Option1 = make(new QRadioButton(QStringLiteral("Meters")), "Option1");
    Option2 = make(new QRadioButton(QStringLiteral("Inches")), "Option2");
    // Meters is the starting choice, matching Label2's first text and the "M" branch of
    // Command1_Click.
    Option1->setChecked(true);
    Label2 = make(new QLabel(QStringLiteral("Step in meters :")), "Label2");
    passo = make(new QLineEdit, "passo");
    Label5 = make(new QLabel(QStringLiteral("First Step Depth :")), "Label5");
    Prof = make(new QLineEdit, "Prof");
    Label3 = make(new QLabel(QStringLiteral("Directory Zone :")), "Label3");
    zona = make(new QLineEdit, "zona");
    zona->setMaxLength(20);
    Label4 = make(new QLabel(QStringLiteral("Directory Pipe :")), "Label4");
    tubo = make(new QLineEdit, "tubo");
    tubo->setMaxLength(8);
    Command1 = make(new QPushButton(QStringLiteral("&Confirm")), "Command1");
    Command2 = make(new QPushButton(QStringLiteral("&Cancel")), "Command2");
    // With auto-default off, no button becomes the dialog's default on its own, so Enter in a
    // field presses neither Confirm nor Cancel.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    KeyPressFilter::install(passo, QStringLiteral("NV"), 5, 3);
    KeyPressFilter::install(Prof, QStringLiteral("NV"), 5, 3);

    auto *grid = new QGridLayout(this);
    auto *units = new QHBoxLayout;
    units->addWidget(Option1);
    units->addWidget(Option2);
    grid->addWidget(Label1, 0, 0);
    grid->addLayout(units, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(passo, 1, 1);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(Prof, 2, 1);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(zona, 3, 1);
    grid->addWidget(Label4, 4, 0);
    grid->addWidget(tubo, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, 5, 0, 1, 2);

    // Focus runs from the step through the names to the units and buttons; construction ends by
    // putting focus on the step.
    setTabOrder(passo, Prof);
    setTabOrder(Prof, zona);
    setTabOrder(zona, tubo);
    setTabOrder(tubo, Option1);
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Command1);
    setTabOrder(Command1, Command2);

    connect(Option1, &QRadioButton::clicked, this, &nuovo_ins::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &nuovo_ins::Option2_Click);
    connect(Command1, &QPushButton::clicked, this, &nuovo_ins::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &nuovo_ins::Command2_Click);

    // The layout sets the size before CentraForm, so centring uses the final size.
    adjustSize();
    CentraForm(this);
    passo->setFocus();
}

void nuovo_ins::Option1_Click()
{
    // Only the label changes: a step already typed is kept as it is when the unit is switched.
    Label2->setText(QStringLiteral("Step in meters"));
    passo->setFocus();
}

void nuovo_ins::Option2_Click()
{
    Label2->setText(QStringLiteral("Step in inches"));
    passo->setFocus();
}

void nuovo_ins::Command1_Click()
{
    if (passo->text().isEmpty() || Prof->text().isEmpty()) {
        MsgBox(QStringLiteral("Insert step and depth !"), vb::vbExclamation | vb::vbOKOnly);
        return;
    }
    // Names that cannot be archive folders are refused before anything is made.
    if (!ArchiveTree::isValidName(zona->text())) {
        MsgBox(QStringLiteral("Zone name not valid !"), vb::vbExclamation | vb::vbOKOnly);
        zona->setFocus();
        return;
    }
    if (!ArchiveTree::isValidName(tubo->text())) {
        MsgBox(QStringLiteral("Pipe name not valid !"), vb::vbExclamation | vb::vbOKOnly);
        tubo->setFocus();
        return;
    }
    // Step and depth are kept as text; with Inches chosen they go through inchesToMetres, and
    // UnMis records the choice ("P" for Option2, "M" otherwise).
    RecordCostanti c;
    if (Option2->isChecked()) {
        c.UnMis = QStringLiteral("P");
        c.passo_s = inchesToMetres(passo->text());
        c.prof_p_l = inchesToMetres(Prof->text());
    } else {
        c.UnMis = QStringLiteral("M");
        c.passo_s = passo->text();
        c.prof_p_l = Prof->text();
    }
    // createPipe can still refuse either name and reports which, so the cases below repeat the
    // messages of the checks above.
    const ArchiveTree::PipeCreation outcome = ArchiveTree::createPipe(zona->text(), tubo->text(), c);
    switch (outcome.kind) {
    case ArchiveTree::PipeCreation::Created:
        // Set before accept() so that it holds the zone once exec() has returned.
        NuovaZona = zona->text();
        accept();
        return;
    // This and every later refusal keep the dialog open with the fields as typed, for the user to
    // correct.
    case ArchiveTree::PipeCreation::PipeExists:
        MsgBox(QStringLiteral("Pipe already existing !"), vb::vbExclamation | vb::vbOKOnly);
        return;
    case ArchiveTree::PipeCreation::InvalidZoneName:
        MsgBox(QStringLiteral("Zone name not valid !"), vb::vbExclamation | vb::vbOKOnly);
        return;
    case ArchiveTree::PipeCreation::InvalidPipeName:
        MsgBox(QStringLiteral("Pipe name not valid !"), vb::vbExclamation | vb::vbOKOnly);
        return;
    case ArchiveTree::PipeCreation::Failed:
        // Nothing of this attempt is left on disk; the dialog stays open.
        showErrorNumber(outcome.errNo);
        return;
    }
}

void nuovo_ins::Command2_Click()
{
    reject();
}

void nuovo_ins::reject()
{
    // Cleared before closing, so a zone from an earlier creation never survives a cancel, Escape
    // or window close.
    NuovaZona.clear();
    QDialog::reject();
}
