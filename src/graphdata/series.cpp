/*
 * Turns result records into graph points and tracks the largest values the range pass needs.
 * readGraphCurves reads each extension's set files once through readSetFiles and caches them by
 * extension. It passes them to graphCurves, which maps each record through graphPoint and keeps
 * the first file error. A point beyond what a single-precision value holds becomes a NaN pair and
 * is listed in bad. Time-history and unknown options give an empty GraphCurves that carries only
 * its option.
 */
#include "graphdata/series.h"

#include "common/folderlisting.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

bool showable(double v)
{
    // A value must be finite and within single-precision range; anything else turns its point into
    // NaN.
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

} // namespace

bool SetCurve::singlePoint() const
{
    if (points.isEmpty())
        return false;
    for (const QPointF &p : points)
        if (p != points.first())
            return false;
    return true;
}

double GraphCurves::deepest() const
{
    // Starting at 0, negative depths never count, so an empty or all-negative graph gives 0.
    double d = 0.0;
    for (const SetCurve &c : sets)
        for (const QPointF &p : c.points)
            if (p.y() > d)
                d = p.y();
    return d;
}

double graphValue(Quantity quantity, const RecordElab &r, double t)
{
    // Lengths are stored in metres and shown in millimetres.
    switch (quantity) {
    case Quantity::Resultant:
        return double(r.Ris) * 1000.0;
    case Quantity::Azimuth:
        return r.Azimut;
    case Quantity::RotatedY:
        // The rotated components turn (X, Y), in millimetres, by t radians: at t = 0 RotatedY is
        // 1000·Y and RotatedX is 1000·X.
        return 1000.0 * r.Y * std::cos(t) - 1000.0 * r.X * std::sin(t);
    case Quantity::RotatedX:
        return 1000.0 * r.Y * std::sin(t) + 1000.0 * r.X * std::cos(t);
    case Quantity::Plan:
    case Quantity::DisplacementHistory:
    case Quantity::VelocityHistory:
        break;
    }
    // Plan and the two histories have no single value here and give 0.
    return 0.0;
}

QPointF graphPoint(Quantity quantity, const RecordElab &r, double rotation)
{
    // A plan point is (azimuth, resultant in mm) rather than (value, depth).
    if (quantity == Quantity::Plan)
        return {r.Azimut, double(r.Ris) * 1000.0};
    return {graphValue(quantity, r, rotation), r.Profondita};
}

GraphCurves graphCurves(const GraphKind &kind, const QList<SetFile> &files, double rotation)
{
    GraphCurves g;
    g.option = kind.option;
    g.sets.reserve(files.size());
    for (const SetFile &f : files) {
        // Only the first failing file becomes the graph's error; the later sets still get their
        // curves.
        if (f.error && !g.error) {
            g.error = f.error;
            g.errorFile = f.path;
        }
        SetCurve curve;
        curve.points.reserve(f.records.size());
        if (f.records.size() >= 2)
            curve.depthStep = double(f.records.at(1).Profondita - f.records.at(0).Profondita);
        for (qsizetype j = 0; j < f.records.size(); ++j) {
            const RecordElab &r = f.records.at(j);
            if (r.Profondita > g.largestDepth)
                g.largestDepth = r.Profondita;
            // The resultant is scaled in double and compared in float, so largestResultant matches
            // single-precision storage.
            if (const float mm = float(double(r.Ris) * 1000.0); mm > g.largestResultant)
                g.largestResultant = mm;
            QPointF p = graphPoint(kind.quantity, r, rotation);
            if (!showable(p.x()) || !showable(p.y())) {
                // Records count from 1 in bad, so index j is reported as j + 1.
                g.bad << BadValue{f.path, int(j + 1)};
                const double nan = std::numeric_limits<double>::quiet_NaN();
                p = QPointF(nan, nan);
            }
            curve.points << p;
        }
        g.sets << curve;
    }
    return g;
}

QList<GraphCurves> readGraphCurves(const QString &pipeFolder, const QList<SetRow> &sets,
                                   const QList<GraphOption> &options, double rotation)
{
    const FolderListing pipe(pipeFolder);
    QList<std::pair<QString, QList<SetFile>>> read; // by extension
    QList<GraphCurves> out;
    for (const GraphOption option : options) {
        const GraphKind *kind = graphKind(option);
        if (!kind || kind->isTimeHistory()) {
            GraphCurves none;
            none.option = option;
            out << none;
            continue;
        }
        const QString ext = QLatin1String(kind->file);
        auto it = std::find_if(read.begin(), read.end(), [&](const auto &e) { return e.first == ext; });
        // The first graph that needs an extension reads its files; later graphs with the same
        // extension reuse that list.
        if (it == read.end())
            it = read.insert(read.end(), {ext, readSetFiles(pipe, sets, ext)});
        out << graphCurves(*kind, it->second, rotation);
    }
    return out;
}

int32_t ringRange(float ris)
{
    // In single precision, as the resultant is stored: 0.24 m, stored a
    // little below, still gives 250 mm.
    const float hundred = 1.0f + 100.0f * ris;
    // ris 0 gives 10 mm, and 0.123 gives floor(13.3) = 13, so 130 mm.
    const double r = 10.0 * std::floor(double(hundred));
    // The negated comparison also sends NaN to the largest value.
    if (!(r < double(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return int32_t(r);
}
