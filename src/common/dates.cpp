#include "common/dates.h"

#include <QRegularExpression>

namespace {
const QRegularExpression &datePattern()
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    return re;
}

QString twoDigits(const QString &s)
{
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}
} // namespace

int fullYear(const QString &digits)
{
    const int year = digits.toInt();
    if (digits.size() != 2)
        return year;
    return year >= 75 ? 1900 + year : 2000 + year;
}

QString NormalizzaData(const QString &date)
{
    if (date.trimmed().isEmpty())
        return QString();
    const auto m = datePattern().match(date);
    if (!m.hasMatch())
        return date;
    const QString year = m.captured(3);
    return twoDigits(m.captured(1)) + '/' + twoDigits(m.captured(2)) + '/'
           + (year.size() == 4 ? year : QString::number(fullYear(year)));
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
        m.captured(3).isEmpty() ? QDate::currentDate().year() : fullYear(m.captured(3));
    return QDate(year, month, day);
}

bool IsDate(const QString &text)
{
    return parseDate(text).isValid();
}

QString indexDateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString typedDateForIndex(const QString &typed)
{
    const QDate date = parseDate(typed);
    return date.isValid() ? indexDateText(date) : typed;
}
