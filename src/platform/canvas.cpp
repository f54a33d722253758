/*
 * Holds the state of a printer canvas in centimetres: font, pen, current position, page and
 * whether a job is open. The actual marks are left to the overridden draw, openJob, finishJob and
 * abandonJob methods. Each output call goes through guarded and beginOutput, so the first mark
 * opens the job and any exception abandons it. Text is measured on a fixed-resolution image, so
 * sizes do not depend on the output device. endDoc finishes the job and killDoc drops it, and both
 * reset the page count and position.
 */
#include "platform/printercanvas.h"

#include "common/errors.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QStringList>

#include <algorithm>

namespace {

constexpr double CmPerInch = 2.54;

// A text is printed and measured line by line; CR LF, CR and LF all break.
QStringList textLines(const QString &text)
{
    // CR LF is replaced first: "a\r\nb" gives "a", "b", whereas replacing CR first would give
    // "a\n\nb", which is three lines. A trailing break still gives an empty last line, so "a\n"
    // counts as two lines.
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

} // namespace

QString canvasFontFamily(const QString &name)
{
    // The match ignores case and surrounding blanks, so " Arial " gives Liberation Sans. Any other
    // name is returned exactly as given.
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("arial"))
        return QStringLiteral("Liberation Sans");
    if (key == QLatin1String("courier new"))
        return QStringLiteral("Liberation Mono");
    if (key == QLatin1String("times new roman"))
        return QStringLiteral("Liberation Serif");
    return name;
}

QFont canvasFont(const QString &name, double size, bool bold)
{
    QFont font(canvasFontFamily(name));
    font.setPointSizeF(size);
    font.setBold(bold);
    // Hinting bends glyph advances to the pixel grid of each resolution;
    // without it the same text measures the same on every canvas, so the
    // listings break their pages at the same rows.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Kerning is off for the same reason, so that advances stay the same wherever text is
    // measured.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

const QPaintDevice *PrinterCanvas::metricsDevice()
{
    // Built once, a 1x1 image whose dots per metre are MetricsDpi / 0.0254. For instance, 600 dpi
    // gives qRound(23622.05) = 23622, which its logical DPI reports back.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(MetricsDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

PrinterCanvas::PrinterCanvas() = default;
PrinterCanvas::~PrinterCanvas() = default;

void PrinterCanvas::setFont(const QString &name, double size, bool bold)
{
    setFontName(name);
    setFontSize(size);
    setFontBold(bold);
}

void PrinterCanvas::setFontName(const QString &name)
{
    fontName_ = name;
}

void PrinterCanvas::setFontSize(double size)
{
    // Written as !(size > 0) so that NaN is refused along with zero and negatives.
    if (!(size > 0))
        throw VbError(Err::InvalidProcedureCall);
    fontSize_ = size;
}

void PrinterCanvas::setFontBold(bool bold)
{
    fontBold_ = bold;
}

void PrinterCanvas::setScaleCentimetres()
{
    // Coordinates are always centimetres, so this only checks that the device can print. A failure
    // abandons any open job.
    guarded([&] { checkUsable(); });
}

void PrinterCanvas::setCurrentPosition(double x, double y)
{
    currentX_ = x;
    currentY_ = y;
}

QFont PrinterCanvas::currentFont() const
{
    return canvasFont(fontName_, fontSize_, fontBold_);
}

// On any exception, abandons an open job and resets its state, then rethrows the same exception.
template <typename F> void PrinterCanvas::guarded(F &&draw)
{
    try {
        draw();
    } catch (...) {
        // A job that met an error is never left open: the next output
        // starts afresh instead of adding to a half-made document.
        if (jobOpen_) {
            abandonJob();
            resetJobState();
        }
        throw;
    }
}

void PrinterCanvas::beginOutput()
{
    // Opens a job once; later calls in the same job do nothing.
    if (jobOpen_)
        return;
    page_ = 1;
    openJob();
    jobOpen_ = true;
}

void PrinterCanvas::resetJobState()
{
    jobOpen_ = false;
    page_ = 1;
    currentX_ = 0;
    currentY_ = 0;
}

void PrinterCanvas::print(const QString &text)
{
    // Each line is drawn at the current position, after which x returns to 0 and y moves down one
    // line height. For example, "A\nB" at (3, 2) with a height of 0.5 puts A at (3, 2) and B at
    // (0, 2.5), and ends at (0, 3).
    guarded([&] {
        beginOutput();
        const QStringList lines = textLines(text);
        const double height = textHeight();
        for (const QString &one : lines) {
            drawText(currentX_, currentY_, one);
            currentX_ = 0;
            currentY_ += height;
        }
    });
}

double PrinterCanvas::textHeight(const QString &text) const
{
    const QPaintDevice *device = metricsDevice();
    const QFontMetricsF metrics(currentFont(), device);
    // Line count times line spacing, converted to inches and then centimetres. For example, 2
    // lines of 100 px at 600 dpi give 2 * 100 / 600 * 2.54 = 0.847 cm.
    return textLines(text).size() * metrics.lineSpacing() / device->logicalDpiY() * CmPerInch;
}

double PrinterCanvas::textWidth(const QString &text) const
{
    const QPaintDevice *device = metricsDevice();
    const QFontMetricsF metrics(currentFont(), device);
    qreal widest = 0;
    for (const QString &one : textLines(text))
        widest = std::max(widest, metrics.horizontalAdvance(one));
    // The width is that of the widest line, not the sum of the lines.
    return widest / device->logicalDpiX() * CmPerInch;
}

PrinterCanvas::DrawStyle PrinterCanvas::effectiveDrawStyle() const
{
    // A pen wider than 1 always draws solid, so a dashed style at width 2 comes out solid.
    return drawWidth_ > 1 ? DrawStyle::Solid : drawStyle_;
}

PrinterCanvas::Stroke PrinterCanvas::stroke(const std::optional<QColor> &colour) const
{
    return Stroke{drawWidth_, effectiveDrawStyle(), colour.value_or(foreColor_)};
}

// The figures leave the current position where the pen stopped, as the
// classic printer did: the end of a line or box, the centre of a circle.
void PrinterCanvas::line(double x1, double y1, double x2, double y2,
                         std::optional<QColor> colour)
{
    guarded([&] {
        beginOutput();
        drawLine(x1, y1, x2, y2, stroke(colour));
        setCurrentPosition(x2, y2);
    });
}

void PrinterCanvas::box(double x1, double y1, double x2, double y2,
                        std::optional<QColor> colour, bool filled)
{
    guarded([&] {
        beginOutput();
        drawBox(x1, y1, x2, y2, stroke(colour), filled);
        setCurrentPosition(x2, y2);
    });
}

void PrinterCanvas::circle(double cx, double cy, double radius, std::optional<QColor> colour)
{
    guarded([&] {
        beginOutput();
        drawCircle(cx, cy, radius, stroke(colour));
        setCurrentPosition(cx, cy);
    });
}

void PrinterCanvas::polyline(const QList<QPointF> &points, std::optional<QColor> colour)
{
    // With fewer than two points nothing is drawn, and no job is opened.
    if (points.size() < 2)
        return;
    guarded([&] {
        beginOutput();
        drawPolyline(points, stroke(colour));
        setCurrentPosition(points.last().x(), points.last().y());
    });
}

void PrinterCanvas::setDrawWidth(int width)
{
    // Checked outside guarded, so a bad width leaves an open job as it is.
    if (width < 1)
        throw VbError(Err::InvalidProcedureCall);
    drawWidth_ = width;
}

void PrinterCanvas::setColorMode(int mode)
{
    if (mode != Monochrome && mode != Colour)
        throw VbError(Err::InvalidProcedureCall);
    // Switching the mode once marks have reached an open job is refused. Setting the current mode
    // again is always allowed.
    if (mode != colorMode_ && jobOpen_ && marking())
        throw VbError(Err::PrinterPropertyNotSet);
    applyColorMode(mode);
    colorMode_ = mode;
}

void PrinterCanvas::paintPicture(const QImage &picture, double x, double y)
{
    guarded([&] {
        beginOutput();
        // Picture pixels are converted to centimetres at PictureDpi. For example, 300 px at 150
        // dpi gives 5.08 cm.
        const double width = picture.width() / PictureDpi * CmPerInch;
        const double height = picture.height() / PictureDpi * CmPerInch;
        drawPicture(picture, x, y, width, height);
    });
}

void PrinterCanvas::newPage()
{
    // On a canvas with no open job this opens one first, then moves to page 2 and the top-left
    // corner.
    guarded([&] {
        beginOutput();
        startNewPage();
        ++page_;
        setCurrentPosition(0, 0);
    });
}

void PrinterCanvas::endDoc()
{
    if (!jobOpen_)
        return;
    // Only a job that finished without an exception reaches the reset on the next line; a failure
    // has already been abandoned and reset inside guarded.
    guarded([&] { finishJob(); });
    resetJobState();
}

void PrinterCanvas::killDoc() noexcept
{
    // Cannot throw, so it calls abandonJob directly instead of going through guarded.
    if (!jobOpen_)
        return;
    abandonJob();
    resetJobState();
}
