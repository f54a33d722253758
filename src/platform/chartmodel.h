#pragma once
// What a graph shows, as plain values: the chart members the graph builders
// set, kept by role. The builders fill a model; ChartView draws it. Nothing
// here knows how the chart is drawn.
#include <QList>
#include <QPointF>
#include <QString>
#include <array>

// The nine colours of the data sets, by colour index (red, green, blue).
struct ChartRgb {
    int r, g, b;
};
inline constexpr std::array<ChartRgb, 9> ChartColours{{{0, 0, 0},
                                                       {0, 0, 128},
                                                       {0, 128, 0},
                                                       {0, 128, 128},
                                                       {128, 0, 0},
                                                       {128, 0, 128},
                                                       {128, 128, 0},
                                                       {192, 192, 192},
                                                       {128, 128, 128}}};
// The colour of an index; an index outside 0..8 takes colour 0.
ChartRgb chartColour(int index);

// One data set: its points in the order they were given, in graph units
// (XY: X and Y; polar: angle in degrees anticlockwise from East, radius).
struct ChartDataSet {
    int SetColour = 0;  // colour index 0..8
    int SetPattern = 0; // line pattern: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    QString SetLegend;
    // Each point is marked: a curve of one distinct point, or points in
    // time, show where a line alone would show nothing.
    bool Markers = false;
    QList<QPointF> points;
};

struct ChartModel {
    enum Kind { NoGraph = 0, XYLine = 6, Polar = 10 };
    enum Render { Clear = 2, Show = 3 };

    // Clear: the chart shows nothing; Show: it shows the graph just built.
    int RenderAction = Clear;
    int ChartKind = NoGraph;
    QString MainTitle, SubTitle, SideTitle;

    // Axis bounds of an XY graph. A depth graph has its points at minus
    // their depths and YMax at minus the depth range: the chart shows depth
    // 0 at the top and -YMax at the bottom. Any other XY graph has an upward
    // value axis from YMin to YMax. The builder says which it is, whatever
    // the bounds an earlier graph left.
    bool DepthAxis = false;
    double XMin = 0.0;
    double XMax = 100.0;
    double YMin = 0.0;
    double YMax = 100.0;
    // Tick intervals of the two axes.
    int XTicks = 10;
    int YTicks = 10;

    QList<ChartDataSet> DataSets; // at most nine
    // Points per data set: the largest point count given in this build.
    int PointCount = 0;

    int SetCount() const { return int(DataSets.size()); }
    // Declares n data sets, all empty; the points of an earlier graph go.
    void setSetCount(int n);
    bool isDepthGraph() const { return ChartKind == XYLine && DepthAxis; }
    // Takes the graph away: no kind, no set, cleared; the bounds stay.
    void showNothing();
    // The chart as at the start: no graph, cleared.
    void clear();
};
