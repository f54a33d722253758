#include "readings/sheetsplit.h"

#include "readings/readingsheet.h"
#include "readings/recordcam.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The control sums' band: a pair's sum within this of its middle value.
constexpr double pairBand = 40.0;

// The readings of a file, line by line, as numbers.
using Reading = QList<QList<double>>;

enum class Holds { Yes, No, Unknown };

// The layout of a grid whose reading columns are `columns`.
std::optional<CamLayout> layoutOf(int columns)
{
    return CamLayout::fromColumnCount(columns + 1);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 == 1 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
}

// Whether the pairs of a reading of `columns` columns hold as a survey's
// do: on three lines in four at least, the sum of every pair (columns 1
// and 2, 3 and 4 …; a spiral column last is none) lies within the band of
// that pair's middle sum. The middle sum, not the mean, so that a wrong
// reading or two, which the control sums are there to find, move nothing.
// Unknown for a layout without pairs (one pass); No for columns no layout
// has.
Holds pairsHold(const Reading &reading, int columns)
{
    const std::optional<CamLayout> layout = layoutOf(columns);
    if (!layout)
        return Holds::No;
    const int pairs = layout->passes;
    if (pairs < 2)
        return Holds::Unknown;
    QList<double> middle;
    for (int p = 0; p < pairs; ++p) {
        QList<double> sums;
        for (const QList<double> &line : reading)
            sums << line.at(2 * p) + line.at(2 * p + 1);
        middle << median(sums);
    }
    qsizetype holding = 0;
    for (const QList<double> &line : reading) {
        bool inBand = true;
        for (int p = 0; p < pairs && inBand; ++p)
            inBand = std::abs(line.at(2 * p) + line.at(2 * p + 1) - middle.at(p)) <= pairBand;
        holding += inBand ? 1 : 0;
    }
    return 4 * holding >= 3 * reading.size() ? Holds::Yes : Holds::No;
}

// Whether every reading column (all but a spiral column last) holds
// numbers within the 16 bits of a reading.
bool readingsFit(const Reading &reading, int columns)
{
    const std::optional<CamLayout> layout = layoutOf(columns);
    if (!layout)
        return false;
    const int readings = 2 * layout->passes;
    return std::all_of(reading.cbegin(), reading.cend(), [readings](const QList<double> &line) {
        for (int c = 0; c < readings; ++c) {
            if (std::abs(line.at(c)) > 32767.0)
                return false;
        }
        return true;
    });
}

// A field as a number split at its own "," leaves it: blanks around it
// left out, the minus sign read as "-", and the parenthesis that a number
// format puts around a negative number taken off: it opens the first part
// and closes the last.
struct Piece {
    QString text;
    bool opens = false;
    bool closes = false;
};

Piece pieceOf(const QString &field)
{
    Piece piece;
    QString t = sheetCellText(field);
    if (t.startsWith(QLatin1Char('('))) {
        piece.opens = true;
        t = t.mid(1).trimmed();
    }
    if (t.endsWith(QLatin1Char(')'))) {
        piece.closes = true;
        t.chop(1);
        t = t.trimmed();
    }
    piece.text = t;
    return piece;
}

// Two fields that may be one number split at its own ",": a head, an
// integer (with the grouping of its thousands that a sheet writes where
// its decimal mark is a comma: 2.615, 2 615), and a tail of digits.
struct SplitPair {
    double head = 0.0;     // with its sign
    bool negative = false; // a "-0" too
    QString tail;
    bool decimals = false;  // the tail may be decimals: digits alone
    bool thousands = false; // a thousands head of a reading of 1,000 to
                            // 32,767 (one or two digits, no more than 32)
                            // and its group of three, with its decimals
};

std::optional<SplitPair> splitPair(const QString &first, const QString &second)
{
    const Piece head = pieceOf(first);
    const Piece tail = pieceOf(second);
    if (head.closes || tail.opens || tail.closes != head.opens)
        return std::nullopt;
    static const QRegularExpression headForm(QStringLiteral(
        "^([+-]?)(\\d+|\\d{1,3}(?:([. '\\x{00A0}\\x{202F}\\x{2019}])\\d{3})(?:\\3\\d{3})*)$"));
    const auto m = headForm.match(head.text);
    if (!m.hasMatch() || (head.opens && !m.captured(1).isEmpty()))
        return std::nullopt;
    SplitPair pair;
    pair.negative = head.opens || m.captured(1) == QLatin1String("-");
    QString digits = m.captured(2);
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    pair.head = pair.negative ? -digits.toDouble() : digits.toDouble();
    pair.tail = tail.text;
    static const QRegularExpression decimals(QStringLiteral("^\\d+$"));
    static const QRegularExpression thousandsHead(QStringLiteral("^[+-]?([1-9]\\d?)$"));
    static const QRegularExpression group(QStringLiteral("^\\d{3}(?:\\.\\d+)?$"));
    pair.decimals = decimals.match(tail.text).hasMatch();
    const auto h = thousandsHead.match(head.text);
    pair.thousands = h.hasMatch() && h.captured(1).toInt() <= 32
                     && group.match(tail.text).hasMatch();
    if (!pair.decimals && !pair.thousands)
        return std::nullopt;
    return pair;
}

// A pair joined again: as a number and its decimals, or as a thousands
// head and its group of three (with its decimals).
double joined(const SplitPair &pair, bool thousands)
{
    const double t = pair.tail.toDouble();
    const double part = thousands ? t : t / std::pow(10.0, double(pair.tail.size()));
    const double whole = std::abs(pair.head) * (thousands ? 1000.0 : 1.0) + part;
    return pair.negative ? -whole : whole;
}

// The lines of readings of a file whose fields "," separates; none when
// another separator does, which no number holds.
QList<SheetLine> commaLines(const CsvTable &table)
{
    return table.separator == QLatin1Char(',') ? sheetReadingLines(table) : QList<SheetLine>{};
}

} // namespace

std::optional<int> sheetSplitNumbers(const CsvTable &table)
{
    const QList<SheetLine> lines = commaLines(table);
    if (lines.isEmpty())
        return std::nullopt;
    const int fields = int(lines.first().fields.size());
    const int pairs = fields / 2;
    const bool lastAlone = fields % 2 == 1;
    const int width = pairs + (lastAlone ? 1 : 0);
    if (pairs == 0 || !layoutOf(width))
        return std::nullopt;

    // The shape: pairs of a head and a tail of digits, one length for all:
    // decimals, or a thousands group (with decimals of its own).
    std::optional<qsizetype> tailLength;
    bool decimals = true;
    bool thousands = true;
    bool zeroTails = true;
    Reading asFields, asDecimals, asThousands;
    for (const SheetLine &line : lines) {
        if (line.fields.size() != fields)
            return std::nullopt;
        QList<double> f, d, t;
        for (int p = 0; p < pairs; ++p) {
            const std::optional<SplitPair> pair =
                splitPair(line.fields.at(2 * p), line.fields.at(2 * p + 1));
            if (!pair || (tailLength && pair->tail.size() != *tailLength))
                return std::nullopt;
            tailLength = pair->tail.size();
            decimals = decimals && pair->decimals;
            thousands = thousands && pair->thousands;
            if (!decimals && !thousands)
                return std::nullopt;
            zeroTails = zeroTails && pair->tail.count(QLatin1Char('0')) == pair->tail.size();
            f << pair->head << pair->tail.toDouble();
            d << joined(*pair, false);
            t << joined(*pair, true);
        }
        if (lastAlone) {
            // A last field alone: a number, in parentheses when negative.
            const Piece last = pieceOf(line.fields.last());
            const SheetCell cell = readSheetCell(last.text);
            if (last.opens != last.closes || cell.form != SheetCell::Form::Number)
                return std::nullopt;
            const double value = last.opens ? -cell.value : cell.value;
            f << value;
            d << value;
            t << value;
        }
        asFields << f;
        asDecimals << d;
        asThousands << t;
    }

    // The witness of the pairs: the numbers joined again must be a
    // survey's readings, the fields as they stand must not be one.
    const auto survey = [width](const Reading &reading) {
        return readingsFit(reading, width) && pairsHold(reading, width) != Holds::No;
    };
    if (!(decimals && survey(asDecimals)) && !(thousands && survey(asThousands)))
        return std::nullopt;
    switch (pairsHold(asFields, fields)) {
    case Holds::No:
        return lines.first().line;
    case Holds::Yes:
        return (decimals && zeroTails) || thousands ? std::optional<int>(lines.first().line)
                                                    : std::nullopt;
    case Holds::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<int> sheetSplitSeems(const CsvTable &table)
{
    const QList<SheetLine> lines = commaLines(table);
    if (lines.isEmpty())
        return std::nullopt;
    qsizetype narrowest = lines.first().fields.size();
    qsizetype widest = narrowest;
    for (const SheetLine &line : lines) {
        narrowest = std::min(narrowest, line.fields.size());
        widest = std::max(widest, line.fields.size());
    }
    if (narrowest == widest)
        return std::nullopt;

    // Each line's width with what a split number leaves joined again, and
    // the first line where anything was.
    std::optional<int> firstJoined;
    std::optional<qsizetype> width;
    for (const SheetLine &line : lines) {
        qsizetype w = 0;
        bool joinedHere = false;
        const QStringList &f = line.fields;
        for (qsizetype i = 0; i < f.size(); ++i, ++w) {
            if (i + 1 < f.size()) {
                if (const std::optional<SplitPair> pair = splitPair(f.at(i), f.at(i + 1));
                    pair && pair->thousands) {
                    ++i;
                    joinedHere = true;
                }
            }
        }
        if (!joinedHere && f.size() > narrowest && f.size() >= 2) {
            if (const std::optional<SplitPair> pair = splitPair(f.at(f.size() - 2), f.last());
                pair && pair->decimals) {
                --w;
                joinedHere = true;
            }
        }
        if (width && *width != w)
            return std::nullopt;
        width = w;
        if (joinedHere && !firstJoined)
            firstJoined = line.line;
    }
    if (!firstJoined || !layoutOf(int(*width)))
        return std::nullopt;
    return firstJoined;
}
