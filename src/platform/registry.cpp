#include "platform/registry.h"

#include <QHash>
#include <map>

namespace {
QPointer<QWidget> &mainSlot()
{
    static QPointer<QWidget> w;
    return w;
}
std::map<std::type_index, QPointer<QWidget>> &slots_()
{
    static std::map<std::type_index, QPointer<QWidget>> s;
    return s;
}
QHash<QString, Windows::Opener> &openers()
{
    static QHash<QString, Windows::Opener> o;
    return o;
}
} // namespace

namespace Windows {
QWidget *mainWindow() { return mainSlot().data(); }
void setMainWindow(QWidget *w) { mainSlot() = w; }
QPointer<QWidget> &slot(std::type_index type) { return slots_()[type]; }

void setOpener(const QString &name, Opener opener) { openers()[name] = std::move(opener); }

bool open(const QString &name, const QString &argument)
{
    const auto it = openers().constFind(name);
    if (it == openers().constEnd() || !*it)
        return false;
    (*it)(argument);
    return true;
}

} // namespace Windows
