#include "readings/readingsheet.h"

#include "common/numbers.h"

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

} // namespace

SheetCell readSheetCell(const QString &text)
{
    using Form = SheetCell::Form;
    const QString t = text.trimmed();
    const SheetCell written = writtenForm(t);
    if (written.form != Form::NotANumber)
        return written;
    // A number in a form the import does not read is named as such, not
    // taken for text: a minus sign other than "-" (the minus sign, the
    // dashes), or blanks inside.
    static const QRegularExpression otherMinus(
        QStringLiteral("^[\\x{2212}\\x{2012}\\x{2013}\\x{2014}\\x{FE63}\\x{FF0D}]"));
    if (otherMinus.match(t).hasMatch()
        && writtenForm(QLatin1Char('-') + t.mid(1)).form != Form::NotANumber)
        return {Form::OtherMinus, 0.0};
    static const QRegularExpression blanks(
        QStringLiteral("[ \\x{00A0}\\x{202F}\\x{2009}]"));
    if (const QString joined = QString(t).remove(blanks);
        joined != t && writtenForm(joined).form != Form::NotANumber)
        return {Form::SpaceInside, 0.0};
    return written;
}

std::optional<SheetRefusal> sheetRefusal(const CsvTable &table, int steps)
{
    using Reason = SheetRefusal::Reason;
    using Form = SheetCell::Form;
    SheetRefusal refused;
    if (table.content == CsvTable::Content::NotText) {
        refused.reason = Reason::NotText;
        return refused;
    }
    const auto blank = [](const QStringList &row) {
        return std::all_of(row.cbegin(), row.cend(),
                           [](const QString &field) { return field.trimmed().isEmpty(); });
    };
    if (steps > 0 && std::all_of(table.rows.cbegin(), table.rows.cend(), blank)) {
        refused.reason = Reason::Empty;
        return refused;
    }
    // Whether each line holds a number; the last that does ends the
    // readings.
    QList<bool> holdsNumber;
    int last = 0;
    for (int r = 1; r <= table.rows.size(); ++r) {
        bool holds = false;
        for (qsizetype c = 1; c <= table.rows.at(r - 1).size() && !holds; ++c)
            holds = readSheetCell(table.cell(r, int(c))).form == Form::Number;
        holdsNumber << holds;
        if (holds)
            last = r;
    }
    for (int r = 1; r <= table.rows.size(); ++r) {
        for (qsizetype c = 1; c <= table.rows.at(r - 1).size(); ++c) {
            const QString t = table.cell(r, int(c));
            const SheetCell read = readSheetCell(t);
            if (read.isReading())
                continue;
            refused.line = r;
            refused.column = int(c);
            refused.text = t;
            switch (read.form) {
            case Form::ThousandsOrDecimal:
                refused.orDecimal = true;
                [[fallthrough]];
            case Form::ThousandsSeparator:
                refused.reason = Reason::ThousandsSeparator;
                break;
            case Form::OtherMinus:
                refused.reason = Reason::MinusSign;
                break;
            case Form::SpaceInside:
                refused.reason = Reason::SpaceInside;
                break;
            default:
                // Text on a line past the steps with no number after it is
                // no reading mistyped: a total or a note under them.
                refused.reason = r > 1 && r > steps && r >= last ? Reason::TextUnderReadings
                                                                 : Reason::NotANumber;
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

QList<int> sheetLineColumns(const CsvTable &table)
{
    const auto blank = [](const QStringList &row) {
        return row.size() == 1 && row.first().isEmpty();
    };
    bool everyRowEndsWithASeparator = false;
    for (const QStringList &row : table.rows) {
        if (blank(row))
            continue;
        if (row.size() < 2 || !row.last().isEmpty()) {
            everyRowEndsWithASeparator = false;
            break;
        }
        everyRowEndsWithASeparator = true;
    }
    QList<int> columns;
    for (const QStringList &row : table.rows)
        columns << (blank(row) ? 0 : int(row.size()) - (everyRowEndsWithASeparator ? 1 : 0));
    return columns;
}

int sheetColumnCount(const CsvTable &table)
{
    const QList<int> columns = sheetLineColumns(table);
    return columns.isEmpty() ? 0 : *std::max_element(columns.cbegin(), columns.cend());
}
