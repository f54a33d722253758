// Graphs that must show what is there, each on the small pipe that once
// showed nothing or could not be read: a pipe deeper than every depth
// range drawn first, on screen and on paper; a curve of one distinct point
// (a time history just after a pipe's first survey after its origin, a
// plan view whose records are all alike); a time history with a day count
// and a velocity below zero, on round ticks with one at zero; a chart
// cleared after a time history, which must not keep its caption and
// units; a value that is not a number, said once and left out on screen,
// while its page stops and leaves no PDF.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "pdfsupport.h"
#include "testmain.h"

#include "graphs/depthprofile.h"
#include "graphs/graphprint.h"
#include "graphs/polar.h"
#include "graphs/timehistorychart.h"
#include "platform/canvasrecording.h"
#include "printing/profilepages.h"
#include "reports/reportprinter.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <limits>

using namespace graphtest;

namespace {

RecordElab rec(float depth, float ris, float az = 0.0f)
{
    return elabRecord(depth, ris, az);
}

// A pipe of hand-written files in zone "Z", pipe "P": the index, and per
// measurement its ".ds" and, when given, its ".mds".
struct WrittenPipe {
    TestProgramFolder tf;
    QString folder = tf.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
    QByteArray index;

    void measurement(int number, const char *date, const char *origin, const QList<RecordElab> &ds)
    {
        index += q28Record(QLatin1String(date), QLatin1String(origin), number);
        tf.writeFile(QStringLiteral("datiqlm/Z/P/q28"), index);
        tf.writeFile(QStringLiteral("datiqlm/Z/P/%1.ds").arg(number, 8, 10, QLatin1Char('0')),
                     elabBytes(ds));
    }
    // The ".mds" line: largest resultant (mm) at record k.
    void maxima(int number, const char *ris, int k)
    {
        tf.writeFile(QStringLiteral("datiqlm/Z/P/%1.mds").arg(number, 8, 10, QLatin1Char('0')),
                     QByteArray("\"") + ris + "\",\"45\",\"0.50\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\""
                         + QByteArray::number(k) + "\",\"0\",\"0\"\r\n");
    }
    GraphInput input() const
    {
        return {QStringLiteral("Z"), QStringLiteral("P"), folder, QStringLiteral("0")};
    }
    void choose(const QList<int> &numbers) const
    {
        ChosenSets &s = graphState().Sets;
        s.zona = QStringLiteral("Z");
        s.tubo = QStringLiteral("P");
        s.rows.clear();
        for (const int n : numbers)
            s.rows << SetRow{baseName(n), QStringLiteral("01/01/2020")};
    }
};

// Every tick of an axis from lo in `ticks` equal steps is a whole multiple
// of its step, and one falls on zero when the axis spans it.
void verifyRoundTicks(double lo, double hi, int ticks, double step)
{
    QCOMPARE(ticks, int(std::lround((hi - lo) / step)));
    QVERIFY2(std::fabs(lo / step - std::round(lo / step)) < 1e-9, qPrintable(QString::number(lo)));
    QVERIFY2(std::fabs(hi / step - std::round(hi / step)) < 1e-9, qPrintable(QString::number(hi)));
}

} // namespace

class TestGraphsThatShow : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ReportPrinterSeam::setCanvas(nullptr);
        closeWindow();
    }
    void deepPipeDrawnFirst();
    void singlePointIsMarked();
    void negativeDaysOnRoundTicks();
    void clearedChartClearsCaptionAndUnits();
    void notANumberSaidOnceAndLeftOut();
};

// A pipe of 300 m, read every 25 m, drawn before any range was chosen:
// 300 m is beyond every depth range, so no flag is set, and the depth axis
// takes the pipe's own depth, 300 m in 12 ticks of 25 m, depth 0 at the
// top. The page scales to the same 300 m: its depth labels run 0, 25 …
// 300 and the deepest record lies on the frame's bottom edge, y 27.
void TestGraphsThatShow::deepPipeDrawnFirst()
{
    WrittenPipe p;
    QList<RecordElab> ds;
    for (int j = 1; j <= 12; ++j)
        ds << rec(25.0f * j, 0.001f * j);
    p.measurement(0, "01/01/2020", "01/01/2020", ds);
    p.choose({0});
    ChartModel chart;
    const GraphTexts t = buildDepthProfile(*graphKind(GraphOption::Cumulative), p.input(), graphState(), chart);
    QVERIFY(t.drawn);
    QCOMPARE(graphState().ScalaY, 0);
    QVERIFY(chart.isDepthGraph());
    QCOMPARE(chart.YMax, -300.0);
    QCOMPARE(chart.YTicks, 12);
    QCOMPARE(chart.DataSets[0].points.size(), 12);
    QVERIFY(qAbs(chart.DataSets[0].points.last().x() - 12.0) < 1e-4);
    QCOMPARE(chart.DataSets[0].points.last().y(), -300.0);

    GraphPageInput in;
    in.selected = GraphOption::Cumulative;
    in.pipeFolder = p.folder;
    in.sets = graphState().Sets.rows;
    in.scalaX = graphState().ScalaX;
    in.scalaY = graphState().ScalaY;
    readPageData(in, GraphPage::StampaGraficiNorm, graphState());
    QCOMPARE(in.depthRange, 300.0);
    RecordingCanvas canvas;
    QVERIFY(StampaGraficiNorm(canvas, in));
    QStringList depthLabels;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Text))
        if (qAbs(c.x - 1.0) < 1e-6 && !c.text.isEmpty() && c.text != QLatin1String("m")) // and the unit
            depthLabels << c.text;
    QCOMPARE(depthLabels.size(), 13);
    QCOMPARE(depthLabels.at(1), QStringLiteral("  25"));
    QCOMPARE(depthLabels.last(), QStringLiteral(" 300"));
    const QList<CanvasCall> curves = canvas.calls(CanvasCall::Polyline);
    QCOMPARE(curves.size(), 1);
    QVERIFY(qAbs(curves.first().points.last().y() - 27.0) < 1e-4);
    QVERIFY(qAbs(curves.first().points.last().x() - (2 + 1.2 * 2)) < 1e-4); // 12 mm on 80 mm
}

// A curve with one distinct point is a line that shows nothing: it is
// marked. A time history always marks its measurements.
void TestGraphsThatShow::singlePointIsMarked()
{
    WrittenPipe p;
    // The first survey after the origin: one point of the history.
    p.measurement(0, "01/01/2020", "01/01/2020", {rec(0.5f, 0), rec(1.0f, 0)});
    p.measurement(1, "11/01/2020", "01/01/2020", {rec(0.5f, 0.002f, 30), rec(1.0f, 0.002f, 30)});
    p.maxima(1, "2.0", 1);
    const TimeHistory h = GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory);
    QVERIFY2(h.ok(), qPrintable(h.message));
    ChartModel history;
    showTimeHistory(h, graphState(), history);
    QCOMPARE(history.DataSets[0].points, QList<QPointF>{QPointF(10, 2.0)});
    QVERIFY(history.DataSets[0].Markers);

    // Measurement 1's plan view: both records at (30°, 2 mm).
    p.choose({0, 1});
    ChartModel polar;
    buildPolar(p.input(), graphState(), polar);
    QCOMPARE(polar.DataSets[0].points.size(), 2);
    QVERIFY(polar.DataSets[0].Markers);

    // Depth profiles: measurement 0 is two records, a line; a set of one
    // record is a point.
    ChartModel depth;
    buildDepthProfile(*graphKind(GraphOption::Cumulative), p.input(), graphState(), depth);
    QVERIFY(!depth.DataSets[0].Markers);
    p.tf.writeFile(QStringLiteral("datiqlm/Z/P/00000001.ds"), elabBytes({rec(0.5f, 0.002f)}));
    buildDepthProfile(*graphKind(GraphOption::Cumulative), p.input(), graphState(), depth);
    QVERIFY(depth.DataSets[1].Markers);
}

// Measurement 1 dated 18 days before its origin, measurement 2, the last,
// 30 days after: the day axis ends at 48 (ladder) in steps of 48 / 12 = 4
// and reaches down to -20, the multiple of 4 below -18: 17 steps, one of
// them on day 0. Velocities at step 1: 0.765 mm over -18 days is
// -4.25 hundredths a day, 1.2 mm over 30 days 4; the value axis ends at 4,
// but 0.25 a step from -4.25 would be 33 steps: the step becomes 1
// (8.25 / 16 rounded up to 1, 2, 2.5 or 5 times a power of ten), the axis
// -5 to 4 in 9 steps.
void TestGraphsThatShow::negativeDaysOnRoundTicks()
{
    WrittenPipe p;
    p.measurement(0, "01/01/2020", "01/01/2020", {rec(0.5f, 0)});
    p.measurement(1, "14/12/2019", "01/01/2020", {rec(0.5f, 0.000765f)});
    p.measurement(2, "31/01/2020", "01/01/2020", {rec(0.5f, 0.0012f)});
    p.maxima(2, "1.2", 1);

    ChartModel chart;
    showTimeHistory(GraficoTempiVelocita(p.folder, GraphOption::CumulativeTimeHistory), graphState(), chart);
    QCOMPARE(chart.XMin, -20.0);
    QCOMPARE(chart.XMax, 48.0);
    QCOMPARE(chart.XTicks, 17);
    verifyRoundTicks(chart.XMin, chart.XMax, chart.XTicks, 4);
    // Displacements 0.765 and 1.2 mm on the ladder's 0 to 4 in 16 steps.
    QCOMPARE(chart.YMin, 0.0);
    QCOMPARE(chart.YMax, 4.0);
    QCOMPARE(chart.YTicks, 16);

    const TimeHistory v = GraficoTempiVelocita(p.folder, GraphOption::CumulativeVelocity);
    QVERIFY(qAbs(v.points.at(0).y() - -4.25) < 1e-4);
    showTimeHistory(v, graphState(), chart);
    QCOMPARE(chart.YMin, -5.0);
    QCOMPARE(chart.YMax, 4.0);
    QCOMPARE(chart.YTicks, 9);
    verifyRoundTicks(chart.YMin, chart.YMax, chart.YTicks, 1);
    // The page keeps the ladder's full scale.
    QCOMPARE(graphState().FondoScalaValore, 4.0f);
}

// After a time history, sets cancelled and a graph that has no set to
// draw: the chart is cleared, and so are the caption and the units that
// the history left.
void TestGraphsThatShow::clearedChartClearsCaptionAndUnits()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    w.Option(6)->click();
    QCOMPARE(w.windowTitle(), QStringLiteral("Cumulative Displacement / Time "));
    QCOMPARE(w.UmTVY->text(), QStringLiteral("mm"));
    ModalSeam::onOpen(QStringLiteral("graf_mis"), chooser({}, Close::Cancel));
    w.Command1->click();
    QVERIFY(graphState().Sets.rows.isEmpty());
    QVERIFY(w.Option(10)->isEnabled());
    w.Option(10)->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(w.chart().SetCount(), 0);
    QCOMPARE(w.windowTitle(), QStringLiteral("Graphs"));
    for (const QLineEdit *box : {w.TxtUmX, w.TxtUmY, w.UmTVX, w.UmTVY})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName() + QLatin1Char(' ') + box->text()));
}

// A NaN at record 3 of measurement 2's ".ds": the window says once which
// file and step, and draws the rest of that set (three of four records)
// and every other set; its page stops with "Error n° 6" and leaves no
// PDF.
void TestGraphsThatShow::notANumberSaidOnceAndLeftOut()
{
    CalculatedPipe pipe;
    QList<RecordElab> ds = pipe.records(2, QStringLiteral(".ds"));
    QCOMPARE(ds.size(), 4);
    ds[2].Ris = std::numeric_limits<float>::quiet_NaN();
    pipe.setRecords(2, QStringLiteral(".ds"), ds);
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    const QString file = QDir::toNativeSeparators(pipe.path(2, QStringLiteral(".ds")));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("step 3 of ") + file);
    w.Option(3)->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    QCOMPARE(w.chart().DataSets[0].points.size(), 4);
    QCOMPARE(w.chart().DataSets[2].points.size(), 3);
    for (const QPointF &pt : w.chart().DataSets[2].points)
        QVERIFY(std::isfinite(pt.x()) && std::isfinite(pt.y()));

    PdfProgramPrinter pdf;
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 6"));
    CommonDialogSeam::answerPrinter(true);
    w.CmdStampa->click();
    QLM_VERIFY_SEAMS();
    const QStringList left = QDir(pipe.tf.path()).entryList(QDir::Files);
    QVERIFY2(left.filter(QStringLiteral(".pdf"), Qt::CaseInsensitive).isEmpty(), qPrintable(left.join(' ')));
}

QLM_REGISTER_TEST(TestGraphsThatShow)
#include "tst_graphsthatshow.moc"
