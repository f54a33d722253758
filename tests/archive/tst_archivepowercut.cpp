// A power cut during the archive's writes, cut at every moment under the
// disk models of powercut.h: a new measurement and then a store of its
// header, the delete of a measurement, and a new pipe in a new zone with
// its first measurement. After the next start every file is whole and as
// one of the operations left it, the index and the readings of a new
// measurement come from one write, a deleted measurement's record goes
// before its files and its readings last, nothing a write left stays, the
// operator's files stay as they are, and a power cut during that start
// changes none of it. And the state of a journal brought back over a later
// store's part file, met in the archive window.
#include "testmain.h"
#include "testsupport.h"
#include "powercut.h"

#include "archivefixture.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/insdati.h"
#include "common/archivenames.h"
#include "common/fileseam.h"
#include "common/paths.h"

#include <QDir>
#include <QTest>

using PowerCut::Model;

namespace {

const QString kPipe = QStringLiteral("datiqlm/Z/P/");

// A pipe Z/P with measurements 0 and 1, their records, readings and
// results; and files of the operator's that look like leftovers.
QString pipeWithTwo(TestProgramFolder &folder)
{
    const QString pipe = folder.makePipe("Z", "P");
    folder.writeFile(kPipe + "q28", q28Of({recordOf(0), recordOf(1)}));
    for (const char *base : {"00000000", "00000001"}) {
        folder.writeFile(kPipe + base + ".c", QByteArray(60, '\1'));
        for (const char *ext : {".p", ".s", ".ds"})
            folder.writeFile(kPipe + base + ext, QByteArray(60, ext[1]) + base);
    }
    folder.writeFile(kPipe + "notes.txt", "mine");
    folder.writeFile(kPipe + "notes.txt~part", "my draft");
    folder.writeFile(kPipe + "00000009.p~part", "copied in");
    return pipe;
}

// Measurement 2 of a pipe: its header stored as a new measurement, and
// stored again with one field changed, the index keeping its size.
struct MeasurementTwo {
    QString pipe;
    RecordQ28 header = recordOf(2);
    bool insert() const { return PipeIndex::writeHeader(pipe, header, "00000002").inserted; }
    bool storeAgain()
    {
        header.sonda_usa = QStringLiteral("PROBE7");
        return PipeIndex::writeHeader(pipe, header, "00000002").errNo == 0;
    }
};

// What operation 1, the new measurement 2 in Z/P, is held to: its record
// and its readings come from one side of it; the index copy may be left.
void newMeasurementRules(PowerCut::Rules &rules)
{
    rules.groups << PowerCut::Rules::Group{1, {kPipe + "q28", kPipe + "00000002.c"}};
    rules.copies.insert(kPipe + "q28.bak", kPipe + "q28");
}

// Runs the operations with every step recorded; the folder after each
// goes into rules.versions, after the folder before them, and the number
// of steps after each into *ends.
QList<SafeWriteSeam::DoneStep> recorded(const TestProgramFolder &folder, PowerCut::Rules &rules,
                                        const QList<std::function<bool()>> &operations,
                                        QList<qsizetype> *ends = nullptr)
{
    rules.versions << PowerCut::treeBelow(folder.path());
    // What the disk holds is built from the steps: a real sync would only
    // be a wait.
    SafeWriteSeam::skipSyncs(true);
    SafeWriteSeam::recordSteps(true);
    for (const auto &operation : operations) {
        const qsizetype from = SafeWriteSeam::recordedSteps().size();
        if (!operation())
            return {};
        rules.versions << PowerCut::treeBelow(folder.path());
        qInfo("operation %lld: %s", qlonglong(rules.versions.size() - 1),
              qPrintable(PowerCut::syncsIn(SafeWriteSeam::recordedSteps(), from)));
        if (ends)
            *ends << SafeWriteSeam::recordedSteps().size();
    }
    const QList<SafeWriteSeam::DoneStep> steps = SafeWriteSeam::recordedSteps();
    SafeWriteSeam::reset();
    return steps;
}

void judgeEveryCut(const TestProgramFolder &folder, const QList<SafeWriteSeam::DoneStep> &steps,
                   const PowerCut::Rules &rules, Model model, qsizetype firstCut = 0)
{
    QVERIFY(!steps.isEmpty());
    const QList<PowerCut::State> states =
        PowerCut::statesLeft(folder.path(), rules.versions.first(), steps, model, firstCut);
    const QString path = folder.path();
    const PowerCut::Verdict v = PowerCut::judgeEachWithCutStarts(
        path, states, rules, [&path] { PowerCut::startAndOpenEveryPipe(path); }, model, 30);
    qInfo("%d states after %lld steps, %d broken", v.states, qlonglong(steps.size()), v.broken);
    QVERIFY2(v.broken == 0, qPrintable(v.first.join(QStringLiteral("\n"))));
}

// A power cut once the operations are done takes none of them away: the
// next start leaves every file as the last one left it (a copy the rules
// allow may stay; judgeEveryCut() holds it to them).
void keptAfterTheLast(const TestProgramFolder &folder, const QList<SafeWriteSeam::DoneStep> &steps,
                      const PowerCut::Rules &rules, Model model)
{
    const QString path = folder.path();
    const QList<PowerCut::State> states =
        PowerCut::statesAfterTheLast(path, rules.versions.first(), steps, model);
    QVERIFY(!states.isEmpty());
    auto withoutCopies = [&rules](PowerCut::Tree tree) {
        for (const QString &copy : rules.copies.keys())
            tree.remove(copy);
        return tree;
    };
    const PowerCut::Tree last = withoutCopies(rules.versions.last());
    SafeWriteSeam::skipSyncs(true);
    for (const PowerCut::State &state : states) {
        PowerCut::lay(path, state.tree);
        PowerCut::startAndOpenEveryPipe(path);
        QVERIFY2(withoutCopies(PowerCut::treeBelow(path)) == last, qPrintable(state.how));
    }
}

// A power cut at any moment after step firstCut, once operation op is
// done, keeps what it stored in `files`.
void keptFrom(const TestProgramFolder &folder, const QList<SafeWriteSeam::DoneStep> &steps,
              const PowerCut::Rules &rules, Model model, qsizetype firstCut, int op,
              const QStringList &files)
{
    const QString path = folder.path();
    const QList<PowerCut::State> states =
        PowerCut::statesLeft(path, rules.versions.first(), steps, model, firstCut);
    QVERIFY(!states.isEmpty());
    SafeWriteSeam::skipSyncs(true);
    for (const PowerCut::State &state : states) {
        PowerCut::lay(path, state.tree);
        PowerCut::startAndOpenEveryPipe(path);
        const PowerCut::Tree after = PowerCut::treeBelow(path);
        for (const QString &file : files)
            QVERIFY2(after.value(file) == rules.versions[op].value(file),
                     qPrintable(state.how + QStringLiteral(": ") + file));
    }
    qInfo("%lld states after operation %d, each keeping it", qlonglong(states.size()), op);
}

} // namespace

class TestArchivePowerCut : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    // A new measurement (its record and blank readings, together), then
    // its header stored again with one field changed, the index keeping
    // its size.
    void newMeasurementThenHeader_data() { PowerCut::addModelRows(); }
    void newMeasurementThenHeader()
    {
        QFETCH(Model, model);
        TestProgramFolder folder;
        MeasurementTwo two{pipeWithTwo(folder)};
        PowerCut::Rules rules;
        const auto steps = recorded(folder, rules, {[&] { return two.insert(); },
                                                    [&] { return two.storeAgain(); }});
        QCOMPARE(rules.versions[2][kPipe + "q28"].size(), rules.versions[1][kPipe + "q28"].size());
        newMeasurementRules(rules);
        judgeEveryCut(folder, steps, rules, model);
    }

    // The version before this one made measurement 2, as it wrote: the
    // index copied, its journal naming the index and the readings without
    // proofs, the journal gone without a sync of its folder, the copy
    // removed. Then this version, started anew, stores its header again,
    // and the power is cut at any moment from the end of the earlier
    // write on: the earlier journal, should the cut bring it back, never
    // takes this version's part file of the index (an empty one, say) for
    // its own.
    void headerOverTheVersionBefore_data() { PowerCut::addModelRows(); }
    void headerOverTheVersionBefore()
    {
        QFETCH(Model, model);
        TestProgramFolder folder;
        MeasurementTwo two{pipeWithTwo(folder)};
        const QString &pipe = two.pipe;
        PowerCut::Rules rules;
        QList<qsizetype> ends;
        const auto steps = recorded(folder, rules, {[&] {
            PowerCut::VersionBefore::link(pipe + "/q28", pipe + "/q28.bak");
            PowerCut::VersionBefore::writeGroup(
                pipe + '/' + journalFileName("00000002"),
                {{pipe + "/q28", q28Of({recordOf(0), recordOf(1), two.header})},
                 {pipe + "/00000002.c", QByteArray(60, '\0')}});
            PowerCut::VersionBefore::remove(pipe + "/q28.bak");
            SafeWriteSeam::newRun();
            return true;
        }, [&] { return two.storeAgain(); }}, &ends);
        newMeasurementRules(rules);
        // A cut in the middle of the earlier write is that version's own.
        judgeEveryCut(folder, steps, rules, model, ends.value(0));
    }

    // A new measurement, its header stored, then the pipe's constants
    // stored: once the program has said the header is stored, a power cut
    // at any moment keeps it, also while the later store of the constants
    // is kept.
    void storesStayStored_data() { PowerCut::addModelRows(); }
    void storesStayStored()
    {
        QFETCH(Model, model);
        TestProgramFolder folder;
        MeasurementTwo two{pipeWithTwo(folder)};
        PowerCut::Rules rules;
        QList<qsizetype> ends;
        const auto steps = recorded(folder, rules, {[&] { return two.insert(); },
                                                    [&] { return two.storeAgain(); },
                                                    [&] {
            return writeConstants(ArchiveTree::constantsFile(two.pipe), {"M", "0.6", "1.5"}) == 0;
        }}, &ends);
        newMeasurementRules(rules);
        rules.orders << PowerCut::Rules::Order{3, kPipe + "q28", {kPipe + "costanti"}};
        judgeEveryCut(folder, steps, rules, model);
        QVERIFY(ends.size() == 3);
        keptFrom(folder, steps, rules, model, ends[1], 2, {kPipe + "q28", kPipe + "00000002.c"});
        keptAfterTheLast(folder, steps, rules, model);
    }

    // The delete of measurement 1: its record goes first, its readings,
    // which keep it listed, last.
    void deleteMeasurement_data() { PowerCut::addModelRows(); }
    void deleteMeasurement()
    {
        QFETCH(Model, model);
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        PowerCut::Rules rules;
        const auto steps = recorded(folder, rules, {[&] {
            return PipeIndex::removeMeasurement(pipe, "00000001") == 0;
        }});
        QStringList files;
        for (const char *ext : {".p", ".s", ".ds"})
            files << kPipe + "00000001" + ext;
        rules.orders << PowerCut::Rules::Order{1, kPipe + "q28", files + QStringList{kPipe + "00000001.c"}};
        for (const QString &file : files)
            rules.orders << PowerCut::Rules::Order{1, file, {kPipe + "00000001.c"}};
        rules.copies.insert(kPipe + "q28.bak", kPipe + "q28");
        judgeEveryCut(folder, steps, rules, model);
    }

    // A new pipe in a new zone, then its first measurement: the zone is
    // there with its pipe, and the pipe with its constants and empty
    // index, or neither is (no empty zone is left). Once both are done, a
    // power cut keeps the zone, the pipe and the measurement.
    void newPipeThenMeasurement_data() { PowerCut::addModelRows(); }
    void newPipeThenMeasurement()
    {
        QFETCH(Model, model);
        TestProgramFolder folder;
        pipeWithTwo(folder);
        PowerCut::Rules rules;
        const auto steps = recorded(folder, rules, {[] {
            return ArchiveTree::createPipe("Z2", "P2", {"M", "0.5", "1"}).kind
                   == ArchiveTree::PipeCreation::Created;
        }, [] {
            return PipeIndex::writeHeader(DirMisure("Z2", "P2"), recordOf(0), "00000000").inserted;
        }});
        const QString pipe = QStringLiteral("datiqlm/Z2/P2/");
        rules.groups << PowerCut::Rules::Group{1, {pipe + "costanti", pipe + "q28"}}
                     << PowerCut::Rules::Group{2, {pipe + "q28", pipe + "00000000.c"}};
        rules.copies.insert(pipe + "q28.bak", pipe + "q28");
        judgeEveryCut(folder, steps, rules, model);
        keptAfterTheLast(folder, steps, rules, model);
    }

    // A new measurement's journal, committed and acted on, that a power cut
    // brought back after its removal, beside the part file of a later
    // store of the index that the cut left empty: clicking the zone and
    // the pipe keeps the index and the readings as the journal left them,
    // says nothing, and leaves nothing behind.
    void journalBroughtBackInTheWindow()
    {
        TestProgramFolder folder;
        folder.makePipe("A", "P0");
        const QString pipe = folder.makePipe("Z", "P");
        const QByteArray index = q28Of({recordOf(0), recordOf(1), recordOf(2)});
        const QByteArray readings(60, '\0');
        folder.writeFile(kPipe + "q28", index);
        for (const char *base : {"00000000", "00000001"})
            folder.writeFile(kPipe + base + ".c", QByteArray(60, '\1'));
        folder.writeFile(kPipe + "00000002.c", readings);
        folder.writeFile(kPipe + "00000002~commit", "committed files\r\nq28\r\n" + journalProof(index)
                                                        + "\r\n00000002.c\r\n"
                                                        + journalProof(readings) + "\r\n");
        folder.writeFile(kPipe + "q28~part", "");

        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        QCOMPARE(currentEntry(w.List1), QStringLiteral("A"));
        auto click = [](ListControl *list, const QString &entry) {
            QCOMPARE(list->items().count(entry), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->rowRect(list->findRow(entry)).center());
        };
        click(w.List1, "Z");
        QCOMPARE(currentEntry(w.List2), QStringLiteral("P"));
        click(w.List2, "P");
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001", "00000002"}));
        QCOMPARE(folder.readFile(kPipe + "q28"), index);
        QCOMPARE(folder.readFile(kPipe + "00000002.c"), readings);
        QCOMPARE(leftoverNamesBelow(pipe), QStringList());
        w.List3->setCurrentRow(2);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE2"));
        QLM_VERIFY_SEAMS();
    }

    // On a disk that lost what it said it had written: a calculation of
    // measurement 1 committed, its profile and its verticality renamed
    // into place, the profile's bytes lost since; its displacements still
    // in their part file. Clicking the pipe undoes what can be undone, and
    // says which measurement's files hold neither what they held nor what
    // was written, and to calculate it again.
    void damageSaidInTheWindow()
    {
        TestProgramFolder folder;
        folder.makePipe("A", "P0");
        const QString pipe = folder.makePipe("Z", "P");
        folder.writeFile(kPipe + "q28", q28Of({recordOf(0), recordOf(1)}));
        const QByteArray oldDs(60, 'd'), newP(60, 'P'), newS(60, 'S'), newDs(60, 'D');
        for (const char *base : {"00000000", "00000001"})
            folder.writeFile(kPipe + base + ".c", QByteArray(60, '\1'));
        folder.writeFile(kPipe + "00000001.p", QByteArray(60, '\0'));
        folder.writeFile(kPipe + "00000001.s", newS);
        folder.writeFile(kPipe + "00000001.ds", oldDs);
        folder.writeFile(kPipe + "00000001.ds~part", newDs);
        folder.writeFile(kPipe + "00000001~commit",
                         "committed files\r\n00000001.p\r\n" + journalProof(newP)
                             + "\r\n00000001.s\r\n" + journalProof(newS)
                             + "\r\n00000001.ds\r\n" + journalProof(newDs) + "\r\n");

        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        auto click = [](ListControl *list, const QString &entry) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->rowRect(list->findRow(entry)).center());
        };
        // The zone's first pipe is selected with it.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Measure 1 was not restored whole"));
        click(w.List1, "Z");
        QCOMPARE(currentEntry(w.List2), QStringLiteral("P"));
        QLM_VERIFY_SEAMS();
        QCOMPARE(MsgBoxSeam::shownTexts().last(),
                 "Measure 1 was not restored whole after a power loss: these files hold neither "
                 "what they held before nor what was written :\n\n"
                     + QDir::toNativeSeparators(pipe) + "/00000001.p\n\nCalculate the measure again.");
        QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbExclamation));
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001"}));
        QCOMPARE(folder.readFile(kPipe + "00000001.p"), QByteArray(60, '\0'));
        QCOMPARE(folder.readFile(kPipe + "00000001.s"), newS);
        QCOMPARE(folder.readFile(kPipe + "00000001.ds"), oldDs);
        QCOMPARE(leftoverNamesBelow(pipe), QStringList());
        // Told once.
        click(w.List1, "A");
        click(w.List1, "Z");
        click(w.List2, "P");
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestArchivePowerCut)
#include "tst_archivepowercut.moc"
