#include "platform/sceglistampante.h"

#include "platform/commondialog.h"

int ScegliStampante(CommonDialog &dialog)
{
    dialog.CancelError = true;
    // No selection, no page numbers, device copies, no print-to-file box.
    dialog.Flags = 0x14000C;
    return dialog.ShowPrinter();
}
