/*
 * Builds the constants dialog in code and reads the selected pipe's constants file from the
 * constructor through Form_Load. A read failure shows a message, clears loaded_, and showEvent
 * then rejects the dialog as soon as it appears. Confirm formats the two typed values and writes
 * them with unit "M". Only when that write succeeds does it pass the same three strings to the
 * archive window and accept.
 */
#include "archive/costa.h"

#include "archive/archivetree.h"
#include "archive/costanti.h"
#include "archive/insdati.h"
#include "common/errors.h"
#include "platform/keypressfilter.h"
#include "platform/msgbox.h"
#include "platform/centraform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

Costa::Costa(insdati &archive, QWidget *parent) : QDialog(parent), archive_(archive)
{
    setObjectName(QStringLiteral("Costa"));
    setWindowTitle(QStringLiteral("Costant"));

    // The lambda returns the widget with its own type, so each field keeps its exact pointer type
    // after its object name is set.
    auto make = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    Label1 = make(new QLabel(QStringLiteral("N.B. Insert measures in Meters")), "Label1");
    Label3 = make(new QLabel(QStringLiteral("Step in Meters")), "Label3");
    passo = make(new QLineEdit, "passo");
    Label2 = make(new QLabel(QStringLiteral("First Step Depth")), "Label2");
    Prof = make(new QLineEdit, "Prof");
    UnMis[0] = make(new QRadioButton(QStringLiteral("Inches")), "UnMis_0");
    UnMis[1] = make(new QRadioButton(QStringLiteral("Meters")), "UnMis_1");
    Command1 = make(new QPushButton(QStringLiteral("&Confirm")), "Command1");
    Command2 = make(new QPushButton(QStringLiteral("&Cancel")), "Command2");
    // With auto-default off, focusing a button does not make it the one that Enter presses.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    KeyPressFilter::install(passo, QStringLiteral("NV"), 2, 4);
    KeyPressFilter::install(Prof, QStringLiteral("NV"), 2, 4);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(passo, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Prof, 2, 1);
    auto *units = new QHBoxLayout;
    units->addWidget(UnMis[0]);
    units->addWidget(UnMis[1]);
    grid->addLayout(units, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(UnMis[0], &QRadioButton::clicked, this, [this]() { UnMis_Click(0); });
    connect(UnMis[1], &QRadioButton::clicked, this, [this]() { UnMis_Click(1); });
    connect(Command1, &QPushButton::clicked, this, &Costa::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Costa::Command2_Click);

    // Form_Load runs before the dialog is shown, so loaded() is already known to the caller once
    // construction returns.
    Form_Load();
}

void Costa::Form_Load()
{
    // loaded_ starts true, and each failure path below sets it back to false.
    loaded_ = true;
    adjustSize();
    CentraForm(this);

    const QString folder = archive_.pipeFolder();
    // An empty pipe folder gives an empty file_, which is treated as FileNotFound, so
    // readConstants is never called with an empty path.
    file_ = folder.isEmpty() ? QString() : ArchiveTree::constantsFile(folder);
    RecordCostanti c;
    const int err = file_.isEmpty() ? Err::FileNotFound : readConstants(file_, c);
    if (err == Err::FileNotFound || err == Err::PathNotFound) {
        MsgBox(QStringLiteral("Constant not available !"), vb::vbCritical);
        loaded_ = false;
        return;
    }
    if (err) {
        MsgBox(QStringLiteral("Error n° ") + QString::number(err), vb::vbCritical);
        loaded_ = false;
        return;
    }
    // Only the exact code "M" checks Meters. Any other code, including an empty one, checks
    // Inches.
    if (c.UnMis == QLatin1String("M")) {
        UnMis[1]->setChecked(true);
        Label3->setText(QStringLiteral("Meters"));
    } else {
        UnMis[0]->setChecked(true);
        Label3->setText(QStringLiteral("Inches"));
    }
    passo->setText(c.passo_s);
    Prof->setText(c.prof_p_l);
}

void Costa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The reject is queued to the event loop, so it runs after the show has finished and the
    // dialog closes right away.
    if (!loaded_)
        QTimer::singleShot(0, this, &QDialog::reject);
}

void Costa::UnMis_Click(int index)
{
    // This changes only the label; the typed values are never converted.
    Label3->setText(index == 0 ? QStringLiteral("Step in inches") : QStringLiteral("Step in meters"));
}

void Costa::Command1_Click()
{
    // Typed in metres whatever the option says: no conversion.
    const QString step = formattedConstant(passo->text(), false);
    // The step is formatted from the double, while the depth is held as a 32-bit float first. For
    // example, "1,5" becomes "1.5000".
    const QString depth = formattedConstant(Prof->text(), true);
    const QString unit = QStringLiteral("M");
    // On a write error the dialog stays open and the archive window is not told.
    if (const int err = writeConstants(file_, {unit, step, depth})) {
        MsgBox(QStringLiteral("Error n° ") + QString::number(err), vb::vbCritical);
        return;
    }
    archive_.constantsConfirmed(unit, step, depth);
    accept();
}

void Costa::Command2_Click()
{
    reject();
}
