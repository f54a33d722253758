#pragma once
// The leaning calculated pipe and the page input the graph window would
// fill for it; with helpers to read back what a page put on the recording
// canvas.
#include <QList>
#include <QStringList>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "calculatedpipe.h"
#include "common/graphstate.h"
#include "common/paths.h"
#include "common/quotedrecords.h"
#include "graphs/graphprint.h"
#include "platform/canvasrecording.h"
#include "printing/graphpageinput.h"
#include "printing/graphpages.h"
#include "readings/recordelab.h"
#include "testmain.h"
#include "testsupport.h"

#include <optional>

namespace pagetest {

inline constexpr double Tolerance = 1e-4;

inline bool near(double a, double b, double tolerance = Tolerance)
{
    return std::abs(a - b) < tolerance;
}

// A graph that prints `page`.
inline GraphOption pageOption(GraphPage page)
{
    switch (page) {
    case GraphPage::StampaGraficiNorm:
        return GraphOption::Cumulative;
    case GraphPage::StampaAzimutPunti:
        return GraphOption::AzimuthPointToPoint;
    case GraphPage::Stampa_Polare_Bis:
        return GraphOption::Polar;
    case GraphPage::StampaY:
    case GraphPage::StampaXY:
        return GraphOption::CumulativeY;
    case GraphPage::StampaX:
        return GraphOption::CumulativeX;
    case GraphPage::StampaPY:
        return GraphOption::PointToPointY;
    case GraphPage::StampaPX:
    case GraphPage::StampaPXY:
        return GraphOption::PointToPointX;
    case GraphPage::Stampa_RisAzim:
        return GraphOption::AzimuthCumulative;
    case GraphPage::Stampa_RisAzim_Punti:
        return GraphOption::AzimuthPointToPoint;
    case GraphPage::Stampa_Vert_Azim:
        return GraphOption::AzimuthVerticality;
    case GraphPage::StampaGraficiTV:
        return GraphOption::CumulativeTimeHistory;
    }
    return GraphOption::None;
}

// The result file the curves of `page` come from.
inline QString pageExtension(GraphPage page)
{
    const QList<GraphOption> graphs = pageGraphs(page, pageOption(page));
    const GraphKind *kind = graphs.isEmpty() ? nullptr : graphKind(graphs.first());
    return kind ? QLatin1String(kind->file) : QStringLiteral(".ds");
}

inline bool isAzimuthGraph(GraphOption option)
{
    const GraphKind *kind = graphKind(option);
    return kind && kind->quantity == Quantity::Azimuth;
}

// The leaning pipe (tests/calculatedpipe.h) in a temporary program folder,
// with the page input the graph window would fill for it.
class PagePipe : public CalculatedPipe {
public:
    static constexpr int Count = 3;

    PagePipe() : CalculatedPipe(leaningPipe()) {}

    static QString date(int m) { return QStringLiteral("10/%1/2020").arg(m + 1, 2, 10, QLatin1Char('0')); }

    // The first three fields of a maxima file, as the maxima labels show them.
    MaximaLabels maxima(int m, const QString &ext) const
    {
        QStringList fields;
        readFirstQuotedLine(path(m, ext), fields);
        while (fields.size() < 3)
            fields << QString();
        return MaximaLabels{true, fields.at(0), fields.at(2), fields.at(1)};
    }

    // What the graph window hands `page` (by default the page of the graph
    // on show) with `selected` on show and the measurements `chosen` as
    // sets: 80 mm across, 12 m down, the curves read through the graph-data
    // layer with the graph state's rotation.
    GraphPageInput input(GraphOption selected, const QList<int> &chosen = {0, 1, 2},
                         std::optional<GraphPage> page = std::nullopt, int scalaY = 1) const
    {
        GraphPageInput in;
        in.headline = QStringLiteral("Studio Rossi - Monitoring");
        in.zona = QStringLiteral("Zona1");
        in.tubo = QStringLiteral("Tubo1");
        in.pipeFolder = folder;
        in.idTubo = QStringLiteral("T-7");
        in.dataOri = date(0);
        in.selected = selected;
        in.caption = QStringLiteral("RESULTING (Cumulative Displacement)");
        in.lblZona = QStringLiteral("North slope Z-ID");
        in.lblTubo = QStringLiteral("Pipe one");
        in.txtUmX = isAzimuthGraph(selected) ? QStringLiteral("Deg") : QStringLiteral("mm");
        in.txtUmY = QStringLiteral("m");
        const GraphKind *kind = graphKind(selected);
        const QString maximaExt = kind ? QLatin1String(kind->maximaFile) : QStringLiteral(".mds");
        for (int i = 0; i < chosen.size(); ++i) {
            in.sets << SetRow{baseName(chosen.at(i)), date(chosen.at(i))};
            in.maxima[size_t(i)] = maxima(chosen.at(i), maximaExt);
        }
        in.scalaX = 3;
        in.scalaY = scalaY;
        if (!page)
            page = pageForGraph(selected, false);
        if (page)
            readPageData(in, *page, graphState());
        return in;
    }

    // The record of the point-to-point pages' worked example: depth 10 m,
    // X 0.002 m, Y 0.004 m.
    static RecordElab workedExample()
    {
        RecordElab r;
        r.Profondita = 10;
        r.X = 0.002f;
        r.Y = 0.004f;
        return r;
    }

    // Measurement 2 alone as the set, its result file for `page` holding a
    // record at depth 0 with no displacement and then `record`; 24 m down.
    GraphPageInput oneRecord(GraphPage page, GraphOption selected, const RecordElab &record) const
    {
        setRecords(2, pageExtension(page), {RecordElab{}, record});
        return input(selected, {2}, page, 2);
    }
};

// What "&Print" prints after its printer dialog: the page of the graph on
// show, alone or (two) with its pair.
inline PrintOutcome printOnShow(const GraphPageInput &in, bool two)
{
    return printGraph(in, pageForGraph(in.selected, two));
}

// The file the printer dialog of "&Print" proposes for that page; empty
// when the selection has none.
inline QString printFileOnShow(const GraphPageInput &in, bool two)
{
    const std::optional<GraphPage> page = pageForGraph(in.selected, two);
    return page ? pagePrintFile(in, *page) : QString();
}

// ---- Reading back the recording canvas ----------------------------------

// A call as the strokes it draws: a polyline as one line a segment, in its
// pen and colour; any other call as it is.
inline QList<CanvasCall> asStrokes(const CanvasCall &c)
{
    if (c.op != CanvasCall::Polyline)
        return {c};
    QList<CanvasCall> out;
    for (qsizetype i = 1; i < c.points.size(); ++i) {
        CanvasCall line = c;
        line.op = CanvasCall::Line;
        line.points.clear();
        line.x = c.points.at(i - 1).x();
        line.y = c.points.at(i - 1).y();
        line.x2 = c.points.at(i).x();
        line.y2 = c.points.at(i).y();
        out << line;
    }
    return out;
}

// Lines (a polyline's segments included), boxes and circles, in order.
inline QList<CanvasCall> strokes(const RecordingCanvas &canvas)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : canvas.calls())
        for (const CanvasCall &s : asStrokes(c))
            if (s.op == CanvasCall::Line || s.op == CanvasCall::Box || s.op == CanvasCall::Circle)
                out << s;
    return out;
}

// The lines drawn, a polyline's segments included, in order.
inline QList<CanvasCall> lines(const RecordingCanvas &canvas)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : canvas.calls())
        for (const CanvasCall &s : asStrokes(c))
            if (s.op == CanvasCall::Line)
                out << s;
    return out;
}

// The texts printed, empty lines left out.
inline QList<CanvasCall> printed(const RecordingCanvas &canvas)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Text))
        if (!c.text.isEmpty())
            out << c;
    return out;
}

// The texts printed at y (a row of labels), left to right.
inline QList<CanvasCall> textsAtY(const RecordingCanvas &canvas, double y)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : printed(canvas))
        if (near(c.y, y))
            out << c;
    std::sort(out.begin(), out.end(), [](const CanvasCall &a, const CanvasCall &b) { return a.x < b.x; });
    return out;
}

// The texts printed at x (a column of labels), top to bottom.
inline QList<CanvasCall> textsAtX(const RecordingCanvas &canvas, double x)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : printed(canvas))
        if (near(c.x, x))
            out << c;
    return out;
}

// The dashed grid lines (width 1), vertical or horizontal.
inline int dashedLines(const RecordingCanvas &canvas, bool vertical)
{
    int n = 0;
    for (const CanvasCall &c : lines(canvas))
        if (c.style == PrinterCanvas::DrawStyle::Dashed && c.width == 1
            && (vertical ? near(c.x, c.x2) : near(c.y, c.y2)))
            ++n;
    return n;
}

// The lines in `colour` (the strokes of one set).
inline QList<CanvasCall> linesIn(const RecordingCanvas &canvas, const QColor &colour)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : lines(canvas))
        if (c.colour == colour)
            out << c;
    return out;
}

// The lines in `colour` drawn between the calls `from` and `to` (indices;
// -1 for the end).
inline QList<CanvasCall> linesBetween(const RecordingCanvas &canvas, qsizetype from, qsizetype to,
                                      const QColor &colour)
{
    QList<CanvasCall> out;
    const QList<CanvasCall> &calls = canvas.calls();
    if (to < 0)
        to = calls.size();
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to; ++i)
        for (const CanvasCall &s : asStrokes(calls.at(i)))
            if (s.op == CanvasCall::Line && s.colour == colour)
                out << s;
    return out;
}

// Index of the first text `text`, -1 when none.
inline qsizetype indexOfText(const RecordingCanvas &canvas, const QString &text)
{
    const QList<CanvasCall> &calls = canvas.calls();
    for (qsizetype i = 0; i < calls.size(); ++i)
        if (calls.at(i).op == CanvasCall::Text && calls.at(i).text == text)
            return i;
    return -1;
}

// Index of the first call of `op`, -1 when none.
inline qsizetype indexOfOp(const RecordingCanvas &canvas, CanvasCall::Op op)
{
    const QList<CanvasCall> &calls = canvas.calls();
    for (qsizetype i = 0; i < calls.size(); ++i)
        if (calls.at(i).op == op)
            return i;
    return -1;
}

// The curve strokes of a page whose picture follows its axes: the lines in
// `colour` after the picture and before the legend's date head.
inline QList<CanvasCall> curveLines(const RecordingCanvas &canvas, const QColor &colour,
                                    const QString &dateHead = QStringLiteral("Date Sets"))
{
    return linesBetween(canvas, indexOfOp(canvas, CanvasCall::Picture), indexOfText(canvas, dateHead),
                        colour);
}

inline bool isLine(const CanvasCall &c, double x1, double y1, double x2, double y2)
{
    return c.op == CanvasCall::Line && near(c.x, x1) && near(c.y, y1) && near(c.x2, x2)
           && near(c.y2, y2);
}

inline std::optional<CanvasCall> findLine(const RecordingCanvas &canvas, double x1, double y1,
                                          double x2, double y2)
{
    for (const CanvasCall &c : lines(canvas))
        if (isLine(c, x1, y1, x2, y2))
            return c;
    return std::nullopt;
}

// The text call at (x, y), for its font and size (its text alone:
// textAt); nullptr when none is there.
inline const CanvasCall *textCallAt(const RecordingCanvas &canvas, double x, double y)
{
    for (const CanvasCall &c : canvas.calls())
        if (c.op == CanvasCall::Text && !c.text.isEmpty() && near(c.x, x) && near(c.y, y))
            return &c;
    return nullptr;
}

inline QString describe(const CanvasCall &c)
{
    return QStringLiteral("(%1, %2)-(%3, %4) w%5 \"%6\"")
        .arg(c.x)
        .arg(c.y)
        .arg(c.x2)
        .arg(c.y2)
        .arg(c.width)
        .arg(c.text);
}

} // namespace pagetest
