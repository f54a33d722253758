// The chart layer: a model shown on the widget. Depth graphs show depth 0
// at the top, polar graphs East to the right and North at the top, the nine
// colours are the ones the windows rely on, and the cursor reports graph
// units that the readout turns back into the depth under the pointer.
#include "testmain.h"
#include "testsupport.h"

#include "platform/chartview.h"

#include "chartsupport.h"
#include "drawnwith.h"

#include <QAbstractScrollArea>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QLegend>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QValueAxis>
#include <algorithm>
#include <memory>

using namespace charttest;

namespace {

// A depth graph as the builders make it: a depth axis, points at minus
// their depth, YMax minus the depth range.
ChartModel depthGraph()
{
    ChartModel m;
    m.RenderAction = ChartModel::Show;
    m.ChartKind = ChartModel::XYLine;
    m.DepthAxis = true;
    m.XMin = 0;
    m.XMax = 16;
    m.XTicks = 16;
    m.YMax = -12;
    m.YTicks = 12;
    m.setSetCount(2);
    m.DataSets[0].SetColour = 4;
    m.DataSets[1].SetColour = 2;
    m.DataSets[1].SetPattern = 1;
    for (int j = 1; j <= 20; ++j) {
        m.DataSets[0].points << QPointF(0.5 * j, -0.5 * j);
        m.DataSets[1].points << QPointF(8.0, -0.5 * j);
    }
    m.PointCount = 20;
    return m;
}

std::unique_ptr<ChartView> shown(const ChartModel &m)
{
    auto view = std::make_unique<ChartView>();
    view->resize(600, 500);
    view->show();
    view->render(m);
    QTest::qWait(1);
    return view;
}

// Moves the pointer over the chart as the operator does.
void movePointer(ChartView &view, const QPoint &at)
{
    auto *area = view.findChild<QAbstractScrollArea *>();
    QVERIFY(area);
    QWidget *viewport = area->viewport();
    const QPoint local = viewport->mapFrom(&view, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), viewport->mapToGlobal(QPointF(local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

int pixelsOf(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

// Where a text of the chart stands: the point its first line's baseline
// starts from, in the chart's pixels.
QPointF baselineOf(const QGraphicsItem *item)
{
    if (const auto *t = dynamic_cast<const QGraphicsTextItem *>(item)) {
        const QTextLayout *layout = t->document()->firstBlock().layout();
        const QTextLine line = layout->lineAt(0);
        return t->mapToScene(layout->position()
                             + QPointF(line.naturalTextRect().left(), line.y() + line.ascent()));
    }
    const auto *s = static_cast<const QGraphicsSimpleTextItem *>(item);
    return s->mapToScene(QPointF(0, QFontMetricsF(s->font()).ascent()));
}

// What the chart shows of its numbers and titles, one line each: the plot
// area, then every text where it stands, top to bottom and left to right.
QStringList textsShown(ChartView &view)
{
    const auto *chartView = view.findChild<QGraphicsView *>();
    const auto *chart = qobject_cast<const QChartView *>(chartView)->chart();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QList<std::pair<QPointF, QString>> texts;
    for (const QGraphicsItem *item : chartView->scene()->items()) {
        if (!item->isVisible())
            continue;
        QString text;
        if (const auto *t = dynamic_cast<const QGraphicsTextItem *>(item))
            text = t->toPlainText();
        else if (const auto *st = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            text = st->text();
        else
            continue;
        if (!text.trimmed().isEmpty())
            texts << std::pair(baselineOf(item), text.replace(QLatin1Char('\n'), QLatin1String("\\n")));
    }
    std::sort(texts.begin(), texts.end(), [](const auto &a, const auto &b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    const auto num = [](double v) { return QString::number(v, 'f', 2); };
    QStringList lines{QStringLiteral("plot %1 %2 %3 %4")
                          .arg(num(plot.left()), num(plot.top()), num(plot.right()), num(plot.bottom()))};
    for (const auto &[at, text] : std::as_const(texts))
        lines << QStringLiteral("%1 %2 %3").arg(num(at.x()), num(at.y()), text);
    return lines;
}

} // namespace

class TestChartView : public QObject {
    Q_OBJECT

private slots:
    void colourTable();
    void depthZeroAtTheTop();
    void cursorGivesTheDepthBack_data();
    void cursorGivesTheDepthBack();
    void upwardValueAxis();
    void polarAzimuthAnticlockwiseFromEast_data();
    void polarAzimuthAnticlockwiseFromEast();
    void setsDrawnInTheirColours();
    void clearedChartShowsNothing();
    void setCountEmptiesTheSets();
    void numbersStandWhereTheyStood_data();
    void numbersStandWhereTheyStood();
    void linesStandWhereTheyStood_data();
    void linesStandWhereTheyStood();
    void upwardScaleUnderATitle();
    void nothingWrittenUnseen_data();
    void nothingWrittenUnseen();
    void nothingMadeUnseen_data();
    void nothingMadeUnseen();
    void laidOutOnce_data();
    void laidOutOnce();
    void laidOutOnceWhateverItsSize_data();
    void laidOutOnceWhateverItsSize();
    void resizedAsDrawnAtItsSize_data();
    void resizedAsDrawnAtItsSize();
};

void TestChartView::colourTable()
{
    // The nine colours, as red, green, blue.
    const int expected[9][3] = {{0, 0, 0},     {0, 0, 128},   {0, 128, 0},
                                {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
                                {128, 128, 0}, {192, 192, 192}, {128, 128, 128}};
    for (int i = 0; i < 9; ++i) {
        const ChartRgb c = chartColour(i);
        QCOMPARE(c.r, expected[i][0]);
        QCOMPARE(c.g, expected[i][1]);
        QCOMPARE(c.b, expected[i][2]);
    }
    QCOMPARE(chartColour(9).r, 0);
    QCOMPARE(chartColour(-1).b, 0);
}

void TestChartView::depthZeroAtTheTop()
{
    const auto view = shown(depthGraph());
    const QRect area = view->plotArea();
    QVERIFY(area.height() > 100);
    // Depth d is reported as YMax - d.
    const auto top = view->positionOf(0, -12 - 0.0);
    const auto bottom = view->positionOf(0, -12 - 12.0);
    const auto middle = view->positionOf(8, -12 - 6.0);
    QVERIFY(top && bottom && middle);
    QVERIFY2(qAbs(top->y() - area.top()) <= 1, "depth 0 on the top edge");
    QVERIFY2(qAbs(bottom->y() - area.bottom()) <= 1, "the depth range on the bottom edge");
    QVERIFY(qAbs(middle->y() - area.center().y()) <= 1);
    QVERIFY(qAbs(top->x() - area.left()) <= 1);
    QVERIFY(qAbs(middle->x() - area.center().x()) <= 1);
}

void TestChartView::cursorGivesTheDepthBack_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("depth");
    QTest::newRow("near the top") << 1.0 << 0.5;
    QTest::newRow("depth 2") << 4.0 << 2.0;
    QTest::newRow("deep") << 15.0 << 11.0;
}

void TestChartView::cursorGivesTheDepthBack()
{
    QFETCH(double, x);
    QFETCH(double, depth);
    const auto view = shown(depthGraph());
    QSignalSpy spy(view.get(), &ChartView::CursorMoved);
    const auto at = view->positionOf(x, -12 - depth);
    QVERIFY(at);
    movePointer(*view, *at);
    QCOMPARE(spy.count(), 1);
    const double gx = spy.at(0).at(0).toDouble(), gy = spy.at(0).at(1).toDouble();
    // One pixel is well below 0.05 graph units on this chart.
    QVERIFY2(qAbs(gx - x) < 0.05, qPrintable(QString::number(gx)));
    QVERIFY2(qAbs((view->model().YMax - gy) - depth) < 0.05, qPrintable(QString::number(gy)));

    // Outside the plot area nothing is reported.
    movePointer(*view, QPoint(1, 1));
    QCOMPARE(spy.count(), 1);
}

void TestChartView::upwardValueAxis()
{
    ChartModel m;
    m.RenderAction = ChartModel::Show;
    m.ChartKind = ChartModel::XYLine;
    m.XMin = -10;
    m.XMax = 48;
    m.XTicks = 12;
    m.YMin = 0;
    m.YMax = 16;
    m.YTicks = 16;
    m.setSetCount(1);
    m.DataSets[0].points = {{-10, 2}, {10, 4}, {48, 16}};
    QVERIFY(!m.isDepthGraph());
    const auto view = shown(m);
    const QRect area = view->plotArea();
    const auto top = view->positionOf(48, 16);
    const auto bottom = view->positionOf(-10, 0);
    QVERIFY(top && bottom);
    QVERIFY(qAbs(top->y() - area.top()) <= 1);
    QVERIFY(qAbs(top->x() - area.right()) <= 1);
    QVERIFY(qAbs(bottom->y() - area.bottom()) <= 1);
    QVERIFY(qAbs(bottom->x() - area.left()) <= 1);
    QSignalSpy spy(view.get(), &ChartView::CursorMoved);
    movePointer(*view, *view->positionOf(10, 4));
    QCOMPARE(spy.count(), 1);
    QVERIFY(qAbs(spy.at(0).at(0).toDouble() - 10) < 0.3);
    QVERIFY(qAbs(spy.at(0).at(1).toDouble() - 4) < 0.1);
}

void TestChartView::polarAzimuthAnticlockwiseFromEast_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<int>("dx"); // sign of the direction from the centre
    QTest::addColumn<int>("dy"); // screen y grows downwards
    QTest::newRow("East") << 0.0 << 1 << 0;
    QTest::newRow("North") << 90.0 << 0 << -1;
    QTest::newRow("West") << 180.0 << -1 << 0;
    QTest::newRow("South") << 270.0 << 0 << 1;
    QTest::newRow("North-East") << 45.0 << 1 << -1;
}

void TestChartView::polarAzimuthAnticlockwiseFromEast()
{
    QFETCH(double, azimuth);
    QFETCH(int, dx);
    QFETCH(int, dy);
    ChartModel m;
    m.RenderAction = ChartModel::Show;
    m.ChartKind = ChartModel::Polar;
    m.setSetCount(1);
    m.DataSets[0].points = {{azimuth, 10.0}, {0.0, 0.0}};
    const auto view = shown(m);
    const auto centre = view->positionOf(0, 0);
    const auto tip = view->positionOf(azimuth, 10.0);
    QVERIFY(centre && tip);
    const QPoint d = *tip - *centre;
    auto sign = [](int v) { return v > 3 ? 1 : (v < -3 ? -1 : 0); };
    QCOMPARE(sign(d.x()), dx);
    QCOMPARE(sign(d.y()), dy);

    QSignalSpy spy(view.get(), &ChartView::CursorMoved);
    movePointer(*view, *tip);
    QCOMPARE(spy.count(), 1);
    const double az = spy.at(0).at(0).toDouble();
    const double diff = std::fmod(qAbs(az - azimuth), 360.0);
    QVERIFY2(qMin(diff, 360 - diff) < 2.0, qPrintable(QString::number(az)));
    QVERIFY(qAbs(spy.at(0).at(1).toDouble() - 10.0) < 0.5);
}

void TestChartView::setsDrawnInTheirColours()
{
    const auto view = shown(depthGraph());
    const QImage image = view->grab().toImage();
    QVERIFY(pixelsOf(image, QColor(128, 0, 0)) > 50);  // colour index 4
    QVERIFY(pixelsOf(image, QColor(0, 128, 0)) > 20);  // colour index 2, dashed
    QCOMPARE(pixelsOf(image, QColor(128, 0, 128)), 0); // index 5: no such set
}

void TestChartView::clearedChartShowsNothing()
{
    ChartModel m = depthGraph();
    const auto view = shown(m);
    QVERIFY(view->showsGraph());
    m.RenderAction = ChartModel::Clear;
    view->render(m);
    QVERIFY(!view->showsGraph());
    QVERIFY(!view->positionOf(1, -13));
    QVERIFY(view->plotArea().isEmpty());
    QCOMPARE(pixelsOf(view->grab().toImage(), QColor(128, 0, 0)), 0);
    QSignalSpy spy(view.get(), &ChartView::CursorMoved);
    movePointer(*view, QPoint(300, 250));
    QCOMPARE(spy.count(), 0);
}

void TestChartView::setCountEmptiesTheSets()
{
    ChartModel m = depthGraph();
    m.setSetCount(3);
    QCOMPARE(m.SetCount(), 3);
    QCOMPARE(m.PointCount, 0);
    for (const ChartDataSet &s : m.DataSets)
        QVERIFY(s.points.isEmpty());
    // Taking the graph away keeps the bounds a later graph may rely on.
    m.RenderAction = ChartModel::Show;
    m.showNothing();
    QCOMPARE(m.ChartKind, int(ChartModel::NoGraph));
    QCOMPARE(m.RenderAction, int(ChartModel::Clear));
    QCOMPARE(m.SetCount(), 0);
    QCOMPARE(m.XMax, 16.0);
    QCOMPARE(m.YMax, -12.0);
    m.clear();
    QCOMPARE(m.ChartKind, int(ChartModel::NoGraph));
    QCOMPARE(m.RenderAction, int(ChartModel::Clear));
    QCOMPARE(m.XMax, ChartModel().XMax);
}

namespace {

// A few graphs: depth profiles, time histories, scales across 0 and
// missing it, steps not exact in binary, a titled graph and the polar one.
void addGraphRows()
{
    QTest::addColumn<ChartModel>("graph");
    QTest::addColumn<QSize>("size");
    ChartModel polar;
    polar.RenderAction = ChartModel::Show;
    polar.ChartKind = ChartModel::Polar;
    polar.MainTitle = QStringLiteral("Polar Graph\nZone: Frana Pipe:  S1");
    polar.SubTitle = QStringLiteral("Resulting and Cumulative Displacement ");
    polar.setSetCount(1);
    polar.DataSets[0].points = {{30.0, 12.5}, {120.0, 23.0}, {250.0, 7.5}};
    ChartModel titled = xyGraph(0, 100, 10, 0, 100, 10);
    titled.MainTitle = QStringLiteral("RESULTING(Point to Point Displacement in respect of origin)");

    QTest::newRow("depth profile") << depthGraph() << QSize(600, 500);
    QTest::newRow("depth profile across 0, depths thinned")
        << xyGraph(-40, 40, 8, 0, -74, 37, true) << QSize(600, 500);
    QTest::newRow("depth profile, both scales thinned")
        << xyGraph(-4000, 4000, 16, 0, -240, 24, true) << QSize(420, 300);
    QTest::newRow("time history") << xyGraph(-20, 48, 17, -14, 32, 23) << QSize(600, 500);
    QTest::newRow("time history, narrow") << xyGraph(-20, 48, 17, -14, 32, 23) << QSize(380, 300);
    QTest::newRow("scales that miss 0") << xyGraph(6, 52, 23, 5, 36, 31) << QSize(600, 500);
    QTest::newRow("steps not exact in binary")
        << xyGraph(-0.7, 0.5, 12, -1.4, 1.0, 12) << QSize(600, 500);
    QTest::newRow("titled upward scale") << titled << QSize(600, 300);
    QTest::newRow("polar") << polar << QSize(600, 500);
}

// What the chart draws of the lines of its scales, one line each: the plot
// area, then every grid line, tick and axis line with its pen, in order of
// pen and place.
QStringList linesDrawn(ChartView &view)
{
    const auto *chartView = view.findChild<QGraphicsView *>();
    const auto *chart = qobject_cast<const QChartView *>(chartView)->chart();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    const auto num = [](double v) { return QString::number(v, 'f', 2); };
    QStringList lines;
    for (const QGraphicsItem *item : chartView->scene()->items()) {
        const auto *l = dynamic_cast<const QGraphicsLineItem *>(item);
        if (!l || !l->isVisible())
            continue;
        const QLineF at(l->mapToScene(l->line().p1()), l->mapToScene(l->line().p2()));
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(l->pen().color().name(), num(l->pen().widthF()), num(at.x1()),
                          num(at.y1()), num(at.x2()), num(at.y2()));
    }
    std::sort(lines.begin(), lines.end());
    return QStringList{QStringLiteral("plot %1 %2 %3 %4")
                           .arg(num(plot.left()), num(plot.top()), num(plot.right()),
                                num(plot.bottom()))}
           + lines;
}

// The items of `item`, itself among them, in the order they are painted:
// each item's children, sorted by their stacking order, over it, but for
// those that stack behind it.
QList<const QGraphicsItem *> paintOrder(const QGraphicsItem *item)
{
    QList<const QGraphicsItem *> order;
    const QList<QGraphicsItem *> children = item->childItems();
    for (const QGraphicsItem *child : children)
        if (child->flags() & QGraphicsItem::ItemStacksBehindParent)
            order += paintOrder(child);
    order << item;
    for (const QGraphicsItem *child : children)
        if (!(child->flags() & QGraphicsItem::ItemStacksBehindParent))
            order += paintOrder(child);
    return order;
}

// Holds what a row of a record test finds to the row's section of the record
// file, drawn in DejaVu Sans as the record was. With `variable` set to a
// file's path, the section is appended there instead (after the line that
// names the Qt and the font, in a new file) and the row skipped: a record is
// written again only on purpose. A record drawn with another Qt or another
// font than this test's holds only there: where it differs, the row says
// so and is skipped.
void holdToRecord(const QStringList &found, const char *variable, const QString &record)
{
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    const QString now = drawnWith({QStringLiteral("DejaVu Sans")});
    if (const QString out = qEnvironmentVariable(variable); !out.isEmpty()) {
        QFile f(out);
        QVERIFY(f.open(QIODevice::Append));
        if (f.size() == 0)
            f.write((now + QLatin1Char('\n')).toUtf8());
        f.write(QStringLiteral("# %1\n%2\n").arg(name, found.join(QLatin1Char('\n'))).toUtf8());
        QSKIP("the record was written again");
    }
    const QString recordedWith = recordDrawnWith(record);
    QVERIFY2(!recordedWith.isEmpty(), "the record names no Qt and no font: write it again (README)");
    const QMap<QString, QStringList> sections = readRecordSections(record);
    QVERIFY2(sections.contains(name), qPrintable(name));
    if (found != sections.value(name))
        if (const QString elsewhere = drawnElsewhere(recordedWith, now); !elsewhere.isEmpty())
            QSKIP(qPrintable(elsewhere));
    QCOMPARE(found, sections.value(name));
}

} // namespace

void TestChartView::numbersStandWhereTheyStood_data()
{
    addGraphRows();
}

// Every number and title of a few graphs where it stands, to the hundredth
// of a pixel, and the plot area, as the record holds them
// (tests/fixtures/chartnumbers.txt): a change in how the chart is built
// must leave them where they are. After a change meant to move them, write
// the record again (each row appends its section) with
// QLM_RECORD_CHART_NUMBERS=<a new file> and read the difference.
void TestChartView::numbersStandWhereTheyStood()
{
    QFETCH(ChartModel, graph);
    QFETCH(QSize, size);
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")),
             "DejaVu Sans is not installed (tools/packages.sh installs it)");
    const auto view = drawnAt(graph, size);
    settle();
    holdToRecord(textsShown(*view), "QLM_RECORD_CHART_NUMBERS",
                 QFINDTESTDATA("../fixtures/chartnumbers.txt"));
}

void TestChartView::linesStandWhereTheyStood_data()
{
    addGraphRows();
}

// Every grid line, tick and axis line of a few graphs where it stands, to
// the hundredth of a pixel, with its pen, as the record holds them
// (tests/fixtures/chartlines.txt), and painted in the order it was: the
// grid under the ticks and the axis lines, and every line under every
// number. After a change meant to move them, write the record again with
// QLM_RECORD_CHART_LINES=<a new file> and read the difference.
void TestChartView::linesStandWhereTheyStood()
{
    QFETCH(ChartModel, graph);
    QFETCH(QSize, size);
    QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")),
             "DejaVu Sans is not installed (tools/packages.sh installs it)");
    const auto view = drawnAt(graph, size);
    settle();
    const QStringList drawn = linesDrawn(*view);

    const auto *chartView = view->findChild<QGraphicsView *>();
    const QChart *chart = qobject_cast<const QChartView *>(chartView)->chart();
    const QList<const QGraphicsItem *> painted = paintOrder(chart);
    qsizetype lastGrid = -1, firstTick = painted.size(), lastTick = -1;
    qsizetype firstNumber = painted.size();
    for (qsizetype at = 0; at < painted.size(); ++at) {
        const QGraphicsItem *item = painted.at(at);
        if (!item->isVisible())
            continue;
        if (const auto *l = dynamic_cast<const QGraphicsLineItem *>(item)) {
            if (l->pen() == chart->plotAreaBackgroundPen()) {
                lastGrid = qMax(lastGrid, at);
            } else {
                firstTick = qMin(firstTick, at);
                lastTick = qMax(lastTick, at);
            }
        } else if (const auto *t = dynamic_cast<const QGraphicsTextItem *>(item)) {
            bool number = false;
            t->toPlainText().toDouble(&number);
            if (number)
                firstNumber = qMin(firstNumber, at);
        }
    }
    QVERIFY2(lastGrid < firstTick, "a grid line over a tick");
    QVERIFY2(lastGrid < firstNumber && lastTick < firstNumber, "a line over a number");

    holdToRecord(drawn, "QLM_RECORD_CHART_LINES", QFINDTESTDATA("../fixtures/chartlines.txt"));
}

// Under a title, the top number of an upward scale, which stands half above
// the plot area, stands below the title's line; what keeps it that room
// writes nothing of its own beside the plot area.
void TestChartView::upwardScaleUnderATitle()
{
    ChartModel m = xyGraph(0, 100, 10, 0, 100, 10);
    m.MainTitle = QStringLiteral("RESULTING(Point to Point Displacement in respect of origin)");
    const auto view = drawnAt(m, QSize(600, 300));
    settle();
    const auto *chartView = view->findChild<QGraphicsView *>();
    const QChart *chart = qobject_cast<const QChartView *>(chartView)->chart();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QRectF title, top;
    QStringList beside;
    for (const QGraphicsItem *item : chartView->scene()->items()) {
        const auto *t = dynamic_cast<const QGraphicsTextItem *>(item);
        if (!t || !t->isVisible() || t->toPlainText().trimmed().isEmpty())
            continue;
        const QRectF box = t->sceneBoundingRect();
        if (t->toPlainText().startsWith(QLatin1String("RESULTING")))
            title = box;
        else if (box.center().x() < plot.left() && qAbs(box.center().y() - plot.top()) < 1.0)
            top = box;
        else if (box.left() > plot.right() - 1.0 && box.bottom() > plot.top()
                 && box.top() < plot.bottom())
            beside << t->toPlainText();
    }
    QVERIFY(!title.isEmpty());
    QVERIFY2(!top.isEmpty(), "no number at the top of the scale");
    QVERIFY2(top.top() >= title.bottom(),
             qPrintable(QStringLiteral("the top number from %1 px, the title down to %2 px")
                            .arg(top.top())
                            .arg(title.bottom())));
    QVERIFY2(beside.isEmpty(), qPrintable(beside.join(QLatin1Char(' '))));
}

void TestChartView::nothingWrittenUnseen_data()
{
    addGraphRows();
}

// What the chart does not show, it does not write: the axes that draw the
// ticks hold empty labels, which the chart neither parses nor measures
// when it lays them out. A hidden label holding its tick's value costs
// that at every draw, at every numbered tick.
void TestChartView::nothingWrittenUnseen()
{
    QFETCH(ChartModel, graph);
    QFETCH(QSize, size);
    const auto view = drawnAt(graph, size);
    settle();
    const auto *chartView = view->findChild<QGraphicsView *>();
    QStringList unseen;
    for (const QGraphicsItem *item : chartView->scene()->items()) {
        const auto *t = dynamic_cast<const QGraphicsTextItem *>(item);
        if (t && !t->isVisible() && !t->toPlainText().isEmpty())
            unseen << t->toPlainText();
    }
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

void TestChartView::nothingMadeUnseen_data()
{
    addGraphRows();
}

// What the chart does not show of its scales, it does not make: no text
// item of an XY graph is hidden but those of its legend, which the chart
// keeps hidden, one for each curve. An axis that draws its ticks makes a
// label at each, hidden when it writes nothing, and makes it, lays it out
// and deletes it at every draw, as costly as a number it shows.
void TestChartView::nothingMadeUnseen()
{
    QFETCH(ChartModel, graph);
    QFETCH(QSize, size);
    if (graph.ChartKind == ChartModel::Polar)
        QSKIP("the plan view has no scale: the axes it hides keep a hidden title each");
    const auto view = drawnAt(graph, size);
    settle();
    const auto *chartView = view->findChild<QGraphicsView *>();
    const QChart *chart = qobject_cast<const QChartView *>(chartView)->chart();
    int unseen = 0;
    for (const QGraphicsItem *item : chartView->scene()->items())
        if (dynamic_cast<const QGraphicsTextItem *>(item) && !item->isVisible()
            && !chart->legend()->isAncestorOf(item))
            ++unseen;
    QCOMPARE(unseen, 0);
}

void TestChartView::laidOutOnce_data()
{
    addGraphRows();
}

// A graph is laid out once, as render() draws it: nothing is left to lay
// out again, and the plot area it gives the curves and the ranges of its
// scales stand, so no curve is computed again once the event loop has run.
void TestChartView::laidOutOnce()
{
    QFETCH(ChartModel, graph);
    QFETCH(QSize, size);
    const auto view = drawnAt(graph, size);
    QChart *chart = view->findChild<QChartView *>()->chart();
    QVERIFY2(chart->layout()->isActivated(), "the chart is to be laid out again");
    const QRectF area = chart->plotArea();
    QSignalSpy moved(chart, &QChart::plotAreaChanged);
    std::vector<std::unique_ptr<QSignalSpy>> ranges;
    for (QAbstractAxis *axis : chart->axes())
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            ranges.push_back(std::make_unique<QSignalSpy>(values, &QValueAxis::rangeChanged));
    settle();
    QCOMPARE(chart->plotArea(), area);
    QCOMPARE(moved.count(), 0);
    for (const auto &spy : ranges)
        QCOMPARE(spy->count(), 0);
}

void TestChartView::laidOutOnceWhateverItsSize_data()
{
    QTest::addColumn<ChartModel>("graph");
    ChartModel titled = xyGraph(-20, 48, 17, -14, 32, 23);
    titled.MainTitle = QStringLiteral("Cumulative Velocity in 10^-2 mm a day");
    QTest::newRow("depth profile") << xyGraph(-40, 76, 29, 0, -62, 31, true);
    QTest::newRow("time history") << xyGraph(-20, 48, 17, -14, 32, 23);
    QTest::newRow("titled upward scale") << titled;
}

// At every size, pixel by pixel, across sizes where the room for the
// numbers changes how many of them each scale keeps: a pixel of the plot
// area misjudged would number a scale for the wrong room there, and lay
// the chart out again.
void TestChartView::laidOutOnceWhateverItsSize()
{
    QFETCH(ChartModel, graph);
    for (int i = 0; i < 160; ++i) {
        const QSize size(300 + i, 240 + i);
        const auto view = drawnAt(graph, size);
        QChart *chart = view->findChild<QChartView *>()->chart();
        const QString where = QStringLiteral("at %1 x %2").arg(size.width()).arg(size.height());
        QVERIFY2(chart->layout()->isActivated(),
                 qPrintable(QStringLiteral("to be laid out again ") + where));
        QSignalSpy moved(chart, &QChart::plotAreaChanged);
        settle();
        QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("laid out again ") + where));
    }
}

void TestChartView::resizedAsDrawnAtItsSize_data()
{
    addGraphRows();
}

// A chart resized once drawn (the window made larger or smaller, or shown
// at its size only after it was drawn, too small for its scales at first)
// numbers its scales and keeps room for their ends as one drawn at its
// new size.
void TestChartView::resizedAsDrawnAtItsSize()
{
    QFETCH(ChartModel, graph);
    QFETCH(QSize, size);
    const auto drawn = drawnAt(graph, size);
    settle();
    for (const QSize &other : {QSize(760, 620), QSize(360, 280), QSize(60, 60)}) {
        const auto resized = drawnAt(graph, other);
        settle();
        resized->resize(size);
        settle();
        QCOMPARE(textsShown(*resized), textsShown(*drawn));
    }
}

QLM_REGISTER_TEST(TestChartView)
#include "tst_chartview.moc"
