// A power cut during calculations: two calculations of one survey in a row
// over an earlier one, cut at every moment, under the disk models of
// powercut.h. After the next start the seven result files all come from
// one calculation, each whole; nothing a write left stays; the operator's
// files stay as they are; and a power cut during that start changes none
// of it.
#include "testmain.h"
#include "testsupport.h"
#include "powercut.h"

#include "common/fileseam.h"
#include "readings/calculation.h"
#include "readings/recordcam.h"

#include <QTest>

using PowerCut::Model;

namespace {

const char *const kExtensions[] = {".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"};

// Ten steps of a four-pass survey; `bend` moves every reading, so that
// each calculation writes other bytes into every file.
QList<QStringList> survey(int bend)
{
    QList<QStringList> rows;
    for (int i = 0; i < 10; ++i) {
        const int a = bend * (i + 1), b = 2 * bend - i;
        rows << camRowTexts(camRecord(1200 + a, 1200 - a + i, 1190 + a, 1190 - a, -800 + b,
                                      -800 - b, -810 + b, -810 - b + i),
                            CamLayout{4, false});
    }
    return rows;
}

CalcParameters params()
{
    CalcParameters p;
    p.passes = 4;
    p.slides = Slides::Four;
    p.ka = 25000;
    p.kb = 25000;
    p.passo = 0.5;
    return p;
}

} // namespace

class TestCalculationPowerCut : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    void calculationsInARow_data() { PowerCut::addModelRows(); }
    void calculationsInARow()
    {
        QFETCH(Model, model);
        TestProgramFolder folder;
        // What the disk holds is built from the steps: a real sync would
        // only be a wait.
        SafeWriteSeam::skipSyncs(true);
        const QString pipe = folder.makePipe("Z", "P");
        const QString origin = pipe + "/00000000", measurement = pipe + "/00000001";
        QVERIFY(runCalculation(origin, QString(), survey(1), params()).ok());
        QVERIFY(runCalculation(measurement, origin, survey(2), params()).ok());
        // The operator's own files, which look like leftovers.
        folder.writeFile("datiqlm/Z/P/notes.txt", "mine");
        folder.writeFile("datiqlm/Z/P/notes.txt~part", "my draft");
        folder.writeFile("datiqlm/Z/P/00000009.p~part", "copied in");

        PowerCut::Rules rules;
        rules.versions << PowerCut::treeBelow(folder.path());
        SafeWriteSeam::recordSteps(true);
        for (const int bend : {3, 4}) {
            const qsizetype from = SafeWriteSeam::recordedSteps().size();
            QVERIFY(runCalculation(measurement, origin, survey(bend), params()).ok());
            rules.versions << PowerCut::treeBelow(folder.path());
            qInfo("calculation %lld: %s", qlonglong(rules.versions.size() - 1),
                  qPrintable(PowerCut::syncsIn(SafeWriteSeam::recordedSteps(), from)));
        }
        const QList<SafeWriteSeam::DoneStep> steps = SafeWriteSeam::recordedSteps();
        SafeWriteSeam::recordSteps(false);
        QStringList results;
        for (const char *ext : kExtensions) {
            results << QStringLiteral("datiqlm/Z/P/00000001") + QLatin1String(ext);
            for (int v = 1; v < rules.versions.size(); ++v)
                QVERIFY2(rules.versions[v][results.last()] != rules.versions[v - 1][results.last()],
                         qPrintable(results.last()));
        }
        rules.groups << PowerCut::Rules::Group{1, results} << PowerCut::Rules::Group{2, results};

        const QList<PowerCut::State> states =
            PowerCut::statesLeft(folder.path(), rules.versions.first(), steps, model);
        const PowerCut::Verdict v = PowerCut::judgeEachWithCutStarts(
            folder.path(), states, rules, [&folder] { PowerCut::startAndOpenEveryPipe(folder.path()); },
            model, 30);
        qInfo("%d states after %lld steps, %d broken", v.states, qlonglong(steps.size()), v.broken);
        QVERIFY2(v.broken == 0, qPrintable(v.first.join(QStringLiteral("\n"))));
    }
};

QLM_REGISTER_TEST(TestCalculationPowerCut)
#include "tst_calculationpowercut.moc"
