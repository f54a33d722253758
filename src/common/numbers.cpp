#include "common/numbers.h"

#include "common/errors.h"

#include <QByteArray>
#include <QLocale>
#include <cerrno>
#include <cfenv>
#include <clocale>
#include <locale.h>
#include <stdlib.h>
#include <cmath>
#include <cstdio>

namespace {

// The number a text starts with, as Val reads it: its characters in the C
// library's form, where it ends in the text, and whether its exponent was
// written with "d" or "D" (which Val reads as an "e").
struct NumberScan {
    QByteArray number; // empty: the text starts with no number
    qsizetype end = 0;
    bool dExponent = false;
};

NumberScan scanNumber(QStringView text)
{
    NumberScan scan;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    QByteArray num;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        num.append(char(text[i++].unicode()));
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        num.append(char(text[i++].unicode()));
        digits = true;
    }
    if (i < n && text[i] == '.') {
        num.append('.');
        ++i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
            num.append(char(text[i++].unicode()));
            digits = true;
        }
    }
    if (!digits)
        return scan;
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < n && (text[j] == '+' || text[j] == '-'))
            exp.append(char(text[j++].unicode()));
        bool expDigits = false;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
            exp.append(char(text[j++].unicode()));
            expDigits = true;
        }
        if (expDigits) {
            scan.dExponent = text[i] == 'd' || text[i] == 'D';
            num.append(exp);
            i = j;
        }
    }
    scan.number = num;
    scan.end = i;
    return scan;
}

// The C library reads the digits in the C locale, "." as decimal point,
// whatever the user's locale. Out of the double range its value says which
// way: a number too large reads as infinity (which the 16-bit conversion
// then refuses as an overflow), one too small as 0 or the nearest value a
// double holds.
double valueOf(const NumberScan &scan)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    errno = 0;
    return strtod_l(scan.number.constData(), nullptr, cLocale);
}

} // namespace

double Val(QStringView text)
{
    const NumberScan scan = scanNumber(text);
    return scan.number.isEmpty() ? 0.0 : valueOf(scan);
}

std::optional<double> wholeNumber(QStringView text)
{
    if (text.isEmpty() || text.front() == ' ' || text.front() == '\t' || text.front() == '\n')
        return std::nullopt;
    const NumberScan scan = scanNumber(text);
    if (scan.number.isEmpty() || scan.end != text.size() || scan.dExponent)
        return std::nullopt;
    const double v = valueOf(scan);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

static double roundHalfEven(double v)
{
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(old);
    return r;
}

std::optional<int16_t> toInt16(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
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
