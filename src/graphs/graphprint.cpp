#include "graphs/graphprint.h"

#include "archive/misuracorrente.h"
#include "common/graphstate.h"
#include "graphs/grafici.h"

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

    in.fondoScalaGiorni = state.FondoScalaGiorni;
    in.fondoScalaValore = state.FondoScalaValore;
    in.valoreMaxTV = state.ValoreMaxTV;
    in.profMaxTV = state.ProfMaxTV;
    in.azMaxTV = state.AzMaxTV;
    return in;
}
