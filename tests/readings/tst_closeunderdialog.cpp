// A window closed while its own modal dialog is up (by the window manager,
// the accessibility bus or QWidget::close()) stays open, as a window under
// a modal dialog does: the dialog and the code waiting for its answer go
// on, and the program with them. Closing it used to delete the window with
// the dialog, which the opener then deleted again.
#include "tst_dati_cam_fixture.h"

#include "readings/calculationcommand.h"
#include "readings/openers.h"
#include "reports/openers.h"
#include "reports/vis_calc.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace camtest;

namespace {

// What the window under the dialog did when it was closed.
struct Closing {
    bool asked = false;     // the dialog opened and the window was closed
    bool closed = true;     // what close() answered
    bool alive = false;     // the window still there once the event loop ran on
    bool visible = false;
};

// When `dialog` opens: closes `window`, lets the event loop do what it does
// next while the dialog is still up (a window closed is deleted then), and
// cancels the dialog, as the operator would afterwards.
void closeUnder(const QString &dialog, const std::function<QWidget *()> &window, Closing *seen)
{
    ModalSeam::onOpen(dialog, [=](QWidget *d) {
        const QPointer<QWidget> under = window();
        QVERIFY(under);
        const QPointer<QWidget> self = d;
        seen->asked = true;
        seen->closed = under->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        seen->alive = !under.isNull();
        seen->visible = seen->alive && under->isVisible();
        if (self)
            qobject_cast<QDialog *>(self.data())->reject();
    });
}

QPushButton *button(QWidget *window, const char *name)
{
    auto *b = window->findChild<QPushButton *>(QLatin1String(name));
    if (!b)
        qWarning("no button %s", name);
    return b;
}

} // namespace

class TestCloseUnderDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program's start-up wires them: the data window's print
        // and report operations, its calculation, the result tables.
        registerReadingsWindows();
        registerReportsWindows();
    }
    void cleanup() { CommonDialogSeam::script(); }

    void windowStays_data();
    void windowStays();
};

void TestCloseUnderDialog::windowStays_data()
{
    QTest::addColumn<QString>("opener"); // what opens the dialog
    QTest::addColumn<QString>("dialog"); // its objectName
    QTest::addColumn<QString>("window"); // the window closed under it
    QTest::newRow("data window, printer dialog") << "P&rint" << "PrintDialog" << "dati_cam";
    QTest::newRow("data window, report file dialog") << "&Create file ASCII..." << "FileStampa"
                                                     << "dati_cam";
    QTest::newRow("data window, value to add") << "double click" << "frmSomma" << "dati_cam";
    QTest::newRow("data window, origin chooser") << "C&alculation" << "sel_mis" << "dati_cam";
    QTest::newRow("result tables, printer dialog") << "&Print" << "PrintDialog" << "vis_calc";
}

void TestCloseUnderDialog::windowStays()
{
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QString, window);
    Archive ar;
    ar.writeReadings(distinctRecord(1) + distinctRecord(2) + distinctRecord(3));
    dati_cam &w = ar.shownWindow(4, false, 3);
    const QPointer<dati_cam> data = &w;
    if (window == QLatin1String("vis_calc")) {
        // Tables to show: a calculation of the measurement against itself.
        ModalSeam::onOpen(QStringLiteral("sel_mis"), [](QWidget *d) {
            button(d, "Command1")->click();
        });
        w.Command2->click();
    }
    const QByteArray readings = ar.readings();
    // The real printer dialog, which belongs to the window it opens over.
    CommonDialogSeam::unscript();

    Closing seen;
    const auto under = [window]() -> QWidget * {
        if (window == QLatin1String("vis_calc"))
            return Windows::isLoaded<vis_calc>() ? &Windows::get<vis_calc>() : nullptr;
        return Windows::isLoaded<dati_cam>() ? &Windows::get<dati_cam>() : nullptr;
    };
    closeUnder(dialog, under, &seen);
    if (opener == QLatin1String("P&rint")) {
        w.Command5->click();
    } else if (opener == QLatin1String("&Create file ASCII...")) {
        w.CmdAscii->click();
    } else if (opener == QLatin1String("double click")) {
        doubleClickCell(w.Grid1, 1, 2);
    } else if (opener == QLatin1String("C&alculation")) {
        w.Command2->click();
    } else {
        // "&Watch Calc.", and "&Print" in the result tables; "&Close" there
        // once the printer dialog has been answered.
        ModalSeam::onOpen(QStringLiteral("vis_calc"), [](QWidget *tables) {
            button(tables, "Command5")->click();
            if (QPushButton *close = button(tables, "Command6"))
                close->click();
        });
        w.Command3->click();
    }

    QVERIFY(seen.asked);
    QVERIFY(!seen.closed);
    QVERIFY(seen.alive);
    QVERIFY(seen.visible);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The data window goes on as it was, and closes by its own button.
    QVERIFY(data);
    QVERIFY(data->isVisible());
    QCOMPARE(ar.readings(), readings);
    MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Do you want to save data?"));
    data->Command7->click();
    QVERIFY(!data->isVisible());
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestCloseUnderDialog)
#include "tst_closeunderdialog.moc"
