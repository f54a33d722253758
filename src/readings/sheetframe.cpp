#include "readings/sheetframe.h"

#include "readings/sheetpairs.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const double noNumber = std::nan("");

// The spreadsheets' date numbers of the days from 1 January 1990 to the
// last day of 2099: out of a reading's 16 bits, and the dates of surveys.
constexpr double firstDateNumber = 32874.0;
constexpr double endDateNumber = 73051.0;

// A date as spreadsheets write one: day, month and year (or the year
// first) set apart by "/", "." or "-", maybe with the time after it.
bool isDate(const QString &text)
{
    static const QRegularExpression date(QStringLiteral(
        "^\\d{1,4}[/.-]\\d{1,2}[/.-]\\d{1,4}(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?(?: ?[AaPp][Mm])?)?$"));
    return date.match(text.trimmed()).hasMatch();
}

// The cell as a number; NaN when it holds none (an empty cell too).
double numberOf(const QString &field)
{
    const SheetCell cell = readSheetCell(field);
    return cell.form == SheetCell::Form::Number ? cell.value : noNumber;
}

// The decimals the cell shows: its digits after the decimal mark.
int decimalsShown(const QString &field)
{
    const QString t = sheetCellText(field);
    const qsizetype mark = std::max(t.indexOf(QLatin1Char('.')), t.indexOf(QLatin1Char(',')));
    if (mark < 0)
        return 0;
    qsizetype digits = 0;
    while (mark + 1 + digits < t.size() && t.at(mark + 1 + digits).isDigit())
        ++digits;
    return int(digits);
}

QList<double> columnOf(const QList<SheetLine> &lines, int column)
{
    QList<double> values;
    for (const SheetLine &line : lines)
        values << numberOf(line.fields.value(column - 1));
    return values;
}

bool allNumbers(const QList<double> &values)
{
    return std::none_of(values.cbegin(), values.cend(), [](double v) { return std::isnan(v); });
}

SheetPart part(SheetPart::Kind kind, int line, int column, const QString &text)
{
    SheetPart p;
    p.kind = kind;
    p.line = line;
    p.column = column;
    p.text = text.trimmed();
    return p;
}

// Whether the values are the pipe's depths as the sheet shows them: to
// its decimals, within a quarter of a step, or to whole metres in a format
// without decimals (0.5, 1, 1.5 shown as 1, 1, 2).
bool arePipeDepths(const QList<double> &values, const SheetSurvey &survey)
{
    if (survey.stepLength <= 0.0)
        return false;
    for (qsizetype k = 0; k < values.size(); ++k) {
        const double depth = survey.firstDepth + double(k) * survey.stepLength;
        const double off = std::abs(values.at(k) - depth);
        const bool shown = off <= survey.stepLength / 4.0
                           || (values.at(k) == std::round(values.at(k)) && off <= 0.5);
        if (!shown)
            return false;
    }
    return true;
}

bool areStepNumbers(const QList<double> &values)
{
    for (qsizetype k = 0; k < values.size(); ++k) {
        if (values.at(k) != double(k + 1))
            return false;
    }
    return true;
}

// The last line, when it holds the sums or the means of the lines of
// readings above it, in every column where it holds a number: the sums
// within half a unit of what each cell shows, the means within half a
// unit of what the line shows. Two columns or more, one at least telling
// (a sum other than 0, a column whose numbers differ), and three lines
// above it: the sum of two lines may well be the readings of a third
// (120, 240, 360).
std::optional<SheetPart> totalsOf(const QList<SheetLine> &lines)
{
    if (lines.size() < 4)
        return std::nullopt;
    const SheetLine &last = lines.last();
    const QList<SheetLine> above = lines.mid(0, lines.size() - 1);
    QString label;
    int numbers = 0;
    bool sums = true, means = true, sumTells = false, meanTells = false;
    for (qsizetype c = 0; c < last.fields.size(); ++c) {
        const SheetCell cell = readSheetCell(last.fields.at(c));
        if (cell.form == SheetCell::Form::NotANumber && label.isEmpty())
            label = last.fields.at(c).trimmed();
        if (cell.form != SheetCell::Form::Number)
            continue;
        ++numbers;
        double sum = 0.0;
        int shown = decimalsShown(last.fields.at(c));
        QList<double> values;
        for (const SheetLine &line : above) {
            const SheetCell v = readSheetCell(line.fields.value(c));
            if (!v.isReading())
                return std::nullopt;
            sum += v.value;
            values << v.value;
            shown = std::max(shown, decimalsShown(line.fields.value(c)));
        }
        const double unit = std::pow(10.0, -double(shown));
        const double mean = sum / double(above.size());
        sums = sums && std::abs(cell.value - sum) <= 0.5 * unit * double(above.size() + 1);
        means = means
                && std::abs(cell.value - mean)
                       <= 0.5 * std::pow(10.0, -double(decimalsShown(last.fields.at(c))));
        sumTells = sumTells || std::abs(sum) > 0.5 * unit * double(above.size() + 1);
        meanTells = meanTells
                    || std::any_of(values.cbegin(), values.cend(),
                                   [&values](double v) { return v != values.first(); });
    }
    if (numbers < 2)
        return std::nullopt;
    if (sums && sumTells)
        return part(SheetPart::Kind::Totals, last.line, 0, label);
    if (means && meanTells)
        return part(SheetPart::Kind::Means, last.line, 0, label);
    return std::nullopt;
}

// The first columns that hold no readings, judged on the lines of
// readings (a line of totals left out): dates on every line; or, on three
// lines or more, the pipe's depths or the step numbers; or, on four lines
// or more, numbers stepping by one amount, unless every column after them
// steps too (then nothing tells them from readings), or they make a pair
// holding steadily with the next column, as readings of a pipe bending
// evenly do. Two columns at least are left for readings.
QList<SheetPart> firstColumns(const QList<SheetLine> &lines, const SheetSurvey &survey,
                              int width)
{
    QList<SheetPart> parts;
    if (lines.isEmpty())
        return parts;
    const SheetLine &first = lines.first();
    for (int c = 1; c <= width - 2; ++c) {
        const QString cell = first.fields.value(c - 1);
        if (std::all_of(lines.cbegin(), lines.cend(),
                        [c](const SheetLine &l) { return isDate(l.fields.value(c - 1)); })) {
            parts << part(SheetPart::Kind::Dates, first.line, c, cell);
            continue;
        }
        const QList<double> values = columnOf(lines, c);
        if (!allNumbers(values))
            break;
        if (std::all_of(values.cbegin(), values.cend(), [](double v) {
                return v >= firstDateNumber && v < endDateNumber;
            })) {
            parts << part(SheetPart::Kind::DateNumbers, first.line, c, cell);
            continue;
        }
        // Numbers counting the steps or their depths are told only on
        // three lines or more: a survey's first readings may be near 0
        // and grow by one from a step to the next.
        if (lines.size() < 3)
            break;
        if (arePipeDepths(values, survey)) {
            SheetPart p = part(SheetPart::Kind::PipeDepths, first.line, c, cell);
            p.step = survey.stepLength;
            parts << p;
            continue;
        }
        if (areStepNumbers(values)) {
            parts << part(SheetPart::Kind::StepNumbers, first.line, c, cell);
            continue;
        }
        // Numbers stepping by an amount of their own are told on four
        // lines or more: any three readings of a smooth curve step alike.
        const std::optional<double> step =
            lines.size() >= 4 ? sheetSteppingBy(values) : std::nullopt;
        if (!step)
            break;
        bool othersStep = true;
        for (int other = c + 1; other <= width && othersStep; ++other) {
            const QList<double> v = columnOf(lines, other);
            othersStep = !allNumbers(v) || sheetSteppingBy(v).has_value();
        }
        if (othersStep || pairHoldsSteadily(values, columnOf(lines, c + 1)))
            break;
        SheetPart p = part(SheetPart::Kind::Depths, first.line, c, cell);
        p.step = *step;
        parts << p;
    }
    return parts;
}

// A column of text beside the readings: after the last column that holds
// a number, a column where a line holds text, which more than one line
// has (a note on one line alone, the others narrower, is that line's).
std::optional<SheetPart> noteColumn(const CsvTable &table, const QList<SheetLine> &lines)
{
    int lastNumber = 0;
    for (const SheetLine &line : lines) {
        for (qsizetype c = 0; c < line.fields.size(); ++c) {
            if (readSheetCell(line.fields.at(c)).form == SheetCell::Form::Number)
                lastNumber = std::max(lastNumber, int(c + 1));
        }
    }
    const QList<int> widths = sheetLineColumns(table);
    const int width = sheetColumnCount(table);
    for (int c = lastNumber + 1; c <= width; ++c) {
        const auto having = std::count_if(widths.cbegin(), widths.cend(),
                                          [c](int w) { return w >= c; });
        if (having < 2)
            continue;
        for (const SheetLine &line : lines) {
            const QString field = line.fields.value(c - 1);
            if (readSheetCell(field).form == SheetCell::Form::NotANumber)
                return part(SheetPart::Kind::Note, line.line, c, field);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<double> sheetSteppingBy(const QList<double> &values)
{
    const qsizetype n = values.size();
    if (n < 3 || !allNumbers(values))
        return std::nullopt;
    double meanK = 0.0, meanV = 0.0;
    for (qsizetype k = 0; k < n; ++k) {
        meanK += double(k);
        meanV += values.at(k);
    }
    meanK /= double(n);
    meanV /= double(n);
    double covariance = 0.0, variance = 0.0;
    for (qsizetype k = 0; k < n; ++k) {
        covariance += (double(k) - meanK) * (values.at(k) - meanV);
        variance += (double(k) - meanK) * (double(k) - meanK);
    }
    const double step = covariance / variance;
    if (std::abs(step) < 1e-9)
        return std::nullopt;
    const double first = meanV - step * meanK;
    for (qsizetype k = 0; k < n; ++k) {
        if (std::abs(values.at(k) - (first + step * double(k))) > std::abs(step) / 4.0 + 1e-9)
            return std::nullopt;
    }
    return step;
}

QList<SheetPart> sheetParts(const CsvTable &table, const SheetSurvey &survey, bool columns)
{
    QList<SheetPart> parts;
    QList<SheetLine> lines = sheetReadingLines(table);
    if (lines.isEmpty())
        return parts;
    // Lines of text over the first line of readings.
    for (int r = 1; r < lines.first().line; ++r) {
        const QStringList &row = table.rows.at(r - 1);
        const auto text = std::find_if(row.cbegin(), row.cend(), [](const QString &field) {
            return !field.trimmed().isEmpty();
        });
        if (text != row.cend())
            parts << part(SheetPart::Kind::Heading, r, 0, *text);
    }
    const std::optional<SheetPart> totals = totalsOf(lines);
    if (totals)
        lines.removeLast();
    if (columns)
        parts << firstColumns(lines, survey, sheetColumnCount(table));
    if (const std::optional<SheetPart> note = noteColumn(table, lines))
        parts << *note;
    if (totals)
        parts << *totals;
    return parts;
}

SheetRemedy sheetPartsRemedy(const QList<SheetPart> &parts, const CsvTable &table)
{
    SheetRemedy remedy;
    remedy.kind = SheetRemedy::Kind::Delete;
    for (const SheetPart &p : parts) {
        if (p.isLine()) {
            remedy.lines << p.line;
        } else if (p.kind == SheetPart::Kind::Note) {
            for (int c = p.column; c <= sheetColumnCount(table); ++c)
                remedy.columns << c;
        } else {
            remedy.columns << p.column;
        }
    }
    return remedy;
}
