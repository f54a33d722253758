/*
 * Tests program start-up and shut-down with Qt Test. Each test builds a scratch program folder,
 * loads the main frame with MDIForm_Load, and then checks the results: the folders that were made,
 * the headline and serial settings read into prog(), half-written files that were cleared or kept,
 * message boxes, and window sizes. Faults are injected through SafeWriteSeam, which can kill a
 * write at a step or fail from or at a step, optionally for one file's reads. Message boxes go
 * through MsgBoxSeam, and their answers are queued before the action that raises them, in the
 * order they are asked. Every test that builds a folder ends with QLM_VERIFY_SEAMS, and the
 * archive window is reached through Windows::get<insdati>().
 */
#include "testmain.h"
#include "testsupport.h"

#include "archive/insdati.h"
#include "archive/programend.h"
#include "common/impostazioni.h"
#include "common/programvalues.h"
#include "common/safewrite.h"
#include "common/settingsstore.h"
#include "shell/classeschermo.h"
#include "shell/frmsplash.h"
#include "shell/mdiform1.h"
#include "shell/startupfolders.h"
#include "common/errors.h"
#include "platform/listcontrol.h"
#include "platform/registry.h"

#include <QAction>

#include <cerrno>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace {
// What looks like a leftover of the program's writes anywhere below the
// program folder.
QStringList entries(const ListControl *list)
{
    // Collects the text of every row of the list control, top to bottom, so a test can compare a
    // whole list with one QCOMPARE.
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->text(i);
    return out;
}
} // namespace

// Each private slot is a Qt Test function. A slot whose name ends in _data supplies rows, and the
// slot of the same name without that suffix reads them with QFETCH and runs once per row.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function. A 30 ms splash lets the splash close well
    // within the default wait of QTRY_VERIFY, which emptyProgramFolderGetsItsFoldersQuietly relies
    // on.
    void init() { MDIForm1::splashMilliseconds = 30; }
    // Qt Test calls cleanup after every test function, so the insdati window is unloaded whatever
    // state the test left it in.
    void cleanup() { Windows::unload<insdati>(); }

    void screenClasses_data()
    {
        // Only the four listed sizes map to classes 0 to 3, and any other size gives -1. The
        // 1280x720 row shares a width with 1280x1024, and 1025x768 is one pixel wider than
        // 1024x768, so both dimensions must match exactly.
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("klass");
        QTest::newRow("640x480") << QSize(640, 480) << 0;
        QTest::newRow("800x600") << QSize(800, 600) << 1;
        QTest::newRow("1024x768") << QSize(1024, 768) << 2;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << 3;
        QTest::newRow("1280x720 is odd") << QSize(1280, 720) << -1;
        QTest::newRow("1025x768 not taller") << QSize(1025, 768) << -1;
    }
    void screenClasses()
    {
        QFETCH(QSize, pixels);
        QFETCH(int, klass);
        QCOMPARE(ClasseSchermo(pixels), klass);
    }

    void maximisedOnSmallScreens_data()
    {
        // The two 800x600 rows differ only in available height (570 against 540) and give opposite
        // answers, so the decision uses the area left by panels and not the screen class alone.
        // Screens outside the listed classes maximise when too low (540) or too narrow (600),
        // while 1280x720 with 690 available does not.
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("640x480") << QSize(640, 480) << QSize(640, 480) << true;
        QTest::newRow("800x600") << QSize(800, 600) << QSize(800, 570) << false;
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1024, 740) << false;
        QTest::newRow("odd and too low") << QSize(1024, 540) << QSize(1024, 540) << true;
        QTest::newRow("odd and too narrow") << QSize(600, 800) << QSize(600, 800) << true;
        QTest::newRow("panels leave too little") << QSize(800, 600) << QSize(800, 540) << true;
        QTest::newRow("1280x720") << QSize(1280, 720) << QSize(1280, 690) << false;
    }
    void maximisedOnSmallScreens()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, available);
        QFETCH(bool, maximised);
        // mainWindowMaximised takes the full screen size and the area panels leave, and returns
        // whether the frame opens maximised.
        QCOMPARE(mainWindowMaximised(screen, available), maximised);
    }

    // The frame keeps its 9900 x 8300 twips (660 x 553 pixels): the archive
    // window fits in it, and fits a 640 x 480 screen with the frame
    // maximised under a title bar and a panel of 30 pixels each.
    void archiveWindowKeepsToItsSize()
    {
        TestProgramFolder folder;
        folder.makePipe("Zona1", "Tubo1");
        MDIForm1 main;
        main.MDIForm_Load();
        QVERIFY(!main.isMaximized());
        QCOMPARE(main.size(), QSize(660, 553));
        const QSize needs = Windows::get<insdati>().minimumSizeHint();
        // The menu bar's height is added because the frame's client area must hold the menu as
        // well as the archive window.
        const int menu = main.menuBar()->sizeHint().height();
        // On a 640 x 480 screen the budget is 480 - 30 (title) - 30 (panel) = 420 pixels for the
        // menu plus the archive window, and the width is checked against the full 640. On failure
        // the message prints the archive window's needed size.
        QVERIFY2(needs.width() <= 640 && needs.height() + menu <= 480 - 30 - 30,
                 qPrintable(QStringLiteral("%1 x %2").arg(needs.width()).arg(needs.height())));
        // Every button shows its whole caption.
        insdati &a = Windows::get<insdati>();
        for (QPushButton *b : {a.Command4, a.Command8, a.Command2, a.Command6, a.Command3,
                               a.Command9, a.Command7, a.cmdImp, a.Command1, a.Command5}) {
            // The '&' only marks a keyboard mnemonic and is not drawn, so it is removed before
            // measuring. The 6 extra pixels leave room for the button's frame and padding.
            const int caption = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&')));
            QVERIFY2(b->width() >= caption + 6, qPrintable(b->text()));
            // QRect::right() is x + width - 1, so keeping it below a.width() keeps the button's
            // last pixel column inside the window.
            QVERIFY(b->geometry().right() < a.width());
        }
        // The archive window's title shows in the frame's.
        QCOMPARE(main.windowTitle(), QStringLiteral("Varnok for Windows - [Archived Measurements]"));
        QLM_VERIFY_SEAMS();
    }

    void emptyProgramFolderGetsItsFoldersQuietly()
    {
        TestProgramFolder folder(false);
        MDIForm1 main;
        main.MDIForm_Load();
        // Covers the data folder, the export folder and its two subfolders. The folder name
        // doubles as the failure message.
        for (const char *f : {"datiqlm", "ascii", "ascii/Autostra", "ascii/Regione"})
            QVERIFY2(QFileInfo(folder.file(QString::fromLatin1(f))).isDir(), f);
        // Quietly means that no box at all was shown during the load.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        // With no int.txt and no stored settings, the load leaves an empty headline, port "1",
        // "9600,N,8,1" and 0 discarded readings.
        QCOMPARE(prog().IntestazioneStampa, QString());
        QCOMPARE(prog().PortaSeriale, QStringLiteral("1"));
        QCOMPARE(prog().ImpostazioniSeriale, QStringLiteral("9600,N,8,1"));
        QCOMPARE(prog().LettureScartate, int16_t(0));
        // After the load the archive window is the frame's central widget.
        QCOMPARE(main.centralWidget(), static_cast<QWidget *>(&Windows::get<insdati>()));
        // The splash is up in start-up mode and goes away on its own.
        QVERIFY(main.splash());
        QVERIFY(main.splash()->isVisible());
        // In start-up mode the splash keeps Label2 hidden.
        QVERIFY(main.splash()->Label2->isHidden());
        // QTRY_VERIFY keeps processing events until splash() returns null, which happens once the
        // 30 ms set in init have passed.
        QTRY_VERIFY(!main.splash());
        QLM_VERIFY_SEAMS();
    }

    void onlyTheMissingDataFolderIsCreated()
    {
        TestProgramFolder folder(false);
        // Only the two export subfolders exist beforehand, so the load has to add datiqlm and must
        // say nothing about the folders that already exist.
        QDir(folder.path()).mkpath(QStringLiteral("ascii/Autostra"));
        QDir(folder.path()).mkpath(QStringLiteral("ascii/Regione"));
        MDIForm1 main;
        main.MDIForm_Load();
        QVERIFY(QFileInfo(folder.file(QStringLiteral("datiqlm"))).isDir());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        QLM_VERIFY_SEAMS();
    }

    void folderThatCannotBeMadeIsReportedAndStartUpGoesOn()
    {
        TestProgramFolder folder(false);
        // A plain file named ascii stands where the export folder goes. Three boxes are queued:
        // the first must start with "Error n° 75", and the other two only with "Error n° ".
        folder.writeFile(QStringLiteral("ascii"), "not a folder");
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 75"));
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° "));
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° "));
        MDIForm1 main;
        main.MDIForm_Load();
        // datiqlm is still made and the archive still loads, so one folder that cannot be made
        // stops neither the other folders nor the start.
        QVERIFY(QFileInfo(folder.file(QStringLiteral("datiqlm"))).isDir());
        QCOMPARE(main.centralWidget(), static_cast<QWidget *>(&Windows::get<insdati>()));
        QLM_VERIFY_SEAMS();
    }

    // Writes beside the archive killed half-way (the headline, the
    // settings, the download's scratch file, before its first byte and
    // after its last, a PDF): the next start clears their part files, says
    // nothing, and keeps each file as it was. Files of the operator's named
    // like the leftovers of earlier versions stay as they are.
    void interruptedWritesAreClearedAtStart()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("int.txt"), "Studio Rossi\r\n");
        // The settings file is written directly with port 2, so that an interrupted save of it can
        // later be compared with these exact bytes.
        const QString settings = SettingsStore::fileFor(settingsAppName());
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        writeFileAt(settings, "[Seriale]\r\nPorta=2\r\n");
        // Five writes of 5000 bytes each are cut at different steps of writeFileSafely. temp.txt
        // and TEMP.TXT are two distinct names on a case-sensitive file system.
        const QList<QPair<QString, SafeWriteSeam::Step>> killed{
            {folder.file("int.txt"), SafeWriteSeam::Step::Rename},
            {folder.file("temp.txt"), SafeWriteSeam::Step::Write},
            {folder.file("TEMP.TXT"), SafeWriteSeam::Step::Rename},
            {folder.file("Zona1_Tubo1_Polar_2.pdf"), SafeWriteSeam::Step::Fsync},
            {settings, SafeWriteSeam::Step::Close}};
        for (const auto &[path, step] : killed) {
            // Resetting before each kill limits it to this one write, and killed() confirms the
            // write really was cut short.
            SafeWriteSeam::reset();
            SafeWriteSeam::killAt(step);
            writeFileSafely(path, QByteArray(5000, 'n'));
            QVERIFY(SafeWriteSeam::killed());
        }
        SafeWriteSeam::reset();
        // Each killed write leaves exactly one leftover, so there are 5 before the start.
        QCOMPARE(leftoverNamesBelow(folder.path()).size(), killed.size());
        // These operator files are planted after the kills, with endings such as .new, .old and
        // .commit. They must not count as leftovers, and the check after the load requires each
        // one to still hold "mine".
        const QStringList operators{"temp.txt.new", "int.txt.new", "ascii/REPORT.TXT.new",
                                    "notes.old", "ascii/Regione/export.commit", "datiqlm/readme.new",
                                    "Tabella.pdf.new"};
        for (const QString &name : operators)
            folder.writeFile(name, "mine");

        MDIForm1 main;
        main.MDIForm_Load();
        // After the load no leftover remains below the program folder, and no box was shown.
        QCOMPARE(leftoverNamesBelow(folder.path()), QStringList());
        QVERIFY(MsgBoxSeam::shown().isEmpty());
        // The rename of int.txt and the close of the settings file were both interrupted, so each
        // keeps the content it had before.
        QCOMPARE(prog().IntestazioneStampa, QStringLiteral("Studio Rossi"));
        QCOMPARE(readFileAt(settings), QByteArray("[Seriale]\r\nPorta=2\r\n"));
        // The scratch file and the PDF had no earlier version, so an interrupted write must not
        // leave the target behind.
        QVERIFY(!QFileInfo::exists(folder.file("temp.txt")));
        QVERIFY(!QFileInfo::exists(folder.file("Zona1_Tubo1_Polar_2.pdf")));
        for (const QString &name : operators)
            QCOMPARE(folder.readFile(name), QByteArray("mine"));
        QLM_VERIFY_SEAMS();
    }

    // Names that end like the program's leftovers but that it cannot tell
    // it made (the part file of a name the program does not write, beside
    // its file or not: the operator's notes, a report; a measurement file's
    // that holds something and stands beside nothing; a pipe folder with
    // its survey, a zone, a mark in capitals, the marks of the version
    // before) survive a start with all they hold: each is named once, where
    // the start or the first listing finds it, and no list shows it.
    void handMadeLeftoverNamesSurviveAStart()
    {
        TestProgramFolder folder;
        // Bytes for a costanti file, reused by the part folders planted below.
        const QByteArray constants = "\"M\",\"0.5\",\"1\"\r\n";
        folder.makePipe("A", "P");
        folder.writeFile("int.txt", "Studio Rossi\r\n");
        // Keys are paths below the program folder and values are their bytes. S1~part and S2:part
        // sit in zone A as surveys would, with a q28, costanti and a readings file.
        const QMap<QString, QByteArray> handMade{
            {"notes~part", "my notes"},
            {"notes.txt", "my notes"},
            {"notes.txt~part", "my draft of my notes"},
            {"int.txt~PART", "headline draft"},
            {"ascii/REPORT.TXT", "earlier report"},
            {"ascii/REPORT.TXT~part", "a report cut short"},
            {"ascii/report~commit", "my list"},
            {"datiqlm/A/P/notes.txt", "notes on the pipe"},
            {"datiqlm/A/P/notes.txt~part", "my draft of the notes on the pipe"},
            {"datiqlm/Old~part/P/q28", "\"ZID\",\"01/02/2003\"\r\n"},
            {"datiqlm/A/S1~part/q28", "\"ZID\",\"01/02/2003\"\r\n"},
            {"datiqlm/A/S1~part/costanti", constants},
            {"datiqlm/A/S1~part/00000000.c", QByteArray(60, '\1')},
            {"datiqlm/A/S2:part/costanti", constants},
            {"datiqlm/A/S2:part/q28", ""},
            {"datiqlm/A/S2:part/00000000.c", QByteArray(60, '\2')},
            {"datiqlm/A/P/00000004.c~part", QByteArray(60, '\3')},
            {"datiqlm/A/P/00000005~commit", "not a journal"},
        };
        for (auto it = handMade.cbegin(); it != handMade.cend(); ++it)
            folder.writeFile(it.key(), it.value());
        // Named: the entry in the folder the start or a listing looks at.
        const QStringList named{"notes~part", "notes.txt~part", "int.txt~PART",
                                "ascii/REPORT.TXT~part", "ascii/report~commit",
                                "datiqlm/Old~part", "datiqlm/A/S1~part", "datiqlm/A/S2:part",
                                "datiqlm/A/P/notes.txt~part", "datiqlm/A/P/00000004.c~part",
                                "datiqlm/A/P/00000005~commit"};
        // One answer is queued for each of the 11 named entries. The queued text is only the start
        // of the full message, which adds a blank line and the native path.
        for (int i = 0; i < named.size(); ++i)
            MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Not valid name in the archive, left out :"));

        MDIForm1 main;
        main.MDIForm_Load();
        // Every hand-made file must still hold exactly the bytes written.
        for (auto it = handMade.cbegin(); it != handMade.cend(); ++it)
            QCOMPARE(folder.readFile(it.key()), it.value());
        QStringList told = MsgBoxSeam::shownTexts();
        // Both lists are sorted because the order of the boxes follows the traversal, which this
        // test does not pin down.
        told.sort();
        QStringList expected;
        for (const QString &name : named)
            expected << QStringLiteral("Not valid name in the archive, left out :\n\n")
                            + QDir::toNativeSeparators(folder.file(name));
        expected.sort();
        QCOMPARE(told, expected);
        insdati &w = Windows::get<insdati>();
        // Only zone A and pipe P are listed. Old~part, S1~part and S2:part do not appear as a zone
        // or a pipe.
        QCOMPARE(entries(w.List1), QStringList{"A"});
        QCOMPARE(entries(w.List2), QStringList{"P"});
        // P's 00000004.c~part and 00000005~commit produce no entry in the third list.
        QCOMPARE(w.List3->count(), 0);
        QLM_VERIFY_SEAMS();
    }

    // A part file, a journal or a part folder is the program's own only in
    // the folder where the program writes what it names: a start, which
    // clears the program folder, the settings folder, the data root, the
    // export folders and, by listing them, the first zone and its first
    // pipe, keeps a name the program writes elsewhere (a PDF's part in a
    // pipe, the headline's in the export folder, the index's in the
    // program folder), beside its file or not, empty or not, byte for
    // byte, and names it once; the program's own in its folder goes
    // without a word. Planted: paths below the program folder (".settings"
    // is the settings folder here) and their bytes; a path ending in "/"
    // is an empty folder.
    void leftoverNamesAreJudgedInTheirFolder_data()
    {
        // Each row gives a planted tree, the leftover path being judged (empty when there is none)
        // and whether the load must remove it, folder contents included.
        QTest::addColumn<QMap<QString, QByteArray>>("planted");
        QTest::addColumn<QString>("leftover");
        QTest::addColumn<bool>("cleared");
        const QByteArray constants = "\"M\",\"0.5\",\"1\"\r\n";
        const QByteArray readings(60, '\1');
        // A settings file name built for another application name and placed under .settings
        // stands for another program folder's store. Only the last row uses it.
        const QString settings =
            QStringLiteral(".settings/") + QFileInfo(SettingsStore::fileFor(QStringLiteral(
                                                         "/srv/other/Varnok\\QLM.INI")))
                                               .fileName();
        // Wraps QTest::newRow so that each row takes one call with all three columns.
        const auto row = [](const char *name, const QMap<QString, QByteArray> &planted,
                            const QString &leftover, bool cleared) {
            QTest::newRow(name) << planted << leftover << cleared;
        };
        using Tree = QMap<QString, QByteArray>;

        // Names the program writes in other folders, in a pipe.
        row("pipe: a PDF's part beside it",
            Tree{{"datiqlm/A/P/plan.pdf", "%PDF-1.4 mine"},
                 {"datiqlm/A/P/plan.pdf~part", "%PDF-1.4 my draft"}},
            "datiqlm/A/P/plan.pdf~part", false);
        // A print's part is kept here in a pipe, while the same name in the program folder is
        // cleared (see "program folder: a print's part").
        row("pipe: a print's part alone", Tree{{"datiqlm/A/P/Zona1_Tubo1_Polar.pdf~part", "%PDF"}},
            "datiqlm/A/P/Zona1_Tubo1_Polar.pdf~part", false);
        row("pipe: a drawing's part alone", Tree{{"datiqlm/A/P/plan.pdf.drawing~part", ""}},
            "datiqlm/A/P/plan.pdf.drawing~part", false);
        row("pipe: the headline's part beside it",
            Tree{{"datiqlm/A/P/int.txt", "mine"}, {"datiqlm/A/P/int.txt~part", "my draft"}},
            "datiqlm/A/P/int.txt~part", false);
        row("pipe: the headline's empty part", Tree{{"datiqlm/A/P/int.txt~part", ""}},
            "datiqlm/A/P/int.txt~part", false);
        row("pipe: the scratch file's empty part", Tree{{"datiqlm/A/P/temp.txt~part", ""}},
            "datiqlm/A/P/temp.txt~part", false);
        row("pipe: a settings file's part beside it",
            Tree{{"datiqlm/A/P/Varnok_QLM.INI-0123456789ab.ini", "[Seriale]\r\n"},
                 {"datiqlm/A/P/Varnok_QLM.INI-0123456789ab.ini~part", "[Seriale]\r\nPorta=2\r\n"}},
            "datiqlm/A/P/Varnok_QLM.INI-0123456789ab.ini~part", false);
        row("pipe: an edited settings file's empty part",
            Tree{{"datiqlm/A/P/Varnok_QLM.INI-0123456789ab.ini.edit~part", ""}},
            "datiqlm/A/P/Varnok_QLM.INI-0123456789ab.ini.edit~part", false);
        row("pipe: a part folder",
            Tree{{"datiqlm/A/P/T2~part/costanti", constants}, {"datiqlm/A/P/T2~part/q28", ""}},
            "datiqlm/A/P/T2~part", false);
        // In a zone, which holds pipes and no file of the program's.
        row("zone: the index's part beside it",
            Tree{{"datiqlm/A/q28", "my index"}, {"datiqlm/A/q28~part", "my draft"}},
            "datiqlm/A/q28~part", false);
        row("zone: the constants' empty part", Tree{{"datiqlm/A/costanti~part", ""}},
            "datiqlm/A/costanti~part", false);
        row("zone: readings' part beside them",
            Tree{{"datiqlm/A/00000001.c", readings}, {"datiqlm/A/00000001.c~part", readings}},
            "datiqlm/A/00000001.c~part", false);
        row("zone: an empty journal", Tree{{"datiqlm/A/00000001~commit", ""}},
            "datiqlm/A/00000001~commit", false);
        row("zone: the headline's part beside it",
            Tree{{"datiqlm/A/int.txt", "mine"}, {"datiqlm/A/int.txt~part", "my draft"}},
            "datiqlm/A/int.txt~part", false);
        // In the data root, which holds zones.
        row("data root: the index's part beside it",
            Tree{{"datiqlm/q28", "my index"}, {"datiqlm/q28~part", "my draft"}},
            "datiqlm/q28~part", false);
        row("data root: a PDF's empty part", Tree{{"datiqlm/plan.pdf~part", ""}},
            "datiqlm/plan.pdf~part", false);
        row("data root: a part folder as a new pipe's",
            Tree{{"datiqlm/Z3~part/costanti", constants}, {"datiqlm/Z3~part/q28", ""}},
            "datiqlm/Z3~part", false);
        // In the program folder.
        row("program folder: the index's part beside it",
            Tree{{"q28", "my index"}, {"q28~part", "my draft"}}, "q28~part", false);
        row("program folder: the constants' part beside them",
            Tree{{"costanti", constants}, {"costanti~part", constants}}, "costanti~part", false);
        row("program folder: readings' empty part", Tree{{"00000001.c~part", ""}},
            "00000001.c~part", false);
        // A download copy's part is kept in the program folder, while one beside readings in a
        // pipe is cleared.
        row("program folder: a download's copy alone", Tree{{"00000001.bak~part", readings}},
            "00000001.bak~part", false);
        row("program folder: a settings file's part beside it",
            Tree{{"Varnok_QLM.INI-0123456789ab.ini", "[Seriale]\r\n"},
                 {"Varnok_QLM.INI-0123456789ab.ini~part", ""}},
            "Varnok_QLM.INI-0123456789ab.ini~part", false);
        row("program folder: an empty journal", Tree{{"00000001~commit", ""}}, "00000001~commit",
            false);
        // A key ending in "/" is planted as an empty folder. It is an empty part folder, which is
        // kept here, while the data root clears one as a zone being made.
        row("program folder: an empty part folder", Tree{{"P9~part/", ""}}, "P9~part", false);
        // In the export folders, where only a report is written.
        row("ascii: a PDF's part beside it",
            Tree{{"ascii/summary.pdf", "%PDF-1.4 mine"}, {"ascii/summary.pdf~part", "%PDF-1.4"}},
            "ascii/summary.pdf~part", false);
        row("ascii: a PDF's part alone", Tree{{"ascii/summary.pdf~part", "%PDF-1.4"}},
            "ascii/summary.pdf~part", false);
        row("ascii: the headline's part beside it",
            Tree{{"ascii/int.txt", "mine"}, {"ascii/int.txt~part", "my draft"}},
            "ascii/int.txt~part", false);
        row("ascii: the scratch file's part", Tree{{"ascii/temp.txt~part", "1,2"}},
            "ascii/temp.txt~part", false);
        row("ascii: the index's part beside it",
            Tree{{"ascii/q28", "my index"}, {"ascii/q28~part", "my draft"}}, "ascii/q28~part",
            false);
        row("ascii: readings' part beside them",
            Tree{{"ascii/Regione/00000001.c", readings},
                 {"ascii/Regione/00000001.c~part", readings}},
            "ascii/Regione/00000001.c~part", false);
        row("ascii: an empty journal", Tree{{"ascii/Autostra/00000001~commit", ""}},
            "ascii/Autostra/00000001~commit", false);
        row("ascii: an empty part folder", Tree{{"ascii/old~part/", ""}}, "ascii/old~part", false);
        // In the settings folder.
        row("settings folder: the index's part beside it",
            Tree{{".settings/q28", "my index"}, {".settings/q28~part", "my draft"}},
            ".settings/q28~part", false);
        row("settings folder: the headline's empty part", Tree{{".settings/int.txt~part", ""}},
            ".settings/int.txt~part", false);
        row("settings folder: a PDF's part beside it",
            Tree{{".settings/plan.pdf", "%PDF"}, {".settings/plan.pdf~part", "%PDF"}},
            ".settings/plan.pdf~part", false);
        row("settings folder: an empty journal", Tree{{".settings/00000001~commit", ""}},
            ".settings/00000001~commit", false);
        row("settings folder: an empty part folder", Tree{{".settings/S~part/", ""}},
            ".settings/S~part", false);

        // The program's own, each in its folder.
        row("pipe: the index's part beside it", Tree{{"datiqlm/A/P/q28~part", "half"}},
            "datiqlm/A/P/q28~part", true);
        row("pipe: the constants' part beside them", Tree{{"datiqlm/A/P/costanti~part", "\"M\""}},
            "datiqlm/A/P/costanti~part", true);
        // The index copy's part is cleared in a pipe even though no q28 is planted beside it in
        // this row.
        row("pipe: the index copy's part beside the index",
            Tree{{"datiqlm/A/P/q28.bak~part", "half"}}, "datiqlm/A/P/q28.bak~part", true);
        row("pipe: readings' part beside them",
            Tree{{"datiqlm/A/P/00000001.c", readings}, {"datiqlm/A/P/00000001.c~part", "half"}},
            "datiqlm/A/P/00000001.c~part", true);
        row("pipe: a result's empty part", Tree{{"datiqlm/A/P/00000001.ds~part", ""}},
            "datiqlm/A/P/00000001.ds~part", true);
        row("pipe: a first download's copy beside the readings",
            Tree{{"datiqlm/A/P/00000001.c", readings}, {"datiqlm/A/P/00000001.bak~part", "half"}},
            "datiqlm/A/P/00000001.bak~part", true);
        row("pipe: an empty journal", Tree{{"datiqlm/A/P/00000002~commit", ""}},
            "datiqlm/A/P/00000002~commit", true);
        row("pipe: a report's part", Tree{{"datiqlm/A/P/REP.TXT.report~part", "half"}},
            "datiqlm/A/P/REP.TXT.report~part", true);
        row("zone: a pipe being made",
            Tree{{"datiqlm/A/T2~part/costanti", constants}, {"datiqlm/A/T2~part/q28", ""}},
            "datiqlm/A/T2~part", true);
        row("zone: a report's part", Tree{{"datiqlm/A/REP.TXT.report~part", "half"}},
            "datiqlm/A/REP.TXT.report~part", true);
        row("data root: a report's part", Tree{{"datiqlm/REP.TXT.report~part", "half"}},
            "datiqlm/REP.TXT.report~part", true);
        // This empty part folder is cleared in the data root, while the same shape in the program
        // folder, ascii or the settings folder is kept.
        row("data root: a zone being made, its folder just made", Tree{{"datiqlm/Z2~part/", ""}},
            "datiqlm/Z2~part", true);
        row("data root: a zone being made, its pipe made",
            Tree{{"datiqlm/Z4~part/P/costanti", constants}, {"datiqlm/Z4~part/P/q28", ""}},
            "datiqlm/Z4~part", true);
        row("program folder: the headline's part beside it",
            Tree{{"int.txt", "Studio Rossi\r\n"}, {"int.txt~part", "half"}}, "int.txt~part", true);
        row("program folder: the scratch file's part", Tree{{"temp.txt~part", "1,2"}},
            "temp.txt~part", true);
        row("program folder: a print's part", Tree{{"Zona1_Tubo1_Polar.pdf~part", "%PDF"}},
            "Zona1_Tubo1_Polar.pdf~part", true);
        row("program folder: a drawing's part",
            Tree{{"Zona1_Tubo1_Polar.pdf.drawing~part", "%PDF"}},
            "Zona1_Tubo1_Polar.pdf.drawing~part", true);
        row("program folder: a report's part", Tree{{"REP.TXT.report~part", "half"}},
            "REP.TXT.report~part", true);
        row("ascii: a report's part beside an earlier report",
            Tree{{"ascii/Autostra/REP.TXT", "earlier"},
                 {"ascii/Autostra/REP.TXT.report~part", "half"}},
            "ascii/Autostra/REP.TXT.report~part", true);
        // A report's part is cleared both at the top of ascii and in its subfolders, while a PDF's
        // part there is kept and named.
        row("ascii: a first report's part", Tree{{"ascii/REP.TXT.report~part", "half"}},
            "ascii/REP.TXT.report~part", true);
        // "@" stands for this program folder's settings file, named after
        // the program folder.
        row("settings folder: this program folder's settings being saved",
            Tree{{".settings/@~part", "[Seriale]\r\n"}}, ".settings/@~part", true);
        // Another program folder's settings are that program's to clear,
        // and none of this operator's concern.
        row("settings folder: another program folder's settings being saved",
            Tree{{settings + QStringLiteral("~part"), "[Seriale]\r\n"}}, QString(), false);
    }
    void leftoverNamesAreJudgedInTheirFolder()
    {
        using Tree = QMap<QString, QByteArray>;
        QFETCH(Tree, planted);
        QFETCH(QString, leftover);
        QFETCH(bool, cleared);
        TestProgramFolder folder;
        folder.makePipe("A", "P");
        // own is just the file name of this program folder's settings store. It replaces "@" in
        // planted paths and in the leftover, so a row can name a file whose name is only known at
        // run time.
        const QString own = QFileInfo(SettingsStore::fileFor(settingsAppName())).fileName();
        const auto named = [&own](QString path) {
            return path.replace(QLatin1Char('@'), own);
        };
        // Rebuilt with "@" expanded. Keys ending in "/" keep the slash, which marks empty folders
        // below.
        Tree tree;
        for (auto it = planted.cbegin(); it != planted.cend(); ++it)
            tree.insert(named(it.key()), it.value());
        const QString left = named(leftover);
        for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
            // For a key ending in "/", QFileInfo::path() is the folder itself, so mkpath creates
            // the empty folder and the write is skipped.
            QVERIFY(QDir().mkpath(QFileInfo(folder.file(it.key())).path()));
            if (!it.key().endsWith(QLatin1Char('/')))
                writeFileAt(folder.file(it.key()), it.value());
        }
        // A kept leftover is named in exactly one box. The last row has no leftover, so no answer
        // is queued for it.
        if (!cleared && !leftover.isEmpty())
            MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Not valid name in the archive, left out :"));

        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
            // A key is gone when it is the leftover itself or lies below it. With left
            // "datiqlm/Z4~part", the key "datiqlm/Z4~part/P/q28" is gone, while
            // "datiqlm/A/P/00000001.c" stays beside left "datiqlm/A/P/00000001.c~part".
            const bool gone = cleared && (it.key() == left || it.key().startsWith(left + '/'));
            if (it.key().endsWith(QLatin1Char('/')))
                QVERIFY2(QFileInfo(folder.file(it.key())).isDir() != gone, qPrintable(it.key()));
            else if (gone)
                QVERIFY2(!QFileInfo::exists(folder.file(it.key())), qPrintable(it.key()));
            else
                QCOMPARE(readFileAt(folder.file(it.key())), it.value());
        }
        // For part folder rows the leftover is not itself a key, so this check proves that the
        // folder went and not only its files.
        if (cleared)
            QVERIFY(!QFileInfo::exists(folder.file(left)));
        QStringList told;
        if (!cleared && !leftover.isEmpty())
            told << QStringLiteral("Not valid name in the archive, left out :\n\n")
                        + QDir::toNativeSeparators(folder.file(left));
        // An exact comparison: no box at all when the leftover is cleared, and none for the last
        // row.
        QCOMPARE(MsgBoxSeam::shownTexts(), told);
        QLM_VERIFY_SEAMS();
    }

    // A program folder that takes no new file (a read-only mount, a folder
    // this user may not write in) is said once, with the real reason, and
    // the start goes on: the archive can be looked at.
    void readOnlyProgramFolderIsSaidOnce_data()
    {
        // err is an errno value, and reason is the standard message text for that code.
        QTest::addColumn<int>("err");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only mount") << int(EROFS) << QStringLiteral("Read-only file system");
        QTest::newRow("folder of another user") << int(EACCES) << QStringLiteral("Permission denied");
    }
    void readOnlyProgramFolderIsSaidOnce()
    {
        QFETCH(int, err);
        QFETCH(QString, reason);
        TestProgramFolder folder;
        folder.makePipe("A", "P");
        // From the access step on, every safe-write step fails with err during the load.
        SafeWriteSeam::failFrom(SafeWriteSeam::Step::Access, err);
        // Only one answer is queued, so a second box would find none.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Nothing can be written"));
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        // Reset right after the load, so the injected failure ends there.
        SafeWriteSeam::reset();
        // The single box gives the reason in brackets, the native program folder path, and says
        // that nothing can be stored.
        QCOMPARE(MsgBoxSeam::shownTexts(),
                 QStringList{QStringLiteral("Nothing can be written in the program folder (")
                             + reason + QStringLiteral("):\n\n")
                             + QDir::toNativeSeparators(folder.path())
                             + QStringLiteral("\n\nThe archive can be looked at, but nothing "
                                              "can be stored.")});
        // The read-only notice uses the exclamation style.
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbExclamation));
        // The frame is shown and the archive still lists pipe P, so looking at the archive works
        // without writes.
        QVERIFY(main.isVisible());
        QCOMPARE(entries(Windows::get<insdati>().List2), QStringList{"P"});
        QLM_VERIFY_SEAMS();
    }

    // The same on a folder that holds no export folders: the folders the
    // start cannot make there are no news after that message, which stays
    // the only one. A file standing where a folder should be is another
    // fault, and is still said.
    void readOnlyFolderWithoutExportFoldersIsSaidOnce_data()
    {
        QTest::addColumn<bool>("fileInPlace");
        QTest::newRow("no ascii folders") << false;
        QTest::newRow("a file named ascii") << true;
    }
    void readOnlyFolderWithoutExportFoldersIsSaidOnce()
    {
        QFETCH(bool, fileInPlace);
        // The folder starts without export folders, while makePipe still provides zone A and pipe
        // P.
        TestProgramFolder folder(false);
        folder.makePipe("A", "P");
        if (fileInPlace)
            folder.writeFile(QStringLiteral("ascii"), "not a folder");
        // Nothing can be made in the folder, as on a read-only mount.
        SafeWriteSeam::failFrom(SafeWriteSeam::Step::Access, EROFS);
        // Making folders fails too, as on a read-only mount.
        SafeWriteSeam::failFrom(SafeWriteSeam::Step::MakeFolder, EROFS);
        QStringList expected{QStringLiteral("Nothing can be written in the program folder "
                                            "(Read-only file system):\n\n")
                             + QDir::toNativeSeparators(folder.path())
                             + QStringLiteral("\n\nThe archive can be looked at, but nothing "
                                              "can be stored.")};
        // A file named ascii adds a box starting "Error n° 75" after the read-only notice. Without
        // that file, the folders that fail to be made raise no box.
        if (fileInPlace)
            expected << QStringLiteral("Error n° 75");
        for (const QString &text : expected)
            MsgBoxSeam::answer(vb::vbOK, text);
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
        SafeWriteSeam::reset();
        QCOMPARE(MsgBoxSeam::shownTexts(), expected);
        // ascii is not a folder in either row: it is absent, or it is the planted file.
        QVERIFY(!QFileInfo(folder.file(QStringLiteral("ascii"))).isDir());
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("ascii/Autostra"))));
        QVERIFY(main.isVisible());
        QCOMPARE(entries(Windows::get<insdati>().List2), QStringList{"P"});
        QLM_VERIFY_SEAMS();
    }

    void headlineIsTheFirstLineOfIntTxt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("headline");
        // The headline is the first line without its CR LF. An empty file gives an empty headline,
        // and without a line end the whole content is used. The byte 0xE8 reads as the single
        // character in the expected value, not as UTF-8.
        QTest::newRow("several lines") << QByteArray("Studio Rossi\r\nsecond\r\n")
                                       << QStringLiteral("Studio Rossi");
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("no line end") << QByteArray("Geo \xe8") << QStringLiteral("Geo è");
    }
    void headlineIsTheFirstLineOfIntTxt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, headline);
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("int.txt"), bytes);
        MDIForm1 main;
        main.MDIForm_Load();
        QCOMPARE(prog().IntestazioneStampa, headline);
        QLM_VERIFY_SEAMS();
    }

    // A headline file or a settings store that is there and cannot be read
    // is said with its error, and the start-up goes on: no headline, the
    // settings as they were, the files untouched.
    void unreadableFileIsSaidAndStartUpGoesOn_data()
    {
        QTest::addColumn<bool>("headline");
        QTest::newRow("int.txt") << true;
        QTest::newRow("settings store") << false;
    }
    void unreadableFileIsSaidAndStartUpGoesOn()
    {
        QFETCH(bool, headline);
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("int.txt"), "Studio Rossi\r\n");
        // The store is saved with port 3 before the start, and save returns 0 here.
        QCOMPARE(SettingsStore::save(settingsAppName(), "Seriale", "Porta", "3"), 0);
        const QString store = SettingsStore::fileFor(settingsAppName());
        // The store's bytes are kept to prove that the failed read changed nothing.
        const QByteArray stored = readFileAt(store);
        // Port 2 is set in memory, so a failed store read shows as the 2 staying.
        prog().PortaSeriale = QStringLiteral("2");
        // readsOf picks the one file whose open-to-read fails with EIO.
        SafeWriteSeam::readsOf(headline ? folder.file(QStringLiteral("int.txt")) : store);
        SafeWriteSeam::failAt(SafeWriteSeam::Step::OpenToRead, EIO);
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 57"));
        MDIForm1 main;
        main.MDIForm_Load();
        SafeWriteSeam::reset();
        // Exactly one box is shown, in the critical style.
        QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Error n° 57")});
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbCritical));
        // Either the headline is empty and port 3 comes from the store, or the headline is read
        // and the port stays 2.
        QCOMPARE(prog().IntestazioneStampa, headline ? QString() : QStringLiteral("Studio Rossi"));
        QCOMPARE(prog().PortaSeriale, headline ? QStringLiteral("3") : QStringLiteral("2"));
        QVERIFY(main.isVisible());
        QCOMPARE(folder.readFile(QStringLiteral("int.txt")), QByteArray("Studio Rossi\r\n"));
        QCOMPARE(readFileAt(store), stored);
        QLM_VERIFY_SEAMS();
    }

    void badImportOptionIsReportedAndStartUpGoesOn()
    {
        TestProgramFolder folder;
        // SIA under Letture is stored as "abc", which the load answers with a box starting "Error
        // n° ". The port stored under Seriale still reaches prog().
        SettingsStore::save(settingsAppName(), "Seriale", "Porta", "3");
        SettingsStore::save(settingsAppName(), "Letture", "SIA", "abc");
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° "));
        MDIForm1 main;
        main.MDIForm_Load();
        QCOMPARE(prog().PortaSeriale, QStringLiteral("3"));
        QVERIFY(main.isVisible());
        QLM_VERIFY_SEAMS();
    }

    void closingAnsweredNoKeepsEverythingOpen()
    {
        TestProgramFolder folder;
        MDIForm1 main;
        main.MDIForm_Load();
        // Queued after the load, so this answer goes to the close question.
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("End of Session\n\nAre you sure ?"));
        // close() returns false when the close is refused.
        QVERIFY(!main.close());
        QVERIFY(main.isVisible());
        QVERIFY(Windows::get<insdati>().isVisible());
        // RispostaMsg keeps the last answer given.
        QCOMPARE(prog().RispostaMsg, int16_t(vb::vbNo));
        // "Quit" asks the same question.
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Are you sure ?"));
        // The text queued with this answer is only a piece of the full message, as the complete
        // text a few lines up shows.
        main.MneuFine->trigger();
        QVERIFY(main.isVisible());
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Are you sure ?"));
        QVERIFY(main.close());
        QCOMPARE(prog().RispostaMsg, int16_t(vb::vbYes));
        QLM_VERIFY_SEAMS();
    }

    void everyWayOutAsks_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("close box") << "frame";
        QTest::newRow("Quit") << "quit";
        QTest::newRow("archive's Close button") << "button";
        QTest::newRow("archive window closed alone") << "archive";
    }
    void everyWayOutAsks()
    {
        QFETCH(QString, way);
        TestProgramFolder folder;
        // Paired with ProgramEnd::unscript() at the end. ended() is checked in between.
        ProgramEnd::script();
        MDIForm1 main;
        main.MDIForm_Load();
        insdati &archive = Windows::get<insdati>();
        // Applies the way out chosen by the row. "archive" closes only the archive window.
        const auto leave = [&] {
            if (way == QLatin1String("frame"))
                main.close();
            else if (way == QLatin1String("quit"))
                main.MneuFine->trigger();
            else if (way == QLatin1String("button"))
                QTest::mouseClick(archive.Command5, Qt::LeftButton);
            else
                archive.close();
        };
        // After No every window stays, the archive is still the central widget, and the program
        // has not ended.
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("End of Session\n\nAre you sure ?"));
        leave();
        QVERIFY(main.isVisible());
        QVERIFY(archive.isVisible());
        QCOMPARE(main.centralWidget(), static_cast<QWidget *>(&archive));
        QVERIFY(!ProgramEnd::ended());
        QCOMPARE(prog().RispostaMsg, int16_t(vb::vbNo));
        // Yes lets the frame close.
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Are you sure ?"));
        leave();
        // After Yes the frame is hidden.
        QVERIFY(!main.isVisible());
        QCOMPARE(prog().RispostaMsg, int16_t(vb::vbYes));
        ProgramEnd::unscript();
        QLM_VERIFY_SEAMS();
    }

    void mainWindowIsCentredAtItsRealSize()
    {
        // Any screen but 640 x 480: a window of at least 9900 x 8300 twips,
        // grown to hold the archive window and centred on the screen.
        TestProgramFolder folder;
        MDIForm1 main;
        main.MDIForm_Load();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Class 0 (640x480) opens maximised, so this test needs a screen of any other size.
        QVERIFY(ClasseSchermo(screen.size()) != 0);
        QVERIFY(!main.isMaximized());
        // At 15 twips per pixel, 9900 / 15 = 660 and 8300 / 15 = 553, with integer division
        // dropping the third of a pixel.
        QVERIFY(main.width() >= 9900 / 15);
        QVERIFY(main.height() >= 8300 / 15);
        const QSize archiveNeeds = Windows::get<insdati>().minimumSizeHint();
        // The frame has grown so that its central area is at least as wide as the archive window
        // needs.
        QVERIFY(main.centralWidget()->width() >= archiveNeeds.width());
        // Centred to within the few pixels of a window frame.
        const QPoint off = main.geometry().center() - screen.center();
        QVERIFY2(qAbs(off.x()) <= 3 && qAbs(off.y()) <= 3,
                 qPrintable(QStringLiteral("off centre by %1, %2").arg(off.x()).arg(off.y())));
        QLM_VERIFY_SEAMS();
    }

    void questionBoxIsYesNoWithQuestionIcon()
    {
        TestProgramFolder folder;
        MDIForm1 main;
        MsgBoxSeam::answer(vb::vbNo);
        // Called directly with no load before it, and exactly one box must appear.
        main.MDIForm_QueryUnload();
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const auto shown = MsgBoxSeam::shown().first();
        // The style combines the Yes/No buttons with the question icon flag.
        QCOMPARE(shown.style, int(vb::vbYesNo | vb::vbQuestion));
        QCOMPARE(shown.title, QStringLiteral("Varnok For Windows"));
        QLM_VERIFY_SEAMS();
    }
};

// Registers the test class. The moc include is needed because a Q_OBJECT class is declared in this
// .cpp file.
QLM_REGISTER_TEST(TestStartup)
#include "tst_startup.moc"
