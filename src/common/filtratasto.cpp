/*
 * Judges one keypress against a numeric field's text by mode: each mode accepts backspace
 * outright, refuses any character outside its own set, then applies length or position limits, and
 * a refusal zeroes key.
 */
#include "common/filtratasto.h"

namespace {
constexpr int kBackspace = 8;

bool isDigit(int key) { return key >= '0' && key <= '9'; }

KeyFilterResult refuse(int &key, const QString &text)
{
    key = 0;
    return {KeyVerdict::Refused, text};
}

// Rules of the decimal part shared by "NV" and "NVNP"; I already counts the
// sign where there is one.
bool decimalRulesRefuse(int key, const QString &text, int I, int D, int p, int q)
{
    const int L = int(text.size());
    if (q > 0) {
        if (key == '.')
            return true;
        if (key != kBackspace && q > I && p <= q)
            return true;
        if (key != kBackspace && L - q >= D && p > q)
            return true;
    } else if (key != '.' && key != kBackspace && p == I + 1) {
        // Without a dot, a non-dot key typed at p = I+1 is refused.
        return true;
    }
    return false;
}
} // namespace

KeyFilterResult FiltraTasto(int &key, const QString &text, const QString &modeIn, uint8_t I,
                            uint8_t D, int caret)
{
    const QString mode = modeIn.toUpper();
    const int L = int(text.size());
    const int p = caret + 1;
    // A missing dot makes q 0, so q>0 means a dot is present.
    const int q = int(text.indexOf('.')) + 1;
    const bool hasMinus = text.contains('-');

    if (mode == QLatin1String("NP")) {
        if (key == kBackspace)
            return {KeyVerdict::Accepted, text};
        if (!isDigit(key))
            return refuse(key, text);
        // With I=3, D=2, a digit is accepted up to L=4 and refused once L reaches 5.
        if (L >= I + D)
            return refuse(key, text);
        return {KeyVerdict::Accepted, text};
    }
    if (mode == QLatin1String("NNP")) {
        if (key == kBackspace)
            return {KeyVerdict::Accepted, text};
        if (!isDigit(key) && key != '-')
            return refuse(key, text);
        // An existing minus sign raises the length limit by one; '-' itself is only accepted at
        // the start.
        const int M = I + D + (hasMinus ? 1 : 0);
        if (L >= M)
            return refuse(key, text);
        if (key == '-' && p > 1)
            return refuse(key, text);
        return {KeyVerdict::Accepted, text};
    }
    if (mode == QLatin1String("NV")) {
        if (key == kBackspace)
            return {KeyVerdict::Accepted, text};
        if (!isDigit(key) && key != ',' && key != '.')
            return refuse(key, text);
        // Converted before the checks, so the rules see '.' and the caller gets '.' back.
        if (key == ',')
            key = '.';
        if (key == '.' && (p == 1 || p == I + D + 1))
            return refuse(key, text);
        if (decimalRulesRefuse(key, text, I, D, p, q))
            return refuse(key, text);
        return {KeyVerdict::Accepted, text};
    }
    if (mode == QLatin1String("NVNP")) {
        if (key == kBackspace)
            return {KeyVerdict::Accepted, text};
        if (!isDigit(key) && key != ',' && key != '.' && key != '-')
            return refuse(key, text);
        if (key == ',')
            key = '.';
        // The sign counts as an integer character for the decimal rules.
        const int Ieff = I + (hasMinus ? 1 : 0);
        if (key == '-' && p > 1)
            return refuse(key, text);
        if (key == '.' && (p == 1 || p == I + D + 1))
            return refuse(key, text);
        if (decimalRulesRefuse(key, text, Ieff, D, p, q))
            return refuse(key, text);
        return {KeyVerdict::Accepted, text};
    }
    // An unknown mode leaves key unchanged and returns empty text.
    return {KeyVerdict::BadParameters, QString()};
}
