#pragma once
// Readings brought from a spreadsheet into the data window's grid, cell by
// cell over the spreadsheet link: the readings of step r stand in row r of
// the sheet from row 1, and sheet column c goes to grid column c. Only the
// grid changes; the readings file changes when the grid is saved.
//
// Nobody sees the cells of a sheet saved as a file while they come in, so
// the sheet is checked whole before any cell reaches the grid, and a sheet
// that does not fit is refused with what to change: nothing is imported.
// Which sheets fit is the readings' one verdict, sheetRefusal(): a sheet
// of another layout, numbers split by the separator, a heading row, a
// missing, extra or empty line, or a cell of text would each turn into
// readings that look right and are not. And the grid takes the sheet whole
// or not at all: a sheet saved anew while its cells are read leaves the
// grid as it was.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/spreadsheetlink.h"
#include "readings/readingsheet.h"
#include "readings/sheetmessages.h"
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

// What an import came to.
struct SheetImportResult {
    int error = 0;   // the error number that ended it; the cells handed over stay
    QString failure; // then its message
    // The message of a sheet refused whole, or saved anew while it was
    // read: no cell was handed over.
    QString refusal;
};

// The import of one data window. The link it holds lives as long as the
// window: the first import opens it and later imports use it, unless the
// sheet name has changed, which opens it anew on the new sheet.
class SpreadsheetImport {
public:
    explicit SpreadsheetImport(std::shared_ptr<SpreadsheetServer> server = nullptr);

    SpreadsheetLink &link() { return link_; }

    using CellSink = std::function<void(int row, int col, const QString &text)>;

    // Requests rows 1 .. survey.steps, columns 1 .. columns of the sheet
    // and hands each cell to put. The sheet is first checked whole when its
    // server gives it whole (sheetRefusal() for the survey), and a sheet
    // refused has no cell requested. With a layout, the layout's spiral
    // column is read too, from the sheet's last column. The cells of a
    // sheet checked whole are handed over once all are read, each the cell
    // checked: a sheet saved anew meanwhile hands over none. From a sheet
    // that cannot be had whole, each cell is handed over as it comes, and
    // those come before a failure stay. text1 and text2 hold the row and
    // column letters of the cell references when it starts (taken once);
    // each value received goes into both, so they hold the last one when it
    // ends, unless nothing of a sheet checked whole reached the grid: then
    // they hold the letters again, and the next import reads the sheet.
    SheetImportResult run(const QString &sheetName, QString &text1, QString &text2, int columns,
                          const SheetSurvey &survey, const CellSink &put);

    // The topic for a sheet name: "Excel|" and the name without its
    // leading blanks (trailing ones stay).
    static QString topicFor(const QString &sheetName);

private:
    SpreadsheetLink link_;
};
