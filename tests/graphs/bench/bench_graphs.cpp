// Speed of the graph window on large pipes: nine sets of a 1,000-step pipe
// chosen and drawn as the verticality graph, painted offscreen; the chart
// drawing that graph (as a click on a graph option does: laid out and
// painted once) beside an empty chart of the same axes and beside a bare
// chart view of the same curves, the same draw left unpainted beside the
// bare view's (a draw less its unpainted self is its first paint), and
// painting it again beside the bare view; and the
// displacement and velocity histories of pipes of 5,000, 20,000 and
// 100,000 surveys of eight files each (1,000 steps), each beside its floor
// in the same run (the same bytes read with plain system calls, every file
// by its exact name), and the displacement history on screen.
#include "testmain.h"
#include "calculatedpipe.h"
#include "pdfsupport.h"
#include "testsupport.h"

#include "archive/insdati.h"
#include "common/graphstate.h"
#include "common/paths.h"
#include "graphs/graf_mis.h"
#include "graphs/grafici.h"
#include "graphdata/timehistory.h"
#include "graphs/timehistorychart.h"
#include "platform/chartview.h"
#include "platform/listcontrol.h"
#include "platform/registry.h"
#include "readings/recordelab.h"

#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QValueAxis>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSteps = 1000;

// A plausible result file: a pipe bending slowly, measurement n a little
// further than n - 1.
QByteArray resultFile(int n)
{
    QList<RecordElab> records;
    records.reserve(kSteps);
    for (int i = 1; i <= kSteps; ++i) {
        RecordElab r;
        r.Profondita = 0.5f * i;
        r.X = float(0.00002 * n * std::sin(i / 90.0));
        r.Y = float(0.00003 * n * std::cos(i / 70.0));
        r.Ris = std::hypot(r.X, r.Y);
        r.Azimut = float(std::fmod(std::atan2(r.Y, r.X) * 180.0 / M_PI + 360.0, 360.0));
        records << r;
    }
    return elabBytes(records);
}

QByteArray q28Line(int n, const QDate &date, const QDate &origin)
{
    QStringList f{QStringLiteral("Z-ID"), date.toString(QStringLiteral("dd/MM/yyyy")),
                  origin.toString(QStringLiteral("dd/MM/yyyy")), QString(), QStringLiteral("0"),
                  QString::number(kSteps), QStringLiteral("P1"), QStringLiteral("25000"),
                  QStringLiteral("25000"), QStringLiteral("4"), QString(), QStringLiteral("0"),
                  QStringLiteral("T-ID"), QStringLiteral("Pipe"), QString::number(n),
                  QStringLiteral("Zone")};
    for (QString &x : f)
        x = QLatin1Char('"') + x + QLatin1Char('"');
    return f.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

// A pipe of `count` calculated measurements, one a week from its origin.
QString makePipe(TestProgramFolder &folder, const QString &pipe, int count)
{
    const QString dir = folder.makePipe(QStringLiteral("Z"), pipe);
    const QString rel = QStringLiteral("datiqlm/Z/") + pipe + QLatin1Char('/');
    QByteArray index;
    const QDate origin(2010, 1, 1);
    for (int n = 0; n < count; ++n) {
        const QByteArray bytes = resultFile(n);
        for (const char *ext : {".s", ".ds", ".dp"})
            folder.writeFile(rel + baseName(n) + QLatin1String(ext), bytes);
        folder.writeFile(rel + baseName(n) + QStringLiteral(".c"), QByteArray(kSteps * 20, '\0'));
        const QByteArray max = "\"" + QByteArray::number(30.0 * n / count, 'f', 1)
                               + "\",\"45\",\"250.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"500\",\"0\",\"0\"\r\n";
        for (const char *ext : {".ms", ".mds", ".mdp"})
            folder.writeFile(rel + baseName(n) + QLatin1String(ext), max);
        index += q28Line(n, origin.addDays(7 * n), origin);
    }
    folder.writeFile(rel + QStringLiteral("q28"), index);
    return dir;
}

constexpr int HistoryStep = 500;

// A survey's files as the calculation leaves them: the readings, the
// absolute profile, the two displacements and the three maxima files. A
// displacement history reads only the index, the latest ".mds" and the
// ".ds" files; the others are there because a real pipe folder holds them
// (the folder is listed whole), written sparse so that a pipe of 100,000
// surveys fits on a test machine's disk.
constexpr const char *ResultExts[] = {".c", ".p", ".s", ".dp"};
constexpr const char *MaximaExts[] = {".ms", ".mds", ".mdp"};

// A pipe "H" of `count` surveys one day apart in `dir`, eight files a
// survey, each ".ds" of 1,000 steps, and the latest survey's ".mds" naming
// step 500: what a time history reads.
QString makeHistoryPipe(const QString &root, int count)
{
    const QString dir = joinPath(root, QStringLiteral("H"));
    QDir().mkpath(dir);
    QByteArray index;
    const QDate origin(2010, 1, 1);
    QList<QByteArray> ds;
    for (int n = 0; n < 50; ++n)
        ds << resultFile(n);
    const QByteArray latest = "\"30.0\",\"45\",\"100.00\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\""
                              + QByteArray::number(HistoryStep) + "\",\"0\",\"0\"\r\n";
    for (int n = 0; n < count; ++n) {
        const QString base = joinPath(dir, baseName(n));
        writeFileAt(base + QStringLiteral(".ds"), ds.at(n % 50));
        for (const char *ext : ResultExts) {
            QFile f(base + QLatin1String(ext));
            if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(kSteps) * RecordElab::Size))
                qFatal("cannot write %s", qPrintable(f.fileName()));
        }
        for (const char *ext : MaximaExts)
            writeFileAt(base + QLatin1String(ext), latest);
        index += q28Line(n, origin.addDays(n), origin);
    }
    writeFileAt(joinPath(dir, QStringLiteral("q28")), index);
    return dir;
}

// The pipes of the history benchmarks, made once for the run.
QString historyPipe(int count)
{
    static QTemporaryDir root;
    static QMap<int, QString> made;
    if (!made.contains(count))
        made[count] = makeHistoryPipe(joinPath(root.path(), QString::number(count)), count);
    return made.value(count);
}

// The floor of a time history: the same bytes read with plain system
// calls, every file opened by its exact name: the index, the latest
// ".mds", and of every survey after the first record k of its ".ds"
// (`whole` false) or the whole ".ds" (`whole` true).
qint64 readLikeTheHistory(const QString &dir, int count, bool whole)
{
    const QByteArray folder = QFile::encodeName(dir);
    qint64 bytes = 0;
    static char buffer[64 * 1024];
    const auto readFile = [&](const char *path) {
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes += got;
        ::close(fd);
    };
    char path[4096];
    std::snprintf(path, sizeof path, "%s/q28", folder.constData());
    readFile(path);
    std::snprintf(path, sizeof path, "%s/%08d.mds", folder.constData(), count - 1);
    readFile(path);
    for (int n = 1; n < count; ++n) {
        std::snprintf(path, sizeof path, "%s/%08d.ds", folder.constData(), n);
        if (whole) {
            readFile(path);
            continue;
        }
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        bytes += ::pread(fd, buffer, RecordElab::Size, off_t(HistoryStep - 1) * RecordElab::Size);
        ::close(fd);
    }
    return bytes;
}

void selectPipe(const QString &pipe)
{
    insdati &a = Windows::get<insdati>();
    a.List1->setCurrentRow(0);
    a.List2->setCurrentRow(a.List2->findRow(pipe, Qt::CaseInsensitive));
}

// The set chooser, when it opens next, chooses all nine sets of its pipe.
void chooseNineSets()
{
    ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *d) {
        auto *c = qobject_cast<graf_mis *>(d);
        for (int r = 0; r < 9; ++r)
            c->List1->item(r)->setSelected(true);
        c->Command1->click();
    });
}

// The verticality graph of nine sets of a 1,000-step pipe, as the window
// gives it to its chart, and the size of that chart.
struct NineSets {
    ChartModel graph;
    QSize size;
};
NineSets nineSets()
{
    TestProgramFolder folder;
    makePipe(folder, QStringLiteral("P9"), 9);
    selectPipe(QStringLiteral("P9"));
    Grafici &w = Windows::get<Grafici>();
    chooseNineSets();
    w.resize(1200, 760);
    w.show();
    if (!QTest::qWaitFor([] { return graphState().SelezioneFatta; }))
        qFatal("the sets were not chosen");
    const NineSets sets{w.chart(), w.Graph1->size()};
    Windows::unload<Grafici>();
    Windows::unload<insdati>();
    return sets;
}

// A chart as the window shows it, at the window chart's size.
struct ShownChart {
    ChartView view;
    ShownChart(const ChartModel &graph, const QSize &size)
    {
        view.resize(size);
        view.show();
        draw(graph);
    }
    // The graph drawn as the event loop draws it: every layout the chart
    // asks for, then one paint.
    void draw(const ChartModel &graph)
    {
        layOut(graph);
        view.grab();
    }
    // The same before its paint.
    void layOut(const ChartModel &graph)
    {
        view.render(graph);
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
};

// The same curves in a chart view with nothing of ours: the library's own
// value axes on the same ranges, the pens as ours.
struct BareChart {
    QChartView view;
    BareChart(const ChartModel &graph, const QSize &size)
    {
        view.setRenderHint(QPainter::Antialiasing, false);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(size);
        view.show();
        draw(graph);
    }
    void draw(const ChartModel &graph)
    {
        layOut(graph);
        view.grab();
    }
    void layOut(const ChartModel &graph)
    {
        auto *chart = new QChart;
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->legend()->hide();
        auto *x = new QValueAxis;
        auto *y = new QValueAxis;
        x->setRange(graph.XMin, graph.XMax);
        y->setRange(graph.YMax, 0.0);
        chart->addAxis(x, Qt::AlignTop);
        chart->addAxis(y, Qt::AlignLeft);
        const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine};
        for (const ChartDataSet &set : graph.DataSets) {
            auto *series = new QLineSeries;
            const ChartRgb c = chartColour(set.SetColour);
            series->setPen(QPen(QColor(c.r, c.g, c.b), 2, styles[qBound(0, set.SetPattern, 4)]));
            series->replace(set.points);
            chart->addSeries(series);
            series->attachAxis(x);
            series->attachAxis(y);
        }
        QChart *old = view.chart();
        view.setChart(chart);
        delete old;
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
};

} // namespace

class BenchGraphs : public QObject {
    Q_OBJECT

private slots:
    // The operator chooses nine sets of a 1,000-step pipe; the verticality
    // graph is drawn and the window painted.
    void nineSetsVerticality()
    {
        TestProgramFolder folder;
        makePipe(folder, QStringLiteral("P9"), 9);
        selectPipe(QStringLiteral("P9"));
        Grafici &w = Windows::get<Grafici>();
        ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *d) { d->close(); });
        w.resize(1200, 760);
        w.show();
        QTRY_VERIFY(graphState().SelezioneFatta);
        QBENCHMARK {
            chooseNineSets();
            w.Command1_Click();
            w.Graph1->grab();
        }
        QCOMPARE(w.chart().SetCount(), 9);
        QCOMPARE(w.chart().PointCount, kSteps);
        QLM_VERIFY_SEAMS();
        Windows::unload<Grafici>();
        Windows::unload<insdati>();
    }

    // The chart draws the nine sets' verticality graph: laid out, its
    // curves computed, and painted.
    void nineSetsDraw()
    {
        const NineSets sets = nineSets();
        QCOMPARE(sets.graph.SetCount(), 9);
        QCOMPARE(sets.graph.PointCount, kSteps);
        ShownChart shown(sets.graph, sets.size);
        QBENCHMARK {
            shown.draw(sets.graph);
        }
    }

    // Its floor: the same graph with no curve, its axes and numbers alone.
    void nineSetsDrawEmptyChart()
    {
        NineSets sets = nineSets();
        sets.graph.setSetCount(0);
        ShownChart shown(sets.graph, sets.size);
        QBENCHMARK {
            shown.draw(sets.graph);
        }
    }

    // Its floor: the same curves drawn by a bare chart view.
    void nineSetsDrawBareChart()
    {
        const NineSets sets = nineSets();
        BareChart bare(sets.graph, sets.size);
        QBENCHMARK {
            bare.draw(sets.graph);
        }
    }

    // The chart draws the nine sets' verticality graph, laid out and its
    // curves computed, and not painted: nineSetsDraw less this is the
    // first paint of a graph just drawn.
    void nineSetsDrawUnpainted()
    {
        const NineSets sets = nineSets();
        ShownChart shown(sets.graph, sets.size);
        QBENCHMARK {
            shown.layOut(sets.graph);
        }
    }

    // Its floor: the same curves laid out by a bare chart view, not
    // painted.
    void nineSetsDrawUnpaintedBareChart()
    {
        const NineSets sets = nineSets();
        BareChart bare(sets.graph, sets.size);
        QBENCHMARK {
            bare.layOut(sets.graph);
        }
    }

    // One paint of the graph on show, as the window paints it again.
    void nineSetsPaint()
    {
        const NineSets sets = nineSets();
        ShownChart shown(sets.graph, sets.size);
        QBENCHMARK {
            shown.view.grab();
        }
    }

    // Its floor: one paint of the same curves in a bare chart view.
    void nineSetsPaintBareChart()
    {
        const NineSets sets = nineSets();
        BareChart bare(sets.graph, sets.size);
        QBENCHMARK {
            bare.view.grab();
        }
    }

    // Sizes of the time-history benchmarks: a history must stay linear in
    // the surveys of the pipe.
    void historySizes()
    {
        QTest::addColumn<int>("count");
        for (const int count : {5000, 20000, 100000})
            QTest::newRow(qPrintable(QStringLiteral("%1 surveys").arg(count))) << count;
    }

    // The displacement history's floor: record k of every survey's ".ds",
    // with the index and the latest maxima, by plain system calls.
    void displacementFloor_data() { historySizes(); }
    void displacementFloor()
    {
        QFETCH(int, count);
        const QString dir = historyPipe(count);
        qint64 bytes = 0;
        QBENCHMARK {
            bytes = readLikeTheHistory(dir, count, false);
        }
        QVERIFY(bytes > qint64(count - 1) * RecordElab::Size);
    }

    // The displacement history's values: the index, the latest maxima and
    // step k of every ".ds", in the listed pipe folder.
    void displacementValues_data() { historySizes(); }
    void displacementValues()
    {
        QFETCH(int, count);
        const QString dir = historyPipe(count);
        TimeHistory h;
        QBENCHMARK {
            h = GraficoTempiVelocita(dir, GraphOption::CumulativeTimeHistory);
        }
        QVERIFY(h.ok());
        QCOMPARE(h.points.size(), count - 1);
    }

    // The velocity history's floor: every survey's whole ".ds", with the
    // index and the latest maxima, by plain system calls.
    void velocityFloor_data() { historySizes(); }
    void velocityFloor()
    {
        QFETCH(int, count);
        const QString dir = historyPipe(count);
        qint64 bytes = 0;
        QBENCHMARK {
            bytes = readLikeTheHistory(dir, count, true);
        }
        QVERIFY(bytes > qint64(count - 1) * kSteps * RecordElab::Size);
    }

    // The velocity history's values: every record of every ".ds" for the
    // largest velocity, step k for the points.
    void velocityValues_data() { historySizes(); }
    void velocityValues()
    {
        QFETCH(int, count);
        const QString dir = historyPipe(count);
        TimeHistory h;
        QBENCHMARK {
            h = GraficoTempiVelocita(dir, GraphOption::CumulativeVelocity);
        }
        QVERIFY(h.ok());
        QCOMPARE(h.points.size(), count - 1);
    }

    // " Print Standard Data Packet and Graph" on a pipe of nine calculated
    // surveys of 50 steps, all nine chosen: three graph pages, the
    // field-data sheet and two tables, each a PDF of its own.
    void batchPrintNineSets()
    {
        PipePlan plan = leaningPipe();
        plan.name = QStringLiteral("bench nine");
        plan.surveys.clear();
        plan.index.clear();
        for (int m = 0; m < 9; ++m) {
            QList<RecordCAM> survey;
            for (int i = 0; i < 50; ++i)
                survey << camRecord(300 + 30 * m + i, -300 - 30 * m, 200 + 15 * m, -200 - 15 * m - i,
                                    150 + 10 * m, -150 - 10 * m, -250 - 30 * m + i, 250 + 30 * m);
            plan.surveys << survey;
            QStringList record = indexRecord(QDate(2021, 1, 1).addDays(30 * m).toString(QStringLiteral("dd/MM/yyyy")),
                                             QStringLiteral("01/01/2021"), m);
            record[5] = QStringLiteral("50");
            record[9] = QStringLiteral("4");
            plan.index << record;
        }
        CalculatedPipe pipe(plan);
        pipe.archive(8);
        PdfProgramPrinter pdf;
        Grafici &w = Windows::get<Grafici>();
        chooseNineSets();
        w.resize(1200, 760);
        w.show();
        QTRY_VERIFY(graphState().SelezioneFatta);
        QCOMPARE(graphState().Sets.rows.size(), 9);
        QBENCHMARK {
            w.Command3_Click();
        }
        QVERIFY(QDir(pipe.tf.path()).entryList({QStringLiteral("*.pdf")}).size() >= 6);
        QLM_VERIFY_SEAMS();
        Windows::unload<Grafici>();
        Windows::unload<insdati>();
    }

    // The same through the window: the option button, the chart drawn and
    // painted.
    void timeHistoryOnScreen()
    {
        TestProgramFolder folder;
        folder.makePipe(QStringLiteral("Z"), QStringLiteral("H"));
        makeHistoryPipe(folder.file(QStringLiteral("datiqlm/Z")), 5000);
        selectPipe(QStringLiteral("H"));
        Grafici &w = Windows::get<Grafici>();
        ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *d) { d->close(); });
        w.resize(1200, 760);
        w.show();
        QTRY_VERIFY(graphState().SelezioneFatta);
        w.Option(6)->setChecked(true);
        QBENCHMARK {
            w.Option_Click(6);
            w.Graph1->grab();
        }
        QCOMPARE(w.chart().DataSets.at(0).points.size(), 4999);
        QLM_VERIFY_SEAMS();
        Windows::unload<Grafici>();
        Windows::unload<insdati>();
    }
};

QLM_REGISTER_TEST(BenchGraphs)
#include "bench_graphs.moc"
