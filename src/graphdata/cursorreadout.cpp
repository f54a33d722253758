#include "graphdata/cursorreadout.h"

#include "common/numbers.h"

#include <cmath>

CursorReadout cursorReadout(double x, double y, double yMax, double depthStep,
                            GraphOption selected)
{
    const GraphKind *kind = graphKind(selected);
    if (kind && !kind->isDepthProfile()) {
        const QString na = QStringLiteral("N/A");
        return {na, na, na};
    }
    CursorReadout r;
    r.value = formatMask(x, QStringLiteral("#.0"));
    // The bound as the chart holds it, in single precision.
    const double b = float(yMax);
    r.depth = formatMask(b - y, QStringLiteral(".#0"));
    // The smallest whole number not below the depth in centimetres.
    const double c = -std::floor((y - b) * 100.0);
    if (depthStep != 0.0)
        r.step = QString::number(qint64(std::floor(c / (depthStep * 100.0) + 0.5)));
    return r;
}
