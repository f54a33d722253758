// Editing the readings grid through the edit box, saving it and closing
// the window.
#include "readings/dati_cam.h"

#include "common/errors.h"
#include "common/filtratasto.h"
#include "platform/gridcontrol.h"
#include "platform/hourglass.h"
#include "platform/keypressfilter.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kInvio = 13;
constexpr int kEsc = 27;
constexpr int kBackspace = 8;

// Integer digits of a reading; the spiral column takes one decimal more.
constexpr uint8_t kCifreIntere = 4;

} // namespace

bool dati_cam::colonnaSpirale(int col) const
{
    const int spirale = layoutGriglia().spiralColumn();
    return spirale != 0 && col == spirale;
}

// ---- The edit box mirrors the current cell --------------------------------

void dati_cam::Grid1_RowColChange()
{
    mis->setText(Grid1->text());
}

void dati_cam::mis_Change()
{
    if (Grid1->row() >= Grid1->fixedRows() && Grid1->col() >= Grid1->fixedCols()
        && Grid1->text() != mis->text())
        Grid1->setText(mis->text());
}

void dati_cam::avanza()
{
    if (Grid1->col() == Grid1->cols() - 1) {
        Grid1->setCol(1);
        Grid1->moveDown();
    } else {
        Grid1->moveRight();
    }
}

void dati_cam::Grid1_KeyPress(int &keyAscii)
{
    if (keyAscii == kInvio) {
        keyAscii = 0;
        avanza();
        return;
    }
    if (Grid1->row() < 1 || Grid1->col() < 1)
        return;
    // Any other key starts editing the current cell afresh.
    testoRicordato_ = Grid1->text();
    Grid1->setText(QString());
    const bool spirale = colonnaSpirale(Grid1->col());
    int key = keyAscii;
    keyAscii = 0;
    const FiltroRisultato esito =
        FiltraTasto(key, QString(), spirale ? QStringLiteral("NVNP") : QStringLiteral("NNP"),
                    kCifreIntere, spirale ? 1 : 0, 0);
    QString testo;
    if (esito.esito == FiltroEsito::Rifiutato)
        beep();
    else if (key != 0 && key != kBackspace && key >= 32)
        testo = QString(QChar(key));
    mis->setText(testo);
    Grid1->setText(testo); // the edit box may have held this text already
    mis->setCursorPosition(int(mis->text().size()));
    mis->setFocus();
}

void dati_cam::mis_KeyPress(int &keyAscii)
{
    if (keyAscii == kEsc) {
        keyAscii = 0;
        mis->setText(testoRicordato_);
        Grid1->setText(testoRicordato_);
        return;
    }
    if (keyAscii == kInvio) {
        keyAscii = 0;
        Grid1->setFocus();
        avanza();
        return;
    }
    const bool spirale = colonnaSpirale(Grid1->col());
    const int caret = mis->hasSelectedText() ? mis->selectionStart() : mis->cursorPosition();
    const FiltroRisultato esito =
        FiltraTasto(keyAscii, mis->text(), spirale ? QStringLiteral("NVNP") : QStringLiteral("NNP"),
                    kCifreIntere, spirale ? 1 : 0, caret);
    if (esito.esito == FiltroEsito::Rifiutato)
        beep();
}

bool dati_cam::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mis && event->type() == QEvent::FocusIn) {
        // The box edits the cell in place: coming in by Tab or at the
        // opening of the window must not select the text for the next key
        // to replace.
        mis->event(event);
        mis->deselect();
        return true;
    }
    if (watched == mis && event->type() == QEvent::KeyPress) {
        const int codice = KeyPressFilter::characterOf(static_cast<QKeyEvent *>(event));
        if (codice < 0)
            return false;
        int key = codice;
        mis_KeyPress(key);
        if (key == 0)
            return true; // consumed or refused
        if (key != codice) {
            // The filter turned the key into another ("," into "."): type that.
            mis->insert(QString(QChar(key)));
            return true;
        }
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Saving ---------------------------------------------------------------

int dati_cam::SalvaDatiCAM()
{
    Hourglass clessidra;
    cellaErrata_ = {};
    const std::optional<CamLayout> layout = CamLayout::fromColumnCount(Grid1->cols());
    if (!layout)
        return Err::InvalidProcedureCall;
    const QList<QStringList> rows = righeGriglia();
    // Every cell is checked before anything is written: a save writes all
    // the rows or none, so the file never holds half an edit.
    if (const std::optional<CellaGriglia> cella = primaCellaNonMemorizzabile(rows, *layout)) {
        cellaErrata_ = *cella;
        return Err::Overflow;
    }
    int riga = 0;
    const int errore = salvaLetture(fileLetture(), rows, *layout, &riga);
    if (errore != 0) {
        cellaErrata_.riga = riga;
        return errore;
    }
    ricordaContenuto();
    return 0;
}

CellaGriglia dati_cam::erroreSalvataggio() const
{
    return cellaErrata_;
}

void dati_cam::mostraErroreSalvataggio(int errore)
{
    QString testo = QStringLiteral("Error n° ") + QString::number(errore);
    if (errore == Err::Overflow && cellaErrata_.riga > 0 && cellaErrata_.colonna > 0) {
        const int r = cellaErrata_.riga;
        const int c = cellaErrata_.colonna;
        testo += QStringLiteral("\n\nRow %1, column %2: \"%3\" is outside -32768 .. 32767.")
                     .arg(r)
                     .arg(Grid1->textMatrix(0, c).trimmed(), Grid1->textMatrix(r, c));
        testo += QStringLiteral("\nNothing has been saved.");
    } else {
        testo += QStringLiteral("\n\nNothing has been saved.");
    }
    MsgBox(testo, vb::vbOKOnly);
}

void dati_cam::Command6_Click()
{
    const int risposta = MsgBox(QStringLiteral("Remember to remake calculation !\n\nDo you want to "
                                               "save data ?"),
                                vb::vbYesNo | vb::vbInformation);
    if (risposta != vb::vbYes)
        return;
    const int errore = SalvaDatiCAM();
    if (errore != 0)
        mostraErroreSalvataggio(errore);
}

bool dati_cam::chiediSalvataggioEChiudi()
{
    const int risposta = MsgBox(QStringLiteral("Remember to remake calculation  !\n\nDo you want "
                                               "to save data?"),
                                vb::vbYesNo | vb::vbInformation);
    if (risposta != vb::vbYes)
        return true;
    const int errore = SalvaDatiCAM();
    if (errore == 0)
        return true;
    // The edits stay on show: closing now would drop them.
    mostraErroreSalvataggio(errore);
    return false;
}

void dati_cam::Command7_Click()
{
    if (chiediSalvataggioEChiudi())
        scaricaFinestra();
}

void dati_cam::keyPressEvent(QKeyEvent *event)
{
    // Esc typed on a button or an option would otherwise close the window
    // the way QDialog does; the edit box and the grid handle their own Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void dati_cam::reject()
{
    // Closed by its title bar (or any way but "C&lose"): unsaved edits get
    // the same question, never dropped without a word.
    if (datiNonSalvati() && !chiediSalvataggioEChiudi())
        return;
    scaricaFinestra();
}

void dati_cam::scaricaFinestra()
{
    if (isVisible())
        QDialog::reject();
    if (Windows::isLoaded<dati_cam>() && &Windows::get<dati_cam>() == this)
        Windows::unload<dati_cam>();
    else
        deleteLater();
}
