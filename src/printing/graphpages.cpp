#include "printing/graphpages.h"

#include "common/paths.h"
#include "printing/componentpages.h"
#include "printing/polarpage.h"
#include "printing/profilepages.h"
#include "printing/resultingazimuthpages.h"
#include "printing/sidebysidecomponentpages.h"
#include "printing/timehistorypage.h"
#include "reports/reportprinter.h"


namespace {

struct PageEntry {
    GraphPage page;
    PageProcedure procedure;
    const char *pdfStem; // nullptr: by the graph on show
};

const PageEntry Pages[] = {
    {GraphPage::StampaGraficiNorm, StampaGraficiNorm, nullptr},
    {GraphPage::StampaAzimutPunti, StampaAzimutPunti, "AzimutPointToPoint"},
    {GraphPage::Stampa_Polare_Bis, Stampa_Polare_Bis, "Polar"},
    {GraphPage::StampaY, StampaY, "CumulativeY"},
    {GraphPage::StampaX, StampaX, "CumulativeX"},
    {GraphPage::StampaPY, StampaPY, "PointToPointY"},
    {GraphPage::StampaPX, StampaPX, "PointToPointX"},
    {GraphPage::StampaXY, StampaXY, "CumulativeYandX"},
    {GraphPage::StampaPXY, StampaPXY, "PointToPointYandX"},
    {GraphPage::Stampa_RisAzim, Stampa_RisAzim, "CumulativeResultingAzimut"},
    {GraphPage::Stampa_RisAzim_Punti, Stampa_RisAzim_Punti, "PointToPointResultingAzimut"},
    {GraphPage::Stampa_Vert_Azim, Stampa_Vert_Azim, "VerticalityAzimut"},
    {GraphPage::StampaGraficiTV, StampaGraficiTV, nullptr},
};

const PageEntry &entry(GraphPage page)
{
    for (const PageEntry &e : Pages)
        if (e.page == page)
            return e;
    return Pages[0];
}

struct Row {
    GraphOption selected;
    GraphPage page;
};

// "Print 2 graphs" not ticked: every graph prints its own page.
const Row SingleGraphPages[] = {
    {GraphOption::Option1, GraphPage::StampaGraficiNorm},
    {GraphOption::Option2, GraphPage::StampaGraficiNorm},
    {GraphOption::Option3, GraphPage::StampaGraficiNorm},
    {GraphOption::Option4, GraphPage::StampaGraficiNorm},
    {GraphOption::Option5, GraphPage::StampaGraficiNorm},
    {GraphOption::Option6, GraphPage::StampaGraficiTV},
    {GraphOption::Option7, GraphPage::StampaGraficiTV},
    {GraphOption::Option8, GraphPage::StampaGraficiTV},
    {GraphOption::Option9, GraphPage::StampaGraficiTV},
    {GraphOption::Option10, GraphPage::StampaY},
    {GraphOption::Option11, GraphPage::StampaX},
    {GraphOption::Option12, GraphPage::Stampa_Polare_Bis},
    {GraphOption::Option13, GraphPage::StampaPY},
    {GraphOption::Option14, GraphPage::StampaPX},
    {GraphOption::Option15, GraphPage::StampaAzimutPunti},
};

// "Print 2 graphs" ticked: either graph of a pair prints the pair's page.
const Row TwoGraphPages[] = {
    {GraphOption::Option10, GraphPage::StampaXY},
    {GraphOption::Option11, GraphPage::StampaXY},
    {GraphOption::Option13, GraphPage::StampaPXY},
    {GraphOption::Option14, GraphPage::StampaPXY},
    {GraphOption::Option3, GraphPage::Stampa_RisAzim},
    {GraphOption::Option4, GraphPage::Stampa_RisAzim},
    {GraphOption::Option5, GraphPage::Stampa_RisAzim_Punti},
    {GraphOption::Option15, GraphPage::Stampa_RisAzim_Punti},
    {GraphOption::Option1, GraphPage::Stampa_Vert_Azim},
    {GraphOption::Option2, GraphPage::Stampa_Vert_Azim},
};

template <std::size_t N>
std::optional<GraphPage> find(const Row (&rows)[N], GraphOption selected)
{
    for (const Row &r : rows)
        if (r.selected == selected)
            return r.page;
    return std::nullopt;
}

} // namespace

std::optional<GraphPage> pageForGraph(GraphOption selected, bool printTwoGraphs)
{
    return printTwoGraphs ? find(TwoGraphPages, selected) : find(SingleGraphPages, selected);
}

PageProcedure pageProcedure(GraphPage page)
{
    return entry(page).procedure;
}

QString pagePdfStem(GraphPage page, GraphOption selected)
{
    if (const char *stem = entry(page).pdfStem)
        return QLatin1String(stem);
    switch (selected) {
    case GraphOption::Option6:
        return QStringLiteral("CumulativeTimeHistory");
    case GraphOption::Option7:
        return QStringLiteral("PointToPointTimeHistory");
    case GraphOption::Option8:
        return QStringLiteral("CumulativeVelocity");
    case GraphOption::Option9:
        return QStringLiteral("PointToPointVelocity");
    case GraphOption::Option2:
        return QStringLiteral("AzimutVerticality");
    case GraphOption::Option3:
        return QStringLiteral("Cumulative");
    case GraphOption::Option4:
        return QStringLiteral("AzimutCumulative");
    case GraphOption::Option5:
        return QStringLiteral("PointToPoint");
    default:
        return QStringLiteral("Verticality");
    }
}

QString pagePrintFile(const GraphPageInput &in, bool printTwoGraphs)
{
    const std::optional<GraphPage> page = pageForGraph(in.selected, printTwoGraphs);
    return page ? joinPath(in.pipeFolder, pagePdfStem(*page, in.selected)) : QString();
}

PrintOutcome printGraph(const GraphPageInput &in, bool printTwoGraphs)
{
    const std::optional<GraphPage> page = pageForGraph(in.selected, printTwoGraphs);
    if (!page)
        return PrintOutcome::NoPage;
    // The time history reads the pipe's measurements, not the sets.
    if (in.sets.isEmpty() && *page != GraphPage::StampaGraficiTV)
        return PrintOutcome::NoSet;
    ReportPrinter printer(pagePrintFile(in, printTwoGraphs));
    return pageProcedure(*page)(printer.canvas(), in) ? PrintOutcome::Printed : PrintOutcome::Failed;
}
