#include "readings/spreadsheetimport.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <QDir>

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

namespace {
// A cell read that is not the cell checked.
struct SheetChanged {};
} // namespace

SheetImportResult SpreadsheetImport::run(const QString &sheetName, QString &text1,
                                         QString &text2, int columns, const SheetSurvey &survey,
                                         const CellSink &put)
{
    const QString rowLetter = text1;
    const QString colLetter = text2;
    SheetImportResult result;
    bool checkedWhole = false;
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
        // The sheet is judged whole before any cell is read.
        const std::optional<CsvTable> table = link_.sheetTable();
        checkedWhole = table.has_value();
        if (table) {
            if (const std::optional<SheetRefusal> refusal = sheetRefusal(*table, survey)) {
                result.refusal = spreadsheetRefused(*refusal, survey);
                return result;
            }
        }
        // Laid out as the grid shows it, the sheet carries the spiral
        // readings in its last column; left out, the grid would keep spiral
        // values that are not this sheet's.
        const int spiralColumn = table && survey.layout ? survey.layout->spiralColumn() : 0;
        struct Cell {
            int row;
            int col;
            QString text;
        };
        QList<Cell> read;
        const auto request = [&](int r, int c) {
            const QString item = rowLetter + QString::number(r) + colLetter + QString::number(c);
            text1 = link_.linkRequest(item);
            text2 = text1;
            if (!table) {
                put(r, c, spreadsheetCellText(text2));
                return;
            }
            // Each cell read is the cell checked: a sheet saved anew while
            // it is read holds cells nobody checked.
            if (text1 != table->cell(r, c))
                throw SheetChanged();
            read << Cell{r, c, spreadsheetCellText(text2)};
        };
        for (int r = 1; r <= survey.steps; ++r) {
            for (int c = 1; c <= columns; ++c)
                request(r, c);
            if (spiralColumn > 0)
                request(r, spiralColumn);
        }
        for (const Cell &cell : read)
            put(cell.row, cell.col, cell.text);
    } catch (const SheetChanged &) {
        result.refusal = spreadsheetChanged();
    } catch (const SheetFileError &e) {
        result.error = e.number();
        result.failure = spreadsheetImportFailure(e);
    } catch (const VbError &e) {
        result.error = e.number();
        result.failure = spreadsheetImportFailure();
    }
    // Nothing of a sheet checked whole has reached the grid: the row and
    // column letters are put back, so that "Import" reads the sheet again.
    if (checkedWhole && (result.error != 0 || !result.refusal.isEmpty())) {
        text1 = rowLetter;
        text2 = colLetter;
    }
    return result;
}
