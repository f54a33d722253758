// The window-text checker that the test of every window relies on, shown
// to catch what it is there to catch: a label one pixel narrower or lower
// than its text, a grid column one pixel narrower than its heading, a
// window larger than a 1024 x 768 screen leaves it, and a chart's title cut
// short; and to stay silent for the same widgets given one pixel more.
#include "testmain.h"
#include "textroom.h"

#include "platform/chartview.h"
#include "platform/gridcontrol.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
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

// A case: builds its widget in `w` with `more` pixels of room more than
// its text needs (0: just enough, -1: a pixel short).
using Build = std::function<void(Window &w, int more)>;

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
