#pragma once
// The printed graph pages by their procedures, and the print of the page
// the graph table gives for the graph on show.
#include <QString>

#include "printing/graphpageinput.h"

class PrinterCanvas;

// A page: prints one page on `canvas`, true when it went out whole.
using PageProcedure = bool (*)(PrinterCanvas &canvas, const GraphPageInput &in);
// The procedure of a page.
PageProcedure pageProcedure(GraphPage page);

enum class PrintOutcome {
    Printed,     // the page went out whole
    Failed,      // the page stopped, or could not start, and said why
    NoPage,      // the selection has no page: nothing printed
    NoSet,       // no set chosen: no job started
};

// The file `page` is printed as, with the graph on show, for the printed
// documents' naming rule (reports/reportprinter.h): "<page>" in the pipe
// folder, so that its PDF in the program folder is
// "<zone>_<pipe>_<page>.pdf", or the first free "_2", "_3" … of it. The
// graph window's printer dialog proposes it (choosePrinterFor).
QString pagePrintFile(const GraphPageInput &in, GraphPage page);

// "&Print" after its printer dialog: `page`, the page of the graph on show
// (pageForGraph; none when the selection has none: nothing prints), on
// the program's printer, or, when that printer writes PDF files, into the
// file chosen in the dialog or else the page's own free PDF name.
PrintOutcome printGraph(const GraphPageInput &in, std::optional<GraphPage> page);
