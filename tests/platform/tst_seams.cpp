/*
 * Tests the three test seams through which the platform layer opens message boxes, modal windows
 * and the print and open-file dialogs. In one mode a seam gives scripted answers and records what
 * was shown. In the other the real Qt dialog opens and an action registered by window name drives
 * it while it is up. Each test that scripts a seam checks with QLM_VERIFY_SEAMS that nothing was
 * left unused or unexpected. cleanup() unscripts all three seams after every test function, so one
 * test's queue never answers another's dialog.
 */
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "platform/commondialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestSeams : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and after each data row, pass or fail, so a
    // failed test cannot leave answers queued for the next one.
    void cleanup();

    void msgBoxScriptedAnswers();
    void msgBoxWrongExpectation();
    void msgBoxUnexpected_data();
    void msgBoxUnexpected();
    void msgBoxErrorNumberAndBeep();
    void msgBoxReal_data();
    void msgBoxReal();
    void msgBoxEnter_data();
    void msgBoxEnter();

    void modalActionAccepts();
    void modalCustomResult();
    void modalLeftOpen();
    void modalUnhandled();
    void modalNested();

    void printerDialog_data();
    void printerDialog();
    void openDialog();
    void openDialogReal();
    void printerSetUpReal();
    void printerDialogOffersNoPageRange_data();
    void printerDialogOffersNoPageRange();
};

void TestSeams::cleanup()
{
    MsgBoxSeam::unscript();
    ModalSeam::unscript();
    CommonDialogSeam::unscript();
}

void TestSeams::msgBoxScriptedAnswers()
{
    TestProgramFolder folder(false);
    // Answers are used in the order they are queued; the optional second argument is a piece of
    // the text the box is expected to show, here matched by "Do you want to exit?".
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("exit"));
    MsgBoxSeam::answer(vb::vbOK);
    QCOMPARE(MsgBox(QStringLiteral("Do you want to exit?"), vb::vbYesNo | vb::vbQuestion), int(vb::vbYes));
    QCOMPARE(MsgBox(QStringLiteral("Saved"), vb::vbOKOnly, QStringLiteral("Data")), int(vb::vbOK));

    const QList<MsgBoxSeam::Shown> shown = MsgBoxSeam::shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QStringLiteral("Do you want to exit?"));
    QCOMPARE(shown[0].style, vb::vbYesNo | vb::vbQuestion);
    // With no title given, the box takes the application's default title, the same one the real
    // box shows in msgBoxReal.
    QCOMPARE(shown[0].title, QStringLiteral("Varnok For Windows"));
    QCOMPARE(shown[1].title, QStringLiteral("Data"));
    QCOMPARE(MsgBoxSeam::shownTexts(), (QStringList{"Do you want to exit?", "Saved"}));
    QLM_VERIFY_SEAMS();
}

void TestSeams::msgBoxWrongExpectation()
{
    TestProgramFolder folder(false);
    // The expected text "Delete" does not occur in "Exit?", yet the queued answer is still given;
    // the mismatch is only recorded in unexpected(), with the expected text in the entry.
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Delete"));
    QCOMPARE(MsgBox(QStringLiteral("Exit?"), vb::vbYesNo), int(vb::vbYes));
    QCOMPARE(MsgBoxSeam::unexpected().size(), 1);
    QVERIFY(MsgBoxSeam::unexpected().first().contains(QLatin1String("Delete")));
}

void TestSeams::msgBoxUnexpected_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK only") << int(vb::vbOKOnly | vb::vbCritical) << int(vb::vbOK);
    QTest::newRow("OK Cancel") << int(vb::vbOKCancel) << int(vb::vbCancel);
    QTest::newRow("Yes No") << int(vb::vbYesNo | vb::vbQuestion) << int(vb::vbNo);
    QTest::newRow("Yes No Cancel") << int(vb::vbYesNoCancel) << int(vb::vbNo);
}

// With nothing scripted, the box is still answered and recorded as unexpected. The answer depends
// on the buttons, as the data rows show: OK for OK only, Cancel for OK/Cancel, No for both Yes/No
// styles.
void TestSeams::msgBoxUnexpected()
{
    QFETCH(int, style);
    QFETCH(int, answer);
    TestProgramFolder folder(false);
    QCOMPARE(MsgBox(QStringLiteral("Surprise"), style), answer);
    QCOMPARE(MsgBoxSeam::unexpected(), QStringList{"Surprise"});
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{"Surprise"});
    // clear() empties both the unexpected list and the record of shown boxes, so the later
    // QLM_VERIFY_SEAMS checks of other tests start from nothing.
    MsgBoxSeam::clear();
    QVERIFY(MsgBoxSeam::unexpected().isEmpty());
    QVERIFY(MsgBoxSeam::shown().isEmpty());
}

void TestSeams::msgBoxErrorNumberAndBeep()
{
    TestProgramFolder folder(false);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 76"));
    // showErrorNumber goes through MsgBox, so the scripted answer is used; its text comes from
    // errorMessage(76), with a critical icon and the application title.
    showErrorNumber(76);
    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    QCOMPARE(MsgBoxSeam::shown().first().text, errorMessage(76));
    QVERIFY(MsgBoxSeam::shown().first().style & vb::vbCritical);
    QCOMPARE(MsgBoxSeam::shown().first().title, applicationTitle());

    // Beeps are only counted here; clear() sets the count back to zero, as the last check shows.
    QCOMPARE(MsgBoxSeam::beeps(), 0);
    beep();
    beep();
    QCOMPARE(MsgBoxSeam::beeps(), 2);
    QLM_VERIFY_SEAMS();
    MsgBoxSeam::clear();
    QCOMPARE(MsgBoxSeam::beeps(), 0);
}

void TestSeams::msgBoxReal_data()
{
    // The real box, driven as the operator would: its buttons, its icon,
    // and the answer code of the button pressed (or of Escape).
    QTest::addColumn<int>("style");
    // Zero cannot be a standard button, so it marks the rows where Escape is pressed instead of a
    // button.
    QTest::addColumn<int>("press"); // a QMessageBox::StandardButton, or 0 for Escape
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("answer");

    const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel, yes = QMessageBox::Yes,
              no = QMessageBox::No;
    // The style's icon bit picks the QMessageBox icon: critical gives Critical, information gives
    // Information, exclamation gives Warning, question gives Question, and none gives NoIcon.
    QTest::newRow("OK, critical") << int(vb::vbOKOnly | vb::vbCritical) << ok << ok
                                  << int(QMessageBox::Critical) << int(vb::vbOK);
    // With a single OK button, Escape still returns vbOK. On Yes/No further down, Escape gives
    // vbNo.
    QTest::newRow("OK by Escape") << int(vb::vbOKOnly | vb::vbInformation) << 0 << ok
                                  << int(QMessageBox::Information) << int(vb::vbOK);
    QTest::newRow("OK Cancel, Cancel") << int(vb::vbOKCancel | vb::vbExclamation) << cancel
                                       << (ok | cancel) << int(QMessageBox::Warning)
                                       << int(vb::vbCancel);
    QTest::newRow("Yes No, Yes") << int(vb::vbYesNo | vb::vbQuestion) << yes << (yes | no)
                                 << int(QMessageBox::Question) << int(vb::vbYes);
    QTest::newRow("Yes No, No") << int(vb::vbYesNo | vb::vbQuestion) << no << (yes | no)
                                << int(QMessageBox::Question) << int(vb::vbNo);
    QTest::newRow("Yes No by Escape") << int(vb::vbYesNo) << 0 << (yes | no)
                                      << int(QMessageBox::NoIcon) << int(vb::vbNo);
    QTest::newRow("Yes No Cancel, Cancel") << int(vb::vbYesNoCancel | vb::vbQuestion) << cancel
                                           << (yes | no | cancel) << int(QMessageBox::Question)
                                           << int(vb::vbCancel);
}

void TestSeams::msgBoxReal()
{
    QFETCH(int, style);
    QFETCH(int, press);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, answer);
    // unscript() lets the real QMessageBox open instead of a scripted answer.
    MsgBoxSeam::unscript();

    QString title, text;
    int seenButtons = -1, seenIcon = -1;
    // A zero timer fires only once MsgBox has entered the box's modal event loop, so the active
    // modal widget is the box itself. If it is not a QMessageBox, the captures stay empty or -1
    // and the comparisons below fail.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        seenButtons = int(box->standardButtons());
        seenIcon = int(box->icon());
        if (press)
            box->button(QMessageBox::StandardButton(press))->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    const int got = MsgBox(QStringLiteral("Question?"), style);
    QCOMPARE(title, QStringLiteral("Varnok For Windows"));
    QCOMPARE(text, QStringLiteral("Question?"));
    QCOMPARE(seenButtons, buttons);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(got, answer);
}

void TestSeams::msgBoxEnter_data()
{
    // The button Enter presses: the first, unless the style names another;
    // one beyond the box's buttons is the first again.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(vb::vbOKOnly) << int(vb::vbOK);
    // Example: OK only with the second button named has no second button, so Enter falls back to
    // the first and gives vbOK.
    QTest::newRow("OK, second named") << int(vb::vbOKOnly | vb::vbDefaultButton2) << int(vb::vbOK);
    QTest::newRow("OK Cancel") << int(vb::vbOKCancel) << int(vb::vbOK);
    QTest::newRow("OK Cancel, second") << int(vb::vbOKCancel | vb::vbDefaultButton2)
                                       << int(vb::vbCancel);
    QTest::newRow("Yes No") << int(vb::vbYesNo | vb::vbQuestion) << int(vb::vbYes);
    QTest::newRow("Yes No, second") << int(vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2)
                                    << int(vb::vbNo);
    // Example: two buttons, the third named; that is beyond the box, so Enter presses Yes.
    QTest::newRow("Yes No, third named") << int(vb::vbYesNo | vb::vbDefaultButton3) << int(vb::vbYes);
    QTest::newRow("Yes No Cancel, second") << int(vb::vbYesNoCancel | vb::vbDefaultButton2)
                                           << int(vb::vbNo);
    QTest::newRow("Yes No Cancel, third") << int(vb::vbYesNoCancel | vb::vbExclamation
                                                 | vb::vbDefaultButton3)
                                          << int(vb::vbCancel);
}

void TestSeams::msgBoxEnter()
{
    QFETCH(int, style);
    QFETCH(int, answer);
    TestProgramFolder folder(false);

    // Scripted: Enter queued, the default's answer given and recorded.
    MsgBoxSeam::pressEnter(QStringLiteral("Question?"));
    QCOMPARE(MsgBox(QStringLiteral("Question?"), style), answer);
    QCOMPARE(MsgBoxSeam::shown().value(0).defaultAnswer, answer);
    QLM_VERIFY_SEAMS();

    // The real box, Enter pressed where the focus stands as it opens.
    MsgBoxSeam::unscript();
    // The real box is driven by the modal seam under the name "MsgBox". Return goes to the focus
    // widget only if it lies inside the box, otherwise to the box. This makes the check cover
    // where the box puts its focus as it opens.
    ModalSeam::onOpen(QStringLiteral("MsgBox"), [](QWidget *box) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
    });
    QCOMPARE(MsgBox(QStringLiteral("Question?"), style), answer);
    QCOMPARE(ModalSeam::opened(), QStringList{"MsgBox"});
    QLM_VERIFY_SEAMS();
}

namespace {
// Builds an unshown dialog whose object name is the key ModalSeam matches actions by, holding a
// line edit named "TxtInt" that actions can fill. Without a parent the caller owns it, hence the
// unique_ptr at each use.
QDialog *makeDialog(const QString &name, QWidget *parent = nullptr)
{
    auto *d = new QDialog(parent);
    d->setObjectName(name);
    auto *edit = new QLineEdit(d);
    edit->setObjectName(QStringLiteral("TxtInt"));
    return d;
}
} // namespace

void TestSeams::modalActionAccepts()
{
    TestProgramFolder folder(false);
    std::unique_ptr<QDialog> d(makeDialog(QStringLiteral("FrmInt")));
    bool wasVisible = false;
    // The action runs while the dialog is shown (wasVisible checks it), and it must end the dialog
    // itself, here by accept().
    ModalSeam::onOpen(QStringLiteral("FrmInt"), [&](QWidget *w) {
        wasVisible = w->isVisible();
        w->findChild<QLineEdit *>(QStringLiteral("TxtInt"))->setText(QStringLiteral("Headline"));
        qobject_cast<QDialog *>(w)->accept();
    });
    QCOMPARE(execModal(d.get()), int(QDialog::Accepted));
    QVERIFY(wasVisible);
    // The text typed by the action is still there after execModal returns, because the dialog is
    // hidden, not deleted.
    QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("TxtInt"))->text(), QStringLiteral("Headline"));
    QCOMPARE(ModalSeam::opened(), QStringList{"FrmInt"});
    QLM_VERIFY_SEAMS();
}

void TestSeams::modalCustomResult()
{
    TestProgramFolder folder(false);
    std::unique_ptr<QDialog> d(makeDialog(QStringLiteral("frmOrigine")));
    ModalSeam::onOpen(QStringLiteral("frmOrigine"),
                      [](QWidget *w) { qobject_cast<QDialog *>(w)->done(5); });
    QCOMPARE(execModal(d.get()), 5);
    QLM_VERIFY_SEAMS();
}

void TestSeams::modalLeftOpen()
{
    TestProgramFolder folder(false);
    std::unique_ptr<QDialog> d(makeDialog(QStringLiteral("FrmInt")));
    ModalSeam::onOpen(QStringLiteral("FrmInt"), [](QWidget *) {});
    // An action that leaves the window open makes execModal close it and return Rejected. It is
    // recorded in unhandled() with a "(left open)" suffix.
    QCOMPARE(execModal(d.get()), int(QDialog::Rejected));
    QVERIFY(!d->isVisible());
    QCOMPARE(ModalSeam::unhandled(), QStringList{"FrmInt (left open)"});
}

void TestSeams::modalUnhandled()
{
    TestProgramFolder folder(false);
    std::unique_ptr<QDialog> d(makeDialog(QStringLiteral("inf")));
    // An action queued for another window is not used for this one.
    ModalSeam::onOpen(QStringLiteral("FrmInt"), [](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
    // A window with no action is rejected at once and listed in unhandled(). This test ends with
    // clear() rather than QLM_VERIFY_SEAMS, after checking that clear() empties both lists.
    QCOMPARE(execModal(d.get()), int(QDialog::Rejected));
    QVERIFY(!d->isVisible());
    QCOMPARE(ModalSeam::opened(), QStringList{"inf"});
    QCOMPARE(ModalSeam::unhandled(), QStringList{"inf"});
    QCOMPARE(ModalSeam::pending(), 1);
    ModalSeam::clear();
    QVERIFY(ModalSeam::unhandled().isEmpty());
    QCOMPARE(ModalSeam::pending(), 0);
}

void TestSeams::modalNested()
{
    // A window whose button opens another modal window: each gets its action.
    TestProgramFolder folder(false);
    std::unique_ptr<QDialog> outer(makeDialog(QStringLiteral("Outer")));
    int innerResult = -1;
    // The outer action opens the inner window inside its own run, so the inner action is used
    // while the outer dialog is still open. The outer one is accepted only after execModal(inner)
    // returns.
    ModalSeam::onOpen(QStringLiteral("Outer"), [&](QWidget *w) {
        std::unique_ptr<QDialog> inner(makeDialog(QStringLiteral("Inner"), w));
        innerResult = execModal(inner.get());
        qobject_cast<QDialog *>(w)->accept();
    });
    // The action for "Inner" is registered after the one for "Outer" but still reaches the right
    // window. This is because lookup is by name, not by queue order.
    ModalSeam::onOpen(QStringLiteral("Inner"), [](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
    QCOMPARE(execModal(outer.get()), int(QDialog::Accepted));
    QCOMPARE(innerResult, int(QDialog::Accepted));
    // opened() lists windows in the order they opened: the outer before the inner.
    QCOMPARE(ModalSeam::opened(), (QStringList{"Outer", "Inner"}));
    QLM_VERIFY_SEAMS();
}

void TestSeams::printerDialog_data()
{
    QTest::addColumn<bool>("queued");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("cancelError");
    QTest::addColumn<int>("result");

    QTest::newRow("confirmed") << true << true << true << 0;
    // ShowPrinter returns cdlCancel only when the dialog is cancelled and CancelError is set.
    // Cancelled with CancelError off, it returns 0, the same as a confirmed dialog.
    QTest::newRow("cancelled, cancel error") << true << false << true << CommonDialog::cdlCancel;
    QTest::newRow("cancelled, no cancel error") << true << false << false << 0;
    QTest::newRow("confirmed, no cancel error") << true << true << false << 0;
    // With no printer answer queued, the dialog counts as cancelled, yet it is still counted in
    // printerDialogsShown().
    QTest::newRow("not scripted counts as cancelled") << false << false << true << CommonDialog::cdlCancel;
}

void TestSeams::printerDialog()
{
    QFETCH(bool, queued);
    QFETCH(bool, confirmed);
    QFETCH(bool, cancelError);
    QFETCH(int, result);
    TestProgramFolder folder(false);
    if (queued)
        CommonDialogSeam::answerPrinter(confirmed);
    CommonDialog dialog;
    dialog.CancelError = cancelError;
    dialog.Flags = 0x14000C;
    QCOMPARE(dialog.ShowPrinter(), result);
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 1);
    // The printer set-up dialog goes through the same answers.
    CommonDialogSeam::answerPrinter(true);
    dialog.Flags = CommonDialog::cdlPDPrintSetup;
    QCOMPARE(dialog.ShowPrinter(), 0);
    QCOMPARE(CommonDialogSeam::printerDialogsShown(), 2);
}

void TestSeams::openDialog()
{
    TestProgramFolder folder(false);
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.FileName = QStringLiteral("before.xls");
    // Two answers are queued: a path that confirms and an empty string that cancels. They are used
    // in this order by the next two ShowOpen calls.
    CommonDialogSeam::answerOpen(QStringLiteral("/data/sheet.csv"));
    CommonDialogSeam::answerOpen(QString());
    QCOMPARE(dialog.ShowOpen(), 0);
    QCOMPARE(dialog.FileName, QStringLiteral("/data/sheet.csv"));
    // A cancel keeps the FileName the earlier call chose. With CancelError set, it returns
    // cdlCancel.
    QCOMPARE(dialog.ShowOpen(), CommonDialog::cdlCancel);
    QCOMPARE(dialog.FileName, QStringLiteral("/data/sheet.csv"));
    dialog.CancelError = false;
    // No answer is left queued for this third call. With CancelError off it returns 0 and again
    // leaves FileName unchanged.
    QCOMPARE(dialog.ShowOpen(), 0);
    QCOMPARE(dialog.FileName, QStringLiteral("/data/sheet.csv"));
}

void TestSeams::openDialogReal()
{
    // The real file dialog, driven when it opens: "*.*" offers every file,
    // those without an extension included.
    TestProgramFolder folder(false);
    // The test folder scripts the common dialogs by default; unscripting lets the real QFileDialog
    // open, reached through ModalSeam by the name "OpenFileDialog".
    CommonDialogSeam::unscript();
    // A file with no extension is the case "*.*" must still offer; "other.txt" is a second file
    // beside it in the folder.
    folder.writeFile(QStringLiteral("readings"), "x");
    folder.writeFile(QStringLiteral("other.txt"), "x");
    const QString chosen = folder.file(QStringLiteral("readings"));
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.Filter = QStringLiteral("(Tutti i file)|*.*");
    QStringList filters;
    ModalSeam::onOpen(QStringLiteral("OpenFileDialog"), [&](QWidget *w) {
        auto *fd = qobject_cast<QFileDialog *>(w);
        // A failing QVERIFY inside the lambda returns only from the lambda; the comparisons after
        // ShowOpen then fail as well.
        QVERIFY(fd);
        filters = fd->nameFilters();
        fd->setDirectory(folder.path());
        fd->selectFile(chosen);
        static_cast<QDialog *>(fd)->accept();
    });
    QCOMPARE(dialog.ShowOpen(), 0);
    // The filter string "label|*.*" reaches Qt as "label (*)". The pattern is "*" rather than
    // "*.*", so names without a dot such as "readings" are listed.
    QCOMPARE(filters, QStringList{"(Tutti i file) (*)"});
    // QFileInfo is compared rather than the strings, so the same file given in another path form
    // still matches.
    QCOMPARE(QFileInfo(dialog.FileName), QFileInfo(chosen));

    // Cancelled: the name chosen before stays.
    ModalSeam::onOpen(QStringLiteral("OpenFileDialog"),
                      [](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    QCOMPARE(dialog.ShowOpen(), CommonDialog::cdlCancel);
    QCOMPARE(QFileInfo(dialog.FileName), QFileInfo(chosen));
    QLM_VERIFY_SEAMS();
}

void TestSeams::printerSetUpReal()
{
    // The set-up dialog lets the operator choose the printer (not only the
    // paper) and prints nothing; its outcome reaches the caller.
    TestProgramFolder folder(false);
    CommonDialogSeam::unscript();
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.Flags = CommonDialog::cdlPDPrintSetup;
    bool isPrintDialog = false;
    bool hasPrinterChoice = false;
    QString okText;
    ModalSeam::onOpen(QStringLiteral("PrinterSetupDialog"), [&](QWidget *w) {
        // Checks that the set-up opens a QPrintDialog with a "printers" combo box, so the printer
        // itself can be chosen, and that its confirm button reads "OK".
        isPrintDialog = qobject_cast<QPrintDialog *>(w) != nullptr;
        hasPrinterChoice = w->findChild<QComboBox *>(QStringLiteral("printers")) != nullptr;
        if (auto *buttons = w->findChild<QDialogButtonBox *>())
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                okText = ok->text();
        qobject_cast<QDialog *>(w)->reject();
    });
    QCOMPARE(dialog.ShowPrinter(), CommonDialog::cdlCancel);
    QVERIFY(isPrintDialog);
    QVERIFY(hasPrinterChoice);
    QCOMPARE(okText, QStringLiteral("OK"));
    QLM_VERIFY_SEAMS();
}

void TestSeams::printerDialogOffersNoPageRange_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("name");
    QTest::newRow("print dialog") << 0x14000C << "PrintDialog";
    QTest::newRow("set-up dialog") << int(CommonDialog::cdlPDPrintSetup) << "PrinterSetupDialog";
}

void TestSeams::printerDialogOffersNoPageRange()
{
    // The documents always print whole: the dialog, its options shown,
    // offers no page range, and a range the printer held is dropped.
    QFETCH(int, flags);
    QFETCH(QString, name);
    TestProgramFolder folder(false);
    CommonDialogSeam::unscript();
    // programPrinter() is a single printer shared by the program, so its output format and file
    // are saved here and put back at the end.
    QPrinter &printer = programPrinter();
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString file = printer.outputFileName();
    // PDF output into the test folder means accepting the dialog writes to a file there. A range
    // of page 2 only is preset so the test can see that it is dropped.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("sheet.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    CommonDialog dialog;
    dialog.CancelError = true;
    dialog.Flags = flags;
    QStringList offered;
    ModalSeam::onOpen(name, [&](QWidget *w) {
        // "Options >>" shows the page settings.
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->text().contains(QStringLiteral("Options")) && b->isVisible())
                b->click();
        // These object names are looked for in the Qt print dialog. A name counts as offered only
        // if its widget is both visible within the dialog and enabled; the range group box needs
        // only to be visible.
        for (const char *range : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
            if (QWidget *c = w->findChild<QWidget *>(QLatin1String(range)))
                if (c->isVisibleTo(w) && c->isEnabled())
                    offered << QLatin1String(range);
        if (QWidget *group = w->findChild<QWidget *>(QStringLiteral("gbPrintRange")))
            if (group->isVisibleTo(w))
                offered << QStringLiteral("gbPrintRange");
        qobject_cast<QDialog *>(w)->accept();
    });
    QCOMPARE(dialog.ShowPrinter(), 0);
    QCOMPARE(offered, QStringList());
    // After ShowPrinter, the printer holds no page range: AllPages, with fromPage reset to 0.
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    QCOMPARE(printer.fromPage(), 0);
    printer.setOutputFileName(file);
    printer.setOutputFormat(format);
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestSeams)
#include "tst_seams.moc"
