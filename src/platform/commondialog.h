#pragma once
// Printer, printer set-up and open-file dialogs, in the shape the windows
// use them: flags and a cancel error in, a result code and a file name out.
#include <QObject>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The printer that the program's printing uses; the printer dialog changes it.
QPrinter &programPrinter();

class CommonDialog : public QObject {
    Q_OBJECT
public:
    static constexpr int cdlCancel = 32755;
    static constexpr int cdlPDPrintSetup = 0x40;

    explicit CommonDialog(QWidget *owner = nullptr);

    int Flags = 0;
    bool CancelError = false;
    QString FileName;
    QString Filter;
    QString DialogTitle;

    // Printer dialog (or set-up dialog when Flags has cdlPDPrintSetup).
    // 0 when confirmed, else an error number (cdlCancel when cancelled
    // and CancelError is on; 0 when cancelled without it). The pages are
    // always printed whole: the dialog offers no page range.
    int ShowPrinter();
    // Open-file dialog: on confirm FileName is the chosen path; on cancel it
    // keeps what it held. Same result codes as ShowPrinter.
    int ShowOpen();

private:
    QWidget *owner_;
};

namespace CommonDialogSeam {
// While scripted, the dialogs are not shown: the printer dialog takes the
// next queued answer (confirmed or not) and the open dialog the next queued
// path (an empty path is a cancel). Unqueued dialogs count as cancelled.
void script();
void unscript();
bool isScripted();
void answerPrinter(bool confirmed);
// The same, and `inDialog` acts on the program's printer while the dialog
// is open, as the operator would (reads the file it proposes, types
// another).
void answerPrinter(bool confirmed, std::function<void(QPrinter &)> inDialog);
void answerOpen(const QString &path);
int printerDialogsShown();
void clear();
} // namespace CommonDialogSeam
