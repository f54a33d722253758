// The graph window's printing: "&Print", which hands the graph on show to
// its printed page, and the batch print of the standard data packet.
#include "graphs/grafici.h"

#include "archive/insdati.h"
#include "archive/misuracorrente.h"
#include "common/graphstate.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "graphs/graphprint.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "printing/graphpages.h"
#include "readings/dati_cam.h"
#include "reports/dati_cam_outputs.h"
#include "reports/reportprinter.h"
#include "reports/vis_calc.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// StampaTutto for as long as a batch print runs, also when it is left
// early.
class PrintingAll {
public:
    PrintingAll() { prog().StampaTutto = true; }
    ~PrintingAll() { prog().StampaTutto = false; }
    PrintingAll(const PrintingAll &) = delete;
    PrintingAll &operator=(const PrintingAll &) = delete;
};

} // namespace

void Grafici::CmdStampa_Click()
{
    const GraphPageInput in =
        graphPageInput(texts(), insdati::current(), prog().IntestazioneStampa, graphState());
    // The page of the graph on show, alone or with its pair, worked out
    // once for the dialog and the print.
    const std::optional<GraphPage> page = pageForGraph(in.selected, Check1->isChecked());
    // A page prints only the graph on show: after a graph that stopped, its
    // files read again would print a page the window does not show.
    if (page && drawn_ != in.selected) {
        MsgBox(QStringLiteral("There is no graph to print: the chosen graph is not drawn."),
               vb::vbExclamation);
        return;
    }
    if (!prog().StampaTutto) {
        // The dialog proposes the page's own free PDF name. A selection
        // without a page still shows the dialog, and then prints nothing:
        // it proposes the free name of the graph's own page, never a file
        // of an earlier print that the dialog would offer to replace.
        const GraphKind *kind = graphKind(in.selected);
        const QString file = page   ? pagePrintFile(in, *page)
                             : kind ? pagePrintFile(in, kind->page)
                                    : joinPath(in.pipeFolder, QStringLiteral("Graphs"));
        if (choosePrinterFor(*CDialogGraf, file) != 0)
            return;
    }
    printGraphOnShow(in, page, graphState());
    TxtUmY->show();
    TxtUmX->show();
    UmTVX->show();
}

void Grafici::Command3_Click()
{
    const PrintingAll batch;
    const MisuraCorrente current = insdati::current();

    // The three graph pages of the chosen sets: cumulative resultant,
    // cumulative azimuth, point-to-point resultant (with "Print 2 graphs"
    // ticked, the side-by-side pages of the first two and of the third).
    // With no set chosen for this pipe they would be blank: the operator is
    // told once, and the sheet and the tables still print.
    if (graphState().Sets.rowsFor(current.zona, current.tubo).isEmpty()) {
        MsgBox(QStringLiteral("No measurement is selected for the graphs: the graph pages are "
                              "not printed."),
               vb::vbInformation);
    } else {
        for (const GraphOption graph :
             {GraphOption::Cumulative, GraphOption::AzimuthCumulative, GraphOption::PointToPoint}) {
            // A graph on show that stopped is drawn again; one that stops
            // now has said why, and has no page.
            select(graph, drawn_ != graph);
            if (drawn_ == graph)
                CmdStampa_Click();
        }
    }

    // The field-data sheet, then the tables, which take the data window's
    // header labels: the data window is loaded unseen when the graph window
    // was opened from the archive window.
    stampaCAM(dati_cam::readingsFile());
    Windows::get<vis_calc>().Command2_Click();
    Windows::unload<vis_calc>();
    if (Caller == QLatin1String("insdati"))
        Windows::unload<dati_cam>();
}
