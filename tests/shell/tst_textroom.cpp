// The window-text checker that the test of every window relies on, shown
// to catch what it is there to catch: a label one pixel narrower or lower
// than its text, a button's, a check box's or an option button's caption,
// a frame's title or a list's line one pixel wider than its room, a grid
// column one pixel narrower than its heading, a window larger than a
// 1024 x 768 screen leaves it, and a chart's text cut short, run off the
// chart or laid over another; and to stay silent for the same widgets
// given one pixel more.
#include "testmain.h"
#include "textroom.h"

#include "platform/chartview.h"
#include "platform/gridcontrol.h"
#include "platform/listcontrol.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionGraphicsItem>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A window holding one widget that a case builds, shown as the checker
// needs it: hidden widgets are left out.
struct Window {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Shown and laid out as the event loop leaves it before it paints.
    void show()
    {
        window->show();
        for (int round = 0; round < 4; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    QStringList cut()
    {
        show();
        return TextRoom::cutTexts(window.get());
    }
};

// The whole pixels a text takes across in a font: a fraction of a pixel
// more than its width is a pixel more.
int widthOf(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The style the buttons, frames and lists of the cases are drawn in,
// whatever the desktop's: Fusion, whose room for each text is known by
// hand. A push button's frame takes a pixel each side of its caption; a
// check box's or an option button's indicator takes 14 pixels, and 6 more
// stand between it and the caption; a frame's title starts at the frame's
// left edge; a list's frame takes a pixel each side, and each line keeps
// 3 pixels clear each side of its text.
template <class Widget>
Widget *inFusion(Widget *widget)
{
    static QPointer<QStyle> fusion;
    if (!fusion) {
        fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        fusion->setParent(qApp);
    }
    widget->setStyle(fusion);
    return widget;
}

// A case: builds its widget in `w` with `more` pixels of room more than
// its text needs (0: just enough, -1: a pixel short).
using Build = std::function<void(Window &w, int more)>;

// The columns of pixels a text item paints, in scene coordinates: its
// ink as the screen shows it.
std::pair<int, int> inkColumns(QGraphicsTextItem *item)
{
    const QRect area = item->sceneBoundingRect().toAlignedRect().adjusted(-4, -4, 4, 4);
    QImage image(area.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    painter.setTransform(item->sceneTransform(), true);
    item->paint(&painter, &option, nullptr);
    painter.end();
    int first = image.width(), last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
    return {first + area.left(), last + area.left()};
}

// A view of a chart's kind: a scene as large as the view, nothing
// scrolled, so scene coordinates are the viewport's pixels.
QGraphicsView *sceneView(Window &w, QSize size)
{
    auto *view = new QGraphicsView(w.window.get());
    view->setObjectName(QStringLiteral("chartView"));
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setScene(new QGraphicsScene(QRectF(QPointF(0, 0), QSizeF(size)), view));
    view->setFixedSize(size);
    return view;
}

// A number as a chart's axis shows it: a text item at a whole pixel.
QGraphicsTextItem *number(QGraphicsView *view, const QString &text, QPointF at)
{
    auto *item = view->scene()->addText(text, view->font());
    item->setPos(at);
    return item;
}

// A value of the plan view's rings: a simple text item, its top-left at
// its position and its baseline a font's ascent below.
QGraphicsSimpleTextItem *ringValue(QGraphicsView *view, const QString &text)
{
    return view->scene()->addSimpleText(text, view->font());
}

// Where a simple text item's glyph outlines lie in the scene.
QRectF outlineOf(const QGraphicsSimpleTextItem *item)
{
    QPainterPath path;
    path.addText(QPointF(0, QFontMetricsF(item->font()).ascent()), item->font(), item->text());
    return item->mapToScene(path).boundingRect();
}

// A graph whose title is long for its chart.
ChartModel titledGraph()
{
    ChartModel m;
    m.RenderAction = ChartModel::Show;
    m.ChartKind = ChartModel::XYLine;
    m.MainTitle = QStringLiteral("RESULTING(Point to Point Displacement in respect of origin)");
    m.setSetCount(1);
    m.DataSets[0].points = {{0, 0}, {50, 50}};
    return m;
}

// Whether a chart of `width` pixels shows its title whole, as the chart
// lays it out: the chart cuts a title too long for it short.
bool titleWhole(int width)
{
    Window w;
    auto *chart = new ChartView(w.window.get());
    chart->setFixedSize(width, 300);
    chart->render(titledGraph());
    w.show();
    const QString title = titledGraph().MainTitle;
    for (const QGraphicsItem *item : chart->findChild<QGraphicsView *>()->scene()->items())
        if (const auto *t = dynamic_cast<const QGraphicsTextItem *>(item))
            if (t->isVisible() && t->toPlainText().replace(QChar(0xA0), QLatin1Char(' ')) == title)
                return true;
    return false;
}

// The least width at which the chart shows its title whole.
int widthForTitle()
{
    static int least = 0;
    if (least == 0) {
        int cut = 100, whole = 1200;
        if (titleWhole(cut) || !titleWhole(whole))
            qFatal("the title is not cut at 100 pixels or not whole at 1200");
        while (whole - cut > 1) {
            const int mid = (cut + whole) / 2;
            (titleWhole(mid) ? whole : cut) = mid;
        }
        least = whole;
    }
    return least;
}

} // namespace

Q_DECLARE_METATYPE(Build)

class TestTextRoom : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        appFont_ = QApplication::font();
        QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")),
                 "DejaVu Sans is not installed (tools/packages.sh installs it)");
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    }
    void cleanup() { QApplication::setFont(appFont_); }

    void onePixelShort_data();
    void onePixelShort();
    void windowLargerThanTheScreen_data();
    void windowLargerThanTheScreen();

private:
    QFont appFont_;
};

void TestTextRoom::onePixelShort_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("named"); // what the report of the cut text names

    QTest::newRow("label's width") << Build([](Window &w, int more) {
        auto *label = new QLabel(QStringLiteral("Displacement(mm):"), w.window.get());
        label->setObjectName(QStringLiteral("Sp"));
        label->setFixedSize(widthOf(label->font(), label->text()) + more, 40);
    }) << QStringLiteral("Sp QLabel \"Displacement(mm):\"");

    QTest::newRow("label's height") << Build([](Window &w, int more) {
        auto *label = new QLabel(QStringLiteral("Depth(m):"), w.window.get());
        label->setObjectName(QStringLiteral("Label5"));
        const int line = int(std::ceil(QFontMetricsF(label->font()).height()));
        label->setFixedSize(200, line + more);
    }) << QStringLiteral("Label5 QLabel \"Depth(m):\"");

    QTest::newRow("label in a frame") << Build([](Window &w, int more) {
        auto *label = new QLabel(QStringLiteral("31/03/2024"), w.window.get());
        label->setObjectName(QStringLiteral("LblData1"));
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(2);
        label->setMargin(3);
        // The frame and the margin on both sides, and the indent a framed
        // label keeps on the side its text keeps to: half an "x".
        const int indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        const int text = widthOf(label->font(), label->text());
        label->setFixedSize(text + 2 * (2 + 3) + indent + more, 40);
    }) << QStringLiteral("LblData1 QLabel \"31/03/2024\"");

    // The "&" of a caption marks its shortcut and takes no room.
    QTest::newRow("push button's caption") << Build([](Window &w, int more) {
        auto *button = inFusion(new QPushButton(QStringLiteral("&Print"), w.window.get()));
        button->setObjectName(QStringLiteral("CmdStampa"));
        button->setFixedSize(widthOf(button->font(), QStringLiteral("Print")) + 2 + more, 40);
    }) << QStringLiteral("CmdStampa QPushButton \"&Print\"");

    QTest::newRow("check box's caption") << Build([](Window &w, int more) {
        auto *box = inFusion(new QCheckBox(QStringLiteral("Print 2 graphs"), w.window.get()));
        box->setObjectName(QStringLiteral("Check1"));
        box->setFixedSize(14 + 6 + widthOf(box->font(), box->text()) + more, 40);
    }) << QStringLiteral("Check1 QCheckBox \"Print 2 graphs\"");

    QTest::newRow("option button's caption") << Build([](Window &w, int more) {
        auto *option = inFusion(new QRadioButton(QStringLiteral("From Bottom"), w.window.get()));
        option->setObjectName(QStringLiteral("OptTipoLett"));
        option->setFixedSize(14 + 6 + widthOf(option->font(), option->text()) + more, 40);
    }) << QStringLiteral("OptTipoLett QRadioButton \"From Bottom\"");

    QTest::newRow("frame title") << Build([](Window &w, int more) {
        auto *frame = inFusion(new QGroupBox(QStringLiteral(" Set's Dates"), w.window.get()));
        frame->setObjectName(QStringLiteral("Frame1"));
        frame->setFixedSize(widthOf(frame->font(), frame->title()) + more, 60);
    }) << QStringLiteral("Frame1 QGroupBox \" Set's Dates\"");

    QTest::newRow("list line") << Build([](Window &w, int more) {
        auto *list = inFusion(new QListWidget(w.window.get()));
        list->setObjectName(QStringLiteral("List3"));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QString line = QStringLiteral("00000002  05/06/2007");
        list->addItems({QStringLiteral("00000001"), line});
        list->setFixedSize(2 + 3 + widthOf(list->font(), line) + 3 + more, 100);
    }) << QStringLiteral("List3 QListWidget line 1 \"00000002  05/06/2007\"");

    // The archive window's lists hold their lines in a model of their own.
    QTest::newRow("list control's line") << Build([](Window &w, int more) {
        auto *list = inFusion(new ListControl(w.window.get()));
        list->setObjectName(QStringLiteral("List2"));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QString line = QStringLiteral("Inclinometro S12 bis");
        list->setItems({QStringLiteral("S1"), QStringLiteral("S2"), line});
        list->setFixedSize(2 + 3 + widthOf(list->font(), line) + 3 + more, 100);
    }) << QStringLiteral("List2 ListControl line 2 \"Inclinometro S12 bis\"");

    QTest::newRow("grid heading") << Build([](Window &w, int more) {
        auto *grid = new GridControl(w.window.get());
        grid->setObjectName(QStringLiteral("Grid1"));
        grid->setCols(3);
        grid->setRows(3);
        grid->setTextMatrix(0, 1, QStringLiteral("Displacement X (mm)"));
        grid->resize(600, 200);
        // The grid itself never gives a column less than its heading
        // needs: the column is narrowed behind its back.
        grid->setColumnWidth(1, grid->headingPixels(QStringLiteral("Displacement X (mm)")) + more);
    }) << QStringLiteral("Grid1 GridControl cell (0, 1) \"Displacement X (mm)\"");

    // A chart's texts: each whole, within the chart and clear of the others.
    QTest::newRow("chart title") << Build([](Window &w, int more) {
        auto *chart = new ChartView(w.window.get());
        chart->setFixedSize(widthForTitle() + more, 300);
        chart->render(titledGraph());
    }) << QStringLiteral("chartView QChartView text cut short");

    QTest::newRow("chart number at the edge") << Build([](Window &w, int more) {
        QGraphicsView *view = sceneView(w, QSize(200, 60));
        const int last = inkColumns(number(view, QStringLiteral("12.5"), {150, 10})).second;
        // The last column of the view is the last the number paints.
        view->setFixedSize(last + 1 + more, 60);
        view->setSceneRect(0, 0, last + 1 + more, 60);
    }) << QStringLiteral("chartView QGraphicsView text \"12.5\" runs off the chart");

    QTest::newRow("plan view's ring values side by side") << Build([](Window &w, int more) {
        QGraphicsView *view = sceneView(w, QSize(200, 60));
        QGraphicsSimpleTextItem *left = ringValue(view, QStringLiteral("12.5"));
        QGraphicsSimpleTextItem *right = ringValue(view, QStringLiteral("25"));
        left->setPos(20, 10);
        // Half a pixel clear of each other, or half a pixel into each other.
        right->setPos(outlineOf(left).right() - outlineOf(right).left() + 0.5 + more, 10);
    }) << QStringLiteral("chartView QGraphicsView texts");
}

// The same widget with just the room its text needs, then a pixel less.
void TestTextRoom::onePixelShort()
{
    QFETCH(Build, build);
    QFETCH(QString, named);
    {
        Window w;
        build(w, 0);
        const QStringList cut = w.cut();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }
    Window w;
    build(w, -1);
    const QStringList cut = w.cut();
    QCOMPARE(cut.size(), 1);
    QVERIFY2(cut.first().startsWith(named), qPrintable(cut.first()));
}

void TestTextRoom::windowLargerThanTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tooLarge");
    // A 1024 x 768 screen less the window's borders (4 pixels each side),
    // its title bar (30) and a desktop panel (30).
    QTest::newRow("the whole room") << QSize(1016, 700) << false;
    QTest::newRow("a pixel too wide") << QSize(1017, 700) << true;
    QTest::newRow("a pixel too high") << QSize(1016, 701) << true;
    QTest::newRow("small") << QSize(400, 300) << false;
}

void TestTextRoom::windowLargerThanTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(bool, tooLarge);
    QCOMPARE(TextRoom::screenRoom(), QSize(1016, 700));

    // A window shown at the size.
    QWidget shown;
    shown.setObjectName(QStringLiteral("Grafici"));
    shown.resize(size);
    shown.show();
    const QString report = TextRoom::tooLarge(&shown);
    QCOMPARE(!report.isEmpty(), tooLarge);
    if (tooLarge)
        QVERIFY2(report.startsWith(QStringLiteral("Grafici QWidget is %1 x %2")
                                       .arg(size.width())
                                       .arg(size.height())),
                 qPrintable(report));

    // A window shown smaller than its layout allows takes the size of its
    // layout all the same.
    QWidget squeezed;
    squeezed.setObjectName(QStringLiteral("vis_calc"));
    auto *layout = new QVBoxLayout(&squeezed);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *inside = new QWidget;
    inside->setMinimumSize(size);
    layout->addWidget(inside);
    squeezed.resize(100, 100);
    QCOMPARE(!TextRoom::tooLarge(&squeezed).isEmpty(), tooLarge);
}

QLM_REGISTER_TEST(TestTextRoom)
#include "tst_textroom.moc"
