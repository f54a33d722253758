/*
 * Logs drawing instead of printing it: each protected PrinterCanvas hook appends one CanvasCall to
 * calls_, which make() stamps with the canvas's font, pen, page and colour mode at that moment,
 * and tests read the log back through calls(), texts() and findText(). Most hooks call
 * checkFault() first, so a fault queued with failOn() throws before anything is logged or marking_
 * changes. marking_ turns true on visible output and false when a job opens, ends or is abandoned.
 */
#include "platform/canvasrecording.h"

#include "common/errors.h"

namespace {

// A4 less 5 mm all round.
constexpr double DefaultWidth = 20.0;
constexpr double DefaultHeight = 28.7;

} // namespace

RecordingCanvas::RecordingCanvas() : RecordingCanvas(DefaultWidth, DefaultHeight) {}

RecordingCanvas::RecordingCanvas(double printableWidth, double printableHeight)
    : width_(printableWidth), height_(printableHeight)
{
}

QList<CanvasCall> RecordingCanvas::calls(CanvasCall::Op op) const
{
    QList<CanvasCall> result;
    for (const CanvasCall &call : calls_) {
        if (call.op == op)
            result.append(call);
    }
    return result;
}

QStringList RecordingCanvas::texts() const
{
    QStringList result;
    for (const CanvasCall &call : calls_) {
        if (call.op == CanvasCall::Text)
            result.append(call.text);
    }
    return result;
}

// The pointer refers into calls_, so clear() or a later append that reallocates the list leaves it
// dangling.
const CanvasCall *RecordingCanvas::findText(const QString &text) const
{
    for (const CanvasCall &call : calls_) {
        if (call.op == CanvasCall::Text && call.text == text)
            return &call;
    }
    return nullptr;
}

// Queued faults and the colour refusal survive a clear, and so does marking_.
void RecordingCanvas::clear()
{
    calls_.clear();
    jobsEnded_ = 0;
    jobsKilled_ = 0;
}

// nth becomes the countdown, so nth = 1 fails the very next call; a countdown below 1 never
// reaches zero and never fires.
void RecordingCanvas::failOn(CanvasCall::Op op, int number, int nth)
{
    faults_.append(Fault{op, number, nth});
}

void RecordingCanvas::refuseColour(int number)
{
    refuseColour_ = number;
}

// Every fault on op counts down on each call, so with failOn(Text, 5, 2) then failOn(Text, 6, 1)
// the first Text call takes the first to 1 and throws 6, and the next throws 5.
void RecordingCanvas::checkFault(CanvasCall::Op op)
{
    for (qsizetype i = 0; i < faults_.size(); ++i) {
        Fault &fault = faults_[i];
        if (fault.op != op)
            continue;
        // The number is copied before removeAt() because the reference dies with it; removal makes
        // the fault fire only once.
        if (--fault.countdown == 0) {
            const int number = fault.number;
            faults_.removeAt(i);
            throw VbError(number);
        }
    }
}

CanvasCall RecordingCanvas::make(CanvasCall::Op op) const
{
    CanvasCall call;
    call.op = op;
    call.font = fontName();
    call.size = fontSize();
    call.bold = fontBold();
    call.width = drawWidth();
    call.style = effectiveDrawStyle();
    call.colour = foreColor();
    call.page = page();
    call.colorMode = colorMode();
    return call;
}

void RecordingCanvas::record(CanvasCall call)
{
    calls_.append(std::move(call));
}

void RecordingCanvas::openJob()
{
    checkFault(CanvasCall::StartDoc);
    // A new job starts unmarked whatever the previous one printed.
    marking_ = false;
    record(make(CanvasCall::StartDoc));
}

void RecordingCanvas::drawText(double x, double y, const QString &text)
{
    checkFault(CanvasCall::Text);
    // Whitespace-only text is still logged but does not count as marking the page.
    if (!text.trimmed().isEmpty())
        marking_ = true;
    CanvasCall call = make(CanvasCall::Text);
    call.x = x;
    call.y = y;
    call.text = text;
    record(call);
}

void RecordingCanvas::drawLine(double x1, double y1, double x2, double y2, const Stroke &stroke)
{
    checkFault(CanvasCall::Line);
    marking_ = true;
    CanvasCall call = make(CanvasCall::Line);
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.width = stroke.width;
    call.style = stroke.style;
    call.colour = stroke.colour;
    record(call);
}

void RecordingCanvas::drawPolyline(const QList<QPointF> &points, const Stroke &stroke)
{
    checkFault(CanvasCall::Polyline);
    marking_ = true;
    CanvasCall call = make(CanvasCall::Polyline);
    call.points = points;
    // points must not be empty, since first() and last() are read.
    call.x = points.first().x();
    call.y = points.first().y();
    call.x2 = points.last().x();
    call.y2 = points.last().y();
    call.width = stroke.width;
    call.style = stroke.style;
    call.colour = stroke.colour;
    record(call);
}

void RecordingCanvas::drawBox(double x1, double y1, double x2, double y2, const Stroke &stroke,
                              bool filled)
{
    checkFault(CanvasCall::Box);
    marking_ = true;
    CanvasCall call = make(CanvasCall::Box);
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.width = stroke.width;
    call.style = stroke.style;
    call.colour = stroke.colour;
    call.filled = filled;
    record(call);
}

void RecordingCanvas::drawCircle(double cx, double cy, double radius, const Stroke &stroke)
{
    checkFault(CanvasCall::Circle);
    marking_ = true;
    CanvasCall call = make(CanvasCall::Circle);
    call.x = cx;
    call.y = cy;
    call.x2 = radius;
    call.width = stroke.width;
    call.style = stroke.style;
    call.colour = stroke.colour;
    record(call);
}

void RecordingCanvas::drawPicture(const QImage &picture, double x, double y, double width,
                                  double height)
{
    Q_UNUSED(picture);
    checkFault(CanvasCall::Picture);
    marking_ = true;
    CanvasCall call = make(CanvasCall::Picture);
    call.x = x;
    call.y = y;
    // Stored as corners, not size: x = 1, width = 3 gives x2 = 4.
    call.x2 = x + width;
    call.y2 = y + height;
    record(call);
}

void RecordingCanvas::startNewPage()
{
    checkFault(CanvasCall::NewPage);
    marking_ = true;
    CanvasCall call = make(CanvasCall::NewPage);
    // The call logs the page being started, so a break during page 2 records 3.
    call.page = page() + 1;
    record(call);
}

void RecordingCanvas::finishJob()
{
    // A fault here throws before the EndDoc is logged and before jobsEnded_ grows.
    checkFault(CanvasCall::EndDoc);
    record(make(CanvasCall::EndDoc));
    marking_ = false;
    ++jobsEnded_;
}

void RecordingCanvas::abandonJob() noexcept
{
    // Recording may allocate, and the hook is noexcept; no fault is checked, so abandoning can't
    // be made to fail.
    try {
        record(make(CanvasCall::KillDoc));
    } catch (...) {
        // Logging is best effort here; abandoning must not fail.
    }
    marking_ = false;
    ++jobsKilled_;
}

void RecordingCanvas::applyColorMode(int mode)
{
    // Only colour is refused, and only while the number is nonzero; the refusal throws before
    // logging, so no ColorMode call appears.
    if (mode == Colour && refuseColour_ != 0)
        throw VbError(refuseColour_);
    CanvasCall call = make(CanvasCall::ColorMode);
    call.colorMode = mode;
    record(call);
}

void RecordingCanvas::checkUsable()
{
    checkFault(CanvasCall::Scale);
    record(make(CanvasCall::Scale));
}
