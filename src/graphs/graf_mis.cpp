/*
 * Lets the operator pick rows from the pipe folder's calculated measurements for the graphs. The
 * constructor builds the list and buttons, then riempi_list1 fills the list from setLines. Each
 * row's base name and date are kept in item data roles, so sorting the list does not part them
 * from their text. Each selection change runs List1_Click, which caps the selection and rewrites
 * graphState().Sets from the selected rows in list order. The buttons record an Outcome before
 * closing, and done sets SelezioneFatta whichever way the dialog closes.
 */
#include "graphs/graf_mis.h"

#include "archive/refusednames.h"
#include "common/errors.h"
#include "common/graphstate.h"
#include "graphs/setlist.h"
#include "platform/centraform.h"
#include "platform/msgbox.h"
#include "platform/named.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Item data roles holding a row's base name and date, read back in List1_Click to build each
// SetRow.
constexpr int BaseRole = Qt::UserRole;
constexpr int DateRole = Qt::UserRole + 1;
} // namespace

graf_mis::graf_mis(const QString &zona, const QString &tubo, const QString &pipeFolder,
                   QWidget *parent)
    : QDialog(parent), zona_(zona), tubo_(tubo), pipeFolder_(pipeFolder)
{
    setObjectName(QStringLiteral("graf_mis"));
    setWindowTitle(QStringLiteral("Processed Sets "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    Label1 = named(new QLabel(QStringLiteral("Set            Date          Origin Date")), "Label1");
    Label1->setFont(mono);
    List1 = named(new QListWidget, "List1");
    List1->setFont(mono);
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setSortingEnabled(true);
    // A screen reader names the list by the window's title, and its lines
    // by the caption over their columns.
    List1->setAccessibleName(windowTitle().trimmed());
    List1->setAccessibleDescription(Label1->text().simplified());
    List1->setMinimumSize(360, 220);
    Command1 = named(new QPushButton(QStringLiteral("O&k")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("&Cancel")), "Command2");
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    // Stays off until List1_Click finds a selected line.
    Command1->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(List1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    setTabOrder(List1, Command1);
    setTabOrder(Command1, Command2);

    connect(List1, &QListWidget::itemSelectionChanged, this, &graf_mis::List1_Click);
    connect(Command1, &QPushButton::clicked, this, &graf_mis::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &graf_mis::Command2_Click);

    // Load
    adjustSize();
    CentraForm(this);
    riempi_list1();
}

void graf_mis::riempi_list1()
{
    // Blocks itemSelectionChanged while the list is cleared and filled, so List1_Click cannot
    // rewrite Sets from a half-filled list.
    const QSignalBlocker quiet(List1);
    List1->clear();
    const SetLines found = setLines(pipeFolder_);
    // Set before any message, so the caller can check folderListed right after construction and
    // skip showing the chooser.
    folderListed_ = found.unlisted.isEmpty();
    if (!folderListed_) {
        // The folder could not be listed: an empty list would say the pipe
        // has no calculated measurement.
        MsgBox(errorMessage(found.error) + QStringLiteral("\n\n")
                   + QDir::toNativeSeparators(found.unlisted),
               vb::vbCritical);
        return;
    }
    // These two error numbers are reported as the index file missing, naming that file; any other
    // nonzero error goes to showErrorNumber. In both cases the list stays empty.
    if (found.error == 53 || found.error == 76) {
        MsgBox(QStringLiteral("File not found : ") + QDir::toNativeSeparators(found.indexFile),
               vb::vbExclamation);
        return;
    }
    if (found.error) {
        showErrorNumber(found.error);
        return;
    }
    reportRefusedNames(pipeFolder_, found.refused);
    for (const SetLine &line : found.lines) {
        auto *item = new QListWidgetItem(line.text);
        item->setData(BaseRole, line.base);
        item->setData(DateRole, line.date);
        List1->addItem(item);
    }
}

void graf_mis::List1_Click()
{
    int count = 0;
    for (int i = 0; i < List1->count(); ++i) {
        if (!List1->item(i)->isSelected())
            continue;
        if (++count == ChosenSets::MaxRows + 1) {
            // The tenth selected line in list order goes, whichever was
            // clicked; its own selection change runs first.
            List1->item(i)->setSelected(false);
            MsgBox(QStringLiteral("Max number of selction has been reached !"),
                   vb::vbInformation | vb::vbOKOnly);
            // The deselected line is no longer counted, so the loop below gathers exactly MaxRows
            // rows.
            count = ChosenSets::MaxRows;
            break;
        }
    }
    if (count == 0) {
        Command1->setEnabled(false);
        return;
    }
    ChosenSets sets;
    sets.zona = zona_;
    sets.tubo = tubo_;
    for (int i = 0; i < List1->count() && sets.rows.size() < count; ++i) {
        const QListWidgetItem *item = List1->item(i);
        if (item->isSelected())
            sets.rows << SetRow{item->data(BaseRole).toString(), item->data(DateRole).toString()};
    }
    // Sets is overwritten on every change, before Ok is pressed, so Cancel has to clear it again.
    graphState().Sets = sets;
    Command1->setEnabled(true);
}

void graf_mis::Command1_Click()
{
    outcome_ = Outcome::Ok;
    accept();
}

void graf_mis::Command2_Click()
{
    outcome_ = Outcome::Cancelled;
    // Drops the selection that List1_Click already wrote; Ok keeps it as it stands.
    graphState().Sets.clear();
    reject();
}

void graf_mis::done(int result)
{
    // However it closes, the chooser has been shown.
    graphState().SelezioneFatta = true;
    QDialog::done(result);
}

void graf_mis::showEvent(QShowEvent *event)
{
    // Activation
    QDialog::showEvent(event);
    // NoUpdate gives the keyboard a current row without selecting it, so no selection change fires
    // and Sets is left as it is.
    if (List1->count() > 0)
        List1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    List1->setFocus();
}

void graf_mis::keyPressEvent(QKeyEvent *event)
{
    // Neither button is the cancel button.
    if (event->key() == Qt::Key_Escape) {
        // Left to QDialog, Escape would reject, closing with outcome Closed and Sets unchanged.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
