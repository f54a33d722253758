// The report file dialog: its opening state, the 8.3 name test, the two
// questions before an existing file is chosen, the folder and drive lists,
// and the path it hands back.
#include "testmain.h"
#include "testsupport.h"

#include "common/paths.h"
#include "platform/msgbox.h"
#include "readings/filestampa.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QString asciiFolder(const TestProgramFolder &tf)
{
    return QDir::cleanPath(tf.file(QStringLiteral("ascii")));
}

void type(FileStampa &d, const QString &name)
{
    d.TxtNomeFile->clear();
    QTest::keyClicks(d.TxtNomeFile, name);
}

void pressOk(FileStampa &d)
{
    QPushButton *ok = d.findChild<QPushButton *>(QStringLiteral("CmdOper_1"));
    QVERIFY(ok && ok->isEnabled());
    ok->click();
}

} // namespace

class TestFileStampa : public QObject {
    Q_OBJECT

private slots:
    void opening();
    void okFollowsTheName();
    void refusedNames_data();
    void refusedNames();
    void newFile();
    void existingFile_data();
    void existingFile();
    void closingChoosesNothing();
    void fileTestFailureIsRefused();
    void rootFolderTakesOneSeparator();
    void folderList();
    void driveNotAvailable();
    void drivesFromTheList();
    void driveThatDoesNotAnswer();
};

void TestFileStampa::opening()
{
    TestProgramFolder tf;
    FileStampa d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.objectName(), QStringLiteral("FileStampa"));
    QCOMPARE(d.windowTitle(), QStringLiteral("File"));
    QCOMPARE(d.LblDisplay->text(), QStringLiteral("File Name"));
    QCOMPARE(d.CmdOper[0]->text(), QStringLiteral("&Cancel"));
    QCOMPARE(d.CmdOper[1]->text(), QStringLiteral("&OK"));
    QCOMPARE(d.Dir1->path(), asciiFolder(tf));
    QCOMPARE(d.Drive1->currentData().toString(), FileStampa::driveOf(asciiFolder(tf)));
    QVERIFY(d.TxtNomeFile->text().isEmpty());
    QVERIFY(!d.CmdOper[1]->isEnabled());
    QCOMPARE(QApplication::focusWidget(), d.TxtNomeFile);
    QVERIFY(d.psNomeFile().isEmpty());
}

void TestFileStampa::okFollowsTheName()
{
    TestProgramFolder tf;
    FileStampa d;
    QTest::keyClicks(d.TxtNomeFile, QStringLiteral("R"));
    QVERIFY(d.CmdOper[1]->isEnabled());
    QTest::keyClick(d.TxtNomeFile, Qt::Key_Backspace);
    QVERIFY(!d.CmdOper[1]->isEnabled());
}

void TestFileStampa::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("nine before the dot") << "ABCDEFGHI.T";
    QTest::newRow("blank") << "A B.TXT";
    QTest::newRow("no extension") << "REPORT";
    QTest::newRow("extension of four") << "A.TXTX";
    // Names that would point elsewhere than one file of the folder.
    QTest::newRow("folder separator") << "a/b.txt";
    QTest::newRow("backslash") << "a\\b.txt";
    QTest::newRow("wildcard") << "*.TXT";
}

// A refused name stays in the box, selected, and the dialog stays open.
void TestFileStampa::refusedNames()
{
    QFETCH(QString, name);
    TestProgramFolder tf;
    FileStampa d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    type(d, name);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Invalid file name !"));
    pressOk(d);
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbInformation));
    QVERIFY(d.isVisible());
    QCOMPARE(d.TxtNomeFile->text(), name);
    QCOMPARE(d.TxtNomeFile->selectedText(), name);
    QVERIFY(d.psNomeFile().isEmpty());
    QLM_VERIFY_SEAMS();
}

void TestFileStampa::newFile()
{
    TestProgramFolder tf;
    FileStampa d;
    d.show();
    type(d, QStringLiteral("REP.TXT"));
    pressOk(d);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.psNomeFile(), asciiFolder(tf) + QStringLiteral("/REP.TXT"));
    // The dialog only chooses: no file is made.
    QVERIFY(!QFile::exists(d.psNomeFile()));
    QLM_VERIFY_SEAMS();
}

void TestFileStampa::existingFile_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second"); // 0: not asked
    QTest::addColumn<bool>("chosen");
    QTest::newRow("no at the first question") << int(vb::vbNo) << 0 << false;
    QTest::newRow("no at the second question") << int(vb::vbYes) << int(vb::vbNo) << false;
    QTest::newRow("yes twice") << int(vb::vbYes) << int(vb::vbYes) << true;
}

void TestFileStampa::existingFile()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, chosen);
    TestProgramFolder tf;
    tf.writeFile(QStringLiteral("ascii/REP.TXT"), "kept");
    FileStampa d;
    d.show();
    type(d, QStringLiteral("REP.TXT"));
    MsgBoxSeam::answer(first, QStringLiteral("already existing!"));
    if (second)
        MsgBoxSeam::answer(second, QStringLiteral("will be rewritten"));
    pressOk(d);

    QStringList expected{QStringLiteral("File REP.TXT already existing!\n\nDo you want to continue ?")};
    if (second)
        expected << QStringLiteral("File REP.TXT will be rewritten !\n\nAre you sure ?");
    QCOMPARE(MsgBoxSeam::shownTexts(), expected);
    for (const MsgBoxSeam::Shown &s : MsgBoxSeam::shown())
        QCOMPARE(s.style, int(vb::vbQuestion | vb::vbYesNo));
    QCOMPARE(d.isVisible(), !chosen);
    QCOMPARE(d.TxtNomeFile->text(), QStringLiteral("REP.TXT"));
    QCOMPARE(d.psNomeFile(), chosen ? asciiFolder(tf) + QStringLiteral("/REP.TXT") : QString());
    QCOMPARE(tf.readFile(QStringLiteral("ascii/REP.TXT")), QByteArray("kept"));
    QLM_VERIFY_SEAMS();
}

// The window's own close button, after an earlier confirmed choice on the
// same dialog, hands back nothing.
void TestFileStampa::closingChoosesNothing()
{
    TestProgramFolder tf;
    FileStampa d;
    d.show();
    type(d, QStringLiteral("REP.TXT"));
    pressOk(d);
    QVERIFY(!d.psNomeFile().isEmpty());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.close();
    QVERIFY(!d.isVisible());
    QVERIFY(d.psNomeFile().isEmpty());

    d.show();
    type(d, QStringLiteral("REP.TXT"));
    d.findChild<QPushButton *>(QStringLiteral("CmdOper_0"))->click();
    QVERIFY(!d.isVisible());
    QVERIFY(d.psNomeFile().isEmpty());
    QLM_VERIFY_SEAMS();
}

// The file test fails (the folder shown has gone since): the name is
// refused with the critical icon and the dialog stays open.
void TestFileStampa::fileTestFailureIsRefused()
{
    TestProgramFolder tf;
    QDir(tf.path()).mkpath(QStringLiteral("ascii/gone"));
    FileStampa d;
    QVERIFY(d.Dir1->setPath(tf.file(QStringLiteral("ascii/gone"))));
    d.show();
    QVERIFY(QDir(tf.file(QStringLiteral("ascii/gone"))).removeRecursively());
    type(d, QStringLiteral("REP.TXT"));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Invalid file name !"));
    pressOk(d);
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbCritical));
    QVERIFY(d.isVisible());
    QCOMPARE(d.TxtNomeFile->text(), QStringLiteral("REP.TXT"));
    QVERIFY(d.psNomeFile().isEmpty());
    QLM_VERIFY_SEAMS();
}

void TestFileStampa::rootFolderTakesOneSeparator()
{
    TestProgramFolder tf;
    FileStampa d;
    QVERIFY(d.Dir1->setPath(QDir::rootPath()));
    QCOMPARE(d.Dir1->path(), QDir::rootPath());
    d.show();
    type(d, QStringLiteral("QLMREP.TXT"));
    if (QFile::exists(QDir::rootPath() + QStringLiteral("QLMREP.TXT")))
        QSKIP("a report of that name stands in the root folder");
    pressOk(d);
    QCOMPARE(d.psNomeFile(), QDir::rootPath() + QStringLiteral("QLMREP.TXT"));
    QLM_VERIFY_SEAMS();
}

// The folder list shows the folders down to the current one and its
// sub-folders; activating one moves there; the path chosen follows it.
void TestFileStampa::folderList()
{
    TestProgramFolder tf;
    QDir(tf.path()).mkpath(QStringLiteral("ascii/clients/north"));
    FileStampa d;
    d.show();
    QStringList entries;
    for (int i = 0; i < d.Dir1->count(); ++i)
        entries << d.Dir1->item(i)->text().trimmed();
    QVERIFY(entries.contains(QStringLiteral("ascii")));
    QVERIFY(entries.contains(QStringLiteral("clients")));
    QVERIFY(entries.contains(QStringLiteral("Autostra")));
    QCOMPARE(d.Dir1->currentItem()->text().trimmed(), QStringLiteral("ascii"));

    QListWidgetItem *clients = d.Dir1->findItems(QStringLiteral("clients"), Qt::MatchEndsWith).value(0);
    QVERIFY(clients);
    emit d.Dir1->itemActivated(clients);
    QCOMPARE(d.Dir1->path(), asciiFolder(tf) + QStringLiteral("/clients"));
    QVERIFY(!d.Dir1->findItems(QStringLiteral("north"), Qt::MatchEndsWith).isEmpty());
    // Back up to the parent through its entry.
    emit d.Dir1->itemActivated(d.Dir1->findItems(QStringLiteral("ascii"), Qt::MatchEndsWith).value(0));
    QCOMPARE(d.Dir1->path(), asciiFolder(tf));
    QVERIFY(!d.Dir1->setPath(tf.file(QStringLiteral("missing"))));
    QCOMPARE(d.Dir1->path(), asciiFolder(tf));

    emit d.Dir1->itemActivated(d.Dir1->findItems(QStringLiteral("clients"), Qt::MatchEndsWith).value(0));
    type(d, QStringLiteral("A.B"));
    pressOk(d);
    QCOMPARE(d.psNomeFile(), asciiFolder(tf) + QStringLiteral("/clients/A.B"));
    QLM_VERIFY_SEAMS();
}

// A drive that cannot be read (a volume gone since the list was filled)
// gives its message and leaves the folder where it was.
void TestFileStampa::driveNotAvailable()
{
    TestProgramFolder tf;
    FileStampa d;
    d.show();
    const QString before = d.Drive1->currentData().toString();
    const QString gone = tf.file(QStringLiteral("unmounted"));
    d.Drive1->addItem(QDir::toNativeSeparators(gone), gone);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Drive not available"));
    d.Drive1->setCurrentIndex(d.Drive1->count() - 1);
    const MsgBoxSeam::Shown shown = MsgBoxSeam::shown().last();
    QCOMPARE(shown.text, QStringLiteral("Drive not available"));
    QCOMPARE(shown.title, QStringLiteral("Select floppy"));
    QCOMPARE(shown.style, int(vb::vbInformation));
    QCOMPARE(d.Dir1->path(), asciiFolder(tf));
    QCOMPARE(d.Drive1->currentData().toString(), before);

    // A readable drive takes the folder list to its root.
    QDir(tf.path()).mkpath(QStringLiteral("volume"));
    const QString volume = QDir::cleanPath(tf.file(QStringLiteral("volume")));
    d.Drive1->addItem(volume, volume);
    d.Drive1->setCurrentIndex(d.Drive1->count() - 1);
    QCOMPARE(d.Dir1->path(), volume);
    // Back on the first drive, the folder shown there before.
    d.Drive1->setCurrentIndex(d.Drive1->findData(before));
    QCOMPARE(d.Dir1->path(), asciiFolder(tf));
    QLM_VERIFY_SEAMS();
}

// The drive list is the machine's list of drives as the drive layer gives
// it, and opening the dialog looks at none of them.
void TestFileStampa::drivesFromTheList()
{
    TestProgramFolder tf;
    const QString media = QStringLiteral("/media/anna/USB STICK");
    DrivesSeam::setDrives({QStringLiteral("/"), media, QStringLiteral("/mnt/office")});
    QStringList looked;
    DrivesSeam::setLook([&](const QString &folder, Drives::Done) { looked << folder; });
    FileStampa d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QStringList drives, shown;
    for (int i = 0; i < d.Drive1->count(); ++i) {
        drives << d.Drive1->itemData(i).toString();
        shown << d.Drive1->itemText(i);
    }
    QCOMPARE(drives, (QStringList{"/", media, "/mnt/office"}));
    QCOMPARE(shown, drives);
    QCOMPARE(d.Drive1->currentData().toString(), QStringLiteral("/"));
    QCOMPARE(d.Dir1->path(), asciiFolder(tf));
    QCOMPARE(looked, QStringList());
    QLM_VERIFY_SEAMS();
}

// A share whose server no longer answers: picking it gives the drive
// error once the wait is over; the dialog answered all along, and goes on
// as before.
void TestFileStampa::driveThatDoesNotAnswer()
{
    TestProgramFolder tf;
    const QString office = QStringLiteral("/mnt/office");
    DrivesSeam::setDrives({QStringLiteral("/"), office});
    QStringList looked;
    DrivesSeam::setLook([&](const QString &folder, Drives::Done) { looked << folder; });
    FileStampa d;
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QCOMPARE(d.Drive1->currentData().toString(), QStringLiteral("/"));

    // What the event loop does while the drive is asked.
    bool answeredMeanwhile = false;
    QTimer::singleShot(0, &d, [&] {
        answeredMeanwhile = looked == QStringList{office} && MsgBoxSeam::shown().isEmpty()
                            && d.isVisible() && !d.isEnabled();
    });
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Drive not available"));
    d.Drive1->setFocus();
    QTest::keyClick(d.Drive1, Qt::Key_Down);

    QCOMPARE(looked, QStringList{office});
    QVERIFY(answeredMeanwhile);
    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    const MsgBoxSeam::Shown shown = MsgBoxSeam::shown().last();
    QCOMPARE(shown.text, QStringLiteral("Drive not available"));
    QCOMPARE(shown.title, QStringLiteral("Select floppy"));
    QCOMPARE(shown.style, int(vb::vbInformation));
    QCOMPARE(d.Drive1->currentData().toString(), QStringLiteral("/"));
    QCOMPARE(d.Dir1->path(), asciiFolder(tf));
    // The dialog takes the operator's input again.
    QVERIFY(d.isEnabled());
    type(d, QStringLiteral("REP.TXT"));
    pressOk(d);
    QCOMPARE(d.psNomeFile(), asciiFolder(tf) + QStringLiteral("/REP.TXT"));
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestFileStampa)
#include "tst_filestampa.moc"
