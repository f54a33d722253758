/*
 * Holds the graph window's graphs as one constant row each, stored so that option number n sits at
 * index n - 1, plus a short table of the pages that print two graphs side by side. graphKind
 * indexes the rows directly, which is why the compile-time order check must hold; pairedPage scans
 * the pair table. The page helpers below all try the pair table first and fall back to the
 * selected graph's own row, so a two-graph page ignores the graph on show. Nothing here changes
 * once built: every lookup returns a pointer into these constant tables.
 */
#include "graphdata/graphtable.h"

#include "common/writtennames.h"

#include <QList>

namespace {

using G = GraphOption;
using P = GraphPage;
using Q = Quantity;
using X = XRange;

// The texts and values of the fifteen graphs as the window has always shown
// them; "da Nord" in the point-to-point X title is as it has always been.
constexpr const char *Mm = "mm";
constexpr const char *Metres = "m";
constexpr const char *Degrees = "Deg";
constexpr const char *Days = "day";
constexpr const char *Velocity = "10^-2 mm a day";
constexpr const char *SpDisplacement = "Displacement(mm):";
constexpr const char *SpAzimuth = "Azimut(°):";
// The title of both the verticality and the cumulative azimuth rows.
constexpr const char *AzimuthOfSum = "AZIMUT (Anticlockwise Angle between Sum and East)";
// The files each graph reads (writtennames.h).
constexpr const char *S = kVerticalityExt.data();
constexpr const char *DS = kCumulativeExt.data();
constexpr const char *DP = kPointToPointExt.data();
constexpr const char *MS = kVerticalityMaximaExt.data();
constexpr const char *MDS = kCumulativeMaximaExt.data();
constexpr const char *MDP = kPointToPointMaximaExt.data();
// Every depth graph takes this as its yTicks; the polar row sets no ticks and keeps 0 for both.
constexpr int DepthTicks = 12; // down a depth axis
constexpr int DayTicks = 12;   // across a time history
constexpr int ValueTicks = 16; // up a time history

// In option order (checked below): row n - 1 is option button n.
constexpr GraphKind Kinds[] = {
    {.option = G::Verticality, .quantity = Q::Resultant, .file = S, .maximaFile = MS,
     .title = "RESULTING (VERTICALITY)", .txtUmX = Mm, .txtUmY = Metres, .sp = SpDisplacement,
     .xRange = X::LadderOnResultant, .alwaysRanges = true, .xTicks = 16, .yTicks = DepthTicks,
     .page = P::StampaGraficiNorm, .paired = P::Stampa_Vert_Azim, .pdfStem = "Verticality"},
    {.option = G::AzimuthVerticality, .quantity = Q::Azimuth, .file = S, .maximaFile = MS,
     .title = AzimuthOfSum, .txtUmX = Degrees, .txtUmY = Metres, .sp = SpAzimuth,
     .alwaysRanges = true, .xTicks = 4, .yTicks = DepthTicks, .page = P::StampaGraficiNorm,
     .paired = P::Stampa_Vert_Azim, .pdfStem = "AzimutVerticality"},
    {.option = G::Cumulative, .quantity = Q::Resultant, .file = DS, .maximaFile = MDS,
     .title = "RESULTING (Cumulative Displacement)", .txtUmX = Mm, .txtUmY = Metres,
     .sp = SpDisplacement, .xRange = X::Fixed80, .rangeEnabled = true, .xTicks = 16,
     .yTicks = DepthTicks, .originFooter = true, .page = P::StampaGraficiNorm,
     .paired = P::Stampa_RisAzim, .pdfStem = "Cumulative"},
    {.option = G::AzimuthCumulative, .quantity = Q::Azimuth, .file = DS, .maximaFile = MDS,
     .title = AzimuthOfSum, .txtUmX = Degrees, .txtUmY = Metres, .sp = SpAzimuth,
     .rangeEnabled = true, .xTicks = 4, .yTicks = DepthTicks, .originFooter = true,
     .page = P::StampaGraficiNorm, .paired = P::Stampa_RisAzim, .pdfStem = "AzimutCumulative"},
    {.option = G::PointToPoint, .quantity = Q::Resultant, .file = DP, .maximaFile = MDP,
     .title = "RESULTING(Point to Point Displacement in respect of origin)", .txtUmX = Mm,
     .txtUmY = Metres, .sp = SpDisplacement, .xRange = X::Fixed16, .rangeEnabled = true,
     .xTicks = 16, .yTicks = DepthTicks, .originFooter = true, .page = P::StampaGraficiNorm,
     .paired = P::Stampa_RisAzim_Punti, .pdfStem = "PointToPoint"},
    {.option = G::CumulativeTimeHistory, .quantity = Q::DisplacementHistory, .file = DS,
     .maximaFile = MDS, .title = "Cumulative Displacement / Time ", .umTVX = Days, .umTVY = Mm,
     .xTicks = DayTicks, .yTicks = ValueTicks, .page = P::StampaGraficiTV,
     .pdfStem = "CumulativeTimeHistory"},
    {.option = G::PointToPointTimeHistory, .quantity = Q::DisplacementHistory, .file = DP,
     .maximaFile = MDP, .title = "Point to Point Displacement / Time", .umTVX = Days,
     .umTVY = Mm, .xTicks = DayTicks, .yTicks = ValueTicks, .page = P::StampaGraficiTV,
     .pdfStem = "PointToPointTimeHistory"},
    {.option = G::CumulativeVelocity, .quantity = Q::VelocityHistory, .file = DS,
     .maximaFile = MDS, .title = "Cumulative Velocity in 10^-2 mm a day", .umTVX = Days,
     .umTVY = Velocity, .xTicks = DayTicks, .yTicks = ValueTicks, .page = P::StampaGraficiTV,
     .pdfStem = "CumulativeVelocity"},
    {.option = G::PointToPointVelocity, .quantity = Q::VelocityHistory, .file = DP,
     .maximaFile = MDP, .title = "Point to Point Velocity in 10^-2 mm a day", .umTVX = Days,
     .umTVY = Velocity, .xTicks = DayTicks, .yTicks = ValueTicks, .page = P::StampaGraficiTV,
     .pdfStem = "PointToPointVelocity"},
    {.option = G::CumulativeY, .quantity = Q::RotatedY, .file = DS, .maximaFile = MDS,
     .title = "Y AXIS (Cumulative Displacement in respect of origin)",
     .rotatedPrefix = "Y AXIS (Cumulative Displacement in respect of origin rotated of ",
     .rotatedSuffix = "° from North)", .txtUmX = Mm, .txtUmY = Metres, .sp = SpDisplacement,
     .xRange = X::Fixed80, .symmetric = true, .rangeEnabled = true, .xTicks = 8,
     .yTicks = DepthTicks, .originFooter = true, .page = P::StampaY, .paired = P::StampaXY,
     .pdfStem = "CumulativeY"},
    {.option = G::CumulativeX, .quantity = Q::RotatedX, .file = DS, .maximaFile = MDS,
     .title = "X AXIS(X Displacement in respect of origin)",
     .rotatedPrefix = "X AXIS(X Displacement in respect of origin rotated of ",
     .rotatedSuffix = "° from North)", .txtUmX = Mm, .txtUmY = Metres, .sp = SpDisplacement,
     .xRange = X::Fixed80, .symmetric = true, .rangeEnabled = true, .xTicks = 8,
     .yTicks = DepthTicks, .originFooter = true, .page = P::StampaX, .paired = P::StampaXY,
     .pdfStem = "CumulativeX"},
    {.option = G::Polar, .quantity = Q::Plan, .file = DS, .maximaFile = MDS,
     .title = "Polar Graph(Resulting and Cumulative Displacement)", .txtUmX = Mm, .txtUmY = Mm,
     .symmetric = true, .rangeEnabled = true, .originFooter = true, .page = P::Stampa_Polare_Bis,
     .pdfStem = "Polar"},
    {.option = G::PointToPointY, .quantity = Q::RotatedY, .file = DP, .maximaFile = MDP,
     .title = "Y AXIS(Point to Point Displacement in respect of origin)",
     .rotatedPrefix = "Y AXIS(Point to Point Displacement in respect of origin rotated of ",
     .rotatedSuffix = "° from North)", .txtUmX = Mm, .txtUmY = Metres, .sp = SpDisplacement,
     .xRange = X::Fixed80, .symmetric = true, .rangeEnabled = true, .xTicks = 8,
     .yTicks = DepthTicks, .originFooter = true, .page = P::StampaPY, .paired = P::StampaPXY,
     .pdfStem = "PointToPointY"},
    {.option = G::PointToPointX, .quantity = Q::RotatedX, .file = DP, .maximaFile = MDP,
     .title = "X AXIS (Point to Point Displacement in respect of origin)",
     .rotatedPrefix = "X AXIS (Point to Point Displacement in respect of origin rotated of ",
     .rotatedSuffix = "° da Nord)", .txtUmX = Mm, .txtUmY = Metres, .sp = SpDisplacement,
     .xRange = X::Fixed80, .symmetric = true, .rangeEnabled = true, .xTicks = 8,
     .yTicks = DepthTicks, .originFooter = true, .page = P::StampaPX, .paired = P::StampaPXY,
     .pdfStem = "PointToPointX"},
    {.option = G::AzimuthPointToPoint, .quantity = Q::Azimuth, .file = DP, .maximaFile = MDP,
     .title = "AZIMUT (Anticlockwise Angle between Point to Point Resulting and East)",
     .txtUmX = Degrees, .txtUmY = Metres, .sp = SpAzimuth, .rangeEnabled = true, .xTicks = 4,
     .yTicks = DepthTicks, .originFooter = true, .page = P::StampaAzimutPunti,
     .paired = P::Stampa_RisAzim_Punti, .pdfStem = "AzimutPointToPoint"},
};

// Checks at compile time that each row's option equals its position plus one.
constexpr bool inOptionOrder()
{
    int n = 1;
    for (const GraphKind &k : Kinds)
        if (int(k.option) != n++)
            return false;
    // n ends at 16 only after fifteen matching rows: a short table stops below it, and a sixteenth
    // row fails its comparison first since no option is 16.
    return n == 16;
}

// Each paired field in the rows above names one of these five pages, and both graphs of a pair
// name the same page; the polar row and the four time histories have no pair.
const PairedPage Pairs[] = {
    {.page = P::StampaXY, .left = G::CumulativeY, .right = G::CumulativeX, .originFooter = true,
     .pdfStem = "CumulativeYandX"},
    {.page = P::StampaPXY, .left = G::PointToPointY, .right = G::PointToPointX,
     .originFooter = true, .pdfStem = "PointToPointYandX"},
    {.page = P::Stampa_RisAzim, .left = G::Cumulative, .right = G::AzimuthCumulative,
     .originFooter = true, .pdfStem = "CumulativeResultingAzimut"},
    {.page = P::Stampa_RisAzim_Punti, .left = G::PointToPoint, .right = G::AzimuthPointToPoint,
     .originFooter = true, .pdfStem = "PointToPointResultingAzimut"},
    {.page = P::Stampa_Vert_Azim, .left = G::Verticality, .right = G::AzimuthVerticality,
     .originFooter = false, .pdfStem = "VerticalityAzimut"},
};

} // namespace

// graphKind reads row option - 1, so a reordered, short or duplicated row would hand back the
// wrong graph; this stops the build instead.
static_assert(inOptionOrder(), "one row per option button, in option order");

// Matches the maxima extension text: a row on the cumulative maxima file gives 1, on the
// point-to-point one 2, and any other text, the verticality one included, 3.
int GraphKind::maximaKind() const
{
    const QLatin1String ext(maximaFile);
    return ext == kCumulativeMaximaExt ? 1 : ext == kPointToPointMaximaExt ? 2 : 3;
}

// False for the polar graph and the four time histories, true for the ten depth graphs;
// cursorReadout shows N/A when it is false.
bool GraphKind::isDepthProfile() const
{
    return quantity != Quantity::Plan && !isTimeHistory();
}

// The plain title when the row has no prefix or the box reads empty or exactly "0"; otherwise the
// box text is spliced between prefix and suffix, so CumulativeY with "30" ends "rotated of 30°
// from North)".
QString GraphKind::titleFor(const QString &rotationText) const
{
    if (!rotatedPrefix || rotationText.isEmpty() || rotationText == QLatin1String("0"))
        return QString::fromUtf8(title);
    return QString::fromUtf8(rotatedPrefix) + rotationText + QString::fromUtf8(rotatedSuffix);
}

// Bounds the number to 1 through 15 before indexing, so 0 (None), negatives and larger numbers
// give nullptr rather than reading outside the table.
const GraphKind *graphKind(int option)
{
    return option >= 1 && option <= int(std::size(Kinds)) ? &Kinds[option - 1] : nullptr;
}

const GraphKind *graphKind(GraphOption option)
{
    return graphKind(int(option));
}

// A linear scan of the five pair rows; a single-graph page gives nullptr, which the helpers below
// use to tell the two kinds of page apart.
const PairedPage *pairedPage(GraphPage page)
{
    for (const PairedPage &p : Pairs)
        if (p.page == page)
            return &p;
    return nullptr;
}

// With the box ticked the row's paired value is returned as it is, so the polar graph and the time
// histories give nullopt; unticked, every known graph has a page.
std::optional<GraphPage> pageForGraph(GraphOption selected, bool printTwoGraphs)
{
    const GraphKind *kind = graphKind(selected);
    if (!kind)
        return std::nullopt;
    return printTwoGraphs ? kind->paired : std::optional<GraphPage>(kind->page);
}

// The pair's stem names a two-graph page whatever is on show. Otherwise the stem is the selected
// graph's, not the page's: StampaGraficiNorm with Cumulative on show gives "Cumulative"; with no
// graph the first row's "Verticality" is used.
QString pagePdfStem(GraphPage page, GraphOption selected)
{
    if (const PairedPage *pair = pairedPage(page))
        return QLatin1String(pair->pdfStem);
    const GraphKind *kind = graphKind(selected);
    return QLatin1String(kind ? kind->pdfStem : Kinds[0].pdfStem);
}

// A two-graph page takes its pair's flag, so Stampa_Vert_Azim prints no footer; otherwise the
// selected graph's flag decides, false with no graph.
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
    // Returned empty before the scan, although four rows name this page.
    if (page == GraphPage::StampaGraficiTV)
        return {};
    // A page of one graph alone draws that graph; the page that several
    // graphs share draws the one on show.
    QList<GraphOption> graphs;
    for (const GraphKind &k : Kinds)
        if (k.page == page)
            graphs << k.option;
    // StampaGraficiNorm is named by five rows: with Cumulative on show the list is {Cumulative},
    // with a graph from another page it falls back to {Verticality}, the first row. StampaY has
    // one row and gives {CumulativeY} whatever is on show; a page no row names gives an empty
    // list.
    return graphs.size() == 1 || !graphs.contains(selected) ? graphs.mid(0, 1) : QList{selected};
}
