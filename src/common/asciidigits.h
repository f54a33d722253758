#pragma once
// A number written in ASCII digits alone: "0" to "9", no sign, no blank,
// no separator and no digit of another script. Base names and index keys,
// port numbers and the fields of a date are written so, and each is read
// by this one loop. Inline: a pipe's listing reads one per file, of a
// quarter of a million files.
#include <QByteArrayView>
#include <QStringView>

#include <limits>

namespace asciidigits_detail {
inline char16_t code(QChar c) { return c.unicode(); }
inline char16_t code(char c) { return char16_t(static_cast<unsigned char>(c)); }

template <typename Text>
qint64 number(Text text)
{
    if (text.isEmpty())
        return -1;
    qint64 n = 0;
    // Eighteen digits or fewer cannot go beyond what 64 bits hold.
    if (text.size() <= 18) {
        for (const auto c : text) {
            const char16_t u = code(c);
            if (u < u'0' || u > u'9')
                return -1;
            n = n * 10 + (u - u'0');
        }
        return n;
    }
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    for (const auto c : text) {
        const char16_t u = code(c);
        if (u < u'0' || u > u'9')
            return -1;
        const int digit = u - u'0';
        n = n > (most - digit) / 10 ? most : n * 10 + digit;
    }
    return n;
}
} // namespace asciidigits_detail

// The number text writes in ASCII digits alone; -1 when it is empty or
// holds any other character. A number beyond what 64 bits hold reads as
// the largest they hold.
inline qint64 asciiNumber(QStringView text)
{
    return asciidigits_detail::number(text);
}
inline qint64 asciiNumber(QByteArrayView text)
{
    return asciidigits_detail::number(text);
}

// Whether text is a number written in ASCII digits alone.
inline bool isAsciiNumber(QStringView text)
{
    return asciiNumber(text) >= 0;
}
