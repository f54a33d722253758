#pragma once
// The program's windows are single instances created on first use and
// forgotten when they are unloaded (deleted); this registry owns them.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <typeindex>

namespace Windows {
QWidget *mainWindow();
void setMainWindow(QWidget *w);

QPointer<QWidget> &slot(std::type_index type);

// The window's single instance, created (loaded) on first use.
template <class W>
W &get()
{
    QPointer<QWidget> &p = slot(std::type_index(typeid(W)));
    if (!p)
        p = new W(mainWindow());
    return *static_cast<W *>(p.data());
}

template <class W>
bool isLoaded()
{
    return !slot(std::type_index(typeid(W))).isNull();
}

// Unloads the window: it is deleted, the next get() creates it anew.
template <class W>
void unload()
{
    QPointer<QWidget> &p = slot(std::type_index(typeid(W)));
    if (p) {
        QWidget *w = p.data();
        p.clear();
        w->hide();
        w->deleteLater();
    }
}

// Windows of one folder opened from a lower one by name (the archive window
// opens the data window, the download, …): the opener is wired once at
// start-up, so folders include only downwards.
using Opener = std::function<void(const QString &argument)>;
void setOpener(const QString &name, Opener opener);
// Runs the opener; false when no window of that name is wired.
bool open(const QString &name, const QString &argument = QString());
} // namespace Windows
