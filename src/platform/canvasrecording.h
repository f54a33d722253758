#pragma once
// A printer canvas that puts nothing on paper and logs every call with its
// coordinates, so tests can read back what a page printed and where.
//
// Text is measured as on every canvas (the mapped font, no hinting, at
// PrinterCanvas::MetricsDpi), so page-break tests on the current position
// break at the same rows as on paper. The printable area is A4 less margins
// of 5 mm unless set otherwise, as makePdfPrinter() gives.
#include "platform/printercanvas.h"

#include <QColor>
#include <QStringList>
#include <QList>
#include <QPointF>
#include <QString>

struct CanvasCall {
    enum Op {
        StartDoc,  // the first output of a job (logged before it)
        Text,      // x, y: top-left; text (one line)
        Line,      // x, y to x2, y2
        Box,       // corners x, y and x2, y2; filled
        Circle,    // centre x, y; radius in x2
        Polyline,  // points; x, y the first and x2, y2 the last
        Picture,   // top-left x, y; bottom-right x2, y2
        NewPage,   // page: the page it starts
        EndDoc,
        KillDoc,
        ColorMode, // colorMode: the mode asked for
        Scale,     // the canvas put in centimetres
    };
    Op op = Text;
    double x = 0;
    double y = 0;
    double x2 = 0;
    double y2 = 0;
    QString text;
    QList<QPointF> points; // a polyline's
    // The canvas's font, pen and page at the time of the call.
    QString font;
    double size = 0;
    bool bold = false;
    int width = 1;
    PrinterCanvas::DrawStyle style = PrinterCanvas::DrawStyle::Solid; // as it comes out
    QColor colour;  // the stroke's or the text's
    int page = 1;
    int colorMode = PrinterCanvas::Colour;
    bool filled = false;
};

class RecordingCanvas : public PrinterCanvas {
public:
    RecordingCanvas();
    explicit RecordingCanvas(double printableWidth, double printableHeight);

    double scaleWidth() const override { return width_; }
    double scaleHeight() const override { return height_; }

    const QList<CanvasCall> &calls() const { return calls_; }
    QList<CanvasCall> calls(CanvasCall::Op op) const;
    // The texts printed, in order (empty lines included).
    QStringList texts() const;
    // The first text call whose text is `text`, or nullptr.
    const CanvasCall *findText(const QString &text) const;
    // Jobs ended with endDoc() and jobs abandoned.
    int jobsEnded() const { return jobsEnded_; }
    int jobsKilled() const { return jobsKilled_; }
    void clear();

    // Faults of a printer, for the error paths of the pages: the n-th call
    // (counted from now, 1 = the next) of `op` throws VbError(number) and
    // draws nothing. StartDoc fails the start of a job, NewPage a page break,
    // EndDoc the end of a job, Text a printed line (empty ones too), Scale
    // the centimetre scale (a printer that cannot be used at all).
    void failOn(CanvasCall::Op op, int number, int nth = 1);
    // A printer without colour: asking for colour output throws `number`.
    void refuseColour(int number);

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
    bool marking() const override { return marking_; }
    void applyColorMode(int mode) override;
    void checkUsable() override;

private:
    struct Fault {
        CanvasCall::Op op;
        int number;
        int countdown;
    };
    CanvasCall make(CanvasCall::Op op) const;
    void checkFault(CanvasCall::Op op);
    void record(CanvasCall call);

    double width_;
    double height_;
    QList<CanvasCall> calls_;
    QList<Fault> faults_;
    int refuseColour_ = 0;
    bool marking_ = false;
    int jobsEnded_ = 0;
    int jobsKilled_ = 0;
};
