#include "common/dates.h"

#include <QRegularExpression>

namespace {
const QRegularExpression &datePattern()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    return re;
}

QString fullYear(const QString &year)
{
    if (year.size() == 4)
        return year;
    return (year.toInt() >= 75 ? QStringLiteral("19") : QStringLiteral("20")) + year;
}

QString twoDigits(const QString &s)
{
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}
} // namespace

QString NormalizzaData(const QString &date)
{
    if (date.trimmed().isEmpty())
        return QString();
    const auto m = datePattern().match(date);
    if (!m.hasMatch())
        return date;
    return twoDigits(m.captured(1)) + '/' + twoDigits(m.captured(2)) + '/' + fullYear(m.captured(3));
}

QDate parseDate(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})(?:/(\\d{2}|\\d{4}))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    const int day = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int year =
        m.captured(3).isEmpty() ? QDate::currentDate().year() : fullYear(m.captured(3)).toInt();
    return QDate(year, month, day);
}

bool IsDate(const QString &text)
{
    return parseDate(text).isValid();
}
