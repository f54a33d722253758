#include "readings/readingsheet.h"

#include "readings/sheetframe.h"
#include "readings/sheetlayout.h"
#include "readings/sheetpairs.h"
#include "readings/sheetsplit.h"

#include <algorithm>
#include <cmath>

namespace {

using Reason = SheetRefusal::Reason;
using Remedy = SheetRemedy::Kind;

SheetRefusal refused(Reason reason, Remedy remedy, int line = 0)
{
    SheetRefusal r;
    r.reason = reason;
    r.remedy.kind = remedy;
    r.line = line;
    return r;
}

// The refusal of a "," file whose numbers are, or may be, split: the line
// and its fields, and the save that reads the sheet: without a thousands
// separator where only thousands were split, else with ";" between the
// fields, which no number holds.
SheetRefusal splitRefusal(const CsvTable &table, const SheetSplit &split)
{
    const bool maybe = split.verdict == SheetSplit::Verdict::MaybeSplit;
    SheetRefusal r = refused(maybe ? Reason::MaybeSplit : Reason::SplitNumbers,
                             !maybe && split.thousands ? Remedy::SaveWithoutThousands
                                                       : Remedy::SaveWithSemicolons,
                             split.line);
    r.thousands = !maybe && split.thousands;
    QStringList fields = table.rows.value(split.line - 1);
    for (QString &field : fields)
        field = field.trimmed();
    r.text = fields.join(QLatin1Char(','));
    return r;
}

// The numbers of the lines of readings, as they stand; NaN for a cell
// that is no reading.
SheetNumbers numbersOf(const CsvTable &table)
{
    SheetNumbers numbers;
    for (const SheetLine &line : sheetReadingLines(table)) {
        QList<double> values;
        for (const QString &field : line.fields) {
            const SheetCell cell = readSheetCell(field);
            values << (cell.isReading() ? cell.value : std::nan(""));
        }
        numbers << values;
    }
    return numbers;
}

// Whether the file's numbers hold as readings under the layout.
bool holdAsReadings(const CsvTable &table, const CamLayout &layout)
{
    return sheetPairsHold(numbersOf(table), layout) != PairsHold::No;
}

// The lines and columns that hold no readings. One that the cells below
// name as well, and alike, is left to them: a heading, and a labelled
// total under the steps.
std::optional<SheetRefusal> partsRefusal(const CsvTable &table, const SheetSurvey &survey)
{
    const QList<SheetPart> parts = sheetParts(table, survey, survey.layout.has_value());
    if (parts.isEmpty())
        return std::nullopt;
    SheetRefusal r = refused(Reason::NotReadings, Remedy::Delete);
    r.parts = parts;
    r.remedy = sheetPartsRemedy(parts, table);
    if (parts.size() > 1)
        return r;
    const SheetPart &p = parts.first();
    using Kind = SheetPart::Kind;
    const bool labelledTotal = (p.kind == Kind::Totals || p.kind == Kind::Means)
                               && !p.text.isEmpty() && p.line > survey.steps;
    if (p.kind == Kind::Heading || labelledTotal)
        return std::nullopt;
    r.line = p.line;
    r.text = p.text;
    if (p.column == 1) {
        if (p.kind == Kind::Dates)
            r.reason = Reason::DateColumn;
        else if (p.kind == Kind::PipeDepths)
            r.reason = Reason::DepthColumn;
        else if (p.kind == Kind::StepNumbers)
            r.reason = Reason::StepColumn;
    }
    return r;
}

// Whether the file holds a cell that only an accounting format writes:
// then a number padded with a blank on each side is that format's too.
bool holdsAccountingMarks(const CsvTable &table)
{
    return std::any_of(table.rows.cbegin(), table.rows.cend(), [](const QStringList &row) {
        return std::any_of(row.cbegin(), row.cend(), isAccountingMark);
    });
}

// A line without readings among the lines of readings (empty, or text and
// no number) is deleted only where the file, without such lines, has a
// line for each step. Where it has a line for each step with them, that
// line is a step whose readings are missing: deleted, every step under it
// would be read one step up, and "Step Number" set to the lines left would
// take that for the survey. Otherwise the lines do not tell which it is.
void gapRemedy(SheetRefusal &refusal, int last, int gaps, int steps)
{
    refusal.lines = last;
    if (last - gaps == steps) {
        refusal.remedy.kind = Remedy::Delete;
        refusal.remedy.lines = {refusal.line};
    } else {
        refusal.remedy = SheetRemedy{};
    }
}

// The first cell, line by line, that is no reading, then the lines: a
// line without readings before the last that holds one, and the lines of
// readings against the steps.
std::optional<SheetRefusal> cellsAndLinesRefusal(const CsvTable &table, int steps)
{
    using Form = SheetCell::Form;
    // Whether each line holds a number; the last that does ends the
    // readings.
    QList<bool> holdsNumber;
    int last = 0;
    for (int r = 1; r <= table.rows.size(); ++r) {
        holdsNumber << sheetLineHoldsNumber(table.rows.at(r - 1));
        if (holdsNumber.last())
            last = r;
    }
    const int gaps = int(std::count(holdsNumber.cbegin(), holdsNumber.cbegin() + last, false));
    std::optional<bool> accounting;
    for (int r = 1; r <= table.rows.size(); ++r) {
        const QStringList &row = table.rows.at(r - 1);
        for (qsizetype c = 1; c <= row.size(); ++c) {
            const SheetCell read = readSheetCell(row.at(c - 1));
            if (read.isReading())
                continue;
            SheetRefusal refusal = refused(Reason::NotANumber, Remedy::CorrectFile, r);
            refusal.column = int(c);
            refusal.text = table.cell(r, int(c));
            Form form = read.form;
            if ((form == Form::ThousandsOrDecimal || form == Form::ThousandsSeparator)
                && isPaddedNumber(row.at(c - 1))) {
                if (!accounting)
                    accounting = holdsAccountingMarks(table);
                if (*accounting)
                    form = Form::Accounting;
            }
            switch (form) {
            case Form::ThousandsOrDecimal:
                refusal.orDecimal = true;
                [[fallthrough]];
            case Form::ThousandsSeparator:
                refusal.reason = Reason::ThousandsSeparator;
                refusal.remedy.kind = Remedy::SaveWithoutThousands;
                break;
            case Form::Parentheses:
                refusal.reason = Reason::Parentheses;
                refusal.remedy.kind = Remedy::SavePlainFormat;
                break;
            case Form::Accounting:
                refusal.reason = Reason::Accounting;
                refusal.remedy.kind = Remedy::SavePlainFormat;
                break;
            case Form::SpaceInside:
                refusal.reason = Reason::SpaceInside;
                break;
            default:
                // Text on a line past the steps with no number after it is
                // no reading mistyped: a total or a note under them. A line
                // of text and no number among the readings is a line too
                // many (a mean, a note), not a cell to correct; on the
                // first line it is a heading.
                if (r > 1 && r > steps && r >= last) {
                    refusal.reason = Reason::TextUnderReadings;
                    refusal.remedy.kind = Remedy::Delete;
                    refusal.remedy.lines = {r};
                } else if (!holdsNumber.at(r - 1)) {
                    // A heading, or a line under the readings of fewer
                    // lines than the steps: delete it. Among the lines of
                    // readings, only where the lines tell it is too many.
                    refusal.reason = r > 1 ? Reason::TextLine : Reason::NotANumber;
                    refusal.remedy.kind = Remedy::Delete;
                    refusal.remedy.lines = {r};
                    if (r > 1 && r < last)
                        gapRemedy(refusal, last, gaps, steps);
                }
                break;
            }
            return refusal;
        }
    }
    for (int r = 1; r < last; ++r) {
        if (!holdsNumber.at(r - 1)) {
            SheetRefusal refusal = refused(Reason::EmptyLine, Remedy::CorrectFile, r);
            gapRemedy(refusal, last, gaps, steps);
            return refusal;
        }
    }
    if (last == steps)
        return std::nullopt;
    SheetRefusal refusal = refused(Reason::LineCount, Remedy::ArchiveSetting);
    refusal.lines = last;
    refusal.remedy.steps = last;
    return refusal;
}

// The setting a refusal names, kept only where the file passes the whole
// verdict under it and its numbers there hold as readings.
void checkSetting(SheetRefusal &refusal, const CsvTable &table, const SheetSurvey &survey)
{
    SheetRemedy &remedy = refusal.remedy;
    if (remedy.kind != Remedy::ArchiveSetting)
        return;
    SheetSurvey other = survey;
    if (remedy.layout)
        other.layout = remedy.layout;
    if (remedy.steps > 0)
        other.steps = remedy.steps;
    const std::optional<SheetRefusal> under = sheetRefusal(table, other);
    const bool readings = !other.layout || holdAsReadings(table, *other.layout);
    if (!under && readings)
        return;
    // A layout that the file takes once "Step Number" is set too.
    if (under && readings && remedy.layout && remedy.steps == 0
        && under->reason == Reason::LineCount
        && under->remedy.kind == Remedy::ArchiveSetting) {
        remedy.steps = under->remedy.steps;
        return;
    }
    remedy = SheetRemedy{};
    refusal.laidOut.reset();
}

} // namespace

std::optional<SheetRefusal> sheetRefusal(const CsvTable &table, const SheetSurvey &survey)
{
    if (table.content == CsvTable::Content::NotText)
        return refused(Reason::NotText, Remedy::SaveAsCsv);
    const auto onlyBlanksAndSeparators = [](const QStringList &row) {
        return std::all_of(row.cbegin(), row.cend(),
                           [](const QString &field) { return field.trimmed().isEmpty(); });
    };
    if (survey.steps > 0
        && std::all_of(table.rows.cbegin(), table.rows.cend(), onlyBlanksAndSeparators))
        return refused(Reason::Empty, Remedy::CorrectFile);
    // Numbers split in two by the separator explain any width and any
    // cell: they are said first.
    if (const SheetSplit split = sheetSplit(table); split.verdict != SheetSplit::Verdict::Fields)
        return splitRefusal(table, split);
    // Then what holds no readings, which would be read into the wrong
    // columns or steps anyway.
    if (std::optional<SheetRefusal> parts = partsRefusal(table, survey))
        return parts;
    std::optional<SheetRefusal> cells = cellsAndLinesRefusal(table, survey.steps);
    if (survey.layout) {
        if (std::optional<SheetRefusal> width = sheetWidthRefusal(table, *survey.layout, cells)) {
            if (width->laidOut) {
                width->remedy.kind = Remedy::ArchiveSetting;
                width->remedy.layout = width->laidOut;
            }
            checkSetting(*width, table, survey);
            // A cell that is no reading is mended first where no setting
            // lays the file out: the columns may then be a setting's.
            if (width->reason == Reason::Columns && width->remedy.kind == Remedy::CorrectFile
                && cells && cells->reason != Reason::LineCount)
                return cells;
            return width;
        }
    }
    if (cells)
        checkSetting(*cells, table, survey);
    return cells;
}
