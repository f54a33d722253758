// The numbers along a graph's axes as the graph window shows them, at its
// own size, in DejaVu Sans 10pt, a Debian desktop's font: where the ticks
// stand too close for every number, every k-th tick is numbered, counted
// from 0, k the least for which each number keeps its width and two blanks
// of room; every number stands at the tick of its value, whole on the
// chart; and the grid keeps a line at every tick. Axes of a prime count of
// steps are the ones that once kept only their two ends; axes of steps of
// 0.1, 0.2 or 0.3, not exact in binary, once wrote their 0 "-5.55112e-17".
#include "graphsfixture.h"
#include "graphwindow.h"
#include "testmain.h"

#include "graphs/grafici.h"
#include "platform/chartview.h"

#include <QChart>
#include <QChartView>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QRadioButton>

#include <cmath>

using namespace graphtest;

namespace {

// One axis of a graph as the model gives it: from lo to hi in `steps`
// equal steps; along the top or bottom edge (Horizontal) or the left edge.
// A depth axis runs downward from lo at the top.
struct Axis {
    double lo = 0.0;
    double hi = 0.0;
    int steps = 1;
    Qt::Orientation along = Qt::Horizontal;
    bool downward = false;
    // The text of each tick, worked by hand, where "%g" of its value does
    // not write it (a step not exact in binary).
    QStringList texts = {};

    double step() const { return (hi - lo) / steps; }
    double tick(int i) const { return lo + i * step(); }
    QString text(int i) const
    {
        return texts.isEmpty() ? QString::asprintf("%g", tick(i)) : texts.at(i);
    }
};

// A number the axis shows, where its text is centred along the axis, and
// the box its text fills.
struct Label {
    QString text;
    double at = 0.0;
    QFont font;
    QRectF box;
    bool operator==(const Label &) const = default;
};

// What the chart draws for one axis, in scene coordinates.
struct Shown {
    QRectF plot;
    QRectF background; // the chart's own, the largest filled box
    QList<Label> labels;  // in order of their values
    QList<double> lines;  // across the plot area, where they cross the axis
    bool operator==(const Shown &) const = default;
};

double along(const Axis &a, const QPointF &p)
{
    return a.along == Qt::Horizontal ? p.x() : p.y();
}

// Where the plot area puts a value of the axis: the axis runs evenly
// across it, upward, or downward for a depth axis.
double positionOf(const Axis &a, const QRectF &plot, double v)
{
    const double f = (v - a.lo) / (a.hi - a.lo);
    if (a.along == Qt::Horizontal)
        return plot.left() + f * plot.width();
    return a.downward ? plot.top() + f * plot.height() : plot.bottom() - f * plot.height();
}

bool drawn(const QPen &pen)
{
    return pen.style() != Qt::NoPen && pen.color().alpha() > 0;
}

// The box the glyphs of a text fill, in scene coordinates.
QRectF glyphsOf(const QGraphicsTextItem *t)
{
    const QFontMetricsF m(t->font());
    const QRectF tight = m.tightBoundingRect(t->toPlainText());
    const QRectF item = t->boundingRect();
    // The text stands centred in its item, on the baseline of its one line.
    const double margin = t->document()->documentMargin();
    QRectF box = tight.translated(margin, margin + m.ascent());
    box.moveLeft(item.center().x() - box.width() / 2);
    return t->mapRectToScene(box);
}

Shown shownOn(ChartView *graph, const Axis &a)
{
    Shown s;
    auto *view = graph->findChild<QChartView *>();
    if (!view || !view->chart())
        return s;
    s.plot = view->chart()->mapRectToScene(view->chart()->plotArea());
    QList<QLineF> lines;
    for (const QGraphicsItem *item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (const auto *t = dynamic_cast<const QGraphicsTextItem *>(item)) {
            bool number = false;
            const QString text = t->toPlainText();
            text.toDouble(&number);
            if (!number)
                continue;
            const QRectF box = t->sceneBoundingRect();
            const QPointF c = box.center();
            // A horizontal axis' numbers stand above or below the plot
            // area, a vertical axis' to its left.
            const bool mine =
                a.along == Qt::Horizontal
                    ? (box.bottom() <= s.plot.top() + 1 || box.top() >= s.plot.bottom() - 1)
                          && c.x() >= s.plot.left() - 1 && c.x() <= s.plot.right() + 1
                    : box.right() <= s.plot.left() + 1 && c.y() >= s.plot.top() - 1
                          && c.y() <= s.plot.bottom() + 1;
            if (mine)
                s.labels << Label{text, along(a, c), t->font(), glyphsOf(t)};
        } else if (const auto *l = dynamic_cast<const QGraphicsLineItem *>(item)) {
            if (drawn(l->pen()))
                lines << QLineF(l->mapToScene(l->line().p1()), l->mapToScene(l->line().p2()));
        } else if (const auto *r = dynamic_cast<const QGraphicsRectItem *>(item)) {
            // A frame: its four sides.
            if (drawn(r->pen())) {
                const QPolygonF c = r->mapToScene(r->rect());
                for (int i = 0; i < 4; ++i)
                    lines << QLineF(c.at(i), c.at((i + 1) % 4));
            }
            const QRectF box = r->mapRectToScene(r->rect());
            if (r->brush().style() != Qt::NoBrush && r->brush().color().alpha() > 0
                && box.width() * box.height() > s.background.width() * s.background.height())
                s.background = box;
        }
    }
    // The lines across the plot area from edge to edge, square to the axis.
    const auto spans = [](double a, double b, double from, double to) {
        return qAbs(qMin(a, b) - from) <= 1.0 && qAbs(qMax(a, b) - to) <= 1.0;
    };
    for (const QLineF &l : std::as_const(lines)) {
        const bool across =
            a.along == Qt::Horizontal
                ? qAbs(l.dx()) < 0.01 && spans(l.y1(), l.y2(), s.plot.top(), s.plot.bottom())
                : qAbs(l.dy()) < 0.01 && spans(l.x1(), l.x2(), s.plot.left(), s.plot.right());
        if (across)
            s.lines << along(a, l.p1());
    }
    std::sort(s.labels.begin(), s.labels.end(),
              [](const Label &x, const Label &y) { return x.text.toDouble() < y.text.toDouble(); });
    return s;
}

// The room a number needs along the axis: its width, or along a vertical
// axis a line's height; and the two blanks it keeps from its neighbours.
double roomFor(const Axis &a, const QString &text, const QFont &font)
{
    const QFontMetricsF m(font);
    const double gap = 2 * m.horizontalAdvance(QLatin1Char(' '));
    return (a.along == Qt::Horizontal ? m.horizontalAdvance(text) : m.height()) + gap;
}

// The index of a value's tick, or -1 when the value is not one.
int tickOf(const Axis &a, double v)
{
    const double i = (v - a.lo) / a.step();
    const double r = std::round(i);
    return qAbs(i - r) < 1e-6 && r >= 0 && r <= a.steps ? int(r) : -1;
}

// The labels of an axis numbered at every k-th tick counted from 0.
QStringList labelsEvery(const Axis &a, int k)
{
    QStringList texts;
    for (int i = 0; i <= a.steps; ++i) {
        const double n = std::round(a.tick(i) / a.step());
        if (std::fmod(n, double(k)) == 0.0)
            texts << a.text(i);
    }
    return texts;
}

// Checks one axis of the graph on show; `what` names it in a failure.
void verifyAxis(ChartView *graph, const Axis &a, const QString &what)
{
    // The chart as the event loop leaves it: new labels lay the chart out
    // again, which may move the plot area and so the labels, a round at a
    // time, until a round changes nothing.
    Shown s = shownOn(graph, a);
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const Shown next = shownOn(graph, a);
        if (next == s)
            break;
        s = next;
    }
    QVERIFY2(s.plot.width() > 100 && s.plot.height() > 100, qPrintable(what));
    QStringList texts;
    for (const Label &l : s.labels)
        texts << l.text;
    // A failure names the axis and what it shows.
    const auto fault = [&](const QString &text) {
        return (what + QStringLiteral(": ") + text + QStringLiteral(" in ")
                + texts.join(QLatin1Char(' ')))
            .toUtf8();
    };

    // Every number stands at its own tick, on the chart.
    QList<int> ticks;
    for (const Label &l : s.labels) {
        QVERIFY2(s.background.contains(l.box),
                 fault(QStringLiteral("\"%1\" off the chart").arg(l.text)).constData());
        const int i = tickOf(a, l.text.toDouble());
        QVERIFY2(i >= 0, fault(QStringLiteral("\"%1\" is no tick").arg(l.text)).constData());
        const double expected = positionOf(a, s.plot, a.tick(i));
        QVERIFY2(qAbs(l.at - expected) <= 1.0,
                 fault(QStringLiteral("\"%1\" at %2 px, its tick at %3 px")
                           .arg(l.text)
                           .arg(l.at)
                           .arg(expected))
                     .constData());
        ticks << i;
    }
    std::sort(ticks.begin(), ticks.end());
    QVERIFY2(ticks.size() >= 2, fault(QStringLiteral("fewer than two numbers")).constData());

    // Every k-th tick, counted from 0: 0 is numbered whenever the axis
    // holds it.
    const int k = ticks.at(1) - ticks.at(0);
    for (int j = 1; j < ticks.size(); ++j)
        QVERIFY2(ticks.at(j) - ticks.at(j - 1) == k, fault(QStringLiteral("uneven")).constData());
    QCOMPARE(texts, labelsEvery(a, k));
    if (a.lo <= 0.0 && a.hi >= 0.0 && tickOf(a, 0.0) >= 0)
        QVERIFY2(texts.contains(QStringLiteral("0")), fault(QStringLiteral("no 0")).constData());

    // Room for every number and two blanks, and no more than that: at
    // every (k-1)-th tick some number would not have it.
    const double tickLength =
        qAbs(positionOf(a, s.plot, a.tick(1)) - positionOf(a, s.plot, a.tick(0)));
    const QFont font = s.labels.first().font;
    double needs = 0.0;
    for (const QString &t : std::as_const(texts))
        needs = qMax(needs, roomFor(a, t, font));
    const QString crowd = QStringLiteral("every %1 ticks of %2 px crowd").arg(k).arg(tickLength);
    QVERIFY2(k * tickLength >= needs, fault(crowd).constData());
    if (k > 1) {
        double closer = 0.0;
        for (const QString &t : labelsEvery(a, k - 1))
            closer = qMax(closer, roomFor(a, t, font));
        const QString room =
            QStringLiteral("every %1 ticks of %2 px would do").arg(k - 1).arg(tickLength);
        QVERIFY2((k - 1) * tickLength < closer, fault(room).constData());
    }

    // A line across the plot area at every tick.
    for (int i = 0; i <= a.steps; ++i) {
        const double at = positionOf(a, s.plot, a.tick(i));
        bool found = false;
        for (const double line : s.lines)
            found = found || qAbs(line - at) <= 1.0;
        const QString none = QStringLiteral("no line at %1 (%2 px)").arg(a.tick(i)).arg(at);
        QVERIFY2(found, fault(none).constData());
    }
}

// A graph of one curve on the two axes: a depth graph when the vertical
// axis runs downward (its points at minus their depth), else an upward one.
ChartModel graphOn(const Axis &x, const Axis &y)
{
    ChartModel m;
    m.RenderAction = ChartModel::Show;
    m.ChartKind = ChartModel::XYLine;
    m.DepthAxis = y.downward;
    m.XMin = x.lo;
    m.XMax = x.hi;
    m.XTicks = x.steps;
    m.YMin = y.downward ? 0.0 : y.lo;
    m.YMax = y.downward ? -y.hi : y.hi;
    m.YTicks = y.steps;
    m.setSetCount(1);
    for (int i = 0; i <= 10; ++i) {
        const double v = y.lo + (y.hi - y.lo) * i / 10;
        m.DataSets[0].points << QPointF(x.lo + (x.hi - x.lo) * i / 10, y.downward ? -v : v);
    }
    m.PointCount = 11;
    return m;
}

Axis across(double lo, double hi, int steps)
{
    return {lo, hi, steps, Qt::Horizontal, false};
}
Axis upward(double lo, double hi, int steps)
{
    return {lo, hi, steps, Qt::Vertical, false};
}
Axis depth(double deepest, int steps)
{
    return {0.0, deepest, steps, Qt::Vertical, true};
}
// The axis with the text of each of its ticks, blank-separated.
Axis writing(Axis a, const char *texts)
{
    a.texts = QString::fromLatin1(texts).split(QLatin1Char(' '));
    return a;
}

// A model drawn on the graph window's chart at the window's own size, and
// each of its axes checked.
void verifyDrawn(const Axis &x, const Axis &y)
{
    QCOMPARE(x.texts.size(), x.texts.isEmpty() ? 0 : x.steps + 1);
    QCOMPARE(y.texts.size(), y.texts.isEmpty() ? 0 : y.steps + 1);
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0}, Close::Ok));
    QLM_VERIFY_SEAMS();
    w.Graph1->render(graphOn(x, y));
    verifyAxis(w.Graph1, x, QStringLiteral("across"));
    verifyAxis(w.Graph1, y, y.downward ? QStringLiteral("depth") : QStringLiteral("upward"));
}

// Zone "Frana", pipe "S1" surveyed five times, the velocities at its
// first step rewritten: measurement 1 is dated 20 days before its origin,
// 2, 3 and 4 are 10, 20 and 30 days after.
PipePlan fiveSurveys()
{
    PipePlan plan = handWorkedPipe();
    plan.name = QStringLiteral("five surveys");
    plan.surveys = QList<QList<RecordCAM>>(5, QList<RecordCAM>(4));
    const QString origin = QStringLiteral("01/03/2024");
    plan.index = {indexRecord(origin, origin, 0),
                  indexRecord(QStringLiteral("10/02/2024"), origin, 1),
                  indexRecord(QStringLiteral("11/03/2024"), origin, 2),
                  indexRecord(QStringLiteral("21/03/2024"), origin, 3),
                  indexRecord(QStringLiteral("31/03/2024"), origin, 4)};
    return plan;
}

} // namespace

Q_DECLARE_METATYPE(Axis)

class TestAxisLabels : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void velocityOfFiveSurveys();
    void axesOfPrimeCounts_data();
    void axesOfPrimeCounts();
    void stepsNotExactInBinary_data();
    void stepsNotExactInBinary();

private:
    QFont appFont_;
};

void TestAxisLabels::init()
{
    appFont_ = QApplication::font();
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")),
             "DejaVu Sans is not installed (tools/packages.sh installs it)");
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
}

void TestAxisLabels::cleanup()
{
    closeWindow();
    QApplication::setFont(appFont_);
}

// Velocities at step 1, Ris x 1000 / days x 100: measurement 1 0.0027 m
// over -20 days, -13.5; 2 0.0005 m over 10 days, 5; 3 0.002 m over 20,
// 10; 4 0.00945 m over 30, 31.5. The value axis ends at 32 (the ladder's
// (16, 32]) in 16 steps of 2 and reaches down to -14: 23 steps. The days
// axis ends at 48 ((0, 48]) in 12 steps of 4 and reaches down to -20: 17
// steps.
void TestAxisLabels::velocityOfFiveSurveys()
{
    CalculatedPipe pipe(fiveSurveys());
    const float ris[5] = {0.0f, 0.0027f, 0.0005f, 0.002f, 0.00945f};
    for (int m = 1; m <= 4; ++m)
        pipe.setRecords(m, QStringLiteral(".ds"),
                        {elabRecord(0.5f, ris[m]), elabRecord(1.0f, 0), elabRecord(1.5f, 0),
                         elabRecord(2.0f, 0)});
    // The latest measurement's largest displacement at step 1.
    pipe.tf.writeFile(pipe.rel(QStringLiteral("00000004.mds")),
                      "\"9.45\",\"0\",\"0.50\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
                      "\"1\",\"0\",\"0\"\r\n");
    pipe.archive(4);
    Grafici &w = openGraphWindow(chooser({0, 1, 2, 3, 4}, Close::Ok));
    QCOMPARE(w.selectedGraph(), 1);
    QTest::mouseClick(w.Option(8), Qt::LeftButton);
    QCOMPARE(w.selectedGraph(), 8);
    QLM_VERIFY_SEAMS();
    QCOMPARE(w.windowTitle(), QStringLiteral("Cumulative Velocity in 10^-2 mm a day"));
    const ChartModel &chart = w.chart();
    QCOMPARE(chart.XMin, -20.0);
    QCOMPARE(chart.XMax, 48.0);
    QCOMPARE(chart.XTicks, 17);
    QCOMPARE(chart.YMin, -14.0);
    QCOMPARE(chart.YMax, 32.0);
    QCOMPARE(chart.YTicks, 23);
    verifyAxis(w.Graph1, across(-20, 48, 17), QStringLiteral("days"));
    verifyAxis(w.Graph1, upward(-14, 32, 23), QStringLiteral("velocity"));
}

void TestAxisLabels::axesOfPrimeCounts_data()
{
    QTest::addColumn<Axis>("x");
    QTest::addColumn<Axis>("y");
    // Depth profiles: the value axis along the top, depth downward.
    QTest::newRow("depth profile, 16 and 12 steps") << across(0, 16, 16) << depth(12, 12);
    QTest::newRow("depth profile, 23 and 23 steps") << across(-8, 15, 23) << depth(23, 23);
    QTest::newRow("depth profile, 29 and 31 steps") << across(-40, 76, 29) << depth(62, 31);
    QTest::newRow("depth profile, 37 steps down") << across(-40, 40, 8) << depth(74, 37);
    // Time histories: days along the bottom, the value upward.
    QTest::newRow("time history, 17 and 23 steps") << across(-20, 48, 17) << upward(-14, 32, 23);
    QTest::newRow("time history, 0 off both axes") << across(6, 52, 23) << upward(5, 36, 31);
    QTest::newRow("time history, 37 and 19 steps") << across(-4, 144, 37) << upward(-3.5, 6, 19);
}

void TestAxisLabels::axesOfPrimeCounts()
{
    QFETCH(Axis, x);
    QFETCH(Axis, y);
    verifyDrawn(x, y);
}

// Steps of 0.1, 0.2 and 0.3: each tick written as its value rounded to the
// step's decimals, 0 as "0", whatever the sum of steps that reaches it.
void TestAxisLabels::stepsNotExactInBinary_data()
{
    QTest::addColumn<Axis>("x");
    QTest::addColumn<Axis>("y");
    QTest::newRow("0.1 across 0, 0.2 upward across 0")
        << writing(across(-0.7, 0.5, 12),
                   "-0.7 -0.6 -0.5 -0.4 -0.3 -0.2 -0.1 0 0.1 0.2 0.3 0.4 0.5")
        << writing(upward(-1.4, 1.0, 12), "-1.4 -1.2 -1 -0.8 -0.6 -0.4 -0.2 0 0.2 0.4 0.6 0.8 1");
    QTest::newRow("0.3 across 0, 0.1 down")
        << writing(across(-2.1, 1.5, 12),
                   "-2.1 -1.8 -1.5 -1.2 -0.9 -0.6 -0.3 0 0.3 0.6 0.9 1.2 1.5")
        << writing(depth(1.2, 12), "0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1 1.1 1.2");
    QTest::newRow("40 steps of 0.1 across 0, 0.3 upward across 0")
        << writing(across(-1.7, 2.3, 40),
                   "-1.7 -1.6 -1.5 -1.4 -1.3 -1.2 -1.1 -1 -0.9 -0.8 -0.7 -0.6 -0.5 -0.4 -0.3 "
                   "-0.2 -0.1 0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1 1.1 1.2 1.3 1.4 1.5 "
                   "1.6 1.7 1.8 1.9 2 2.1 2.2 2.3")
        << writing(upward(-0.9, 2.7, 12), "-0.9 -0.6 -0.3 0 0.3 0.6 0.9 1.2 1.5 1.8 2.1 2.4 2.7");
    // Where the ticks miss 0, they keep the decimals of the axis' start.
    QTest::newRow("0 off both axes")
        << writing(across(0.04, 1.24, 12),
                   "0.04 0.14 0.24 0.34 0.44 0.54 0.64 0.74 0.84 0.94 1.04 1.14 1.24")
        << writing(upward(0.3, 3.9, 12), "0.3 0.6 0.9 1.2 1.5 1.8 2.1 2.4 2.7 3 3.3 3.6 3.9");
    // A start a fifty-thousandth of a step past a round number is no
    // hair off it that a sum of steps leaves: its ticks say it.
    QTest::newRow("a start a fifty-thousandth of a step past 0")
        << writing(across(0.0002, 160.0002, 16),
                   "0.0002 10.0002 20.0002 30.0002 40.0002 50.0002 60.0002 70.0002 80.0002 "
                   "90.0002 100.0002 110.0002 120.0002 130.0002 140.0002 150.0002 160.0002")
        << depth(12, 12);
}

void TestAxisLabels::stepsNotExactInBinary()
{
    QFETCH(Axis, x);
    QFETCH(Axis, y);
    verifyDrawn(x, y);
}

QLM_REGISTER_TEST(TestAxisLabels)
#include "tst_axislabels.moc"
