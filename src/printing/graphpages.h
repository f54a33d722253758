#pragma once
// The printed graph pages by name, and the tables the graph window's
// "&Print" follows to choose one: the page of the graph on show, alone or,
// with "Print 2 graphs" ticked, with its pair.
#include <QString>
#include <optional>

#include "printing/graphpageinput.h"

class PrinterCanvas;

enum class GraphPage {
    StampaGraficiNorm,
    StampaAzimutPunti,
    Stampa_Polare_Bis,
    StampaY,
    StampaX,
    StampaPY,
    StampaPX,
    StampaXY,
    StampaPXY,
    Stampa_RisAzim,
    Stampa_RisAzim_Punti,
    Stampa_Vert_Azim,
    StampaGraficiTV,
};

// The page "&Print" prints for the selected graph; none for a graph that
// has no page of its kind (with "Print 2 graphs" ticked: the polar graph,
// the time histories, or no graph selected).
std::optional<GraphPage> pageForGraph(GraphOption selected, bool printTwoGraphs);

// A page: prints one page on `canvas`, true when it went out whole.
using PageProcedure = bool (*)(PrinterCanvas &canvas, const GraphPageInput &in);
// The procedure of a page.
PageProcedure pageProcedure(GraphPage page);

// How a page's PDF is named in the program folder, after the zone and the
// pipe: the page's part of "<zone>_<pipe>_<page>.pdf" ("Verticality",
// "CumulativeY", "CumulativeVelocity" …).
QString pagePdfStem(GraphPage page, GraphOption selected);

enum class PrintOutcome {
    Printed,     // the page went out whole
    Failed,      // the page stopped, or could not start, and said why
    NoPage,      // the selection has no page: nothing printed
    NoSet,       // no set chosen: no job started
};

// The file a page is printed as, for the printed documents' naming rule
// (reports/reportprinter.h): "<page>" in the pipe folder, so that its PDF
// in the program folder is "<zone>_<pipe>_<page>.pdf", or the first free
// "_2", "_3" … of it. The graph window's printer dialog proposes it
// (choosePrinterFor). Empty when the selection has no page.
QString pagePrintFile(const GraphPageInput &in, bool printTwoGraphs);

// "&Print" after its printer dialog: the page of the graph on show on the
// program's printer, or, when that printer writes PDF files, into the
// file chosen in the dialog or else the page's own free PDF name.
PrintOutcome printGraph(const GraphPageInput &in, bool printTwoGraphs);
