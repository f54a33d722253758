#pragma once
// A small pipe calculated through the program's own calculation, in a
// temporary program folder, and the page input the graph window would fill
// for it; with helpers to read back what a page put on the recording
// canvas.
#include <QList>
#include <QStringList>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "common/quotedrecords.h"
#include "common/paths.h"
#include "platform/canvasrecording.h"
#include "printing/graphpageinput.h"
#include "printing/graphpages.h"
#include "readings/calculation.h"
#include "readings/recordcam.h"
#include "readings/recordelab.h"
#include "testmain.h"
#include "testsupport.h"

namespace pagetest {

inline constexpr double Tolerance = 1e-4;

inline bool near(double a, double b, double tolerance = Tolerance)
{
    return std::abs(a - b) < tolerance;
}

// A graph that prints `page`, and the result file the page reads.
inline GraphOption pageOption(GraphPage page)
{
    switch (page) {
    case GraphPage::StampaGraficiNorm:
        return GraphOption::Option3;
    case GraphPage::StampaAzimutPunti:
        return GraphOption::Option15;
    case GraphPage::Stampa_Polare_Bis:
        return GraphOption::Option12;
    case GraphPage::StampaY:
    case GraphPage::StampaXY:
        return GraphOption::Option10;
    case GraphPage::StampaX:
        return GraphOption::Option11;
    case GraphPage::StampaPY:
        return GraphOption::Option13;
    case GraphPage::StampaPX:
    case GraphPage::StampaPXY:
        return GraphOption::Option14;
    case GraphPage::Stampa_RisAzim:
        return GraphOption::Option4;
    case GraphPage::Stampa_RisAzim_Punti:
        return GraphOption::Option15;
    case GraphPage::Stampa_Vert_Azim:
        return GraphOption::Option2;
    case GraphPage::StampaGraficiTV:
        return GraphOption::Option6;
    }
    return GraphOption::None;
}

inline QString pageExtension(GraphPage page)
{
    switch (page) {
    case GraphPage::StampaAzimutPunti:
    case GraphPage::StampaPY:
    case GraphPage::StampaPX:
    case GraphPage::StampaPXY:
    case GraphPage::Stampa_RisAzim_Punti:
        return QStringLiteral(".dp");
    case GraphPage::Stampa_Vert_Azim:
        return QStringLiteral(".s");
    default:
        return QStringLiteral(".ds");
    }
}

// The survey of measurement m: six steps of a pipe that leans a little
// more at every measurement, more at the top than at the bottom, and
// turns a little as it leans.
inline QList<QStringList> survey(int m)
{
    QList<QStringList> rows;
    for (int i = 0; i < 6; ++i) {
        const int lean = 40 * m * (6 - i);
        RecordCAM r;
        r.A1 = int16_t(300 + lean + 11 * i);
        r.A2 = int16_t(-300 - lean);
        r.A3 = int16_t(200 + lean / 2 + 5 * i);
        r.A4 = int16_t(-200 - lean / 2);
        r.B1 = int16_t(150 + lean / 3);
        r.B2 = int16_t(-150 - lean / 3 - 3 * i);
        r.B3 = int16_t(-250 - lean);
        r.B4 = int16_t(250 + lean + 7 * i);
        rows << camRowTexts(r, CamLayout{4, false});
    }
    return rows;
}

inline QByteArray q28Line(const QStringList &fields)
{
    return quotedLine(fields).toLatin1() + "\r\n";
}

// The files of the calculated pipe: measurements 0, 1 and 2 calculated
// through the program's calculation, each of 1 and 2 against measurement 0,
// and the pipe index. Calculated once per run (the calculation's safe
// writes are slow to repeat for every test), then copied.
inline const QList<std::pair<QString, QByteArray>> &calculatedPipeFiles()
{
    static const QList<std::pair<QString, QByteArray>> files = [] {
        QTemporaryDir dir;
        CalcParameters par;
        par.passes = 4;
        par.slides = Slides::Four;
        par.ka = 25000;
        par.kb = 25000;
        par.azimuthCorrection = 0;
        par.angularCorrection = 0;
        par.passo = 0.5;
        QList<std::pair<QString, QByteArray>> out;
        QByteArray index;
        for (int m = 0; m < 3; ++m) {
            const CalcOutcome e = runCalculation(dir.filePath(baseName(m)),
                                                 m == 0 ? QString() : dir.filePath(baseName(0)),
                                                 survey(m), par);
            if (!e.ok())
                qFatal("the fixture's calculation failed");
            const QString date = QStringLiteral("10/%1/2020").arg(m + 1, 2, 10, QLatin1Char('0'));
            index += q28Line({QStringLiteral("Z-ID"), date, QStringLiteral("10/01/2020"),
                              QStringLiteral("1.5"), QStringLiteral("0"), QStringLiteral("6"),
                              QStringLiteral("PR1"), QStringLiteral("25000"), QStringLiteral("25000"),
                              QStringLiteral("4"), QString(), QStringLiteral("0"), QStringLiteral("T-7"),
                              QStringLiteral("Pipe one"), QString::number(m), QStringLiteral("North slope")});
        }
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                out.append({name, f.readAll()});
        }
        out.append({QStringLiteral("q28"), index});
        return out;
    }();
    return files;
}

// Zone "Zona1", pipe "Tubo1" in a temporary program folder, holding the
// calculated pipe's files; measurement m is dated 10/(m+1)/2020.
class CalculatedPipe {
public:
    static constexpr int Count = 3;

    CalculatedPipe()
    {
        pipeFolder = tf.makePipe(QStringLiteral("Zona1"), QStringLiteral("Tubo1"));
        for (const auto &[name, bytes] : calculatedPipeFiles())
            tf.writeFile(QStringLiteral("datiqlm/Zona1/Tubo1/") + name, bytes);
    }

    static QString date(int m) { return QStringLiteral("10/%1/2020").arg(m + 1, 2, 10, QLatin1Char('0')); }

    QString file(int m, const QString &ext) const { return joinPath(pipeFolder, baseName(m) + ext); }

    QList<RecordElab> records(int m, const QString &ext) const
    {
        QList<RecordElab> r;
        readElab(file(m, ext), r);
        return r;
    }

    // Replaces a result file with records chosen by a test.
    void setRecords(int m, const QString &ext, const QList<RecordElab> &records) const
    {
        QFile f(file(m, ext));
        if (f.open(QIODevice::WriteOnly))
            f.write(elabBytes(records));
    }

    // The first three fields of a maxima file, as the maxima labels show them.
    MaximaLabels maxima(int m, const QString &ext) const
    {
        QStringList fields;
        readFirstQuotedLine(file(m, ext), fields);
        while (fields.size() < 3)
            fields << QString();
        return MaximaLabels{fields.at(0), fields.at(2), fields.at(1)};
    }

    // What the graph window hands a page with `selected` on show and the
    // measurements `chosen` as sets: 80 mm across, 12 m down.
    GraphPageInput input(GraphOption selected, const QList<int> &chosen = {0, 1, 2}) const
    {
        GraphPageInput in;
        in.headline = QStringLiteral("Studio Rossi - Monitoring");
        in.zona = QStringLiteral("Zona1");
        in.tubo = QStringLiteral("Tubo1");
        in.pipeFolder = pipeFolder;
        in.idTubo = QStringLiteral("T-7");
        in.dataOri = date(0);
        in.selected = selected;
        in.caption = QStringLiteral("RESULTING (Cumulative Displacement)");
        in.lblZona = QStringLiteral("North slope Z-ID");
        in.lblTubo = QStringLiteral("Pipe one");
        in.txtUmX = azimuthGraph(selected) ? QStringLiteral("Deg") : QStringLiteral("mm");
        in.txtUmY = QStringLiteral("m");
        const QString maximaExt =
            selected == GraphOption::Option1 || selected == GraphOption::Option2 ? QStringLiteral(".ms")
            : selected == GraphOption::Option5 || selected == GraphOption::Option13
                    || selected == GraphOption::Option14 || selected == GraphOption::Option15
                ? QStringLiteral(".mdp")
                : QStringLiteral(".mds");
        for (int i = 0; i < chosen.size(); ++i) {
            in.sets << GraphPageSet{baseName(chosen.at(i)), date(chosen.at(i))};
            in.maxima[size_t(i)] = maxima(chosen.at(i), maximaExt);
        }
        in.scalaX[2] = true;
        in.scalaY[0] = true;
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
        GraphPageInput in = input(selected, {2});
        in.scalaY = {};
        in.scalaY[1] = true;
        return in;
    }

    TestProgramFolder tf;
    QString pipeFolder;
};

// ---- Reading back the recording canvas ----------------------------------

inline QList<CanvasCall> strokes(const RecordingCanvas &canvas)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : canvas.calls())
        if (c.op == CanvasCall::Line || c.op == CanvasCall::Box || c.op == CanvasCall::Circle)
            out << c;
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
    for (const CanvasCall &c : canvas.calls(CanvasCall::Line))
        if (c.style == PrinterCanvas::DrawStyle::Dashed && c.width == 1
            && (vertical ? near(c.x, c.x2) : near(c.y, c.y2)))
            ++n;
    return n;
}

// The lines in `colour` (the strokes of one set).
inline QList<CanvasCall> linesIn(const RecordingCanvas &canvas, const QColor &colour)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Line))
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
        if (calls.at(i).op == CanvasCall::Line && calls.at(i).colour == colour)
            out << calls.at(i);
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

inline const CanvasCall *findLine(const RecordingCanvas &canvas, double x1, double y1, double x2,
                                  double y2)
{
    for (const CanvasCall &c : canvas.calls())
        if (isLine(c, x1, y1, x2, y2))
            return &c;
    return nullptr;
}

inline const CanvasCall *textAt(const RecordingCanvas &canvas, double x, double y)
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
