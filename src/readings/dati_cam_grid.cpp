/*
 * Turns the data window's grid into plain values for two jobs: a scan before a save for the first
 * cell that a readings record refuses, and a column offset that rewrites either every cell of a
 * column or none. Rounding saves and restores the floating-point rounding mode around each use.
 */
#include "readings/dati_cam_grid.h"

#include "archive/recordq28.h"
#include "common/numbers.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {

// Nearest integer, a half to the even neighbour, whatever its size.
double nearestInteger(double v)
{
    // The caller's rounding mode is saved and restored, so nearbyint rounds a half to the even
    // neighbour whatever mode is set. For example, 2.5 gives 2 and 3.5 gives 4.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(old);
    return r;
}

} // namespace

std::optional<GridCell> firstUnstorableCell(const QList<QStringList> &rows,
                                                        const CamLayout &layout)
{
    for (int i = 0; i < rows.size(); ++i) {
        RecordCAM r;
        int column = 0;
        // A nonzero result means the row was refused, and `column` then names the cell that
        // failed. Stopping at the first refused row is what lets a save write all rows or none.
        if (camRecordFromRow(rows.at(i), layout, r, &column) != 0)
            return GridCell{i + 1, column};
    }
    return std::nullopt;
}

ColumnSum addToColumn(const QStringList &cells, int value, bool isSpiralColumn)
{
    ColumnSum out;
    out.texts.reserve(cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        const double v = Val(cells.at(i));
        if (isSpiralColumn) {
            // Spiral cells are not rounded: "1.25" plus 3 becomes "4.25".
            out.texts << spiralReadingText(v + value);
            continue;
        }
        // With value 3, a cell "2.5" becomes 2 + 3 = 5. A cell "32767.4" plus 1 gives 32768, which
        // is refused; NaN or infinity from Val is refused too.
        const double sum = nearestInteger(v) + value;
        if (!std::isfinite(sum) || sum < -32768.0 || sum > 32767.0) {
            out.ok = false;
            out.row = i + 1;
            out.sum = sum;
            // The texts are emptied so that a failed sum hands back no partial column.
            out.texts.clear();
            return out;
        }
        out.texts << QString::number(qint64(sum));
    }
    return out;
}

QString spiralReadingText(double v)
{
    // Seven significant digits: 1234567.8 is shown as "1234568", and a value that needs an
    // exponent is shown with an upper-case E.
    if (v == 0.0) // also -0, which must not show a sign
        return QStringLiteral("0");
    QString text = QString::number(v, 'g', 7);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}
