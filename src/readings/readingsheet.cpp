#include "readings/readingsheet.h"

#include "common/numbers.h"
#include "readings/sheetlayout.h"
#include "readings/sheetsplit.h"

#include <QRegularExpression>

#include <algorithm>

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
    // or a blank, a no-break space or an apostrophe between the groups
    // (1 594, 1'594) are a thousands separator and nothing else.
    static const QRegularExpression grouped(QStringLiteral(
        "^[+-]?[1-9]\\d{0,2}([.,' \\x{00A0}\\x{202F}\\x{2009}\\x{2019}])\\d{3}"
        "(?:\\1\\d{3})*(?:([.,])\\d+)?$"));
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

// The dashes read as a minus sign: the minus sign itself, which
// spreadsheets write in a negative number shown as the sheet shows it, and
// the dashes a file writes in its place where its character set has no
// minus sign (Windows-1252 has the en dash, 0x96).
bool isMinusDash(QChar c)
{
    switch (c.unicode()) {
    case 0x2212: // minus sign
    case 0x2012: // figure dash
    case 0x2013: // en dash
    case 0x2014: // em dash
    case 0xFE63: // small hyphen-minus
    case 0xFF0D: // fullwidth hyphen-minus
        return true;
    default:
        return false;
    }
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
// digits by the format's fill, or a number padded on both sides with
// blanks, or with hair spaces, as the format aligns its numbers.
bool isAccounting(const QString &raw, const QString &t, bool numberLike)
{
    if (t == QLatin1String("-"))
        return true;
    static const QRegularExpression signApart(QStringLiteral(
        "^[+\\-\\x{2212}\\x{2012}\\x{2013}\\x{2014}\\x{FE63}\\x{FF0D}]\\s{2,}(\\S.*)$"));
    if (const auto m = signApart.match(t); m.hasMatch())
        return writtenForm(m.captured(1)).form != SheetCell::Form::NotANumber;
    const bool padded = !raw.isEmpty() && raw.front().isSpace() && raw.back().isSpace();
    return numberLike && (padded || raw.contains(QChar(0x200A)));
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

} // namespace

QString sheetCellText(const QString &text)
{
    return withPlainMinus(text.trimmed());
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
    if (parenthesised)
        return {Form::Parentheses, 0.0};
    static const QRegularExpression blanks(
        QStringLiteral("[ \\x{00A0}\\x{202F}\\x{2009}]"));
    if (const QString joined = QString(t).remove(blanks);
        joined != t && writtenForm(withPlainMinus(joined)).form != Form::NotANumber)
        return {Form::SpaceInside, 0.0};
    return written;
}

namespace {

// The first cell, line by line, that is no reading, then the lines: a
// line without readings before the last that holds one, and the lines of
// readings against the steps.
std::optional<SheetRefusal> cellsAndLinesRefusal(const CsvTable &table, int steps)
{
    using Reason = SheetRefusal::Reason;
    using Form = SheetCell::Form;
    SheetRefusal refused;
    // Whether each line holds a number; the last that does ends the
    // readings.
    QList<bool> holdsNumber;
    int last = 0;
    for (int r = 1; r <= table.rows.size(); ++r) {
        const QStringList &row = table.rows.at(r - 1);
        const bool holds = std::any_of(row.cbegin(), row.cend(), [](const QString &field) {
            return readSheetCell(field).form == Form::Number;
        });
        holdsNumber << holds;
        if (holds)
            last = r;
    }
    for (int r = 1; r <= table.rows.size(); ++r) {
        const QStringList &row = table.rows.at(r - 1);
        for (qsizetype c = 1; c <= row.size(); ++c) {
            const SheetCell read = readSheetCell(row.at(c - 1));
            if (read.isReading())
                continue;
            refused.line = r;
            refused.column = int(c);
            refused.text = table.cell(r, int(c));
            switch (read.form) {
            case Form::ThousandsOrDecimal:
                refused.orDecimal = true;
                [[fallthrough]];
            case Form::ThousandsSeparator:
                refused.reason = Reason::ThousandsSeparator;
                break;
            case Form::Parentheses:
                refused.reason = Reason::Parentheses;
                break;
            case Form::Accounting:
                refused.reason = Reason::Accounting;
                break;
            case Form::SpaceInside:
                refused.reason = Reason::SpaceInside;
                break;
            default:
                // Text on a line past the steps with no number after it is
                // no reading mistyped: a total or a note under them. A line
                // of text and no number among the readings is a line too
                // many (a mean, a note), not a cell to correct; on the
                // first line it is a heading.
                if (r > 1 && r > steps && r >= last)
                    refused.reason = Reason::TextUnderReadings;
                else if (r > 1 && !holdsNumber.at(r - 1))
                    refused.reason = Reason::TextLine;
                else
                    refused.reason = Reason::NotANumber;
                break;
            }
            return refused;
        }
    }
    for (int r = 1; r < last; ++r) {
        if (!holdsNumber.at(r - 1)) {
            refused.reason = Reason::EmptyLine;
            refused.line = r;
            return refused;
        }
    }
    if (last == steps)
        return std::nullopt;
    refused.reason = Reason::LineCount;
    refused.lines = last;
    return refused;
}

} // namespace

std::optional<SheetRefusal> sheetRefusal(const CsvTable &table, const SheetSurvey &survey)
{
    using Reason = SheetRefusal::Reason;
    SheetRefusal refused;
    if (table.content == CsvTable::Content::NotText) {
        refused.reason = Reason::NotText;
        return refused;
    }
    const auto onlyBlanksAndSeparators = [](const QStringList &row) {
        return std::all_of(row.cbegin(), row.cend(),
                           [](const QString &field) { return field.trimmed().isEmpty(); });
    };
    if (survey.steps > 0
        && std::all_of(table.rows.cbegin(), table.rows.cend(), onlyBlanksAndSeparators)) {
        refused.reason = Reason::Empty;
        return refused;
    }
    // Numbers split in two by the separator explain any width and any
    // cell: they are said first.
    if (const std::optional<int> line = sheetSplitNumbers(table))
        return splitNumbersRefusal(table, *line);
    if (const std::optional<int> line = sheetSplitSeems(table))
        return splitNumbersRefusal(table, *line);
    const std::optional<SheetRefusal> cells = cellsAndLinesRefusal(table, survey.steps);
    if (survey.layout) {
        // A sheet of another layout is said before its cells, which would
        // be read into the wrong columns anyway.
        if (std::optional<SheetRefusal> column = sheetFirstColumnRefusal(table, survey))
            return column;
        if (std::optional<SheetRefusal> width = sheetWidthRefusal(table, *survey.layout, cells))
            return width;
    }
    return cells;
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

QList<SheetLine> sheetReadingLines(const CsvTable &table)
{
    const QList<int> columns = sheetLineColumns(table);
    QList<SheetLine> lines;
    for (int r = 1; r <= table.rows.size(); ++r) {
        const QStringList fields = table.rows.at(r - 1).mid(0, columns.at(r - 1));
        if (std::any_of(fields.cbegin(), fields.cend(), [](const QString &field) {
                return readSheetCell(field).form == SheetCell::Form::Number;
            }))
            lines << SheetLine{r, fields};
    }
    return lines;
}
