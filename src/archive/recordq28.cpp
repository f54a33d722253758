/*
 * Maps the sixteen fields of a pipe-index record to positions counted from 1 through a table of
 * member pointers. Reading, listing, building and writing a record all go by field number, in the
 * order of the index line. serializeRecord and serializeQ28 write each record as one line of
 * quoted, comma-separated fields ended by CR LF, and convert the whole text to Windows-1252 bytes.
 * plainDigits turns the text of a number box into the plain digits the index uses as its key.
 */
#include "archive/recordq28.h"

#include "common/asciidigits.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/textfile.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// The order of this table is the order of the columns on an index line, and field(n) reads entry
// n-1. Moving or inserting an entry changes which column every member is written to and read from.
QString RecordQ28::*const kFields[RecordQ28::FieldCount] = {
    &RecordQ28::id_sondag, &RecordQ28::data_mis,  &RecordQ28::data_ori, &RecordQ28::quota_tubo,
    &RecordQ28::corr_ang,  &RecordQ28::num_lett,  &RecordQ28::sonda_usa, &RecordQ28::corr_a,
    &RecordQ28::corr_b,    &RecordQ28::n_guide,   &RecordQ28::spiral,    &RecordQ28::corr_azi,
    &RecordQ28::id_tubo,   &RecordQ28::dtubo,     &RecordQ28::num_int,   &RecordQ28::Dzona,
};

} // namespace

QString &RecordQ28::field(int n)
{
    Q_ASSERT(n >= 1 && n <= FieldCount);
    return this->*kFields[n - 1];
}

const QString &RecordQ28::field(int n) const
{
    Q_ASSERT(n >= 1 && n <= FieldCount);
    return this->*kFields[n - 1];
}

QStringList RecordQ28::fields() const
{
    QStringList out;
    out.reserve(FieldCount);
    for (int i = 1; i <= FieldCount; ++i)
        out << field(i);
    return out;
}

RecordQ28 RecordQ28::fromFields(const QStringList &fields)
{
    RecordQ28 r;
    // Stops at the shorter of 16 and the list: a shorter list leaves the remaining fields empty,
    // and texts past the sixteenth are ignored.
    for (int i = 1; i <= FieldCount && i <= fields.size(); ++i)
        r.field(i) = fields.at(i - 1);
    return r;
}

namespace {
void appendLine(QString &out, const RecordQ28 &r)
{
    for (int i = 1; i <= RecordQ28::FieldCount; ++i) {
        // A comma goes before every field but the first, so each line holds 15 commas.
        if (i > 1)
            out += QLatin1Char(',');
        appendQuoted(out, r.field(i));
    }
    out += QLatin1String("\r\n");
}
} // namespace

QByteArray serializeRecord(const RecordQ28 &record)
{
    QString text;
    appendLine(text, record);
    return toCp1252(text);
}

QByteArray serializeQ28(const QList<RecordQ28> &records)
{
    QString text;
    // 160 characters a line only sizes the reserve; a longer line just grows the string.
    text.reserve(records.size() * 160);
    for (const RecordQ28 &r : records)
        appendLine(text, r);
    return toCp1252(text);
}

QString plainDigits(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    // Digits alone, the common case of keys and base names.
    if (isAsciiNumber(t) && t.size() <= 15) {
        // Leading zeros are dropped but the last character is kept: "00000012" gives "12" and
        // "0000" gives "0".
        qsizetype lead = 0;
        while (lead < t.size() - 1 && t[lead] == '0')
            ++lead;
        return t.mid(lead);
    }
    // The grouped display of a number box ("1,234" with the user's
    // separator): the same locale that grouped it (formatMask).
    const QString sep = QLocale().groupSeparator();
    if (!sep.isEmpty() && t.contains(sep)) {
        // One to three digits, then groups of three digits each led by one non-digit, as in
        // "1,234,567". A text holding the separator in any other arrangement falls through to the
        // C-locale reading below.
        static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(?:\\D\\d{3})+$"));
        if (grouped.match(t).hasMatch()) {
            QString digits = t;
            digits.remove(sep);
            if (isAsciiNumber(digits))
                return formatMask(Val(digits), QStringLiteral("#######0"));
        }
    }
    bool ok = false;
    // The C locale reads "." as the decimal point whatever the user's locale; a text it cannot
    // read comes back trimmed and otherwise unchanged.
    QLocale::c().toDouble(t, &ok);
    if (!ok)
        return t;
    return formatMask(Val(t), QStringLiteral("#######0"));
}
