#include "graphs/polar.h"

#include "common/folderlisting.h"
#include "graphs/resultfiles.h"

#include <cmath>
#include <limits>

int32_t ringRange(float ris)
{
    // In single precision, as the resultant is stored: 0.24 m, stored a
    // little below, still gives 250 mm.
    const float hundred = 1.0f + 100.0f * ris;
    const double r = 10.0 * std::floor(double(hundred));
    if (!(r < double(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return int32_t(r);
}

GraphTexts buildPolar(const GraphInput &input, GraphState &state, ChartModel &chart)
{
    GraphTexts texts;
    texts.polar = true;
    texts.setsSp = false;
    texts.rangeEnabled = true;
    texts.caption = QStringLiteral("Polar Graph(Resulting and Cumulative Displacement)");
    texts.txtUmX = QStringLiteral("mm");
    texts.txtUmY = QStringLiteral("mm");
    texts.tipo = 1;

    const QList<SetRow> sets = state.Sets.rowsFor(input.zona, input.tubo);
    if (sets.isEmpty()) {
        chart.showNothing();
        return texts;
    }
    texts.drawn = true;

    state.ScalaSimmetrica = true;
    chart.MainTitle = QStringLiteral("Polar Graph") + QLatin1Char('\n') + QStringLiteral("Zone: ")
                      + input.zona + QStringLiteral(" Pipe:  ") + input.tubo;
    chart.SubTitle = QStringLiteral("Resulting and Cumulative Displacement ");
    chart.ChartKind = ChartModel::Polar;

    // The last chosen set goes into the chart's first data set, in its own
    // colour and pattern; the others are declared and stay empty.
    const int n = int(sets.size());
    chart.setSetCount(n);
    ChartDataSet &set = chart.DataSets[0];
    set.SetPattern = n <= 5 ? n - 1 : n - 5;
    set.SetColour = n - 1;
    const QList<RecordElab> records =
        readResultFile(FolderListing(input.pipeFolder), sets.last().base, QStringLiteral(".ds"));
    chart.PointCount = int(records.size());
    float largest = 0.0f;
    set.points.reserve(records.size());
    for (const RecordElab &r : records) {
        set.points << QPointF(r.Azimut, float(double(r.Ris) * 1000.0));
        if (r.Ris > largest) {
            largest = r.Ris;
            state.RaggioPolare = ringRange(r.Ris);
        }
    }
    chart.RenderAction = ChartModel::Show;
    return texts;
}
