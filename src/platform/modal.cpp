#include "platform/modal.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {
struct Queued {
    QString name;
    ModalSeam::Action action;
};
struct SeamState {
    bool scripted = false;
    QList<Queued> actions;
    QStringList opened;
    QStringList unhandled;
};
SeamState &seam()
{
    static SeamState s;
    return s;
}
} // namespace

ModalCloseRefusal::ModalCloseRefusal(QWidget *dialog)
{
    for (QWidget *w = dialog->parentWidget(); w; w = w->parentWidget()) {
        w->installEventFilter(this);
        under_ << w;
    }
}

ModalCloseRefusal::~ModalCloseRefusal()
{
    for (const QPointer<QWidget> &w : std::as_const(under_))
        if (w)
            w->removeEventFilter(this);
}

bool ModalCloseRefusal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int execModal(QDialog *dialog)
{
    const ModalCloseRefusal refusal(dialog);
    if (!seam().scripted)
        return dialog->exec();

    const QString name = dialog->objectName();
    seam().opened << name;
    ModalSeam::Action action;
    for (qsizetype i = 0; i < seam().actions.size(); ++i) {
        if (seam().actions[i].name == name) {
            action = seam().actions.takeAt(i).action;
            break;
        }
    }
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(0, dialog, [guard, action, name]() {
        if (!guard)
            return;
        if (action)
            action(guard.data());
        else
            seam().unhandled << name;
        if (guard && guard->isVisible()) {
            if (action)
                seam().unhandled << name + QStringLiteral(" (left open)");
            guard->reject();
        }
    });
    return dialog->exec();
}

namespace ModalSeam {
void script()
{
    clear();
    seam().scripted = true;
}
void unscript()
{
    clear();
    seam().scripted = false;
}
bool isScripted() { return seam().scripted; }
void onOpen(const QString &objectName, Action action)
{
    seam().actions.append({objectName, std::move(action)});
}
QStringList opened() { return seam().opened; }
QStringList unhandled() { return seam().unhandled; }
int pending() { return int(seam().actions.size()); }
void clear()
{
    seam().actions.clear();
    seam().opened.clear();
    seam().unhandled.clear();
}
} // namespace ModalSeam
