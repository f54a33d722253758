// The graph window offscreen, driven as the operator drives it: the set
// chooser closed in its three ways, the states of the buttons, "Range",
// the rotation box, the cursor readout, "Print 2 graphs", the labels, and
// what the window does without a set.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "testmain.h"

#include "common/fileseam.h"
#include "graphs/graf_mis.h"
#include "graphs/grafici.h"
#include "graphs/openers.h"
#include "graphs/scala.h"
#include "platform/chartview.h"
#include "readings/dati_cam.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <cerrno>
#include <cmath>
#include <limits>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using graphtest::Close;
using graphtest::activate;
using graphtest::chooser;
using graphtest::clickRow;
using graphtest::closeWindow;
using graphtest::openGraphWindow;

namespace {

bool enabled(const Grafici &w, int option)
{
    return w.Option(option)->isEnabled();
}

void moveTo(ChartView *chart, const QPoint &at)
{
    QWidget *viewport = chart->findChild<QAbstractScrollArea *>()->viewport();
    const QPoint local = viewport->mapFrom(chart, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(local), viewport->mapToGlobal(QPointF(local)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

int shownRows(const std::array<QLabel *, 9> &labels)
{
    int n = 0;
    for (QLabel *l : labels)
        n += l->isHidden() ? 0 : 1;
    return n;
}

} // namespace

class TestGrafici : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeWindow(); }
    void loadState();
    void chooserOk();
    void chooserCancel();
    void chooserCloseBox();
    void chooserAtMostNine();
    void chooserShownOnlyOnce();
    void chooserWithoutIndex();
    void chooserOfAPipeThatCannotBeListed_data();
    void chooserOfAPipeThatCannotBeListed();
    void chooserLeavesOutBadNames();
    void rangeRedrawsItsGraphs_data();
    void rangeRedrawsItsGraphs();
    void rangeThenOtherGraphsAndNewSets();
    void rotationBox();
    void cursorReadout();
    void readoutOverDepthSteps_data();
    void readoutOverDepthSteps();
    void notApplicable_data();
    void notApplicable();
    void print2GraphsMarkers();
    void polarThenDepthGraph();
    void timeHistories();
    void timeHistoryFailureKeepsTheGraph();
    void missingMaximaFile();
    void noSetDrawsNothing();
    void setsOfAnotherPipe();
    void openedFromTheArchiveWindow();
    void openedFromTheDataWindow();
};

void TestGrafici::loadState()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    graphState().Rotazione = 1.0; // left by an earlier opening
    Windows::unload<Grafici>();
    Grafici &w = Windows::get<Grafici>();
    QCOMPARE(w.windowTitle(), QStringLiteral("Graphs"));
    QCOMPARE(w.selectedGraph(), 0);
    for (int n = 1; n <= 15; ++n)
        QVERIFY(enabled(w, n));
    QVERIFY(!w.CmdStampa->isEnabled());
    QVERIFY(w.Command4->isEnabled());
    QVERIFY(w.Command1->isEnabled() && w.Command2->isEnabled() && w.Command3->isEnabled());
    QVERIFY(!w.Check1->isChecked());
    QCOMPARE(w.Rotaz->text(), QStringLiteral("0"));
    QCOMPARE(graphState().Rotazione, 0.0);
    QVERIFY(!graphState().SelezioneFatta);
    QVERIFY(!graphState().ScalaManuale);
    QVERIFY(!w.Graph1->showsGraph());
    QCOMPARE(w.Avvertimento->text(),
             QStringLiteral("Ready to Print data of measure N° 2 of 31/03/2024"));
    for (QLineEdit *box : w.Pol_Label)
        QVERIFY(box->isHidden());
    QCOMPARE(shownRows(w.Ris) + shownRows(w.LblData), 0);
    QVERIFY(!w.TxtUmX->isEnabled());
}

void TestGrafici::chooserOk()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    QLM_VERIFY_SEAMS();
    // The verticality graph of the three sets, drawn at once.
    QCOMPARE(w.selectedGraph(), 1);
    QCOMPARE(w.windowTitle(), QStringLiteral("RESULTING (VERTICALITY)"));
    QVERIFY(w.Graph1->showsGraph());
    QCOMPARE(w.chart().SetCount(), 3);
    QCOMPARE(graphState().Sets.rows.size(), 3);
    QCOMPARE(graphState().Sets.rows[2].base, QStringLiteral("00000002"));
    QCOMPARE(graphState().Sets.rows[2].date, QStringLiteral("31/03/2024"));
    for (int n = 1; n <= 15; ++n)
        QVERIFY(enabled(w, n));
    QVERIFY(w.CmdStampa->isEnabled());
    QVERIFY(!w.Command4->isEnabled()); // the verticality graph disables "Range"
    QCOMPARE(w.TxtUmX->text(), QStringLiteral("mm"));
    QCOMPARE(w.TxtUmY->text(), QStringLiteral("m"));
    // Labels: the archive window's header, three legend and maxima rows.
    QCOMPARE(w.lblZona->text(), QStringLiteral("Landslide Z-ID"));
    QCOMPARE(w.lblTubo->text(), QStringLiteral("Pipe S1"));
    QCOMPARE(shownRows(w.LblData), 3);
    QCOMPARE(shownRows(w.LblSimbolo), 3);
    QCOMPARE(shownRows(w.Ris), 3);
    QCOMPARE(w.LblData[1]->text(), QStringLiteral("11/03/2024"));
    // ".ms" of m2 as stored: metres.
    QCOMPARE(w.Ris[2]->text(), QStringLiteral("0.4447"));
    QCOMPARE(w.Prof[2]->text(), QStringLiteral("0.4800"));
    QCOMPARE(w.Az[2]->text(), QStringLiteral("57"));
    const GraphWindowTexts t = w.texts();
    QCOMPARE(t.caption, QStringLiteral("RESULTING (VERTICALITY)"));
    QCOMPARE(t.selectedGraph, 1);
    QVERIFY(t.maxima[2].shown && !t.maxima[3].shown);
    QCOMPARE(t.maxima[0].ris, QStringLiteral("0.2400"));
    QCOMPARE(t.lblTubo, QStringLiteral("Pipe S1"));

    // The cumulative graph shows the ".mds" maxima in millimetres.
    QTest::mouseClick(w.Option(3), Qt::LeftButton);
    QCOMPARE(w.selectedGraph(), 3);
    QCOMPARE(w.Ris[2]->text(), QStringLiteral("374.4"));
    QCOMPARE(w.Prof[2]->text(), QStringLiteral("0.48"));
    QVERIFY(w.Command4->isEnabled());
}

void TestGrafici::chooserCancel()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    graphState().Sets.rows << SetRow{QStringLiteral("00000001"), QString()};
    Grafici &w = openGraphWindow(chooser({0, 2}, Close::Cancel));
    QLM_VERIFY_SEAMS();
    QVERIFY(graphState().Sets.rows.isEmpty());
    QCOMPARE(w.selectedGraph(), 0);
    QVERIFY(!w.Graph1->showsGraph());
    for (int n = 1; n <= 9; ++n)
        QVERIFY(!enabled(w, n));
    for (int n = 10; n <= 15; ++n)
        QVERIFY(enabled(w, n));
    QVERIFY(!w.CmdStampa->isEnabled());
    QVERIFY(!w.Command4->isEnabled());
    QVERIFY(w.Command1->isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral("Graphs"));
    // The header labels are filled all the same.
    QCOMPARE(w.lblZona->text(), QStringLiteral("Landslide Z-ID"));

    // "Sel. &Sets" is the way on.
    ModalSeam::onOpen(QStringLiteral("graf_mis"), chooser({1}, Close::Ok));
    activate(&w);
    QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
    // A mnemonic clicks its button as the pointer would, a moment later.
    QTRY_COMPARE(w.selectedGraph(), 1);
    QLM_VERIFY_SEAMS();
    QCOMPARE(w.chart().SetCount(), 1);
    for (int n = 1; n <= 9; ++n)
        QVERIFY(enabled(w, n));
    QVERIFY(w.CmdStampa->isEnabled());
}

void TestGrafici::chooserCloseBox()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    // Sets left from an earlier choice on this pipe; the chooser closed by
    // its close box changes neither them nor the buttons.
    pipe.choose({0, 1}, {QStringLiteral("01/03/2024"), QStringLiteral("11/03/2024")});
    Grafici &w = openGraphWindow(chooser({}, Close::CloseBox));
    QLM_VERIFY_SEAMS();
    QCOMPARE(graphState().Sets.rows.size(), 2);
    for (int n = 1; n <= 15; ++n)
        QVERIFY(enabled(w, n));
    QVERIFY(!w.CmdStampa->isEnabled());
    QVERIFY(w.Command4->isEnabled());
    QCOMPARE(w.selectedGraph(), 0);
    QVERIFY(!w.Graph1->showsGraph());

    // A selection change, then the close box: the rows of that change stay.
    ModalSeam::onOpen(QStringLiteral("graf_mis"), chooser({2}, Close::CloseBox));
    w.Command1->click();
    QCOMPARE(graphState().Sets.rows.size(), 1);
    QCOMPARE(graphState().Sets.rows[0].base, QStringLiteral("00000002"));
    QVERIFY(!w.CmdStampa->isEnabled());
    QCOMPARE(w.selectedGraph(), 0);

    // Deselecting every line disables "O&k" and keeps the rows.
    ModalSeam::onOpen(QStringLiteral("graf_mis"), [](QWidget *d) {
        auto *c = qobject_cast<graf_mis *>(d);
        QVERIFY(!c->Command1->isEnabled());
        clickRow(c->List1, 0);
        QVERIFY(c->Command1->isEnabled());
        clickRow(c->List1, 0);
        QVERIFY(!c->Command1->isEnabled());
        c->close();
    });
    w.Command1->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(graphState().Sets.rows[0].base, QStringLiteral("00000000"));
}

void TestGrafici::chooserAtMostNine()
{
    CalculatedPipe pipe;
    // Twelve calculated measurements: copies of m2's files as 3 .. 11.
    for (int n = 3; n <= 11; ++n)
        for (const char *ext : {".s", ".ds", ".dp", ".ms", ".mds", ".mdp"})
            QFile::copy(pipe.path(2, QLatin1String(ext)), pipe.path(n, QLatin1String(ext)));
    pipe.archive(2);
    Grafici &w = openGraphWindow([](QWidget *d) {
        auto *c = qobject_cast<graf_mis *>(d);
        QCOMPARE(c->List1->count(), 12);
        // What a screen reader announces of the list.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(c->List1);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Processed Sets"));
        QCOMPARE(reader->text(QAccessible::Description),
                 QStringLiteral("Set Date Origin Date"));
        QCOMPARE(reader->childCount(), 12);
        // Lines without an index record show their number and blank dates.
        QCOMPARE(c->List1->item(5)->text(), QStringLiteral("00000005") + QString(11, ' '));
        for (int r = 1; r <= 9; ++r)
            clickRow(c->List1, r);
        QCOMPARE(graphState().Sets.rows.size(), 9);
        // A tenth line after all of them: that line goes again.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Max number of selction has been reached !"));
        clickRow(c->List1, 11);
        QVERIFY(!c->List1->item(11)->isSelected());
        QCOMPARE(graphState().Sets.rows.size(), 9);
        QCOMPARE(graphState().Sets.rows.last().base, QStringLiteral("00000009"));
        // A line before the last of them: the line now tenth in list order
        // goes.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Max number of selction has been reached !"));
        clickRow(c->List1, 0);
        QVERIFY(c->List1->item(0)->isSelected());
        QVERIFY(!c->List1->item(9)->isSelected());
        QCOMPARE(graphState().Sets.rows.size(), 9);
        QCOMPARE(graphState().Sets.rows.first().base, QStringLiteral("00000000"));
        QCOMPARE(graphState().Sets.rows.last().base, QStringLiteral("00000008"));
        // A line with no index record is a set with its number, no date.
        QCOMPARE(graphState().Sets.rows[5].base, QStringLiteral("00000005"));
        QVERIFY(graphState().Sets.rows[5].date.isEmpty());
        c->Command1->click();
    });
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shown().size(), 2);
    QCOMPARE(MsgBoxSeam::shown()[0].style, int(vb::vbInformation));
    QCOMPARE(w.chart().SetCount(), 9);
    QCOMPARE(shownRows(w.LblData), 9);
    QCOMPARE(w.LblData[5]->text(), QString());
}

void TestGrafici::chooserShownOnlyOnce()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1}, Close::Ok));
    QTest::mouseClick(w.Option(3), Qt::LeftButton);
    // The range dialog closing activates the window again: no chooser.
    ModalSeam::onOpen(QStringLiteral("scala"), [](QWidget *d) {
        qobject_cast<scala *>(d)->Command1->click();
    });
    w.Command4->click();
    w.activateWindow();
    QApplication::processEvents();
    QLM_VERIFY_SEAMS();
    QCOMPARE(ModalSeam::opened(), (QStringList{"graf_mis", "scala"}));
}

void TestGrafici::chooserWithoutIndex()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    QVERIFY(QFile::remove(pipe.folder + QStringLiteral("/q28")));
    // Said once, naming the index; the list stays empty, the chooser open.
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("q28"));
    bool empty = false;
    Grafici &w = openGraphWindow([&](QWidget *d) {
        auto *c = qobject_cast<graf_mis *>(d);
        empty = c->List1->count() == 0;
        QVERIFY(!c->Command1->isEnabled());
        c->Command2->click();
    });
    QLM_VERIFY_SEAMS();
    QVERIFY(empty);
    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    QVERIFY(MsgBoxSeam::shown()[0].text.startsWith(QStringLiteral("File not found : ")));
    QVERIFY(!QFile::exists(pipe.folder + QStringLiteral("/q28")));
    QVERIFY(!w.CmdStampa->isEnabled());
}

void TestGrafici::chooserOfAPipeThatCannotBeListed_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number");
    // A folder its user may enter but not read, and a failing disk.
    QTest::newRow("EACCES") << EACCES << 70;
    QTest::newRow("EIO") << EIO << 57;
}

// A pipe folder that opens but cannot be listed: the chooser says the
// listing's error and the folder, and then does not open, since an empty
// list would say the pipe has no calculated measurement; the graph window
// stays without sets, and its next activation does not say it again.
// Listed again, "Sel. &Sets" opens the chooser with its lines. (The
// listing fails through the file seam: run as root, a folder without its
// read bit is listed all the same.)
void TestGrafici::chooserOfAPipeThatCannotBeListed()
{
    QFETCH(int, err);
    QFETCH(int, number);
    CalculatedPipe pipe;
    pipe.archive(2);
    const QString said = QStringLiteral("Error n° %1\n\n").arg(number)
                         + QDir::toNativeSeparators(QFileInfo(pipe.path(0, QStringLiteral(".s"))).absolutePath());
    MsgBoxSeam::answer(vb::vbOK, said);
    SafeWriteSeam::failFrom(SafeWriteSeam::Step::List, err);
    Windows::unload<Grafici>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Grafici &w = Windows::get<Grafici>();
    w.show();
    QTRY_VERIFY(graphState().SelezioneFatta);
    w.activateWindow();
    QApplication::processEvents();
    SafeWriteSeam::reset();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{said});
    QCOMPARE(MsgBoxSeam::shown()[0].style, int(vb::vbCritical));
    QVERIFY(!ModalSeam::opened().contains(QStringLiteral("graf_mis")));
    QVERIFY(!w.CmdStampa->isEnabled());
    QVERIFY(!w.Graph1->showsGraph());

    int lines = -1;
    ModalSeam::onOpen(QStringLiteral("graf_mis"), [&](QWidget *d) {
        auto *c = qobject_cast<graf_mis *>(d);
        lines = c->List1->count();
        c->Command2->click();
    });
    w.Command1->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(lines, 3);
    QCOMPARE(MsgBoxSeam::shownTexts().size(), 1);
}

void TestGrafici::chooserLeavesOutBadNames()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    // A result file copied from another system, whose name leads outside.
    pipe.tf.writeFile(pipe.rel(QStringLiteral("..\\..\\graphs-escape.s")), QByteArray(20, '\0'));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("graphs-escape.s"));
    int lines = 0;
    openGraphWindow([&](QWidget *d) {
        auto *c = qobject_cast<graf_mis *>(d);
        lines = c->List1->count();
        c->Command2->click();
    });
    QLM_VERIFY_SEAMS();
    QCOMPARE(lines, 3);
}

void TestGrafici::rangeRedrawsItsGraphs_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<bool>("redrawn");
    for (const int n : {3, 4, 5, 10, 11, 13, 14})
        QTest::newRow(qPrintable(QStringLiteral("Option%1").arg(n))) << n << true;
    for (const int n : {1, 2, 15, 12, 6, 7, 8, 9})
        QTest::newRow(qPrintable(QStringLiteral("Option%1").arg(n))) << n << false;
}

void TestGrafici::rangeRedrawsItsGraphs()
{
    QFETCH(int, option);
    QFETCH(bool, redrawn);
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    if (option != 1)
        w.Option(option)->click();
    QCOMPARE(w.selectedGraph(), option);
    const ChartModel before = w.chart();
    // 160 mm and 24 m chosen by hand.
    ModalSeam::onOpen(QStringLiteral("scala"), [](QWidget *d) {
        auto *s = qobject_cast<scala *>(d);
        QVERIFY(s->yButtons[0]->isChecked()); // 12 m, from the automatic pass
        s->findChild<QRadioButton *>(QStringLiteral("y1"))->click();
        s->findChild<QRadioButton *>(QStringLiteral("x100"))->click();
        s->Command1->click();
    });
    if (w.Command4->isEnabled())
        w.Command4->click();
    else
        w.Command4_Click(); // disabled on this graph: the handler alone
    QLM_VERIFY_SEAMS();
    QVERIFY(graphState().ScalaManuale);
    QCOMPARE(graphState().ScalaX, 4);
    QCOMPARE(graphState().ScalaY, 2);
    if (redrawn) {
        QCOMPARE(w.chart().YMax, -24.0);
        const bool centred = option >= 10;
        QCOMPARE(w.chart().XMin, centred ? -80.0 : 0.0);
        QCOMPARE(w.chart().XMax, option == 4 ? 360.0 : (centred ? 80.0 : 160.0));
    } else {
        QCOMPARE(w.chart().YMax, before.YMax);
        QCOMPARE(w.chart().XMax, before.XMax);
        QCOMPARE(w.chart().ChartKind, before.ChartKind);
    }
}

void TestGrafici::rangeThenOtherGraphsAndNewSets()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    w.Option(15)->click();
    ModalSeam::onOpen(QStringLiteral("scala"), [](QWidget *d) {
        auto *s = qobject_cast<scala *>(d);
        s->findChild<QRadioButton *>(QStringLiteral("y20"))->click();
        s->findChild<QRadioButton *>(QStringLiteral("x1000"))->click();
        s->Command1->click();
    });
    w.Command4->click();
    // Switching graphs keeps the hand-chosen ranges ...
    w.Option(3)->click();
    QCOMPARE(w.chart().XMax, 3200.0);
    QCOMPARE(w.chart().YMax, -240.0);
    // ... except on the verticality graphs.
    w.Option(1)->click();
    QCOMPARE(w.chart().XMax, 800.0);
    QCOMPARE(w.chart().YMax, -12.0);
    w.Option(5)->click();
    QCOMPARE(w.chart().XMax, 800.0); // as the verticality pass left it
    // "Sel. &Sets" returns to automatic ranges.
    ModalSeam::onOpen(QStringLiteral("graf_mis"), chooser({0, 1}, Close::Ok));
    w.Command1->click();
    QVERIFY(!graphState().ScalaManuale);
    w.Option(5)->click();
    QCOMPARE(w.chart().XMax, 16.0);
    QLM_VERIFY_SEAMS();
}

void TestGrafici::rotationBox()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    w.Option(5)->click();
    // Typing 30 draws the Y component rotated by 30 degrees.
    w.Rotaz->selectAll();
    QTest::keyClicks(w.Rotaz, QStringLiteral("30"));
    QCOMPARE(w.selectedGraph(), 10);
    QCOMPARE(graphState().Rotazione, 3.14159265358979 / 180.0 * 30.0);
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Y AXIS (Cumulative Displacement in respect of origin rotated of 30° from North)"));
    // m2 at step 1: 374.4 mm along Y, turned by 30 degrees.
    QVERIFY(qAbs(w.chart().DataSets[2].points[0].x() - 374.4 * std::cos(M_PI / 6)) < 0.01);
    // Another graph, then emptying the box: back to the plain Y graph.
    w.Option(14)->click();
    QCOMPARE(w.windowTitle(),
             QStringLiteral("X AXIS (Point to Point Displacement in respect of origin rotated of 30° da Nord)"));
    w.Rotaz->clear();
    QCOMPARE(graphState().Rotazione, 0.0);
    QCOMPARE(w.selectedGraph(), 10);
    QCOMPARE(w.windowTitle(), QStringLiteral("Y AXIS (Cumulative Displacement in respect of origin)"));
    QVERIFY(qAbs(w.chart().DataSets[2].points[0].x() - 374.4) < 0.01);
    // Text that is no number turns nothing.
    QTest::keyClicks(w.Rotaz, QStringLiteral("ab"));
    QCOMPARE(graphState().Rotazione, 0.0);
    QLM_VERIFY_SEAMS();
}

void TestGrafici::cursorReadout()
{
    CalculatedPipe pipe;
    pipe.archive(0);
    // Measurement 0 alone: first depths 0.5 and 1.0, a depth step of 0.5.
    Grafici &w = openGraphWindow(chooser({0}, Close::Ok));
    QCOMPARE(graphState().PassoLetture, 0.5);
    QCOMPARE(w.chart().YMax, -12.0);
    // The handler with the position of depth 2.00: reading 4.
    w.CursorMoved(12.5, -12.0 - 2.0);
    QCOMPARE(w.Dati_X->text(), QStringLiteral("12.5"));
    QCOMPARE(w.Dati_Y->text(), QStringLiteral("2.00"));
    QCOMPARE(w.passo->text(), QStringLiteral("4"));
    w.CursorMoved(0.5, -12.0 - 0.5);
    QCOMPARE(w.Dati_X->text(), QStringLiteral(".5"));
    QCOMPARE(w.Dati_Y->text(), QStringLiteral(".50"));
    QCOMPARE(w.passo->text(), QStringLiteral("1"));

    // The operator's pointer over the chart at depth 2.
    const auto at = w.Graph1->positionOf(100.0, -12.0 - 2.0);
    QVERIFY(at);
    moveTo(w.Graph1, *at);
    QCOMPARE(w.passo->text(), QStringLiteral("4"));
    QVERIFY2(qAbs(w.Dati_Y->text().toDouble() - 2.0) < 0.05, qPrintable(w.Dati_Y->text()));
    QVERIFY2(qAbs(w.Dati_X->text().toDouble() - 100.0) < 3, qPrintable(w.Dati_X->text()));
}

// The verticality graph of a set whose first two depths are given; the
// pointer at depth 2.00. The reading number is a step a pipe can have
// (1 to 32767), or nothing: depths nearly alike give a step of a ten-
// millionth of a metre and a quotient of millions, depths that are no
// numbers none at all. Equal depths give a step of 0, which counts as no
// verticality graph yet: the box keeps its text (here the empty one it
// opens with).
void TestGrafici::readoutOverDepthSteps_data()
{
    QTest::addColumn<float>("first");
    QTest::addColumn<float>("second");
    QTest::addColumn<bool>("badValue"); // the graph says a value is left out
    QTest::addColumn<QString>("step");
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("0.5 m apart") << 0.5f << 1.0f << false << "4";
    QTest::newRow("2 m apart") << 1.0f << 3.0f << false << "1";
    QTest::newRow("equal") << 1.0f << 1.0f << false << "";
    QTest::newRow("nearly equal") << 1.0f << std::nextafter(1.0f, 2.0f) << false << "";
    QTest::newRow("1e-30 m apart") << 0.0f << 1e-30f << false << "";
    QTest::newRow("the least single apart") << 0.0f << std::numeric_limits<float>::denorm_min()
                                            << false << "";
    QTest::newRow("upwards") << 1.0f << 0.5f << false << "";
    QTest::newRow("first NaN") << nan << 1.0f << true << "";
    QTest::newRow("second infinite") << 0.0f << inf << true << "";
    QTest::newRow("both infinite") << inf << inf << true << "";
}

void TestGrafici::readoutOverDepthSteps()
{
    QFETCH(float, first);
    QFETCH(float, second);
    QFETCH(bool, badValue);
    QFETCH(QString, step);
    CalculatedPipe pipe;
    QList<RecordElab> s = pipe.records(0, QStringLiteral(".s"));
    s[0].Profondita = first;
    s[1].Profondita = second;
    pipe.setRecords(0, QStringLiteral(".s"), s);
    pipe.archive(0);
    if (badValue)
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("is left out of the graph"));
    Grafici &w = openGraphWindow(chooser({0}, Close::Ok));
    QCOMPARE(w.selectedGraph(), 1);
    w.CursorMoved(12.5, w.chart().YMax - 2.0);
    QCOMPARE(w.Dati_Y->text(), QStringLiteral("2.00"));
    QCOMPARE(w.passo->text(), step);
    QLM_VERIFY_SEAMS();
}

void TestGrafici::notApplicable_data()
{
    QTest::addColumn<int>("option");
    for (const int n : {12, 6, 7, 8, 9})
        QTest::newRow(qPrintable(QStringLiteral("Option%1").arg(n))) << n;
}

void TestGrafici::notApplicable()
{
    QFETCH(int, option);
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    w.Option(option)->click();
    QVERIFY(w.Graph1->showsGraph());
    const QRect area = w.Graph1->plotArea();
    moveTo(w.Graph1, area.center() + QPoint(10, 10));
    QCOMPARE(w.Dati_X->text(), QStringLiteral("N/A"));
    QCOMPARE(w.Dati_Y->text(), QStringLiteral("N/A"));
    QCOMPARE(w.passo->text(), QStringLiteral("N/A"));
}

void TestGrafici::print2GraphsMarkers()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0}, Close::Ok));
    for (QFrame *m : w.Shape1)
        QVERIFY(!m->isVisible());
    w.Check1->click();
    for (QFrame *m : w.Shape1)
        QVERIFY(m->isVisible());
    QVERIFY(w.texts().print2Graphs);
    // Five bars beside two graphs each, five small squares.
    for (int i = 0; i < 5; ++i)
        QVERIFY(w.Shape1[size_t(i)]->height() > 2 * w.Shape1[size_t(i)]->width());
    for (int i = 5; i < 10; ++i)
        QCOMPARE(w.Shape1[size_t(i)]->height(), w.Shape1[size_t(i)]->width());
    w.Check1->click();
    for (QFrame *m : w.Shape1)
        QVERIFY(!m->isVisible());
}

void TestGrafici::polarThenDepthGraph()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    // The compass boxes appear beside the chart without moving it or
    // resizing the window: the buttons stay where the operator found them.
    const QSize windowSize = w.size();
    const QRect chartPlace = w.Graph1->geometry();
    w.Option(12)->click();
    QCoreApplication::processEvents();
    QCOMPARE(w.size(), windowSize);
    QCOMPARE(w.Graph1->geometry(), chartPlace);
    QCOMPARE(w.windowTitle(), QStringLiteral("Polar Graph(Resulting and Cumulative Displacement)"));
    QCOMPARE(w.chart().ChartKind, int(ChartModel::Polar));
    for (QLineEdit *box : w.Pol_Label)
        QVERIFY(box->isVisible());
    QCOMPARE(w.Pol_Label[1]->text(), QStringLiteral("NORD"));
    QVERIFY(!w.UmTVY->isVisible());
    QCOMPARE(w.TxtUmY->text(), QStringLiteral("mm"));
    QVERIFY(w.Command4->isEnabled());
    QCOMPARE(shownRows(w.LblData), 3);
    QCOMPARE(w.Ris[0]->text(), QStringLiteral("0.0")); // ".mds" of the origin itself
    QCOMPARE(graphState().RaggioPolare, 380);
    QCOMPARE(w.Sp->text(), QStringLiteral("Displacement(mm):"));

    w.Option(2)->click();
    for (QLineEdit *box : w.Pol_Label)
        QVERIFY(!box->isVisible());
    QVERIFY(w.UmTVY->isVisible());
    QVERIFY(w.UmTVY->text().isEmpty());
    QVERIFY(w.chart().SubTitle.isEmpty() && w.chart().SideTitle.isEmpty());
    QCOMPARE(w.Sp->text(), QStringLiteral("Azimut(°):"));
    QCOMPARE(w.TxtUmX->text(), QStringLiteral("Deg"));
}

void TestGrafici::timeHistories()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1}, Close::Ok));
    w.Option(10)->click();
    QVERIFY(w.Command4->isEnabled());
    w.Option(8)->click();
    QCOMPARE(w.windowTitle(), QStringLiteral("Cumulative Velocity in 10^-2 mm a day"));
    QCOMPARE(w.UmTVY->text(), QStringLiteral("10^-2 mm a day"));
    QCOMPARE(w.UmTVX->text(), QStringLiteral("day"));
    QVERIFY(w.TxtUmX->text().isEmpty() && w.TxtUmY->text().isEmpty());
    QVERIFY(!w.Command4->isEnabled());
    QVERIFY(!graphState().ScalaSimmetrica);
    QCOMPARE(w.chart().XMin, 0.0); // not the -40 of the component graph
    QCOMPARE(w.chart().XMax, 48.0);
    QCOMPARE(w.chart().YMax, 3200.0);
    QCOMPARE(graphState().ValoreMaxTV, 2400.0f);
    // The labels still show the sets of the last depth graph.
    QCOMPARE(shownRows(w.LblData), 2);
    QCOMPARE(w.Ris[1]->text(), QStringLiteral("240.0"));
    w.Option(6)->click();
    QCOMPARE(w.windowTitle(), QStringLiteral("Cumulative Displacement / Time "));
    QCOMPARE(w.UmTVY->text(), QStringLiteral("mm"));
    QCOMPARE(w.chart().YMax, 800.0);
    QLM_VERIFY_SEAMS();
}

void TestGrafici::timeHistoryFailureKeepsTheGraph()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    w.Option(3)->click();
    QVERIFY(QFile::remove(pipe.path(2, QStringLiteral(".mdp"))));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Impossible to graph:\n\nControl archived measurements"));
    w.Option(7)->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbCritical));
    QCOMPARE(w.windowTitle(), QStringLiteral("RESULTING (Cumulative Displacement)"));
    QCOMPARE(w.chart().SetCount(), 3);
    QVERIFY(w.Graph1->showsGraph());
    QCOMPARE(w.UmTVY->text(), QStringLiteral("mm"));
    QCOMPARE(w.UmTVX->text(), QStringLiteral("day"));
    QVERIFY(!w.Command4->isEnabled());
    QVERIFY(!QFile::exists(pipe.path(2, QStringLiteral(".mdp"))));
}

void TestGrafici::missingMaximaFile()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    QVERIFY(QFile::remove(pipe.path(1, QStringLiteral(".ms"))));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("00000001.ms"));
    Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
    QLM_VERIFY_SEAMS();
    QVERIFY(!w.Ris[0]->isHidden());
    QVERIFY(w.Ris[1]->isHidden() && w.Prof[1]->isHidden() && w.Az[1]->isHidden());
    QVERIFY(w.Ris[1]->text().isEmpty());
    QVERIFY(!w.Ris[2]->isHidden());
    QCOMPARE(shownRows(w.LblData), 3);
    QVERIFY(!QFile::exists(pipe.path(1, QStringLiteral(".ms"))));
}

void TestGrafici::noSetDrawsNothing()
{
    CalculatedPipe pipe;
    pipe.archive(2);
    Grafici &w = openGraphWindow(chooser({0, 1}, Close::Ok));
    QVERIFY(w.Graph1->showsGraph());
    ModalSeam::onOpen(QStringLiteral("graf_mis"), chooser({}, Close::Cancel));
    w.Command1->click();
    // The graphs that stay enabled, and the rotation box: a blank chart,
    // no message.
    for (const int n : {10, 11, 13, 14, 15, 12}) {
        w.Option(n)->click();
        QVERIFY(!w.Graph1->showsGraph());
        QCOMPARE(shownRows(w.LblData) + shownRows(w.Ris), 0);
    }
    for (QLineEdit *box : w.Pol_Label)
        QVERIFY(!box->isVisible());
    QTest::keyClicks(w.Rotaz, QStringLiteral("5"));
    QVERIFY(!w.Graph1->showsGraph());
    QLM_VERIFY_SEAMS();
    // The time histories do not need sets.
    w.Option(6)->setEnabled(true);
    w.Option(6)->click();
    QVERIFY(w.Graph1->showsGraph());
}

void TestGrafici::setsOfAnotherPipe()
{
    CalculatedPipe pipe;
    // Sets chosen on S1; the window opened on pipe S2 of the same zone,
    // whose measurements carry the same numbers.
    pipe.choose({0, 1, 2});
    const QString s2 = pipe.tf.makePipe(QLatin1String(graphtest::Zone), QStringLiteral("S2"));
    for (const char *ext : {".c", ".s", ".ds", ".dp", ".ms", ".mds", ".mdp"})
        QFile::copy(pipe.path(0, QLatin1String(ext)), s2 + QStringLiteral("/00000000") + QLatin1String(ext));
    pipe.tf.writeFile(QStringLiteral("datiqlm/Frana/S2/q28"),
                      graphtest::q28Record(QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), 0));
    insdati &a = pipe.archive(2);
    CalculatedPipe::select(a.List2, QStringLiteral("S2"));
    QCOMPARE(a.tubo->text(), QStringLiteral("S2"));
    // The chooser opens as at every first activation; closed by its box.
    Grafici &w = openGraphWindow([](QWidget *d) {
        auto *c = qobject_cast<graf_mis *>(d);
        QCOMPARE(c->List1->count(), 1);
        c->close();
    });
    QLM_VERIFY_SEAMS();
    for (const int n : {10, 12, 15}) {
        w.Option(n)->click();
        QVERIFY(!w.Graph1->showsGraph());
    }
    QCOMPARE(shownRows(w.LblData), 0);
}

void TestGrafici::openedFromTheArchiveWindow()
{
    CalculatedPipe pipe;
    registerGraphsWindows();
    insdati &a = pipe.archive(2);
    QString caller;
    int sets = 0;
    ModalSeam::onOpen(QStringLiteral("Grafici"), [&](QWidget *d) {
        auto *w = qobject_cast<Grafici *>(d);
        caller = w->Caller;
        ModalSeam::onOpen(QStringLiteral("graf_mis"), chooser({1, 2}, Close::Ok));
        QTRY_VERIFY(graphState().SelezioneFatta);
        sets = w->chart().SetCount();
        activate(w);
        QTest::keyClick(w, Qt::Key_C, Qt::AltModifier); // "&Close"
        QTRY_VERIFY(!w->isVisible());
    });
    a.Command9->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(caller, QStringLiteral("insdati"));
    QCOMPARE(sets, 2);
    QCOMPARE(ModalSeam::opened(), (QStringList{"Grafici", "graf_mis"}));
    QVERIFY(!Windows::isLoaded<Grafici>());
}

void TestGrafici::openedFromTheDataWindow()
{
    CalculatedPipe pipe;
    registerGraphsWindows();
    pipe.archive(2);
    Windows::unload<dati_cam>();
    dati_cam &d = Windows::get<dati_cam>();
    QString caller;
    ModalSeam::onOpen(QStringLiteral("Grafici"), [&](QWidget *w) {
        caller = qobject_cast<Grafici *>(w)->Caller;
        ModalSeam::onOpen(QStringLiteral("graf_mis"), chooser({0}, Close::Ok));
        QTRY_VERIFY(graphState().SelezioneFatta);
        qobject_cast<Grafici *>(w)->Command2->click();
    });
    d.Command4->click();
    QLM_VERIFY_SEAMS();
    QCOMPARE(caller, QStringLiteral("dati_cam"));
    QVERIFY(Windows::isLoaded<dati_cam>());
    Windows::unload<dati_cam>();
}

QLM_REGISTER_TEST(TestGrafici)
#include "tst_grafici.moc"
