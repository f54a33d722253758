#include "graphdata/graphtable.h"

#include <QList>

namespace {

using G = GraphOption;
using P = GraphPage;
using Q = Quantity;
using X = XRange;

// In option order. The depth graphs' titles, ranges and ticks are the
// window's; "da Nord" in the point-to-point X title is as the window has
// always shown it.
const GraphKind Kinds[] = {
    {G::Verticality, ".s", ".ms", Q::Resultant, "RESULTING (VERTICALITY)", nullptr, nullptr,
     X::LadderOnResultant, true, false, false, 16, false, P::StampaGraficiNorm,
     P::Stampa_Vert_Azim, "Verticality"},
    {G::AzimuthVerticality, ".s", ".ms", Q::Azimuth,
     "AZIMUT (Anticlockwise Angle between Sum and East)", nullptr, nullptr, X::None, true, false,
     false, 4, false, P::StampaGraficiNorm, P::Stampa_Vert_Azim, "AzimutVerticality"},
    {G::Cumulative, ".ds", ".mds", Q::Resultant, "RESULTING (Cumulative Displacement)", nullptr,
     nullptr, X::Fixed80, false, false, true, 16, true, P::StampaGraficiNorm, P::Stampa_RisAzim,
     "Cumulative"},
    {G::AzimuthCumulative, ".ds", ".mds", Q::Azimuth,
     "AZIMUT (Anticlockwise Angle between Sum and East)", nullptr, nullptr, X::None, false, false,
     true, 4, true, P::StampaGraficiNorm, P::Stampa_RisAzim, "AzimutCumulative"},
    {G::PointToPoint, ".dp", ".mdp", Q::Resultant,
     "RESULTING(Point to Point Displacement in respect of origin)", nullptr, nullptr, X::Fixed16,
     false, false, true, 16, true, P::StampaGraficiNorm, P::Stampa_RisAzim_Punti, "PointToPoint"},
    {G::CumulativeTimeHistory, ".ds", ".mds", Q::TimeHistory, "Cumulative Displacement / Time ",
     nullptr, nullptr, X::None, false, false, false, 12, false, P::StampaGraficiTV, std::nullopt,
     "CumulativeTimeHistory"},
    {G::PointToPointTimeHistory, ".dp", ".mdp", Q::TimeHistory,
     "Point to Point Displacement / Time", nullptr, nullptr, X::None, false, false, false, 12,
     false, P::StampaGraficiTV, std::nullopt, "PointToPointTimeHistory"},
    {G::CumulativeVelocity, ".ds", ".mds", Q::TimeHistory, "Cumulative Velocity in 10^-2 mm a day",
     nullptr, nullptr, X::None, false, false, false, 12, false, P::StampaGraficiTV, std::nullopt,
     "CumulativeVelocity"},
    {G::PointToPointVelocity, ".dp", ".mdp", Q::TimeHistory,
     "Point to Point Velocity in 10^-2 mm a day", nullptr, nullptr, X::None, false, false, false,
     12, false, P::StampaGraficiTV, std::nullopt, "PointToPointVelocity"},
    {G::CumulativeY, ".ds", ".mds", Q::RotatedY,
     "Y AXIS (Cumulative Displacement in respect of origin)",
     "Y AXIS (Cumulative Displacement in respect of origin rotated of ", "° from North)",
     X::Fixed80, false, true, true, 8, true, P::StampaY, P::StampaXY, "CumulativeY"},
    {G::CumulativeX, ".ds", ".mds", Q::RotatedX, "X AXIS(X Displacement in respect of origin)",
     "X AXIS(X Displacement in respect of origin rotated of ", "° from North)", X::Fixed80, false,
     true, true, 8, true, P::StampaX, P::StampaXY, "CumulativeX"},
    {G::Polar, ".ds", ".mds", Q::Plan, "Polar Graph(Resulting and Cumulative Displacement)",
     nullptr, nullptr, X::None, false, true, true, 0, true, P::Stampa_Polare_Bis, std::nullopt,
     "Polar"},
    {G::PointToPointY, ".dp", ".mdp", Q::RotatedY,
     "Y AXIS(Point to Point Displacement in respect of origin)",
     "Y AXIS(Point to Point Displacement in respect of origin rotated of ", "° from North)",
     X::Fixed80, false, true, true, 8, true, P::StampaPY, P::StampaPXY, "PointToPointY"},
    {G::PointToPointX, ".dp", ".mdp", Q::RotatedX,
     "X AXIS (Point to Point Displacement in respect of origin)",
     "X AXIS (Point to Point Displacement in respect of origin rotated of ", "° da Nord)",
     X::Fixed80, false, true, true, 8, true, P::StampaPX, P::StampaPXY, "PointToPointX"},
    {G::AzimuthPointToPoint, ".dp", ".mdp", Q::Azimuth,
     "AZIMUT (Anticlockwise Angle between Point to Point Resulting and East)", nullptr, nullptr,
     X::None, false, false, true, 4, true, P::StampaAzimutPunti, P::Stampa_RisAzim_Punti,
     "AzimutPointToPoint"},
};

const PairedPage Pairs[] = {
    {P::StampaXY, G::CumulativeY, G::CumulativeX, true, "CumulativeYandX"},
    {P::StampaPXY, G::PointToPointY, G::PointToPointX, true, "PointToPointYandX"},
    {P::Stampa_RisAzim, G::Cumulative, G::AzimuthCumulative, true, "CumulativeResultingAzimut"},
    {P::Stampa_RisAzim_Punti, G::PointToPoint, G::AzimuthPointToPoint, true,
     "PointToPointResultingAzimut"},
    {P::Stampa_Vert_Azim, G::Verticality, G::AzimuthVerticality, false, "VerticalityAzimut"},
};

} // namespace

int GraphKind::maximaKind() const
{
    const QLatin1String ext(maximaFile);
    return ext == QLatin1String(".mds") ? 1 : ext == QLatin1String(".mdp") ? 2 : 3;
}

bool GraphKind::isDepthProfile() const
{
    return quantity != Quantity::Plan && quantity != Quantity::TimeHistory;
}

QString GraphKind::titleFor(const QString &rotationText) const
{
    if (!rotatedPrefix || rotationText.isEmpty() || rotationText == QLatin1String("0"))
        return QString::fromUtf8(title);
    return QString::fromUtf8(rotatedPrefix) + rotationText + QString::fromUtf8(rotatedSuffix);
}

const GraphKind *graphKind(int option)
{
    return option >= 1 && option <= int(std::size(Kinds)) ? &Kinds[option - 1] : nullptr;
}

const GraphKind *graphKind(GraphOption option)
{
    return graphKind(int(option));
}

const PairedPage *pairedPage(GraphPage page)
{
    for (const PairedPage &p : Pairs)
        if (p.page == page)
            return &p;
    return nullptr;
}

std::optional<GraphPage> pageForGraph(GraphOption selected, bool printTwoGraphs)
{
    const GraphKind *kind = graphKind(selected);
    if (!kind)
        return std::nullopt;
    return printTwoGraphs ? kind->paired : std::optional<GraphPage>(kind->page);
}

QString pagePdfStem(GraphPage page, GraphOption selected)
{
    if (const PairedPage *pair = pairedPage(page))
        return QLatin1String(pair->pdfStem);
    const GraphKind *kind = graphKind(selected);
    return QLatin1String(kind ? kind->pdfStem : Kinds[0].pdfStem);
}

bool pagePrintsOriginFooter(GraphPage page, GraphOption selected)
{
    if (const PairedPage *pair = pairedPage(page))
        return pair->originFooter;
    const GraphKind *kind = graphKind(selected);
    return kind && kind->originFooter;
}

QList<GraphOption> pageGraphs(GraphPage page, GraphOption selected)
{
    if (const PairedPage *pair = pairedPage(page))
        return {pair->left, pair->right};
    if (page == GraphPage::StampaGraficiTV)
        return {};
    // A page of one graph alone draws that graph; the page that several
    // graphs share draws the one on show.
    QList<GraphOption> graphs;
    for (const GraphKind &k : Kinds)
        if (k.page == page)
            graphs << k.option;
    return graphs.size() == 1 || !graphs.contains(selected) ? graphs.mid(0, 1) : QList{selected};
}
