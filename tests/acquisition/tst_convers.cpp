// The conversion window's lists of zones and pipes, its buttons that change
// nothing, its message with no zones; and the opening of the acquisition
// windows by name from the archive window.
#include "acquisition/configscrn.h"
#include "acquisition/convers.h"
#include "acquisition/frmimp.h"
#include "acquisition/openers.h"
#include "acquisition/seriale.h"
#include "archive/insdati.h"
#include "platform/gridcontrol.h"
#include "platform/listcontrol.h"
#include "platform/serialcontrol.h"
#include "platform/registry.h"
#include "testmain.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Gives the box's items in their list order, so a comparison with a list checks the order as well
// as the names.
QStringList entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Every file and folder below the program folder with its content.
QStringList snapshot(const QString &root)
{
    // Every entry below root as "path=content", the content in hex so that any bytes compare as
    // text. An entry that does not open for reading is listed with nothing after '='.
    QStringList out;
    // Hidden entries are included, so a hidden file made or changed below the folder also shows in
    // the comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        out << path + QLatin1Char('=')
                   + (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString());
    }
    // Sorted so that two snapshots compare equal whatever order the iterator walks the folders in.
    out.sort();
    return out;
}

// Keeps the archive window loaded for one test. The conversion window starts on the zone and pipe
// selected there.
struct ArchiveOn {
    ArchiveOn() : a(Windows::get<insdati>()) {}
    ~ArchiveOn()
    {
        Windows::unload<insdati>();
        // Objects left for deferred deletion are deleted now, so no window of one test is still
        // alive when the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Selects zone and pipe in the archive window's lists as its operator does.
    void select(const QString &zone, const QString &pipe)
    {
        // findRow gives the row that shows the name, and setting the current row stands for the
        // operator's click.
        a.List1->setCurrentRow(a.List1->findRow(zone));
        a.List2->setCurrentRow(a.List2->findRow(pipe));
    }
    insdati &a;
};

} // namespace

class TestConvers : public QObject {
    Q_OBJECT
private slots:
    // The zone list holds the two zone folders, in the order "Alpha" then "beta" despite their
    // case. The pipe list holds only the chosen zone's pipes.
    void listsZonesAndPipes()
    {
        TestProgramFolder folder;
        folder.makePipe(QStringLiteral("Alpha"), QStringLiteral("P1"));
        folder.makePipe(QStringLiteral("Alpha"), QStringLiteral("P2"));
        folder.makePipe(QStringLiteral("beta"), QStringLiteral("Q1"));
        folder.makePipe(QStringLiteral("beta"), QStringLiteral("Q2"));
        // These two files are neither zone nor pipe folders, and neither list may show them.
        folder.writeFile(QStringLiteral("datiqlm/loose.txt"), "x");
        folder.writeFile(QStringLiteral("datiqlm/beta/notes.txt"), "x");
        ArchiveOn archive;
        // A selection other than the first zone and pipe, so the window has to take it from the
        // archive and cannot fall on it by default.
        archive.select(QStringLiteral("beta"), QStringLiteral("Q2"));

        convers w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Conversions Files From Old QLM Archives"));
        w.show();
        QVERIFY(w.dr_a->isChecked());
        QCOMPARE(entries(w.Combo1), QStringList({"Alpha", "beta"}));
        // The archive's zone and pipe, with the pipes of that zone.
        QCOMPARE(w.Combo1->currentText(), QStringLiteral("beta"));
        QCOMPARE(entries(w.Combo2), QStringList({"Q1", "Q2"}));
        QCOMPARE(w.Combo2->currentText(), QStringLiteral("Q2"));

        // Another zone: its pipes, the first chosen.
        w.Combo1->setCurrentIndex(0);
        // Setting the index by code does not emit activated(), which follows the operator's
        // choice. The signal is sent here by hand.
        emit w.Combo1->activated(0);
        QCOMPARE(entries(w.Combo2), QStringList({"P1", "P2"}));
        QCOMPARE(w.Combo2->currentText(), QStringLiteral("P1"));
        QVERIFY(w.isVisible());
        QLM_VERIFY_SEAMS();
    }

    void noZoneClosesTheWindow()
    {
        TestProgramFolder folder;
        ArchiveOn archive;
        convers w;
        // With no zone in the folder, the window's only message is answered OK. Its text is given
        // so that a different message is not taken for it.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Impossible to find zone and pipe !"));
        w.show();
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
        // The window hides itself after show(), so the check waits for it.
        QTRY_VERIFY(!w.isVisible());
        QLM_VERIFY_SEAMS();
    }

    void closesWhenAnotherWindowBecomesActive()
    {
        TestProgramFolder folder;
        folder.makePipe(QStringLiteral("Z1"), QStringLiteral("T1"));
        ArchiveOn archive;
        convers w;
        w.show();
        w.activateWindow();
        // Where windows cannot be activated, the test cannot happen and is skipped, not failed.
        if (!QTest::qWaitForWindowActive(&w))
            QSKIP("no window activation on this platform");
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!w.isVisible());
        QLM_VERIFY_SEAMS();
    }

    void buttonsChangeNoFile()
    {
        TestProgramFolder folder;
        folder.makePipe(QStringLiteral("Z1"), QStringLiteral("T1"));
        // A file in the pipe folder, so that the buttons have something they could act on.
        folder.writeFile(QStringLiteral("datiqlm/Z1/T1/00000000.c"), QByteArray(40, '\1'));
        ArchiveOn archive;
        // Taken once the archive window is open, so that the comparison covers only what the
        // conversion window and its buttons do.
        const QStringList before = snapshot(folder.path());

        convers w;
        w.show();
        // The grid stays hidden and Command2 disabled until Command5 is clicked.
        QVERIFY(w.Grid1->isHidden());
        QVERIFY(!w.Command2->isEnabled());
        w.Command5->click();
        QVERIFY(!w.Grid1->isHidden());
        QVERIFY(w.Command1->isEnabled() && w.Command2->isEnabled() && w.Command3->isEnabled());
        w.Command2->click();
        QCOMPARE(w.tot_sel->text(), QStringLiteral("0"));
        QCOMPARE(w.Grid1->col(), 0);
        w.Command3->click();
        QCOMPARE(w.tot_sel->text(), QStringLiteral("0"));
        w.Command1->click();
        w.dr_b->click();
        w.dr_a->click();
        emit w.Grid1->click();
        QCOMPARE(w.tot_sel->text(), QStringLiteral("0"));
        QCOMPARE(w.tot_dis->text(), QString());
        w.Command4->click();
        QVERIFY(!w.isVisible());
        // An equal snapshot shows that no file or folder was made, removed or changed.
        QCOMPARE(snapshot(folder.path()), before);
        QLM_VERIFY_SEAMS();
    }

    void openedByNameFromTheArchive()
    {
        TestProgramFolder folder;
        folder.makePipe(QStringLiteral("Z1"), QStringLiteral("T1"));
        ArchiveOn archive;
        registerAcquisitionWindows();
        // Port 1 is pointed at a path that does not exist, so opening the port fails on every
        // machine the test runs on.
        SerialControl::setDeviceForPort(1, folder.file(QStringLiteral("no-such-tty")));

        // The handler runs when the named window opens and closes it, so that open() can return.
        ModalSeam::onOpen(QStringLiteral("convers"), [](QWidget *w) {
            QCOMPARE(qobject_cast<convers *>(w)->Combo1->currentText(), QStringLiteral("Z1"));
            qobject_cast<convers *>(w)->Command4->click();
        });
        QVERIFY(Windows::open(QStringLiteral("convers")));

        ModalSeam::onOpen(QStringLiteral("frmImp"), [](QWidget *w) {
            qobject_cast<frmImp *>(w)->cmdChiudi->click();
        });
        QVERIFY(Windows::open(QStringLiteral("frmImp")));

        // The port cannot be opened here: the window says so and opens,
        // its status saying what to do while the port is closed.
        MsgBoxSeam::answer(vb::vbOK);
        ModalSeam::onOpen(QStringLiteral("Seriale"), [](QWidget *w) {
            auto *s = qobject_cast<Seriale *>(w);
            QCOMPARE(s->SSStato->text(), QStringLiteral("Port closed: press Settings, then OK"));
            s->Command2->click();
        });
        QVERIFY(Windows::open(QStringLiteral("Seriale")));
        // Port 1 is given back its default device, so later tests do not see the missing path.
        SerialControl::setDeviceForPort(1, QString());

        // Each of the three windows opened, once each, in the order they were asked for.
        QCOMPARE(ModalSeam::opened(), QStringList({"convers", "frmImp", "Seriale"}));
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestConvers)
#include "tst_convers.moc"
