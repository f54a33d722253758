#include "archive/measurementnumbers.h"

#include "archive/recordq28.h"

#include <algorithm>

namespace {
constexpr int kLast = 32767;
} // namespace

qint64 measurementNumberOf(const QString &text)
{
    if (text.isEmpty() || text.size() > 12)
        return -1;
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return -1;
    return text.toLongLong();
}

void MeasurementNumbers::add(qint64 n)
{
    if (n < 0)
        return;
    if (n <= kLast)
        taken_[size_t(n)] = true;
    highest_ = std::max(highest_, n);
}

void MeasurementNumbers::make(const QStringList &measurements, const QStringList &indexKeys)
{
    taken_.assign(kLast + 1, false);
    highest_ = -1;
    for (const QString &m : measurements)
        add(measurementNumberOf(m));
    for (const QString &k : indexKeys)
        add(measurementNumberOf(keyOf(k)));
    known_ = true;
}

void MeasurementNumbers::forget()
{
    known_ = false;
}

void MeasurementNumbers::take(const QString &numberText)
{
    if (known_)
        add(measurementNumberOf(keyOf(numberText)));
}

int MeasurementNumbers::next() const
{
    if (highest_ + 1 <= kLast)
        return int(highest_ + 1);
    for (int n = 0; n <= kLast; ++n)
        if (!taken_[size_t(n)])
            return n;
    return -1;
}
