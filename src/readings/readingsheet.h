#pragma once
// Which cells of a spreadsheet are readings, and why a sheet cannot be
// taken for the readings of a survey: one line per step from step 1 in its
// first line, one number per cell. The sheet comes as the spreadsheet link
// read it (CsvTable); nothing here reads a file.
#include <QList>
#include <QString>
#include <optional>

#include "platform/spreadsheetlink.h"
#include "readings/recordcam.h"

// What the text of a sheet's cell is as a reading. A cell is read as the
// number the sheet showed, or not at all: a spreadsheet writes a number
// with its user's decimal mark ("12,75" where the decimal mark is a comma)
// and, when told to, with a thousands separator ("1.594" or "1,594" for
// 1594). What only a decimal mark can have written is that decimal,
// whatever separates the fields; what a thousands separator may have
// written cannot be told from a decimal, and is no reading. The minus
// sign U+2212, which spreadsheets write in a number shown as the sheet
// shows it, and the dashes a file writes in its place (the en dash of
// Windows-1252 …) are a minus sign before a number.
struct SheetCell {
    enum class Form {
        Empty,              // nothing but blanks: reads as 0
        Number,             // value holds it
        ThousandsOrDecimal, // 1 to 3 digits, "." or ",", 3 digits: 1.594
        ThousandsSeparator, // what only grouping writes: 1.234,5  1 594
        Parentheses,        // a negative number in parentheses: (202)
        Accounting,         // an accounting format's cell: padded, "-" for 0
        SpaceInside,        // a number with a blank inside: 12 34, - 35
        NotANumber,         // text
    };
    Form form = Form::Empty;
    double value = 0.0;

    bool isReading() const { return form == Form::Empty || form == Form::Number; }
};
// The cell's text as the file holds it, blanks around it left out, read as
// a reading: an optional sign, digits with "." or "," as decimal mark, an
// optional exponent ("-1,11E+2"), and nothing else. The blanks around it
// tell an accounting format's padding.
SheetCell readSheetCell(const QString &text);
// The cell's text as readSheetCell() reads it: without the blanks around
// it, and "-" for a dash that stands as the sign of a number or of its
// exponent.
QString sheetCellText(const QString &text);

// The survey a sheet is read for: its steps, the grid's layout (none: the
// sheet's width is not judged), and the pipe's depths, which a first
// column of the sheet may hold.
struct SheetSurvey {
    int steps = 0;
    std::optional<CamLayout> layout;
    double firstDepth = 0.0; // metres, of step 1
    double stepLength = 0.0; // metres between two steps; 0: not known
};

// Why a sheet is no table of readings, one line per step from step 1 in
// its first line: the first fault found, for the operator to mend.
struct SheetRefusal {
    enum class Reason {
        NotText, // the file holds no text (a spreadsheet's own file, UTF-16)
        Empty,   // no field of the file holds anything but blanks
        // the file separates its fields with "," and its numbers hold a ","
        // too, which splits each in two fields
        SplitNumbers,
        // the first column holds no readings but the steps' dates, the
        // pipe's depths or the step numbers
        DateColumn,
        DepthColumn,
        StepColumn,
        Columns,   // the lines have other columns than the survey takes
        WiderLine, // a line has more fields than the survey's, which most lines have
        NotANumber, // a cell holds text that is not a number
        TextLine,   // a line among the readings holds text and no reading
        // a line under the readings of the steps holds text (a total, a note)
        TextUnderReadings,
        // a cell holds a number written with a thousands separator, or one
        // that cannot be told from such a number
        ThousandsSeparator,
        Parentheses, // a cell holds a negative number in parentheses
        Accounting,  // a cell holds a number in an accounting format
        SpaceInside, // a cell holds a number with a blank inside
        EmptyLine,   // a line without readings before the last line with one
        LineCount,   // lines of readings other than the steps
    };
    Reason reason = Reason::NotText;
    // The line, from 1: of the reasons of one line or one cell, and of
    // SplitNumbers and the first column's reasons, the first line that
    // shows it.
    int line = 0;
    // The column, from 1, and the cell's text, of the reasons of one cell;
    // the line's fields, "," between them, of SplitNumbers; the first
    // column's cell of DateColumn, DepthColumn and StepColumn.
    int column = 0;
    QString text;
    // ThousandsSeparator: the text may as well be a decimal (1.594)
    bool orDecimal = false;
    int lines = 0; // LineCount: the lines of readings the sheet holds
    // Columns: the columns of the widest line, and of the narrowest line
    // that holds a reading; WiderLine: the fields of its line.
    int columns = 0;
    int fewestColumns = 0;
    // Columns: the layout that the archive window's "Number of Slides" and
    // "Spiral Sensor" give a file of these columns, when they lay it out.
    std::optional<CamLayout> laidOut;
};

// Why the table is no table of readings of the survey, checked in this
// order: not text; no field but blank ones (for one step or more); numbers
// split by a "," between fields (sheetSplitNumbers(), sheetSplitSeems(),
// whether or not the fields fit the layout); with a layout, a first
// column of dates, depths or step numbers, and then lines of other columns
// than the layout's (sheetlayout.h: a line wider than most, unless it is a
// heading; columns a setting would lay out, named with it); the first
// cell, line by line, that is no reading (readSheetCell(), which the
// import then reads the cell by), a line of text among the readings or
// under them named as a line; the first line without a reading (blank or
// separators only) before the last line that holds one; and lines of
// readings, up to that last one, other than the steps. Lines after the
// last reading may be blank or hold separators only. It is the one verdict
// the import asks before any cell reaches the grid.
std::optional<SheetRefusal> sheetRefusal(const CsvTable &table, const SheetSurvey &survey);
// The columns of each line, every field counted as the lines hold them (an
// empty one at a line's end too); a blank line has none. When every line
// that is not blank ends with a separator, as some programs save every
// line, that last empty field ends the line and is no column: it is left
// out of every line's count.
QList<int> sheetLineColumns(const CsvTable &table);
// The columns of the widest line (sheetLineColumns).
int sheetColumnCount(const CsvTable &table);
// The lines, from 1, that hold a number (a cell readSheetCell() reads as
// one), each with its fields as sheetLineColumns() counts them.
struct SheetLine {
    int line = 0;
    QStringList fields;
};
QList<SheetLine> sheetReadingLines(const CsvTable &table);
