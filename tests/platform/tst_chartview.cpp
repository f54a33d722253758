// The chart layer: a model shown on the widget. Depth graphs show depth 0
// at the top, polar graphs East to the right and North at the top, the nine
// colours are the ones the windows rely on, and the cursor reports graph
// units that the readout turns back into the depth under the pointer.
#include "testmain.h"

#include "platform/chartview.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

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

QLM_REGISTER_TEST(TestChartView)
#include "tst_chartview.moc"
