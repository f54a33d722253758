/*
 * Prints the data window's field-data sheet and writes its text report, taking the header values
 * from the texts shown in the insdati window's fields. stampaCAM refuses a missing readings file
 * with "Calculation not found!". Otherwise it prints under an hourglass through a ReportPrinter
 * and turns a caught VbError into a message. stampaDatiCampagna asks for a printer first.
 * creaFileAscii asks for a name and a confirmation before Crea_File_Ascii builds the four source
 * paths from insdati's zone, pipe and measure texts and calls scriviFileAscii.
 */
#include "reports/dati_cam_stampe.h"

#include "archive/insdati.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/hourglass.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "readings/dati_cam.h"
#include "readings/filestampa.h"
#include "reports/fileascii.h"
#include "reports/reportprinter.h"
#include "reports/stampacam.h"
#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kMancante = QStringLiteral("Calculation not found!");

// Every value is the text currently in an insdati field, so the sheet prints what that window
// shows, whatever its format.
IntestazioneCAM intestazioneCAM(const dati_cam &dati)
{
    const insdati &a = Windows::get<insdati>();
    IntestazioneCAM h;
    h.intestazioneStampa = prog().IntestazioneStampa;
    h.zona = dati.c_zona->text();
    h.tubo = dati.c_tubo->text();
    h.lettura = dati.c_lett->text();
    h.dataMisura = a.data_mis->text();
    h.idTubo = a.id_tubo->text();
    h.sondaUsata = a.sonda_usa->text();
    h.quotaTubo = a.quota_tubo->text();
    h.corrAzimut = a.corr_azi->text();
    h.corrA = a.corr_a->text();
    h.corrB = a.corr_b->text();
    h.corrAngolo = a.corr_ang->text();
    return h;
}

} // namespace

void stampaCAM(const QString &filei)
{
    const dati_cam &dati = Windows::get<dati_cam>();
    // The check comes before any printer object is made, so a missing file opens no document.
    if (!QFileInfo::exists(filei)) {
        MsgBox(kMancante, vb::vbCritical);
        return;
    }
    int errore = 0;
    {
        Hourglass attesa;
        ReportPrinter printer(filei);
        // Only VbError is caught and its number picks the message below; any other exception
        // leaves this function.
        try {
            stampaFoglioCAM(printer.canvas(), filei, dati.numeroPassi(), intestazioneCAM(dati));
        } catch (const VbError &e) {
            errore = e.number();
        }
    }
    // A file gone between the existence check and the load gets the same missing-calculation
    // message as one never there.
    if (errore == Err::FileNotFound)
        MsgBox(kMancante, vb::vbCritical);
    else if (errore != 0)
        showErrorNumber(errore);
}

void stampaDatiCampagna(dati_cam &window)
{
    // This button always asks for the printer, batch printing or not.
    const QString filei = dati_cam::fileLetture();
    // A nonzero result from choosePrinterFor ends the button without printing.
    if (choosePrinterFor(*window.CDialogStaCam, filei) != 0)
        return;
    stampaCAM(filei);
}

void creaFileAscii(dati_cam &window)
{
    QString nome;
    // The dialog is destroyed at the end of the block, before the cursor is restored and the
    // question is asked.
    window.setCursor(Qt::WaitCursor);
    {
        FileStampa dialog(&window);
        execModal(&dialog);
        nome = dialog.psNomeFile();
    }
    window.unsetCursor();
    if (nome.isEmpty())
        return;
    // Only a vbYes answer, kept in prog().RispostaMsg, writes the file.
    prog().RispostaMsg = int16_t(MsgBox(QStringLiteral("Do you want to create ")
                                            + QDir::toNativeSeparators(nome).toUpper()
                                            + QStringLiteral(" ?"),
                                        vb::vbQuestion | vb::vbYesNo));
    if (prog().RispostaMsg == vb::vbYes)
        Crea_File_Ascii(nome);
}

void Crea_File_Ascii(const QString &path)
{
    const dati_cam &dati = Windows::get<dati_cam>();
    const insdati &a = Windows::get<insdati>();
    // Each path joins insdati's zone, pipe and Misura texts with an extension: ".c" readings,
    // ".dp" point to point, ".s" absolute, ".ds" cumulative.
    const auto file = [&a](const char *ext) {
        return measurementFile(a.zona->text(), a.tubo->text(), a.Misura->text(),
                               QLatin1String(ext));
    };
    DatiFileAscii d;
    d.zona = dati.c_zona->text();
    d.tubo = dati.c_tubo->text();
    d.lettura = dati.c_lett->text();
    d.dataMisura = a.data_mis->text();
    d.righe = dati.numeroPassi();
    d.fileLetture = file(".c");
    d.filePuntoPunto = file(".dp");
    d.fileAssoluto = file(".s");
    d.fileCumulativo = file(".ds");
    const int errore = scriviFileAscii(path, d);
    if (errore != 0)
        MsgBox(errorText(errore), vb::vbCritical);
}
