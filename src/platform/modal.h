#pragma once
// Every modal window and dialog of the program is opened through execModal,
// so that a test can act on the window when it opens (fill it, press a
// button) instead of racing timers.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// Runs the dialog modally and returns its result code (QDialog::Accepted or
// Rejected, or whatever done() was given). The windows under it refuse to
// close while it runs (ModalCloseRefusal).
int execModal(QDialog *dialog);

// While it lives, the widgets that `dialog` stands over (its parent and
// theirs) refuse to close, as the window system keeps a window under a
// modal dialog from closing. A close that comes all the same (from the
// window manager, the accessibility bus, a QWidget::close()) would unload
// the window, and with it the dialog it owns, under the code that opened
// the dialog and waits for its answer: the dialog would be deleted twice
// and that code would go on in a window that is gone.
class ModalCloseRefusal : public QObject {
public:
    explicit ModalCloseRefusal(QWidget *dialog);
    ~ModalCloseRefusal() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<QWidget>> under_;
};

// A dialog made for one showing, over a window that owns it (and deletes it
// with itself): deleted when this goes out of scope, unless that window
// has deleted it first, so that it is never deleted twice.
template <class D>
class ScopedDialog {
public:
    explicit ScopedDialog(D *dialog) : dialog_(dialog) {}
    ~ScopedDialog() { delete dialog_.data(); }
    ScopedDialog(const ScopedDialog &) = delete;
    ScopedDialog &operator=(const ScopedDialog &) = delete;

    D *get() const { return dialog_.data(); }
    D *operator->() const { return dialog_.data(); }
    explicit operator bool() const { return !dialog_.isNull(); }

private:
    QPointer<D> dialog_;
};

namespace ModalSeam {
using Action = std::function<void(QWidget *)>;
// While scripted, a window opened through execModal is handed to the next
// queued action for its objectName once its event loop runs. A window
// still open after its action, or opened without a queued action, is
// recorded in unhandled() and rejected.
void script();
void unscript();
bool isScripted();
void onOpen(const QString &objectName, Action action);
QStringList opened();
QStringList unhandled();
int pending();
void clear();
} // namespace ModalSeam
