/*
 * Keeps the set of measurement numbers taken in a pipe. listed() stores the numbers from a listing
 * and marks the set unknown; make() rebuilds the taken table from those and the index keys and
 * marks it known; take() adds one stored number, but only while the set is known; next() picks the
 * number for a new measurement.
 */
#include "archive/measurementnumbers.h"

#include "archive/recordq28.h"
#include "common/asciidigits.h"
#include "common/writtennames.h"

#include <algorithm>
#include <utility>

qint64 measurementNumberOf(const QString &text)
{
    return text.size() > 12 ? -1 : asciiNumber(text);
}

void MeasurementNumbers::add(qint64 n)
{
    if (n < 0)
        return;
    // A number above 32767 raises highest_ but has no slot in taken_, so next() then falls back to
    // scanning for the lowest free number.
    if (n <= kLastMeasurementNumber)
        taken_[size_t(n)] = true;
    highest_ = std::max(highest_, n);
}

void MeasurementNumbers::make(const QList<qint64> &indexKeys)
{
    // taken_ is sized only here; next() reads it once highest_ reaches 32767.
    taken_.assign(kLastMeasurementNumber + 1, false);
    highest_ = -1;
    for (const qint64 n : std::as_const(numbered_))
        add(n);
    for (const qint64 n : indexKeys)
        add(n);
    known_ = true;
}

void MeasurementNumbers::listed(const QList<int> &numbered, const QStringList &measurements)
{
    numbered_ = QList<qint64>(numbered.cbegin(), numbered.cend());
    // A base name's number is among those its readings file bears.
    for (const QString &m : measurements)
        if (m.size() != kBaseNameLength)
            if (const qint64 n = measurementNumberOf(m); n >= 0)
                numbered_ << n;
    known_ = false;
}

void MeasurementNumbers::forget()
{
    known_ = false;
}

void MeasurementNumbers::take(const QString &numberText)
{
    // Ignored while unknown, so a forgotten set is not partly refilled.
    if (known_)
        add(measurementNumberOf(keyOf(numberText)));
}

int MeasurementNumbers::next() const
{
    // With highest 120 this gives 121; with highest 32767 it scans from 0 for the first free
    // number, and gives -1 when all 32768 are taken.
    if (highest_ + 1 <= kLastMeasurementNumber)
        return int(highest_ + 1);
    for (int n = 0; n <= kLastMeasurementNumber; ++n)
        if (!taken_[size_t(n)])
            return n;
    return -1;
}
