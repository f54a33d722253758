/*
 * Builds the data window's printed field-data sheet and its text report from the data window's
 * labels and from insdati::current(), the current measurement. stampaCAM hands the sheet to
 * runPrintJob with a header put together from both sources. printFieldSheet asks for a printer
 * before printing. createTextReport asks for a file name and a yes/no answer, then Crea_File_Ascii
 * gathers the measurement's file paths for writeTextReport and shows any error as a critical
 * message.
 */
#include "reports/dati_cam_outputs.h"

#include "archive/insdati.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "common/writtennames.h"
#include "platform/hourglass.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "readings/dati_cam.h"
#include "readings/filestampa.h"
#include "reports/fileascii.h"
#include "reports/fieldsheet.h"
#include "reports/printjob.h"
#include "reports/reportprinter.h"
#include "platform/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kMissing = QStringLiteral("Calculation not found!");

// Zone, pipe and number are the data window's label captions; the date, the ids and the
// corrections are the fields of the current measurement's header, copied as they stand.
SheetHeader sheetHeader(const dati_cam &data)
{
    const RecordQ28 a = insdati::current().header;
    SheetHeader h;
    h.headline = prog().IntestazioneStampa;
    h.zone = data.c_zona->text();
    h.pipe = data.c_tubo->text();
    h.measureNumber = data.c_lett->text();
    h.date = a.data_mis;
    h.pipeId = a.id_tubo;
    h.probeId = a.sonda_usa;
    h.waterLevel = a.quota_tubo;
    h.azimuthCorrection = a.corr_azi;
    h.sensitivityA = a.corr_a;
    h.sensitivityB = a.corr_b;
    h.angularCorrection = a.corr_ang;
    return h;
}

} // namespace

void stampaCAM(const QString &filei)
{
    const dati_cam &data = Windows::get<dati_cam>();
    runPrintJob(filei, kMissing, [&](PrinterCanvas &canvas) {
        printSheetDocument(canvas, filei, data.stepCount(), sheetHeader(data));
    });
}

void printFieldSheet(dati_cam &window)
{
    // This button always asks for the printer, batch printing or not.
    const QString filei = dati_cam::readingsFile();
    // Any nonzero result from choosePrinterFor returns before anything is printed.
    if (choosePrinterFor(*window.CDialogStaCam, filei) != 0)
        return;
    stampaCAM(filei);
}

void createTextReport(dati_cam &window)
{
    QString name;
    // The inner block destroys the dialog before the cursor is restored, so the wait cursor lasts
    // only as long as the dialog.
    window.setCursor(Qt::WaitCursor);
    {
        FileStampa dialog(&window);
        execModal(&dialog);
        name = dialog.psNomeFile();
    }
    window.unsetCursor();
    // An empty name means no file was chosen: nothing is asked or written.
    if (name.isEmpty())
        return;
    // The answer stays in prog().RispostaMsg; only vbYes writes the report, and the name is shown
    // with native separators and in capitals.
    prog().RispostaMsg = int16_t(MsgBox(QStringLiteral("Do you want to create ")
                                            + QDir::toNativeSeparators(name).toUpper()
                                            + QStringLiteral(" ?"),
                                        vb::vbQuestion | vb::vbYesNo));
    if (prog().RispostaMsg == vb::vbYes)
        Crea_File_Ascii(name);
}

void Crea_File_Ascii(const QString &path)
{
    const dati_cam &data = Windows::get<dati_cam>();
    const MisuraCorrente m = insdati::current();
    // Each source path is the current measurement's file for the given extension.
    const auto file = [&m](QLatin1String ext) { return m.file(ext); };
    TextReportData d;
    d.zone = data.c_zona->text();
    d.pipe = data.c_tubo->text();
    d.measureNumber = data.c_lett->text();
    d.date = m.header.data_mis;
    d.rows = data.stepCount();
    d.readingsFile = file(kReadingsExt);
    d.pointToPointPath = file(kPointToPointExt);
    d.verticalityPath = file(kVerticalityExt);
    d.cumulativePath = file(kCumulativeExt);
    // writeTextReport gives 0 or an error number, which errorText turns into the message shown.
    const int errNo = writeTextReport(path, d);
    if (errNo != 0)
        MsgBox(errorText(errNo), vb::vbCritical);
}
