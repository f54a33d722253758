// A file a graph of the window reads that is there and cannot be read (a
// failing disk, a file the operator may not read), a result file or a
// maxima file the graph shows: each of the fifteen graphs says so with the
// error and the file, and draws nothing that looks like data, and "&Print"
// prints no page for it; asked again once the file reads, it is drawn, and
// its page prints what the window shows. A survey not yet calculated (no
// result file) is drawn as ever: its set has no points, and nothing is
// said. A graph drawn after a stop looks as it does without one.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "testmain.h"

#include "common/fileseam.h"
#include "graphs/grafici.h"
#include "platform/canvasrecording.h"
#include "platform/chartview.h"
#include "reports/reportprinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <cerrno>
#include <iterator>

using namespace graphtest;

namespace {

int pointsOnTheChart(const Grafici &w)
{
    int n = 0;
    for (const ChartDataSet &set : w.chart().DataSets)
        n += int(set.points.size());
    return n;
}

int shownLabels(const Grafici &w)
{
    int n = 0;
    for (const auto &column : {w.Ris, w.Prof, w.Az, w.LblSimbolo, w.LblData})
        for (QLabel *l : column)
            n += l->isHidden() ? 0 : 1;
    return n;
}

QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> m;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        m.insert(name, readFileAt(folder + QLatin1Char('/') + name));
    return m;
}

// The values a graph leaves for the printed pages and the next graphs.
QList<double> keptValues()
{
    const GraphState &s = graphState();
    return {double(s.ScalaX),           double(s.ScalaY),           s.PassoLetture,
            double(s.RaggioPolare),     double(s.FondoScalaGiorni), double(s.FondoScalaValore),
            double(s.ValoreMaxTV),      double(s.ProfMaxTV),        double(s.AzMaxTV)};
}

const QString Ready = QStringLiteral("Ready to Print data of measure N° 2 of 31/03/2024");

// The file each graph reads, of which survey of the three chosen: the
// depth graphs read every chosen set's file (the middle one fails), the
// polar graph the last set's, the time histories every survey's after
// the first.
struct GraphFile {
    const char *name;
    int option;
    int measurement;
    const char *ext;
};
const GraphFile ResultFiles[] = {
    {"Verticality", 1, 1, ".s"},
    {"Azimut verticality", 2, 1, ".s"},
    {"Cumul. Displacem.", 3, 1, ".ds"},
    {"Azimut Cum Displ", 4, 1, ".ds"},
    {"Cumul. Displ Y", 10, 1, ".ds"},
    {"Cumul. Displ X", 11, 1, ".ds"},
    {"Point to Point Displ", 5, 1, ".dp"},
    {"Azimut Point", 15, 1, ".dp"},
    {"Point Displ Y", 13, 1, ".dp"},
    {"Point Displ X", 14, 1, ".dp"},
    {"Polar", 12, 2, ".ds"},
    {"Mov./Time Cumul.", 6, 1, ".ds"},
    {"Mov./Time Point", 7, 1, ".dp"},
    {"Velocity Cumul.", 8, 1, ".ds"},
    {"Velocity point", 9, 1, ".dp"},
};
// The maxima file shown beside a depth or polar graph, of the middle set
// (the polar graph lists every chosen set's maxima, though it draws the
// last set only).
const GraphFile MaximaFiles[] = {
    {"Verticality, its maxima", 1, 1, ".ms"},
    {"Azimut verticality, its maxima", 2, 1, ".ms"},
    {"Cumul. Displacem., its maxima", 3, 1, ".mds"},
    {"Azimut Cum Displ, its maxima", 4, 1, ".mds"},
    {"Cumul. Displ Y, its maxima", 10, 1, ".mds"},
    {"Cumul. Displ X, its maxima", 11, 1, ".mds"},
    {"Point to Point Displ, its maxima", 5, 1, ".mdp"},
    {"Azimut Point, its maxima", 15, 1, ".mdp"},
    {"Point Displ Y, its maxima", 13, 1, ".mdp"},
    {"Point Displ X, its maxima", 14, 1, ".mdp"},
    {"Polar, its maxima", 12, 1, ".mds"},
};
// The latest survey's maxima file, which gives a time history its step.
const GraphFile TimeHistoryMaxima[] = {
    {"Mov./Time Cumul., its maxima", 6, 2, ".mds"},
    {"Mov./Time Point, its maxima", 7, 2, ".mdp"},
    {"Velocity Cumul., its maxima", 8, 2, ".mds"},
    {"Velocity point, its maxima", 9, 2, ".mdp"},
};

void graphFileColumns()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("measurement");
    QTest::addColumn<QString>("ext");
}

const QString NoGraphToPrint =
    QStringLiteral("There is no graph to print: the chosen graph is not drawn.");

// "&Print" clicked on a graph that is not drawn: it says so, and neither
// the printer dialog nor a page comes.
void printRefused(Grafici &w, const QString &programFolder)
{
    MsgBoxSeam::answer(vb::vbOK, NoGraphToPrint);
    RecordingCanvas canvas;
    ReportPrinterSeam::setCanvas(&canvas);
    QVERIFY(w.CmdStampa->isEnabled());
    const int dialogs = CommonDialogSeam::printerDialogsShown();
    QTest::mouseClick(w.CmdStampa, Qt::LeftButton);
    ReportPrinterSeam::setCanvas(nullptr);
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shown().last().text, NoGraphToPrint);
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), dialogs);
    QVERIFY(canvas.calls().isEmpty());
    QVERIFY(QDir(programFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
}

// The texts a page printed in a column of its legend, in order.
QStringList legendColumn(const RecordingCanvas &canvas, double x)
{
    QStringList out;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Text))
        if (qAbs(c.x - x) < 1e-6 && c.y > 24.5)
            out << c.text;
    out.sort();
    return out;
}

// The maxima labels the window shows in a column, as a page's legend
// prints them (right-aligned in eight characters).
QStringList shownColumn(const std::array<QLabel *, 9> &column)
{
    QStringList out;
    for (QLabel *l : column)
        if (!l->isHidden())
            out << l->text().rightJustified(8, QLatin1Char(' '), true);
    out.sort();
    return out;
}

// What the window shows beside and above its chart: every label and unit
// box (shown or not, with its text), the caption, the chart's points.
QStringList looks(const Grafici &w)
{
    QStringList out{w.windowTitle()};
    for (const auto &column : {w.Ris, w.Prof, w.Az, w.LblSimbolo, w.LblData})
        for (QLabel *l : column)
            out << (l->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown: ") + l->text());
    for (QLineEdit *box : {w.TxtUmX, w.TxtUmY, w.UmTVX, w.UmTVY})
        out << (box->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown: ") + box->text());
    for (const ChartDataSet &set : w.chart().DataSets) {
        QStringList points;
        for (const QPointF &p : set.points)
            points << QStringLiteral("%1 %2").arg(p.x()).arg(p.y());
        out << points.join(QLatin1Char(';'));
    }
    return out;
}

} // namespace

class TestUnreadableGraphFile : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        SafeWriteSeam::reset();
        closeWindow();
    }
    void saysItAndDrawsNothing_data();
    void saysItAndDrawsNothing();
    void missingResultFileDrawnAsEver_data();
    void missingResultFileDrawnAsEver();
    void unlistedPipeIsNoMissingFile_data();
    void unlistedPipeIsNoMissingFile();
    void timeHistoryAfterAStop_data();
    void timeHistoryAfterAStop();
};

void TestUnreadableGraphFile::saysItAndDrawsNothing_data()
{
    graphFileColumns();
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number"); // the error number the operator is shown
    const struct {
        const char *name;
        int err;
        int number;
    } errors[] = {{"EIO", EIO, 57}, {"EACCES", EACCES, 70}};
    QList<GraphFile> files(std::begin(ResultFiles), std::end(ResultFiles));
    files.append(QList<GraphFile>(std::begin(MaximaFiles), std::end(MaximaFiles)));
    files.append(QList<GraphFile>(std::begin(TimeHistoryMaxima), std::end(TimeHistoryMaxima)));
    for (const GraphFile &g : files)
        for (const auto &e : errors)
            for (const auto step : {SafeWriteSeam::Step::OpenToRead, SafeWriteSeam::Step::Read})
                QTest::addRow("%s, %s on %s", g.name, e.name,
                              step == SafeWriteSeam::Step::Read ? "read" : "open")
                    << g.option << g.measurement << QString::fromLatin1(g.ext) << int(step)
                    << e.err << e.number;
}

void TestUnreadableGraphFile::saysItAndDrawsNothing()
{
    QFETCH(int, option);
    QFETCH(int, measurement);
    QFETCH(QString, ext);
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(int, number);

    CalculatedPipe pipe;
    pipe.archive(2);
    const QString file = pipe.path(measurement, ext);
    const QMap<QString, QByteArray> before = filesOf(pipe.folder);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    // Another graph on show first, drawn whole.
    const int other = option == 3 ? 1 : 3;
    w.Option(other)->click();
    QVERIFY(w.Graph1->showsGraph());
    QCOMPARE(w.Avvertimento->text(), Ready);
    const QList<double> kept = keptValues();

    const QString said = QStringLiteral("Impossible to graph:\n\nError n° %1\n\n").arg(number)
                         + QDir::toNativeSeparators(file);
    MsgBoxSeam::answer(vb::vbOK, said);
    SafeWriteSeam::readsOf(file);
    SafeWriteSeam::failFrom(SafeWriteSeam::Step(step), err);
    w.Option(option)->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{said});
    QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbCritical));

    // Nothing that looks like data: no curve, no axes, no caption, units,
    // legend or maxima of a graph, and the status line says why.
    QCOMPARE(w.selectedGraph(), option);
    QVERIFY(!w.Graph1->showsGraph());
    QCOMPARE(pointsOnTheChart(w), 0);
    QCOMPARE(w.windowTitle(), QStringLiteral("Graphs"));
    for (QLineEdit *box : {w.TxtUmX, w.TxtUmY, w.UmTVX, w.UmTVY})
        QVERIFY(box->text().isEmpty());
    QCOMPARE(shownLabels(w), 0);
    // Nor are the maxima of the graph before it left for a printed page.
    for (const MaximaLabels &m : w.texts().maxima)
        QVERIFY(m.ris.isEmpty() && m.prof.isEmpty() && m.az.isEmpty());
    for (QLineEdit *box : w.Pol_Label)
        QVERIFY(box->isHidden());
    QCOMPARE(w.Avvertimento->text(), QStringLiteral("Impossible to graph: Error n° %1 ").arg(number)
                                         + QDir::toNativeSeparators(file));
    // Nothing of the failed graph is kept for a page or the next graph.
    QCOMPARE(keptValues(), kept);

    // No page of a graph the window does not show: not while the file
    // fails, nor once it reads again and the graph is not drawn anew.
    printRefused(w, pipe.tf.path());
    SafeWriteSeam::reset();
    printRefused(w, pipe.tf.path());
    QCOMPARE(w.Avvertimento->text(), QStringLiteral("Impossible to graph: Error n° %1 ").arg(number)
                                         + QDir::toNativeSeparators(file));

    // Once the file reads, the graph is drawn and the window is ready.
    w.Option(other)->click();
    w.Option(option)->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shownTexts().size(), 3);
    QVERIFY(w.Graph1->showsGraph());
    QVERIFY(pointsOnTheChart(w) > 0);
    QVERIFY(w.windowTitle() != QStringLiteral("Graphs"));
    QCOMPARE(w.Avvertimento->text(), Ready);

    // Its page is the graph on show: its title, and beside a depth or
    // polar graph the maxima the window shows, the failed set's included.
    RecordingCanvas canvas;
    pressPrint(w, canvas);
    QLM_VERIFY_SEAMS();
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(textAt(canvas, 7, 0.5), w.windowTitle());
    if (option < 6 || option > 9) {
        QCOMPARE(shownColumn(w.Ris).size(), 3);
        QCOMPARE(legendColumn(canvas, 12.7), shownColumn(w.Ris));
        QCOMPARE(legendColumn(canvas, 14.7), shownColumn(w.Prof));
        QCOMPARE(legendColumn(canvas, 16.7), shownColumn(w.Az));
    }

    QCOMPARE(filesOf(pipe.folder), before);
}

void TestUnreadableGraphFile::missingResultFileDrawnAsEver_data()
{
    graphFileColumns();
    for (const GraphFile &g : ResultFiles)
        QTest::addRow("%s", g.name) << g.option << g.measurement << QString::fromLatin1(g.ext);
}

// Survey 1 (2 for the polar graph) loses its result file once chosen, as a
// survey not calculated has none: the depth graphs draw its set with no
// points beside the others' curves, the polar graph an empty curve, a time
// history the value 0 at its 10 days.
void TestUnreadableGraphFile::missingResultFileDrawnAsEver()
{
    QFETCH(int, option);
    QFETCH(int, measurement);
    QFETCH(QString, ext);

    CalculatedPipe pipe;
    pipe.archive(2);
    const QString file = pipe.path(measurement, ext);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    QVERIFY(QFile::remove(file));
    const int other = option == 3 ? 1 : 3;
    w.Option(other)->click();
    w.Option(option)->click();
    QLM_VERIFY_SEAMS();
    QVERIFY(MsgBoxSeam::shownTexts().isEmpty());
    QVERIFY(w.Graph1->showsGraph());
    QVERIFY(w.windowTitle() != QStringLiteral("Graphs"));
    QCOMPARE(w.Avvertimento->text(), Ready);
    const QList<ChartDataSet> &sets = w.chart().DataSets;
    if (option >= 6 && option <= 9) {
        // Surveys 1 and 2, at 10 and 30 days.
        QCOMPARE(sets.size(), 1);
        QCOMPARE(sets[0].points.size(), 2);
        QCOMPARE(sets[0].points[0], QPointF(10, 0));
        QVERIFY(sets[0].points[1].y() != 0.0);
    } else if (option == 12) {
        QCOMPARE(sets.size(), 3);
        for (const ChartDataSet &s : sets)
            QVERIFY(s.points.isEmpty());
    } else {
        QCOMPARE(sets.size(), 3);
        QCOMPARE(sets[0].points.size(), 4);
        QVERIFY(sets[1].points.isEmpty());
        QCOMPARE(sets[2].points.size(), 4);
    }
    QVERIFY(!QFile::exists(file));
}

void TestUnreadableGraphFile::unlistedPipeIsNoMissingFile_data()
{
    graphFileColumns();
    QList<GraphFile> files(std::begin(ResultFiles), std::end(ResultFiles));
    files.append(QList<GraphFile>(std::begin(MaximaFiles), std::end(MaximaFiles)));
    files.append(QList<GraphFile>(std::begin(TimeHistoryMaxima), std::end(TimeHistoryMaxima)));
    for (const GraphFile &g : files)
        QTest::addRow("%s", g.name) << g.option << g.measurement << QString::fromLatin1(g.ext);
}

// A result or maxima file stored in other letters ("00000001.DS", as an
// archive copied from Windows may hold it) is found through the pipe's
// listing: when that listing fails, the file cannot be told missing, and
// the graph says the listing's error and the folder instead of drawing the
// survey as one not calculated.
void TestUnreadableGraphFile::unlistedPipeIsNoMissingFile()
{
    QFETCH(int, option);
    QFETCH(int, measurement);
    QFETCH(QString, ext);

    CalculatedPipe pipe;
    pipe.archive(2);
    const QString file = pipe.path(measurement, ext);
    QVERIFY(QFile::rename(file, pipe.path(measurement, ext.toUpper())));
    const QMap<QString, QByteArray> before = filesOf(pipe.folder);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    const int other = option == 3 ? 1 : 3;
    w.Option(other)->click();
    QVERIFY(w.Graph1->showsGraph());

    const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    const QString said = QStringLiteral("Impossible to graph:\n\nError n° 57\n\n") + folder;
    MsgBoxSeam::answer(vb::vbOK, said);
    SafeWriteSeam::failFrom(SafeWriteSeam::Step::List, EIO);
    w.Option(option)->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{said});
    QVERIFY(!w.Graph1->showsGraph());
    QCOMPARE(pointsOnTheChart(w), 0);

    // Listed again, the file is found and drawn.
    SafeWriteSeam::reset();
    w.Option(other)->click();
    w.Option(option)->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shownTexts().size(), 1);
    QVERIFY(w.Graph1->showsGraph());
    const QList<ChartDataSet> &sets = w.chart().DataSets;
    if (option >= 6 && option <= 9)
        QVERIFY(sets.value(0).points.value(0).y() != 0.0);
    else if (option == 12)
        QVERIFY(pointsOnTheChart(w) > 0);
    else
        QCOMPARE(sets.value(measurement).points.size(), 4);
    QCOMPARE(filesOf(pipe.folder), before);
}

void TestUnreadableGraphFile::timeHistoryAfterAStop_data()
{
    graphFileColumns();
    QTest::newRow("a depth graph stopped on its result file") << 5 << 1 << ".dp";
    QTest::newRow("a depth graph stopped on its maxima file") << 4 << 1 << ".mds";
    QTest::newRow("the polar graph stopped on its result file") << 12 << 2 << ".ds";
    QTest::newRow("a time history stopped on a result file") << 7 << 1 << ".dp";
}

// The legend and maxima of the last depth graph stand beside a time
// history: a graph that stopped in between leaves them as they were.
void TestUnreadableGraphFile::timeHistoryAfterAStop()
{
    QFETCH(int, option);
    QFETCH(int, measurement);
    QFETCH(QString, ext);

    CalculatedPipe pipe;
    pipe.archive(2);
    const QString file = pipe.path(measurement, ext);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    // Without a stop: the cumulative graph, then the time history.
    w.Option(3)->click();
    w.Option(6)->click();
    QVERIFY(w.Graph1->showsGraph());
    const QStringList without = looks(w);
    QVERIFY(without.contains(QStringLiteral("shown: 31/03/2024")));

    // With one: the cumulative graph, a graph that stops, the time history.
    w.Option(3)->click();
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Impossible to graph:\n\nError n° 70\n\n")
                                     + QDir::toNativeSeparators(file));
    SafeWriteSeam::readsOf(file);
    SafeWriteSeam::failFrom(SafeWriteSeam::Step::OpenToRead, EACCES);
    w.Option(option)->click();
    QVERIFY(!w.Graph1->showsGraph());
    SafeWriteSeam::reset();
    w.Option(6)->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(looks(w), without);
    QCOMPARE(w.Avvertimento->text(), Ready);
}

QLM_REGISTER_TEST(TestUnreadableGraphFile)
#include "tst_unreadablegraphfile.moc"
