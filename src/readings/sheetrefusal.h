#pragma once
// What the sheet's verdict (readingsheet.h) says of a sheet that is no
// table of readings of a survey: why, where, and the one change its
// message names for the operator to make.
#include <QList>
#include <QString>
#include <optional>

#include "readings/recordcam.h"

// The survey a sheet is read for: its steps, the grid's layout (none: the
// sheet's width is not judged), and the pipe's depths, which a first
// column of the sheet may hold.
struct SheetSurvey {
    int steps = 0;
    std::optional<CamLayout> layout;
    double firstDepth = 0.0; // metres, of step 1
    double stepLength = 0.0; // metres between two steps; 0: not known
};

// The change a refusal names. A change of a setting is named only where
// the verdict has found that the same file passes it under that setting,
// its numbers there holding as readings; an edit or a new save only where
// it takes away or writes anew what is no reading. Otherwise the operator
// is asked to correct the file.
struct SheetRemedy {
    enum class Kind {
        CorrectFile,          // no change the program can name
        ArchiveSetting,       // "Number of Slides", "Spiral Sensor", "Step Number"
        Delete,               // delete lines and columns of the file
        DeleteLineEnd,        // delete what one line has after the survey's columns
        SaveAsCsv,            // save the sheet as CSV text
        SaveWithSemicolons,   // save the sheet with ";" between the fields
        SaveWithoutThousands, // save the numbers without a thousands separator
        SavePlainFormat,      // save the numbers in a plain number format ("0")
    };
    Kind kind = Kind::CorrectFile;
    // ArchiveSetting: the layout to set (none: as it is) and the steps
    // (0: as they are).
    std::optional<CamLayout> layout;
    int steps = 0;
    // Delete: the lines and columns to delete, from 1; DeleteLineEnd: the
    // line, and the fields it keeps.
    QList<int> lines;
    QList<int> columns;
    int keep = 0;
};

// A line or a column of the file that holds no readings, known by its
// form.
struct SheetPart {
    enum class Kind {
        Heading,     // a line of text over the readings
        Dates,       // a column of dates written as text
        DateNumbers, // a column of dates as the spreadsheet's date numbers
        PipeDepths,  // the pipe's depths: its first depth, one step more a line
        Depths,      // a column stepping by one amount: depths or step numbers
        StepNumbers, // the step numbers 1, 2, 3 ...
        Totals,      // a last line of the sums of the lines above
        Means,       // a last line of the means of the lines above
        Note,        // a column of text beside the readings
    };
    Kind kind = Kind::Heading;
    int line = 0;      // the line; for a column, the line of `text`
    int column = 0;    // the column (0 for a line)
    QString text;      // a cell of it as the file holds it
    double step = 0.0; // Depths: from one line to the next

    bool isLine() const { return column == 0; }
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
        // the fields of a "," file may be numbers split in two or numbers
        // as the sheet showed them, and nothing tells which
        MaybeSplit,
        // the first column holds no readings but the steps' dates, the
        // pipe's depths or the step numbers
        DateColumn,
        DepthColumn,
        StepColumn,
        // lines and columns that hold no readings (`parts`): several, or
        // one of another kind than the first column's above
        NotReadings,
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
    // SplitNumbers, MaybeSplit and the first column's reasons, the first
    // line that shows it.
    int line = 0;
    // The column, from 1, and the cell's text, of the reasons of one cell;
    // the line's fields, "," between them, of SplitNumbers and MaybeSplit;
    // the first column's cell of DateColumn, DepthColumn and StepColumn.
    int column = 0;
    QString text;
    // ThousandsSeparator: the text may as well be a decimal (1.594)
    bool orDecimal = false;
    // SplitNumbers: a thousands separator split them (else a decimal mark)
    bool thousands = false;
    // LineCount: the lines of readings the sheet holds; EmptyLine and
    // TextLine: its lines up to the last that holds a reading.
    int lines = 0;
    // Columns: the columns of the widest line, and of the narrowest line
    // that holds a reading; WiderLine: the fields of its line.
    int columns = 0;
    int fewestColumns = 0;
    // Columns: the layout that the archive window's "Number of Slides" and
    // "Spiral Sensor" give a file of these columns, when they lay it out.
    std::optional<CamLayout> laidOut;
    // NotReadings, and the first column's reasons: what holds no readings.
    QList<SheetPart> parts;
    // The change the message names.
    SheetRemedy remedy;
};
