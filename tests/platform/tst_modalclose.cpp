// A window that deletes itself when it closes, closed while a modal dialog
// it owns is up (as a window manager or the accessibility bus may close
// it): the window refuses, the dialog goes on to its answer, and nothing is
// deleted twice. Every kind of modal dialog the platform layer opens.
#include "testmain.h"
#include "testsupport.h"

#include "platform/commondialog.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace {

// What the window did when it was closed under its dialog.
struct Closing {
    bool asked = false;
    bool closed = true; // what close() answered
    bool alive = false; // still there after the event loop ran on
};

// Closes `owner`, lets the event loop delete what was closed while the
// dialog is still up, then cancels the dialog.
void closeOwner(QWidget *owner, QWidget *dialog, Closing *seen)
{
    const QPointer<QWidget> under = owner;
    const QPointer<QWidget> self = dialog;
    seen->asked = true;
    seen->closed = under->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    seen->alive = !under.isNull();
    if (auto *box = qobject_cast<QMessageBox *>(self.data()))
        box->button(QMessageBox::Cancel)->click();
    else if (self)
        qobject_cast<QDialog *>(self.data())->reject();
}

} // namespace

class TestModalClose : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        MsgBoxSeam::unscript();
        ModalSeam::unscript();
        CommonDialogSeam::unscript();
    }
    void ownerStays_data();
    void ownerStays();
};

void TestModalClose::ownerStays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("answer"); // what the cancelled dialog gives back
    QTest::newRow("modal window") << "modal window" << int(QDialog::Rejected);
    QTest::newRow("printer dialog") << "PrintDialog" << CommonDialog::cdlCancel;
    QTest::newRow("set-up dialog") << "PrinterSetupDialog" << CommonDialog::cdlCancel;
    QTest::newRow("open-file dialog") << "OpenFileDialog" << CommonDialog::cdlCancel;
    QTest::newRow("message box") << "message box" << int(vb::vbCancel);
}

void TestModalClose::ownerStays()
{
    QFETCH(QString, kind);
    QFETCH(int, answer);
    TestProgramFolder folder(false);
    CommonDialogSeam::unscript();
    MsgBoxSeam::unscript();

    // A window unloaded by its closing, as the data window and the result
    // tables are.
    auto *owner = new QDialog;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QDialog> window = owner;
    owner->show();
    owner->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(owner));

    Closing seen;
    int got = -1;
    if (kind == QLatin1String("message box")) {
        // The real box, opened through the modal seam like every dialog.
        ModalSeam::onOpen(QStringLiteral("MsgBox"),
                          [&](QWidget *box) { closeOwner(window, box, &seen); });
        got = MsgBox(QStringLiteral("Go on?"), vb::vbOKCancel);
    } else if (kind == QLatin1String("modal window")) {
        ModalSeam::onOpen(QStringLiteral("Child"),
                          [&](QWidget *d) { closeOwner(window, d, &seen); });
        QDialog child(owner);
        child.setObjectName(QStringLiteral("Child"));
        got = execModal(&child);
    } else {
        ModalSeam::onOpen(kind, [&](QWidget *d) { closeOwner(window, d, &seen); });
        auto *dialog = new CommonDialog(owner);
        dialog->CancelError = true;
        if (kind == QLatin1String("OpenFileDialog")) {
            got = dialog->ShowOpen();
        } else {
            dialog->Flags = kind == QLatin1String("PrintDialog") ? 0x14000C
                                                                 : CommonDialog::cdlPDPrintSetup;
            got = dialog->ShowPrinter();
        }
    }

    QVERIFY(seen.asked);
    QVERIFY(!seen.closed);
    QVERIFY(seen.alive);
    QCOMPARE(got, answer);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Once the dialog has gone, the window closes as before.
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestModalClose)
#include "tst_modalclose.moc"
