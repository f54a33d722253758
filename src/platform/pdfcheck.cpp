#include "platform/pdfcheck.h"

#include <optional>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// Reads the words and numbers of a stretch of PDF, one at a time.
class Tokens {
public:
    Tokens(const QByteArray &bytes, qsizetype at) : bytes_(bytes), at_(at) {}

    QByteArray next()
    {
        while (at_ < bytes_.size() && isBlank(bytes_.at(at_)))
            ++at_;
        const qsizetype start = at_;
        while (at_ < bytes_.size() && !isBlank(bytes_.at(at_)))
            ++at_;
        return bytes_.mid(start, at_ - start);
    }

    std::optional<qint64> number()
    {
        const QByteArray word = next();
        bool ok = false;
        const qint64 n = word.toLongLong(&ok);
        if (!ok || n < 0 || word.startsWith('+') || word.startsWith('-'))
            return std::nullopt;
        return n;
    }

private:
    const QByteArray &bytes_;
    qsizetype at_;
};

// Whether the object `number`, generation `generation`, starts at `offset`.
bool objectStartsAt(const QByteArray &bytes, qint64 offset, qint64 number, qint64 generation)
{
    if (offset >= bytes.size())
        return false;
    Tokens t(bytes, qsizetype(offset));
    if (isBlank(bytes.at(qsizetype(offset))))
        return false;
    return t.number() == number && t.number() == generation && t.next() == "obj";
}

} // namespace

bool isWholePdf(const QByteArray &bytes)
{
    if (!bytes.startsWith("%PDF-"))
        return false;
    qsizetype end = bytes.size();
    while (end > 0 && isBlank(bytes.at(end - 1)))
        --end;
    if (!QByteArrayView(bytes).first(end).endsWith("%%EOF"))
        return false;

    // The trailer's pointer to the cross-reference table, near the end.
    const qsizetype pointer = bytes.lastIndexOf("startxref");
    if (pointer < 0 || end - pointer > 1024)
        return false;
    Tokens trailer(bytes, pointer + qsizetype(qstrlen("startxref")));
    const std::optional<qint64> table = trailer.number();
    if (!table || *table >= pointer || bytes.mid(qsizetype(*table), 4) != "xref")
        return false;

    // The table: sections of "first count", then count entries of
    // "offset generation n|f"; "trailer" after the last section.
    Tokens t(bytes, qsizetype(*table) + 4);
    int objects = 0;
    for (;;) {
        const QByteArray head = t.next();
        if (head == "trailer")
            break;
        bool ok = false;
        const qint64 first = head.toLongLong(&ok);
        const std::optional<qint64> count = t.number();
        if (!ok || first < 0 || !count)
            return false;
        for (qint64 i = 0; i < *count; ++i) {
            const std::optional<qint64> offset = t.number();
            const std::optional<qint64> generation = t.number();
            const QByteArray kind = t.next();
            if (!offset || !generation || (kind != "n" && kind != "f"))
                return false;
            if (kind == "n") {
                if (!objectStartsAt(bytes, *offset, first + i, *generation))
                    return false;
                ++objects;
            }
        }
    }
    return objects > 0;
}
