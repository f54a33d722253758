#pragma once
// The chart of the graph window: shows a ChartModel. It is the only place
// that knows the chart library, so the library can change here alone.
//
// XY graphs: a depth graph (ChartModel::isDepthGraph) shows depth 0 at the
// top and -YMax at the bottom, its displacement axis along the top; any
// other XY graph has its X axis at the bottom and its value axis upward
// from YMin to YMax. Polar graphs: the angle of a point is its azimuth,
// anticlockwise from East (East to the right, North at the top), the
// radius runs from the centre to a round value above the largest radius.
//
// CursorMoved reports the pointer over the plot area in graph units. X is
// the value under the pointer on the X axis (polar: the azimuth). Y is
// YMax less the distance, in graph units, from the top edge of the plot
// area down to the pointer: on a depth graph that is YMax minus the depth
// under the pointer, so YMax read back minus Y gives the depth; on an
// upward axis it is the value under the pointer (polar: the radius).
#include "platform/chartmodel.h"

#include <QPointF>
#include <QRect>
#include <QWidget>
#include <optional>

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    // Shows the model as its RenderAction says: Clear shows an empty chart,
    // Show draws the graph of its ChartKind.
    void render(const ChartModel &model);
    const ChartModel &model() const { return model_; }
    // Whether a graph is on show (rendered with Show and a kind).
    bool showsGraph() const;

    // The plot area and the position, in this widget's coordinates, of a
    // point given in the units CursorMoved reports; empty without a graph.
    QRect plotArea() const;
    std::optional<QPoint> positionOf(double x, double y) const;

signals:
    void CursorMoved(double x, double y);

private:
    class View;
    void pointerAt(const QPoint &viewPos);

    View *view_ = nullptr;
    ChartModel model_;
};
