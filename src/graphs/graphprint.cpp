#include "graphs/graphprint.h"

#include "archive/misuracorrente.h"
#include "common/graphstate.h"
#include "graphs/grafici.h"
#include "graphs/timehistory.h"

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
    for (const SetRow &row : state.Sets.rowsFor(current.zona, current.tubo))
        in.sets << GraphPageSet{row.base, row.date};
    // The labels' captions as they stand, shown or not: a row whose maxima
    // file was missing keeps what its labels hold.
    for (size_t i = 0; i < in.maxima.size(); ++i)
        in.maxima[i] = MaximaLabels{texts.maxima[i].ris, texts.maxima[i].prof, texts.maxima[i].az};

    in.scalaX = scalaXFlags(state.ScalaX);
    in.scalaY = scalaYFlags(state.ScalaY);
    in.rotazione = state.Rotazione;
    in.raggioPolare = state.RaggioPolare;
    return in;
}

PrintOutcome printGraphOnShow(GraphPageInput in, bool printTwoGraphs, GraphState &state)
{
    if (pageForGraph(in.selected, printTwoGraphs) == GraphPage::StampaGraficiTV) {
        const auto tipo = TipoGrafico(int(in.selected) - int(GraphOption::Option6));
        in.timeHistory = GraficoTempiVelocita(in.pipeFolder, tipo);
        if (in.timeHistory.ok()) {
            keepTimeHistory(in.timeHistory, state);
            in.caption = in.timeHistory.caption;
            in.umTVY = in.timeHistory.umTVY;
            in.umTVX = in.timeHistory.umTVX;
        }
    }
    return printGraph(in, printTwoGraphs);
}
