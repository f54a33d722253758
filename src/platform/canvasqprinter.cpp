#include "platform/canvasqprinter.h"

#include "common/errors.h"
#include "common/readfile.h"
#include "common/safewrite.h"
#include "platform/commondialog.h"
#include "platform/pdfcheck.h"
#include "platform/pdfname.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QPageLayout>
#include <QPrinter>

namespace {

constexpr double CmPerInch = 2.54;
// A dashed line keeps the same look on every printer: dashes of 1 mm with
// gaps of 0.5 mm, whatever the resolution.
constexpr double DashCm = 0.1;
constexpr double GapCm = 0.05;

// A PDF printer set up as `chosen` (paper, margins, resolution, colour,
// document name) that writes to `path`.
std::unique_ptr<QPrinter> pdfPrinterLike(const QPrinter &chosen, const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(chosen.pageLayout());
    printer->setResolution(chosen.resolution());
    printer->setColorMode(chosen.colorMode());
    printer->setDocName(chosen.docName());
    printer->setCreator(chosen.creator());
    printer->setPdfVersion(chosen.pdfVersion());
    printer->setFontEmbeddingEnabled(chosen.fontEmbeddingEnabled());
    printer->setOutputFileName(path);
    return printer;
}

} // namespace

QPrinterCanvas::QPrinterCanvas() : QPrinterCanvas(programPrinter()) {}

QPrinterCanvas::QPrinterCanvas(QPrinter &printer) : printer_(printer)
{
    // Until a page asks otherwise, print as the printer is set up.
    setColorMode(printer_.colorMode() == QPrinter::Color ? Colour : Monochrome);
}

QPrinterCanvas::~QPrinterCanvas()
{
    killDoc();
}

double QPrinterCanvas::scaleWidth() const
{
    return printer_.pageRect(QPrinter::Millimeter).width() / 10.0;
}

double QPrinterCanvas::scaleHeight() const
{
    return printer_.pageRect(QPrinter::Millimeter).height() / 10.0;
}

QPrinter &QPrinterCanvas::device() const
{
    return pdf_ ? *pdf_ : printer_;
}

double QPrinterCanvas::toDevice(double cm) const
{
    return cm / CmPerInch * device().resolution();
}

void QPrinterCanvas::openJob()
{
    // Nothing reaches the printer until the first mark: a page may still
    // choose the colour mode after its opening line.
}

bool QPrinterCanvas::marking() const
{
    return painter_ != nullptr;
}

QPainter &QPrinterCanvas::painter()
{
    if (!painter_)
        startPainter();
    return *painter_;
}

void QPrinterCanvas::checkUsable()
{
    if (painter_)
        return; // already printing
    if (printer_.outputFormat() == QPrinter::NativeFormat) {
        if (!printer_.isValid())
            throw VbError(Err::PrinterDriverNotAvailable);
        return;
    }
    // A PDF needs a name in a folder that is there.
    const QString target = printer_.outputFileName();
    if (target.isEmpty() || !QFileInfo(target).absoluteDir().exists())
        throw VbError(Err::PrinterError);
}

void QPrinterCanvas::startPainter()
{
    if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.isValid())
        throw VbError(Err::PrinterDriverNotAvailable);
    printer_.setColorMode(colorMode() == Colour ? QPrinter::Color : QPrinter::GrayScale);

    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        const QString target = printer_.outputFileName();
        if (target.isEmpty() || !QFileInfo(target).absoluteDir().exists())
            throw VbError(Err::PrinterError);
        const QString part = pdfPartPath(target);
        // A part file of this name is what a job that never ended left.
        if (removeFile(part) != 0)
            throw VbError(Err::PrinterError);
        targetPath_ = target;
        partPath_ = part;
        pdf_ = pdfPrinterLike(printer_, part);
    }

    auto started = std::make_unique<QPainter>();
    if (!started->begin(&device())) {
        started.reset();
        dropPdf();
        throw VbError(Err::PrinterError);
    }
    painter_ = std::move(started);
}

void QPrinterCanvas::dropPdf() noexcept
{
    pdf_.reset();
    if (!partPath_.isEmpty())
        removeFile(partPath_);
    partPath_.clear();
    targetPath_.clear();
}

void QPrinterCanvas::setStroke(const Stroke &stroke, bool filled)
{
    QPen pen(stroke.colour, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (stroke.style == DrawStyle::Dashed) {
        pen.setCapStyle(Qt::FlatCap);
        // The pattern is in pen widths; the pen is one printer pixel here.
        pen.setDashPattern({toDevice(DashCm) / stroke.width, toDevice(GapCm) / stroke.width});
    }
    QPainter &p = painter();
    p.setPen(pen);
    p.setBrush(filled ? QBrush(stroke.colour) : QBrush(Qt::NoBrush));
}

void QPrinterCanvas::drawText(double x, double y, const QString &text)
{
    // Blanks leave no mark: an empty opening line does not start the printer.
    if (text.trimmed().isEmpty())
        return;
    QPainter &p = painter();
    const QFont font = currentFont();
    p.setFont(font);
    p.setPen(foreColor());
    const QFontMetricsF metrics(font, &device());
    p.drawText(QPointF(toDevice(x), toDevice(y) + metrics.ascent()), text);
}

void QPrinterCanvas::drawLine(double x1, double y1, double x2, double y2, const Stroke &stroke)
{
    setStroke(stroke);
    painter().drawLine(QPointF(toDevice(x1), toDevice(y1)), QPointF(toDevice(x2), toDevice(y2)));
}

void QPrinterCanvas::drawBox(double x1, double y1, double x2, double y2, const Stroke &stroke,
                             bool filled)
{
    setStroke(stroke, filled);
    const QRectF rect = QRectF(QPointF(toDevice(x1), toDevice(y1)),
                               QPointF(toDevice(x2), toDevice(y2)))
                            .normalized();
    painter().drawRect(rect);
}

void QPrinterCanvas::drawCircle(double cx, double cy, double radius, const Stroke &stroke)
{
    setStroke(stroke);
    const double r = toDevice(radius);
    painter().drawEllipse(QPointF(toDevice(cx), toDevice(cy)), r, r);
}

void QPrinterCanvas::drawPolyline(const QList<QPointF> &points, const Stroke &stroke)
{
    setStroke(stroke);
    QPolygonF onDevice;
    onDevice.reserve(points.size());
    for (const QPointF &p : points)
        onDevice << QPointF(toDevice(p.x()), toDevice(p.y()));
    painter().drawPolyline(onDevice);
}

void QPrinterCanvas::drawPicture(const QImage &picture, double x, double y, double width,
                                 double height)
{
    painter().drawImage(QRectF(toDevice(x), toDevice(y), toDevice(width), toDevice(height)),
                        picture);
}

void QPrinterCanvas::startNewPage()
{
    painter(); // the page being left exists even when nothing marked it
    if (!device().newPage())
        throw VbError(Err::PrinterError);
}

void QPrinterCanvas::finishJob()
{
    painter(); // a job without marks still gives its blank page
    bool ok = painter_->end();
    painter_.reset();
    ok = ok && device().printerState() != QPrinter::Error
         && device().printerState() != QPrinter::Aborted;
    if (!ok)
        throw VbError(Err::PrinterError);
    if (pdf_)
        commitPdf();
}

void QPrinterCanvas::commitPdf()
{
    const QString target = targetPath_;
    pdf_.reset();
    QByteArray bytes;
    const int readErr = readWholeFile(partPath_, bytes);
    // The part file goes first: its room on the disk is the document's.
    dropPdf();
    // Whatever keeps the document from its name is the printer's failure
    // to the page that printed it, which reports it as such.
    if (readErr != 0 || !isWholePdf(bytes) || writeFileSafely(target, bytes) != 0)
        throw VbError(Err::PrinterError);
}

void QPrinterCanvas::abandonJob() noexcept
{
    if (painter_) {
        // A driver that cannot cancel gets what was drawn; a PDF is dropped
        // below with its part file.
        if (painter_->isActive()) {
            if (!pdf_)
                printer_.abort();
            painter_->end();
        }
        painter_.reset();
    }
    dropPdf();
}

std::unique_ptr<QPrinter> makePdfPrinter(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    printer->setOutputFileName(path);
    return printer;
}
