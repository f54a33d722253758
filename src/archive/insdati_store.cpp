// The archive window's storing, loading and deleting of measurement
// headers in the selected pipe's index.
#include "archive/insdati.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/programend.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/msgbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
bool indiceMancante(int err)
{
    return err == Err::FileNotFound || err == Err::PathNotFound;
}

void erroreQ28(int err)
{
    MsgBox(QStringLiteral("Error in Q28 !(") + QString::number(err) + QLatin1Char(')'),
           vb::vbCritical);
}

QString testoCorrente(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->text() : QString();
}
} // namespace

insdati::EsitoQ28 insdati::memorizzaPrima()
{
    return prog().DatiModificati ? CercaQ28() : EsitoQ28::Rifiutato;
}

insdati::EsitoQ28 insdati::CercaQ28()
{
    // A number typed but not yet confirmed by leaving its box.
    allineaNumero();

    const QString cartella = cartellaTubo();
    if (cartella.isEmpty()) {
        // No pipe, no index: what was typed belongs to no measurement.
        prog().DatiModificati = false;
        bloccaListe(false);
        return EsitoQ28::Rifiutato;
    }
    QList<RecordQ28> records;
    if (const int err = Indice::leggi(cartella, records)) {
        if (indiceMancante(err)) {
            MsgBox(QStringLiteral("Not valid archive !"), vb::vbCritical);
            ProgramEnd::now();
            return EsitoQ28::Terminato;
        }
        showErrorNumber(err);
        return EsitoQ28::Fallito;
    }
    const QString numero = keyOf(Misura->text());

    if (Indice::primo(records, numero) >= 0) {
        rispostaQ28_ = MsgBox(QStringLiteral("Do you want to refresh measurement ") + numero
                                  + QStringLiteral(" ?"),
                              vb::vbQuestion | vb::vbYesNo);
        if (rispostaQ28_ == vb::vbYes) {
            if (const int err = ScriviQ28()) {
                // The typed header stays on show, still to be stored.
                erroreQ28(err);
                return EsitoQ28::Fallito;
            }
        }
        prog().DatiModificati = false;
        bloccaListe(false);
        return rispostaQ28_ == vb::vbYes ? EsitoQ28::Memorizzato : EsitoQ28::Rifiutato;
    }

    rispostaQ28_ = MsgBox(QStringLiteral("Do you want to insert measurement ") + numero
                              + QStringLiteral(" ?"),
                          vb::vbQuestion | vb::vbYesNo);
    const bool inserisci = rispostaQ28_ == vb::vbYes;
    const QString base = baseMisura();
    if (inserisci) {
        if (const int err = ScriviQ28()) {
            // Nothing was stored: the new measurement stays open as typed.
            erroreQ28(err);
            return EsitoQ28::Fallito;
        }
    }
    // Cleared before the selection changes, so that loading the selected
    // measurement does not come back here.
    prog().DatiModificati = false;
    nuovaMisura_ = false;
    misure_in_tubi();
    if (List3->count() > 0) {
        int row = 0;
        if (inserisci) {
            // The measurement just stored, wherever its name sorts.
            row = List3->count() - 1;
            const auto found = List3->findItems(base, Qt::MatchFixedString);
            if (!found.isEmpty())
                row = List3->row(found.first());
        }
        seleziona(List3, row);
    }
    lblMsg->clear();
    bloccaListe(false);
    pulsantiDopoInserimento();
    return inserisci ? EsitoQ28::Memorizzato : EsitoQ28::Rifiutato;
}

void insdati::pulsantiDopoInserimento()
{
    const bool vuote = List1->count() == 0 && List2->count() == 0 && List3->count() == 0;
    for (QPushButton *b : {Command8, Command2, Command6, Command3, Command9, Command1})
        b->setEnabled(!vuote);
    Command7->setEnabled(false);
    cmdImp->setEnabled(false);
    if (!vuote)
        Command4->setEnabled(true);
}

int insdati::ScriviQ28()
{
    const QString cartella = cartellaTubo();
    if (cartella.isEmpty())
        return Err::PathNotFound;
    return Indice::scriviIntestazione(cartella, recordIntestazione(), baseMisura()).errore;
}

int insdati::ScriviDatiCamp()
{
    return Indice::scriviDatiCamp(DirMisure(zona->text(), tubo->text()), baseMisura(),
                                  num_lett->text());
}

void insdati::elimina_file()
{
    const QString misura = testoCorrente(List3);
    const int err = Indice::eliminaMisura(cartellaTubo(), misura);
    if (indiceMancante(err))
        MsgBox(QStringLiteral("Not valid archive !"), vb::vbCritical);
    else if (err)
        showErrorNumber(err);
    misure_in_tubi();
    if (List3->count() > 0)
        seleziona(List3, 0);
}

void insdati::leggi_e_riporta()
{
    // Pending edits are stored under their own measurement, which Misura
    // still names.
    if (prog().DatiModificati && CercaQ28() == EsitoQ28::Terminato)
        return;
    const QString misura = testoCorrente(List3);
    if (misura.isEmpty())
        return;
    QList<RecordQ28> records;
    if (const int err = Indice::leggi(cartellaTubo(), records)) {
        if (indiceMancante(err))
            MsgBox(QStringLiteral("Not valid archive !"), vb::vbCritical);
        else
            showErrorNumber(err);
        mostraSenzaRecord(misura);
        return;
    }
    const int i = Indice::ultimo(records, misura);
    if (i < 0) {
        // Another measurement's header must not pass for this one's.
        mostraSenzaRecord(misura);
        return;
    }
    riporta(records[i]);
}
