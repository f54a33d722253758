// Speed of the graph window on large pipes: nine sets of a 1,000-step pipe
// chosen and drawn as the verticality graph, painted offscreen; and the time
// histories of a pipe of 500 calculated measurements of 1,000 steps.
#include "testmain.h"
#include "testsupport.h"

#include "archive/insdati.h"
#include "common/graphstate.h"
#include "common/paths.h"
#include "graphs/graf_mis.h"
#include "graphs/grafici.h"
#include "graphs/timehistory.h"
#include "platform/chartview.h"
#include "platform/registry.h"
#include "readings/recordelab.h"

#include <QDate>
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
        QTest::addColumn<int>("tipo");
        QTest::newRow("displacement") << 0;
        QTest::newRow("velocity") << 2;
    }

    // The values of a time history over 500 measurements of 1,000 steps.
    void timeHistoryValues()
    {
        QFETCH(int, tipo);
        TestProgramFolder folder;
        const QString dir = makePipe(folder, QStringLiteral("P500"), 500);
        TimeHistory h;
        QBENCHMARK {
            h = GraficoTempiVelocita(dir, TipoGrafico(tipo));
        }
        QVERIFY(h.ok());
        QCOMPARE(h.points.size(), 499);
    }

    // The same through the window: the option button, the chart drawn and
    // painted.
    void timeHistoryOnScreen()
    {
        TestProgramFolder folder;
        makePipe(folder, QStringLiteral("P500"), 500);
        selectPipe(QStringLiteral("P500"));
        Grafici &w = Windows::get<Grafici>();
        ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *d) { d->close(); });
        w.resize(1200, 760);
        w.show();
        QTRY_VERIFY(graphState().SelezioneFatta);
        w.Option(8)->setChecked(true);
        QBENCHMARK {
            w.Option_Click(8);
            w.Graph1->grab();
        }
        QCOMPARE(w.chart().DataSets.at(0).points.size(), 499);
        QLM_VERIFY_SEAMS();
        Windows::unload<Grafici>();
        Windows::unload<insdati>();
    }
};

QLM_REGISTER_TEST(BenchGraphs)
#include "bench_graphs.moc"
