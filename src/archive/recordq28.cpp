#include "archive/recordq28.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/textfile.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
QString RecordQ28::*const kFields[RecordQ28::FieldCount] = {
    &RecordQ28::id_sondag, &RecordQ28::data_mis,  &RecordQ28::data_ori, &RecordQ28::quota_tubo,
    &RecordQ28::corr_ang,  &RecordQ28::num_lett,  &RecordQ28::sonda_usa, &RecordQ28::corr_a,
    &RecordQ28::corr_b,    &RecordQ28::n_guide,   &RecordQ28::spiral,    &RecordQ28::corr_azi,
    &RecordQ28::id_tubo,   &RecordQ28::dtubo,     &RecordQ28::num_int,   &RecordQ28::Dzona,
};

bool isLineEnd(QChar c) { return c == '\r' || c == '\n'; }
bool isBlank(QChar c) { return c == ' ' || c == '\t'; }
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
    for (int i = 1; i <= FieldCount && i <= fields.size(); ++i)
        r.field(i) = fields.at(i - 1);
    return r;
}

namespace {
void appendQuoted(QString &out, const QString &field)
{
    out += QLatin1Char('"');
    if (field.contains(QLatin1Char('"'))) {
        for (const QChar c : field) {
            if (c == '"')
                out += QLatin1Char('"');
            out += c;
        }
    } else {
        out += field;
    }
    out += QLatin1Char('"');
}

void appendLine(QString &out, const RecordQ28 &r)
{
    for (int i = 1; i <= RecordQ28::FieldCount; ++i) {
        if (i > 1)
            out += QLatin1Char(',');
        appendQuoted(out, r.field(i));
    }
    out += QLatin1String("\r\n");
}
} // namespace

QString quoteField(const QString &field)
{
    QString out;
    out.reserve(field.size() + 2);
    appendQuoted(out, field);
    return out;
}

QString quotedLine(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        appendQuoted(line, fields.at(i));
    }
    return line;
}

QuotedFieldReader::QuotedFieldReader(const QString &text) : text_(text) {}

bool QuotedFieldReader::atEnd()
{
    // Blank lines between records carry nothing.
    while (pos_ < text_.size() && (isBlank(text_[pos_]) || isLineEnd(text_[pos_])))
        ++pos_;
    return pos_ >= text_.size();
}

bool QuotedFieldReader::readField(QString &out)
{
    out.clear();
    const qsizetype n = text_.size();
    if (pos_ >= n)
        return false;
    const QChar *d = text_.constData();
    while (pos_ < n && isBlank(d[pos_]))
        ++pos_;
    if (pos_ < n && d[pos_] == '"') {
        ++pos_;
        // Runs of text between quotes are taken whole; a doubled quote
        // stands for one.
        while (pos_ < n) {
            qsizetype q = text_.indexOf(QLatin1Char('"'), pos_);
            if (q < 0)
                q = n;
            out += QStringView(d + pos_, q - pos_);
            pos_ = q;
            if (pos_ >= n)
                break;
            if (pos_ + 1 < n && d[pos_ + 1] == '"') {
                out += QLatin1Char('"');
                pos_ += 2;
                continue;
            }
            ++pos_;
            break;
        }
        // Whatever stands between the closing quote and the delimiter is ignored.
        while (pos_ < n && d[pos_] != ',' && !isLineEnd(d[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < n && d[pos_] != ',' && !isLineEnd(d[pos_]))
            ++pos_;
        out = QStringView(d + start, pos_ - start).trimmed().toString();
    }
    // Consume the delimiter: a comma, or one line end (CR LF counts as one).
    if (pos_ < n) {
        if (d[pos_] == ',') {
            ++pos_;
        } else if (d[pos_] == '\r') {
            ++pos_;
            if (pos_ < n && d[pos_] == '\n')
                ++pos_;
        } else if (d[pos_] == '\n') {
            ++pos_;
        }
    }
    return true;
}

bool QuotedFieldReader::read(int n, QStringList &out)
{
    out.clear();
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString f;
        if (!readField(f))
            return false;
        out << f;
    }
    return true;
}

int parseQ28(const QByteArray &bytes, QList<RecordQ28> &records)
{
    records.clear();
    QuotedFieldReader reader(fromCp1252(bytes));
    QStringList fields;
    while (!reader.atEnd()) {
        if (!reader.read(RecordQ28::FieldCount, fields))
            return Err::InputPastEnd;
        records << RecordQ28::fromFields(fields);
    }
    return 0;
}

QByteArray serializeRecord(const RecordQ28 &record)
{
    QString text;
    appendLine(text, record);
    return toCp1252(text);
}

QByteArray serializeQ28(const QList<RecordQ28> &records)
{
    QString text;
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
    bool digitsOnly = true;
    for (const QChar c : t)
        digitsOnly = digitsOnly && c.unicode() >= '0' && c.unicode() <= '9';
    if (digitsOnly && t.size() <= 15) {
        qsizetype lead = 0;
        while (lead < t.size() - 1 && t[lead] == '0')
            ++lead;
        return t.mid(lead);
    }
    // The grouped display of a number box ("1,234" with the user's
    // separator): the same locale that grouped it (formatMask).
    const QString sep = QLocale().groupSeparator();
    if (!sep.isEmpty() && t.contains(sep)) {
        static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(?:\\D\\d{3})+$"));
        if (grouped.match(t).hasMatch()) {
            QString digits = t;
            digits.remove(sep);
            bool allDigits = !digits.isEmpty();
            for (const QChar c : digits)
                allDigits = allDigits && c.isDigit() && c.unicode() < 128;
            if (allDigits)
                return formatMask(Val(digits), QStringLiteral("#######0"));
        }
    }
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    if (!ok)
        return t;
    return formatMask(Val(t), QStringLiteral("#######0"));
}
