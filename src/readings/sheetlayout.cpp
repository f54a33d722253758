#include "readings/sheetlayout.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// A date as spreadsheets write one: day, month and year (or the year
// first) set apart by "/", "." or "-", maybe with the time after it.
bool isDate(const QString &text)
{
    static const QRegularExpression date(QStringLiteral(
        "^\\d{1,4}[/.-]\\d{1,2}[/.-]\\d{1,4}(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?(?: ?[AaPp][Mm])?)?$"));
    return date.match(text.trimmed()).hasMatch();
}

// The line, from 1, of the first of lines of `lineColumns` columns each
// (0 for a blank one) that is wider than `columns` when most lines are
// `columns` wide, as when a separator too many ends one line; 0 when there
// is none.
int widerLine(const QList<int> &lineColumns, int columns)
{
    QMap<int, int> linesOfWidth;
    for (const int width : lineColumns) {
        if (width > 0)
            ++linesOfWidth[width];
    }
    for (auto it = linesOfWidth.cbegin(); it != linesOfWidth.cend(); ++it) {
        if (it.value() > linesOfWidth.value(columns))
            return 0;
    }
    for (int line = 1; line <= lineColumns.size(); ++line) {
        if (lineColumns.at(line - 1) > columns)
            return line;
    }
    return 0;
}

SheetRefusal refusal(SheetRefusal::Reason reason, int line, const QString &text = QString())
{
    SheetRefusal r;
    r.reason = reason;
    r.line = line;
    r.text = text;
    return r;
}

} // namespace

std::optional<SheetRefusal> sheetFirstColumnRefusal(const CsvTable &table,
                                                    const SheetSurvey &survey)
{
    using Reason = SheetRefusal::Reason;
    const QList<SheetLine> lines = sheetReadingLines(table);
    if (lines.isEmpty())
        return std::nullopt;
    const SheetLine &first = lines.first();
    const QString firstCell = first.fields.value(0).trimmed();
    if (std::all_of(lines.cbegin(), lines.cend(),
                    [](const SheetLine &l) { return isDate(l.fields.value(0)); }))
        return refusal(Reason::DateColumn, first.line, firstCell);
    // Numbers counting the steps or their depths are told only on three
    // lines or more: a survey's first readings may be near 0 and grow by
    // one from a step to the next.
    if (lines.size() < 3)
        return std::nullopt;
    bool depths = survey.stepLength > 0.0;
    bool steps = true;
    for (qsizetype k = 0; k < lines.size() && (depths || steps); ++k) {
        const SheetCell cell = readSheetCell(lines.at(k).fields.value(0));
        if (cell.form != SheetCell::Form::Number)
            return std::nullopt;
        // The depth as the sheet shows it: to its decimals, within a
        // quarter of a step, or to whole metres in a format without
        // decimals (0.5, 1, 1.5 shown as 1, 1, 2).
        const double depth = survey.firstDepth + double(k) * survey.stepLength;
        const double off = std::abs(cell.value - depth);
        depths = depths
                 && (off <= survey.stepLength / 4.0
                     || (cell.value == std::round(cell.value) && off <= 0.5));
        steps = steps && cell.value == double(k + 1);
    }
    if (depths)
        return refusal(Reason::DepthColumn, first.line, firstCell);
    if (steps)
        return refusal(Reason::StepColumn, first.line, firstCell);
    return std::nullopt;
}

SheetRefusal splitNumbersRefusal(const CsvTable &table, int line)
{
    QStringList fields = table.rows.value(line - 1);
    for (QString &field : fields)
        field = field.trimmed();
    return refusal(SheetRefusal::Reason::SplitNumbers, line, fields.join(QLatin1Char(',')));
}

std::optional<SheetRefusal> sheetWidthRefusal(const CsvTable &table, const CamLayout &layout,
                                              const std::optional<SheetRefusal> &cells)
{
    using Reason = SheetRefusal::Reason;
    const int takes = layout.columnCount() - 1;
    const int width = sheetColumnCount(table);
    if (width == takes)
        return std::nullopt;
    const QList<int> lineColumns = sheetLineColumns(table);
    const int line = widerLine(lineColumns, takes);
    if (line > 0 && cells && cells->line == line && cells->column <= takes)
        return cells;
    if (line > 0) {
        SheetRefusal r = refusal(Reason::WiderLine, line);
        r.columns = lineColumns.at(line - 1);
        return r;
    }
    SheetRefusal r = refusal(Reason::Columns, 0);
    r.columns = width;
    const QList<SheetLine> lines = sheetReadingLines(table);
    r.fewestColumns = width;
    for (const SheetLine &l : lines)
        r.fewestColumns = std::min(r.fewestColumns, int(l.fields.size()));
    if (!lines.isEmpty() && r.fewestColumns == width)
        r.laidOut = CamLayout::fromColumnCount(width + 1);
    return r;
}
