#include "reports/reportprinter.h"

#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/canvasqprinter.h"
#include "platform/commondialog.h"
#include "common/programfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace {
PrinterCanvas *&seamCanvas()
{
    static PrinterCanvas *canvas = nullptr;
    return canvas;
}
} // namespace

QString defaultReportPdf(const QString &sourceFile)
{
    const QFileInfo file(sourceFile);
    const QDir tubo = file.absoluteDir();
    QDir zona = tubo;
    zona.cdUp();
    const QString name = zona.dirName() + QLatin1Char('_') + tubo.dirName() + QLatin1Char('_')
                         + file.fileName() + QStringLiteral(".pdf");
    return joinPath(programFolder(), name);
}

ReportPrinter::ReportPrinter(const QString &sourceFile)
{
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
