#pragma once
// The readout under the graph: the value, the depth and the reading step
// under the pointer, worked out from the pointer's position in graph units.
#include "graphdata/graphtable.h"

#include <QString>
#include <optional>

struct CursorReadout {
    QString value; // "Dati_X"
    QString depth; // "Dati_Y"
    // "passo": the reading number under the pointer, 1 to 32767, or
    // empty when the depth step gives none; none when no verticality graph
    // has given the depth step yet (the box keeps its text).
    std::optional<QString> step;
};

// For the pointer at (x, y) on a graph whose depth bound read back is yMax
// (minus the depth range on a depth graph), with the depth step of the
// last verticality graph (0 for none). The polar graph and the time
// histories have no depth: all three read "N/A".
CursorReadout cursorReadout(double x, double y, double yMax, double depthStep,
                            GraphOption selected);
