/*
 * Converts between QString text and the program's 8-bit Windows-1252 file bytes, and splits and
 * joins CR LF lines. Reading goes bytes, then fromCp1252, then splitLines; writing joins lines
 * with CR LF, encodes with toCp1252 and hands the bytes to the safe-write routines. Both
 * conversions share the kHigh table for bytes 0x80..0x9F.
 */
#include "common/textfile.h"

#include "common/errors.h"
#include "common/readfile.h"
#include "common/safewrite.h"

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the byte is
// undefined (those bytes map to the C1 control of the same value).
const char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
} // namespace

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const char16_t u = ch.unicode();
        // A character outside the 16-bit range is one character: one "?".
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        // ASCII and 0xA0..0xFF keep the same byte value in Windows-1252, so they pass through
        // unchanged.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // A character with no byte falls back to "?"; the search maps a table code point to its
        // byte, and a C1 control at an undefined slot to the byte of the same value, matching what
        // fromCp1252 makes of that byte.
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u || (kHigh[i] == 0 && u == 0x80 + i)) {
                b = char(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

QString fromCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        // A byte with a table entry becomes that code point; any other byte, undefined slots
        // included, becomes the character of the same value.
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // For "a\r\nb\n" this gives "a" and "b": at the CR the following LF is skipped, and the
        // final LF leaves start equal to n, so no empty last line.
        if (c == '\r' || c == '\n') {
            lines << text.mid(start, i - start);
            if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

int readFileBytes(const QString &path, QByteArray &bytes)
{
    return readWholeFile(path, bytes);
}

int readTextLines(const QString &path, QStringList &lines)
{
    QByteArray bytes;
    lines.clear();
    // On failure lines stays empty, since it was cleared before the read.
    if (const int err = readFileBytes(path, bytes))
        return err;
    lines = splitLines(fromCp1252(bytes));
    return 0;
}

int writeTextLines(const QString &path, const QStringList &lines, const QString &part)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    // The last line gets CR LF too, so a non-empty list always yields a file ending in a line end.
    return part.isEmpty() ? writeFileSafely(path, toCp1252(text))
                          : writeFileSafelyThrough(path, part, toCp1252(text));
}
