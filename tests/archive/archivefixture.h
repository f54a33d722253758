#pragma once
// Small helpers of the archive tests: index records, readings files and the
// archive window opened on a temporary program folder.
#include "testsupport.h"

#include "archive/insdati.h"
#include "archive/programend.h"
#include "archive/recordq28.h"
#include "platform/listcontrol.h"
#include "platform/registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// A header record with a number, a date and an origin date; the other
// fields carry recognisable values.
inline RecordQ28 recordOf(int number, const QString &data = QStringLiteral("01/02/2003"),
                          const QString &originDate = QStringLiteral("01/01/2003"))
{
    RecordQ28 r;
    r.id_sondag = QStringLiteral("ZID");
    r.data_mis = data;
    r.data_ori = originDate;
    r.quota_tubo = QStringLiteral("12.");
    r.corr_ang = QStringLiteral("0.5");
    r.num_lett = QStringLiteral("3");
    r.sonda_usa = QStringLiteral("PROBE") + QString::number(number);
    r.corr_a = QStringLiteral("100");
    r.corr_b = QStringLiteral("-200");
    r.n_guide = QStringLiteral("4");
    r.spiral = QString();
    r.corr_azi = QStringLiteral("15");
    r.id_tubo = QStringLiteral("PID");
    r.dtubo = QStringLiteral("pipe d");
    r.num_int = QString::number(number);
    r.Dzona = QStringLiteral("zone d");
    return r;
}

inline QByteArray q28Of(const QList<RecordQ28> &records)
{
    return serializeQ28(records);
}

// An index of records that differ by their keys alone, written as given.
inline QByteArray q28OfKeys(const QStringList &keys)
{
    QList<RecordQ28> records;
    for (const QString &key : keys) {
        RecordQ28 r;
        r.num_int = key;
        records << r;
    }
    return serializeQ28(records);
}

// The text of the list's entries, in their order.
inline QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline QStringList entries(const ListControl *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->text(i);
    return out;
}

inline QString currentEntry(const ListControl *list)
{
    return list->currentText();
}

// The archive window's single instance for one test, unloaded at the end.
class ArchiveWindow {
public:
    ArchiveWindow() : w(Windows::get<insdati>()) { ProgramEnd::script(); }
    ~ArchiveWindow()
    {
        Windows::unload<insdati>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramEnd::unscript();
    }
    insdati &w;
    insdati *operator->() { return &w; }
};

// Enabled state of the nine buttons, in the order of the row.
inline QString buttonStates(const insdati &w)
{
    QString s;
    for (const QPushButton *b : {w.Command4, w.Command8, w.Command2, w.Command6, w.Command3,
                                 w.Command9, w.Command7, w.cmdImp, w.Command1})
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

inline bool listsEnabled(const insdati &w)
{
    return w.List1->isEnabled() && w.List2->isEnabled() && w.List3->isEnabled();
}

inline bool listsLocked(const insdati &w)
{
    return !w.List1->isEnabled() && !w.List2->isEnabled() && !w.List3->isEnabled();
}

// Stands in for a window of a later folder opened by name: runs an action
// when opened and counts the openings; removed at the end of the test.
class FakeWindow {
public:
    explicit FakeWindow(const QString &name, std::function<void(const QString &)> action = {})
        : name_(name)
    {
        Windows::setOpener(name, [this, action](const QString &arg) {
            ++opened;
            argument = arg;
            if (action)
                action(arg);
        });
    }
    ~FakeWindow() { Windows::setOpener(name_, nullptr); }
    int opened = 0;
    QString argument;

private:
    QString name_;
};

// Shows the window and makes it active, so that focus moves as the
// operator's would.
inline bool showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Moves the focus from one control to another as a Tab would.
inline void moveFocus(QWidget *to)
{
    to->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}
