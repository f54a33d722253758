#pragma once
// The graph window driven as the operator drives it: opened with the set
// chooser answered, closed, and made the active window for shortcut keys.
#include "testsupport.h"

#include "common/graphstate.h"
#include "graphs/graf_mis.h"
#include "graphs/grafici.h"
#include "platform/canvasrecording.h"
#include "platform/registry.h"
#include "reports/reportprinter.h"

#include <QApplication>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace graphtest {

enum class Close { Ok, Cancel, CloseBox };

inline void clickRow(QListWidget *list, int row)
{
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// The chooser's action: the operator clicks the rows, then closes it.
inline ModalSeam::Action chooser(QList<int> rows, Close how)
{
    return [rows, how](QWidget *w) {
        auto *c = qobject_cast<graf_mis *>(w);
        QVERIFY(c);
        for (const int r : rows)
            clickRow(c->List1, r);
        switch (how) {
        case Close::Ok: c->Command1->click(); break;
        case Close::Cancel: c->Command2->click(); break;
        case Close::CloseBox: c->close(); break;
        }
    };
}

// The graph window loaded and shown; its first activation opens the chooser.
inline Grafici &openGraphWindow(const ModalSeam::Action &action)
{
    Windows::unload<Grafici>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Grafici &w = Windows::get<Grafici>();
    ModalSeam::onOpen(QStringLiteral("graf_mis"), action);
    w.show();
    [&] { QTRY_VERIFY(graphState().SelezioneFatta); }();
    return w;
}

inline void closeWindow()
{
    Windows::unload<Grafici>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shortcut keys reach the active window.
inline void activate(QWidget *w)
{
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Presses "&Print" as the operator does, the printer dialog answered by
// `confirm`, the page going to `canvas`; returns the PDF name the dialog
// proposed.
inline QString pressPrint(Grafici &w, RecordingCanvas &canvas, bool confirm = true)
{
    QString proposed;
    CommonDialogSeam::answerPrinter(confirm, [&](QPrinter &p) { proposed = p.outputFileName(); });
    ReportPrinterSeam::setCanvas(&canvas);
    activate(&w);
    const int before = CommonDialogSeam::printerDialogsShown();
    // The shortcut clicks the button a moment later, as on screen.
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    [&] { QTRY_VERIFY(CommonDialogSeam::printerDialogsShown() > before); }();
    ReportPrinterSeam::setCanvas(nullptr);
    return proposed;
}

} // namespace graphtest
