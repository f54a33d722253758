/*
 * Maps each GraphPage to its print procedure and prints the chosen page. printGraph first checks
 * that there is a page and, except for the time history, at least one set. It then opens a
 * ReportPrinter on the page's file in the pipe folder and runs the procedure on its canvas.
 */
#include "printing/graphpages.h"

#include "common/paths.h"
#include "printing/componentpages.h"
#include "printing/polarpage.h"
#include "printing/profilepages.h"
#include "printing/resultingazimuthpages.h"
#include "printing/sidebysidecomponentpages.h"
#include "printing/timehistorypage.h"
#include "reports/reportprinter.h"

PageProcedure pageProcedure(GraphPage page)
{
    switch (page) {
    case GraphPage::StampaGraficiNorm: return StampaGraficiNorm;
    case GraphPage::StampaAzimutPunti: return StampaAzimutPunti;
    case GraphPage::Stampa_Polare_Bis: return Stampa_Polare_Bis;
    case GraphPage::StampaY: return StampaY;
    case GraphPage::StampaX: return StampaX;
    case GraphPage::StampaPY: return StampaPY;
    case GraphPage::StampaPX: return StampaPX;
    case GraphPage::StampaXY: return StampaXY;
    case GraphPage::StampaPXY: return StampaPXY;
    case GraphPage::Stampa_RisAzim: return Stampa_RisAzim;
    case GraphPage::Stampa_RisAzim_Punti: return Stampa_RisAzim_Punti;
    case GraphPage::Stampa_Vert_Azim: return Stampa_Vert_Azim;
    case GraphPage::StampaGraficiTV: return StampaGraficiTV;
    }
    // A value outside the listed enumerators falls back to the normal graph page, so the caller
    // never gets a null procedure.
    return StampaGraficiNorm;
}

QString pagePrintFile(const GraphPageInput &in, GraphPage page)
{
    return joinPath(in.pipeFolder, pagePdfStem(page, in.selected));
}

PrintOutcome printGraph(const GraphPageInput &in, std::optional<GraphPage> page)
{
    if (!page)
        return PrintOutcome::NoPage;
    // The time history reads the pipe's measurements, not the sets.
    if (in.sets.isEmpty() && *page != GraphPage::StampaGraficiTV)
        return PrintOutcome::NoSet;
    // The printer lives until the function returns, so the procedure runs while its canvas still
    // exists.
    ReportPrinter printer(pagePrintFile(in, *page));
    return pageProcedure(*page)(printer.canvas(), in) ? PrintOutcome::Printed : PrintOutcome::Failed;
}
