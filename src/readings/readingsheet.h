#pragma once
// Which cells of a spreadsheet are readings, and why a sheet cannot be
// taken for the readings of a survey: one line per step from step 1 in its
// first line, one number per cell. The sheet comes as the spreadsheet link
// read it (CsvTable); nothing here reads a file.
#include <QList>
#include <QString>
#include <optional>

#include "platform/spreadsheetlink.h"

// What the text of a sheet's cell is as a reading. A cell is read as the
// number the sheet showed, or not at all: a spreadsheet writes a number
// with its user's decimal mark ("12,75" where the decimal mark is a comma)
// and, when told to, with a thousands separator ("1.594" or "1,594" for
// 1594). What only a decimal mark can have written is that decimal,
// whatever separates the fields; what a thousands separator may have
// written cannot be told from a decimal, and is no reading.
struct SheetCell {
    enum class Form {
        Empty,              // nothing but blanks: reads as 0
        Number,             // value holds it
        ThousandsOrDecimal, // 1 to 3 digits, "." or ",", 3 digits: 1.594
        ThousandsSeparator, // what only grouping writes: 1.234,5  1 594
        OtherMinus,         // a number whose minus sign is not "-": −35
        SpaceInside,        // a number with a blank inside: 12 34, - 35
        NotANumber,         // text
    };
    Form form = Form::Empty;
    double value = 0.0;

    bool isReading() const { return form == Form::Empty || form == Form::Number; }
};
// The cell's text, blanks around it left out, read as a reading: an
// optional sign, digits with "." or "," as decimal mark, an optional
// exponent ("-1,11E+2"), and nothing else.
SheetCell readSheetCell(const QString &text);

// Why a sheet is no table of readings, one line per step from step 1 in
// its first line: the first fault found, for the operator to mend.
struct SheetRefusal {
    enum class Reason {
        NotText,    // the file holds no text (a spreadsheet's own file, UTF-16)
        Empty,      // no field of the file holds anything but blanks
        NotANumber, // a cell holds text that is not a number
        // a line under the readings of the steps holds text (a total, a note)
        TextUnderReadings,
        // a cell holds a number written with a thousands separator, or one
        // that cannot be told from such a number
        ThousandsSeparator,
        MinusSign,   // a cell holds a number whose minus sign is not "-"
        SpaceInside, // a cell holds a number with a blank inside
        EmptyLine,  // a line without readings before the last line with one
        LineCount,  // lines of readings other than the steps
    };
    Reason reason = Reason::NotText;
    // The line, from 1, of every reason but NotText, Empty and LineCount.
    int line = 0;
    // The column, from 1, and the cell's text, of the reasons of one cell.
    int column = 0;
    QString text;
    // ThousandsSeparator: the text may as well be a decimal (1.594)
    bool orDecimal = false;
    int lines = 0;  // LineCount: the lines of readings the sheet holds
};

// Why the table is no table of readings of `steps` steps, checked in this
// order: not text; no field but blank ones (for one step or more); the
// first cell, line by line, that is no reading (readSheetCell(), which the
// import then reads the cell by); the first line without a reading (blank
// or separators only) before the last line that holds one; and lines of
// readings, up to that last one, other than `steps`. Lines after the last
// reading may be blank or hold separators only.
std::optional<SheetRefusal> sheetRefusal(const CsvTable &table, int steps);
// The columns of each line, every field counted as the lines hold them (an
// empty one at a line's end too); a blank line has none. When every line
// that is not blank ends with a separator, as some programs save every
// line, that last empty field ends the line and is no column: it is left
// out of every line's count.
QList<int> sheetLineColumns(const CsvTable &table);
// The columns of the widest line (sheetLineColumns).
int sheetColumnCount(const CsvTable &table);
