/*
 * Runs one print job of a measurement file: it checks that the file exists, prints the caller's
 * document through a ReportPrinter under the hourglass, and turns a VbError into a message box.
 */
#include "reports/printjob.h"

#include "common/errors.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "reports/reportprinter.h"

#include <QFileInfo>

bool runPrintJob(const QString &sourceFile, const QString &missingMessage,
                 const PrintDocument &print)
{
    if (!QFileInfo::exists(sourceFile)) {
        MsgBox(missingMessage, vb::vbCritical);
        return false;
    }
    int errNo = 0;
    {
        // Closing this block ends the printer, which abandons any unfinished document, and
        // restores the pointer before a message is shown.
        Hourglass hourglass;
        ReportPrinter printer(sourceFile);
        try {
            print(printer.canvas());
        } catch (const VbError &e) {
            errNo = e.number();
        }
    }
    // The pointer is back before any message.
    if (errNo == Err::FileNotFound)
        MsgBox(missingMessage, vb::vbCritical);
    else if (errNo != 0)
        showErrorNumber(errNo);
    return errNo == 0;
}
