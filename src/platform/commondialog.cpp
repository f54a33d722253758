#include "platform/commondialog.h"

#include "platform/modal.h"

#include <QFileDialog>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace {
struct SeamState {
    bool scripted = false;
    QList<bool> printerAnswers;
    QStringList openAnswers;
    int printerShown = 0;
};
SeamState &seam()
{
    static SeamState s;
    return s;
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
    bool confirmed = false;
    if (seam().scripted) {
        ++seam().printerShown;
        confirmed = seam().printerAnswers.isEmpty() ? false : seam().printerAnswers.takeFirst();
    } else if (Flags & cdlPDPrintSetup) {
        // The set-up chooses the printer as well as paper and orientation
        // (its "Properties"), and prints nothing: the print dialog with an
        // OK button in place of "Print".
        QPrintDialog dialog(&programPrinter(), owner_);
        dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        confirmed = execModal(&dialog) == QDialog::Accepted;
    } else {
        QPrintDialog dialog(&programPrinter(), owner_);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        confirmed = execModal(&dialog) == QDialog::Accepted;
    }
    if (confirmed)
        return 0;
    return CancelError ? cdlCancel : 0;
}

int CommonDialog::ShowOpen()
{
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
        QFileDialog dialog(owner_, DialogTitle);
        dialog.setObjectName(QStringLiteral("OpenFileDialog"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        if (!qtFilters.isEmpty())
            dialog.setNameFilters(qtFilters);
        if (execModal(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    if (!path.isEmpty()) {
        FileName = path;
        return 0;
    }
    return CancelError ? cdlCancel : 0;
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
void answerPrinter(bool confirmed) { seam().printerAnswers.append(confirmed); }
void answerOpen(const QString &path) { seam().openAnswers.append(path); }
int printerDialogsShown() { return seam().printerShown; }
void clear()
{
    seam().printerAnswers.clear();
    seam().openAnswers.clear();
    seam().printerShown = 0;
}
} // namespace CommonDialogSeam
