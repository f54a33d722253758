#pragma once
// Reading numbers from text and formatting them with masks.
#include <QString>
#include <QStringView>
#include <climits>
#include <cstdint>
#include <optional>

// Reads the number a text starts with: leading blanks, tabs and line feeds
// skipped; optional sign, digits, "." and decimals, optional exponent;
// reading stops at the first character that cannot continue the number;
// an empty or non-numeric text gives 0. "." is the only decimal separator.
double Val(QStringView text);

// The number a text is, whole: what Val reads when it reads every character
// of the text, with "e" or "E" before an exponent. Empty for a text that is
// no number that way: an empty one, one with blanks around, one Val stops
// short of ("12abc", "#N/A", "1,5", "7 mm"), one whose exponent is written
// with "d", and one beyond the range of a double ("1e400").
std::optional<double> wholeNumber(QStringView text);

namespace numbers_detail {
// What toInt16 answers for a number that is not whole, or not in range,
// as a plain integer: outside the 16-bit range when it has no answer.
constexpr int32_t NoInt16 = INT32_MIN;
int32_t roundedToInt16(double v);
} // namespace numbers_detail

// The nearest 16-bit integer, a half going to the even neighbour; empty
// outside -32768..32767.
inline std::optional<int16_t> toInt16(double v)
{
    // A whole number in range is its own nearest integer in every rounding
    // mode. Most readings are typed whole, and a calculation takes tens of
    // thousands of them: this much is inline, and the answer is made once
    // from a plain integer, so that it is not put together in memory and
    // read back at every call.
    const int32_t r = v >= -32768.0 && v <= 32767.0 && double(int16_t(v)) == v
                          ? int16_t(v)
                          : numbers_detail::roundedToInt16(v);
    if (r == numbers_detail::NoInt16)
        return std::nullopt;
    return int16_t(r);
}

// As toInt16, throwing VbError(6) on overflow.
int16_t CInt16(double v);
// Nearest 32-bit integer, halves to even; throws VbError(6) on overflow.
int32_t CLng(double v);

enum class Separators {
    Archive, // "." decimal point, no grouping: archive files and editable cells
    Locale,  // the user's locale decimal and thousands separators
};

// Formats v with a mask of "0" (digit always shown), "#" (digit shown when
// significant), "," (thousands grouping, with Separators::Locale only) and
// "." (decimal separator). The value is rounded at the mask's last decimal,
// a half away from zero. A negative number takes a leading minus sign.
QString formatMask(double v, const QString &mask, Separators sep = Separators::Archive);

// Right-aligns text in a field of width characters (blanks on the left);
// a longer text keeps its first width characters.
QString fixedField(const QString &text, int width = 7);
