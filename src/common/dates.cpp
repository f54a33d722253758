/*
 * Reads and writes dates as day/month/year separated by "/". fullYear settles two-digit years
 * around a pivot of 75, for both NormalizzaData and parseDate. parseDateBytes reads the exact
 * dd/mm/yyyy bytes directly and passes any other form, decoded, to parseDate. The index keeps
 * every date as dd/MM/yyyy through indexDateText.
 */
#include "common/dates.h"

#include "common/asciidigits.h"
#include "common/textfile.h"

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
    // Years of any length other than two are taken as written.
    if (digits.size() != 2)
        return year;
    // "75" gives 1975 and "74" gives 2074.
    return year >= 75 ? 1900 + year : 2000 + year;
}

QString NormalizzaData(const QString &date)
{
    if (date.trimmed().isEmpty())
        return QString();
    const auto m = datePattern().match(date);
    // A text that does not match comes back with its blanks; a matching text loses them.
    if (!m.hasMatch())
        return date;
    const QString year = m.captured(3);
    // "5/3/24" becomes "05/03/2024". The calendar is not checked: "31/02/24" becomes "31/02/2024".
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
    // With no year given, the current year is used.
    const int year =
        m.captured(3).isEmpty() ? QDate::currentDate().year() : fullYear(m.captured(3));
    // QDate is invalid for an impossible day or month, so IsDate is false for "31/02/2024".
    return QDate(year, month, day);
}

QDate parseDateBytes(QByteArrayView bytes)
{
    // dd/mm/yyyy exactly: what parseDate() reads of it, a four-digit year
    // as written, without building its text.
    if (bytes.size() == 10 && bytes[2] == '/' && bytes[5] == '/') {
        const qint64 day = asciiNumber(bytes.sliced(0, 2));
        const qint64 month = asciiNumber(bytes.sliced(3, 2));
        const qint64 year = asciiNumber(bytes.sliced(6, 4));
        // All three slices must be ASCII digits. An impossible date such as "31/02/2024" is
        // returned invalid here without going through parseDate.
        if (day >= 0 && month >= 0 && year >= 0)
            return QDate(int(year), int(month), int(day));
    }
    return parseDate(fromCp1252(bytes.toByteArray()));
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
    // An unreadable text, the empty one included, is kept as typed.
    return date.isValid() ? indexDateText(date) : typed;
}
