// The graph window's printing: "&Print", which hands the graph on show to
// its printed page, and the batch print of the standard data packet.
#include "graphs/grafici.h"

#include "archive/insdati.h"
#include "archive/misuracorrente.h"
#include "common/graphstate.h"
#include "common/programvalues.h"
#include "graphs/graphprint.h"
#include "platform/msgbox.h"
#include "platform/sceglistampante.h"
#include "printing/graphpages.h"
#include "reports/reportprinter.h"

#include <QLineEdit>
#include <QCheckBox>

void Grafici::CmdStampa_Click()
{
    const GraphPageInput in =
        graphPageInput(texts(), insdati::current(), prog().IntestazioneStampa, graphState());
    const bool two = Check1->isChecked();
    if (!prog().StampaTutto) {
        // The dialog proposes the page's own free PDF name; a selection
        // without a page still shows the dialog, and then prints nothing.
        const QString file = pagePrintFile(in, two);
        const int choice =
            file.isEmpty() ? ScegliStampante(*CDialogGraf) : choosePrinterFor(*CDialogGraf, file);
        if (choice != 0)
            return;
    }
    printGraph(in, two);
    TxtUmY->show();
    TxtUmX->show();
    UmTVX->show();
}

void Grafici::Command3_Click()
{
    MsgBox(QStringLiteral("Graph pages cannot be printed yet."), vb::vbInformation);
}
