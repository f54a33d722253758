// Every window of the program read with the fonts a Debian desktop draws
// it in: DejaVu Sans at 10 points, what a Debian desktop shows by default,
// and Liberation Sans at 10 points. Each window is opened as the operator
// opens it, offscreen, and looked at in each of its states: every heading,
// caption, label and instruction reads whole in the room it has, the
// chart's scale reads whole, and the window fits a 1024 x 768 screen.
//
// With QLM_GRAB_WINDOWS set to a folder, every window is also saved there
// as a picture in each state it was looked at.
#include "testmain.h"
#include "testsupport.h"
#include "calculatedpipe.h"
#include "textroom.h"

#include "acquisition/convers.h"
#include "acquisition/configscrn.h"
#include "acquisition/frmimp.h"
#include "acquisition/seriale.h"
#include "archive/costa.h"
#include "archive/insdati.h"
#include "archive/nuovo_ins.h"
#include "archive/programend.h"
#include "archive/sel_mis.h"
#include "common/graphstate.h"
#include "graphs/graf_mis.h"
#include "graphs/grafici.h"
#include "graphs/scala.h"
#include "platform/gridcontrol.h"
#include "platform/registry.h"
#include "platform/serialcontrol.h"
#include "readings/dati_cam.h"
#include "readings/filestampa.h"
#include "readings/frmsomma.h"
#include "reports/vis_calc.h"
#include "shell/frmint.h"
#include "shell/frmsplash.h"
#include "shell/inf.h"
#include "shell/mdiform1.h"
#include "shell/windowwiring.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>

#include <functional>

namespace {

constexpr int Steps = 120;

// Zone "Frana Nord", pipe "S12": a 60 m pipe read at 120 steps, four
// passes and the spiral sensor, that leans more at every survey, so that
// its displacements pass 100 mm and its row numbers three digits.
PipePlan deepPipe()
{
    PipePlan plan;
    plan.name = QStringLiteral("deep");
    plan.zone = QStringLiteral("Frana Nord");
    plan.pipe = QStringLiteral("S12");
    plan.parameters.passes = 4;
    plan.parameters.slides = Slides::Four;
    plan.parameters.spiral = true;
    plan.parameters.ka = 25000;
    plan.parameters.kb = 25000;
    plan.parameters.passo = 0.5;
    for (int m = 0; m < 3; ++m) {
        QList<RecordCAM> survey;
        for (int i = 0; i < Steps; ++i) {
            const int lean = 30 * m;
            survey << camRecord(300 + lean + i, -300 - lean, 200 + lean / 2, -200 - lean / 2,
                                150 + lean, -150 - lean - i, -250 - lean, 250 + lean,
                                1.25f + 0.5f * float(m));
        }
        plan.surveys << survey;
        const QString date = QStringLiteral("15/%1/2023").arg(3 * m + 1, 2, 10, QLatin1Char('0'));
        plan.index << QStringList{QStringLiteral("FN-2"), date, QStringLiteral("15/01/2023"),
                                  QStringLiteral("12.5"), QStringLiteral("0"),
                                  QString::number(Steps), QStringLiteral("PR-17"),
                                  QStringLiteral("25000"), QStringLiteral("25000"),
                                  QStringLiteral("4"), QStringLiteral("S"), QStringLiteral("0"),
                                  QStringLiteral("S12-B"), QStringLiteral("Borehole S12"),
                                  QString::number(m), QStringLiteral("Landslide")};
    }
    return plan;
}

// The running program on the deep pipe, its last measurement chosen in
// the archive window.
struct Program {
    Program()
    {
        ProgramEnd::script();
        registerWindows();
        main.MDIForm_Load();
        archive = &Windows::get<insdati>();
        CalculatedPipe::select(archive->List1, pipe.plan.zone);
        CalculatedPipe::select(archive->List2, pipe.plan.pipe);
        CalculatedPipe::select(archive->List3, QStringLiteral("00000002"));
    }
    // "New Measure" with its step count typed, and `button` pressed to
    // open its window (the download, the import): storing the measurement
    // is answered Yes, `messages` are answered OK, and the refresh after
    // the window closes is declined.
    void forNewMeasurement(QPushButton *button, int messages = 0)
    {
        archive->Command6->click();
        archive->num_lett->setText(QString::number(Steps));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement 3 ?"));
        for (int i = 0; i < messages; ++i)
            MsgBoxSeam::answer(vb::vbOK);
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Do you want to refresh measurement 3 ?"));
        button->click();
    }
    ~Program()
    {
        Windows::unload<insdati>();
        ProgramEnd::unscript();
    }
    CalculatedPipe pipe{deepPipe()};
    MDIForm1 main;
    insdati *archive = nullptr;
};

// Looks at a window in one of its states.
using Look = std::function<void(QWidget *window, const QString &state)>;

template <class W>
W *as(QWidget *w)
{
    auto *window = qobject_cast<W *>(w);
    if (!window)
        qFatal("a window opened that is not the one expected");
    return window;
}

QPushButton *button(QWidget *window, const char *name)
{
    auto *b = window->findChild<QPushButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

// Opens the data window from the archive window and runs `inside` on it,
// then closes it.
void inDataWindow(Program &p, const std::function<void(dati_cam *)> &inside)
{
    ModalSeam::onOpen(QStringLiteral("dati_cam"), [inside](QWidget *w) {
        auto *d = as<dati_cam>(w);
        inside(d);
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Remember to remake calculation"));
        d->Command7->click();
    });
    p.archive->Command3->click();
}

// Opens the graph window from the archive window with every set chosen,
// runs `inside` on it, then closes it.
void inGraphWindow(Program &p, const Look &lookAtChooser, const std::function<void(Grafici *)> &inside)
{
    ModalSeam::onOpen(QStringLiteral("Grafici"), [&](QWidget *w) {
        auto *g = as<Grafici>(w);
        // Its first activation opens the set chooser.
        QTRY_VERIFY(graphState().SelezioneFatta);
        inside(g);
        g->Command2->click();
    });
    ModalSeam::onOpen(QStringLiteral("graf_mis"), [&](QWidget *w) {
        auto *c = as<graf_mis>(w);
        if (lookAtChooser)
            lookAtChooser(c, QStringLiteral("as opened"));
        c->List1->selectAll();
        if (lookAtChooser)
            lookAtChooser(c, QStringLiteral("every set chosen"));
        c->Command1->click();
    });
    p.archive->Command9->click();
}

// The range dialog opened from the graph window, `choose` run in it, and
// closed: the graph on show is drawn again with the ranges chosen.
void chooseRange(Grafici *g, const std::function<void(scala *)> &choose)
{
    ModalSeam::onOpen(QStringLiteral("scala"), [choose](QWidget *w) {
        auto *s = as<scala>(w);
        choose(s);
        s->Command1->click();
    });
    g->Command4->click();
}

void lookAtGraphs(Grafici *g, const Look &look)
{
    for (int n = 1; n <= 15; ++n) {
        QRadioButton *option = g->Option(n);
        option->click();
        look(g, option->text());
    }
    g->Check1->click();
    look(g, QStringLiteral("Print 2 graphs"));
    // Every displacement range on a resultant and on a component graph,
    // every depth range on the resultant.
    for (int graph : {3, 10}) {
        g->Option(graph)->click();
        for (int x = 0; x < 9; ++x) {
            QString range;
            chooseRange(g, [&](scala *s) {
                s->xButtons[size_t(x)]->click();
                range = s->xButtons[size_t(x)]->text();
            });
            look(g, g->Option(graph)->text() + QStringLiteral(", ") + range);
        }
    }
    g->Option(3)->click();
    for (int y = 0; y < 6; ++y) {
        QString range;
        chooseRange(g, [&](scala *s) {
            s->yButtons[size_t(y)]->click();
            range = s->yButtons[size_t(y)]->text();
        });
        look(g, g->Option(3)->text() + QStringLiteral(", ") + range);
    }
}

// One row of the table: a window and how the operator opens it, looking at
// it in each of its states.
struct WindowCase {
    const char *name;
    std::function<void(Program &, const Look &)> run;
};

const QList<WindowCase> &windows()
{
    static const QList<WindowCase> table = {
        {"MDIForm1", [](Program &p, const Look &look) {
             look(&p.main, QStringLiteral("a measurement chosen"));
             p.archive->Command6->click();
             look(&p.main, QStringLiteral("a new measurement"));
         }},
        {"frmSplash", [](Program &p, const Look &look) {
             QVERIFY(p.main.splash());
             look(p.main.splash(), QStringLiteral("start-up"));
         }},
        {"inf", [](Program &p, const Look &look) {
             p.main.item_inf_Click();
             auto *box = p.main.findChild<inf *>();
             QVERIFY(box);
             look(box, QStringLiteral("as opened"));
             box->close();
         }},
        {"FrmInt", [](Program &p, const Look &look) {
             ModalSeam::onOpen(QStringLiteral("FrmInt"), [&](QWidget *w) {
                 look(w, QStringLiteral("as opened"));
                 button(w, "cmdAnnulla")->click();
             });
             p.main.MenuInt_Click();
         }},
        {"nuovo_ins", [](Program &p, const Look &look) {
             ModalSeam::onOpen(QStringLiteral("nuovo_ins"), [&](QWidget *w) {
                 look(w, QStringLiteral("as opened"));
                 as<nuovo_ins>(w)->Command2->click();
             });
             p.archive->Command4->click();
         }},
        {"Costa", [](Program &p, const Look &look) {
             ModalSeam::onOpen(QStringLiteral("Costa"), [&](QWidget *w) {
                 look(w, QStringLiteral("as opened"));
                 as<Costa>(w)->Command2->click();
             });
             p.archive->Command8->click();
         }},
        {"dati_cam", [](Program &p, const Look &look) {
             inDataWindow(p, [&](dati_cam *d) {
                 look(d, QStringLiteral("as opened"));
                 d->Command8->click();
                 look(d, QStringLiteral("spreadsheet import frame shown"));
                 d->Command10->click();
             });
         }},
        {"frmSomma", [](Program &p, const Look &look) {
             inDataWindow(p, [&](dati_cam *d) {
                 ModalSeam::onOpen(QStringLiteral("frmSomma"), [&](QWidget *w) {
                     look(w, QStringLiteral("as opened"));
                     as<frmSomma>(w)->cmdAnnulla->click();
                 });
                 QTest::mouseDClick(d->Grid1->viewport(), Qt::LeftButton, {},
                                    d->Grid1->cellRect(1, 1).center());
             });
         }},
        {"sel_mis", [](Program &p, const Look &look) {
             inDataWindow(p, [&](dati_cam *d) {
                 ModalSeam::onOpen(QStringLiteral("sel_mis"), [&](QWidget *w) {
                     look(w, QStringLiteral("as opened"));
                     as<sel_mis>(w)->Command2->click();
                 });
                 d->Command2->click();
             });
         }},
        {"FileStampa", [](Program &p, const Look &look) {
             inDataWindow(p, [&](dati_cam *d) {
                 ModalSeam::onOpen(QStringLiteral("FileStampa"), [&](QWidget *w) {
                     look(w, QStringLiteral("as opened"));
                     as<FileStampa>(w)->CmdOper[0]->click();
                 });
                 d->CmdAscii->click();
             });
         }},
        {"vis_calc", [](Program &p, const Look &look) {
             inDataWindow(p, [&](dati_cam *d) {
                 ModalSeam::onOpen(QStringLiteral("vis_calc"), [&](QWidget *w) {
                     auto *t = as<vis_calc>(w);
                     look(t, t->windowTitle());
                     for (QPushButton *table : {t->Command3, t->Command4, t->Command1}) {
                         table->click();
                         look(t, t->windowTitle());
                     }
                     t->Command6->click();
                 });
                 d->Command3->click();
             });
         }},
        {"graf_mis", [](Program &p, const Look &look) {
             inGraphWindow(p, look, [](Grafici *) {});
         }},
        {"Grafici", [](Program &p, const Look &look) {
             inGraphWindow(p, Look(), [&](Grafici *g) { lookAtGraphs(g, look); });
         }},
        {"scala", [](Program &p, const Look &look) {
             inGraphWindow(p, Look(), [&](Grafici *g) {
                 // The range applies to the displacement graphs.
                 g->Option(3)->click();
                 chooseRange(g, [&](scala *s) { look(s, QStringLiteral("as opened")); });
             });
         }},
        {"Seriale", [](Program &p, const Look &look) {
             // A port that is not there: the window says so and stays open.
             SerialControl::setDeviceForPort(1, p.pipe.tf.file(QStringLiteral("no-port")));
             ModalSeam::onOpen(QStringLiteral("Seriale"), [&](QWidget *w) {
                 look(w, QStringLiteral("port not there"));
                 as<Seriale>(w)->Command2->click();
             });
             p.forNewMeasurement(p.archive->Command7, 1);
             SerialControl::setDeviceForPort(1, QString());
         }},
        {"ConfigScrn", [](Program &p, const Look &look) {
             SerialControl::setDeviceForPort(1, p.pipe.tf.file(QStringLiteral("no-port")));
             ModalSeam::onOpen(QStringLiteral("Seriale"), [&](QWidget *w) {
                 ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [&](QWidget *c) {
                     look(c, QStringLiteral("as opened"));
                     as<ConfigScrn>(c)->CancelButton->click();
                 });
                 as<Seriale>(w)->Command1->click();
                 as<Seriale>(w)->Command2->click();
             });
             p.forNewMeasurement(p.archive->Command7, 1);
             SerialControl::setDeviceForPort(1, QString());
         }},
        {"frmImp", [](Program &p, const Look &look) {
             ModalSeam::onOpen(QStringLiteral("frmImp"), [&](QWidget *w) {
                 look(w, QStringLiteral("as opened"));
                 as<frmImp>(w)->cmdChiudi->click();
             });
             p.forNewMeasurement(p.archive->cmdImp);
         }},
        {"convers", [](Program &p, const Look &look) {
             ModalSeam::onOpen(QStringLiteral("convers"), [&](QWidget *w) {
                 look(w, QStringLiteral("as opened"));
                 as<convers>(w)->Command4->click();
             });
             p.archive->Command1->click();
         }},
    };
    return table;
}

struct DesktopFont {
    const char *name;   // for the row
    const char *family; // installed by tools/packages.sh
    int points;
};

const DesktopFont Fonts[] = {
    {"DejaVu Sans 10pt", "DejaVu Sans", 10},
    {"Liberation Sans 10pt", "Liberation Sans", 10},
};

// A picture of the window, for looking at by eye.
void grab(QWidget *window, const QString &font, const QString &state)
{
    const QString folder = qEnvironmentVariable("QLM_GRAB_WINDOWS");
    if (folder.isEmpty())
        return;
    QString name = font + QLatin1Char('-') + window->objectName() + QLatin1Char('-') + state;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]+")), QStringLiteral("_"));
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

class TestTextsReadWhole : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The splash closes itself (and is deleted) when its time is up:
        // while it is the window looked at, it stays up whatever the
        // machine's load; every other case has it gone at once.
        const bool splashLookedAt =
            QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("frmSplash,"));
        splashMilliseconds_ = MDIForm1::splashMilliseconds;
        MDIForm1::splashMilliseconds = splashLookedAt ? 3600 * 1000 : 10;
        appFont_ = QApplication::font();
    }
    void cleanup()
    {
        QApplication::setFont(appFont_);
        MDIForm1::splashMilliseconds = splashMilliseconds_;
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        for (const DesktopFont &font : Fonts)
            for (const WindowCase &w : windows())
                QTest::addRow("%s, %s", w.name, font.name)
                    << QString::fromLatin1(w.name) << QString::fromLatin1(font.family) << font.points;
    }

    void everyWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, family);
        QFETCH(int, points);
        // The font itself, not one the machine puts in its place.
        QVERIFY2(QFontDatabase::hasFamily(family),
                 qPrintable(family
                            + QStringLiteral(" is not installed (tools/packages.sh installs it)")));
        QFont font(family, points);
        QApplication::setFont(font);

        const WindowCase *found = nullptr;
        for (const WindowCase &w : windows())
            if (QLatin1String(w.name) == window)
                found = &w;
        QVERIFY(found);

        Program p;
        QStringList faults;
        QStringList states;
        const Look look = [&](QWidget *w, const QString &state) {
            QCOMPARE(w->objectName(), window);
            QVERIFY(w->isVisible());
            // The window as the event loop leaves it before it paints: a text
            // just set asks its frame for room, the frame its window, one
            // level a round.
            w->ensurePolished();
            for (int round = 0; round < 4; ++round) {
                if (w->layout())
                    w->layout()->activate();
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
            states << state;
            const QString where = QStringLiteral("[%1] ").arg(state);
            for (const QString &cut : TextRoom::cutTexts(w))
                faults << where + cut;
            const QString large = TextRoom::tooLarge(w);
            if (!large.isEmpty())
                faults << where + large;
            grab(w, QString::fromLatin1(QTest::currentDataTag()).section(QStringLiteral(", "), 1),
                 state);
        };
        found->run(p, look);
        QVERIFY2(!states.isEmpty(),
                 qPrintable(QStringLiteral("the window was never looked at; messages: ")
                            + MsgBoxSeam::shownTexts().join(QStringLiteral(" | "))));
        // Every fault on a line of its own: a test message holds only a few.
        for (const QString &fault : std::as_const(faults))
            qInfo().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 texts cut or windows too large, "
                                                             "the first: %2")
                                                  .arg(faults.size())
                                                  .arg(faults.value(0))));
        QLM_VERIFY_SEAMS();
    }

private:
    QFont appFont_;
    int splashMilliseconds_ = 0;
};

QLM_REGISTER_TEST(TestTextsReadWhole)
#include "tst_textsreadwhole.moc"
