/*
 * Drives the archive window's command buttons that do not store headers themselves, through the
 * ArchiveWindow fixture. Message box answers are scripted with MsgBoxSeam before the click, each
 * tied to its exact question text. Modal dialogs are operated from ModalSeam::onOpen callbacks,
 * and FakeWindow counts the named windows that get opened and the arguments they receive. Results
 * are read back from the files on disk, the zone, pipe and measurement lists, and the string that
 * buttonStates returns.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/costa.h"
#include "archive/insdati.h"
#include "archive/nuovo_ins.h"
#include "common/programvalues.h"

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>

namespace {
// The value buttonStates gives for a window that shows no archive at all.
const QString kEmptyArchive = QStringLiteral("100000000");

// Clicks a push button found by object name among the dialog's children; the name must match
// exactly.
void pressButton(QWidget *dialog, const char *button)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}
} // namespace

// The command buttons that do not store headers themselves.
class TestInsdatiButtons : public QObject {
    Q_OBJECT
private slots:
    void deletePipeWithMeasurementsIsRefused()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        // An empty readings file is enough to count as a measurement and block the pipe delete.
        folder.writeFile("datiqlm/Z/P/00000000.c", "");
        ArchiveWindow a;
        MsgBoxSeam::answer(vb::vbYes, "Are you sure to delete the Pipe : P !");
        // After Yes, a second, exclamation-style box refuses the delete, and every file stays.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Impossible to delete :\n\nThere are measurements in the directory !"));
        a->Command2_Click();
        QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbExclamation));
        QVERIFY(QFileInfo(pipe + "/q28").isFile());
        QVERIFY(QFileInfo(pipe + "/00000000.c").isFile());
        QLM_VERIFY_SEAMS();
    }

    void deletePipeAnsweredNo()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        ArchiveWindow a;
        MsgBoxSeam::answer(vb::vbNo, "Are you sure to delete the Pipe : P !");
        a->Command2_Click();
        // Answering No is recorded in RispostaQ28, and the pipe keeps its index.
        QCOMPARE(a->RispostaQ28(), int(vb::vbNo));
        QVERIFY(QFileInfo(pipe + "/q28").isFile());
        QLM_VERIFY_SEAMS();
    }

    // The only pipe of a zone goes with its zone; the first zone left is
    // selected; after the last zone the window shows the empty archive.
    void deletingLastPipesEmptiesArchive()
    {
        TestProgramFolder folder;
        folder.makePipe("A", "P");
        folder.makePipe("B", "Q");
        // A results file without readings does not block the delete, unlike the readings file in
        // deletePipeWithMeasurementsIsRefused.
        folder.writeFile("datiqlm/A/P/00000000.p", "result without readings");
        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(currentEntry(w.List1), QStringLiteral("A"));
        MsgBoxSeam::answer(vb::vbYes, "Are you sure to delete the Pipe : P !");
        w.Command2_Click();
        // P was the only pipe of A, so the whole zone folder goes, and B with its pipe Q becomes
        // current.
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/A")));
        QCOMPARE(entries(w.List1), QStringList{"B"});
        QCOMPARE(currentEntry(w.List1), QStringLiteral("B"));
        QCOMPARE(currentEntry(w.List2), QStringLiteral("Q"));

        MsgBoxSeam::answer(vb::vbYes, "Are you sure to delete the Pipe : Q !");
        w.Command2_Click();
        QVERIFY(QFileInfo(folder.file("datiqlm")).isDir());
        // datiqlm survives, empty, after its last zone goes.
        QCOMPARE(QDir(folder.file("datiqlm")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // The three lists, the zone field and the step field are cleared, and the buttons match
        // the empty-archive state.
        QCOMPARE(w.List1->count() + w.List2->count() + w.List3->count(), 0);
        QCOMPARE(buttonStates(w), kEmptyArchive);
        QVERIFY(listsEnabled(w));
        QCOMPARE(w.zona->text(), QString());
        QCOMPARE(w.passo_son->text(), QString());

        // Nothing more to delete: the data root is never touched.
        w.Command2_Click();
        QVERIFY(QFileInfo(folder.file("datiqlm")).isDir());
        QLM_VERIFY_SEAMS();
    }

    // A zone without pipes: nothing to delete, and the data root and the
    // zone folder are never emptied.
    void deleteWithoutPipeDoesNothing()
    {
        TestProgramFolder folder;
        // A zone folder with no pipes disables Command2. Calling the handler directly must still
        // leave the zone's other files alone.
        QDir(folder.file("datiqlm")).mkpath("Z");
        folder.writeFile("datiqlm/Z/notes.txt", "keep");
        ArchiveWindow a;
        QVERIFY(!a->Command2->isEnabled());
        a->Command2_Click();
        QCOMPARE(folder.readFile("datiqlm/Z/notes.txt"), QByteArray("keep"));
        QLM_VERIFY_SEAMS();
    }

    void newDirectoryCancelled()
    {
        TestProgramFolder folder;
        folder.makePipe("A", "P");
        folder.makePipe("B", "Q");
        // NuovaZona is static and outlives the window; cancelling the dialog clears it.
        nuovo_ins::NuovaZona = QStringLiteral("B");
        ArchiveWindow a;
        a->List1->setCurrentRow(1);
        ModalSeam::onOpen("nuovo_ins", [](QWidget *d) { pressButton(d, "Command2"); });
        a->Command4_Click();
        QCOMPARE(nuovo_ins::NuovaZona, QString());
        // After the cancel, the current zone is A even though B had been selected.
        QCOMPARE(currentEntry(a->List1), QStringLiteral("A"));
        QLM_VERIFY_SEAMS();
    }

    void newDirectorySelectsItsZone()
    {
        TestProgramFolder folder;
        folder.makePipe("A", "P");
        folder.makePipe("Beta", "Q");
        ArchiveWindow a;
        ModalSeam::onOpen("nuovo_ins", [](QWidget *d) {
            auto *n = static_cast<nuovo_ins *>(d);
            QTest::keyClicks(n->passo, "0.5");
            QTest::keyClicks(n->Prof, "1");
            // "beta" matches the existing folder Beta regardless of letter case, so pipe R goes
            // under Beta and no new zone is made. NuovaZona keeps the text as typed.
            n->zona->setText(QStringLiteral("beta"));
            n->tubo->setText(QStringLiteral("R"));
            pressButton(d, "Command1");
        });
        a->Command4_Click();
        QCOMPARE(nuovo_ins::NuovaZona, QStringLiteral("beta"));
        QCOMPARE(currentEntry(a->List1), QStringLiteral("Beta"));
        QCOMPARE(entries(a->List2), (QStringList{"Q", "R"}));
        // The new pipe's costanti holds "M", the step and the depth as quoted fields ending in
        // CRLF.
        QCOMPARE(folder.readFile("datiqlm/Beta/R/costanti"), QByteArray("\"M\",\"0.5\",\"1\"\r\n"));
        QLM_VERIFY_SEAMS();
    }

    void firstZoneOfEmptyArchive()
    {
        TestProgramFolder folder;
        ArchiveWindow a;
        QCOMPARE(buttonStates(a.w), kEmptyArchive);
        ModalSeam::onOpen("nuovo_ins", [](QWidget *d) {
            auto *n = static_cast<nuovo_ins *>(d);
            QTest::keyClicks(n->passo, "0.5");
            QTest::keyClicks(n->Prof, "1");
            QTest::keyClicks(n->zona, "Z1");
            QTest::keyClicks(n->tubo, "P1");
            pressButton(d, "Command1");
        });
        a->Command4_Click();
        QCOMPARE(currentEntry(a->List1), QStringLiteral("Z1"));
        QCOMPARE(currentEntry(a->List2), QStringLiteral("P1"));
        QCOMPARE(a->passo_son->text(), QStringLiteral("0.5"));
        // Creating the first zone brings the buttons from the empty-archive state to this one.
        QCOMPARE(buttonStates(a.w), QStringLiteral("111100001"));
        QLM_VERIFY_SEAMS();
    }

    // "C&ostants" and "&Graphs" ask nothing, even with unsaved edits.
    void constantsAndGraphsIgnoreTheEdit()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/00000000.c", "");
        ArchiveWindow a;
        // A typed edit sets DatiModificati; neither button below asks about it or clears it.
        QTest::keyClicks(a->sonda_usa, "x");
        QVERIFY(prog().DatiModificati);

        // The Costa dialog is closed by its Command2 button.
        ModalSeam::onOpen("Costa", [](QWidget *d) { pressButton(d, "Command2"); });
        a->Command8_Click();
        QCOMPARE(ModalSeam::opened(), QStringList{"Costa"});

        FakeWindow graphs("Grafici");
        a->Command9_Click();
        QCOMPARE(graphs.opened, 1);
        QCOMPARE(graphs.argument, QStringLiteral("insdati"));
        QVERIFY(prog().DatiModificati);
        QLM_VERIFY_SEAMS();
    }

    // "&Graphs" shows the hourglass while the graph window is up and says
    // nothing of its own.
    void graphsShowHourglass()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        ArchiveWindow a;
        Qt::CursorShape during = Qt::ArrowCursor;
        // The opener runs while the graph window is up, so it samples the cursor at that moment.
        Windows::setOpener(QStringLiteral("Grafici"),
                           [&](const QString &) { during = a->cursor().shape(); });
        a->Command9_Click();
        Windows::setOpener(QStringLiteral("Grafici"), nullptr);
        QCOMPARE(during, Qt::WaitCursor);
        QVERIFY(a->cursor().shape() != Qt::WaitCursor);
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QLM_VERIFY_SEAMS();
    }

    void dataNeedsStepCount()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0)}));
        folder.writeFile("datiqlm/Z/P/00000000.c", "");
        ArchiveWindow a;
        FakeWindow dataWindow("dati_cam");
        // With no step count, Command3 shows only an OK box and does not open dati_cam; with the
        // count "3" it does.
        a->num_lett->clear();
        MsgBoxSeam::answer(vb::vbOK, "Insert step number please !");
        a->Command3_Click();
        QCOMPARE(dataWindow.opened, 0);
        a->num_lett->setText(QStringLiteral("3"));
        a->Command3_Click();
        QCOMPARE(dataWindow.opened, 1);
        QVERIFY(a->cursor().shape() != Qt::WaitCursor);
        QLM_VERIFY_SEAMS();
    }

    void acquisitionNeedsMisura()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        ArchiveWindow a;
        a->Misura->clear();
        a->dtubo->setText(QStringLiteral("pipe d"));
        FakeWindow serial("Seriale"), imp("frmImp");
        // Command7 and cmdImp each check Misura and show their own texts, which differ in the
        // trailing "n° ". Neither opens its window while Misura is blank.
        MsgBoxSeam::answer(vb::vbOK, "Insert Measure ");
        a->Command7_Click();
        MsgBoxSeam::answer(vb::vbOK, "Insert Measure n° ");
        a->cmdImp_Click();
        QCOMPARE(serial.opened + imp.opened, 0);
        QLM_VERIFY_SEAMS();
    }

    // The import, like the download, is followed by the refresh question.
    void importThenRefresh()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        ArchiveWindow a;
        a->Command6_Click();
        QTest::keyClicks(a->dtubo, "pipe d");
        // The import window's opener fills sonda_usa, so the refresh that follows must write that
        // value into q28.
        FakeWindow imp("frmImp", [&a](const QString &) {
            a->sonda_usa->setText(QStringLiteral("IMPORTED"));
        });
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 0 ?");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 0 ?");
        a->cmdImp_Click();
        QCOMPARE(imp.opened, 1);
        QVERIFY(folder.readFile("datiqlm/Z/P/q28").contains("\"IMPORTED\""));
        QLM_VERIFY_SEAMS();
    }

    void closeGoesThroughMainWindow()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        QWidget main;
        main.show();
        Windows::setMainWindow(&main);
        ArchiveWindow a;
        a->Command6_Click();
        // Command5 asks the insert question; after No, closing hides the main window and clears
        // DatiModificati.
        MsgBoxSeam::answer(vb::vbNo, "Do you want to insert measurement 0 ?");
        a->Command5_Click();
        QVERIFY(!main.isVisible());
        QVERIFY(!prog().DatiModificati);
        // The main window is unregistered so that later tests do not reach this local widget.
        Windows::setMainWindow(nullptr);
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestInsdatiButtons)
#include "tst_insdati_buttons.moc"
