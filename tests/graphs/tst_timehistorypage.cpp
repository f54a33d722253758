// The printed time-history page through "&Print"'s dispatch: the history is
// worked out from the archive before any job starts, then the page prints
// its frame, its two axes, the legend row and the curve on the recording
// canvas; what stops the history stops the page before it starts.
//
// The pipe, written by hand (zone "Z", pipe "P", every origin 01/01/2021):
//
//   measurement  date        days  ".ds" Ris (m) at steps 1, 2, 3
//   0            01/01/2021     0  0       0       0
//   1            21/01/2021    20  0.0005  0.0015  0
//   2            10/02/2021    40  0.001   0.0042  0.0002   (step 2: depth 1.0, azimuth 45)
//   3            02/03/2021    60  0.002   0.0053  0.0003
//
// and measurement 3's ".mds": RisMax1 5.3 mm, AzMax1 37, ProfMax1 12.5,
// LettMax1 2, so every measurement is read at step 2.
//
// Worked by hand from the page's rules:
// - Days: the latest measurement lies 60 days after its origin, which the
//   day ladder rounds to 96; the time coefficient is 16 / 96, day t at
//   x = 2 + t / 6: 20 -> 5.33333, 40 -> 8.66667, 60 -> 12. The day labels
//   are 0, 8, 16 … 96, label i printed at x = 1 + i x 16 / 12.
// - Cumulative displacement: the maximum 5.3 mm rounds to 8; the value
//   coefficient is 240 / 8 = 30, a value v in mm at y = 27 - 30 v / 10:
//   1.5 -> 22.5, 4.2 -> 14.4, 5.3 -> 11.1. Value labels 8.0, 7.5 … 0.5
//   every 1.5 cm from y 3, then 0 at y 27.
// - Cumulative velocity, Ris x 1000 / days x 100 at every step: m1 2.5,
//   7.5, 0; m2 2.5, 10.5, 0.5; m3 3.33, 8.83, 0.5. The largest, 10.5,
//   is m2's step 2 (depth 1.0, azimuth 45) and rounds to 16; the value
//   coefficient is 240 / 16 = 15: 7.5 -> 15.75, 10.5 -> 11.25,
//   8.8333 -> 13.75.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "testmain.h"

#include "common/fileseam.h"
#include "common/programvalues.h"
#include "graphs/graphprint.h"
#include "platform/canvasrecording.h"
#include "reports/reportprinter.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>

using graphtest::q28Record;

namespace {

constexpr double Tolerance = 1e-4;

struct Segment {
    double x1, y1, x2, y2;
};

RecordElab rec(float depth, float ris, float az = 0.0f)
{
    return graphtest::elabRecord(depth, ris, az);
}

QString name(int number, const char *ext)
{
    return QStringLiteral("%1%2").arg(number, 8, 10, QLatin1Char('0')).arg(QLatin1String(ext));
}

const QByteArray Maxima3 =
    "\"5.3\",\"37\",\"12.5\",\"2\",\"40\",\"0.5\",\"0.3\",\"60\",\"1.5\",\"2\",\"1\",\"3\"\r\n";

class HistoryPipe {
public:
    HistoryPipe()
    {
        folder = tf.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
        index({"01/01/2021", "21/01/2021", "10/02/2021", "02/03/2021"});
        results(0, {rec(0.5, 0), rec(1.0, 0), rec(1.5, 0)});
        results(1, {rec(0.5, 0.0005f, 10), rec(1.0, 0.0015f, 20), rec(1.5, 0)});
        results(2, {rec(0.5, 0.001f, 30), rec(1.0, 0.0042f, 45), rec(1.5, 0.0002f, 50)});
        results(3, {rec(0.5, 0.002f, 40), rec(1.0, 0.0053f, 37), rec(1.5, 0.0003f, 60)});
        write(name(3, ".mds"), Maxima3);
    }

    void index(const QStringList &dates, const QString &origin = QStringLiteral("01/01/2021"))
    {
        QByteArray q28;
        for (int i = 0; i < dates.size(); ++i)
            q28 += q28Record(dates[i], origin, i);
        write(QStringLiteral("q28"), q28);
    }
    void results(int number, const QList<RecordElab> &records)
    {
        write(name(number, ".ds"), elabBytes(records));
    }
    void write(const QString &file, const QByteArray &bytes)
    {
        tf.writeFile(QStringLiteral("datiqlm/Z/P/") + file, bytes);
    }
    void remove(const QString &file) { QFile::remove(joinPath(folder, file)); }

    // What the graph window hands the dispatch with graph `option` on show.
    GraphPageInput input(int option) const
    {
        GraphPageInput in;
        in.headline = QStringLiteral("Studio Geo");
        in.zona = QStringLiteral("Z");
        in.tubo = QStringLiteral("P");
        in.pipeFolder = folder;
        in.idTubo = QStringLiteral("T-ID");
        in.dataOri = QStringLiteral("01/01/2021");
        in.selected = GraphOption(option);
        in.caption = QStringLiteral("a title an earlier graph left");
        in.lblZona = QStringLiteral("Landslide Z-ID");
        in.lblTubo = QStringLiteral("Pipe S1");
        return in;
    }

    // Prints the page of `option` through the dispatch on `canvas`.
    PrintOutcome print(int option, RecordingCanvas &canvas) const
    {
        ReportPrinterSeam::setCanvas(&canvas);
        const PrintOutcome outcome = printGraphOnShow(input(option), pageForGraph(GraphOption(option), false), graphState());
        ReportPrinterSeam::setCanvas(nullptr);
        return outcome;
    }

    TestProgramFolder tf;
    QString folder;
};

bool near(double a, double b)
{
    return qAbs(a - b) < Tolerance;
}

// Where a value label of the value axis at height y is printed: centred in
// height on y, by the height of "W" in the labels' font as the canvas
// measures it.
double valueLabelY(double y)
{
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("courier new"), 8, true);
    return y - probe.textHeight(QStringLiteral("W")) / 2;
}

// The legend row: its first head and the maximum, depth and azimuth.
QStringList legend(const RecordingCanvas &canvas)
{
    return {textAt(canvas, 12.9, 24.2), textAt(canvas, 12.7, 24.8), textAt(canvas, 14.7, 24.8),
            textAt(canvas, 16.7, 24.8)};
}

// The curve after the last unit caption (the curve is the page's last
// drawing), as its segments: the first runs from the first point to itself.
QList<CanvasCall> curveStrokes(const RecordingCanvas &canvas)
{
    const QList<CanvasCall> &calls = canvas.calls();
    qsizetype from = 0;
    for (qsizetype i = 0; i < calls.size(); ++i)
        if (calls[i].op == CanvasCall::Text && calls[i].text == QLatin1String("day"))
            from = i;
    QList<CanvasCall> out;
    for (qsizetype i = from; i < calls.size(); ++i)
        if (calls[i].op == CanvasCall::Line || calls[i].op == CanvasCall::Polyline)
            out << calls[i];
    return out;
}

QList<Segment> curve(const RecordingCanvas &canvas)
{
    QList<Segment> out;
    for (const CanvasCall &c : curveStrokes(canvas)) {
        if (c.op == CanvasCall::Line)
            out << Segment{c.x, c.y, c.x2, c.y2};
        for (qsizetype i = 1; i < c.points.size(); ++i)
            out << Segment{c.points[i - 1].x(), c.points[i - 1].y(), c.points[i].x(), c.points[i].y()};
    }
    return out;
}

void compareCurve(const QList<Segment> &actual, const QList<QPointF> &points)
{
    QCOMPARE(actual.size(), points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF from = points[qMax<qsizetype>(i - 1, 0)];
        const Segment &s = actual[i];
        QVERIFY2(near(s.x1, from.x()) && near(s.y1, from.y()) && near(s.x2, points[i].x())
                     && near(s.y2, points[i].y()),
                 qPrintable(QStringLiteral("segment %1: (%2, %3)-(%4, %5)")
                                .arg(i).arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2)));
    }
}

} // namespace


class TestTimeHistoryPage : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ReportPrinterSeam::setCanvas(nullptr);
        SafeWriteSeam::reset();
    }
    void displacementPage();
    void velocityPage();
    void zeroDayVelocityHasNoPoint();
    void oneSurveyAfterTheOrigin();
    void noVelocityAboveZero();
    void whatStopsThePage_data();
    void whatStopsThePage();
    void canvasErrorInTheCurve_data();
    void canvasErrorInTheCurve();
    void missingResultFileIsNotCreated();
    void printedFromTheWindowAfterTheArchiveChanged();
};

void TestTimeHistoryPage::displacementPage()
{
    HistoryPipe pipe;
    RecordingCanvas canvas;
    QCOMPARE(pipe.print(6, canvas), PrintOutcome::Printed);
    QLM_VERIFY_SEAMS();
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(canvas.jobsKilled(), 0);

    // The opening: the scale, then the picture as the first output; no
    // empty line and no colour request.
    const QList<CanvasCall> &calls = canvas.calls();
    QCOMPARE(calls.at(0).op, CanvasCall::Scale);
    QCOMPARE(calls.at(1).op, CanvasCall::StartDoc);
    QCOMPARE(calls.at(2).op, CanvasCall::Picture);
    QVERIFY(near(calls.at(2).x, 1.9) && near(calls.at(2).y, 0.5));
    QVERIFY(canvas.calls(CanvasCall::ColorMode).isEmpty());
    QVERIFY(!canvas.texts().contains(QString()));

    // The frame: the value axis and the bottom edge 3 wide.
    QCOMPARE(calls.at(3).op, CanvasCall::Line);
    QVERIFY(near(calls.at(3).x, 2) && near(calls.at(3).y, 3) && near(calls.at(3).x2, 2)
            && near(calls.at(3).y2, 27));
    QCOMPARE(calls.at(3).width, 3);
    QVERIFY(near(calls.at(4).x, 2) && near(calls.at(4).y, 27) && near(calls.at(4).x2, 18)
            && near(calls.at(4).y2, 27));

    // The value axis, full scale 8: tick, label centred on it, dashed grid.
    const QStringList values{"   8.0", "   7.5", "   7.0", "   6.5", "   6.0", "   5.5",
                             "   5.0", "   4.5", "   4.0", "   3.5", "   3.0", "   2.5",
                             "   2.0", "   1.5", "   1.0", "   0.5"};
    for (int i = 0; i < 16; ++i) {
        const double y = 3 + 1.5 * i;
        QCOMPARE(textAt(canvas, 0.8, valueLabelY(y)), values[i]);
    }
    QCOMPARE(textAt(canvas, 0.8, valueLabelY(27)), QStringLiteral("     0"));
    // The day axis, span 96.
    QCOMPARE(textAt(canvas, 1, 27.2), QStringLiteral("     0"));
    for (int i = 1; i <= 12; ++i)
        QCOMPARE(textAt(canvas, 1 + i * 16.0 / 12, 27.2),
                 QString::number(8 * i).rightJustified(6, QLatin1Char(' ')));
    int dashed = 0, ticks = 0;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Line)) {
        if (c.style == PrinterCanvas::DrawStyle::Dashed && c.width == 1)
            ++dashed;
        if (c.width == 2 && (near(c.x2 - c.x, 0.15) || near(c.y - c.y2, 0.15)))
            ++ticks;
    }
    QCOMPARE(dashed, 16 + 12);
    QCOMPARE(ticks, 16 + 12);

    // The legend row: the maximum of the latest maxima file.
    QCOMPARE(legend(canvas), (QStringList{"R. Max", "     5.3", "   12.50", "      37"}));

    // The header and the units: the title is the history's own.
    QCOMPARE(textAt(canvas, 2, 0), QStringLiteral("Studio Geo"));
    QCOMPARE(textAt(canvas, 7, 0.5), QStringLiteral("Cumulative Displacement / Time "));
    QCOMPARE(textAt(canvas, 6, 1.3), QStringLiteral("Zone : Landslide Z-ID"));
    QCOMPARE(textAt(canvas, 12.5, 1.3), QStringLiteral("Pipe : Pipe S1"));
    QCOMPARE(textAt(canvas, 15.5, 1.3), QStringLiteral("Id: T-ID"));
    QCOMPARE(textAt(canvas, 1.1, 2.2), QStringLiteral("mm"));
    QCOMPARE(textAt(canvas, 18.5, 27.0), QStringLiteral("day"));
    QCOMPARE(textAt(canvas, 7, 27.3), noTextAt(7, 27.3)); // no footer

    // The curve, one black stroke 2 wide, from the first point to itself.
    compareCurve(curve(canvas), {{2 + 20 / 6.0, 22.5}, {2 + 40 / 6.0, 14.4}, {12, 11.1}});
    const QList<CanvasCall> strokes = curveStrokes(canvas);
    QCOMPARE(strokes.size(), 1);
    QCOMPARE(strokes.first().op, CanvasCall::Polyline);
    QCOMPARE(strokes.first().width, 2);
    QCOMPARE(strokes.first().style, PrinterCanvas::DrawStyle::Solid);
    QCOMPARE(strokes.first().colour, QColor(Qt::black));
    // The history's values stay in the graph state, as on screen.
    QCOMPARE(graphState().FondoScalaGiorni, 96);
    QCOMPARE(graphState().FondoScalaValore, 8.0f);
}

void TestTimeHistoryPage::velocityPage()
{
    HistoryPipe pipe;
    RecordingCanvas canvas;
    QCOMPARE(pipe.print(8, canvas), PrintOutcome::Printed);
    QLM_VERIFY_SEAMS();
    QCOMPARE(textAt(canvas, 7, 0.5), QStringLiteral("Cumulative Velocity in 10^-2 mm a day"));
    QCOMPARE(textAt(canvas, 1.1, 2.2), QStringLiteral("10^-2 mm a day"));
    QCOMPARE(textAt(canvas, 18.3, 27.0), QStringLiteral("day"));
    QCOMPARE(legend(canvas), (QStringList{"V. Max", "    10.5", "    1.00", "      45"}));
    QCOMPARE(textAt(canvas, 0.8, valueLabelY(3)), QStringLiteral("  16.0"));
    QCOMPARE(textAt(canvas, 0.8, valueLabelY(25.5)), QStringLiteral("   1.0"));
    compareCurve(curve(canvas), {{2 + 20 / 6.0, 15.75}, {2 + 40 / 6.0, 11.25}, {12, 13.75}});
}

// A measurement taken on its origin's day has no velocity: no point, the
// line starts at the next one (m1 dated 01/01/2021 here).
void TestTimeHistoryPage::zeroDayVelocityHasNoPoint()
{
    HistoryPipe pipe;
    pipe.index({"01/01/2021", "01/01/2021", "10/02/2021", "02/03/2021"});
    RecordingCanvas canvas;
    QCOMPARE(pipe.print(8, canvas), PrintOutcome::Printed);
    QLM_VERIFY_SEAMS();
    compareCurve(curve(canvas), {{2 + 40 / 6.0, 11.25}, {12, 13.75}});
}

// No velocity above 0: the legend reads 0, the value axis ends at 4
// (coefficient 60) and the points lie where they fall: 0 on the bottom
// edge, -2.5 (m2: -0.001 m over 40 days) 15 cm below it.
// One survey after the origin, 20 days on, 1.5 mm at step 2: one point,
// which a zero-length stroke would print as a dot. It is marked: a circle
// of 0.05 cm in the page's pen (black, 2 wide) at x = 2 + 20 x 16 / 48,
// y = 27 - 60 x 1.5 / 10 = 18 (day span 48, full scale 4: cv = 60),
// before the curve's stroke.
void TestTimeHistoryPage::oneSurveyAfterTheOrigin()
{
    HistoryPipe pipe;
    pipe.index({"01/01/2021", "21/01/2021"});
    pipe.write(name(1, ".mds"),
               "\"1.5\",\"20\",\"1.0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"2\",\"0\",\"0\"\r\n");
    RecordingCanvas canvas;
    QCOMPARE(pipe.print(6, canvas), PrintOutcome::Printed);
    const QPointF point(2 + 20 * 16.0 / 48, 18);
    compareCurve(curve(canvas), {point});
    const QList<CanvasCall> circles = canvas.calls(CanvasCall::Circle);
    QCOMPARE(circles.size(), 1);
    const CanvasCall &marker = circles.first();
    QVERIFY(near(marker.x, point.x()) && near(marker.y, point.y()) && near(marker.x2, 0.05));
    QCOMPARE(marker.width, 2);
    QCOMPARE(marker.style, PrinterCanvas::DrawStyle::Solid);
    QCOMPARE(marker.colour, QColor(0, 0, 0));
    qsizetype markerAt = -1, strokeAt = -1;
    for (qsizetype i = 0; i < canvas.calls().size(); ++i) {
        if (canvas.calls()[i].op == CanvasCall::Circle)
            markerAt = i;
        if (canvas.calls()[i].op == CanvasCall::Polyline)
            strokeAt = i;
    }
    QVERIFY(markerAt >= 0 && markerAt < strokeAt);
    QLM_VERIFY_SEAMS();
}

void TestTimeHistoryPage::noVelocityAboveZero()
{
    HistoryPipe pipe;
    for (int m = 1; m <= 3; ++m)
        pipe.results(m, {rec(0.5, 0), rec(1.0, m == 2 ? -0.001f : 0.0f), rec(1.5, 0)});
    RecordingCanvas canvas;
    QCOMPARE(pipe.print(8, canvas), PrintOutcome::Printed);
    QLM_VERIFY_SEAMS();
    QCOMPARE(legend(canvas), (QStringList{"V. Max", "     0.0", "    0.00", "       0"}));
    QCOMPARE(textAt(canvas, 0.8, valueLabelY(3)), QStringLiteral("   4.0"));
    compareCurve(curve(canvas), {{2 + 20 / 6.0, 27}, {2 + 40 / 6.0, 42}, {12, 27}});
}

// What stops the history stops the page before its job: the page's own
// message, nothing printed, no PDF.
void TestTimeHistoryPage::whatStopsThePage_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty date in the first record")
        << 6 << "first date" << "Impossible to graph:\n\nControl archived measurements!";
    QTest::newRow("bad date, velocity")
        << 9 << "bad date" << "Impossible to graph:\n\nControl archived measurements!";
    QTest::newRow("cumulative maxima missing")
        << 6 << "no .mds" << "Impossible to graph:\n\nControl archived measurements";
    QTest::newRow("cumulative maxima missing, velocity")
        << 8 << "no .mds" << "Impossible to graph:\n\nControl archived measurements";
    QTest::newRow("point-to-point maxima missing")
        << 7 << "no .mdp" << "Impossible to graph:\n\nControl the calculated measurements";
    QTest::newRow("point-to-point maxima missing, velocity")
        << 9 << "no .mdp" << "Impossible to graph:\n\nControl the calculated measurements";
    QTest::newRow("index missing") << 6 << "no index" << "Error n° 53";
    // A maxima file that is there and cannot be read is said with its
    // error and its name (%1), not as a missing one.
    QTest::newRow("cumulative maxima unreadable")
        << 6 << "unreadable .mds" << "Impossible to graph:\n\nError n° 57\n\n%1";
    QTest::newRow("point-to-point maxima unreadable, velocity")
        << 9 << "unreadable .mdp" << "Impossible to graph:\n\nError n° 57\n\n%1";
}

void TestTimeHistoryPage::whatStopsThePage()
{
    QFETCH(int, option);
    QFETCH(QString, damage);
    QFETCH(QString, message);
    HistoryPipe pipe;
    pipe.write(name(3, ".mdp"), Maxima3);
    QString unreadable; // a file that is there and cannot be read
    if (damage == QLatin1String("first date"))
        pipe.index({"", "21/01/2021", "10/02/2021", "02/03/2021"});
    else if (damage == QLatin1String("bad date"))
        pipe.index({"01/01/2021", "21/01/2021", "30/02/2021", "02/03/2021"});
    else if (damage == QLatin1String("no .mds"))
        pipe.remove(name(3, ".mds"));
    else if (damage == QLatin1String("no .mdp"))
        pipe.remove(name(3, ".mdp"));
    else if (damage == QLatin1String("unreadable .mds"))
        unreadable = joinPath(pipe.folder, name(3, ".mds"));
    else if (damage == QLatin1String("unreadable .mdp"))
        unreadable = joinPath(pipe.folder, name(3, ".mdp"));
    else
        pipe.remove(QStringLiteral("q28"));
    const QStringList before = QDir(pipe.folder).entryList(QDir::Files);
    const QStringList pdfsBefore = QDir(pipe.tf.path()).entryList({QStringLiteral("*.pdf")});

    if (!unreadable.isEmpty()) {
        message = message.arg(QDir::toNativeSeparators(unreadable));
        SafeWriteSeam::readsOf(unreadable);
        SafeWriteSeam::failFrom(SafeWriteSeam::Step::OpenToRead, EIO);
    }
    MsgBoxSeam::answer(vb::vbOK, message);
    RecordingCanvas canvas;
    QCOMPARE(pipe.print(option, canvas), PrintOutcome::Failed);
    SafeWriteSeam::reset();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{message});
    QCOMPARE(MsgBoxSeam::shown()[0].style, int(vb::vbCritical));
    QVERIFY(canvas.calls().isEmpty());
    QCOMPARE(QDir(pipe.folder).entryList(QDir::Files), before);
    QCOMPARE(QDir(pipe.tf.path()).entryList({QStringLiteral("*.pdf")}), pdfsBefore);
}

// A canvas error while the curve is drawn ends the page by the frame's
// rule: the page's message for a printer error, "Error n° " and the number
// for any other, and no job left open (the canvas abandons a job that met
// an error of its own). The curve is the page's one polyline, drawn last.
void TestTimeHistoryPage::canvasErrorInTheCurve_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("printer error") << 482 << "Print Error !";
    QTest::newRow("other error") << 53 << "Error n° 53";
}

void TestTimeHistoryPage::canvasErrorInTheCurve()
{
    QFETCH(int, error);
    QFETCH(QString, message);
    HistoryPipe pipe;
    RecordingCanvas canvas;
    canvas.failOn(CanvasCall::Polyline, error, 1);
    MsgBoxSeam::answer(vb::vbOK, message);
    QCOMPARE(pipe.print(6, canvas), PrintOutcome::Failed);
    QLM_VERIFY_SEAMS();
    QCOMPARE(canvas.jobsEnded(), 0);
    QVERIFY(!canvas.jobOpen());
    // The header and units were printed before the curve.
    QCOMPARE(textAt(canvas, 18.5, 27.0), QStringLiteral("day"));
    QVERIFY(curve(canvas).isEmpty());
}

// A measurement without its result file lies at the value 0; the page
// creates no file.
void TestTimeHistoryPage::missingResultFileIsNotCreated()
{
    HistoryPipe pipe;
    pipe.remove(name(2, ".ds"));
    RecordingCanvas canvas;
    QCOMPARE(pipe.print(6, canvas), PrintOutcome::Printed);
    QLM_VERIFY_SEAMS();
    QVERIFY(!QFile::exists(joinPath(pipe.folder, name(2, ".ds"))));
    compareCurve(curve(canvas), {{2 + 20 / 6.0, 22.5}, {2 + 40 / 6.0, 27}, {12, 11.1}});
}

// The graph drawn on screen, then the archive changes (the latest
// measurement's maximum grows to 9 mm): "&Print" prints the history as the
// archive is now, full scale 16 (coefficient 15), never the screen's 8.
void TestTimeHistoryPage::printedFromTheWindowAfterTheArchiveChanged()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = graphtest::openGraphWindow(graphtest::chooser({0, 1, 2}, graphtest::Close::Ok));
    w.Option(6)->click();
    const float onScreen = graphState().FondoScalaValore;
    // The fixture's m2 ".mds": 374.4 mm at step 1 on screen; now 900 mm.
    QCOMPARE(onScreen, 800.0f);
    pipe.tf.writeFile(pipe.rel(QStringLiteral("00000002.mds")),
                      "\"900\",\"90\",\"0.48\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"1\",\"0\",\"0\"\r\n");
    RecordingCanvas canvas;
    graphtest::pressPrint(w, canvas);
    QLM_VERIFY_SEAMS();
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(legend(canvas).at(1), QStringLiteral("   900.0"));
    // 900 mm lies in (800, 1600]: the value axis ends at 1600.
    QCOMPARE(textAt(canvas, 0.8, valueLabelY(3)), QStringLiteral("1600.0"));
    QCOMPARE(graphState().FondoScalaValore, 1600.0f);
    // m2, 30 days after its origin, 374.4 mm at step 1: day span 48
    // (x = 2 + 30 / 3 = 12), coefficient 240 / 1600 = 0.15 (y = 27 -
    // 0.15 x 37.44 = 21.384).
    const QList<Segment> c = curve(canvas);
    QVERIFY(!c.isEmpty());
    QVERIFY(near(c.last().x2, 12) && near(c.last().y2, 27 - 0.15 * 37.44));
    graphtest::closeWindow();
}

QLM_REGISTER_TEST(TestTimeHistoryPage)
#include "tst_timehistorypage.moc"
