/*
 * Tests the headline editor opened from the main window's menu, plus the about box and the printer
 * set-up reached from the same window. Each test first makes a TestProgramFolder, then drives the
 * editor one of two ways: through the menu, with ModalSeam::onOpen acting inside the modal window,
 * or by building FrmInt directly and calling its click handlers. Failures of safe writing and
 * message-box answers are scripted on seams before the call. The write seam is reset after the
 * call, and every test ends with QLM_VERIFY_SEAMS.
 */
#include "testmain.h"
#include "testsupport.h"

#include "common/programvalues.h"
#include "common/safewrite.h"
#include "shell/frmint.h"
#include "shell/inf.h"
#include "shell/mdiform1.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>

class TestFrmInt : public QObject {
    Q_OBJECT
private slots:
    void openingWithoutIntTxtCreatesItEmpty()
    {
        TestProgramFolder folder;
        MDIForm1 main;
        // The handler is registered before the menu is triggered, because the checks and the click
        // must run while the editor is open.
        ModalSeam::onOpen(QStringLiteral("FrmInt"), [](QWidget *w) {
            auto *editor = qobject_cast<FrmInt *>(w);
            QVERIFY(editor->TxtInt->text().isEmpty());
            QTest::mouseClick(editor->findChild<QPushButton *>("cmdAnnulla"), Qt::LeftButton);
        });
        main.MenuInt->trigger();
        // Merely opening the editor with no int.txt creates it with zero bytes, even though the
        // operator cancelled.
        QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("int.txt"))));
        QCOMPARE(folder.readFile(QStringLiteral("int.txt")), QByteArray());
        QCOMPARE(prog().IntestazioneStampa, QString());
        QLM_VERIFY_SEAMS();
    }

    void okReplacesTheFileWithOneLine()
    {
        TestProgramFolder folder;
        // The file has two lines; the editor shows only the first, and Ok replaces both with a
        // single line.
        folder.writeFile(QStringLiteral("int.txt"), "Old headline\r\nsecond line\r\n");
        prog().IntestazioneStampa = QStringLiteral("something else");
        MDIForm1 main;
        ModalSeam::onOpen(QStringLiteral("FrmInt"), [](QWidget *w) {
            auto *editor = qobject_cast<FrmInt *>(w);
            // The editor shows the file, not the headline in memory.
            QCOMPARE(editor->TxtInt->text(), QStringLiteral("Old headline"));
            // The accented letter shows how the file is encoded: the check below expects à as the
            // single byte 0xE0, followed by a CRLF line end.
            editor->TxtInt->setText(QStringLiteral("Geotecnica Città"));
            QTest::mouseClick(editor->cmdOk, Qt::LeftButton);
        });
        main.MenuInt->trigger();
        QCOMPARE(folder.readFile(QStringLiteral("int.txt")), QByteArray("Geotecnica Citt\xe0\r\n"));
        QCOMPARE(prog().IntestazioneStampa, QStringLiteral("Geotecnica Città"));
        QLM_VERIFY_SEAMS();
    }

    // A full disk when "&Ok" stores the headline: told, the file and the
    // headline in memory as they were, the editor still open.
    void fullDiskKeepsTheHeadline()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("int.txt"), "Old headline\r\n");
        prog().IntestazioneStampa = QStringLiteral("Old headline");
        FrmInt editor;
        editor.TxtInt->setText(QStringLiteral("New"));
        // The failure comes at Close, after the bytes are written, so the old file must survive a
        // write that fails late; ENOSPC is the full-disk error.
        SafeWriteSeam::failAt(SafeWriteSeam::Step::Close, ENOSPC);
        // The answer is queued before the click that shows the box.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 61"));
        editor.cmdOk_Click();
        // Reset right after the click so this failure reaches no later step.
        SafeWriteSeam::reset();
        QCOMPARE(folder.readFile(QStringLiteral("int.txt")), QByteArray("Old headline\r\n"));
        QCOMPARE(prog().IntestazioneStampa, QStringLiteral("Old headline"));
        // A result of 0 means the dialog was not accepted, so the editor stays open.
        QCOMPARE(editor.result(), 0);
        QLM_VERIFY_SEAMS();
    }

    // A headline file that cannot be read is said when the editor opens:
    // the box stays empty rather than show an empty headline as the
    // file's, and the file is left as it is.
    void unreadableHeadlineIsSaid()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("int.txt"), "Old headline\r\n");
        prog().IntestazioneStampa = QStringLiteral("Old headline");
        MDIForm1 main;
        // Limits the read failure to int.txt, so the headline read when the editor opens gets EIO.
        SafeWriteSeam::readsOf(folder.file(QStringLiteral("int.txt")));
        SafeWriteSeam::failAt(SafeWriteSeam::Step::OpenToRead, EIO);
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 57"));
        ModalSeam::onOpen(QStringLiteral("FrmInt"), [](QWidget *w) {
            auto *editor = qobject_cast<FrmInt *>(w);
            QVERIFY(editor->TxtInt->text().isEmpty());
            QTest::mouseClick(editor->findChild<QPushButton *>("cmdAnnulla"), Qt::LeftButton);
        });
        main.MenuInt->trigger();
        SafeWriteSeam::reset();
        QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Error n° 57")});
        // A read error is shown with the critical style, not a plain notice.
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbCritical));
        QCOMPARE(folder.readFile(QStringLiteral("int.txt")), QByteArray("Old headline\r\n"));
        QCOMPARE(prog().IntestazioneStampa, QStringLiteral("Old headline"));
        QLM_VERIFY_SEAMS();
    }

    void emptyHeadlineIsAnEmptyLine()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("int.txt"), "Old\r\n");
        FrmInt editor;
        // An empty box stores a bare CRLF rather than an empty file.
        editor.TxtInt->clear();
        editor.cmdOk_Click();
        QCOMPARE(folder.readFile(QStringLiteral("int.txt")), QByteArray("\r\n"));
        QLM_VERIFY_SEAMS();
    }

    void cancelChangesNothing()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("int.txt"), "Kept\r\n");
        prog().IntestazioneStampa = QStringLiteral("Kept");
        FrmInt editor;
        editor.TxtInt->setText(QStringLiteral("Typed"));
        editor.cmdAnnulla_Click();
        QCOMPARE(folder.readFile(QStringLiteral("int.txt")), QByteArray("Kept\r\n"));
        QCOMPARE(prog().IntestazioneStampa, QStringLiteral("Kept"));
        QLM_VERIFY_SEAMS();
    }

    void headlineIsLimitedTo130Characters()
    {
        TestProgramFolder folder;
        FrmInt editor;
        // The limit is set on the box itself, so typing stops at 130 characters.
        QCOMPARE(editor.TxtInt->maxLength(), 130);
        QLM_VERIFY_SEAMS();
    }

    void aboutBoxClosesOnItsButton()
    {
        TestProgramFolder folder;
        MDIForm1 main;
        main.item_inf->trigger();
        auto *box = main.findChild<inf *>(QStringLiteral("inf"));
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Informazioni su VarnokWin"));
        // QPointer goes null only when the box is deleted, so QTRY_VERIFY waits until closing
        // deletes it, not merely hides it.
        QPointer<inf> guard(box);
        QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        QLM_VERIFY_SEAMS();
    }

    void printerSetUpIsShownAndItsOutcomeIgnored()
    {
        TestProgramFolder folder;
        MDIForm1 main;
        // The dialog answers as cancelled; only the number of dialogs shown and the set-up flag
        // are checked, so the outcome changes nothing.
        CommonDialogSeam::answerPrinter(false);
        main.MenuStamp->trigger();
        QCOMPARE(CommonDialogSeam::printerDialogsShown(), 1);
        QCOMPARE(main.PrintDialog1->Flags, CommonDialog::cdlPDPrintSetup);
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestFrmInt)
#include "tst_frmint.moc"
