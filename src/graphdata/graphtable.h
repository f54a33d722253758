#pragma once
// The fifteen graphs of the graph window, and the thirteen printed pages
// they print on: what each graph reads, the quantity it shows, its titles,
// units and range rule, and its pages. The window's builders, the print
// dispatch and the pages all look a graph up here; nothing else knows it.
#include <QString>
#include <optional>

// A graph by the number of the option button that draws it.
enum class GraphOption {
    None = 0,
    Verticality = 1,              // "&Verticality"
    AzimuthVerticality = 2,       // "&Azimut verticality"
    Cumulative = 3,               // "Cumul. Displacem."
    AzimuthCumulative = 4,        // "Azimut Cum Displ"
    PointToPoint = 5,             // "Point to Point Displ"
    CumulativeTimeHistory = 6,    // "Mov./&Time Cumul."
    PointToPointTimeHistory = 7,  // "Mov./Time Point"
    CumulativeVelocity = 8,       // "Ve&locity Cumul."
    PointToPointVelocity = 9,     // "V&elocity point"
    CumulativeY = 10,             // "Cumul. Displ Y"
    CumulativeX = 11,             // "Cumul. Displ X"
    Polar = 12,                   // "Polar"
    PointToPointY = 13,           // "Point Displ Y"
    PointToPointX = 14,           // "Point Displ X"
    AzimuthPointToPoint = 15,     // "Azimut Point"
};

// The printed graph pages.
enum class GraphPage {
    StampaGraficiNorm,
    StampaAzimutPunti,
    Stampa_Polare_Bis,
    StampaY,
    StampaX,
    StampaPY,
    StampaPX,
    StampaXY,
    StampaPXY,
    Stampa_RisAzim,
    Stampa_RisAzim_Punti,
    Stampa_Vert_Azim,
    StampaGraficiTV,
};

// What a graph shows, in graph units: millimetres for lengths, degrees for
// azimuths.
enum class Quantity {
    Resultant,            // Ris x 1000 against depth
    Azimuth,              // Azimut against depth
    RotatedY,             // the Y component rotated by the rotation, against depth
    RotatedX,             // the X component rotated by the rotation, against depth
    Plan,                 // (Azimut, Ris x 1000): the plan view
    DisplacementHistory,  // every measurement's Ris x 1000 at one step, against days
    VelocityHistory,      // the same over the days: hundredths of a mm a day
};

// What the automatic range pass of a depth graph does with the
// displacement axis.
enum class XRange { LadderOnResultant, Fixed80, Fixed16, None };

// One graph: every field a builder, the print dispatch or a page needs of
// it. The table in graphtable.cpp holds one row per option button.
struct GraphKind {
    GraphOption option;
    Quantity quantity;
    const char *file;       // its result file: ".s", ".ds" or ".dp"
    const char *maximaFile; // ".ms", ".mds" or ".mdp": the maxima labels
                            // (a time history: the latest measurement's step)
    const char *title;      // the window caption, the plain title
    const char *rotatedPrefix = nullptr; // component graphs: the title around the
    const char *rotatedSuffix = nullptr; // rotation text when it is not "0" or empty
    // What the graph writes in the four unit boxes (an empty text empties
    // its box) and in the readout's label (nullptr: left as it was).
    const char *txtUmX = "";
    const char *txtUmY = "";
    const char *umTVX = "";
    const char *umTVY = "";
    const char *sp = nullptr;
    XRange xRange = XRange::None;
    bool alwaysRanges = false; // the range pass runs even with the ranges chosen by hand
    bool symmetric = false;    // ScalaSimmetrica: the displacement axis centred on zero
    bool rangeEnabled = false; // "Range" after the graph is drawn
    int xTicks = 0;            // the chart's ticks across and down
    int yTicks = 0;
    bool originFooter = false; // its page prints "Processed in respect of origin of "
    GraphPage page;            // its page with "Print 2 graphs" unticked
    std::optional<GraphPage> paired = std::nullopt; // its page with the box ticked
    const char *pdfStem = "";  // its own page's part of the PDF name

    // The maxima kind of the labels: 1 ".mds", 2 ".mdp", 3 ".ms".
    int maximaKind() const;
    bool isDepthProfile() const;
    bool isTimeHistory() const
    {
        return quantity == Quantity::DisplacementHistory || quantity == Quantity::VelocityHistory;
    }
    // The window caption for the rotation box's text.
    QString titleFor(const QString &rotationText) const;
};

// The graph of an option; nullptr for GraphOption::None or a number out of
// range.
const GraphKind *graphKind(GraphOption option);
const GraphKind *graphKind(int option);

// A page of two graphs side by side: its graphs, left then right.
struct PairedPage {
    GraphPage page;
    GraphOption left;
    GraphOption right;
    bool originFooter;
    const char *pdfStem;
};
const PairedPage *pairedPage(GraphPage page);

// The page "&Print" prints for the graph on show; none for a graph that
// has no page of its kind (with "Print 2 graphs" ticked: the polar graph,
// the time histories, or no graph).
std::optional<GraphPage> pageForGraph(GraphOption selected, bool printTwoGraphs);
// The page's part of its PDF's name, "<zone>_<pipe>_<stem>.pdf".
QString pagePdfStem(GraphPage page, GraphOption selected);
// Whether the page prints its origin footer, with `selected` on show.
bool pagePrintsOriginFooter(GraphPage page, GraphOption selected);
// The graphs whose curves a page draws, in drawing order: the graph on
// show for a page of one graph, the pair for a page of two; none for the
// time-history page, which draws the pipe's history.
QList<GraphOption> pageGraphs(GraphPage page, GraphOption selected);
