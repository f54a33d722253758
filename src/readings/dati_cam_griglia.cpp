/*
 * Holds the data window's grid rules as plain values. It turns a step count and a measurement key
 * into text forms, finds the first grid cell a readings record cannot store, and adds a constant
 * to a whole column. A column is rewritten only when every one of its sums fits. The integer
 * rounding saves and restores the floating-point rounding mode.
 */
#include "readings/dati_cam_griglia.h"

#include "archive/recordq28.h"
#include "common/numbers.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace {

// Nearest integer, a half to the even neighbour, whatever its size.
double interoPiuVicino(double v)
{
    // The caller's rounding mode is kept, so nearbyint always rounds a half to even: 2.5 gives 2
    // and 3.5 gives 4.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(old);
    return r;
}

} // namespace

int passiDaTesto(const QString &numLett)
{
    const double v = Val(plainDigits(numLett));
    // Text that gives no finite positive number, such as zero or a negative value, counts as zero
    // steps.
    if (!std::isfinite(v) || v <= 0.0)
        return 0;
    // The value is truncated and capped: 3.7 gives 3 and 40000.5 gives 32767.
    return int(std::min(std::floor(v), 32767.0));
}

QString chiaveMisura(const QString &voceLista)
{
    // The list entry's number goes through the mask and has its surrounding spaces trimmed, so it
    // can be compared as text with the index's measurement numbers.
    return formatMask(Val(voceLista), QStringLiteral("#######0")).trimmed();
}

std::optional<CellaGriglia> primaCellaNonMemorizzabile(const QList<QStringList> &rows,
                                                        const CamLayout &layout)
{
    for (int i = 0; i < rows.size(); ++i) {
        RecordCAM r;
        int colonna = 0;
        // Nonzero means the row is refused, and `colonna` then holds the failing column. Rows are
        // counted from 1 as in the grid.
        if (camRecordFromRow(rows.at(i), layout, r, &colonna) != 0)
            return CellaGriglia{i + 1, colonna};
    }
    return std::nullopt;
}

EsitoSommaColonna sommaColonna(const QStringList &cells, int valore, bool colonnaSpirale)
{
    EsitoSommaColonna out;
    out.testi.reserve(cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        const double v = Val(cells.at(i));
        if (colonnaSpirale) {
            // The spiral column keeps its decimals: "1.25" plus 3 gives "4.25".
            out.testi << testoSpirale(v + valore);
            continue;
        }
        // With valore 3, "2.5" becomes 2 + 3 = 5. "32767.4" plus 1 becomes 32768 and is refused,
        // as is a NaN or infinity from Val.
        const double somma = interoPiuVicino(v) + valore;
        if (!std::isfinite(somma) || somma < -32768.0 || somma > 32767.0) {
            out.ok = false;
            out.riga = i + 1;
            out.somma = somma;
            // Cleared so that a refusal carries no partly summed column.
            out.testi.clear();
            return out;
        }
        out.testi << QString::number(qint64(somma));
    }
    return out;
}

QString testoSpirale(double v)
{
    if (v == 0.0) // also -0, which must not show a sign
        return QStringLiteral("0");
    // A value such as 1234567.8 is shown as "1234568"; any exponent letter is turned to upper
    // case.
    QString text = QString::number(v, 'g', 7);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}
