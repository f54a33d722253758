#include "readings/sheetmessages.h"

#include <QRegularExpression>

namespace {

QString counted(int n, const char *one, const char *many)
{
    if (n == 0)
        return QStringLiteral("no ") + QLatin1String(one);
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// A text of the file as the message shows it: a long one cut short.
QString shown(const QString &text, qsizetype longest = 40)
{
    return text.size() <= longest ? text : text.left(longest) + QStringLiteral("...");
}

// The columns a layout takes, as the archive window sets them:
// "Number of Slides" 2, and the spiral column.
QString layoutTakes(const CamLayout &layout)
{
    const QString slides = QStringLiteral("\"Number of Slides\" %1").arg(layout.passes);
    return layout.spiral ? slides + QStringLiteral(" and the spiral column") : slides;
}

// What a layout's file holds: the readings of two passes and the spiral
// column.
QString layoutHolds(const CamLayout &layout)
{
    const QString passes = layout.passes == 1   ? QStringLiteral("one pass")
                           : layout.passes == 2 ? QStringLiteral("two passes")
                                                : QStringLiteral("four passes");
    return QStringLiteral("the readings of ") + passes
           + (layout.spiral ? QStringLiteral(" and the spiral column") : QString());
}

// The settings of the archive window that turn the survey's layout into
// another: "Number of Slides" to 2 and "Spiral Sensor" ticked.
QString settingsFor(const CamLayout &from, const CamLayout &to)
{
    QStringList settings;
    if (to.passes != from.passes)
        settings << QStringLiteral("set \"Number of Slides\" to %1").arg(to.passes);
    if (to.spiral != from.spiral)
        settings << (to.spiral ? QStringLiteral("tick \"Spiral Sensor\"")
                               : QStringLiteral("clear \"Spiral Sensor\""));
    return settings.join(QStringLiteral(" and "));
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

// The message of a first column that holds no readings.
QString firstColumnRefused(const QString &holds)
{
    return QStringLiteral("The first column of the file holds %1, not readings.\n\nNothing has "
                          "been imported: delete that column, so that the file holds the "
                          "readings alone in the grid's columns, and import the file again.")
        .arg(holds);
}

QString columnsRefused(const SheetRefusal &refusal, const CamLayout &layout)
{
    const int takes = layout.columnCount() - 1;
    if (refusal.fewestColumns < refusal.columns)
        return QStringLiteral("The lines of the file have from %1 to %2 columns of readings, the "
                              "survey takes %3 (%4).\n\nNothing has been imported: correct the "
                              "file, one line of the survey's columns for each step, and import "
                              "it again.")
            .arg(refusal.fewestColumns)
            .arg(refusal.columns)
            .arg(takes)
            .arg(layoutTakes(layout));
    const QString has = QStringLiteral("The file has %1 of readings, the survey takes %2 (%3).")
                            .arg(counted(refusal.columns, "column", "columns"))
                            .arg(takes)
                            .arg(layoutTakes(layout));
    if (!refusal.laidOut)
        return has + QStringLiteral("\n\nNothing has been imported: no setting of the archive "
                                    "window takes %1: correct the file, one line of the "
                                    "survey's columns for each step, and import it again.")
                         .arg(counted(refusal.columns, "column", "columns"));
    return has
           + QStringLiteral("\n\nNothing has been imported: if the file holds %1, close the data "
                            "window, %2 in the archive window, and open the data window again "
                            "with \"&Data/Calc.\"; otherwise correct the file.")
                 .arg(layoutHolds(*refusal.laidOut), settingsFor(layout, *refusal.laidOut));
}

} // namespace

QString spreadsheetRefused(const SheetRefusal &refusal, const SheetSurvey &survey)
{
    using Reason = SheetRefusal::Reason;
    const CamLayout layout = survey.layout.value_or(CamLayout{});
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
    case Reason::SplitNumbers:
        return QStringLiteral(
                   "Line %1 of the file reads \"%2\": its numbers seem split in two by the \",\" "
                   "that separates the fields, a \",\" written inside the numbers too (a "
                   "thousands separator, or a decimal comma: 2,615 or 2615,0 becomes two "
                   "fields). The file cannot be read as the sheet showed it.\n\nNothing has been "
                   "imported: save the sheet again with a text delimiter (\") around the fields, "
                   "or with \";\" or a tab between them, or with its numbers in a format that "
                   "writes no \",\" in them (no thousands separator, no decimals), and import "
                   "the file again.")
            .arg(QString::number(refusal.line), shown(refusal.text, 60));
    case Reason::DateColumn:
        return firstColumnRefused(QStringLiteral("dates (\"%1\" in line %2)")
                                      .arg(shown(refusal.text))
                                      .arg(refusal.line));
    case Reason::DepthColumn:
        return firstColumnRefused(
            QStringLiteral("the pipe's depths (%1 in line %2, then %3 m more at each line)")
                .arg(shown(refusal.text))
                .arg(refusal.line)
                .arg(QString::number(survey.stepLength)));
    case Reason::StepColumn:
        return firstColumnRefused(QStringLiteral("the step numbers (1, 2, 3 ...)"));
    case Reason::Columns:
        return columnsRefused(refusal, layout);
    case Reason::WiderLine: {
        const int takes = layout.columnCount() - 1;
        const int more = refusal.columns - takes;
        return QStringLiteral("Line %1 of the file has %2 fields, %3 more than the %4 that the "
                              "survey takes (%5) and that most lines of the file have.\n\nNothing "
                              "has been imported: delete what is too many in that line (a "
                              "separator at its end makes a field too), and import the file "
                              "again.")
            .arg(QString::number(refusal.line), QString::number(refusal.columns),
                 more == 1 ? QStringLiteral("one") : QString::number(more),
                 QString::number(takes), layoutTakes(layout));
    }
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
    case Reason::TextLine:
        return QStringLiteral("Line %1 of the file holds \"%2\" and no reading, among the lines of "
                              "readings: each line holds the readings of one step, step 1 in the "
                              "first.\n\nNothing has been imported: delete that line, and import "
                              "the file again.")
            .arg(QString::number(refusal.line), shown(refusal.text));
    case Reason::TextUnderReadings:
        return cellRefused(refusal,
                           QStringLiteral(", which is not a number, under the readings (\"Step "
                                          "Number\" is %1).")
                               .arg(survey.steps),
                           QStringLiteral("delete that line (the file holds the readings alone, "
                                          "one line per step)"));
    case Reason::Parentheses:
        return cellRefused(refusal,
                           QStringLiteral(", a negative number in parentheses, as a number format "
                                          "of the sheet writes it."),
                           QStringLiteral("save the numbers in a plain number format (such as "
                                          "\"0\"), which writes a negative number with \"-\""));
    case Reason::Accounting:
        return cellRefused(refusal,
                           QStringLiteral(", a number in an accounting format (numbers padded "
                                          "with spaces, 0 written as \"-\")."),
                           QStringLiteral("save the numbers in a plain number format (such as "
                                          "\"0\")"));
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
        .arg(survey.steps);
}

QString spreadsheetChanged()
{
    return QStringLiteral("The file changed while it was being read: it was saved again during "
                          "the import.\n\nNothing has been imported: import the file again.");
}
