/*
 * Writes and reads comma-separated records of double-quoted fields. The writers double each quote
 * inside a field. QuotedFieldReader walks the text with one position: readField takes a field and
 * its delimiter, and read and readLine build on it. readFirstQuotedLine decodes a file as
 * Windows-1252 and reads its first non-blank line.
 */
#include "common/quotedrecords.h"

#include "common/textfile.h"


namespace {
bool isLineEnd(QChar c) { return c == '\r' || c == '\n'; }
bool isBlank(QChar c) { return c == ' ' || c == '\t'; }
} // namespace

void appendQuoted(QString &out, const QString &field)
{
    out += QLatin1Char('"');
    // A field without quotes is appended in one step.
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

// This moves the position too: readField skips only blanks, so after a blank line it would give
// one empty field unless atEnd is called first.
bool QuotedFieldReader::atEnd()
{
    // Blank lines between records carry nothing.
    while (pos_ < text_.size() && (isBlank(text_[pos_]) || isLineEnd(text_[pos_])))
        ++pos_;
    return pos_ >= text_.size();
}

bool QuotedFieldReader::readField(QString &out, bool *lineEnded)
{
    out.clear();
    const qsizetype n = text_.size();
    if (lineEnded)
        *lineEnded = true;
    // At the end of the text *lineEnded is left true, so readLine stops.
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
            // A quote never closed makes the rest of the text the field.
            if (q < 0)
                q = n;
            out += QStringView(d + pos_, q - pos_);
            pos_ = q;
            if (pos_ >= n)
                break;
            // For example, "a""b" reads as a"b.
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
        // An unquoted field loses its surrounding blanks: " 12 ," gives "12".
        out = QStringView(d + start, pos_ - start).trimmed().toString();
    }
    // Consume the delimiter: a comma, or one line end (CR LF counts as one).
    if (pos_ < n) {
        if (d[pos_] == ',') {
            ++pos_;
            if (lineEnded)
                *lineEnded = false;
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

QStringList QuotedFieldReader::readLine()
{
    QStringList out;
    bool ended = false;
    QString f;
    // A comma right before a line end gives an empty last field: "a",CR LF reads as "a" and "".
    while (!ended && readField(f, &ended))
        out << f;
    return out;
}

int readFirstQuotedLine(const QString &path, QStringList &fields)
{
    fields.clear();
    QByteArray bytes;
    // On a read error fields stay empty; an empty file gives 0 and no fields.
    if (const int err = readFileBytes(path, bytes))
        return err;
    QuotedFieldReader reader(fromCp1252(bytes));
    if (!reader.atEnd())
        fields = reader.readLine();
    return 0;
}
