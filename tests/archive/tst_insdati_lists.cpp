/*
 * Tests the archive window's three lists: zones, the zone's pipes and the pipe's measurements.
 * Choosing a row in one list fills the lists after it, moves to their first row and loads that
 * measurement's header from the pipe's q28 index, and its step and depth from the costanti file.
 * Each change is checked against the header boxes, the row of button states and the lists' enabled
 * state. The tests also cover the messages for a missing costanti file or index, deleting a
 * measurement by a double click, and the lists as a screen reader sees them. Other tests cover the
 * mouse and keyboard walk through the lists and closing the window.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/insdati.h"
#include "platform/listcontrol.h"
#include "common/programvalues.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace {
// Button states in the order of the row (New Directory … Conversion).
const QString kWithMeasurements = QStringLiteral("111111001");
// Each character stands for one button in the row: 1 means enabled and 0 disabled. A pipe with no
// measurements turns off four buttons that a pipe with measurements has on. An empty archive
// leaves only the first button on, and a zone with no pipes leaves on the first two and the last.
const QString kWithoutMeasurements = QStringLiteral("111100001");
const QString kEmptyArchive = QStringLiteral("100000000");
const QString kZoneWithoutPipes = QStringLiteral("110000001");
} // namespace

// The archive window's lists, their cascade, the current measurement and
// the button states.
class TestInsdatiLists : public QObject {
    Q_OBJECT
private slots:
    void loadCascadesToFirstMeasurement()
    {
        TestProgramFolder folder;
        for (const char *z : {"beta", "gamma"})
            QDir(folder.file("datiqlm")).mkpath(QString::fromLatin1(z));
        // The third argument is the pipe's costanti text. Its second and third values become the
        // step (passo_son and passo_s) and prof_p_l, and they are shown exactly as stored:
        // "0.7500" stays "0.7500".
        folder.makePipe("Alpha", "P1", "\"M\",\"0.5\",\"1\"\r\n");
        folder.makePipe("Alpha", "P2", "\"P\",\"0.7500\",\"2.0000\"\r\n");
        // Measurement 0 is stored with the short date "1/2/03" and with an origin text that is
        // thrown away: the window shows the whole date in both date boxes.
        RecordQ28 m0 = recordOf(0, "1/2/03", "ignored");
        folder.writeFile("datiqlm/Alpha/P1/q28", q28Of({m0, recordOf(2, "05/05/2005", "01/02/2003"), recordOf(10)}));
        // The files are written out of order, and one of them has an upper-case ".C". List3 still
        // shows all three in ascending order, so the extension is matched without regard to case.
        for (const char *f : {"00000010.c", "00000000.C", "00000002.c"})
            folder.writeFile(QStringLiteral("datiqlm/Alpha/P1/") + QLatin1String(f), "");

        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Archived Measurements"));
        QCOMPARE(entries(w.List1), (QStringList{"Alpha", "beta", "gamma"}));
        QCOMPARE(currentEntry(w.List1), QStringLiteral("Alpha"));
        QCOMPARE(currentEntry(w.List2), QStringLiteral("P1"));
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000002", "00000010"}));
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000000"));
        QCOMPARE(w.zona->text(), QStringLiteral("Alpha"));
        QCOMPARE(w.tubo->text(), QStringLiteral("P1"));
        QCOMPARE(w.Misura->text(), QStringLiteral("00000000"));
        // Measurement 0 is its own origin; its date is completed.
        QCOMPARE(w.data_mis->text(), QStringLiteral("01/02/2003"));
        QCOMPARE(w.data_ori->text(), QStringLiteral("01/02/2003"));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE0"));
        QCOMPARE(w.num_int->text(), QStringLiteral("0"));
        QVERIFY(w.g_4->isChecked());
        QCOMPARE(w.passo_son->text(), QStringLiteral("0.5"));
        QCOMPARE(w.passo_s, QStringLiteral("0.5"));
        QCOMPARE(w.prof_p_l, QStringLiteral("1"));
        QCOMPARE(buttonStates(w), kWithMeasurements);
        QVERIFY(listsEnabled(w));
        QVERIFY(!prog().DatiModificati);

        // Another measurement: its origin date as stored.
        w.List3->setCurrentRow(1);
        QCOMPARE(w.Misura->text(), QStringLiteral("00000002"));
        QCOMPARE(w.data_ori->text(), QStringLiteral("01/02/2003"));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE2"));

        // The second pipe: its own step and depth; no measurements, so the
        // header's survey and site fields are emptied.
        w.List2->setCurrentRow(1);
        QCOMPARE(w.tubo->text(), QStringLiteral("P2"));
        // A pipe with no measurements shows Misura as "0", the same start value an empty pipe
        // shows elsewhere.
        QCOMPARE(w.Misura->text(), QStringLiteral("0"));
        QCOMPARE(w.passo_son->text(), QStringLiteral("0.7500"));
        QCOMPARE(w.prof_p_l, QStringLiteral("2.0000"));
        for (QLineEdit *e : {w.data_mis, w.sonda_usa, w.num_int, w.Dzona, w.dtubo, w.id_tubo, w.data_ori})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(buttonStates(w), kWithoutMeasurements);

        // A zone without pipes.
        w.List1->setCurrentRow(1);
        QCOMPARE(w.zona->text(), QStringLiteral("beta"));
        QCOMPARE(w.tubo->text(), QString());
        QCOMPARE(w.Misura->text(), QStringLiteral("0"));
        QCOMPARE(w.passo_son->text(), QString());
        QCOMPARE(w.passo_s, QString());
        QCOMPARE(w.List2->count(), 0);
        QCOMPARE(w.List3->count(), 0);
        QCOMPARE(buttonStates(w), kZoneWithoutPipes);
        QLM_VERIFY_SEAMS();
    }

    void emptyArchive()
    {
        TestProgramFolder folder;
        // A plain file inside datiqlm is not a zone, so List1 stays empty. Command5 is checked on
        // its own as enabled.
        folder.writeFile("datiqlm/not a zone", "x");
        ArchiveWindow a;
        QCOMPARE(a->List1->count(), 0);
        QCOMPARE(buttonStates(a.w), kEmptyArchive);
        QVERIFY(a->Command5->isEnabled());
        QVERIFY(listsEnabled(a.w));
        QLM_VERIFY_SEAMS();
    }

    // A screen reader announces each list by the caption over it, and its
    // lines by their texts.
    void listsNamedForAScreenReader()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0), recordOf(1)}));
        for (const char *f : {"00000000.c", "00000001.c"})
            folder.writeFile(QStringLiteral("datiqlm/Z/P/") + QLatin1String(f), "");
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        const QList<std::pair<ListControl *, QString>> lists = {
            {a->List1, QStringLiteral("Archived Zone")},
            {a->List2, QStringLiteral("Archived Pipes")},
            {a->List3, QStringLiteral("Archived Sets")}};
        // Each list gives a screen reader the List role, the caption above it as its name, and one
        // child for each row.
        for (const auto &[list, caption] : lists) {
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(list);
            QVERIFY(reader);
            QCOMPARE(reader->role(), QAccessible::List);
            QCOMPARE(reader->text(QAccessible::Name), caption);
            QCOMPARE(reader->childCount(), list->count());
        }
        // Making row 1 current marks the matching child as selected and clears the selection on
        // child 0.
        a->List3->setCurrentRow(1);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(a->List3);
        QCOMPARE(reader->child(1)->text(QAccessible::Name), QStringLiteral("00000001"));
        QVERIFY(reader->child(1)->state().selected);
        QVERIFY(!reader->child(0)->state().selected);
        QLM_VERIFY_SEAMS();
    }

    void missingConstantsAreReported()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        // The costanti file is removed and the answer is given before the window is built, because
        // the message naming costanti comes while the window is loading. The step and depth fields
        // then stay empty, and the pipe uses the button row for a pipe without measurements.
        QFile::remove(pipe + "/costanti");
        MsgBoxSeam::answer(vb::vbOK, "costanti");
        ArchiveWindow a;
        QCOMPARE(a->passo_son->text(), QString());
        QCOMPARE(a->passo_s, QString());
        QCOMPARE(a->prof_p_l, QString());
        QCOMPARE(buttonStates(a.w), kWithoutMeasurements);
        QLM_VERIFY_SEAMS();
    }

    void headerFieldsFromRecord()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        RecordQ28 a0 = recordOf(0);
        a0.n_guide = QStringLiteral("1");
        a0.spiral = QStringLiteral("S");
        RecordQ28 a1 = recordOf(1);
        // For a1 the empty n_guide keeps g_1 ticked from a0, and the lower-case "s" leaves the
        // spiral box clear. a1later repeats a1's key with another probe.
        a1.n_guide = QString();          // leaves the slide options as they were
        a1.spiral = QStringLiteral("s"); // only "S" ticks the box
        RecordQ28 a1later = a1;
        a1later.sonda_usa = QStringLiteral("LATER");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({a0, a1, a1later}));
        folder.writeFile("datiqlm/Z/P/00000000.c", "");
        folder.writeFile("datiqlm/Z/P/00000001.c", "");

        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(w.g_1->isChecked());
        QVERIFY(w.spiral->isChecked());
        w.List3->setCurrentRow(1);
        QVERIFY(w.g_1->isChecked());
        QVERIFY(!w.spiral->isChecked());
        // Two records of one key: the later one is on show.
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("LATER"));
        // headerRecord is built from the boxes. It therefore gives n_guide "1" from the ticked
        // g_1, and an empty spiral because the box is clear, not the stored "s".
        RecordQ28 shown = a1later;
        shown.n_guide = QStringLiteral("1");
        shown.spiral = QString();
        QCOMPARE(w.headerRecord(), shown);
        QVERIFY(!prog().DatiModificati);
        QLM_VERIFY_SEAMS();
    }

    // A measurement without a record shows its own number with the survey
    // fields empty, never the previous measurement's header.
    void measurementWithoutRecord()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0)}));
        folder.writeFile("datiqlm/Z/P/00000000.c", "");
        // 00000007.c has no record in q28. Its number still reaches Misura and num_int, while the
        // survey boxes are emptied and id_tubo keeps "PID".
        folder.writeFile("datiqlm/Z/P/00000007.c", "");
        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE0"));
        w.List3->setCurrentRow(1);
        QCOMPARE(w.Misura->text(), QStringLiteral("00000007"));
        QCOMPARE(w.num_int->text(), QStringLiteral("7"));
        for (QLineEdit *e : {w.data_mis, w.corr_ang, w.sonda_usa, w.corr_a, w.corr_b})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(w.id_tubo->text(), QStringLiteral("PID"));
        QLM_VERIFY_SEAMS();
    }

    void missingIndexWhileSelecting()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0)}));
        folder.writeFile("datiqlm/Z/P/00000000.c", "");
        folder.writeFile("datiqlm/Z/P/00000001.c", "");
        ArchiveWindow a;
        // The index is removed only after the window has loaded it, so the failure appears when a
        // row is selected. Selecting the row must show a message with the critical icon. The
        // program must not end, and the header shows the row's number with an empty probe.
        QFile::remove(pipe + "/q28");
        MsgBoxSeam::answer(vb::vbOK, "Not valid archive !");
        a->List3->setCurrentRow(1);
        // The mask keeps only the icon part of the style, so any button flags in the value do not
        // affect the compare.
        QCOMPARE(MsgBoxSeam::shown().last().style & 0x70, int(vb::vbCritical));
        QVERIFY(!ProgramEnd::ended());
        QCOMPARE(a->num_int->text(), QStringLiteral("1"));
        QCOMPARE(a->sonda_usa->text(), QString());
        QLM_VERIFY_SEAMS();
    }

    void doubleClickDeletes()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0), recordOf(1), recordOf(2)}));
        for (const char *f : {"00000000.c", "00000001.c", "00000001.s", "00000001.MDS", "00000002.c"})
            folder.writeFile(QStringLiteral("datiqlm/Z/P/") + QLatin1String(f), "");
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        auto doubleClick = [&w](int row) {
            const QRect r = w.List3->rowRect(row);
            // As the mouse sends it: a click, then the double click.
            QTest::mouseClick(w.List3->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(w.List3->viewport(), Qt::LeftButton, {}, r.center());
        };

        // Answering No keeps all three rows and the .s file, and RispostaQ28 reports the No.
        // Answering Yes removes every 00000001 file whatever its extension, removes its record
        // from q28 and makes row 0 current.
        MsgBoxSeam::answer(vb::vbNo, "Do you want to delete the file : 00000001");
        doubleClick(1);
        QCOMPARE(w.RispostaQ28(), int(vb::vbNo));
        QCOMPARE(entries(w.List3).size(), 3);
        QVERIFY(QFileInfo::exists(pipe + "/00000001.s"));

        MsgBoxSeam::answer(vb::vbYes, "Do you want to delete the file : 00000001");
        doubleClick(1);
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000002"}));
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000000"));
        QCOMPARE(w.Misura->text(), QStringLiteral("00000000"));
        QCOMPARE(QDir(pipe).entryList({"00000001.*"}, QDir::Files), QStringList());
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), q28Of({recordOf(0), recordOf(2)}));

        // With nothing selected a double click asks nothing.
        {
            // Signals are blocked so that clearing the current row does not run the selection
            // handling. List3_DblClick is then called with no row selected, and no answer is given
            // for it.
            const QSignalBlocker block(w.List3);
            w.List3->setCurrentRow(-1);
        }
        w.List3_DblClick();
        QLM_VERIFY_SEAMS();
    }

    // The operator's road through the lists, with the mouse and with the
    // keys: a zone and a pipe chosen, a measurement picked, a double-click
    // that asks to delete it (Enter keeps it), and a new measurement stored
    // and listed current in its place.
    void mouseAndKeysWalkTheLists()
    {
        TestProgramFolder folder;
        folder.makePipe("A", "E");
        folder.makePipe("Z", "P");
        folder.makePipe("Z", "Q");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0)}));
        folder.writeFile("datiqlm/Z/Q/q28", q28Of({recordOf(0), recordOf(1), recordOf(2)}));
        for (const char *f : {"P/00000000.c", "Q/00000000.c", "Q/00000001.c", "Q/00000002.c"})
            folder.writeFile(QStringLiteral("datiqlm/Z/") + QLatin1String(f), QByteArray(60, '\0'));
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        // The first zone, A, has a single pipe, E, with no index or files, so List3 starts empty.
        QCOMPARE(currentEntry(w.List1), QStringLiteral("A"));
        QCOMPARE(entries(w.List2), QStringList{"E"});
        QCOMPARE(w.List3->count(), 0);
        auto click = [](ListControl *list, int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
        };

        // The zone with the mouse, the pipe with the keys.
        click(w.List1, 1);
        QCOMPARE(w.zona->text(), QStringLiteral("Z"));
        QCOMPARE(entries(w.List2), (QStringList{"P", "Q"}));
        QCOMPARE(currentEntry(w.List2), QStringLiteral("P"));
        QCOMPARE(entries(w.List3), QStringList{"00000000"});
        moveFocus(w.List2);
        QTest::keyClick(w.List2, Qt::Key_Down);
        QCOMPARE(w.tubo->text(), QStringLiteral("Q"));
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001", "00000002"}));
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000000"));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE0"));

        // A measurement picked with the keys.
        moveFocus(w.List3);
        QTest::keyClick(w.List3, Qt::Key_End);
        QCOMPARE(w.Misura->text(), QStringLiteral("00000002"));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE2"));
        // Home goes to row 0 and Down goes to row 1. Each row that becomes current loads its own
        // probe into the header.
        QTest::keyClick(w.List3, Qt::Key_Home);
        QTest::keyClick(w.List3, Qt::Key_Down);
        QCOMPARE(w.Misura->text(), QStringLiteral("00000001"));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE1"));

        // Double-clicked: the question, No its default, Enter keeps it.
        MsgBoxSeam::pressEnter("Do you want to delete the file : 00000001");
        const QPoint at = w.List3->rowRect(1).center();
        QTest::mouseClick(w.List3->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.List3->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown().first().defaultAnswer, int(vb::vbNo));
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001", "00000002"}));
        QVERIFY(QFileInfo::exists(folder.file("datiqlm/Z/Q/00000001.c")));

        // The zone with the keys, back and forth; the pipe with the mouse.
        moveFocus(w.List1);
        QTest::keyClick(w.List1, Qt::Key_Up);
        QCOMPARE(w.zona->text(), QStringLiteral("A"));
        QCOMPARE(entries(w.List2), QStringList{"E"});
        QCOMPARE(w.List3->count(), 0);
        // Coming back to zone Z makes its first pipe, P, current again, even though Q had been
        // chosen before.
        QTest::keyClick(w.List1, Qt::Key_Down);
        QCOMPARE(w.zona->text(), QStringLiteral("Z"));
        QCOMPARE(currentEntry(w.List2), QStringLiteral("P"));
        click(w.List2, 1);
        QCOMPARE(w.tubo->text(), QStringLiteral("Q"));
        click(w.List3, 2);
        QCOMPARE(w.Misura->text(), QStringLiteral("00000002"));

        // "New Measure", stored as the data window opens.
        FakeWindow dataWindow("dati_cam");
        // The new measurement takes the next number after the last listed one, 3. Once it is
        // stored it becomes the current row of List3, and the lists are enabled again.
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.Misura->text(), QStringLiteral("00000003"));
        w.num_lett->setText(QStringLiteral("2"));
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 3 ?");
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, 1);
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001", "00000002", "00000003"}));
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000003"));
        QCOMPARE(w.Misura->text(), QStringLiteral("00000003"));
        QVERIFY(listsEnabled(w));
        QLM_VERIFY_SEAMS();
    }

    // Closing the working window, however it is asked, ends the program at
    // once and asks nothing.
    void closingEndsTheProgram()
    {
        TestProgramFolder folder;
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        QVERIFY(!ProgramEnd::ended());
        // close must succeed, end the program at once and show no message.
        QVERIFY(a->close());
        QVERIFY(ProgramEnd::ended());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QLM_VERIFY_SEAMS();
    }

    // A zone without pipes: "C&ostants" only says that nothing is there;
    // nothing that works on a pipe folder is offered.
    void zoneWithoutPipesConstants()
    {
        TestProgramFolder folder;
        QDir(folder.file("datiqlm")).mkpath("Z");
        ArchiveWindow a;
        QCOMPARE(buttonStates(a.w), kZoneWithoutPipes);
        MsgBoxSeam::answer(vb::vbOK, "Constant not available !");
        // In a zone with no pipes, Command8 only shows its message. No modal window is opened and
        // nothing is created in the zone's folder.
        QTest::mouseClick(a->Command8, Qt::LeftButton);
        QCOMPARE(ModalSeam::opened(), QStringList());
        QCOMPARE(QDir(folder.file("datiqlm/Z")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestInsdatiLists)
#include "tst_insdati_lists.moc"
