#include "common/numbers.h"

#include "common/errors.h"

#include <QLocale>
#include <cfenv>
#include <clocale>
#include <locale.h>
#include <stdlib.h>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The powers of ten a double holds exactly: 1e0 .. 1e22.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
// Integers up to 2^53 are exact in a double.
constexpr uint64_t kLargestExactInteger = uint64_t(1) << 53;
// Significant digits an unsigned 64-bit integer always holds.
constexpr int kDigitsHeld = 19;
// An exponent is kept to four digits; a longer one is left to the C
// library, so that no exponent cut short can look like one in range.
constexpr int64_t kExponentKept = 1000;

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The number a text starts with, as Val reads it, each character looked
// at once: where its characters stand in the text, and its digits as the
// integer they make and the power of ten that scales it. Past 19
// significant digits the integer is no longer kept: it is then above 2^53
// already, and the C library reads the number instead.
struct NumberScan {
    bool found = false;        // false: the text starts with no number
    qsizetype start = 0;       // the sign, or the first digit or point
    qsizetype mantissaEnd = 0; // past the digits and the decimals
    // The exponent's sign and digits after its letter; empty when the
    // number has no exponent with digits.
    qsizetype exponentStart = 0, exponentEnd = 0;
    bool dExponent = false; // the exponent written with "d" or "D"
    bool negative = false;
    uint64_t mantissa = 0;
    qsizetype significant = 0;
    int64_t exponent = 0;
    bool exponentKept = true;

    bool hasExponent() const { return exponentEnd > exponentStart; }
    qsizetype end() const { return hasExponent() ? exponentEnd : mantissaEnd; }
};

NumberScan scanNumber(QStringView text)
{
    NumberScan scan;
    const char16_t *const c = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (c[i] == u' ' || c[i] == u'\t' || c[i] == u'\n'))
        ++i;
    scan.start = i;
    scan.negative = i < n && c[i] == u'-';
    if (i < n && (c[i] == u'+' || c[i] == u'-'))
        ++i;
    bool digits = false;
    const auto take = [&scan, &digits](char16_t d) {
        digits = true;
        if (scan.mantissa == 0 && d == u'0')
            return;
        if (scan.significant < kDigitsHeld)
            scan.mantissa = scan.mantissa * 10 + uint64_t(d - u'0');
        ++scan.significant;
    };
    for (; i < n && isDigit(c[i]); ++i)
        take(c[i]);
    if (i < n && c[i] == u'.') {
        for (++i; i < n && isDigit(c[i]); ++i) {
            take(c[i]);
            --scan.exponent;
        }
    }
    if (!digits)
        return scan;
    scan.found = true;
    scan.mantissaEnd = i;
    // An exponent counts only with digits: "2e" and "2e+" read as 2.
    if (i < n && (c[i] == u'e' || c[i] == u'E' || c[i] == u'd' || c[i] == u'D')) {
        qsizetype j = i + 1;
        const bool negativeExponent = j < n && c[j] == u'-';
        if (j < n && (c[j] == u'+' || c[j] == u'-'))
            ++j;
        int64_t value = 0;
        const qsizetype firstDigit = j;
        for (; j < n && isDigit(c[j]); ++j) {
            if (value < kExponentKept)
                value = value * 10 + (c[j] - u'0');
            else
                scan.exponentKept = false;
        }
        if (j > firstDigit) {
            scan.exponentStart = i + 1;
            scan.exponentEnd = j;
            scan.dExponent = c[i] == u'd' || c[i] == u'D';
            scan.exponent += negativeExponent ? -value : value;
        }
    }
    return scan;
}

// The C library reads the number's characters in the C locale, "." as
// decimal point, whatever the user's locale. Out of the double range its
// value says which way: a number too large reads as infinity (which the
// 16-bit conversion then refuses as an overflow), one too small as 0 or
// the nearest value a double holds.
double readWithCLibrary(const char *number)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(number, nullptr, cLocale);
}

// The value of a number found in text.
double valueOf(QStringView text, const NumberScan &scan)
{
    // Zero is zero whatever its exponent, and keeps its sign.
    if (scan.mantissa == 0)
        return scan.negative ? -0.0 : 0.0;
    // An integer and a power of ten that a double both holds exactly: one
    // multiplication or division rounds the exact value once, which gives
    // the same double as the C library's correctly rounded reading. The
    // sign goes on first, so that a rounding mode other than the nearest
    // rounds the signed value as the C library does.
    const int64_t e = scan.exponent;
    if (scan.mantissa <= kLargestExactInteger && scan.exponentKept && e >= -kLargestExactPower
        && e <= kLargestExactPower) {
        const double m = scan.negative ? -double(scan.mantissa) : double(scan.mantissa);
        return e < 0 ? m / kExactPowersOfTen[-e] : m * kExactPowersOfTen[e];
    }

    // Any other number goes to the C library as its characters stand, the
    // exponent letter as "e": in a buffer on the stack, or on the heap for
    // a text of more digits than any reading has.
    const char16_t *const c = text.utf16();
    const qsizetype length = scan.mantissaEnd - scan.start
                             + (scan.hasExponent() ? 1 + scan.exponentEnd - scan.exponentStart : 0);
    char onStack[128];
    std::string onHeap;
    char *number = onStack;
    if (length >= qsizetype(sizeof onStack)) {
        onHeap.resize(size_t(length) + 1);
        number = onHeap.data();
    }
    qsizetype k = 0;
    for (qsizetype p = scan.start; p < scan.mantissaEnd; ++p)
        number[k++] = char(c[p]);
    if (scan.hasExponent()) {
        number[k++] = 'e';
        for (qsizetype p = scan.exponentStart; p < scan.exponentEnd; ++p)
            number[k++] = char(c[p]);
    }
    number[k] = '\0';
    return readWithCLibrary(number);
}

} // namespace

double Val(QStringView text)
{
    const NumberScan scan = scanNumber(text);
    return scan.found ? valueOf(text, scan) : 0.0;
}

std::optional<double> wholeNumber(QStringView text)
{
    if (text.isEmpty() || text.front() == u' ' || text.front() == u'\t' || text.front() == u'\n')
        return std::nullopt;
    const NumberScan scan = scanNumber(text);
    if (!scan.found || scan.end() != text.size() || scan.dExponent)
        return std::nullopt;
    const double v = valueOf(text, scan);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

static double roundHalfEven(double v)
{
    // To the nearest is the mode the program runs in; setting the mode
    // costs far more than the rounding, so it is set (and set back) only
    // when something left another one.
    const int old = std::fegetround();
    if (old == FE_TONEAREST)
        return std::nearbyint(v);
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(old);
    return r;
}

int32_t numbers_detail::roundedToInt16(double v)
{
    if (!std::isfinite(v))
        return NoInt16;
    const double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0)
        return NoInt16;
    return int16_t(r);
}

int16_t CInt16(double v)
{
    const auto r = toInt16(v);
    if (!r)
        throw VbError(Err::Overflow);
    return *r;
}

int32_t CLng(double v)
{
    if (!std::isfinite(v))
        throw VbError(Err::Overflow);
    const double r = roundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0)
        throw VbError(Err::Overflow);
    return int32_t(r);
}

namespace {
// The decimal digits of |v| to 15 significant digits, as a whole-part
// string and a fraction string, then rounded half away from zero at
// `decimals` places: numbers are formatted from the value as it would be
// shown, so 1.005 formats as 1.01 with two decimals.
void decimalDigits(double v, int decimals, QString &whole, QString &fraction)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // buf: d.dddddddddddddde[+-]XX
    QString mant;
    mant.append(QChar(buf[0]));
    int k = 2;
    while (buf[k] != 'e')
        mant.append(QChar(buf[k++]));
    const int exp = std::atoi(buf + k + 1);
    // digits mant with the decimal point after position exp+1
    QString digits = mant;
    int point = exp + 1;
    if (point <= 0) {
        digits = QString(-point, '0') + digits;
        point = 0;
    } else if (point > digits.size()) {
        digits += QString(point - digits.size(), '0');
    }
    QString w = digits.left(point);
    QString f = digits.mid(point);
    if (f.size() < decimals + 1)
        f += QString(decimals + 1 - f.size(), '0');
    const bool up = f.at(decimals) >= '5';
    f = f.left(decimals);
    QString all = w + f;
    if (up) {
        int i = all.size() - 1;
        while (i >= 0) {
            if (all[i] == '9') {
                all[i] = '0';
                --i;
            } else {
                all[i] = QChar(all[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend('1');
    }
    whole = all.left(all.size() - decimals);
    fraction = all.right(decimals);
    int lead = 0;
    while (lead < whole.size() && whole[lead] == '0')
        ++lead;
    whole = whole.mid(lead);
}
} // namespace

QString formatMask(double v, const QString &mask, Separators sep)
{
    const qsizetype dot = mask.indexOf('.');
    const QString intMask = dot < 0 ? mask : mask.left(dot);
    const QString decMask = dot < 0 ? QString() : mask.mid(dot + 1);
    const int minInt = int(intMask.count('0'));
    // Archive files and editable cells never group thousands, whatever the mask.
    const bool group = sep == Separators::Locale && intMask.contains(',');
    // Decimals up to the last "0" always show (".#0" shows two); only the
    // "#" after it may drop a trailing zero.
    const int reqDec = int(decMask.lastIndexOf('0') + 1);
    const int decimals = int(decMask.count('0') + decMask.count('#'));

    QString whole, fraction;
    if (!std::isfinite(v))
        v = 0;
    decimalDigits(v, decimals, whole, fraction);
    while (fraction.size() > reqDec && fraction.endsWith('0'))
        fraction.chop(1);
    if (whole.size() < minInt)
        whole = QString(minInt - whole.size(), '0') + whole;

    QString decPoint = QStringLiteral(".");
    QString groupSep = QStringLiteral(",");
    if (sep == Separators::Locale) {
        // The default locale is the user's unless the program (or a test) sets one.
        const QLocale loc;
        decPoint = loc.decimalPoint();
        groupSep = loc.groupSeparator();
    }
    if (group && whole.size() > 3) {
        QString g;
        const int n = int(whole.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                g += groupSep;
            g += whole[i];
        }
        whole = g;
    }
    QString out = whole;
    if (dot >= 0)
        out += decPoint + fraction;
    // The sign follows the number, not its rounded text: -0.04 with one
    // decimal is "-0.0", while a zero that carries a sign bit is plain "0.0".
    if (v < 0)
        out.prepend('-');
    return out;
}

QString fixedField(const QString &text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), ' ') + text;
}
