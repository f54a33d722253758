// The archive window's command buttons.
#include "archive/insdati.h"

#include "archive/archivetree.h"
#include "archive/costa.h"
#include "archive/headerstore.h"
#include "archive/q28index.h"
#include "archive/nuovo_ins.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/listcontrol.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {
// The archive window's pointer is the hourglass while a window it opened
// is on show.
class WaitPointer {
public:
    explicit WaitPointer(QWidget *w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
    ~WaitPointer()
    {
        if (w_)
            w_->unsetCursor();
    }
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;

private:
    QPointer<QWidget> w_;
};
} // namespace

void insdati::Command4_Click()
{
    if (!leaveField(Command4))
        return;
    if (stopsAfterStore(storeFirst()))
        return;
    {
        WaitPointer waiting(this);
        nuovo_ins dialog(this);
        execModal(&dialog);
    }
    zone_in_directory();
    if (List1->count() == 0)
        return;
    int row = 0;
    if (!nuovo_ins::NuovaZona.isEmpty())
        row = std::max(0, List1->findRow(nuovo_ins::NuovaZona, Qt::CaseInsensitive));
    selectRow(List1, row);
}

void insdati::Command8_Click()
{
    if (!leaveField(Command8))
        return;
    WaitPointer waiting(this);
    Costa dialog(*this, this);
    // A dialog whose constants could not be read has said so and closes at once.
    if (dialog.loaded())
        execModal(&dialog);
}

void insdati::Command2_Click()
{
    if (!leaveField(Command2))
        return;
    if (stopsAfterStore(storeFirst()))
        return;
    const QString zoneChosen = List1->currentText();
    const QString pipeChosen = List2->currentText();
    // Only a pipe folder inside a zone is ever deleted.
    if (zoneChosen.isEmpty() || pipeChosen.isEmpty())
        return;
    answerQ28_ = MsgBox(QStringLiteral("Are you sure to delete the Pipe : ") + pipeChosen
                              + QStringLiteral(" !"),
                          vb::vbQuestion | vb::vbYesNo | vb::vbDefaultButton2);
    if (answerQ28_ == vb::vbNo)
        return;
    const ArchiveTree::PipeRemoval outcome =
        ArchiveTree::removePipe(zoneChosen, pipeChosen, List3->count() == 0);
    if (outcome == ArchiveTree::PipeRemoval::HoldsMeasurements) {
        MsgBox(QStringLiteral("Impossible to delete :") + QChar(10) + QChar(10)
                   + QStringLiteral("There are measurements in the directory !"),
               vb::vbExclamation | vb::vbOKOnly);
        return;
    }
    if (outcome == ArchiveTree::PipeRemoval::OutsideArchive) {
        // Deleting through a link would remove files that live elsewhere.
        MsgBox(QStringLiteral("Impossible to delete :") + QChar(10) + QChar(10)
                   + QStringLiteral("The zone is a link to a folder outside the archive !"),
               vb::vbExclamation | vb::vbOKOnly);
        return;
    }
    zone_in_directory();
    if (List1->count() > 0) {
        selectRow(List1, 0);
        return;
    }
    // The archive is empty now.
    {
        const QSignalBlocker b2(List2), b3(List3);
        List2->clear();
        List3->clear();
    }
    zona->clear();
    tubo->clear();
    Misura->setText(QStringLiteral("0"));
    passo_s.clear();
    prof_p_l.clear();
    unitCode_.clear();
    passo_son->clear();
    clearFields(true);
    setState(State::EmptyArchive);
}

void insdati::Command6_Click()
{
    if (!leaveField(Command6))
        return;
    // Pending edits of a listed measurement are offered for storing first,
    // as the other buttons do.
    if (stopsAfterStore(storeFirst()))
        return;
    const QString folder = pipeFolder();
    if (folder.isEmpty())
        return;
    // A number no existing measurement has: not the count of the list, which
    // after a deletion may be taken. The numbers are made once for the
    // listed pipe, then kept with each measurement stored; the store
    // checks the number against the pipe as it then is.
    if (!numbers_.known())
        makeNumbers();
    const int number = numbers_.next();
    if (number < 0) {
        MsgBox(QStringLiteral("No free measure number in this pipe !"), vb::vbExclamation);
        return;
    }

    prog().DatiModificati = true;
    setState(State::NewMeasurement);
    lblMsg->setText(QStringLiteral("INSERT DATA OF A NEW MEASURE"));
    clearFields(List3->count() == 0);
    newMeasurement_ = true;
    num_int->setText(QString::number(number));
    Misura->setText(baseName(number));
    data_mis->setFocus(Qt::OtherFocusReason);
}

void insdati::makeNumbers()
{
    Q28Index index;
    PipeIndex::load(pipeFolder(), index);
    numbers_.make(index.keyNumbers());
}

void insdati::Command3_Click()
{
    if (!leaveField(Command3))
        return;
    if (prog().DatiModificati) {
        const StoreOutcome e = CercaQ28();
        if (stopsAfterStore(e))
            return;
        if (e == StoreOutcome::Declined) {
            stateFromMeasurements();
            return;
        }
    }
    if (num_lett->text().isEmpty()) {
        MsgBox(QStringLiteral("Insert step number please !"), vb::vbExclamation | vb::vbOKOnly);
        return;
    }
    WaitPointer waiting(this);
    Windows::open(QStringLiteral("dati_cam"));
}

void insdati::Command9_Click()
{
    if (!leaveField(Command9))
        return;
    WaitPointer waiting(this);
    Windows::open(QStringLiteral("Grafici"), QStringLiteral("insdati"));
}

void insdati::Command7_Click()
{
    if (!leaveField(Command7))
        return;
    if (prog().DatiModificati && CercaQ28() != StoreOutcome::Stored)
        return;
    if (Misura->text().isEmpty()) {
        MsgBox(QStringLiteral("Insert Measure "), vb::vbInformation | vb::vbOKOnly);
        return;
    }
    {
        WaitPointer waiting(this);
        Windows::open(QStringLiteral("Seriale"));
    }
    if (QWidget *main = Windows::mainWindow()) {
        main->raise();
        main->activateWindow();
    }
    // The download filled some header fields: offer to refresh the record.
    CercaQ28();
}

void insdati::cmdImp_Click()
{
    if (!leaveField(cmdImp))
        return;
    // The import window enables "&Import" only when the pipe has a
    // description. Without one, the press would store a new survey of
    // all-zero readings that no later press of this button can import
    // into: say what is missing before anything is stored.
    if (dtubo->text().isEmpty()) {
        MsgBox(QStringLiteral("The import needs the pipe's description: type it into \"PIPE\" and "
                              "press \"CNR SIA\" again.\n\nNothing has been stored."),
               vb::vbExclamation | vb::vbOKOnly);
        dtubo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (prog().DatiModificati && CercaQ28() != StoreOutcome::Stored)
        return;
    if (Misura->text().isEmpty()) {
        MsgBox(QStringLiteral("Insert Measure n° "), vb::vbInformation | vb::vbOKOnly);
        return;
    }
    {
        WaitPointer waiting(this);
        Windows::open(QStringLiteral("frmImp"));
    }
    raise();
    activateWindow();
    CercaQ28();
}

void insdati::Command1_Click()
{
    if (!leaveField(Command1))
        return;
    if (stopsAfterStore(storeFirst()))
        return;
    {
        WaitPointer waiting(this);
        Windows::open(QStringLiteral("convers"));
    }
    misure_in_tubi();
}

void insdati::Command5_Click()
{
    if (!leaveField(Command5))
        return;
    // A store that failed counts as No here: the main window's own question
    // still comes, and answering it No keeps the typed header on show.
    if (storeFirst() == StoreOutcome::Ended)
        return;
    if (QWidget *main = Windows::mainWindow())
        main->close();
}
