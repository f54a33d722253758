// A power cut during calculations: two calculations of one survey in a row
// over an earlier one, and a calculation over one that the version before
// this one wrote, cut at every moment, under the disk models of
// powercut.h. After the next start the seven result files all come from
// one calculation, each whole; nothing a write left stays; the operator's
// files stay as they are; and a power cut during that start changes none
// of it.
#include "testmain.h"
#include "testsupport.h"
#include "powercut.h"

#include "common/archivenames.h"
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

// A pipe Z/P whose measurement 1 is calculated against measurement 0, and
// files of the operator's that look like leftovers.
struct CalculatedPipe {
    explicit CalculatedPipe(TestProgramFolder &folder)
        : pipe(folder.makePipe("Z", "P")), origin(pipe + "/00000000"),
          measurement(pipe + "/00000001")
    {
        QVERIFY(runCalculation(origin, QString(), survey(1), params()).ok());
        QVERIFY(runCalculation(measurement, origin, survey(2), params()).ok());
        folder.writeFile("datiqlm/Z/P/notes.txt", "mine");
        folder.writeFile("datiqlm/Z/P/notes.txt~part", "my draft");
        folder.writeFile("datiqlm/Z/P/00000009.p~part", "copied in");
    }
    bool calculate(int bend) const
    {
        return runCalculation(measurement, origin, survey(bend), params()).ok();
    }
    QString pipe, origin, measurement;
};

// The result files of measurement 1, below the program folder; each write
// after the first (rules.versions) changes every one of them.
QStringList resultsChangedByEach(const PowerCut::Rules &rules)
{
    QStringList results;
    for (const char *ext : kExtensions) {
        results << QStringLiteral("datiqlm/Z/P/00000001") + QLatin1String(ext);
        for (qsizetype v = 1; v < rules.versions.size(); ++v)
            if (rules.versions[v][results.last()] == rules.versions[v - 1][results.last()])
                qFatal("%s is not changed by write %lld", qPrintable(results.last()), qlonglong(v));
    }
    return results;
}

// Every state a power cut may leave of the steps, started on and judged,
// and a sample of the starts cut in turn.
void judgeEveryCut(const TestProgramFolder &folder, const QList<SafeWriteSeam::DoneStep> &steps,
                   const PowerCut::Rules &rules, Model model, qsizetype firstCut = 0)
{
    const QList<PowerCut::State> states =
        PowerCut::statesLeft(folder.path(), rules.versions.first(), steps, model, firstCut);
    const PowerCut::Verdict v = PowerCut::judgeEachWithCutStarts(
        folder.path(), states, rules, [&folder] { PowerCut::startAndOpenEveryPipe(folder.path()); },
        model, 30);
    qInfo("%d states after %lld steps, %d broken", v.states, qlonglong(steps.size()), v.broken);
    QVERIFY2(v.broken == 0, qPrintable(v.first.join(QStringLiteral("\n"))));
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
        const CalculatedPipe calculated(folder);

        PowerCut::Rules rules;
        rules.versions << PowerCut::treeBelow(folder.path());
        SafeWriteSeam::recordSteps(true);
        for (const int bend : {3, 4}) {
            const qsizetype from = SafeWriteSeam::recordedSteps().size();
            QVERIFY(calculated.calculate(bend));
            rules.versions << PowerCut::treeBelow(folder.path());
            qInfo("calculation %lld: %s", qlonglong(rules.versions.size() - 1),
                  qPrintable(PowerCut::syncsIn(SafeWriteSeam::recordedSteps(), from)));
        }
        const QList<SafeWriteSeam::DoneStep> steps = SafeWriteSeam::recordedSteps();
        SafeWriteSeam::recordSteps(false);
        const QStringList results = resultsChangedByEach(rules);
        rules.groups << PowerCut::Rules::Group{1, results} << PowerCut::Rules::Group{2, results};
        judgeEveryCut(folder, steps, rules, model);
    }

    // The version before this one calculated the survey again, as it
    // wrote: its journal named the files without proofs, and went without
    // a sync of its folder. Then this version, started anew, calculates it
    // once more, and the power is cut at any moment from the end of the
    // earlier write on. The earlier journal, should the cut bring it back,
    // never takes this version's part files (an empty one, say) for its
    // own.
    void calculationOverTheVersionBefore_data() { PowerCut::addModelRows(); }
    void calculationOverTheVersionBefore()
    {
        QFETCH(Model, model);
        TestProgramFolder folder;
        SafeWriteSeam::skipSyncs(true);
        const CalculatedPipe calculated(folder);
        // The files as the version before wrote them: the same bytes as
        // this version's.
        const PowerCut::Tree before = PowerCut::treeBelow(folder.path());
        QVERIFY(calculated.calculate(3));
        QList<FileContent> earlier;
        for (const char *ext : kExtensions)
            earlier << FileContent{calculated.measurement + QLatin1String(ext),
                                   readFileAt(calculated.measurement + QLatin1String(ext))};
        PowerCut::lay(folder.path(), before);

        PowerCut::Rules rules;
        rules.versions << before;
        SafeWriteSeam::recordSteps(true);
        PowerCut::VersionBefore::writeGroup(calculated.pipe + '/' + journalFileName("00000001"),
                                            earlier);
        rules.versions << PowerCut::treeBelow(folder.path());
        SafeWriteSeam::newRun();
        // A cut in the middle of the earlier write is that version's own.
        const qsizetype from = SafeWriteSeam::recordedSteps().size();
        QVERIFY(calculated.calculate(4));
        rules.versions << PowerCut::treeBelow(folder.path());
        qInfo("this version's calculation, the first of its run: %s",
              qPrintable(PowerCut::syncsIn(SafeWriteSeam::recordedSteps(), from)));
        const QList<SafeWriteSeam::DoneStep> steps = SafeWriteSeam::recordedSteps();
        SafeWriteSeam::recordSteps(false);
        const QStringList results = resultsChangedByEach(rules);
        rules.groups << PowerCut::Rules::Group{1, results} << PowerCut::Rules::Group{2, results};
        judgeEveryCut(folder, steps, rules, model, from);
    }
};

QLM_REGISTER_TEST(TestCalculationPowerCut)
#include "tst_calculationpowercut.moc"
