#pragma once
// What every graph builder is given and what it hands back to the window
// besides the chart: plain values, so a builder runs without a window.
#include "graphdata/maxima.h"
#include "graphdata/series.h"

#include <QList>
#include <QString>

struct ChartModel;

struct GraphInput {
    QString zona;       // the current zone and pipe folder names
    QString tubo;
    QString pipeFolder; // their pipe folder
    QString rotationText; // the rotation box as typed (degrees)
};

// The window's texts and states that a build sets.
struct GraphTexts {
    bool drawn = false;     // false: nothing drawn, the chart was cleared
    // Why nothing was drawn when a file the graph reads is there and cannot
    // be read: the operator is told (empty: no set to draw).
    QString unreadable;
    QString caption;        // the window caption: the graph's title
    QString sp;             // the readout label's caption
    bool setsSp = true;     // the polar graph leaves the readout label alone
    QString txtUmX, txtUmY; // unit boxes of the depth graphs
    QString umTVY, umTVX;   // unit boxes of the time histories
    bool rangeEnabled = false;
    bool polar = false;     // compass boxes shown, UmTVY hidden
    int tipo = 0;           // maxima kind of the labels: 1 ".mds", 2 ".mdp", 3 ".ms"
    QList<MaximaRow> maxima; // the labels' rows, read by the build, one per set
    QList<BadValue> bad;    // values left out of the curves
};

// The texts of a graph as its row in the graph table gives them, its
// caption for the rotation box's text; nothing drawn yet.
GraphTexts graphTexts(const GraphKind &kind, const QString &rotationText);

// A file of the curves that is there and cannot be read stops the graph:
// the chart shows nothing and the texts say why. True when it stopped; the
// builder then keeps nothing else of the graph (ranges, depth step).
bool stoppedByUnreadableFile(const GraphCurves &curves, GraphTexts &texts, ChartModel &chart);
// Reads the maxima shown beside the graph (texts.tipo) of the sets into
// texts.maxima. A maxima file that is there and cannot be read stops the
// graph as a result file does: its row left empty would show the survey as
// one whose maxima file is missing, beside a graph drawn whole.
bool stoppedByUnreadableMaxima(const QString &pipeFolder, const QList<SetRow> &sets,
                               GraphTexts &texts, ChartModel &chart);
