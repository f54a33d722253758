#include "graphs/depthprofile.h"

#include "graphdata/ranges.h"
#include "graphdata/series.h"
#include "graphs/chartaxes.h"

GraphTexts buildDepthProfile(const GraphKind &kind, const GraphInput &input, GraphState &state,
                             ChartModel &chart)
{
    GraphTexts texts = graphTexts(kind, input.rotationText);
    const QList<SetRow> sets = state.Sets.rowsFor(input.zona, input.tubo);
    if (sets.isEmpty()) {
        chart.showNothing();
        return texts;
    }

    // Each set's file is read once, for the range pass and the curve alike.
    const GraphCurves curves =
        readGraphCurves(input.pipeFolder, sets, {kind.option}, state.Rotazione).first();
    // A set's file that cannot be read, its result file or the maxima file
    // shown beside it, stops the whole graph, before its ranges or anything
    // else are kept: the others' curves beside an empty set would pass for
    // the whole graph.
    if (stoppedByUnreadableFile(curves, texts, chart)
        || stoppedByUnreadableMaxima(input.pipeFolder, sets, texts, chart))
        return texts;
    texts.drawn = true;
    texts.bad = curves.bad;

    state.ScalaSimmetrica = kind.symmetric;
    chart.MainTitle.clear();
    chart.ChartKind = ChartModel::XYLine;
    rangePass(kind, curves, state);

    ImpostaScalaX(state, chart);
    // An azimuth runs from 0 to 360 degrees whatever the ranges.
    if (kind.quantity == Quantity::Azimuth)
        chart.XMax = 360;
    chart.XTicks = kind.xTicks;
    setXAxis(chart, roundAxis(chart.XMin, chart.XMax, chart.XTicks, chart.XMin));
    ImpostaScalaY(state, curves.deepest(), chart);
    chart.YTicks = kind.yTicks;

    chart.setSetCount(int(sets.size()));
    for (int k = 1; k <= chart.SetCount(); ++k) {
        const SetCurve &curve = curves.sets.at(k - 1);
        setDataSet(chart, k, k, curve);
        // The verticality graph keeps the depth step for the cursor
        // readout: the last set with two records decides.
        if (kind.option == GraphOption::Verticality && curve.depthStep)
            state.PassoLetture = *curve.depthStep;
    }
    chart.RenderAction = ChartModel::Show;
    return texts;
}
