#include "graphs/depthprofile.h"

#include "common/folderlisting.h"
#include "graphdata/ranges.h"
#include "graphdata/resultfiles.h"
#include "graphdata/series.h"
#include "graphs/chartaxes.h"

GraphTexts buildDepthProfile(const GraphKind &kind, const GraphInput &input, GraphState &state,
                             ChartModel &chart)
{
    GraphTexts texts;
    const bool azimuth = kind.quantity == Quantity::Azimuth;
    texts.sp = azimuth ? QStringLiteral("Azimut(°):") : QStringLiteral("Displacement(mm):");
    texts.txtUmX = azimuth ? QStringLiteral("Deg") : QStringLiteral("mm");
    texts.txtUmY = QStringLiteral("m");
    texts.rangeEnabled = kind.rangeEnabled;
    texts.tipo = kind.maximaKind();
    texts.caption = kind.titleFor(input.rotationText);

    const QList<SetRow> sets = state.Sets.rowsFor(input.zona, input.tubo);
    if (sets.isEmpty()) {
        chart.showNothing();
        return texts;
    }
    texts.drawn = true;

    // Each set's file is read once, for the range pass and the curve alike.
    const QList<SetFile> files =
        readSetFiles(FolderListing(input.pipeFolder), sets, QLatin1String(kind.file));
    const GraphCurves curves = graphCurves(kind, files, state.Rotazione);
    texts.bad = curves.bad;

    state.ScalaSimmetrica = kind.symmetric;
    chart.MainTitle.clear();
    chart.ChartKind = ChartModel::XYLine;
    rangePass(kind, files, state);

    ImpostaScalaX(state, chart);
    if (azimuth) {
        chart.XMax = 360;
        chart.XTicks = 4;
    } else {
        chart.XTicks = kind.xTicks;
    }
    setXAxis(chart, roundAxis(chart.XMin, chart.XMax, chart.XTicks, chart.XMin));
    ImpostaScalaY(state, curves.deepest(), chart);
    chart.YTicks = 12;

    chart.setSetCount(int(sets.size()));
    for (int k = 1; k <= chart.SetCount(); ++k) {
        setDataSet(chart, k, k, curves.sets.at(k - 1));
        // The verticality graph keeps the depth step for the cursor
        // readout: the last set with two records decides.
        const QList<RecordElab> &records = files.at(k - 1).records;
        if (kind.option == GraphOption::Verticality && records.size() >= 2)
            state.PassoLetture = double(records.at(1).Profondita - records.at(0).Profondita);
    }
    chart.RenderAction = ChartModel::Show;
    return texts;
}
