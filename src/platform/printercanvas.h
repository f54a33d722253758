#pragma once
// The printer the printed pages draw on.
//
// Coordinates are centimetres from the top-left corner of the printable
// area, x to the right and y down; a text position is the top-left corner of
// the text. Fonts are named as the pages name them ("arial", "courier new",
// "times new roman") and come out in their installed metric twins. Line
// widths are printer pixels (1, 2, 3 ...); a line wider than one pixel is
// always solid, whatever the dash style.
//
// A job starts with the first output (a printed line, even an empty one, a
// line, box, circle, picture or new page) and ends with endDoc() (the pages
// go out) or killDoc() (nothing more goes out). A failure of the printer is
// thrown as a VbError with the printer's error number (Err::PrinterError and
// its neighbours); the job that met it is abandoned at once, so the next
// output starts a fresh job on a clean printer.
//
// The state shared by every canvas (font, current position, pen, colour
// mode, page number) and the rules above live here; a concrete canvas only
// puts marks on its device.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

class QImage;
class QPaintDevice;

// The installed family that stands in for a font the pages name: "arial",
// "courier new" and "times new roman" (any letter case) map to "Liberation
// Sans", "Liberation Mono" and "Liberation Serif"; any other name is kept.
QString canvasFontFamily(const QString &name);
// The font a canvas draws and measures with: the mapped family at `size`
// points, without hinting or kerning, so that its measures scale with the
// resolution and agree between canvases.
QFont canvasFont(const QString &name, double size, bool bold);

class PrinterCanvas {
public:
    enum class DrawStyle { Solid = 0, Dashed = 1 };
    static constexpr int Monochrome = 1;
    static constexpr int Colour = 2;
    // A picture is laid out at the screen's resolution.
    static constexpr double PictureDpi = 96.0;
    // Text is measured at this resolution on every canvas, whatever the
    // printer's own, so a listing breaks its pages at the same rows on any
    // printer and on the recording canvas.
    static constexpr double MetricsDpi = 600.0;

    PrinterCanvas();
    virtual ~PrinterCanvas();
    PrinterCanvas(const PrinterCanvas &) = delete;
    PrinterCanvas &operator=(const PrinterCanvas &) = delete;

    // Font; the size is in points. It stays set across jobs.
    void setFont(const QString &name, double size, bool bold);
    void setFontName(const QString &name);
    void setFontSize(double size);
    void setFontBold(bool bold);
    QString fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool fontBold() const { return fontBold_; }

    // Puts the canvas in centimetres, the only scale it draws in, as every
    // page does before it draws. A printer that cannot be used at all refuses
    // it with its printer error, so a page meets that failure here, before
    // anything of it is drawn. It starts no job; a job already open that
    // meets the failure is abandoned like any other.
    void setScaleCentimetres();

    // Current text position.
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentPosition(double x, double y);

    // Prints `text` with its top-left corner at the current position and ends
    // the line: x goes back to 0 and y one line of the current font lower.
    // A text holding line breaks prints one line each. An empty text prints
    // nothing but starts the job and moves one line down.
    void print(const QString &text = QString());
    // The printed listings place every text: the position, then the line.
    void printAt(double x, double y, const QString &text)
    {
        setCurrentPosition(x, y);
        print(text);
    }
    // Height of `text` in the current font: one line per line of text (an
    // empty text is one line). Width: its widest line. Both at MetricsDpi.
    double textHeight(const QString &text = QString()) const;
    double textWidth(const QString &text) const;

    // Lines, boxes (outlines unless filled) and circles, in the pen below;
    // `colour` stands for the fore colour in this stroke only.
    void line(double x1, double y1, double x2, double y2,
              std::optional<QColor> colour = std::nullopt);
    void box(double x1, double y1, double x2, double y2,
             std::optional<QColor> colour = std::nullopt, bool filled = false);
    void circle(double cx, double cy, double radius,
                std::optional<QColor> colour = std::nullopt);
    // Joins the points in order with straight segments, as one stroke in
    // the pen below: a curve of many steps costs one figure, not one line a
    // step. Fewer than two points draw nothing.
    void polyline(const QList<QPointF> &points, std::optional<QColor> colour = std::nullopt);

    // Pen width in printer pixels, 1 or more (0 or less: error 5).
    void setDrawWidth(int width);
    int drawWidth() const { return drawWidth_; }
    void setDrawStyle(DrawStyle style) { drawStyle_ = style; }
    DrawStyle drawStyle() const { return drawStyle_; }
    // The style a stroke comes out in: wider than one pixel is always solid.
    DrawStyle effectiveDrawStyle() const;
    // Colour of the texts and of the strokes that give none of their own.
    void setForeColor(const QColor &colour) { foreColor_ = colour; }
    QColor foreColor() const { return foreColor_; }

    // Monochrome (1) or colour (2) output. It applies to the next job that
    // starts putting marks on paper; asking for another mode once marks are
    // on the paper is error 396, any other value error 5.
    void setColorMode(int mode);
    int colorMode() const { return colorMode_; }

    // Paints `picture` at its own size (PictureDpi) with its top-left corner
    // at (x, y).
    void paintPicture(const QImage &picture, double x, double y);

    // Ends the current page and starts the next (starting the job first when
    // none is open); the position goes back to (0, 0).
    void newPage();
    // Number of the current page: 1 on the first page of a job (and when no
    // job is open), one more after every new page.
    int page() const { return page_; }
    // Size of the printable area in centimetres.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    // Ends the job and sends its pages out (nothing when no job is open).
    void endDoc();
    // Abandons the job: nothing more of it goes out. Never throws; nothing
    // happens when no job is open.
    void killDoc() noexcept;
    bool jobOpen() const { return jobOpen_; }

protected:
    struct Stroke {
        int width;       // printer pixels
        DrawStyle style; // as it comes out
        QColor colour;
    };

    // Device hooks. Each may throw VbError; the canvas then abandons the job
    // through abandonJob() and passes the error on.
    // A job opens (logically: the device may wait for its first mark).
    virtual void openJob() = 0;
    // Draws one line of text, top-left at (x, y), in the current font.
    virtual void drawText(double x, double y, const QString &text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, const Stroke &stroke) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2, const Stroke &stroke,
                         bool filled) = 0;
    virtual void drawCircle(double cx, double cy, double radius, const Stroke &stroke) = 0;
    virtual void drawPolyline(const QList<QPointF> &points, const Stroke &stroke) = 0;
    virtual void drawPicture(const QImage &picture, double x, double y, double width,
                             double height) = 0;
    virtual void startNewPage() = 0;
    virtual void finishJob() = 0;
    // Drops whatever the device holds of the job. Must not throw.
    virtual void abandonJob() noexcept = 0;
    // Whether marks are already on the paper of the open job (the colour
    // mode can no longer change).
    virtual bool marking() const = 0;
    // The colour mode asked for; a device that cannot give it throws.
    virtual void applyColorMode(int mode) { Q_UNUSED(mode); }
    // The scale is set: a device that cannot be used at all throws.
    virtual void checkUsable() {}

    QFont currentFont() const;
    Stroke stroke(const std::optional<QColor> &colour) const;

private:
    void beginOutput();
    template <typename F> void guarded(F &&draw);
    void resetJobState();
    static const QPaintDevice *metricsDevice();

    QString fontName_ = QStringLiteral("arial");
    double fontSize_ = 10;
    bool fontBold_ = false;
    double currentX_ = 0;
    double currentY_ = 0;
    int drawWidth_ = 1;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    QColor foreColor_ = Qt::black;
    int colorMode_ = Colour;
    int page_ = 1;
    bool jobOpen_ = false;
};
