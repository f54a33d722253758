/*
 * Gathers what a printed graph page reads into one GraphPageInput: first the window's texts and
 * the current pipe, then, just before printing, the page's curves or time history read afresh from
 * the pipe folder.
 */
#include "graphs/graphprint.h"

#include "archive/misuracorrente.h"
#include "common/graphstate.h"
#include "graphdata/ranges.h"
#include "graphdata/series.h"
#include "graphdata/timehistory.h"
#include "graphs/grafici.h"

#include <algorithm>

GraphPageInput graphPageInput(const GraphWindowTexts &texts, const MisuraCorrente &current,
                              const QString &headline, const GraphState &state)
{
    GraphPageInput in;
    in.headline = headline;
    in.zona = current.zona;
    in.tubo = current.tubo;
    in.pipeFolder = current.pipeFolder;
    in.idTubo = current.header.id_tubo;
    in.dataOri = current.header.data_ori;

    in.selected = GraphOption(texts.selectedGraph);
    in.caption = texts.caption;
    in.lblZona = texts.lblZona;
    in.lblTubo = texts.lblTubo;
    in.txtUmX = texts.txtUmX;
    in.txtUmY = texts.txtUmY;
    in.umTVX = texts.umTVX;
    in.umTVY = texts.umTVY;

    // Only sets chosen in this pipe: a page never mixes two pipes' files.
    in.sets = state.Sets.rowsFor(current.zona, current.tubo);
    // The labels' captions as they stand, shown or not: a row whose maxima
    // file was missing keeps what its labels hold.
    in.maxima = texts.maxima;

    in.scalaX = state.ScalaX;
    in.scalaY = state.ScalaY;
    in.raggioPolare = state.RaggioPolare;
    return in;
}

void readPageData(GraphPageInput &in, GraphPage page, GraphState &state)
{
    // The time-history page reads the history instead of curves. A history that is not ok leaves
    // the window's caption and unit texts in place.
    if (page == GraphPage::StampaGraficiTV) {
        in.timeHistory = GraficoTempiVelocita(in.pipeFolder, in.selected);
        if (in.timeHistory.ok()) {
            keepTimeHistory(in.timeHistory, state);
            in.caption = in.timeHistory.caption;
            in.umTVY = in.timeHistory.umTVY;
            in.umTVX = in.timeHistory.umTVX;
        }
        return;
    }
    // Reads each set's curves for every graph the page holds, with the graph state's Rotazione
    // passed along.
    in.curves = readGraphCurves(in.pipeFolder, in.sets, pageGraphs(page, in.selected),
                                state.Rotazione);
    // Starting at 0 means that with no curves the depth range is worked out for a depth of 0.
    double deepest = 0.0;
    for (const GraphCurves &c : in.curves)
        deepest = std::max(deepest, c.deepest());
    in.depthRange = depthAxisRange(in.scalaY, deepest);
}

PrintOutcome printGraphOnShow(GraphPageInput in, std::optional<GraphPage> page, GraphState &state)
{
    // Without a page nothing is read. Since in is a copy, the caller's input stays as it was.
    if (page)
        readPageData(in, *page, state);
    return printGraph(in, page);
}
