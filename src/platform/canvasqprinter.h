#pragma once
// The printer canvas on a real QPrinter: a printer chosen in the printer
// dialog, or a PDF file when the printer's output format is PDF.
#include "platform/printercanvas.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;

class QPrinterCanvas : public PrinterCanvas {
public:
    // On the program's printer (programPrinter()).
    QPrinterCanvas();
    // On `printer`, which must outlive the canvas.
    explicit QPrinterCanvas(QPrinter &printer);
    // A job still open is abandoned, so it never lingers on the printer.
    ~QPrinterCanvas() override;

    QPrinter &printer() const { return printer_; }
    double scaleWidth() const override;
    double scaleHeight() const override;

protected:
    void openJob() override;
    void drawText(double x, double y, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2, const Stroke &stroke) override;
    void drawBox(double x1, double y1, double x2, double y2, const Stroke &stroke,
                 bool filled) override;
    void drawCircle(double cx, double cy, double radius, const Stroke &stroke) override;
    void drawPicture(const QImage &picture, double x, double y, double width,
                     double height) override;
    void startNewPage() override;
    void finishJob() override;
    void abandonJob() noexcept override;
    bool marking() const override;
    void checkUsable() override;

private:
    // The painter starts with the first mark, once the colour mode is known.
    QPainter &painter();
    void startPainter();
    void setStroke(const Stroke &stroke, bool filled = false);
    double toDevice(double cm) const;
    void releaseOutputFile() noexcept;

    QPrinter &printer_;
    std::unique_ptr<QPainter> painter_;
    // A PDF is written under a name of its own next to its target and
    // renamed over it when the job ends, so an abandoned job leaves the
    // file that was there before whole.
    QString targetPath_;
    QString partPath_;
};

// A QPrinter that prints to a PDF file at `path`: A4 portrait, margins of
// 5 mm all round (the printable area a laser printer leaves), 600 dpi.
std::unique_ptr<QPrinter> makePdfPrinter(const QString &path);
// Points `printer` at a PDF file at `path`, keeping its paper and margins:
// printing to a file, or printing when no printer is installed.
void printToPdfFile(QPrinter &printer, const QString &path);
