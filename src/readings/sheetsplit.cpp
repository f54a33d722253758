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

// Whether every reading column (all but a spiral column last) holds whole
// readings of the file's 16 bits.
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

// The first part of a number split at its own ",": an integer, with the
// grouping of its thousands that a sheet writes where its decimal mark is
// a comma (2.615, 2 615). Its value, or nothing; negative tells a "-0".
std::optional<double> headValue(const QString &field, bool &negative)
{
    static const QRegularExpression head(QStringLiteral(
        "^([+-]?)(\\d+|\\d{1,3}(?:([. '\\x{00A0}\\x{202F}\\x{2019}])\\d{3})(?:\\3\\d{3})*)$"));
    const auto m = head.match(sheetCellText(field));
    if (!m.hasMatch())
        return std::nullopt;
    negative = m.captured(1) == QLatin1String("-");
    QString digits = m.captured(2);
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    const double v = digits.toDouble();
    return negative ? -v : v;
}

// What a thousands separator leaves first of a reading of 1,000 to 32,767:
// one or two digits, no more than 32.
bool isThousandsHead(const QString &field)
{
    static const QRegularExpression head(QStringLiteral("^[+-]?([1-9]\\d?)$"));
    const auto m = head.match(sheetCellText(field));
    return m.hasMatch() && m.captured(1).toInt() <= 32;
}

bool isDigits(const QString &field)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(field.trimmed()).hasMatch();
}

// A head and its tail joined again: as a number and its decimals, or as a
// thousands head and its group of three.
double joined(double head, bool negative, const QString &tail, bool thousands)
{
    const double t = tail.trimmed().toDouble();
    const double part = thousands ? t : t / std::pow(10.0, double(tail.trimmed().size()));
    const double whole = std::abs(head) * (thousands ? 1000.0 : 1.0) + part;
    return negative ? -whole : whole;
}

} // namespace

std::optional<int> sheetSplitNumbers(const CsvTable &table)
{
    if (table.separator != QLatin1Char(','))
        return std::nullopt;
    const QList<SheetLine> lines = sheetReadingLines(table);
    if (lines.isEmpty())
        return std::nullopt;
    const int fields = int(lines.first().fields.size());
    const int pairs = fields / 2;
    const bool lastAlone = fields % 2 == 1;
    const int width = pairs + (lastAlone ? 1 : 0);
    if (pairs == 0 || !layoutOf(width))
        return std::nullopt;

    // The shape: pairs of a head and a tail of digits, one length for all.
    const qsizetype tailLength = lines.first().fields.at(1).trimmed().size();
    bool thousands = tailLength == 3;
    bool zeroTails = true;
    Reading asFields, asDecimals, asThousands;
    for (const SheetLine &line : lines) {
        if (line.fields.size() != fields)
            return std::nullopt;
        QList<double> f, d, t;
        for (int p = 0; p < pairs; ++p) {
            const QString &headText = line.fields.at(2 * p);
            const QString tail = line.fields.at(2 * p + 1).trimmed();
            bool negative = false;
            const std::optional<double> head = headValue(headText, negative);
            if (!head || !isDigits(tail) || tail.size() != tailLength)
                return std::nullopt;
            thousands = thousands && isThousandsHead(headText);
            zeroTails = zeroTails && tail.count(QLatin1Char('0')) == tail.size();
            f << *head << tail.toDouble();
            d << joined(*head, negative, tail, false);
            t << joined(*head, negative, tail, true);
        }
        if (lastAlone) {
            const SheetCell last = readSheetCell(line.fields.last());
            if (last.form != SheetCell::Form::Number)
                return std::nullopt;
            f << last.value;
            d << last.value;
            t << last.value;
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
    if (!survey(asDecimals) && !(thousands && survey(asThousands)))
        return std::nullopt;
    switch (pairsHold(asFields, fields)) {
    case Holds::No:
        return lines.first().line;
    case Holds::Yes:
        return zeroTails || thousands ? std::optional<int>(lines.first().line) : std::nullopt;
    case Holds::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<int> sheetSplitSeems(const CsvTable &table)
{
    if (table.separator != QLatin1Char(','))
        return std::nullopt;
    const QList<SheetLine> lines = sheetReadingLines(table);
    if (lines.isEmpty())
        return std::nullopt;
    qsizetype narrowest = lines.first().fields.size();
    for (const SheetLine &line : lines)
        narrowest = std::min(narrowest, line.fields.size());

    // Each line's width with what a split number leaves joined again, and
    // the first line where anything was.
    std::optional<int> firstJoined;
    std::optional<qsizetype> width;
    for (const SheetLine &line : lines) {
        qsizetype w = 0;
        bool joinedHere = false;
        const QStringList &f = line.fields;
        for (qsizetype i = 0; i < f.size(); ++i, ++w) {
            if (i + 1 < f.size() && isThousandsHead(f.at(i)) && isDigits(f.at(i + 1))
                && f.at(i + 1).trimmed().size() == 3) {
                ++i;
                joinedHere = true;
            }
        }
        bool negative = false;
        if (!joinedHere && f.size() > narrowest && f.size() >= 2
            && headValue(f.at(f.size() - 2), negative) && isDigits(f.last())) {
            --w;
            joinedHere = true;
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
