// The archive window's command buttons.
#include "archive/insdati.h"

#include "archive/archivetree.h"
#include "archive/costa.h"
#include "archive/headerstore.h"
#include "archive/nuovo_ins.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {
// The archive window's pointer is the hourglass while a window it opened
// is on show.
class PuntatoreAttesa {
public:
    explicit PuntatoreAttesa(QWidget *w) : w_(w) { w_->setCursor(Qt::WaitCursor); }
    ~PuntatoreAttesa()
    {
        if (w_)
            w_->unsetCursor();
    }
    PuntatoreAttesa(const PuntatoreAttesa &) = delete;
    PuntatoreAttesa &operator=(const PuntatoreAttesa &) = delete;

private:
    QPointer<QWidget> w_;
};

QString testoCorrente(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->text() : QString();
}
} // namespace

void insdati::Command4_Click()
{
    if (!leaveField(Command4))
        return;
    if (fermaDopoQ28(memorizzaPrima()))
        return;
    {
        PuntatoreAttesa attesa(this);
        nuovo_ins dialog(this);
        execModal(&dialog);
    }
    zone_in_directory();
    if (List1->count() == 0)
        return;
    int row = 0;
    if (!nuovo_ins::NuovaZona.isEmpty()) {
        const auto found = List1->findItems(nuovo_ins::NuovaZona, Qt::MatchFixedString);
        if (!found.isEmpty())
            row = List1->row(found.first());
    }
    seleziona(List1, row);
}

void insdati::Command8_Click()
{
    if (!leaveField(Command8))
        return;
    PuntatoreAttesa attesa(this);
    Costa dialog(*this, this);
    // A dialog whose constants could not be read has said so and closes at once.
    if (dialog.caricato())
        execModal(&dialog);
}

void insdati::Command2_Click()
{
    if (!leaveField(Command2))
        return;
    if (fermaDopoQ28(memorizzaPrima()))
        return;
    const QString zonaScelta = testoCorrente(List1);
    const QString tuboScelto = testoCorrente(List2);
    // Only a pipe folder inside a zone is ever deleted.
    if (zonaScelta.isEmpty() || tuboScelto.isEmpty())
        return;
    rispostaQ28_ = MsgBox(QStringLiteral("Are you sure to delete the Pipe : ") + tuboScelto
                              + QStringLiteral(" !"),
                          vb::vbQuestion | vb::vbYesNo);
    if (rispostaQ28_ == vb::vbNo)
        return;
    const Archivio::EsitoEliminazione esito =
        Archivio::eliminaTubo(zonaScelta, tuboScelto, List3->count() == 0);
    if (esito == Archivio::EsitoEliminazione::ConMisure) {
        MsgBox(QStringLiteral("Impossible to delete :") + QChar(10) + QChar(10)
                   + QStringLiteral("There are measurements in the directory !"),
               vb::vbExclamation | vb::vbOKOnly);
        return;
    }
    zone_in_directory();
    if (List1->count() > 0) {
        seleziona(List1, 0);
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
    unMis_.clear();
    passo_son->clear();
    svuotaCampi(true);
    impostaStato(Stato::ArchivioVuoto);
}

void insdati::Command6_Click()
{
    if (!leaveField(Command6))
        return;
    // Pending edits of a listed measurement are offered for storing first,
    // as the other buttons do.
    if (fermaDopoQ28(memorizzaPrima()))
        return;
    const QString cartella = cartellaTubo();
    if (cartella.isEmpty())
        return;
    // A number no existing measurement has: not the count of the list, which
    // after a deletion may be taken.
    QList<RecordQ28> records;
    Indice::leggi(cartella, records);
    QStringList misure;
    for (int i = 0; i < List3->count(); ++i)
        misure << List3->item(i)->text();
    const int numero = Archivio::prossimoNumero(misure, Indice::chiavi(records));
    if (numero < 0) {
        MsgBox(QStringLiteral("No free measure number in this pipe !"), vb::vbExclamation);
        return;
    }

    prog().DatiModificati = true;
    impostaStato(Stato::NuovaMisura);
    lblMsg->setText(QStringLiteral("INSERT DATA OF A NEW MEASURE"));
    svuotaCampi(List3->count() == 0);
    nuovaMisura_ = true;
    num_int->setText(QString::number(numero));
    Misura->setText(baseName(numero));
    data_mis->setFocus(Qt::OtherFocusReason);
}

void insdati::Command3_Click()
{
    if (!leaveField(Command3))
        return;
    if (prog().DatiModificati) {
        const EsitoQ28 e = CercaQ28();
        if (fermaDopoQ28(e))
            return;
        if (e == EsitoQ28::Rifiutato) {
            statoDaMisure();
            return;
        }
    }
    if (num_lett->text().isEmpty()) {
        MsgBox(QStringLiteral("Insert step number please !"), vb::vbExclamation | vb::vbOKOnly);
        return;
    }
    PuntatoreAttesa attesa(this);
    Windows::open(QStringLiteral("dati_cam"));
}

void insdati::Command9_Click()
{
    if (!leaveField(Command9))
        return;
    PuntatoreAttesa attesa(this);
    Windows::open(QStringLiteral("Grafici"), QStringLiteral("insdati"));
}

void insdati::Command7_Click()
{
    if (!leaveField(Command7))
        return;
    if (prog().DatiModificati && CercaQ28() != EsitoQ28::Memorizzato)
        return;
    if (Misura->text().isEmpty()) {
        MsgBox(QStringLiteral("Insert Measure "), vb::vbInformation | vb::vbOKOnly);
        return;
    }
    {
        PuntatoreAttesa attesa(this);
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
    if (prog().DatiModificati && CercaQ28() != EsitoQ28::Memorizzato)
        return;
    if (Misura->text().isEmpty()) {
        MsgBox(QStringLiteral("Insert Measure n° "), vb::vbInformation | vb::vbOKOnly);
        return;
    }
    {
        PuntatoreAttesa attesa(this);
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
    if (fermaDopoQ28(memorizzaPrima()))
        return;
    {
        PuntatoreAttesa attesa(this);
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
    if (memorizzaPrima() == EsitoQ28::Terminato)
        return;
    if (QWidget *main = Windows::mainWindow())
        main->close();
}
