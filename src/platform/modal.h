#pragma once
// Every modal window and dialog of the program is opened through execModal,
// so that a test can act on the window when it opens (fill it, press a
// button) instead of racing timers.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// Runs the dialog modally and returns its result code (QDialog::Accepted or
// Rejected, or whatever done() was given).
int execModal(QDialog *dialog);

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
