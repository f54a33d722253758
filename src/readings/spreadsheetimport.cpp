#include "readings/spreadsheetimport.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include <cmath>

int spreadsheetColumns(bool slides1, bool slides4)
{
    if (slides1)
        return 2;
    if (slides4)
        return 8;
    return 4;
}

QString spreadsheetCellText(const QString &received)
{
    // A sheet checked whole holds readings only, and each is read here by
    // the rule it was checked by; from a sheet that cannot be checked any
    // other text is read as a grid cell is.
    const SheetCell cell = readSheetCell(received);
    const double v = cell.form == SheetCell::Form::Number ? cell.value : Val(received);
    if (v == 0.0 || !std::isfinite(v))
        return QStringLiteral("0");
    return QString::number(v, 'G', 15);
}

QString spreadsheetImportFailure()
{
    return QStringLiteral("Attention acquisition has not ended correctly, control that Excel is "
                          "open and that the name of the sheet is correct.");
}

QString spreadsheetImportFailure(const SheetFileError &error)
{
    if (error.file.isEmpty())
        return spreadsheetImportFailure()
               + QStringLiteral("\n\nNo sheet name has been given: type the CSV file's name or "
                                "path.");
    return spreadsheetImportFailure()
           + QStringLiteral("\n\nThe file \"%1\" cannot be %2: %3.")
                 .arg(QDir::toNativeSeparators(error.file),
                      error.step == SheetFileError::Step::Open ? QStringLiteral("opened")
                                                                 : QStringLiteral("read"),
                      errorText(error.fileError));
}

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

QString spreadsheetWiderLine(int line, int columns, const CamLayout &layout)
{
    const int takes = layout.columnCount() - 1;
    const QString slides = QStringLiteral("\"Number of Slides\" %1").arg(layout.passes);
    return QStringLiteral("Line %1 of the file has %2 fields, %3 more than the %4 that the "
                          "survey takes (%5) and that most lines of the file have.\n\nNothing "
                          "has been imported: delete what is too many in that line (a separator "
                          "at its end makes a field too), and import the file again.")
        .arg(QString::number(line), QString::number(columns),
             columns - takes == 1 ? QStringLiteral("one") : QString::number(columns - takes),
             QString::number(takes),
             layout.spiral ? slides + QStringLiteral(" and the spiral column") : slides);
}

QString spreadsheetColumnsMismatch(int sheetColumns, const CamLayout &layout)
{
    const int takes = layout.columnCount() - 1;
    const QString has = sheetColumns == 0   ? QStringLiteral("no column")
                        : sheetColumns == 1 ? QStringLiteral("1 column")
                                            : QStringLiteral("%1 columns").arg(sheetColumns);
    const QString slides = QStringLiteral("\"Number of Slides\" %1").arg(layout.passes);
    if (layout.spiral)
        return QStringLiteral("The file has %1 of readings, the survey takes %2 (%3 and the "
                              "spiral column).\n\nNothing has been imported: set \"Number of "
                              "Slides\" and \"Spiral Sensor\" in the archive window as the file "
                              "is laid out, or correct the file.")
            .arg(has)
            .arg(takes)
            .arg(slides);
    return QStringLiteral("The file has %1 of readings, the survey takes %2 (%3).\n\nNothing has "
                          "been imported: set \"Number of Slides\" in the archive window to the "
                          "passes of the file, or correct the file.")
        .arg(has)
        .arg(takes)
        .arg(slides);
}

namespace {

QString counted(int n, const char *one, const char *many)
{
    if (n == 0)
        return QStringLiteral("no ") + QLatin1String(one);
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// A cell's text as the message shows it: a long one cut short.
QString shown(const QString &text)
{
    constexpr qsizetype longest = 40;
    return text.size() <= longest ? text : text.left(longest) + QStringLiteral("...");
}

// The message of a sheet refused for one cell: its line, column and text,
// what is wrong with it (from the comma after the text), and what to do.
QString cellRefused(const SheetRefusal &refusal, const QString &what, const QString &remedy)
{
    return QStringLiteral("Line %1, column %2 of the file holds \"%3\"%4\n\nNothing has been "
                          "imported: %5, and import the file again.")
        .arg(QString::number(refusal.line), QString::number(refusal.column), shown(refusal.text),
             what, remedy);
}

} // namespace

QString spreadsheetRefused(const SheetRefusal &refusal, int steps)
{
    using Reason = SheetRefusal::Reason;
    switch (refusal.reason) {
    case Reason::NotText:
        return QStringLiteral("The file is not a CSV text file: a spreadsheet's own file, or text "
                              "saved as Unicode (UTF-16 or UTF-32), cannot be read.\n\nNothing has "
                              "been imported: save the sheet as CSV, with \";\", \",\" or a tab "
                              "between fields, and import that file.");
    case Reason::Empty:
        return QStringLiteral("The file is empty: it holds no readings.\n\nNothing has been "
                              "imported: check that the sheet name names the file the readings "
                              "were saved in, and import it again.");
    case Reason::NotANumber:
        if (refusal.line == 1)
            return cellRefused(refusal,
                               QStringLiteral(", which is not a number: the first line must hold "
                                              "the readings of step 1."),
                               QStringLiteral("delete a heading row, or correct that cell (a "
                                              "reading is a number; an empty cell reads as 0)"));
        return cellRefused(refusal, QStringLiteral(", which is not a number."),
                           QStringLiteral("correct that cell (a reading is a number; an empty "
                                          "cell reads as 0)"));
    case Reason::TextUnderReadings:
        return cellRefused(refusal,
                           QStringLiteral(", which is not a number, under the readings (\"Step "
                                          "Number\" is %1).")
                               .arg(steps),
                           QStringLiteral("delete that line (the file holds the readings alone, "
                                          "one line per step)"));
    case Reason::MinusSign:
        return cellRefused(refusal,
                           QStringLiteral(", a number whose minus sign is not the \"-\" the "
                                          "import reads."),
                           QStringLiteral("write the minus sign as \"-\""));
    case Reason::SpaceInside:
        return cellRefused(refusal, QStringLiteral(", a number with a space inside."),
                           QStringLiteral("delete the space"));
    case Reason::ThousandsSeparator:
        if (refusal.orDecimal)
            return cellRefused(
                refusal,
                QStringLiteral(", which may be %1 written with a thousands separator or a decimal "
                               "with three decimals: the two cannot be told apart.")
                    .arg(QString(refusal.text).remove(QRegularExpression(QStringLiteral("[.,]")))),
                QStringLiteral("save the numbers without a thousands separator (and a decimal "
                               "with more or fewer than three decimals)"));
        return cellRefused(refusal,
                           QStringLiteral(", a number written with a thousands separator."),
                           QStringLiteral("save the numbers without a thousands separator"));
    case Reason::EmptyLine:
        return QStringLiteral("Line %1 of the file holds no reading, and readings follow it: each "
                              "line holds the readings of one step, step 1 in the first.\n\n"
                              "Nothing has been imported: delete the empty line, or write the "
                              "step's readings into it, and import the file again.")
            .arg(refusal.line);
    case Reason::LineCount:
        break;
    }
    return QStringLiteral("The file has %1 of readings, \"Step Number\" is %2: each step takes "
                          "one line, step 1 the first.\n\nNothing has been imported: correct the "
                          "file, or set \"Step Number\" in the archive window to the steps the "
                          "file holds.")
        .arg(counted(refusal.lines, "line", "lines"))
        .arg(steps);
}

SpreadsheetImport::SpreadsheetImport(std::shared_ptr<SpreadsheetServer> server)
    : link_(std::move(server))
{
}

QString SpreadsheetImport::topicFor(const QString &sheetName)
{
    qsizetype i = 0;
    while (i < sheetName.size() && sheetName.at(i) == QLatin1Char(' '))
        ++i;
    return QStringLiteral("Excel|") + sheetName.mid(i);
}

SheetImportResult SpreadsheetImport::run(const QString &sheetName, QString &text1,
                                         QString &text2, int columns, int steps,
                                         const std::optional<CamLayout> &layout,
                                         const CellSink &put)
{
    const QString rowLetter = text1;
    const QString colLetter = text2;
    SheetImportResult result;
    try {
        // A link left open by an earlier import serves only the sheet it
        // was opened on: another name typed since then is a new link.
        const QString topic = topicFor(sheetName);
        if (link_.isOpen() && link_.openTopic() != topic)
            link_.setLinkMode(SpreadsheetLink::vbLinkNone);
        if (!link_.isOpen()) {
            link_.setLinkTopic(topic);
            link_.setLinkMode(SpreadsheetLink::vbLinkManual);
        }
        // The sheet is judged whole before any cell is read. A file that
        // holds no text, or nothing, has no width worth naming; a sheet of
        // another layout is said before its cells, which would be read into
        // the wrong columns anyway.
        int spiralColumn = 0;
        const std::optional<CsvTable> table = link_.sheetTable();
        if (table) {
            using Reason = SheetRefusal::Reason;
            const std::optional<SheetRefusal> refusal = sheetRefusal(*table, steps);
            if (refusal
                && (refusal->reason == Reason::NotText || refusal->reason == Reason::Empty)) {
                result.refusal = spreadsheetRefused(*refusal, steps);
                return result;
            }
            if (layout) {
                const int takes = layout->columnCount() - 1;
                if (const int width = sheetColumnCount(*table); width != takes) {
                    // A line wider than the others: unless that line holds
                    // what is no reading (a heading, a total), which says
                    // more, the line is said.
                    const QList<int> lineColumns = sheetLineColumns(*table);
                    const int line = widerLine(lineColumns, takes);
                    if (line > 0 && refusal && refusal->line == line)
                        result.refusal = spreadsheetRefused(*refusal, steps);
                    else if (line > 0)
                        result.refusal =
                            spreadsheetWiderLine(line, lineColumns.at(line - 1), *layout);
                    else
                        result.refusal = spreadsheetColumnsMismatch(width, *layout);
                    return result;
                }
                // Laid out as the grid shows it, the sheet carries the
                // spiral readings in its last column; left out, the grid
                // would keep spiral values that are not this sheet's.
                spiralColumn = layout->spiralColumn();
            }
            if (refusal) {
                result.refusal = spreadsheetRefused(*refusal, steps);
                return result;
            }
        }
        const auto request = [&](int r, int c) {
            const QString item = rowLetter + QString::number(r) + colLetter + QString::number(c);
            text1 = link_.linkRequest(item);
            text2 = text1;
            // Each cell read is the cell checked: a sheet saved anew while
            // it is read holds cells nobody checked.
            if (table && text1 != table->cell(r, c))
                throw VbError(LinkErr::Refused,
                              QStringLiteral("The sheet changed while it was being read"));
            put(r, c, spreadsheetCellText(text2));
        };
        for (int r = 1; r <= steps; ++r) {
            for (int c = 1; c <= columns; ++c)
                request(r, c);
            if (spiralColumn > 0)
                request(r, spiralColumn);
        }
    } catch (const SheetFileError &e) {
        result.error = e.number();
        result.failure = spreadsheetImportFailure(e);
    } catch (const VbError &e) {
        result.error = e.number();
        result.failure = spreadsheetImportFailure();
    }
    return result;
}
