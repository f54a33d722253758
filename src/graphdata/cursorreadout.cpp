#include "graphdata/cursorreadout.h"

#include "common/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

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
    if (depthStep != 0.0) {
        // Only a reading a pipe can have: depths nearly alike give a step
        // of a ten-millionth of a metre and a reading number of millions,
        // depths that are no numbers none at all; the box then shows
        // nothing.
        const double n = std::floor(c / (depthStep * 100.0) + 0.5);
        const bool reading = n >= 1.0 && n <= double(std::numeric_limits<int16_t>::max());
        r.step = reading ? QString::number(qint64(n)) : QString();
    }
    return r;
}
