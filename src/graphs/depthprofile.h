#pragma once
// The ten depth-profile graphs: one curve per chosen set, a value of the
// set's result file against depth. One routine draws them all; a table
// holds what sets them apart.
#include "common/graphstate.h"
#include "graphs/graphinput.h"
#include "platform/chartmodel.h"

struct DepthProfileKind {
    enum Quantity { Resultant, Azimuth, RotatedY, RotatedX };
    // What the automatic range pass does with the displacement axis.
    enum XRange { LadderOnResultant, Fixed80, Fixed16, NoXRange };

    int option;          // the option button that draws it
    const char *ext;     // ".s", ".ds" or ".dp"
    Quantity quantity;
    const char *title;   // the plain title
    const char *rotatedPrefix; // component graphs: the title around the
    const char *rotatedSuffix; // rotation text when it is not "0" or empty
    XRange xRange;
    bool alwaysRanges;   // the range pass runs even with ScalaManuale
    bool symmetric;      // ScalaSimmetrica
    bool rangeEnabled;   // "Range" after the build
    int xTicks;
    int tipo;            // maxima kind of the labels
};

// The kind drawn by an option button (1..5, 10, 11, 13..15); nullptr for
// any other.
const DepthProfileKind *depthProfileKind(int option);

// Draws the graph into the chart from the chosen sets of the input's zone
// and pipe, as the option button does: the range pass (ScalaX, ScalaY),
// ScalaSimmetrica, PassoLetture for the verticality graph, the axes and
// one data set per chosen set. With no set chosen for that pipe the chart
// is cleared and nothing else changes.
GraphTexts buildDepthProfile(const DepthProfileKind &kind, const GraphInput &input,
                             GraphState &state, ChartModel &chart);
