#include "graphs/depthprofile.h"

#include "common/folderlisting.h"
#include "graphs/ranges.h"
#include "graphs/resultfiles.h"

#include <cmath>

namespace {

using K = DepthProfileKind;

const DepthProfileKind kKinds[] = {
    {1, ".s", K::Resultant, "RESULTING (VERTICALITY)", nullptr, nullptr, K::LadderOnResultant,
     true, false, false, 16, 3},
    {2, ".s", K::Azimuth, "AZIMUT (Anticlockwise Angle between Sum and East)", nullptr, nullptr,
     K::NoXRange, true, false, false, 4, 3},
    {3, ".ds", K::Resultant, "RESULTING (Cumulative Displacement)", nullptr, nullptr, K::Fixed80,
     false, false, true, 16, 1},
    {4, ".ds", K::Azimuth, "AZIMUT (Anticlockwise Angle between Sum and East)", nullptr, nullptr,
     K::NoXRange, false, false, true, 4, 1},
    {5, ".dp", K::Resultant, "RESULTING(Point to Point Displacement in respect of origin)", nullptr,
     nullptr, K::Fixed16, false, false, true, 16, 2},
    {10, ".ds", K::RotatedY, "Y AXIS (Cumulative Displacement in respect of origin)",
     "Y AXIS (Cumulative Displacement in respect of origin rotated of ", "° from North)",
     K::Fixed80, false, true, true, 8, 1},
    {11, ".ds", K::RotatedX, "X AXIS(X Displacement in respect of origin)",
     "X AXIS(X Displacement in respect of origin rotated of ", "° from North)", K::Fixed80, false,
     true, true, 8, 1},
    {13, ".dp", K::RotatedY, "Y AXIS(Point to Point Displacement in respect of origin)",
     "Y AXIS(Point to Point Displacement in respect of origin rotated of ", "° from North)",
     K::Fixed80, false, true, true, 8, 2},
    {14, ".dp", K::RotatedX, "X AXIS (Point to Point Displacement in respect of origin)",
     "X AXIS (Point to Point Displacement in respect of origin rotated of ", "° da Nord)",
     K::Fixed80, false, true, true, 8, 2},
    {15, ".dp", K::Azimuth, "AZIMUT (Anticlockwise Angle between Point to Point Resulting and East)",
     nullptr, nullptr, K::NoXRange, false, false, true, 4, 2},
};

constexpr int Flag16mm = 1;
constexpr int Flag80mm = 3;

// The value a record plots, in the graph's unit.
float valueOf(const DepthProfileKind &kind, const RecordElab &r, double t)
{
    switch (kind.quantity) {
    case K::Resultant: return float(double(r.Ris) * 1000.0);
    case K::Azimuth: return r.Azimut;
    case K::RotatedY:
        return float(1000.0 * r.Y * std::cos(t) - 1000.0 * r.X * std::sin(t));
    case K::RotatedX:
        return float(1000.0 * r.Y * std::sin(t) + 1000.0 * r.X * std::cos(t));
    }
    return 0.0f;
}

QString titleOf(const DepthProfileKind &kind, const QString &rotationText)
{
    if (!kind.rotatedPrefix || rotationText.isEmpty() || rotationText == QLatin1String("0"))
        return QString::fromUtf8(kind.title);
    return QString::fromUtf8(kind.rotatedPrefix) + rotationText
           + QString::fromUtf8(kind.rotatedSuffix);
}

// The automatic range pass over every record of every set.
void rangePass(const DepthProfileKind &kind, const QList<QList<RecordElab>> &files,
               GraphState &state)
{
    float depth = 0.0f, largest = 0.0f;
    for (const QList<RecordElab> &records : files)
        for (const RecordElab &r : records) {
            if (r.Profondita > depth)
                depth = r.Profondita;
            const float mm = float(double(r.Ris) * 1000.0);
            if (mm > largest)
                largest = mm;
        }
    switch (kind.xRange) {
    case K::LadderOnResultant:
        if (const int flag = displacementFlag(largest))
            state.ScalaX = flag;
        break;
    case K::Fixed80: state.ScalaX = Flag80mm; break;
    case K::Fixed16: state.ScalaX = Flag16mm; break;
    case K::NoXRange: break;
    }
    if (const int flag = depthFlag(depth))
        state.ScalaY = flag;
}

} // namespace

const DepthProfileKind *depthProfileKind(int option)
{
    for (const DepthProfileKind &k : kKinds)
        if (k.option == option)
            return &k;
    return nullptr;
}

GraphTexts buildDepthProfile(const DepthProfileKind &kind, const GraphInput &input,
                             GraphState &state, ChartModel &chart)
{
    GraphTexts texts;
    const bool azimuth = kind.quantity == K::Azimuth;
    texts.sp = azimuth ? QStringLiteral("Azimut(°):") : QStringLiteral("Displacement(mm):");
    texts.txtUmX = azimuth ? QStringLiteral("Deg") : QStringLiteral("mm");
    texts.txtUmY = QStringLiteral("m");
    texts.rangeEnabled = kind.rangeEnabled;
    texts.tipo = kind.tipo;
    texts.caption = titleOf(kind, input.rotationText);

    const QList<SetRow> sets = state.Sets.rowsFor(input.zona, input.tubo);
    if (sets.isEmpty()) {
        chart.showNothing();
        return texts;
    }
    texts.drawn = true;

    // Each set's file is read once, for the range pass and the curve alike.
    const FolderListing pipe(input.pipeFolder);
    QList<QList<RecordElab>> files;
    files.reserve(sets.size());
    for (const SetRow &set : sets)
        files << readResultFile(pipe, set.base, QString::fromLatin1(kind.ext));

    state.ScalaSimmetrica = kind.symmetric;
    chart.MainTitle.clear();
    chart.ChartKind = ChartModel::XYLine;
    if (kind.alwaysRanges || !state.ScalaManuale)
        rangePass(kind, files, state);

    ImpostaScalaX(state, chart);
    if (azimuth) {
        chart.XMax = 360;
        chart.XTicks = 4;
    } else {
        chart.XTicks = kind.xTicks;
    }
    ImpostaScalaY(state, chart);
    chart.YTicks = 12;

    const double t = state.Rotazione;
    chart.setSetCount(int(sets.size()));
    for (int k = 1; k <= chart.SetCount(); ++k) {
        ChartDataSet &set = chart.DataSets[k - 1];
        set.SetPattern = k <= 5 ? k - 1 : k - 5;
        set.SetColour = k - 1;
        const QList<RecordElab> &records = files.at(k - 1);
        chart.PointCount = qMax(chart.PointCount, int(records.size()));
        set.points.reserve(records.size());
        for (const RecordElab &r : records)
            set.points << QPointF(valueOf(kind, r, t), -r.Profondita);
        // The verticality graph keeps the depth step for the cursor
        // readout: the last set with two records decides.
        if (kind.option == 1 && records.size() >= 2)
            state.PassoLetture = double(records.at(1).Profondita - records.at(0).Profondita);
    }
    chart.RenderAction = ChartModel::Show;
    return texts;
}
