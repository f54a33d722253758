#include "printing/setstyles.h"

#include "common/errors.h"
#include "graphdata/series.h"
#include "platform/printercanvas.h"
#include "printing/pageframe.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double Half = 0.05;       // half-size of every marker
constexpr double CurveArm = 0.071;  // the plus and the X on a curve

float single(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        throw VbError(Err::Overflow);
    return float(v);
}

} // namespace

QColor ColoriSet(int k)
{
    static const QColor colours[] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},
                                     {0, 128, 128},   {128, 0, 0},   {128, 0, 128},
                                     {128, 128, 0},   {192, 192, 192}, {128, 128, 128}};
    return k >= 0 && k < 9 ? colours[k] : colours[0];
}

void DisegnaSimboloSet(PrinterCanvas &canvas, int k, double x, double y, MarkerForm form)
{
    const QColor c = ColoriSet(k);
    const double d = Half;
    const double e = form == MarkerForm::Curve ? CurveArm : Half;
    const auto line = [&](double x1, double y1, double x2, double y2) {
        canvas.line(x1, y1, x2, y2, c);
    };
    // A square is four strokes on a curve and one box in the legend.
    const auto square = [&] {
        if (form == MarkerForm::Legend) {
            canvas.box(x - d, y - d, x + d, y + d, c);
            return;
        }
        line(x - d, y - d, x + d, y - d);
        line(x + d, y - d, x + d, y + d);
        line(x + d, y + d, x - d, y + d);
        line(x - d, y + d, x - d, y - d);
    };
    const auto diagonals = [&](double h) {
        line(x - h, y - h, x + h, y + h);
        line(x + h, y - h, x - h, y + h);
    };
    const auto plus = [&](double h) {
        line(x - h, y, x + h, y);
        line(x, y - h, x, y + h);
    };
    switch (k) {
    case 1: // circle
        canvas.circle(x, y, d, c);
        break;
    case 2: // boxed X: on a curve the square first, in the legend the diagonals
        if (form == MarkerForm::Curve) {
            square();
            diagonals(d);
        } else {
            diagonals(d);
            square();
        }
        break;
    case 3: // plus
        plus(e);
        break;
    case 4: // X
        diagonals(e);
        break;
    case 5: // square
        square();
        break;
    case 6: // triangle, point down: the base above the point
        if (form == MarkerForm::Curve) {
            line(x - d, y - d, x + d, y - d);
            line(x + d, y - d, x, y + d);
            line(x, y + d, x - d, y - d);
        } else {
            line(x - d, y - d, x, y + d);
            line(x, y + d, x + d, y - d);
            line(x - d, y - d, x + d, y - d);
        }
        break;
    case 7: // triangle, point up: the base below the point
        if (form == MarkerForm::Curve) {
            line(x - d, y + d, x + d, y + d);
            line(x + d, y + d, x, y - d);
            line(x, y - d, x - d, y + d);
        } else {
            line(x - d, y + d, x, y - d);
            line(x, y - d, x + d, y + d);
            line(x - d, y + d, x + d, y + d);
        }
        break;
    case 8: // asterisk
        plus(d);
        diagonals(d);
        break;
    default: // k = 0: no marker
        break;
    }
}

void ImpostaStileSet(PrinterCanvas &canvas, int k, double x, double y)
{
    canvas.setDrawWidth(2);
    DisegnaSimboloSet(canvas, k, x, y, MarkerForm::Curve);
    if (k >= 2)
        canvas.setDrawWidth(1);
}

void markSinglePoint(PrinterCanvas &canvas, double x, double y, std::optional<QColor> colour)
{
    canvas.setDrawWidth(2);
    canvas.circle(x, y, Half, colour);
}

PagePoint pagePoint(double x, double y)
{
    return PagePoint{single(x), single(y)};
}

void TracciaCurveSet(PageContext &ctx, const GraphCurves &curves, const PointPlace &place,
                     Marking marking)
{
    PrinterCanvas &canvas = ctx.canvas;
    if (curves.error)
        throw VbError(curves.error);
    const int n = int(curves.sets.size());
    canvas.setDrawWidth(1);
    for (int i = n; i >= 1; --i) {
        const int k = n - i;
        const SetCurve &curve = curves.sets.at(i - 1);
        const QList<QPointF> &points = curve.points;
        canvas.setDrawStyle(PrinterCanvas::DrawStyle::Solid);
        // Every marked point gets its marker, which leaves the pen at the
        // curve's width; then the whole curve is one stroke.
        QList<QPointF> line;
        line.reserve(points.size() + 1);
        bool markerDrawn = false;
        for (int j = 1; j <= int(points.size()); ++j) {
            const PagePoint p = place(points.at(j - 1));
            const bool marked = marking == Marking::EveryRecord || j % 2 == 0;
            if (marked) {
                ImpostaStileSet(canvas, k, p.x, p.y);
                markerDrawn = k != 0;
            }
            if (j == 1 && marking == Marking::EveryRecord)
                line << QPointF(p.x, p.y);
            line << QPointF(p.x, p.y);
        }
        // A single distinct point would print as a dot of the pen's width.
        if (curve.singlePoint() && !markerDrawn) {
            if (k == 0)
                markSinglePoint(canvas, line.first().x(), line.first().y(), ColoriSet(k));
            else
                ImpostaStileSet(canvas, k, line.first().x(), line.first().y());
        }
        canvas.polyline(line, ColoriSet(k));
    }
}
