// Speed of the graph window on large pipes: nine sets of a 1,000-step pipe
// chosen and drawn as the verticality graph, painted offscreen; and the
// displacement history of pipes of 50, 500 and 5,000 surveys of 1,000
// steps, beside its floor in the same run (step k of every result file
// read by its exact name), and on screen.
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
#include "platform/registry.h"
#include "readings/recordelab.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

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

// A pipe "H" of `count` surveys one day apart, each a ".ds" of 1,000 steps,
// and the latest survey's ".mds" naming step 500: what a displacement
// history reads.
QString makeHistoryPipe(TestProgramFolder &folder, int count)
{
    const QString dir = folder.makePipe(QStringLiteral("Z"), QStringLiteral("H"));
    const QString rel = QStringLiteral("datiqlm/Z/H/");
    QByteArray index;
    const QDate origin(2010, 1, 1);
    for (int n = 0; n < count; ++n) {
        writeFileAt(joinPath(dir, baseName(n) + QStringLiteral(".ds")), resultFile(n % 50));
        index += q28Line(n, origin.addDays(n), origin);
    }
    folder.writeFile(rel + baseName(count - 1) + QStringLiteral(".mds"),
                     "\"30.0\",\"45\",\"100.00\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\""
                         + QByteArray::number(HistoryStep) + "\",\"0\",\"0\"\r\n");
    folder.writeFile(rel + QStringLiteral("q28"), index);
    return dir;
}

void selectPipe(const QString &pipe)
{
    insdati &a = Windows::get<insdati>();
    a.List1->setCurrentRow(0);
    const auto items = a.List2->findItems(pipe, Qt::MatchFixedString);
    a.List2->setCurrentItem(items.first());
}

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
            ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *d) {
                auto *c = qobject_cast<graf_mis *>(d);
                for (int r = 0; r < 9; ++r)
                    c->List1->item(r)->setSelected(true);
                c->Command1->click();
            });
            w.Command1_Click();
            w.Graph1->grab();
        }
        QCOMPARE(w.chart().SetCount(), 9);
        QCOMPARE(w.chart().PointCount, kSteps);
        QLM_VERIFY_SEAMS();
        Windows::unload<Grafici>();
        Windows::unload<insdati>();
    }

    void timeHistoryValues_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("50 surveys") << 50;
        QTest::newRow("500 surveys") << 500;
        QTest::newRow("5000 surveys") << 5000;
    }

    // The floor of a time history: record k of every survey's ".ds",
    // opened by its exact name, read and closed.
    void timeHistoryFloor_data() { timeHistoryValues_data(); }
    void timeHistoryFloor()
    {
        QFETCH(int, count);
        TestProgramFolder folder;
        const QString dir = makeHistoryPipe(folder, count);
        QBENCHMARK {
            for (int n = 1; n < count; ++n) {
                QFile f(joinPath(dir, baseName(n) + QStringLiteral(".ds")));
                QVERIFY(f.open(QIODevice::ReadOnly));
                QVERIFY(f.seek(qint64(HistoryStep - 1) * RecordElab::Size));
                QCOMPARE(f.read(RecordElab::Size).size(), RecordElab::Size);
            }
        }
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
        ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *d) {
            auto *c = qobject_cast<graf_mis *>(d);
            for (int r = 0; r < 9; ++r)
                c->List1->item(r)->setSelected(true);
            c->Command1->click();
        });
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

    // The displacement history's values over a pipe of `count` surveys of
    // 1,000 steps: the index, the latest maxima and step k of every ".ds".
    void timeHistoryValues()
    {
        QFETCH(int, count);
        TestProgramFolder folder;
        const QString dir = makeHistoryPipe(folder, count);
        TimeHistory h;
        QBENCHMARK {
            h = GraficoTempiVelocita(dir, CumulativeDisplacement);
        }
        QVERIFY(h.ok());
        QCOMPARE(h.points.size(), count - 1);
    }

    // The same through the window: the option button, the chart drawn and
    // painted.
    void timeHistoryOnScreen()
    {
        TestProgramFolder folder;
        makeHistoryPipe(folder, 5000);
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
