// The screen and the paper show the same curves: for each of the fifteen
// graphs, and for the five pages of a pair, the real graph window draws the
// graph and prints its page, and every point of every set on the chart is
// held to its point on the page. The page's paper positions are worked
// here from the page formulas, independently of the pages' code:
//
//   depth y = 3 + depth (m) x 100 x cY, cY = 24 / (depth range in cm);
//   profile page x = 2 + mm / 10 x cX (azimuth: 2 + degrees x 16 / 360),
//   cX = 16 / (displacement range in cm); component page x = 10 + mm / 10
//   x cX; side by side x = 5.5 or 14.5 + mm / 20 x cX; resultant beside
//   azimuth x = 1.5 + mm / 20 x cX and 10.5 + degrees x 8 / 360;
//   polar (10 + r cos a, 11 - r sin a), a the azimuth down to the whole
//   degree, r = mm / 1000 x s, s from RaggioPolare by its ladder;
//   time history (2 + days x 16 / day span, 27 - value / 10 x 240 / full
//   scale).
//
// Every case runs twice: on the pipe as the program writes it, and with
// every file name in upper case, as an archive copied from Windows holds
// them.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "testmain.h"

#include "common/programvalues.h"
#include "platform/canvasrecording.h"
#include "reports/reportprinter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

using namespace graphtest;

namespace {

enum class Paper { Profile, Component, SideBySide, ResultingAzimuth, Polar, TimeHistory };

// How a graph's chart point lands on its page.
struct Placement {
    Paper paper;
    bool azimuth = false; // the right-hand graph of a resultant beside its azimuth, or an azimuth profile
    double centre = 0.0;  // the zero line of a side-by-side component graph
};

constexpr double Pi = 3.14159265358979;

// The displacement range (mm) and depth range (m) of the range flags.
double displacementRange(int flag)
{
    const double ranges[] = {16, 32, 80, 160, 320, 800, 1600, 3200, 8000};
    return flag >= 1 && flag <= 9 ? ranges[flag - 1] : 0.0;
}

double depthRange(int flag)
{
    const double ranges[] = {12, 24, 48, 60, 120, 240};
    return flag >= 1 && flag <= 6 ? ranges[flag - 1] : 0.0;
}

// Paper centimetres per metre on the polar page: the last test of its
// ladder that holds (960 6, 480 12, 240 25, 120 50, 60 100, 30 200, 12 500).
double ringFactorByHand(int raggio)
{
    if (raggio <= 12)
        return 500;
    if (raggio <= 30)
        return 200;
    if (raggio <= 60)
        return 100;
    if (raggio <= 120)
        return 50;
    if (raggio <= 240)
        return 25;
    if (raggio <= 480)
        return 12;
    return 6;
}

// Where a chart point of a depth graph (value, minus depth) or of the
// plan view and the time history lands on the page.
QPointF onPaper(const QPointF &chart, const Placement &place, const GraphState &state)
{
    const double cX = 160.0 / displacementRange(state.ScalaX);
    const double y = 3 + -chart.y() * 100.0 * 24.0 / (depthRange(state.ScalaY) * 100.0);
    switch (place.paper) {
    case Paper::Profile:
        return {place.azimuth ? 2 + chart.x() * 16.0 / 360.0 : 2 + chart.x() / 10.0 * cX, y};
    case Paper::Component:
        return {10 + chart.x() / 10.0 * cX, y};
    case Paper::SideBySide:
        return {place.centre + chart.x() / 20.0 * cX, y};
    case Paper::ResultingAzimuth:
        return {place.azimuth ? 10.5 + chart.x() * 8.0 / 360.0 : 1.5 + chart.x() / 20.0 * cX, y};
    case Paper::Polar: {
        const double a = std::floor(chart.x()) * Pi / 180.0;
        const double r = chart.y() / 1000.0 * ringFactorByHand(state.RaggioPolare);
        return {10 + std::cos(a) * r, 11 - std::sin(a) * r};
    }
    case Paper::TimeHistory:
        return {2 + chart.x() * 16.0 / state.FondoScalaGiorni,
                27 - chart.y() / 10.0 * 240.0 / state.FondoScalaValore};
    }
    return {};
}

// One graph the page draws: the option that draws it on screen, and its
// place on paper.
struct PageGraph {
    int option;
    Placement place;
};

struct Case {
    const char *name;
    int shown;  // the graph on show when "&Print" is pressed
    bool two;   // "Print 2 graphs"
    QList<PageGraph> graphs; // in the page's drawing order
};

const QList<Case> &cases()
{
    using P = Paper;
    static const QList<Case> all{
        {"Verticality", 1, false, {{1, {P::Profile}}}},
        {"Azimut verticality", 2, false, {{2, {P::Profile, true}}}},
        {"Cumul. Displacem.", 3, false, {{3, {P::Profile}}}},
        {"Azimut Cum Displ", 4, false, {{4, {P::Profile, true}}}},
        {"Point to Point Displ", 5, false, {{5, {P::Profile}}}},
        {"Mov./Time Cumul.", 6, false, {{6, {P::TimeHistory}}}},
        {"Mov./Time Point", 7, false, {{7, {P::TimeHistory}}}},
        {"Velocity Cumul.", 8, false, {{8, {P::TimeHistory}}}},
        {"Velocity point", 9, false, {{9, {P::TimeHistory}}}},
        {"Cumul. Displ Y", 10, false, {{10, {P::Component}}}},
        {"Cumul. Displ X", 11, false, {{11, {P::Component}}}},
        {"Polar", 12, false, {{12, {P::Polar}}}},
        {"Point Displ Y", 13, false, {{13, {P::Component}}}},
        {"Point Displ X", 14, false, {{14, {P::Component}}}},
        {"Azimut Point", 15, false, {{15, {P::Profile, true}}}},
        {"Y and X, cumulative", 11, true, {{10, {P::SideBySide, false, 5.5}}, {11, {P::SideBySide, false, 14.5}}}},
        {"Y and X, point to point", 13, true, {{13, {P::SideBySide, false, 5.5}}, {14, {P::SideBySide, false, 14.5}}}},
        {"resultant and azimut, cumulative", 4, true, {{3, {P::ResultingAzimuth}}, {4, {P::ResultingAzimuth, true}}}},
        {"resultant and azimut, point to point", 5, true, {{5, {P::ResultingAzimuth}}, {15, {P::ResultingAzimuth, true}}}},
        {"verticality and azimut", 1, true, {{1, {P::ResultingAzimuth}}, {2, {P::ResultingAzimuth, true}}}},
    };
    return all;
}

// Draws graph n on screen (again when it is the one on show).
void draw(Grafici &w, int n)
{
    if (w.Option(n)->isChecked())
        w.Option_Click(n);
    else
        w.Option(n)->click();
}

} // namespace

class TestScreenAndPage : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ReportPrinterSeam::setCanvas(nullptr);
        closeWindow();
    }
    void samePointsOnScreenAndPage_data();
    void samePointsOnScreenAndPage();
};

void TestScreenAndPage::samePointsOnScreenAndPage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("upperCase");
    for (int i = 0; i < cases().size(); ++i) {
        QTest::addRow("%s", cases().at(i).name) << i << false;
        QTest::addRow("%s, upper-case names", cases().at(i).name) << i << true;
    }
}

void TestScreenAndPage::samePointsOnScreenAndPage()
{
    QFETCH(int, index);
    QFETCH(bool, upperCase);
    const Case &c = cases().at(index);
    CalculatedPipe pipe(leaningPipe());
    if (upperCase)
        pipe.upperCaseNames();
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    // The components turned by 30°, so that rotating them counts too.
    w.Rotaz->setText(QStringLiteral("30"));

    // Each graph of the page as the chart shows it, the one on show last.
    QList<QList<QList<QPointF>>> screen(c.graphs.size());
    QList<int> order;
    for (int g = 0; g < c.graphs.size(); ++g)
        if (c.graphs.at(g).option != c.shown)
            order << g;
    for (int g = 0; g < c.graphs.size(); ++g)
        if (c.graphs.at(g).option == c.shown)
            order << g;
    for (const int g : order) {
        draw(w, c.graphs.at(g).option);
        QCOMPARE(w.selectedGraph(), c.graphs.at(g).option);
        for (const ChartDataSet &set : w.chart().DataSets)
            if (!set.points.isEmpty())
                screen[g] << set.points;
        QVERIFY2(!screen[g].isEmpty(), "the chart shows no curve");
    }
    if (c.two)
        w.Check1->click();

    RecordingCanvas canvas;
    pressPrint(w, canvas);
    QLM_VERIFY_SEAMS();
    QCOMPARE(canvas.jobsEnded(), 1);

    // The page draws each set's curve as one polyline, graph after graph,
    // the last row of the sets first; the chart's data set k is row k + 1.
    // The polar graph's chart holds the last row alone, the page's first
    // curve; a plan view and a time history start with a segment from the
    // first point to itself.
    const QList<CanvasCall> curves = canvas.calls(CanvasCall::Polyline);
    const GraphState &state = graphState();
    qsizetype next = 0;
    for (int g = 0; g < c.graphs.size(); ++g) {
        const Placement &place = c.graphs.at(g).place;
        const bool repeatsFirst = place.paper == Paper::Polar || place.paper == Paper::TimeHistory;
        const int sets = place.paper == Paper::TimeHistory ? 1 : 3;
        for (int k = 0; k < sets; ++k, ++next) {
            QVERIFY2(next < curves.size(), "the page has fewer curves than the chart");
            const QList<QPointF> &page = curves.at(next).points;
            if (place.paper == Paper::Polar && k > 0)
                continue; // the rows the chart does not draw
            const QList<QPointF> &chart = screen[g].at(screen[g].size() - 1 - k);
            QCOMPARE(page.size(), chart.size() + (repeatsFirst ? 1 : 0));
            for (qsizetype j = 0; j < chart.size(); ++j) {
                const QPointF expected = onPaper(chart.at(j), place, state);
                const QPointF actual = page.at(j + (repeatsFirst ? 1 : 0));
                QVERIFY2(qAbs(actual.x() - expected.x()) < 1e-4 && qAbs(actual.y() - expected.y()) < 1e-4,
                         qPrintable(QStringLiteral("graph %1, set %2, point %3: page (%4, %5), chart on paper (%6, %7)")
                                        .arg(c.graphs.at(g).option).arg(k).arg(j)
                                        .arg(actual.x()).arg(actual.y()).arg(expected.x()).arg(expected.y())));
            }
        }
    }
    QCOMPARE(next, curves.size());
}

QLM_REGISTER_TEST(TestScreenAndPage)
#include "tst_screenandpage.moc"
