/*
 * Connects the data window's calculation command to the calculation. Parameters come from the
 * archive window and the data window, and the measurement path is the archive window's pipe folder
 * plus the measurement's base name. calcolaMisura asks for the origin, runs eseguiCalcolo under
 * the hourglass and reports each phase's failure. The other entry points run the absolute profile,
 * the differences from given files, or the maxima alone.
 */
#include "readings/calcolocomando.h"

#include "archive/insdati.h"
#include "archive/sel_mis.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "readings/dati_cam.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The origin choice that cancels the calculation.
const QString Nessuna = QStringLiteral("Nessuna");

double numeroDi(const QLineEdit *box)
{
    return Val(box->text());
}

// A checked button is found in this order; with none of the first three checked, all four slides
// are read.
Slides slidesDi(const dati_cam &window)
{
    if (window.s_1->isChecked())
        return Slides::One;
    if (window.s_2->isChecked())
        return Slides::Two;
    if (window.s_234->isChecked())
        return Slides::TwoThreeFour;
    return Slides::Four;
}

// The pipe folder of the archive window's current measurement; empty
// without a zone and a pipe, so nothing is ever written above a pipe folder.
QString cartellaCorrente()
{
    const insdati &a = Windows::get<insdati>();
    const QString zona = a.zona->text().trimmed();
    const QString tubo = a.tubo->text().trimmed();
    if (zona.isEmpty() || tubo.isEmpty())
        return {};
    return DirMisure(a.zona->text(), a.tubo->text());
}

// The stop's own message when it has one, otherwise the text for its error number.
void mostraArresto(const CalcoloErrore &e)
{
    MsgBox(e.message.isEmpty() ? errorMessage(e.number) : e.message, vb::vbCritical);
}

// The number follows the text in parentheses, for example "(53)".
void mostraErroreDifferenza(int numero)
{
    MsgBox(QStringLiteral("Displacement calculation terminated with errors !(")
               + QString::number(numero) + QLatin1Char(')'),
           vb::vbOKOnly);
}

void mostraLunghezzeDiverse()
{
    MsgBox(QStringLiteral("The files to compare have not the same length !"), vb::vbCritical);
}

} // namespace

void registerCalcolo()
{
    dati_cam::setOperazione(dati_cam::Operazione::Calcolo, calcolaMisura);
}

// The sensitivities, corrections and probe step come from the archive window's boxes, and the
// slides from the data window. Val turns each box's text into a number.
CalcoloParametri parametriCalcolo(const dati_cam &window)
{
    const insdati &a = Windows::get<insdati>();
    // The grid was laid out from the archive window's passes and spiral
    // sensor when the data window loaded; reading its columns by that same
    // layout keeps every reading in its own field.
    const CamLayout layout = window.layoutGriglia();
    CalcoloParametri par;
    par.passes = layout.passes;
    par.spiral = layout.spiral;
    par.slides = slidesDi(window);
    par.ka = numeroDi(a.corr_a);
    par.kb = numeroDi(a.corr_b);
    par.corrAzi = numeroDi(a.corr_azi);
    par.corrAng = numeroDi(a.corr_ang);
    par.passo = numeroDi(a.passo_son);
    return par;
}

QString percorsoMisuraCorrente()
{
    const QString cartella = cartellaCorrente();
    const QString base = Windows::get<insdati>().baseMisura();
    if (cartella.isEmpty() || base.isEmpty())
        return {};
    return joinPath(cartella, base);
}

// The origin dialog leaves its choice in the program's MisuraOrigine, which is rewritten here as a
// full path.
void calcolaMisura(dati_cam &window)
{
    const QString percorsoMisura = percorsoMisuraCorrente();
    if (percorsoMisura.isEmpty()) {
        showErrorNumber(Err::PathNotFound);
        return;
    }

    sel_mis::mostra(&window);
    QString &origine = prog().MisuraOrigine;
    if (origine == Nessuna)
        return;
    // An empty choice means the measurement itself, and stessoPercorso then makes eseguiCalcolo
    // use its own profiles.
    if (origine.trimmed().isEmpty())
        origine = Windows::get<insdati>().baseMisura();
    // The pipe folder is not empty here, since percorsoMisura could only be built with it.
    origine = joinPath(cartellaCorrente(), origine.trimmed());

    EsitoCalcolo esito;
    {
        // The hourglass ends with this block, before any message box opens.
        Hourglass clessidra;
        esito = eseguiCalcolo(percorsoMisura, origine, window.righeGriglia(),
                              parametriCalcolo(window));
    }
    switch (esito.fase) {
    case EsitoCalcolo::Assoluto:
        mostraArresto(esito.errore);
        return;
    case EsitoCalcolo::Differenza:
        mostraErroreDifferenza(esito.errore.number);
        return;
    case EsitoCalcolo::Scrittura:
    case EsitoCalcolo::Riuscito:
        break;
    }
    // The length warning appears before any write error, and also when the write failed.
    if (esito.lunghezzeDiverse)
        mostraLunghezzeDiverse();
    if (esito.fase == EsitoCalcolo::Scrittura)
        showErrorNumber(esito.errore.number);
}

// Only the absolute profiles, written to .p and .s. True when both the calculation and the write
// succeed; every failure is shown to the operator first.
bool calcolo_assoluto(dati_cam &window)
{
    const QString percorsoMisura = percorsoMisuraCorrente();
    if (percorsoMisura.isEmpty()) {
        showErrorNumber(Err::PathNotFound);
        return false;
    }
    ProfiloAssoluto profilo;
    CalcoloErrore arresto;
    int errore = 0;
    {
        Hourglass clessidra;
        arresto = calcoloAssoluto(window.righeGriglia(), parametriCalcolo(window), profilo);
        if (arresto.ok())
            errore = scriviAssoluto(percorsoMisura, profilo);
    }
    if (!arresto.ok()) {
        mostraArresto(arresto);
        return false;
    }
    if (errore != 0) {
        showErrorNumber(errore);
        return false;
    }
    return true;
}

// Differences from four given profile files, written beside the current measurement. It returns
// the error number and shows the length warning itself; a missing measurement path returns
// Err::PathNotFound without a message.
int calcolo_differenza(const QString &file_c_p, const QString &file_c_s, const QString &file_s_p,
                       const QString &file_s_s)
{
    const QString percorsoMisura = percorsoMisuraCorrente();
    if (percorsoMisura.isEmpty())
        return Err::PathNotFound;
    bool lunghezzeDiverse = false;
    const int errore = calcoloDifferenzaFile(file_c_p, file_c_s, file_s_p, file_s_s,
                                             percorsoMisura, &lunghezzeDiverse);
    if (lunghezzeDiverse)
        mostraLunghezzeDiverse();
    return errore;
}

int max_somm(const QString &Nome_file)
{
    return maxSommFile(Nome_file);
}

int max_somm_dp(const QString &Nome_file)
{
    return maxSommDpFile(Nome_file);
}

int max_somm_ds(const QString &Nome_file)
{
    return maxSommDsFile(Nome_file);
}
