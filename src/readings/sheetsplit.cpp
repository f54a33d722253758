#include "readings/sheetsplit.h"

#include "readings/sheetpairs.h"

#include <QMap>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const double noNumber = std::nan("");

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
    static const QRegularExpression headForm(
        QStringLiteral("^([+-]?)(\\d+|\\d{1,3}(?:([.") + sheetCharClass(SheetChars::thousandsBlanks)
        + sheetCharClass(SheetChars::thousandsApostrophes)
        + QStringLiteral("])\\d{3})(?:\\3\\d{3})*)$"));
    const auto m = headForm.match(head.text);
    if (!m.hasMatch() || (head.opens && !m.captured(1).isEmpty()))
        return std::nullopt;
    SplitPair pair;
    pair.negative = head.opens || m.captured(1) == QLatin1String("-");
    static const QRegularExpression notDigits(QStringLiteral("\\D"));
    QString digits = m.captured(2);
    digits.remove(notDigits);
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

// Whether the field is what only the tail of a split number is: digits
// after a 0 (a thousands group, 037, or decimals, 05), which no sheet
// writes as a number of its own.
bool isTailAlone(const QString &field)
{
    static const QRegularExpression tail(QStringLiteral("^[+-]?0\\d+$"));
    return tail.match(sheetCellText(field)).hasMatch();
}

// A field standing alone among joined ones: a number, in parentheses when
// negative; NaN for text; nothing for a part of a number in parentheses
// or a tail, which cannot stand alone.
std::optional<double> alone(const QString &field)
{
    const Piece piece = pieceOf(field);
    if (piece.opens != piece.closes || isTailAlone(piece.text))
        return std::nullopt;
    const SheetCell cell = readSheetCell(piece.text);
    if (!cell.isReading())
        return noNumber;
    return piece.opens ? -cell.value : cell.value;
}

// The pair of fields i and i+1 of a line as a split number, unless the
// file quotes either.
std::optional<SplitPair> pairAt(const SheetLine &line, qsizetype i)
{
    if (line.quoted.value(i) || line.quoted.value(i + 1))
        return std::nullopt;
    return splitPair(line.fields.at(i), line.fields.at(i + 1));
}

bool sameNumbers(const QList<double> &a, const QList<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const bool bothNone = std::isnan(a.at(i)) && std::isnan(b.at(i));
        if (!bothNone && a.at(i) != b.at(i))
            return false;
    }
    return true;
}

// One way of reading the lines of a file.
struct Reading {
    SheetNumbers numbers;
    int width = 0;
    int firstJoin = 0;      // the first line where fields are joined
    bool thousands = false; // a thousands group joined to its head
    bool decimals = false;  // decimals joined to their number
    bool ambiguous = false; // a line gives the width in two ways
    bool zeroTails = false; // every tail joined is zeros alone
    // Every number read as decimals is a head of one or two digits and
    // three decimals, which a thousands separator writes alike: the cells
    // of such a file, quoted, would be refused as either.
    bool orThousands = false;

    bool thousandsAlone() const { return (thousands && !decimals) || orThousands; }

    std::optional<CamLayout> layout() const { return sheetLayoutOf(width); }
    int rank() const
    {
        if (ambiguous)
            return pairsHoldRank(PairsHold::NoPairs);
        return pairsHoldRank(sheetPairsHold(numbers, *layout()));
    }
    // Whether every reading column (all but a spiral column last) holds
    // numbers within the 16 bits of a reading.
    bool fits() const
    {
        const int readings = 2 * layout()->passes;
        return std::all_of(numbers.cbegin(), numbers.cend(), [readings](const QList<double> &l) {
            for (int c = 0; c < readings; ++c) {
                if (std::abs(l.value(c)) > 32767.0)
                    return false;
            }
            return true;
        });
    }
};

// The fields as they stand, when every line has one width; a cell that is
// no reading is NaN. `parts`: a field is what only a part of a split
// number is.
std::optional<Reading> asTheyStand(const QList<SheetLine> &lines, bool &parts)
{
    Reading r;
    r.width = int(lines.first().fields.size());
    parts = false;
    for (const SheetLine &line : lines) {
        if (line.fields.size() != r.width)
            return std::nullopt;
        QList<double> numbers;
        for (const QString &field : line.fields) {
            const SheetCell cell = readSheetCell(field);
            numbers << (cell.isReading() ? cell.value : noNumber);
            parts = parts || cell.form == SheetCell::Form::Parentheses || isTailAlone(field);
        }
        r.numbers << numbers;
    }
    if (!r.layout())
        return std::nullopt;
    return r;
}

// Every number a head and a tail of `decimals` digits, a last field maybe
// alone.
std::optional<Reading> withDecimals(const QList<SheetLine> &lines, qsizetype decimals)
{
    Reading r;
    r.decimals = true;
    r.zeroTails = true;
    r.orThousands = true;
    for (const SheetLine &line : lines) {
        const qsizetype n = line.fields.size();
        QList<double> numbers;
        for (qsizetype i = 0; i < n;) {
            if (i + 1 < n) {
                const std::optional<SplitPair> pair = pairAt(line, i);
                if (!pair || !pair->decimals || pair->tail.size() != decimals)
                    return std::nullopt;
                numbers << joined(*pair, false);
                r.zeroTails = r.zeroTails && pair->tail.count(QLatin1Char('0')) == decimals;
                r.orThousands = r.orThousands && pair->thousands;
                i += 2;
                continue;
            }
            const std::optional<double> last = alone(line.fields.at(i));
            if (!last || std::isnan(*last))
                return std::nullopt;
            numbers << *last;
            ++i;
        }
        if (r.firstJoin == 0 && n >= 2)
            r.firstJoin = line.line;
        if (!r.numbers.isEmpty() && numbers.size() != r.width)
            return std::nullopt;
        r.width = int(numbers.size());
        r.numbers << numbers;
    }
    if (!r.layout())
        return std::nullopt;
    return r;
}

// The ways one line reads with its thousands groups joined to their heads,
// and its last two fields maybe a whole part and its decimals, by width:
// the numbers of each way, and whether it joins fields and which.
struct LineWay {
    QList<double> numbers;
    bool joins = false;
    bool thousands = false; // joins a pair a thousands separator may write
    bool decimals = false;  // joins a pair only a decimal mark writes
};

QMap<int, QList<LineWay>> lineWays(const SheetLine &line, bool thousands, bool lastDecimals)
{
    struct Join {
        qsizetype at;
        bool thousands;
        SplitPair pair;
    };
    const qsizetype n = line.fields.size();
    QList<Join> joins;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (const std::optional<SplitPair> pair = pairAt(line, i)) {
            if (pair->thousands && thousands)
                joins << Join{i, true, *pair};
            if (pair->decimals && lastDecimals && i + 2 == n)
                joins << Join{i, false, *pair};
        }
    }
    QMap<int, QList<LineWay>> ways;
    // More joins than a line of a layout's width can need make no width a
    // layout has: such a line reads only as it stands.
    if (joins.size() > 10)
        joins.clear();
    for (quint32 chosen = 0; chosen < (1u << joins.size()); ++chosen) {
        QList<const Join *> at(n, nullptr);
        bool overlap = false;
        for (qsizetype j = 0; j < joins.size() && !overlap; ++j) {
            if (!(chosen & (1u << j)))
                continue;
            const Join &join = joins.at(j);
            overlap = at[join.at] || at[join.at + 1];
            at[join.at] = &join;
            at[join.at + 1] = &join;
        }
        if (overlap)
            continue;
        LineWay way;
        bool whole = true;
        for (qsizetype i = 0; i < n && whole;) {
            if (const Join *join = at.at(i)) {
                way.numbers << joined(join->pair, join->thousands);
                way.joins = true;
                // Decimals of three digits after a head of one or two are
                // what a thousands separator writes too.
                way.thousands = way.thousands || join->pair.thousands;
                way.decimals = way.decimals || !join->pair.thousands;
                i += 2;
                continue;
            }
            const std::optional<double> v = alone(line.fields.at(i));
            whole = v.has_value();
            way.numbers << v.value_or(noNumber);
            ++i;
        }
        if (!whole)
            continue;
        QList<LineWay> &same = ways[int(way.numbers.size())];
        if (std::none_of(same.cbegin(), same.cend(), [&way](const LineWay &w) {
                return sameNumbers(w.numbers, way.numbers);
            }))
            same << way;
    }
    return ways;
}

// Whether the last fields of the widest lines may be the decimals of a
// last number: a format of fixed decimals writes them all of one length,
// and one that writes as many as a number needs ends none with a 0 (a
// line narrower by one may hold that number whole).
bool lastMayBeDecimals(const QList<SheetLine> &lines)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    qsizetype widest = 0;
    for (const SheetLine &line : lines)
        widest = std::max(widest, line.fields.size());
    QSet<qsizetype> lengths;
    bool endsWithZero = false;
    for (const SheetLine &line : lines) {
        const QString last = line.fields.last().trimmed();
        if (line.fields.size() != widest || !digits.match(last).hasMatch())
            continue;
        lengths << last.size();
        endsWithZero = endsWithZero || last.endsWith(QLatin1Char('0'));
    }
    return lengths.size() <= 1 || !endsWithZero;
}

// For each width a layout has, the lines read with thousands groups joined
// (`thousands`), last decimals joined (`lastDecimals`), or both, when every
// line reads at that width and some line joins fields for it.
QList<Reading> withJoins(const QList<SheetLine> &lines, bool thousands, bool lastDecimals)
{
    QList<QMap<int, QList<LineWay>>> ways;
    for (const SheetLine &line : lines)
        ways << lineWays(line, thousands, lastDecimals);
    QList<Reading> readings;
    for (int width = 1; width <= 9; ++width) {
        if (!sheetLayoutOf(width))
            continue;
        Reading r;
        r.width = width;
        bool everyLine = true;
        for (qsizetype k = 0; k < lines.size() && everyLine; ++k) {
            const QList<LineWay> at = ways.at(k).value(width);
            everyLine = !at.isEmpty();
            if (!everyLine)
                break;
            const LineWay &way = at.first();
            r.ambiguous = r.ambiguous || at.size() > 1;
            r.numbers << way.numbers;
            for (const LineWay &w : at) {
                r.thousands = r.thousands || w.thousands;
                r.decimals = r.decimals || w.decimals;
                if (w.joins && r.firstJoin == 0)
                    r.firstJoin = lines.at(k).line;
            }
        }
        if (everyLine && r.firstJoin != 0)
            readings << r;
    }
    return readings;
}

} // namespace

SheetSplit sheetSplit(const CsvTable &table)
{
    using Verdict = SheetSplit::Verdict;
    SheetSplit split;
    if (table.separator != QLatin1Char(','))
        return split;
    const QList<SheetLine> lines = sheetReadingLines(table);
    if (lines.isEmpty())
        return split;

    // The ways of joining fields again that give readings of a layout.
    // A sheet shows its numbers with a thousands separator, or its last
    // column with decimals, or both: each read on its own, so that one does
    // not make the other ambiguous.
    const bool lastDecimals = lastMayBeDecimals(lines);
    QList<Reading> joinedAgain = withJoins(lines, true, false);
    if (lastDecimals)
        joinedAgain << withJoins(lines, false, true) << withJoins(lines, true, true);
    if (const std::optional<SplitPair> first =
            lines.first().fields.size() >= 2 ? pairAt(lines.first(), 0) : std::nullopt) {
        if (const std::optional<Reading> d = withDecimals(lines, first->tail.size()))
            joinedAgain << *d;
    }
    joinedAgain.removeIf([](const Reading &r) { return !r.fits(); });
    if (joinedAgain.isEmpty())
        return split;
    int best = 0;
    for (const Reading &r : joinedAgain)
        best = std::max(best, r.rank());

    // The fields as they stand: no readings when they hold what only a
    // part of a split number is, lines of several widths, or every second
    // field zeros alone, as whole readings written with decimals give.
    bool parts = false;
    const std::optional<Reading> fields = asTheyStand(lines, parts);
    const bool zeroTails = std::any_of(joinedAgain.cbegin(), joinedAgain.cend(),
                                       [](const Reading &r) { return r.zeroTails; });
    const int asTheyAre = !fields || parts || zeroTails ? 0 : fields->rank();
    if (asTheyAre > best)
        return split;

    split.line = table.rows.size() + 1;
    bool thousandsAlone = true;
    for (const Reading &r : joinedAgain) {
        if (r.rank() != best)
            continue;
        split.line = std::min(split.line, r.firstJoin);
        thousandsAlone = thousandsAlone && r.thousandsAlone();
    }
    if (asTheyAre == best) {
        split.verdict = Verdict::MaybeSplit;
        return split;
    }
    split.verdict = Verdict::Split;
    split.thousands = thousandsAlone;
    return split;
}
