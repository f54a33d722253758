// The road on which a two-pass spreadsheet once lost half its readings: a
// keyed ASCII import ("CNR SIA") sets one pass, "New Measure" keeps the
// pass option on show, and the next survey's "Import Ascii" of a two-pass
// file is refused instead of reading its A2 into B1 and dropping its B
// columns. Driven as the operator drives it, through the real windows.
#include "testmain.h"
#include "testsupport.h"

#include "acquisition/openers.h"
#include "archive/insdati.h"
#include "archive/programend.h"
#include "platform/commondialog.h"
#include "platform/gridcontrol.h"
#include "platform/registry.h"
#include "readings/dati_cam.h"
#include "readings/openers.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

class TestSpreadsheetImportRoad : public QObject {
    Q_OBJECT
private slots:
    void twoPassFileAfterAKeyedImportIsRefused()
    {
        TestProgramFolder folder;
        ProgramEnd::script();
        const auto cleanup = qScopeGuard([] {
            Windows::unload<insdati>();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ProgramEnd::unscript();
        });
        folder.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
        registerAcquisitionWindows();
        registerReadingsWindows();
        insdati &a = Windows::get<insdati>();

        // Measurement 0 from a keyed file: one pass.
        a.Command6->click();
        QCOMPARE(a.Misura->text(), QStringLiteral("00000000"));
        a.dtubo->setText(QStringLiteral("pipe d"));
        QVERIFY(a.g_2->isChecked());
        folder.writeFile(QStringLiteral("sia.txt"),
                         "DATA_MISURA:15/03/2024\r\nN_LETTURE:3\r\nProf;A1;B1\r\n"
                         "0.5;100;-50\r\n1.0;200;0\r\n1.5;-100;50\r\n");
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement 0 ?"));
        ModalSeam::onOpen(QStringLiteral("frmImp"), [&](QWidget *w) {
            CommonDialogSeam::answerOpen(folder.file(QStringLiteral("sia.txt")));
            w->findChild<QPushButton *>(QStringLiteral("cmdFile"))->click();
            w->findChild<QPushButton *>(QStringLiteral("cmdImp"))->click();
        });
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to refresh measurement 0 ?"));
        a.cmdImp->click();
        QVERIFY(a.g_1->isChecked());

        // The next survey keeps the pass option on show.
        a.Command6->click();
        QCOMPARE(a.Misura->text(), QStringLiteral("00000001"));
        QVERIFY(a.g_1->isChecked());
        a.num_lett->setText(QStringLiteral("3"));

        // Its readings in a two-pass file: A1 A2 B1 B2, each pair's sum
        // steady down the pipe.
        folder.writeFile(QStringLiteral("duepassate.csv"),
                         "120;-118;-35;37\r\n240;-236;-70;74\r\n360;-354;-105;111\r\n");
        QList<QStringList> rowsBefore;
        QList<QStringList> rowsAfter;
        int columns = 0;
        bool frameShown = false;
        bool unsavedEdits = true;
        QByteArray readingsAfter;
        ModalSeam::onOpen(QStringLiteral("dati_cam"), [&](QWidget *w) {
            auto *d = qobject_cast<dati_cam *>(w);
            columns = d->Grid1->cols();
            rowsBefore = d->gridRows();
            d->Command8->click();
            QTest::keyClicks(d->Nome_Cartella, QStringLiteral("duepassate"));
            d->Command9->click();
            rowsAfter = d->gridRows();
            frameShown = !d->Frame3->isHidden();
            unsavedEdits = d->hasUnsavedEdits();
            readingsAfter = folder.readFile(QStringLiteral("datiqlm/Z/P/00000001.c"));
            MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Remember to remake calculation"));
            d->Command7->click();
        });
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement 1 ?"));
        MsgBoxSeam::answer(
            vb::vbOK,
            QStringLiteral("The file has 4 columns of readings, the survey takes 2 (\"Number of "
                           "Slides\" 1).\n\nNothing has been imported: if the file holds the "
                           "readings of two passes, close the data window, set \"Number of "
                           "Slides\" to 2 in the archive window, and open the data window again "
                           "with \"&Data/Calc.\"; otherwise correct the file."));
        a.Command3->click();

        QCOMPARE(columns, 3); // the row numbers, A1 and B1
        QCOMPARE(rowsBefore, QList<QStringList>(3, QStringList{"0", "0"}));
        QCOMPARE(rowsAfter, rowsBefore);
        QVERIFY(frameShown);
        QVERIFY(!unsavedEdits);
        QCOMPARE(readingsAfter, QByteArray(3 * 20, '\0'));
        QCOMPARE(folder.readFile(QStringLiteral("datiqlm/Z/P/00000001.c")), QByteArray(3 * 20, '\0'));
        QVERIFY(ModalSeam::opened().contains(QStringLiteral("dati_cam")));
        QLM_VERIFY_SEAMS();

        // As the message says: the data window closed, "Number of Slides"
        // set to 2 in the archive window, the data window opened again with
        // "&Data/Calc.", whose question stores the change; "Import" then
        // reads the file into the grid, and "&Save" stores it.
        a.g_2->click();
        QVERIFY(a.g_2->isChecked());
        ModalSeam::onOpen(QStringLiteral("dati_cam"), [&](QWidget *w) {
            auto *d = qobject_cast<dati_cam *>(w);
            columns = d->Grid1->cols();
            d->Command8->click();
            QTest::keyClicks(d->Nome_Cartella, QStringLiteral("duepassate"));
            d->Command9->click();
            rowsAfter = d->gridRows();
            MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Remember to remake calculation"));
            d->Command7->click();
        });
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to refresh measurement 1 ?"));
        a.Command3->click();
        QLM_VERIFY_SEAMS();
        QCOMPARE(columns, 5); // the row numbers, A1, A2, B1 and B2
        QCOMPARE(rowsAfter, (QList<QStringList>{{"120", "-118", "-35", "37"},
                                                {"240", "-236", "-70", "74"},
                                                {"360", "-354", "-105", "111"}}));
        const auto record = [](std::initializer_list<int> readings) {
            QByteArray bytes;
            for (const int v : readings) {
                bytes.append(char(quint16(int16_t(v)) & 0xFF));
                bytes.append(char(quint16(int16_t(v)) >> 8));
            }
            return bytes + QByteArray(4, '\0');
        };
        // Fields A1 A2 A3 A4 B1 B2 B3 B4, then the spiral reading.
        QCOMPARE(folder.readFile(QStringLiteral("datiqlm/Z/P/00000001.c")),
                 record({120, -118, 0, 0, -35, 37, 0, 0}) + record({240, -236, 0, 0, -70, 74, 0, 0})
                     + record({360, -354, 0, 0, -105, 111, 0, 0}));
    }
};

QLM_REGISTER_TEST(TestSpreadsheetImportRoad)
#include "tst_spreadsheetimportroad.moc"
