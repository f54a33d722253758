// The road of one measurement through the running program, window by
// window: a new zone and pipe, a new measurement imported from a keyed
// ASCII file, its readings in the data window, the calculation against
// itself, the result tables and the graph window.
#include "testmain.h"
#include "testsupport.h"

#include "archive/insdati.h"
#include "archive/nuovo_ins.h"
#include "archive/programend.h"
#include "archive/sel_mis.h"
#include "common/graphstate.h"
#include "graphs/graf_mis.h"
#include "graphs/grafici.h"
#include "platform/gridcontrol.h"
#include "platform/listcontrol.h"
#include "readings/dati_cam.h"
#include "reports/vis_calc.h"
#include "shell/mdiform1.h"
#include "platform/registry.h"
#include "shell/windowwiring.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// Drives the shell windows by clicking their buttons, sets the answer to each modal dialog and
// message box before the click that opens it, and then checks the archive files written under the
// test program folder.
class TestRoad : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so the splash shown by MDIForm_Load lasts only 10 ms.
    void init() { MDIForm1::splashMilliseconds = 10; }

    void oneMeasurementFromImportToTables()
    {
        TestProgramFolder folder(false);
        ProgramEnd::script();
        registerWindows();
        MDIForm1 main;
        main.MDIForm_Load();
        insdati &a = Windows::get<insdati>();

        // A new zone and pipe.
        ModalSeam::onOpen(QStringLiteral("nuovo_ins"), [](QWidget *w) {
            auto *d = qobject_cast<nuovo_ins *>(w);
            d->zona->setText(QStringLiteral("Frana Nord"));
            d->tubo->setText(QStringLiteral("S1"));
            d->passo->setText(QStringLiteral("0.5"));
            d->Prof->setText(QStringLiteral("1"));
            d->Command1->click();
        });
        // The nuovo_ins handler must be registered before this click, because the dialog opens
        // modally inside it. Its Command1 confirms the four fields, and insdati then selects the
        // new zone and pipe.
        a.Command4->click();
        QCOMPARE(a.List1->currentText(), QStringLiteral("Frana Nord"));
        QCOMPARE(a.List2->currentText(), QStringLiteral("S1"));
        QCOMPARE(a.passo_son->text(), QStringLiteral("0.5"));

        // A new measurement, its header typed, its readings imported.
        a.Command6->click();
        // The first measurement of the new pipe is expected to be 00000000, which is the name its
        // .c file takes below.
        QCOMPARE(a.Misura->text(), QStringLiteral("00000000"));
        a.dtubo->setText(QStringLiteral("incl-S1"));
        a.Dzona->setText(QStringLiteral("versante"));
        a.corr_a->setText(QStringLiteral("1000"));
        a.corr_b->setText(QStringLiteral("1000"));
        a.corr_azi->setText(QStringLiteral("0"));
        a.corr_ang->setText(QStringLiteral("0"));
        // Three readings matches N_LETTURE:3 and the three data rows of the imported file.
        a.num_lett->setText(QStringLiteral("3"));

        const QString survey = folder.file(QStringLiteral("survey.txt"));
        // The keyed header repeats what was typed: zone versante, pipe incl-S1, step 0.5 and three
        // readings. It is followed by a semicolon table giving depth, A1 and B1 for each row.
        folder.writeFile(QStringLiteral("survey.txt"),
                         "ID_CENTRALINA:SIA-1\r\nDATA_MISURA:15/03/2024\r\nZONE:versante\r\n"
                         "ID_PIPE:incl-S1\r\nPASSO_LETTURE:0.5\r\n"
                         "DATA_ORIGINE:15/03/2024\r\nTIPO_MISURA:T\r\nN_LETTURE:3\r\n"
                         "Prof;A1;B1\r\n0.5;100;-50\r\n1.0;200;0\r\n1.5;-100;50\r\n");
        // Message box answers are queued before the click, in the order the boxes appear: the
        // insert question, the import dialog with its own file choice, the success notice, and
        // then the refresh question.
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement "));
        ModalSeam::onOpen(QStringLiteral("frmImp"), [&](QWidget *w) {
            CommonDialogSeam::answerOpen(survey);
            w->findChild<QPushButton *>(QStringLiteral("cmdFile"))->click();
            w->findChild<QPushButton *>(QStringLiteral("cmdImp"))->click();
        });
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to refresh measurement "));
        a.cmdImp->click();
        QCOMPARE(a.List3->count(), 1);
        QCOMPARE(a.data_mis->text(), QStringLiteral("15/03/2024"));
        const QByteArray q28 = folder.readFile(QStringLiteral("datiqlm/Frana Nord/S1/q28"));
        // The q28 index line starts with an empty field, then the measurement and origin dates,
        // and ends with the typed pipe and zone descriptions.
        QVERIFY2(q28.startsWith("\"\",\"15/03/2024\",\"15/03/2024\""), q28.constData());
        QVERIFY2(q28.endsWith(",\"incl-S1\",\"0\",\"versante\"\r\n"), q28.constData());
        // 60 bytes for three readings, which is 20 bytes per reading.
        QCOMPARE(folder.readFile(QStringLiteral("datiqlm/Frana Nord/S1/00000000.c")).size(), 60);

        // The data window shows the readings; the calculation runs against
        // the measurement itself and the tables show the results.
        QStringList firstRow;
        QString verticality;
        ModalSeam::onOpen(QStringLiteral("dati_cam"), [&](QWidget *w) {
            auto *d = qobject_cast<dati_cam *>(w);
            firstRow = d->gridRows().value(0);
            // sel_mis opens from Command2 inside dati_cam, so its handler is nested and set before
            // that click.
            ModalSeam::onOpen(QStringLiteral("sel_mis"), [](QWidget *s) {
                qobject_cast<sel_mis *>(s)->Command1->click(); // "&Ok" with no line
            });
            d->Command2->click();
            ModalSeam::onOpen(QStringLiteral("vis_calc"), [&](QWidget *v) {
                auto *t = qobject_cast<vis_calc *>(v);
                // Only the first result cell is kept; it is checked below for being non-empty, not
                // for its value.
                verticality = t->Grid1->textMatrix(1, 1);
                t->Command6->click();
            });
            d->Command3->click();
            // The reminder is answered No before Command7 closes dati_cam.
            MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Remember to remake calculation"));
            d->Command7->click();
        });
        a.Command3->click();
        QVERIFY(!firstRow.isEmpty());
        // The first grid cell, 100, is A1 of the first imported row.
        QCOMPARE(firstRow.value(0), QStringLiteral("100"));
        QVERIFY(!verticality.isEmpty());
        // After the calculation, every one of these result files must exist for measurement
        // 00000000.
        for (const char *ext : {".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"})
            QVERIFY2(QFileInfo::exists(folder.file(QStringLiteral("datiqlm/Frana Nord/S1/00000000")
                                                   + QLatin1String(ext))),
                     ext);
        // Shows that the calculation went through the measurement chooser.
        QVERIFY(ModalSeam::opened().contains(QStringLiteral("sel_mis")));

        // "&Graphs": the calculated measurement chosen, its verticality drawn.
        QString caption;
        int points = 0;
        ModalSeam::onOpen(QStringLiteral("Grafici"), [&](QWidget *w) {
            auto *g = qobject_cast<Grafici *>(w);
            ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *c) {
                auto *chooser = qobject_cast<graf_mis *>(c);
                chooser->List1->item(0)->setSelected(true);
                chooser->Command1->click();
            });
            // Polls until the chooser's selection is recorded, because it may land only after
            // events are processed.
            QTRY_VERIFY(graphState().SelezioneFatta);
            caption = g->windowTitle();
            // Three points, one for each reading depth.
            points = g->chart().PointCount;
            g->Command2->click();
        });
        a.Command9->click();
        QCOMPARE(caption, QStringLiteral("RESULTING (VERTICALITY)"));
        QCOMPARE(points, 3);
        QLM_VERIFY_SEAMS();
        // Teardown runs in reverse of setup: the window is unloaded first, then the script set at
        // the start is removed.
        Windows::unload<insdati>();
        ProgramEnd::unscript();
    }
};

QLM_REGISTER_TEST(TestRoad)
#include "tst_road.moc"
