#include "readings/sheetlayout.h"

#include <QMap>

#include <algorithm>

namespace {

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

} // namespace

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
    SheetRefusal r;
    if (line > 0) {
        r.reason = Reason::WiderLine;
        r.line = line;
        r.columns = lineColumns.at(line - 1);
        r.remedy.kind = SheetRemedy::Kind::DeleteLineEnd;
        r.remedy.lines = {line};
        r.remedy.keep = takes;
        return r;
    }
    r.reason = Reason::Columns;
    r.columns = width;
    const QList<SheetLine> lines = sheetReadingLines(table);
    r.fewestColumns = width;
    for (const SheetLine &l : lines)
        r.fewestColumns = std::min(r.fewestColumns, int(l.fields.size()));
    if (!lines.isEmpty() && r.fewestColumns == width)
        r.laidOut = CamLayout::fromColumnCount(width + 1);
    return r;
}
