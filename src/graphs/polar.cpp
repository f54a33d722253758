#include "graphs/polar.h"

#include "graphdata/graphtable.h"
#include "graphdata/series.h"
#include "graphs/chartaxes.h"

GraphTexts buildPolar(const GraphInput &input, GraphState &state, ChartModel &chart)
{
    const GraphKind &kind = *graphKind(GraphOption::Polar);
    GraphTexts texts = graphTexts(kind, QString());
    const QList<SetRow> sets = state.Sets.rowsFor(input.zona, input.tubo);
    if (sets.isEmpty()) {
        chart.showNothing();
        return texts;
    }
    // The last chosen set is the one drawn.
    const GraphCurves curves =
        readGraphCurves(input.pipeFolder, {sets.last()}, {kind.option}, 0.0).first();
    // The maxima beside it are every chosen set's.
    if (stoppedByUnreadableFile(curves, texts, chart)
        || stoppedByUnreadableMaxima(input.pipeFolder, sets, texts, chart))
        return texts;
    texts.drawn = true;

    state.ScalaSimmetrica = kind.symmetric;
    chart.MainTitle = QStringLiteral("Polar Graph") + QLatin1Char('\n') + QStringLiteral("Zone: ")
                      + input.zona + QStringLiteral(" Pipe:  ") + input.tubo;
    chart.SubTitle = QStringLiteral("Resulting and Cumulative Displacement ");
    chart.ChartKind = ChartModel::Polar;
    chart.DepthAxis = false;

    // The last chosen set goes into the chart's first data set, in its own
    // colour and pattern; the others are declared and stay empty.
    const int n = int(sets.size());
    texts.bad = curves.bad;
    chart.setSetCount(n);
    const SetCurve &curve = curves.sets.first();
    setDataSet(chart, 1, n, curve);
    // The ring range follows the largest resultant met, in metres as stored.
    double largest = 0.0;
    for (const QPointF &p : curve.points)
        if (p.y() > largest) {
            largest = p.y();
            state.RaggioPolare = ringRange(float(p.y() / 1000.0));
        }
    chart.RenderAction = ChartModel::Show;
    return texts;
}
