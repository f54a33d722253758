/*
 * Tests two window services: ScegliStampante shows the printer dialog through a CommonDialog and
 * returns 0 on confirm or cdlCancel on cancel, and CentraForm centres a widget on the primary
 * screen without resizing it. CommonDialogSeam supplies the dialog's answer and counts the printer
 * dialogs shown.
 */
#include "testmain.h"
#include "testsupport.h"

#include "platform/centraform.h"
#include "platform/sceglistampante.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

class TestWindowServices : public QObject {
    Q_OBJECT
private slots:
    void printerChoiceReportsConfirmOrCancel()
    {
        TestProgramFolder folder;
        CommonDialog dialog;
        CommonDialogSeam::answerPrinter(true);
        // ScegliStampante sets the dialog's Flags and turns CancelError on before showing it.
        QCOMPARE(ScegliStampante(dialog), 0);
        QCOMPARE(dialog.Flags, 0x14000C);
        QVERIFY(dialog.CancelError);
        // A cancelled dialog is a non-zero result: the caller prints nothing.
        CommonDialogSeam::answerPrinter(false);
        QCOMPARE(ScegliStampante(dialog), CommonDialog::cdlCancel);
        // Both calls showed the dialog, the cancelled one included.
        QCOMPARE(CommonDialogSeam::printerDialogsShown(), 2);
    }

    void centringKeepsTheSizeAndMayGoOffScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QWidget small;
        small.resize(200, 100);
        CentraForm(&small);
        QCOMPARE(small.size(), QSize(200, 100));
        QCOMPARE(small.frameGeometry().center().x() - screen.center().x() <= 1, true);

        QWidget large;
        // A window larger than the screen keeps its size; with a 1920 wide screen it is 2320 wide
        // and centred at x = (1920 - 2320) / 2 = -200, left of the screen.
        large.resize(screen.width() + 400, screen.height() + 300);
        CentraForm(&large);
        QCOMPARE(large.size(), QSize(screen.width() + 400, screen.height() + 300));
        QVERIFY(large.x() < screen.x());
        QVERIFY(large.y() < screen.y());
    }
};

QLM_REGISTER_TEST(TestWindowServices)
#include "tst_windowservices.moc"
