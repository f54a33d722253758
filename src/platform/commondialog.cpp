#include "platform/commondialog.h"

#include "platform/modal.h"

#include <QFileDialog>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPageRanges>
#include <QPrinterInfo>
#include <QPointer>
#include <QPushButton>

namespace {
struct PrinterAnswer {
    bool confirmed = false;
    std::function<void(QPrinter &)> inDialog;
};
struct SeamState {
    bool scripted = false;
    QList<PrinterAnswer> printerAnswers;
    QStringList openAnswers;
    int printerShown = 0;
};
SeamState &seam()
{
    static SeamState s;
    return s;
}

// The documents print whole: the page range that the dialog would offer is
// taken away each time it shows (its options set in code do not reach the
// widgets it builds), and whatever range the printer held is dropped.
class WholeDocumentPrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char *name : {"gbPrintRange", "printRange", "from", "to", "pagesRadioButton",
                                 "pagesLineEdit", "printCurrentPage", "printSelection"})
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                w->setEnabled(false);
        if (QWidget *range = findChild<QWidget *>(QStringLiteral("gbPrintRange")))
            range->hide();
    }
};

void printWhole(QPrinter &printer)
{
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
}
} // namespace

QPrinter &programPrinter()
{
    static QPrinter *printer = [] {
        auto *p = new QPrinter(QPrinter::HighResolution);
        // With no printer installed the pages go to a PDF file.
        if (QPrinterInfo::availablePrinters().isEmpty())
            p->setOutputFormat(QPrinter::PdfFormat);
        return p;
    }();
    return *printer;
}

CommonDialog::CommonDialog(QWidget *owner) : QObject(owner), owner_(owner) {}

int CommonDialog::ShowPrinter()
{
    // Read before the dialog runs: this object belongs to the window the
    // dialog opens over.
    const bool cancelError = CancelError;
    bool confirmed = false;
    if (seam().scripted) {
        ++seam().printerShown;
        const PrinterAnswer answer =
            seam().printerAnswers.isEmpty() ? PrinterAnswer{} : seam().printerAnswers.takeFirst();
        if (answer.inDialog)
            answer.inDialog(programPrinter());
        confirmed = answer.confirmed;
    } else if (Flags & cdlPDPrintSetup) {
        // The set-up chooses the printer as well as paper and orientation
        // (its "Properties"), and prints nothing: the print dialog with an
        // OK button in place of "Print".
        const ScopedDialog dialog(new WholeDocumentPrintDialog(&programPrinter(), owner_));
        dialog->setObjectName(QStringLiteral("PrinterSetupDialog"));
        dialog->setWindowTitle(QStringLiteral("Print Setup"));
        dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        confirmed = execModal(dialog.get()) == QDialog::Accepted;
    } else {
        const ScopedDialog dialog(new WholeDocumentPrintDialog(&programPrinter(), owner_));
        dialog->setObjectName(QStringLiteral("PrintDialog"));
        dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        confirmed = execModal(dialog.get()) == QDialog::Accepted;
    }
    printWhole(programPrinter());
    if (confirmed)
        return 0;
    return cancelError ? cdlCancel : 0;
}

int CommonDialog::ShowOpen()
{
    const bool cancelError = CancelError;
    QString path;
    if (seam().scripted) {
        path = seam().openAnswers.isEmpty() ? QString() : seam().openAnswers.takeFirst();
    } else {
        QString filter = Filter;
        // "(All files)|*.*" is label|pattern pairs; Qt wants "label (pattern)".
        const QStringList parts = filter.split('|');
        QStringList qtFilters;
        for (int i = 0; i + 1 < parts.size(); i += 2) {
            QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
            // "*.*" means every file, those without an extension included.
            for (QString &pattern : patterns)
                if (pattern.trimmed() == QLatin1String("*.*"))
                    pattern = QStringLiteral("*");
            qtFilters << parts[i] + QStringLiteral(" (") + patterns.join(' ') + ')';
        }
        const QPointer<CommonDialog> self(this);
        const ScopedDialog dialog(new QFileDialog(owner_, DialogTitle));
        dialog->setObjectName(QStringLiteral("OpenFileDialog"));
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        if (!qtFilters.isEmpty())
            dialog->setNameFilters(qtFilters);
        if (execModal(dialog.get()) == QDialog::Accepted && dialog
            && !dialog->selectedFiles().isEmpty())
            path = dialog->selectedFiles().first();
        if (!self)
            return cancelError ? cdlCancel : 0;
    }
    if (!path.isEmpty()) {
        FileName = path;
        return 0;
    }
    return cancelError ? cdlCancel : 0;
}

namespace CommonDialogSeam {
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
void answerPrinter(bool confirmed) { seam().printerAnswers.append(PrinterAnswer{confirmed, {}}); }
void answerPrinter(bool confirmed, std::function<void(QPrinter &)> inDialog)
{
    seam().printerAnswers.append(PrinterAnswer{confirmed, std::move(inDialog)});
}
void answerOpen(const QString &path) { seam().openAnswers.append(path); }
int printerDialogsShown() { return seam().printerShown; }
void clear()
{
    seam().printerAnswers.clear();
    seam().openAnswers.clear();
    seam().printerShown = 0;
}
} // namespace CommonDialogSeam
