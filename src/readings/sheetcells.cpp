#include "readings/sheetcells.h"

#include "common/numbers.h"

#include <QRegularExpression>

#include <algorithm>

QString sheetCharClass(QStringView chars)
{
    QString out;
    for (const QChar c : chars)
        out += QStringLiteral("\\x{%1}").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

namespace {

// The cell's text, without blanks around it, as one of the forms a
// spreadsheet writes a number in: Empty, Number, a thousands separator
// (either form), or NotANumber.
SheetCell writtenForm(const QString &t)
{
    using Form = SheetCell::Form;
    if (t.isEmpty())
        return {Form::Empty, 0.0};
    // One "." or "," after one to three digits and before three more is
    // how a thousands separator writes 1594, and how a decimal mark writes
    // 1.594: nothing in the text tells which the sheet showed.
    static const QRegularExpression thousandsOrDecimal(
        QStringLiteral("^[+-]?[1-9]\\d{0,2}[.,]\\d{3}$"));
    if (thousandsOrDecimal.match(t).hasMatch())
        return {Form::ThousandsOrDecimal, 0.0};
    // Groups of three digits after the first one to three, all set apart
    // by one mark, and maybe decimals after another mark: two marks of one
    // kind (1.234.567), a point and a comma together (1.234,5 or 1,234.5),
    // or a blank or an apostrophe between the groups (1 594, 1'594) are a
    // thousands separator and nothing else.
    static const QRegularExpression grouped(
        QStringLiteral("^[+-]?[1-9]\\d{0,2}([.,") + sheetCharClass(SheetChars::thousandsBlanks)
        + sheetCharClass(SheetChars::thousandsApostrophes)
        + QStringLiteral("])\\d{3}(?:\\1\\d{3})*(?:([.,])\\d+)?$"));
    if (const auto m = grouped.match(t); m.hasMatch() && m.captured(2) != m.captured(1))
        return {Form::ThousandsSeparator, 0.0};
    // Any other comma is a decimal mark: spreadsheets where the decimal
    // mark is a comma write "12,75" and "-1,11E+2".
    static const QRegularExpression decimalComma(
        QStringLiteral("^[+-]?\\d*,\\d+([eE][+-]?\\d+)?$"));
    QString number = t;
    if (decimalComma.match(number).hasMatch())
        number.replace(QLatin1Char(','), QLatin1Char('.'));
    if (const std::optional<double> v = wholeNumber(number))
        return {Form::Number, *v};
    return {Form::NotANumber, 0.0};
}

bool isMinusDash(QChar c)
{
    return SheetChars::minusDashes.contains(c);
}

// The text with "-" for a dash that stands as the sign of a number or of
// its exponent: first in the text, or after the "E", before a digit or a
// decimal mark. A dash before anything else is left as it is.
QString withPlainMinus(QString t)
{
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (!isMinusDash(t.at(i)))
            continue;
        const QChar next = t.at(i + 1);
        const bool beforeNumber = (next >= QLatin1Char('0') && next <= QLatin1Char('9'))
                                  || next == QLatin1Char('.') || next == QLatin1Char(',');
        const bool asSign = i == 0 || t.at(i - 1) == QLatin1Char('e')
                            || t.at(i - 1) == QLatin1Char('E');
        if (beforeNumber && asSign)
            t[i] = QLatin1Char('-');
    }
    return t;
}

// Whether a cell that is no reading, but a number in some form, is an
// accounting format's: its 0 written as "-", its sign set apart from the
// digits by the format's fill, a number after a fill of two blanks or
// more, or with hair spaces, as the format aligns its numbers. One blank
// on each side tells nothing of itself (isPaddedNumber).
bool isAccounting(const QString &raw, const QString &t, bool numberLike)
{
    if (t == QLatin1String("-"))
        return true;
    static const QRegularExpression signApart(QStringLiteral("^[+\\-")
                                              + sheetCharClass(SheetChars::minusDashes)
                                              + QStringLiteral("]\\s{2,}(\\S.*)$"));
    if (const auto m = signApart.match(t); m.hasMatch())
        return writtenForm(m.captured(1)).form != SheetCell::Form::NotANumber;
    const bool filled = raw.startsWith(QLatin1String("  ")) && !raw.trimmed().isEmpty();
    return numberLike && (filled || raw.contains(QChar(0x200A)));
}

// Whether the text is a number in parentheses, as number formats write a
// negative one: (202), (2,623).
bool isParenthesised(const QString &t)
{
    static const QRegularExpression parenthesised(
        QStringLiteral("^\\(\\s*([^-+\\s].*?)\\s*\\)$"));
    const auto m = parenthesised.match(t);
    return m.hasMatch() && writtenForm(m.captured(1)).form != SheetCell::Form::NotANumber;
}

// Whether the text is what a "," between fields leaves of a number in
// parentheses split at its own ",": the opening part, (2, or the closing
// one, 623).
bool isParenthesisPart(const QString &t)
{
    static const QRegularExpression opening(QStringLiteral("^\\(\\s*(\\d[\\d.]*)$"));
    static const QRegularExpression closing(QStringLiteral("^(\\d[\\d.]*)\\s*\\)$"));
    return opening.match(t).hasMatch() || closing.match(t).hasMatch();
}

} // namespace

QString sheetCellText(const QString &text)
{
    return withPlainMinus(text.trimmed());
}

bool isPaddedNumber(const QString &text)
{
    if (text.size() < 3 || text.front() != QLatin1Char(' ') || text.back() != QLatin1Char(' '))
        return false;
    return writtenForm(sheetCellText(text)).form != SheetCell::Form::NotANumber;
}

bool isAccountingMark(const QString &text)
{
    return readSheetCell(text).form == SheetCell::Form::Accounting
           || (text.startsWith(QLatin1Char(' ')) && isParenthesised(sheetCellText(text)));
}

SheetCell readSheetCell(const QString &text)
{
    using Form = SheetCell::Form;
    const QString t = sheetCellText(text);
    const SheetCell written = writtenForm(t);
    if (written.isReading())
        return written;
    // A number in a form the import does not read is named as such, not
    // taken for text: a number format's cell (an accounting one, a
    // negative number in parentheses), or blanks inside.
    const bool parenthesised = isParenthesised(t);
    if (isAccounting(text, t, parenthesised || written.form != Form::NotANumber))
        return {Form::Accounting, 0.0};
    if (written.form != Form::NotANumber)
        return written;
    if (parenthesised || isParenthesisPart(t))
        return {Form::Parentheses, 0.0};
    static const QRegularExpression blanks(QLatin1Char('[')
                                           + sheetCharClass(SheetChars::thousandsBlanks)
                                           + QLatin1Char(']'));
    if (const QString joined = QString(t).remove(blanks);
        joined != t && writtenForm(withPlainMinus(joined)).form != Form::NotANumber)
        return {Form::SpaceInside, 0.0};
    return written;
}

QList<int> sheetLineColumns(const CsvTable &table)
{
    const auto emptyLine = [](const QStringList &row) {
        return row.size() == 1 && row.first().isEmpty();
    };
    bool everyRowEndsWithASeparator = false;
    for (const QStringList &row : table.rows) {
        if (emptyLine(row))
            continue;
        if (row.size() < 2 || !row.last().isEmpty()) {
            everyRowEndsWithASeparator = false;
            break;
        }
        everyRowEndsWithASeparator = true;
    }
    QList<int> columns;
    for (const QStringList &row : table.rows)
        columns << (emptyLine(row) ? 0 : int(row.size()) - (everyRowEndsWithASeparator ? 1 : 0));
    return columns;
}

int sheetColumnCount(const CsvTable &table)
{
    const QList<int> columns = sheetLineColumns(table);
    return columns.isEmpty() ? 0 : *std::max_element(columns.cbegin(), columns.cend());
}

bool sheetLineHoldsNumber(const QStringList &fields)
{
    return std::any_of(fields.cbegin(), fields.cend(), [](const QString &field) {
        return readSheetCell(field).form == SheetCell::Form::Number;
    });
}

QList<SheetLine> sheetReadingLines(const CsvTable &table)
{
    const QList<int> columns = sheetLineColumns(table);
    QList<SheetLine> lines;
    for (int r = 1; r <= table.rows.size(); ++r) {
        const QStringList fields = table.rows.at(r - 1).mid(0, columns.at(r - 1));
        if (!sheetLineHoldsNumber(fields))
            continue;
        QList<bool> quoted = table.quoted.value(r - 1).mid(0, fields.size());
        quoted.resize(fields.size(), false);
        lines << SheetLine{r, fields, quoted};
    }
    return lines;
}
