#pragma once
// Readings brought from a spreadsheet into the data window's grid, cell by
// cell over the spreadsheet link: the readings of step r stand in row r of
// the sheet from row 1, and sheet column c goes to grid column c. Only the
// grid changes; the readings file changes when the grid is saved.
//
// Nobody sees the cells of a sheet saved as a file while they come in, so
// the sheet is checked whole before any cell reaches the grid, and a sheet
// that does not fit is refused with what to change: nothing is imported.
// A sheet laid out for another number of passes would put its readings
// into the wrong columns (a two-pass sheet read as one pass puts its A2
// into B1 and drops its B columns): when the sheet can be had whole, it
// must have exactly the reading columns of the grid's layout, the spiral
// column included. And a heading row, a missing, extra or empty line, or
// a cell of text would each turn into readings that look right and are
// not: one line of numbers per step, from step 1 in the first line.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/spreadsheetlink.h"
#include "readings/readingsheet.h"
#include "readings/recordcam.h"

// The sheet columns read for the "Slides" option set: 2 with "1", 8 with
// "4", 4 with "2" or "2-3-4".
int spreadsheetColumns(bool slides1, bool slides4);

// A received cell text as the grid shows it: the reading it holds
// (readSheetCell), or else the number the text starts with (read as a
// grid cell is read on saving, 0 when there is none), as plain digits when
// whole, otherwise with up to fifteen significant digits and "." as
// decimal separator.
QString spreadsheetCellText(const QString &received);

// The message of an import that did not end.
QString spreadsheetImportFailure();
// The message of an import that did not end on the sheet's file: the
// message above, the file and why it could not be opened or read.
QString spreadsheetImportFailure(const SheetFileError &error);
// The message of a sheet whose widest line has other columns than the
// layout's reading columns.
QString spreadsheetColumnsMismatch(int sheetColumns, const CamLayout &layout);
// The message of a sheet whose line `line` has `columns` columns, more
// than the layout's reading columns, which most of its lines have.
QString spreadsheetWiderLine(int line, int columns, const CamLayout &layout);
// The message of a sheet that is no table of readings of `steps` steps.
QString spreadsheetRefused(const SheetRefusal &refusal, int steps);

// What an import came to.
struct SheetImportResult {
    int error = 0;   // the error number that ended it; the cells handed over stay
    QString failure; // then its message
    QString refusal; // the message of a sheet refused whole: no cell was handed over
};

// The import of one data window. The link it holds lives as long as the
// window: the first import opens it and later imports use it, unless the
// sheet name has changed, which opens it anew on the new sheet.
class SpreadsheetImport {
public:
    explicit SpreadsheetImport(std::shared_ptr<SpreadsheetServer> server = nullptr);

    SpreadsheetLink &link() { return link_; }

    using CellSink = std::function<void(int row, int col, const QString &text)>;

    // Requests rows 1 .. steps, columns 1 .. columns of the sheet and hands
    // each cell to put. The sheet is first checked whole when its server
    // gives it whole, and a sheet refused has no cell requested; the first
    // fault found is the one said: a file that is no text, or empty; with a
    // layout, a sheet whose width is not the layout's reading columns; then
    // its cells and lines (sheetRefusal). When the width agrees, the
    // layout's spiral column is read too, from the sheet's last column.
    // Without a layout, or from a sheet that cannot be had whole, only the
    // columns are read. A cell received that is not the one checked (the
    // sheet was saved anew meanwhile) ends the import there. text1 and
    // text2 hold the row and column letters of the cell references when it
    // starts (taken once); each value received goes into both, so they
    // hold the last one when it ends.
    SheetImportResult run(const QString &sheetName, QString &text1, QString &text2, int columns,
                          int steps, const std::optional<CamLayout> &layout, const CellSink &put);

    // The topic for a sheet name: "Excel|" and the name without its
    // leading blanks (trailing ones stay).
    static QString topicFor(const QString &sheetName);

private:
    SpreadsheetLink link_;
};
