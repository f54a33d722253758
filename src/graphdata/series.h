#pragma once
// The curves a graph draws, in graph units, worked out once from the sets'
// result files: the chart on screen and the printed page are both filled
// from them, the page turning graph units into paper.
//
// A depth graph's point is (value, depth): the value in millimetres (or
// degrees for an azimuth), the depth in metres, growing downwards. A plan
// view's point is (azimuth in degrees anticlockwise from East, resultant in
// millimetres).
#include "graphdata/graphtable.h"
#include "graphdata/resultfiles.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

// A value of a result record that a graph cannot show: not a number, or
// beyond what a single-precision value holds once in graph units (a
// damaged record). Its point is NaN in the curve, so a renderer leaves it
// out or stops on it, and it is named here for the operator.
struct BadValue {
    QString file; // the result file
    int step = 0; // the record, from 1
};

// One set's curve: every record of its file, in file order.
struct SetCurve {
    QList<QPointF> points;
    // The depth of record 2 less the depth of record 1, in metres, as the
    // file's single-precision values give it (the depth step the cursor
    // readout counts by); none for a file of fewer than two records.
    std::optional<double> depthStep = std::nullopt;
    // The curve has a single distinct point (one record, or every record
    // alike): a line through it would show nothing, so it is marked.
    bool singlePoint() const;
};

// The curves of one graph, one per chosen set in the order of the sets.
struct GraphCurves {
    GraphOption option = GraphOption::None;
    QList<SetCurve> sets;
    QList<BadValue> bad;  // in set and record order
    int error = 0;        // a result file that could not be read (not a missing one)
    QString errorFile;
    // What the automatic range pass reads of every record of every set, in
    // single precision as stored: the largest depth (m) and the largest
    // resultant (mm); 0 when none is above 0.
    float largestDepth = 0.0f;
    float largestResultant = 0.0f;
    // The deepest depth of any record, metres (0 when there is none).
    double deepest() const;
};

// The value a record shows in a graph of this quantity, in graph units;
// the rotation (radians) turns the components. Not meaningful for Plan and
// TimeHistory, whose points are pairs.
double graphValue(Quantity quantity, const RecordElab &r, double rotation);
// The point of a record in a graph of this quantity.
QPointF graphPoint(Quantity quantity, const RecordElab &r, double rotation);

// The curves of a depth or plan graph from its sets' files.
GraphCurves graphCurves(const GraphKind &kind, const QList<SetFile> &files, double rotation);

// The curves of the graphs `options` for the sets chosen in the pipe
// folder: each set's result file is read once, whichever of the graphs
// share it. The graph builders and the printed pages read result files
// through this alone.
QList<GraphCurves> readGraphCurves(const QString &pipeFolder, const QList<SetRow> &sets,
                                   const QList<GraphOption> &options, double rotation);

// The ring range (mm) of the polar graph for a largest resultant in
// metres: the multiple of 10 mm above it, 10 x floor(1 + 100 x ris) in
// single precision, held in 32 bits (a value beyond them gives the largest).
int32_t ringRange(float ris);
