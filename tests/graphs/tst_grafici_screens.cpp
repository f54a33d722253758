// Pictures of the graph window for a human to look at: every graph of the
// fixture's pipe rendered offscreen to PNG files in "screenshots" beside
// the test executable. The assertions are that each chart area holds the
// curves' colours; what the curves are is checked on the models elsewhere.
#include "graphsfixture.h"
#include "testmain.h"

#include "graphs/graf_mis.h"
#include "graphs/grafici.h"
#include "platform/chartview.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>


namespace {

// The window as it stands once the event loop has laid it out.
QImage picture(QWidget &w)
{
    QApplication::processEvents();
    return w.grab().toImage();
}

// Pixels of the plot area (its frame left out) in a colour of the chart's
// nine, or any dark one for colour 0.
int curvePixels(const QImage &image, const QRect &area, const QList<int> &colours)
{
    int n = 0;
    const QRect inner = area.adjusted(3, 3, -3, -3);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            for (const int index : colours) {
                const ChartRgb rgb = chartColour(index);
                const bool match = index == 0 ? (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                                              : (c.red() == rgb.r && c.green() == rgb.g
                                                 && c.blue() == rgb.b);
                if (match) {
                    ++n;
                    break;
                }
            }
        }
    return n;
}

} // namespace

class TestGraficiScreens : public QObject {
    Q_OBJECT
private slots:
    void everyGraph();
};

void TestGraficiScreens::everyGraph()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    const QString out = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots"));
    QVERIFY(QDir().mkpath(out));

    Windows::unload<Grafici>();
    Grafici &w = Windows::get<Grafici>();
    ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *d) {
        auto *c = qobject_cast<graf_mis *>(d);
        for (int r = 0; r < 3; ++r)
            c->List1->item(r)->setSelected(true);
        c->Command1->click();
    });
    w.resize(1200, 760);
    w.show();
    QTRY_VERIFY(w.Graph1->showsGraph());
    QLM_VERIFY_SEAMS();

    // Verticality of three sets, in the colours of rows 1 to 3.
    QCOMPARE(w.selectedGraph(), 1);
    QImage image = picture(w);
    QVERIFY(image.save(QDir(out).filePath(QStringLiteral("graph01-verticality.png"))));
    const QRect area = w.Graph1->plotArea().translated(w.Graph1->mapTo(&w, QPoint(0, 0)));
    QVERIFY(area.width() > 300 && area.height() > 300);
    QVERIFY2(curvePixels(image, area, {1}) > 40, "the second set's curve");
    QVERIFY2(curvePixels(image, area, {2}) > 40, "the third set's curve");

    // Polar: the third set alone, in its colour.
    w.Option(12)->click();
    image = picture(w);
    QVERIFY(image.save(QDir(out).filePath(QStringLiteral("graph12-polar.png"))));
    const QRect polar = w.Graph1->plotArea().translated(w.Graph1->mapTo(&w, QPoint(0, 0)));
    QVERIFY2(curvePixels(image, polar, {2}) > 40, "the polar curve");
    QCOMPARE(curvePixels(image, polar, {1}), 0);

    // The others, for the eye; each shows its curves.
    for (const int n : {2, 3, 4, 5, 10, 11, 13, 14, 15, 6, 7, 8, 9}) {
        w.Option(n)->click();
        QCOMPARE(w.selectedGraph(), n);
        image = picture(w);
        const QString name = QStringLiteral("graph%1.png").arg(n, 2, 10, QLatin1Char('0'));
        QVERIFY(image.save(QDir(out).filePath(name)));
        const QRect a = w.Graph1->plotArea().translated(w.Graph1->mapTo(&w, QPoint(0, 0)));
        const QList<int> colours = n >= 6 && n <= 9 ? QList<int>{0} : QList<int>{1, 2};
        QVERIFY2(curvePixels(image, a, colours) > 20, qPrintable(name));
    }
    Windows::unload<Grafici>();
}

QLM_REGISTER_TEST(TestGraficiScreens)
#include "tst_grafici_screens.moc"
