#pragma once
// The printer canvas on a real QPrinter: a printer chosen in the printer
// dialog, or a PDF file when the printer's output format is PDF.
//
// A PDF goes out whole or not at all: a job whose PDF cannot be written
// whole (a full disk, a failing file system) ends with the printer error
// 482, and a job abandoned or failed leaves neither the PDF nor its part
// file, and the file the name stood for before stays as it was.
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
    void drawPolyline(const QList<QPointF> &points, const Stroke &stroke) override;
    void drawPicture(const QImage &picture, double x, double y, double width,
                     double height) override;
    void startNewPage() override;
    void finishJob() override;
    void abandonJob() noexcept override;
    bool marking() const override;
    void checkUsable() override;

private:
    // The printer the marks go to: the job's own PDF printer while a PDF is
    // drawn, the chosen printer otherwise.
    QPrinter &device() const;
    // The painter starts with the first mark, once the colour mode is known.
    QPainter &painter();
    void startPainter();
    void setStroke(const Stroke &stroke, bool filled = false);
    double toDevice(double cm) const;
    // Checks the part file of the job's PDF and writes it under its name.
    void commitPdf();
    void dropPdf() noexcept;

    QPrinter &printer_;
    // A PDF is drawn by a printer of its own into a part file beside its
    // target, and only a whole, checked document is written under the
    // target's name, through the safe write; an abandoned or failed job
    // leaves the file that was there before as it was. A printer of its own
    // for every job: the PDF writer stops writing for good after one failed
    // write, so a printer that met a full disk would leave every later PDF
    // empty.
    std::unique_ptr<QPrinter> pdf_;
    std::unique_ptr<QPainter> painter_;
    QString targetPath_;
    QString partPath_;
};

// A QPrinter that prints to a PDF file at `path`: A4 portrait, margins of
// 5 mm all round (the printable area a laser printer leaves), 600 dpi.
std::unique_ptr<QPrinter> makePdfPrinter(const QString &path);
