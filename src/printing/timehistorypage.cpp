#include "printing/timehistorypage.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/writtennames.h"
#include "platform/msgbox.h"
#include "platform/printercanvas.h"
#include "printing/coefficients.h"
#include "printing/graphpageinput.h"
#include "printing/legend.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"


namespace {

// The plot area: x 2 to 18 (day 0 to the span), y 27 to 3 (0 to the full
// scale).
constexpr double Left = 2.0;
constexpr double Right = 18.0;
constexpr double Top = 3.0;
constexpr double Bottom = 27.0;
constexpr int ValueSteps = 16;
constexpr int DaySteps = 12;
constexpr int LabelWidth = 6;

const PageDescription TimeHistoryPage{
    .page = GraphPage::StampaGraficiTV,
    .axes = TracciaAssiTV,
    .picture = PicturePlace::BeforeAxes,
    .opening = PageOpening::TimeHistory,
    .title = {},
    .pipePrefix = QStringLiteral("Pipe : "),
    .units = UnitLayout::TimeHistory,
    .printError = QStringLiteral("Print Error !"),
};

QString label(double value, const char *mask)
{
    return fixedField(formatMask(value, QLatin1String(mask), Separators::Locale), LabelWidth);
}

// A dashed grid line at width 1; the pen goes back to solid and 2 wide.
void gridLine(PrinterCanvas &canvas, double x1, double y1, double x2, double y2)
{
    canvas.setDrawWidth(1);
    canvas.setDrawStyle(PrinterCanvas::DrawStyle::Dashed);
    canvas.line(x1, y1, x2, y2);
    canvas.setDrawStyle(PrinterCanvas::DrawStyle::Solid);
    canvas.setDrawWidth(2);
}

// A value label centred in height on y, in the column 1.2 cm left of the
// axis.
void valueLabel(PrinterCanvas &canvas, double y, const QString &text)
{
    const double h = canvas.textHeight(QStringLiteral("W"));
    canvas.printAt(0.8, y - h / 2, text);
}

// The value axis: 16 steps of 1.5 cm from the full scale M at the top
// down to the zero label on the bottom edge.
void valueAxis(PrinterCanvas &canvas, float m)
{
    const float s = float(double(m) / ValueSteps);
    for (int i = 0; i < ValueSteps; ++i) {
        const double y = Top + 1.5 * i;
        canvas.line(Left, y, Left + 0.15, y);
        const float v = i == 0 ? m : float(double(m) - i * double(s));
        valueLabel(canvas, y, label(v, "###0.0"));
        gridLine(canvas, Left, y, Right, y);
    }
    valueLabel(canvas, Bottom, label(0, "###0"));
}

// The day axis: 12 steps of 16/12 cm from day 0 to the span D, each label
// printed 1 cm left of its tick and ending about at it.
void dayAxis(PrinterCanvas &canvas, int32_t d)
{
    canvas.printAt(Left - 1, Bottom + 0.2, label(0, "###0"));
    const float paperStep = float((Right - Left) / DaySteps);
    const float dayStep = float(double(d) / DaySteps);
    for (int i = 1; i <= DaySteps; ++i) {
        const double x = float(Left + i * double(paperStep));
        canvas.line(x, Bottom, x, Bottom - 0.15);
        const double day = i == DaySteps ? double(d) : d - double(float((DaySteps - i) * dayStep));
        canvas.printAt(x - 1, Bottom + 0.2, label(day, "###0"));
        gridLine(canvas, x, Bottom, x, Top);
    }
}

QString stopMessage(const GraphPageInput &in)
{
    const TimeHistory &h = in.timeHistory;
    // The latest measurement's maxima file names the graph's step.
    const GraphKind *kind = graphKind(in.selected);
    const bool cumulative = kind && QLatin1String(kind->maximaFile) == kCumulativeMaximaExt;
    switch (h.stop) {
    case TimeHistory::Stop::BadDate:
        return QStringLiteral("Impossible to graph:\n\nControl archived measurements!");
    case TimeHistory::Stop::NoMaxima:
        return cumulative ? QStringLiteral("Impossible to graph:\n\nControl archived measurements")
                          : QStringLiteral("Impossible to graph:\n\nControl the calculated measurements");
    case TimeHistory::Stop::ResultFile:
        return h.message;
    case TimeHistory::Stop::Index:
    case TimeHistory::Stop::None:
        break;
    }
    return errorMessage(h.error);
}

} // namespace

void TracciaAssiTV(PrinterCanvas &canvas, const GraphPageInput &in)
{
    canvas.setDrawWidth(3);
    canvas.line(Left, Top, Left, Bottom);
    canvas.line(Left, Bottom, Right, Bottom);
    canvas.setDrawWidth(2);
    valueAxis(canvas, in.timeHistory.FondoScalaValore);
    dayAxis(canvas, in.timeHistory.FondoScalaGiorni);
}

void TracciaCurvaTV(PageContext &ctx)
{
    const TimeHistory &h = ctx.in.timeHistory;
    const float kt = RetCoefficienteTempoTV(h.FondoScalaGiorni);
    const float cv = RetCoefficienteValoreTV(h.FondoScalaValore);
    // One stroke through every point, the first joined to itself; points
    // beyond the plot area are drawn where they fall.
    QList<QPointF> line;
    line.reserve(h.points.size() + 1);
    for (const QPointF &p : h.points) {
        const PagePoint to = pagePoint(Left + kt * p.x(), Bottom - cv * p.y() / 10.0);
        if (line.isEmpty())
            line << QPointF(to.x, to.y);
        line << QPointF(to.x, to.y);
    }
    // One survey after the origin (or all at one point) would be a dot.
    if (SetCurve{h.points}.singlePoint())
        markSinglePoint(ctx.canvas, line.first().x(), line.first().y());
    ctx.canvas.polyline(line);
}

bool StampaGraficiTV(PrinterCanvas &canvas, const GraphPageInput &in)
{
    // The history is worked out before the page: when the archive would not
    // give it, the operator is told why and no job is started.
    if (in.timeHistory.stop != TimeHistory::Stop::None) {
        MsgBox(stopMessage(in), vb::vbCritical);
        return false;
    }
    return runGraphPage(canvas, TimeHistoryPage, in,
                        {[](PageContext &ctx) { StampaLegendaSet(ctx, LegendLayout::TimeHistory); },
                         TracciaCurvaTV});
}
