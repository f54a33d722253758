#pragma once
// How the chosen measurements (the sets) are drawn on the printed pages.
// The set in row i of n rows of Sets has the set position k = n - i: the
// last row (highest measurement number) is k = 0. k chooses the colour, the
// pen width of the curve, the marker and the legend row; the sets are drawn
// from k = 0 up, so row 1 lies on top.
#include <QColor>
#include <QPointF>
#include <functional>
#include <optional>

class PrinterCanvas;
struct GraphCurves;
struct PageContext;

// The nine set colours, k from 0 to 8.
QColor ColoriSet(int k);

// A marker is drawn at a curve's point, or larger for the plus and the X,
// or in the legend, where every marker fits a 0.1 cm square.
enum class MarkerForm { Curve, Legend };

// The marker of set position k centred on (x, y), in ColoriSet(k), at the
// canvas's pen width. Nothing for k = 0.
void DisegnaSimboloSet(PrinterCanvas &canvas, int k, double x, double y, MarkerForm form);

// The styling step at a marked point of a curve: pen width 2, the marker,
// then the curve's width (1 from k = 2 on).
void ImpostaStileSet(PrinterCanvas &canvas, int k, double x, double y);

// The marker of a curve that is a single distinct point (one record, or
// every record alike), which a line through it would leave a dot: a circle
// the size of the set markers, at pen width 2, in `colour` (none: the
// canvas's own). A set marks it with its own marker; the set at k = 0,
// which has none, and the time-history curve take this one.
void markSinglePoint(PrinterCanvas &canvas, double x, double y,
                     std::optional<QColor> colour = std::nullopt);

// A point on the paper, in centimetres, kept in single precision as the
// printer takes it.
struct PagePoint {
    float x = 0.0f;
    float y = 0.0f;
};
// The point of paper coordinates computed in double precision; a value a
// single cannot hold (a damaged record) is error 6.
PagePoint pagePoint(double x, double y);

// Where a point of a curve, in graph units, lands on the paper.
using PointPlace = std::function<PagePoint(const QPointF &)>;

// Markers on every second record (depth profiles) or on every record
// (plan view).
enum class Marking { EverySecondRecord, EveryRecord };

// The curves of all sets on one graph of a page, set position k = 0 first:
// each set's points joined in order by one solid polyline in the set's
// colour, markers by `marking`. A plan view's polyline starts at its first
// point, which has a segment of its own; a depth profile's record 1 only
// starts it. A set whose curve is a single distinct point and whose
// marking left it unmarked gets its marker there all the same, as on
// screen. A result file that could not be read stops the page with its
// error, and a point that is not a number with error 6.
void TracciaCurveSet(PageContext &ctx, const GraphCurves &curves, const PointPlace &place,
                     Marking marking);
