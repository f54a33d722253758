#pragma once
// The cells and lines of a spreadsheet saved as CSV, as readings: what the
// text of one cell is as a reading, which lines hold readings, and how many
// columns each line has. The sheet comes as the spreadsheet link read it
// (CsvTable); nothing here reads a file, and nothing here judges a sheet
// (readingsheet.h does).
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "platform/spreadsheetlink.h"

// The characters a spreadsheet writes in a number, each list written here
// once and nowhere else.
namespace SheetChars {
// The dashes read as a minus sign: the minus sign U+2212, which
// spreadsheets write in a negative number shown as the sheet shows it,
// and the dashes a file writes in its place where its character set has
// no minus sign (Windows-1252 has the en dash, 0x96): figure dash, en
// dash, em dash, small and fullwidth hyphen-minus.
inline constexpr QStringView minusDashes = u"\u2212\u2012\u2013\u2014\uFE63\uFF0D";
// The blanks a thousands separator writes between groups of digits: a
// blank, the no-break space, the narrow no-break space and the thin space.
inline constexpr QStringView thousandsBlanks = u" \u00A0\u202F\u2009";
// The apostrophes a thousands separator writes (1'594, 1’594).
inline constexpr QStringView thousandsApostrophes = u"'\u2019";
} // namespace SheetChars

// The characters of a list as the inside of a regular expression's
// character class: each written as \x{...}.
QString sheetCharClass(QStringView chars);

// What the text of a sheet's cell is as a reading. A cell is read as the
// number the sheet showed, or not at all: a spreadsheet writes a number
// with its user's decimal mark ("12,75" where the decimal mark is a comma)
// and, when told to, with a thousands separator ("1.594" or "1,594" for
// 1594). What only a decimal mark can have written is that decimal,
// whatever separates the fields; what a thousands separator may have
// written cannot be told from a decimal, and is no reading. A minus dash
// (SheetChars) is a minus sign before a number.
struct SheetCell {
    enum class Form {
        Empty,              // nothing but blanks: reads as 0
        Number,             // value holds it
        ThousandsOrDecimal, // 1 to 3 digits, "." or ",", 3 digits: 1.594
        ThousandsSeparator, // what only grouping writes: 1.234,5  1 594
        Parentheses,        // a negative number in parentheses: (202), or
                            // the part of one a "," between fields left: (2
        Accounting,         // an accounting format's cell: "-" for 0, the
                            // sign set apart, a fill of blanks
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
// tell an accounting format's fill.
SheetCell readSheetCell(const QString &text);
// The cell's text as readSheetCell() reads it: without the blanks around
// it, and "-" for a dash that stands as the sign of a number or of its
// exponent.
QString sheetCellText(const QString &text);
// Whether the cell holds a number with a blank on each side, as an
// accounting format pads its numbers and as other formats may: of itself
// it tells no format.
bool isPaddedNumber(const QString &text);
// Whether the cell shows what only an accounting format writes: a cell
// readSheetCell() reads as Accounting, or a negative number in
// parentheses after the blank the format sets before it.
bool isAccountingMark(const QString &text);

// The columns of each line, every field counted as the lines hold them (an
// empty one at a line's end too); a blank line has none. When every line
// that is not blank ends with a separator, as some programs save every
// line, that last empty field ends the line and is no column: it is left
// out of every line's count.
QList<int> sheetLineColumns(const CsvTable &table);
// The columns of the widest line (sheetLineColumns).
int sheetColumnCount(const CsvTable &table);
// The lines, from 1, that hold a number (a cell readSheetCell() reads as
// one), each with its fields as sheetLineColumns() counts them, and
// whether each field was quoted in the file.
struct SheetLine {
    int line = 0;
    QStringList fields;
    QList<bool> quoted;
};
QList<SheetLine> sheetReadingLines(const CsvTable &table);
// Whether the line holds a number.
bool sheetLineHoldsNumber(const QStringList &fields);
