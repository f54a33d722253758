/*
 * Checks the number helpers. Val reads the longest number at the start of a text and gives 0 when
 * there is none, while wholeNumber accepts only a text that is a number from first to last
 * character. toInt16, CInt16 and CLng round half to even and report overflow as an empty optional
 * or a VbError. formatMask renders a value through a mask of #, 0, point and comma, and fixedField
 * right-aligns text in a fixed width. Val is checked against hand-worked values and, bit for bit,
 * against std::from_chars over every typed reading and 200000 generated texts.
 */
#include "testmain.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <QLocale>
#include <QTest>
#include <cfenv>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Copies the double's bytes into an integer, so a comparison sees every bit: -0.0 and 0.0 differ
// here although they compare equal as doubles.
quint64 bitsOf(double v)
{
    quint64 u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

// Val of a text that is one number and nothing else, against the standard
// library's own reader of such texts, bit for bit. An empty string when
// they agree, otherwise what each read.
std::string disagreement(const std::string &text)
{
    double expected = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    // from_chars must consume the whole text; a text it cannot read whole is reported as a failure
    // rather than silently skipped.
    if (error != std::errc() || end != text.data() + text.size())
        return text + ": the standard library reads no number";
    const double v = Val(QString::fromStdString(text));
    if (bitsOf(v) == bitsOf(expected))
        return {};
    // Both values are printed in hexadecimal floating form (%a), so the message shows exactly
    // which bits differ.
    char read[64], wanted[64];
    std::snprintf(read, sizeof read, "%a", v);
    std::snprintf(wanted, sizeof wanted, "%a", expected);
    return text + ": " + read + " read, " + wanted + " expected";
}
} // namespace

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void val_data();
    void val();
    void wholeNumber_data();
    void wholeNumber();
    void valToTheLastBit_data();
    void valToTheLastBit();
    void valOfEveryTypedReading();
    void valOfPlainNumbers();
    void int16_data();
    void int16();
    void roundingUnderAnotherMode();
    void clng_data();
    void clng();
    void formatMaskArchive_data();
    void formatMaskArchive();
    void formatMaskLocale_data();
    void formatMaskLocale();
    void fixedField_data();
    void fixedField();
};

// QtTest runs cleanup after every test function, so a locale set by the mask tests cannot leak
// into the next test.
void TestNumbers::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestNumbers::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    // Val never fails: a text with no number at its start gives 0.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("leading blanks") << "   12" << 12.0;
    // Leading blanks, tabs and line feeds are skipped, but a carriage return is not, so "\r5"
    // reads as 0.
    QTest::newRow("leading tab and line feed") << "\t\n 12" << 12.0;
    QTest::newRow("carriage return is not skipped") << "\r5" << 0.0;
    QTest::newRow("trailing blank") << "12 " << 12.0;
    QTest::newRow("negative decimal") << "-12.5" << -12.5;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("minus point") << "-.5" << -0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("negative exponent upper case") << "1.5E-2" << 0.015;
    QTest::newRow("exponent plus") << "2e+2" << 200.0;
    // An exponent letter with no digits after it is dropped and the number before it is kept: "2e"
    // and "2e+" both give 2.
    QTest::newRow("exponent without digits") << "2e" << 2.0;
    QTest::newRow("exponent sign without digits") << "2e+" << 2.0;
    QTest::newRow("stops at letter") << "12abc" << 12.0;
    // The comma is neither a decimal nor a group separator here; reading stops at it, so "1,5" is
    // 1.
    QTest::newRow("comma is no separator") << "1,5" << 1.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("blank inside stops") << "1 2" << 1.0;
    // After the sign, only a digit or a point may follow; a blank or a second sign leaves no
    // number, so the result is 0.
    QTest::newRow("blank after sign") << "- 5" << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // No hex prefix is recognised: reading stops at the x after the 0, so the result is 0.
    QTest::newRow("hex prefix") << "0x10" << 0.0;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("negative underflow") << "-2.5e-999" << 0.0;
    // Underflow and overflow are told by the value, not by the look of the
    // text: 0.000…0001 with 330 zeros is 1E-331, below the smallest double,
    // so 0; 9 and 312 zeros times 1E-4 is 9E+308, above the largest, so
    // infinity, which the 16-bit conversion refuses as an overflow.
    QTest::newRow("many zeros after the point") << "0." + QString(330, '0') + "1" << 0.0;
    QTest::newRow("many digits, small exponent") << "9" + QString(312, '0') + "e-4"
                                                  << std::numeric_limits<double>::infinity();
    QTest::newRow("many digits, in range") << "1" + QString(400, '0') + "e-390" << 1e10;
    QTest::newRow("overflow") << "2e308" << std::numeric_limits<double>::infinity();
    QTest::newRow("negative overflow") << "-2e308" << -std::numeric_limits<double>::infinity();
    // 1.5e-320 is a subnormal double and must be read as such, not flushed to 0.
    QTest::newRow("smallest doubles") << "1.5e-320" << 1.5e-320;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << 0.0;
    QTest::newRow("many decimals") << "3.14159" << 3.14159;
}

void TestNumbers::val()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Val(text), value);
}

// A text that is a number whole, and then Val reads the same number; any
// other text is none, whatever Val makes of its start.
void TestNumbers::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");

    QTest::newRow("whole") << "12" << true << 12.0;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("plus sign") << "+4" << true << 4.0;
    QTest::newRow("decimal") << "12.7" << true << 12.7;
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("point last") << "5." << true << 5.0;
    QTest::newRow("exponent") << "1e2" << true << 100.0;
    QTest::newRow("exponent upper case, sign") << "-1.5E-2" << true << -0.015;
    QTest::newRow("minus zero") << "-0" << true << 0.0;
    // 40000 is past the 16-bit range but still a number here; range checks are left to the
    // conversions.
    QTest::newRow("beyond a reading") << "40000" << true << 40000.0;
    // Underflow gives 0 and is accepted, while overflow, in the last two rows, is refused.
    QTest::newRow("underflow is 0") << "1e-400" << true << 0.0;

    QTest::newRow("empty") << "" << false << 0.0;
    // A blank before or after, which Val skips or stops at, makes the text no whole number.
    QTest::newRow("blank before") << " 12" << false << 0.0;
    QTest::newRow("blank after") << "12 " << false << 0.0;
    QTest::newRow("letters after") << "12abc" << false << 0.0;
    QTest::newRow("a unit") << "7 mm" << false << 0.0;
    QTest::newRow("spreadsheet error") << "#N/A" << false << 0.0;
    QTest::newRow("cell name") << "A1" << false << 0.0;
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    QTest::newRow("second point") << "1.2.3" << false << 0.0;
    // Val reads d and D as exponent letters, but wholeNumber accepts only e and E.
    QTest::newRow("exponent with d") << "1d2" << false << 0.0;
    QTest::newRow("exponent without digits") << "2e" << false << 0.0;
    QTest::newRow("exponent sign without digits") << "2e+" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("two signs") << "--5" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662") << false << 0.0;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("negative overflow") << "-2e308" << false << 0.0;
}

void TestNumbers::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    // ::wholeNumber names the free function, which the slot of the same name would otherwise hide.
    const std::optional<double> got = ::wholeNumber(text);
    QCOMPARE(got.has_value(), number);
    if (number) {
        QCOMPARE(*got, value);
        // For every accepted text Val must give the same number, so the two readers never disagree
        // on a whole text.
        QCOMPARE(Val(text), value);
    }
}

// The number of a text to the last bit, the sign of a zero included: a
// reading is stored, summed and compared as read, so one unit in the last
// place changes a result file. Values worked by hand; the long texts are
// decided by digits far past the seventeenth.
void TestNumbers::valToTheLastBit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    const QString zeros400(400, '0');

    QTest::newRow("empty") << "" << 0.0;
    // The minus sign is kept even when the number is zero, so these texts read as -0.0, which
    // bitsOf tells apart from 0.0.
    QTest::newRow("blanks, tab and line feed, minus zero") << "  \t\n-0" << -0.0;
    QTest::newRow("minus zero with decimals and exponent") << "-0.000e5" << -0.0;
    QTest::newRow("plus zero") << "+0" << 0.0;
    QTest::newRow("plus alone") << "+" << 0.0;
    QTest::newRow("minus alone") << "-" << 0.0;
    QTest::newRow("sign twice") << "+-5" << 0.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("plus, point first") << "+.5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("point last, then exponent") << "5.e2" << 500.0;
    QTest::newRow("exponent letter alone") << "1e" << 1.0;
    QTest::newRow("exponent sign alone") << "1e+" << 1.0;
    QTest::newRow("exponent minus, then a letter") << "1e-x" << 1.0;
    // d and D work as exponent letters like e and E: "25D-1" is 25 × 10^-1 = 2.5.
    QTest::newRow("d as exponent letter") << "1d3" << 1000.0;
    QTest::newRow("D as exponent letter, negative") << "25D-1" << 2.5;
    QTest::newRow("E as exponent letter") << "-1.5E2" << -150.0;
    QTest::newRow("d exponent past the double range") << "1d400" << inf;
    QTest::newRow("D exponent below the double range") << "-1D-400" << -0.0;
    QTest::newRow("comma stops") << "12,7" << 12.0;
    QTest::newRow("second point stops") << "1.5.5" << 1.5;
    QTest::newRow("letters stop") << "-12abc" << -12.0;
    // Hex floats, inf and nan, which std::strtod would accept, give no number here: "0x1p3" stops
    // after the 0.
    QTest::newRow("hexadecimal is no number") << "0x1p3" << 0.0;
    QTest::newRow("inf is no number") << "inf" << 0.0;
    QTest::newRow("nan is no number") << "nan" << 0.0;
    // Only the ASCII blanks above are skipped; a no-break space or a carriage return ends reading
    // before any digit, so the result is 0.
    QTest::newRow("no-break space is no blank") << QString::fromUtf8("\u00a05") << 0.0;
    QTest::newRow("carriage return is no blank") << "\r5" << 0.0;
    QTest::newRow("Arabic-Indic digits are no digits") << QString::fromUtf8("\u0661\u0662") << 0.0;
    // A non-ASCII digit ends the number like any other character, whether it comes in the whole
    // part, the decimals or the exponent.
    QTest::newRow("Arabic-Indic digit stops") << QString::fromUtf8("1\u0662") << 1.0;
    QTest::newRow("Arabic-Indic digit stops the decimals") << QString::fromUtf8("1.5\u0662") << 1.5;
    QTest::newRow("Arabic-Indic digit is no exponent") << QString::fromUtf8("2e\u0663") << 2.0;
    QTest::newRow("full-width digits are no digits") << QString::fromUtf8("\uff11\uff12") << 0.0;

    // Decimals a double does not hold: the nearest double, as the compiler
    // reads the same digits.
    QTest::newRow("one tenth") << "0.1" << 0.1;
    QTest::newRow("a spiral reading") << "-1.9" << -1.9;
    QTest::newRow("largest typed spiral reading") << "9999.9" << 9999.9;
    QTest::newRow("below the 16-bit range by a half") << "-32768.5" << -32768.5;
    QTest::newRow("22 decimals") << "0.0000000000000000000001" << 1e-22;
    QTest::newRow("10 to the 22") << "1e22" << 1e22;
    // 10^22 is the largest power of ten a double holds exactly; 10^23 is not, so it must round to
    // the same nearest double as the literal.
    QTest::newRow("10 to the 23") << "1e23" << 1e23;
    QTest::newRow("10 to the -23") << "1e-23" << 1e-23;
    QTest::newRow("19 digits") << "1234567890123456789" << 1234567890123456789.0;
    QTest::newRow("30 digits") << "123456789012345678901234567890" << 123456789012345678901234567890.0;

    // 2^53 + 1 and 2^53 + 3 lie halfway between two doubles: the even one.
    QTest::newRow("2^53") << "9007199254740992" << 9007199254740992.0;
    QTest::newRow("2^53 + 1 to even, down") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("2^53 + 3 to even, up") << "9007199254740995" << 9007199254740996.0;
    // Any digit past the halfway point, even a 1 four hundred places after the point, moves the
    // value off the tie, so 2^53 + 1 plus a little rounds up to 2^53 + 2.
    QTest::newRow("a digit 400 places on breaks the tie")
        << "9007199254740993." + zeros400 + "1" << 9007199254740994.0;
    // Trailing zeros do not move the value, so the tie still goes to the even 2^53.
    QTest::newRow("400 zeros keep the tie") << "9007199254740993." + zeros400 << 9007199254740992.0;
    // Four hundred nines times 10^-400 is 1 - 10^-400, far closer to 1 than to the next double
    // below it.
    QTest::newRow("400 nines scaled below 1 read 1") << QString(400, '9') + "e-400" << 1.0;
    QTest::newRow("401 digits scaled into range") << "1" + zeros400 + "e-390" << 1e10;
    QTest::newRow("401 digits, minus") << "-1" + zeros400 + "e-400" << -1.0;

    // The ends of the double range.
    QTest::newRow("1e400 overflows") << "1e400" << inf;
    QTest::newRow("-1e400 overflows") << "-1e400" << -inf;
    QTest::newRow("1e-400 underflows to zero") << "1e-400" << 0.0;
    QTest::newRow("-1e-400 underflows to minus zero") << "-1e-400" << -0.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    // The midpoint between the largest double and 2^1024 is about 1.79769313486231581e308; this
    // text lies above it, so it rounds to infinity.
    QTest::newRow("past the largest double's half step") << "1.7976931348623159e308" << inf;
    QTest::newRow("smallest double") << "4.9406564584124654e-324"
                                     << std::numeric_limits<double>::denorm_min();
    // Half the smallest double is 2.47032822920623272088...e-324.
    QTest::newRow("just below half the smallest double") << "2.4703282292062327e-324" << 0.0;
    QTest::newRow("just above half the smallest double")
        << "2.4703282292062328e-324" << std::numeric_limits<double>::denorm_min();

    // Exponents of many digits.
    QTest::newRow("exponent of many leading zeros")
        << "1e0000000000000000000000003" << 1000.0;
    QTest::newRow("negative exponent of many leading zeros")
        << "1e-0000000000000000000000003" << 0.001;
    // A ten-digit exponent is past every double, giving infinity, or a zero that keeps the text's
    // sign.
    QTest::newRow("ten-digit exponent") << "1e1000000000" << inf;
    QTest::newRow("ten-digit negative exponent") << "1e-1000000000" << 0.0;
    QTest::newRow("ten-digit negative exponent, minus") << "-1e-1000000000" << -0.0;
    // The decimals and the exponent offset each other: 10^-100 × 10^1000000100 is 10^1000000000,
    // still infinity, while 10^-100 × 10^100 is exactly 1.
    QTest::newRow("a hundred decimals against a ten-digit exponent")
        << "0." + QString(99, '0') + "1e1000000100" << inf;
    QTest::newRow("a hundred decimals against an exponent of leading zeros")
        << "0." + QString(99, '0') + "1e0000000000100" << 1.0;
    // 10^-1000 times 10^10000, and times 10^1022.
    QTest::newRow("a thousand decimals against a five-digit exponent")
        << "0." + QString(999, '0') + "1e10000" << inf;
    // 10^-1000 × 10^1022 = 10^22, which a double holds exactly, so the thousand leading zeros must
    // be offset in full.
    QTest::newRow("a thousand decimals against a four-digit exponent")
        << "0." + QString(999, '0') + "1e1022" << 1e22;
}

void TestNumbers::valToTheLastBit()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double v = Val(text);
    char message[128];
    // Comparing bits rather than values keeps -0.0 and 0.0 apart, and the %a message shows the
    // exact difference on failure.
    std::snprintf(message, sizeof message, "%a read, %a expected", v, value);
    QVERIFY2(bitsOf(v) == bitsOf(value), message);
}

// Every text the grid's key filters let the operator type: a reading of
// up to four digits after an optional minus, the spiral reading also with
// a point and one decimal.
void TestNumbers::valOfEveryTypedReading()
{
    // No digit to four digits, leading zeros included.
    std::vector<std::string> whole{""};
    // Every width from 1 to 4 with all its zero-padded values gives 10 + 100 + 1000 + 10000 texts;
    // with the empty one that is 11111.
    for (int width = 1, count = 10; width <= 4; ++width, count *= 10) {
        for (int n = 0; n < count; ++n) {
            char d[16];
            std::snprintf(d, sizeof d, "%0*d", width, n);
            whole.push_back(d);
        }
    }
    int read = 0;
    for (const char *sign : {"", "-"}) {
        for (const std::string &w : whole) {
            for (const char *tail : {"", ".", ".0", ".1", ".2", ".3", ".4", ".5", ".6", ".7", ".8",
                                     ".9"}) {
                // Sign, digits and tail are joined in that order, so texts with leading zeros such
                // as "-0012.5" are among those checked.
                const std::string text = sign + w + tail;
                // With no digits, only the empty tail and the lone point are skipped, because
                // from_chars reads no number from them; ".5" and the like are still checked.
                if (w.empty() && std::strlen(tail) < 2)
                    continue; // no digit: 0, as the table above shows
                const std::string wrong = disagreement(text);
                QVERIFY2(wrong.empty(), wrong.c_str());
                ++read;
            }
        }
    }
    // For each sign, 11111 digit strings times 12 tails less the 2 skipped is 133330; for both
    // signs that is 266660.
    QCOMPARE(read, 2 * (11111 * 12 - 2));
}

// Plain numbers of every shape: up to 25 digits before and after the point
// and exponents of up to three digits, inside the double range, from a
// fixed sequence.
void TestNumbers::valOfPlainNumbers()
{
    // A fixed seed makes the 200000 texts the same on every run, so any failure can be repeated.
    std::mt19937_64 random(20240601);
    // below(n) draws a value from 0 to n - 1.
    const auto below = [&random](unsigned n) { return unsigned(random() % n); };
    const auto digits = [&](unsigned count) {
        std::string d;
        for (unsigned i = 0; i < count; ++i)
            d += char('0' + below(10));
        return d;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string text = below(2) ? "-" : "";
        // One to 25 digits come before the point; in two cases of three, a point with 0 to 25
        // decimals follows.
        text += digits(1 + below(25));
        if (below(3) > 0)
            text += '.' + digits(below(26));
        if (below(2)) {
            text += below(2) ? 'e' : 'E';
            if (below(2))
                text += below(2) ? '-' : '+';
            // The exponent is under 250 one time in three and under 30 otherwise, so every text
            // stays inside the double range, where from_chars reports no range error that
            // disagreement would count as a failure.
            text += std::to_string(below(3) == 0 ? below(250) : below(30));
        }
        const std::string wrong = disagreement(text);
        QVERIFY2(wrong.empty(), wrong.c_str());
    }
}

void TestNumbers::int16_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("result");

    QTest::newRow("2.5 to even 2") << 2.5 << true << 2;
    QTest::newRow("3.5 to even 4") << 3.5 << true << 4;
    QTest::newRow("-2.5 to even -2") << -2.5 << true << -2;
    QTest::newRow("-3.5 to even -4") << -3.5 << true << -4;
    // 0.5 is a half too, so it goes to the even 0, not to 1.
    QTest::newRow("0.5 to 0") << 0.5 << true << 0;
    QTest::newRow("2.4999") << 2.4999 << true << 2;
    QTest::newRow("2.5001") << 2.5001 << true << 3;
    QTest::newRow("32767.4") << 32767.4 << true << 32767;
    // 32767.5 would round to the even 32768, one past the 16-bit top.
    QTest::newRow("32767.5 overflows") << 32767.5 << false << 0;
    QTest::newRow("32768 overflows") << 32768.0 << false << 0;
    QTest::newRow("-32768") << -32768.0 << true << -32768;
    // -32768.5 rounds to the even -32768, which fits, while -32768.6 rounds to -32769, which does
    // not.
    QTest::newRow("-32768.5 to even") << -32768.5 << true << -32768;
    QTest::newRow("-32768.6 overflows") << -32768.6 << false << 0;
    QTest::newRow("-32769 overflows") << -32769.0 << false << 0;
    QTest::newRow("infinity overflows") << inf << false << 0;
    // NaN has no integer value, so it is refused like an overflow.
    QTest::newRow("not a number overflows") << notANumber << false << 0;
}

void TestNumbers::int16()
{
    QFETCH(double, v);
    QFETCH(bool, fits);
    QFETCH(int, result);

    const std::optional<int16_t> r = toInt16(v);
    QCOMPARE(r.has_value(), fits);
    if (fits) {
        QCOMPARE(int(*r), result);
        // CInt16 must agree with toInt16 where the value fits; where it does not, CInt16 throws a
        // VbError with Overflow instead of returning an empty optional.
        QCOMPARE(int(CInt16(v)), result);
    } else {
        try {
            CInt16(v);
            QFAIL("no overflow error");
        } catch (const VbError &e) {
            QCOMPARE(e.number(), Err::Overflow);
        }
    }
}

// Halves go to the even neighbour whatever rounding mode the floating-point
// unit was left in, and the mode is left as it was.
void TestNumbers::roundingUnderAnotherMode()
{
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        QCOMPARE(std::fesetround(mode), 0);
        // Each value is converted while the other mode is set. Under FE_UPWARD,
        // std::nearbyint(-3.5) gives -3, so getting -4 shows the rounding does not depend on the
        // mode.
        const std::optional<int16_t> up = toInt16(2.5), down = toInt16(-3.5), near = toInt16(2.6);
        const int32_t wide = CLng(70000.5);
        // The mode is read before round-to-nearest is restored, so the check sees what the
        // conversions left behind. The restore comes before the QCOMPAREs, so a failed check
        // cannot leave the unit in another mode.
        const int left = std::fegetround();
        std::fesetround(FE_TONEAREST);
        QCOMPARE(left, mode);
        QCOMPARE(int(up.value_or(0)), 2);
        QCOMPARE(int(down.value_or(0)), -4);
        QCOMPARE(int(near.value_or(0)), 3);
        QCOMPARE(wide, 70000);
    }
}

void TestNumbers::clng_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("result");

    QTest::newRow("2.5 to even") << 2.5 << true << qint64(2);
    // 70000.5 is past 16 bits but fits 32, and it still rounds half to even, to 70000.
    QTest::newRow("70000.5 to even") << 70000.5 << true << qint64(70000);
    QTest::newRow("top") << 2147483647.4 << true << qint64(2147483647);
    // 2147483647.5 rounds to the even 2147483648, one past the 32-bit top.
    QTest::newRow("past top") << 2147483647.5 << false << qint64(0);
    // -2147483648.5 rounds to the even -2147483648, the lowest 32-bit value, so it fits.
    QTest::newRow("bottom half to even") << -2147483648.5 << true << qint64(-2147483648LL);
    QTest::newRow("infinity") << -inf << false << qint64(0);
}

void TestNumbers::clng()
{
    QFETCH(double, v);
    QFETCH(bool, fits);
    QFETCH(qint64, result);
    // A throw means the value did not fit; exactly one of the two branches runs, and each checks
    // fits against what happened.
    try {
        const int32_t r = CLng(v);
        QVERIFY(fits);
        QCOMPARE(qint64(r), result);
    } catch (const VbError &e) {
        QVERIFY(!fits);
        QCOMPARE(e.number(), Err::Overflow);
    }
}

void TestNumbers::formatMaskArchive_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");

    QTest::newRow("##0.0000 1.5") << 1.5 << "##0.0000" << "1.5000";
    QTest::newRow("##0.0000 0") << 0.0 << "##0.0000" << "0.0000";
    QTest::newRow("##0.0000 negative") << -0.25 << "##0.0000" << "-0.2500";
    QTest::newRow("##0.0000 rounds") << 123.45678 << "##0.0000" << "123.4568";
    QTest::newRow("##0.0000 wider than mask") << 12345.6 << "##0.0000" << "12345.6000";
    // Unlike the integer conversions, formatMask rounds halves away from zero: 2.25, exact in
    // binary, gives 2.3, and -2.5 gives -3.
    QTest::newRow("###0.0 rounds half up") << 2.25 << "###0.0" << "2.3";
    QTest::newRow("###0.0 small") << 0.04 << "###0.0" << "0.0";
    QTest::newRow("###0.0 negative") << -12.34 << "###0.0" << "-12.3";
    QTest::newRow("#####0 half away from zero") << 2.5 << "#####0" << "3";
    QTest::newRow("#####0 negative half") << -2.5 << "#####0" << "-3";
    QTest::newRow("#####0 below half") << 0.4 << "#####0" << "0";
    QTest::newRow("#####0 wider than mask") << 1234567.0 << "#####0" << "1234567";
    // A 0 in the mask pads with a leading zero and a # adds nothing, so 42 is "00000042" under one
    // mask and "42" under #######0.
    QTest::newRow("00000000 pads") << 42.0 << "00000000" << "00000042";
    QTest::newRow("00000000 zero") << 0.0 << "00000000" << "00000000";
    QTest::newRow("#######0") << 42.0 << "#######0" << "42";
    QTest::newRow("#######0 zero") << 0.0 << "#######0" << "0";
    // Archive numbers are never grouped, even when the mask asks for it.
    QTest::newRow("###,###,##0 millions") << 1234567.0 << "###,###,##0" << "1234567";
    QTest::newRow("###,###,##0 hundreds") << 999.0 << "###,###,##0" << "999";
    QTest::newRow("###,###,##0 thousand") << 1000.0 << "###,###,##0" << "1000";
    // 999.6 rounds to 1000, a value that would take a group separator, but archive output stays
    // ungrouped.
    QTest::newRow("###,###,##0 rounds up to a thousand") << 999.6 << "###,###,##0" << "1000";
    QTest::newRow("###,###,##0 negative") << -1234.0 << "###,###,##0" << "-1234";
    QTest::newRow("###,###,##0 zero") << 0.0 << "###,###,##0" << "0";
    QTest::newRow("#,##0.00 decimals") << 12345.678 << "#,##0.00" << "12345.68";
    // With no 0 before the point, no leading zero is written, and # decimals drop their zeros
    // while the point stays: 12 gives "12." and 0 gives ".".
    QTest::newRow("#.## whole") << 12.0 << "#.##" << "12.";
    QTest::newRow("#.## zero") << 0.0 << "#.##" << ".";
    QTest::newRow("#.## half") << 0.5 << "#.##" << ".5";
    QTest::newRow("#.## rounds") << 3.456 << "#.##" << "3.46";
    // 0.125 is exactly half a hundredth, so it rounds away from zero to .13.
    QTest::newRow("#.## 0.125") << 0.125 << "#.##" << ".13";
    QTest::newRow("#.0 half") << 0.5 << "#.0" << ".5";
    QTest::newRow("#.0 rounds") << 12.34 << "#.0" << "12.3";
    QTest::newRow("#.0 negative") << -3.0 << "#.0" << "-3.0";
    // A "0" after a "#" keeps the "#" decimal too.
    QTest::newRow(".#0 whole") << 2.0 << ".#0" << "2.00";
    QTest::newRow(".#0 half") << 0.5 << ".#0" << ".50";
    QTest::newRow(".#0 rounds") << 1.256 << ".#0" << "1.26";
    // A trailing # decimal drops its zero: 1.5 under 0.0# is 1.5, not 1.50.
    QTest::newRow("0.0# drops its last zero") << 1.5 << "0.0#" << "1.5";
    QTest::newRow("0.00 0.125") << 0.125 << "0.00" << "0.13";
    QTest::newRow("0.00 -0.125") << -0.125 << "0.00" << "-0.13";
    // The double nearest 1.005 lies just below 1.005, yet the text is 1.01, so rounding follows
    // the decimal digits as shown rather than the stored binary value.
    QTest::newRow("0.00 1.005 as shown") << 1.005 << "0.00" << "1.01";
    QTest::newRow("0.00 carries") << 9.999 << "0.00" << "10.00";
    QTest::newRow("0 half") << 0.5 << "0" << "1";
    // NaN is written as zero through the mask.
    QTest::newRow("not a number") << notANumber << "0.0" << "0.0";
    // The sign follows the number, not its rounded text.
    QTest::newRow("###0.0 small negative keeps its sign") << -0.04 << "###0.0" << "-0.0";
    QTest::newRow("##0 small negative keeps its sign") << -0.4 << "##0" << "-0";
    QTest::newRow("#.## small negative") << -0.001 << "#.##" << "-.";
    // A negative zero has no sign to keep, so it prints as plain zero.
    QTest::newRow("###0.0 negative zero is zero") << -0.0 << "###0.0" << "0.0";
    QTest::newRow("#####0 negative zero is zero") << -0.0 << "#####0" << "0";
    QTest::newRow("##0.00 negative half away from zero") << -0.125 << "##0.00" << "-0.13";
    // 2.25f is exact both as a float and as a double, so it rounds like 2.25 above.
    QTest::newRow("##0.0 float product as stored") << double(2.25f) << "##0.0" << "2.3";
}

void TestNumbers::formatMaskArchive()
{
    QFETCH(double, v);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(formatMask(v, mask), text);
    // Without a separators argument the archive separators are used, so the two calls must agree.
    QCOMPARE(formatMask(v, mask, Separators::Archive), text);
    // Archive numbers do not follow the user's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(formatMask(v, mask, Separators::Archive), text);
}

void TestNumbers::formatMaskLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");

    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale it(QLocale::Italian, QLocale::Italy);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("de decimals") << de << 1.5 << "##0.0000" << "1,5000";
    // With Separators::Locale, commas in the mask group thousands with the locale's group
    // separator, and the point becomes the locale's decimal separator.
    QTest::newRow("de grouping") << de << 1234567.0 << "###,###,##0" << "1.234.567";
    QTest::newRow("de negative") << de << -2.25 << "###0.0" << "-2,3";
    QTest::newRow("it decimals") << it << 0.5 << "#.##" << ",5";
    QTest::newRow("us decimals") << us << 1.5 << "##0.0000" << "1.5000";
    QTest::newRow("us grouping") << us << 1234567.0 << "###,###,##0" << "1,234,567";
    QTest::newRow("us whole") << us << 42.0 << "#####0" << "42";
    // With no decimals in the mask, -1234.5 rounds half away from zero to -1235 before grouping.
    QTest::newRow("us grouping negative") << us << -1234.5 << "###,###,##0" << "-1,235";
    QTest::newRow("us grouping with decimals") << us << 12345.678 << "#,##0.00" << "12,345.68";
    QTest::newRow("de small negative") << de << -0.04 << "##0.0" << "-0,0";
}

void TestNumbers::formatMaskLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(double, v);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(formatMask(v, mask, Separators::Locale), text);
}

void TestNumbers::fixedField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("field");

    // fixedField right-aligns the text in width characters, padding with spaces on the left; a
    // longer text keeps its first width characters, so its end is cut.
    QTest::newRow("short") << "1.5" << 7 << "    1.5";
    QTest::newRow("exact") << "1234567" << 7 << "1234567";
    QTest::newRow("long keeps first") << "12345678" << 7 << "1234567";
    QTest::newRow("empty") << "" << 7 << "       ";
    QTest::newRow("other width") << "ab" << 3 << " ab";
}

void TestNumbers::fixedField()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, field);
    QCOMPARE(::fixedField(text, width), field);
    // Called without a width, fixedField uses 7, which only the width-7 rows can check.
    if (width == 7)
        QCOMPARE(::fixedField(text), field);
}

QLM_REGISTER_TEST(TestNumbers)
#include "tst_numbers.moc"
