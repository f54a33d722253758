#include "archive/q28index.h"

#include "common/asciidigits.h"
#include "common/errors.h"
#include "common/quotedrecords.h"
#include "common/textfile.h"

#include <QtEndian>

#include <array>
#include <bit>
#include <cstring>

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The quotes of d from a position on, handed out one by one in their
// order. An index is nearly all short quoted fields: looking for each
// closing quote from where the field begins would make every field wait
// for the one before it; the quotes of 64 bytes at a time are marked at
// once instead, eight bytes a word, and read off their marks.
class Quotes {
public:
    Quotes(const char *d, qsizetype n, qsizetype from) : d_(d), n_(n), block_(from)
    {
        marks_ = marks(from);
    }

    // The position of the next quote; n when there is none.
    qsizetype next()
    {
        while (!marks_) {
            block_ += 64;
            if (block_ >= n_)
                return n_;
            marks_ = marks(block_);
        }
        const qsizetype at = block_ + std::countr_zero(marks_);
        marks_ &= marks_ - 1;
        return at;
    }

private:
    // A bit for each of the 64 bytes from `at` on (fewer at the end of d),
    // set for a quote.
    quint64 marks(qsizetype at) const
    {
        quint64 marks = 0;
        if (n_ - at >= 64) {
            for (int w = 0; w < 8; ++w)
                marks |= wordMarks(qFromLittleEndian<quint64>(d_ + at + 8 * w)) << (8 * w);
            return marks;
        }
        for (qsizetype i = 0; at + i < n_; ++i)
            if (d_[at + i] == '"')
                marks |= quint64(1) << i;
        return marks;
    }

    // The eight bytes of a word that are a quote, as the eight low bits.
    static quint64 wordMarks(quint64 word)
    {
        constexpr quint64 kLows = 0x7F7F7F7F7F7F7F7F, kQuotes = 0x2222222222222222;
        // A byte is a quote when it is 0 once the quotes are taken out: the
        // only byte whose low seven bits, with 0x7F added, and whose own
        // top bit leave its top bit clear. The top bits of the eight bytes
        // are then gathered into one byte.
        const quint64 x = word ^ kQuotes;
        const quint64 tops = ~(((x & kLows) + kLows) | x | kLows);
        return ((tops >> 7) * 0x0102040810204080) >> 56;
    }

    const char *d_;
    qsizetype n_;
    qsizetype block_; // where the 64 bytes of marks_ begin
    quint64 marks_;   // the quotes among them not handed out yet
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One field read from the bytes the way QuotedFieldReader reads it from
// the text: the positions of its value and whether it stood as the program
// writes a field (quoted, nothing around the quotes).
struct Field {
    qsizetype begin = 0, end = 0; // the field, quotes included
    bool quotedOnly = false;
    bool doubledQuote = false;    // the value holds a doubled quote
    char delimiter = 0;           // ',', '\n' for a line end, 0 at the end
    bool crlf = false;            // the line end was CR LF
};

bool readField(const QByteArray &b, qsizetype &pos, Field &f)
{
    const qsizetype n = b.size();
    const char *d = b.constData();
    if (pos >= n)
        return false;
    f = Field();
    const qsizetype start = pos;
    while (pos < n && isBlank(d[pos]))
        ++pos;
    f.begin = pos;
    if (pos < n && d[pos] == '"') {
        ++pos;
        bool closed = false;
        while (pos < n) {
            const char *q = static_cast<const char *>(memchr(d + pos, '"', size_t(n - pos)));
            if (!q) {
                pos = n;
                break;
            }
            pos = q - d;
            if (pos + 1 < n && d[pos + 1] == '"') {
                f.doubledQuote = true;
                pos += 2;
                continue;
            }
            ++pos;
            closed = true;
            break;
        }
        f.end = pos;
        f.quotedOnly = closed && start == f.begin;
        while (pos < n && d[pos] != ',' && !isLineEnd(d[pos])) {
            ++pos;
            f.quotedOnly = false;
        }
    } else {
        while (pos < n && d[pos] != ',' && !isLineEnd(d[pos]))
            ++pos;
        f.end = pos;
    }
    if (pos < n) {
        if (d[pos] == ',') {
            f.delimiter = ',';
            ++pos;
        } else {
            f.delimiter = '\n';
            if (d[pos] == '\r' && pos + 1 < n && d[pos + 1] == '\n') {
                f.crlf = true;
                pos += 2;
            } else {
                ++pos;
            }
        }
    }
    return true;
}

QByteArray quotedBytes(const QString &value)
{
    return toCp1252(quoteField(value));
}

// The value of a field that stood quoted and nothing else, as it stands
// in the bytes (a quote in it still doubled).
QByteArrayView quotedView(const QByteArray &b, const Field &f)
{
    return QByteArrayView(b.constData() + f.begin + 1, f.end - f.begin - 2);
}

// The value of a field that stood quoted and nothing else.
QString quotedValue(const QByteArray &b, const Field &f)
{
    QString v = fromCp1252(quotedView(b, f).toByteArray());
    if (f.doubledQuote)
        v.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return v;
}

} // namespace

int parseQ28(const QByteArray &bytes, QList<RecordQ28> &records)
{
    Q28Index index;
    const int err = index.load(bytes);
    records = index.records();
    return err;
}

// Reads the record at pos when it stands as the program writes it, its
// sixteen fields each quoted and nothing else, a comma after each but the
// last and CR LF after that, as the field reader would read it: each
// field runs to the first quote after its opening one, which a comma or
// the line end follows (a doubled quote is followed by a quote). False,
// with pos as it was, for a record in any other form, for the field
// reader to read. An index of many thousands of records is read this way
// at about the cost of finding its quotes.
bool Q28Index::scanWritten(const QByteArray &bytes, qsizetype &pos, Span &s, QString *key)
{
    const char *d = bytes.constData();
    const qsizetype n = bytes.size();
    if (pos >= n || d[pos] != '"')
        return false;
    // Each field runs from its opening quote to the next quote, which a
    // comma and the next field's opening quote follow, or CR LF after the
    // last field.
    Quotes quotes(d, n, pos);
    std::array<qsizetype, RecordQ28::FieldCount> begins, ends; // quotes included
    qsizetype p = quotes.next();
    for (int i = 0; i < RecordQ28::FieldCount; ++i) {
        const qsizetype close = quotes.next();
        const bool last = i == RecordQ28::FieldCount - 1;
        if (n - close < 3 || (last ? d[close + 1] != '\r' || d[close + 2] != '\n'
                                   : d[close + 1] != ',' || d[close + 2] != '"'))
            return false;
        begins[size_t(i)] = p;
        ends[size_t(i)] = close + 1;
        p = last ? close + 3 : quotes.next();
    }
    s.pipeBegin = begins[13];
    s.pipeEnd = ends[13];
    s.zoneBegin = begins[15];
    s.zoneEnd = ends[15];
    const QByteArrayView value(d + begins[14] + 1, ends[14] - begins[14] - 2);
    if (value.size() <= 15 && (s.keyNumber = asciiNumber(value)) >= 0)
        s.keyDigits = int(value.size());
    else
        *key = fromCp1252(value.toByteArray());
    s.begin = pos;
    s.end = pos = p;
    return true;
}

// Reads the sixteen fields of the record at pos, noting where fields 14, 15
// and 16 stand and whether it is in the form the program writes (s.asWritten
// comes in true when nothing stood before the record).
bool Q28Index::scanRecord(const QByteArray &bytes, qsizetype &pos, Span &s, QString *key)
{
    if (scanWritten(bytes, pos, s, key))
        return true;
    // What the look at a glance noted before it gave up is read again.
    const bool nothingBefore = s.asWritten;
    s = Span();
    s.asWritten = nothingBefore;
    Field f;
    s.begin = pos;
    for (int i = 1; i <= RecordQ28::FieldCount; ++i) {
        if (!readField(bytes, pos, f))
            return false;
        s.asWritten = s.asWritten && f.quotedOnly
                      && (i < RecordQ28::FieldCount ? f.delimiter == ',' : f.crlf);
        if (i == 14) {
            s.pipeBegin = f.begin;
            s.pipeEnd = f.end;
        } else if (i == 16) {
            s.zoneBegin = f.begin;
            s.zoneEnd = f.end;
        } else if (i == 15) {
            const QByteArrayView value = f.quotedOnly ? quotedView(bytes, f) : QByteArrayView();
            if (f.quotedOnly && !f.doubledQuote && value.size() <= 15
                && (s.keyNumber = asciiNumber(value)) >= 0) {
                s.keyDigits = int(value.size());
            } else if (f.quotedOnly) {
                *key = quotedValue(bytes, f);
            } else {
                // Read as the field reader reads it.
                QuotedFieldReader r(fromCp1252(bytes.mid(f.begin, pos - f.begin)));
                QStringList one;
                r.read(1, one);
                *key = one.value(0);
            }
        }
    }
    s.end = pos;
    return true;
}

bool Q28Index::readRecord(const QByteArray &bytes, qsizetype &pos, Span &s)
{
    QString key;
    if (!scanRecord(bytes, pos, s, &key))
        return false;
    if (s.keyNumber < 0) {
        s.otherKey = otherKeys_.size();
        otherKeys_ << OtherKey{key, keyOf(key)};
    }
    return true;
}

int Q28Index::load(const QByteArray &bytes)
{
    bytes_ = bytes;
    spans_.clear();
    otherKeys_.clear();
    const qsizetype n = bytes.size();
    // Room for the records a record as the program writes it leaves room
    // for (sixteen quoted fields, fifteen commas and a line end at least),
    // so that many thousands of them are not moved as the list grows.
    constexpr qsizetype kShortestWritten = 16 * 2 + 15 + 2;
    spans_.reserve(n / kShortestWritten + 1);
    const char *d = bytes.constData();
    qsizetype pos = 0;
    for (;;) {
        const qsizetype afterLast = pos;
        // Blank lines between records carry nothing.
        while (pos < n && (isBlank(d[pos]) || isLineEnd(d[pos])))
            ++pos;
        if (pos >= n)
            return 0;
        // Made in its place: an index may hold many thousands.
        Span &s = spans_.emplaceBack();
        s.asWritten = pos == afterLast;
        if (!readRecord(bytes, pos, s)) {
            spans_.removeLast();
            return Err::InputPastEnd;
        }
    }
}

Q28Index::Span Q28Index::shifted(Span s, qsizetype by)
{
    s.begin += by;
    s.end += by;
    s.pipeBegin += by;
    s.pipeEnd += by;
    s.zoneBegin += by;
    s.zoneEnd += by;
    return s;
}

Q28Index::Span Q28Index::carried(const Span &s, qsizetype by, const Q28Index &from)
{
    Span moved = shifted(s, by);
    if (s.otherKey >= 0) {
        moved.otherKey = otherKeys_.size();
        otherKeys_ << from.otherKeys_.at(s.otherKey);
    }
    return moved;
}

void Q28Index::appendWritten(const QByteArray &record)
{
    Span s;
    s.asWritten = true;
    qsizetype pos = 0;
    readRecord(record, pos, s);
    spans_ << shifted(s, bytes_.size());
    bytes_ += record;
}

QByteArray Q28Index::spanBytes(const Span &s) const
{
    return bytes_.mid(s.begin, s.end - s.begin);
}

QStringList Q28Index::keys() const
{
    QStringList out;
    out.reserve(spans_.size());
    for (const Span &s : spans_)
        out << keyText(s);
    return out;
}

QList<qint64> Q28Index::keyNumbers() const
{
    QList<qint64> out;
    out.reserve(spans_.size());
    for (const Span &s : spans_)
        out << (s.keyNumber >= 0 ? s.keyNumber : asciiNumber(otherKeys_.at(s.otherKey).plain));
    return out;
}

RecordQ28 Q28Index::record(int i) const
{
    QuotedFieldReader reader(fromCp1252(spanBytes(spans_.at(i))));
    QStringList fields;
    reader.read(RecordQ28::FieldCount, fields);
    return RecordQ28::fromFields(fields);
}

Q28Index::Dates Q28Index::dates(int i, QByteArray &spare) const
{
    const Span &s = spans_.at(i);
    if (s.asWritten) {
        // The zone ID, then the two dates: the first three fields.
        qsizetype pos = s.begin;
        Field id, mis, ori;
        readField(bytes_, pos, id);
        readField(bytes_, pos, mis);
        readField(bytes_, pos, ori);
        if (!mis.doubledQuote && !ori.doubledQuote)
            return {quotedView(bytes_, mis), quotedView(bytes_, ori)};
    }
    const RecordQ28 r = record(i);
    spare = toCp1252(r.data_mis);
    const qsizetype split = spare.size();
    spare += toCp1252(r.data_ori);
    const QByteArrayView held(spare);
    return {held.first(split), held.sliced(split)};
}

QList<RecordQ28> Q28Index::records() const
{
    QList<RecordQ28> out;
    out.reserve(spans_.size());
    for (int i = 0; i < count(); ++i)
        out << record(i);
    return out;
}

Q28Index::KeyWanted Q28Index::keyWanted(const QString &key)
{
    KeyWanted k;
    k.plain = keyOf(key);
    if (k.plain.size() <= 15 && (k.plain.size() == 1 || !k.plain.startsWith(QLatin1Char('0'))))
        k.number = asciiNumber(k.plain);
    return k;
}

bool Q28Index::hasKey(const Span &s, const KeyWanted &k) const
{
    // A key kept as a number has the plain digits of that number, which
    // only the same number written without leading zeros matches.
    return s.keyNumber >= 0 ? s.keyNumber == k.number : otherKeys_.at(s.otherKey).plain == k.plain;
}

QString Q28Index::keyText(const Span &s) const
{
    if (s.keyNumber < 0)
        return otherKeys_.at(s.otherKey).key;
    return QStringLiteral("%1").arg(s.keyNumber, s.keyDigits, 10, QLatin1Char('0'));
}

QString Q28Index::plainKeyText(const Span &s) const
{
    return s.keyNumber >= 0 ? QString::number(s.keyNumber) : otherKeys_.at(s.otherKey).plain;
}

int Q28Index::first(const QString &key) const
{
    const KeyWanted k = keyWanted(key);
    for (qsizetype i = 0; i < spans_.size(); ++i)
        if (hasKey(spans_.at(i), k))
            return int(i);
    return -1;
}

int Q28Index::last(const QString &key) const
{
    const KeyWanted k = keyWanted(key);
    for (qsizetype i = spans_.size() - 1; i >= 0; --i)
        if (hasKey(spans_.at(i), k))
            return int(i);
    return -1;
}

QHash<QString, int> Q28Index::lastPositions() const
{
    QHash<QString, int> out;
    out.reserve(spans_.size());
    for (int i = 0; i < count(); ++i)
        out.insert(plainKeyText(spans_.at(i)), i);
    return out;
}

bool Q28Index::describedAs(const QByteArray &pipe, const QByteArray &zone, const KeyWanted &key) const
{
    const char *d = bytes_.constData();
    for (const Span &s : spans_) {
        if (!s.asWritten || hasKey(s, key) || s.pipeEnd - s.pipeBegin != pipe.size()
            || s.zoneEnd - s.zoneBegin != zone.size()
            || memcmp(d + s.pipeBegin, pipe.constData(), size_t(pipe.size())) != 0
            || memcmp(d + s.zoneBegin, zone.constData(), size_t(zone.size())) != 0)
            return false;
    }
    return true;
}

Q28Index Q28Index::withHeader(const RecordQ28 &header, bool *found) const
{
    const KeyWanted key = keyWanted(header.num_int);
    const QByteArray pipe = quotedBytes(header.dtubo);
    const QByteArray zone = quotedBytes(header.Dzona);
    const QByteArray stored = serializeRecord(header);
    if (describedAs(pipe, zone, key)) {
        // A new measurement of a pipe whose records all stand as written,
        // with the header's descriptions already: the index as it is, the
        // header after it (a store's usual case, on however many records).
        Q28Index out = *this;
        out.appendWritten(stored);
        if (found)
            *found = false;
        return out;
    }
    Q28Index out;
    out.bytes_.reserve(bytes_.size() + stored.size() + 64);
    out.spans_.reserve(spans_.size() + 1);
    bool any = false;
    for (int i = 0; i < count(); ++i) {
        const Span &s = spans_.at(i);
        if (hasKey(s, key)) {
            out.appendWritten(stored);
            any = true;
        } else if (s.asWritten) {
            // The record as it stands, its descriptions replaced: its
            // place in the new bytes follows from the old without reading
            // it again.
            Span n = out.carried(s, 0, *this);
            n.begin = out.bytes_.size();
            out.bytes_.append(bytes_.constData() + s.begin, s.pipeBegin - s.begin);
            n.pipeBegin = out.bytes_.size();
            out.bytes_ += pipe;
            n.pipeEnd = out.bytes_.size();
            out.bytes_.append(bytes_.constData() + s.pipeEnd, s.zoneBegin - s.pipeEnd);
            n.zoneBegin = out.bytes_.size();
            out.bytes_ += zone;
            n.zoneEnd = out.bytes_.size();
            out.bytes_.append(bytes_.constData() + s.zoneEnd, s.end - s.zoneEnd);
            n.end = out.bytes_.size();
            out.spans_ << n;
        } else {
            RecordQ28 r = record(i);
            r.dtubo = header.dtubo;
            r.Dzona = header.Dzona;
            out.appendWritten(serializeRecord(r));
        }
    }
    if (!any)
        out.appendWritten(stored);
    if (found)
        *found = any;
    return out;
}

Q28Index Q28Index::without(const QString &key) const
{
    const KeyWanted k = keyWanted(key);
    Q28Index out;
    out.bytes_.reserve(bytes_.size());
    out.spans_.reserve(spans_.size());
    for (int i = 0; i < count(); ++i) {
        const Span &s = spans_.at(i);
        if (hasKey(s, k))
            continue;
        if (s.asWritten) {
            out.spans_ << out.carried(s, out.bytes_.size() - s.begin, *this);
            out.bytes_.append(bytes_.constData() + s.begin, s.end - s.begin);
        } else {
            out.appendWritten(serializeRecord(record(i)));
        }
    }
    return out;
}
