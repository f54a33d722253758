/*
 * Gives each printed document its canvas: either a test canvas set through ReportPrinterSeam or
 * the program's printer. When that printer writes PDF and has no file name, or the program value
 * StampaTutto is set, the constructor aims it at the document's own free PDF name. The destructor
 * puts the previous name back. reportStem builds that name from the file's folder, that folder's
 * parent and the file name. choosePrinterFor proposes the same name in the printer dialog.
 */
#include "reports/reportprinter.h"

#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/canvasqprinter.h"
#include "platform/commondialog.h"
#include "platform/pdfname.h"
#include "platform/sceglistampante.h"
#include "common/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {
// The pointer is a function-local static, so there is one seam per program, and it is null until
// setCanvas sets it.
PrinterCanvas *&seamCanvas()
{
    static PrinterCanvas *canvas = nullptr;
    return canvas;
}
} // namespace

namespace {
// "<zone>_<pipe>_<file>" of a measurement file.
QString reportStem(const QString &sourceFile)
{
    const QFileInfo file(sourceFile);
    const QDir tubo = file.absoluteDir();
    QDir zona = tubo;
    // cdUp on the pipe folder gives the zone folder, so "…/Z1/T3/m01" gives "Z1_T3_m01".
    zona.cdUp();
    return zona.dirName() + QLatin1Char('_') + tubo.dirName() + QLatin1Char('_') + file.fileName();
}
} // namespace

QString defaultReportPdf(const QString &sourceFile)
{
    return freePdfPath(programFolder(), reportStem(sourceFile));
}

int choosePrinterFor(CommonDialog &dialog, const QString &sourceFile)
{
    QPrinter &printer = programPrinter();
    // The job's name on a printer queue, and what the dialog offers when
    // the operator turns to printing into a file.
    printer.setDocName(reportStem(sourceFile));
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(defaultReportPdf(sourceFile));
    return ScegliStampante(dialog);
}

ReportPrinter::ReportPrinter(const QString &sourceFile)
{
    // When a seam canvas is set, the printer is not touched: own_ stays empty and restoreName_
    // stays false, so the destructor changes no printer setting.
    if (seamCanvas()) {
        canvas_ = seamCanvas();
        return;
    }
    QPrinter &printer = programPrinter();
    if (printer.outputFormat() == QPrinter::PdfFormat
        && (printer.outputFileName().isEmpty() || prog().StampaTutto)) {
        restoreName_ = true;
        printerName_ = printer.outputFileName();
        printer.setOutputFileName(defaultReportPdf(sourceFile));
    }
    own_ = std::make_unique<QPrinterCanvas>(printer);
    canvas_ = own_.get();
}

ReportPrinter::~ReportPrinter()
{
    canvas_->killDoc();
    own_.reset();
    if (restoreName_) {
        // An empty name would turn the printer back to native output.
        QPrinter &printer = programPrinter();
        printer.setOutputFileName(printerName_);
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
}

namespace ReportPrinterSeam {
void setCanvas(PrinterCanvas *canvas)
{
    seamCanvas() = canvas;
}
} // namespace ReportPrinterSeam
