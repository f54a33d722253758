/*
 * Turns a refusal of a sheet into the text the data window shows. spreadsheetRefused switches on
 * the refusal's reason and gives each group of reasons to a helper that reads the refusal's line,
 * column, text, parts and remedy, together with the survey's layout, steps and step length. Small
 * helpers build the pieces several messages share: counts said in words, a cell's text cut short,
 * lists of numbers, what a layout takes and holds, and the archive settings a remedy names. A
 * survey without a layout is said as a default-constructed CamLayout throughout.
 */
#include "readings/sheetmessages.h"

#include <QRegularExpression>

namespace {

using Reason = SheetRefusal::Reason;
using Remedy = SheetRemedy::Kind;

// A count with its noun, the singular for 0 and 1: counted(0, "line", "lines") gives "no line", 1
// gives "1 line", 3 gives "3 lines".
QString counted(int n, const char *one, const char *many)
{
    if (n == 0)
        return QStringLiteral("no ") + QLatin1String(one);
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

// A text of the file as the message shows it: a long one cut short.
QString shown(const QString &text, qsizetype longest = 40)
{
    // A text of exactly `longest` characters stays whole; one of 45 under the default keeps its
    // first 40 and gains "...", 43 characters in all.
    return text.size() <= longest ? text : text.left(longest) + QStringLiteral("...");
}

// Numbers listed as a message says them: "1", "1 and 2", "1, 2 and 5".
QString listed(const QList<int> &numbers)
{
    QStringList texts;
    for (const int n : numbers)
        texts << QString::number(n);
    // No number gives an empty text, and one number gives that number alone, with no " and ".
    if (texts.size() < 2)
        return texts.join(QString());
    // The last number is taken off before the join so that " and " sets it apart: {1, 2, 5} joins
    // to "1, 2" and gains " and 5".
    const QString last = texts.takeLast();
    return texts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The columns a layout takes, as the archive window sets them:
// "Number of Slides" 2, and the spiral column.
QString layoutTakes(const CamLayout &layout)
{
    // The number of passes is said as the value of the slides setting.
    const QString slides = QStringLiteral("\"Number of Slides\" %1").arg(layout.passes);
    return layout.spiral ? slides + QStringLiteral(" and the spiral column") : slides;
}

// What a layout's file holds: the readings of two passes and the spiral
// column.
QString layoutHolds(const CamLayout &layout)
{
    // Any number of passes other than 1 or 2 is said as four passes.
    const QString passes = layout.passes == 1   ? QStringLiteral("one pass")
                           : layout.passes == 2 ? QStringLiteral("two passes")
                                                : QStringLiteral("four passes");
    return QStringLiteral("the readings of ") + passes
           + (layout.spiral ? QStringLiteral(" and the spiral column") : QString());
}

// The settings of the archive window that a remedy makes of the survey's:
// "Number of Slides" to 2, "Spiral Sensor" ticked, "Step Number" to 12.
QString settingsFor(const SheetSurvey &survey, const SheetRemedy &remedy)
{
    // Without a layout the survey is compared as a default-constructed CamLayout, so a remedy's
    // layout names each of passes and spiral that differs from that default.
    const CamLayout from = survey.layout.value_or(CamLayout{});
    QStringList settings;
    // Only the settings that differ from the survey's are named; a remedy without a layout names
    // no slides or spiral setting.
    if (remedy.layout) {
        if (remedy.layout->passes != from.passes)
            settings << QStringLiteral("set \"Number of Slides\" to %1").arg(remedy.layout->passes);
        if (remedy.layout->spiral != from.spiral)
            settings << (remedy.layout->spiral ? QStringLiteral("tick \"Spiral Sensor\"")
                                               : QStringLiteral("clear \"Spiral Sensor\""));
    }
    // The step setting is named whenever the remedy gives a positive count, whether or not it
    // equals the survey's; with no setting named the result is empty.
    if (remedy.steps > 0)
        settings << QStringLiteral("set \"Step Number\" to %1").arg(remedy.steps);
    return settings.join(QStringLiteral(" and "));
}

// What the operator does for a setting a remedy names: in the archive
// window, which the data window covers.
QString settingDone(const SheetSurvey &survey, const SheetRemedy &remedy, const QString &holds)
{
    // The settings are offered only on the condition that the file holds what `holds` says, so an
    // operator whose file holds something else corrects the file instead.
    return QStringLiteral("\n\nNothing has been imported: if the file holds %1, close the data "
                          "window, %2 in the archive window, and open the data window again "
                          "with \"&Data/Calc.\"; otherwise correct the file.")
        .arg(holds, settingsFor(survey, remedy));
}

// The message of a sheet refused for one cell: its line, column and text,
// what is wrong with it (from the comma after the text), and what to do.
QString cellRefused(const SheetRefusal &refusal, const QString &what, const QString &remedy)
{
    // `what` begins with its own punctuation (", which ..."), so it follows the quoted text
    // directly; `remedy` is a lower-case clause after "imported: ". The text is cut at 40
    // characters.
    return QStringLiteral("Line %1, column %2 of the file holds \"%3\"%4\n\nNothing has been "
                          "imported: %5, and import the file again.")
        .arg(QString::number(refusal.line), QString::number(refusal.column), shown(refusal.text),
             what, remedy);
}

// What a part of the file that holds no readings is, said after its
// place ("Column 2 of the file holds ...").
QString partHolds(const SheetPart &part, const SheetSurvey &survey)
{
    using Kind = SheetPart::Kind;
    // Each kind gives a phrase that follows "holds"; a dates or note part also names the line its
    // text is from.
    switch (part.kind) {
    case Kind::Heading:
        return QStringLiteral("a heading (\"%1\")").arg(shown(part.text));
    case Kind::Dates:
        return QStringLiteral("dates (\"%1\" in line %2)").arg(shown(part.text)).arg(part.line);
    case Kind::DateNumbers:
        return QStringLiteral("dates, written as the spreadsheet's numbers of days (%1 in line "
                              "%2)")
            .arg(shown(part.text))
            .arg(part.line);
    // The step said here is the survey's step length, not the part's own step, since these are the
    // depths of the pipe as typed in the survey.
    case Kind::PipeDepths:
        return QStringLiteral("the pipe's depths (%1 in line %2, then %3 m more at each line)")
            .arg(shown(part.text))
            .arg(part.line)
            .arg(QString::number(survey.stepLength));
    // The part's own step, to six significant digits: a step of 0.5 is said as "0.5 more at each
    // line".
    case Kind::Depths:
        return QStringLiteral("depths or step numbers (%1 in line %2, then %3 more at each "
                              "line)")
            .arg(shown(part.text))
            .arg(part.line)
            .arg(QString::number(part.step, 'g', 6));
    case Kind::StepNumbers:
        return QStringLiteral("the step numbers (1, 2, 3 ...)");
    case Kind::Totals:
        return QStringLiteral("the totals of the lines of readings above it");
    case Kind::Means:
        return QStringLiteral("the means of the lines of readings above it");
    case Kind::Note:
        return QStringLiteral("a note (\"%1\" in line %2)").arg(shown(part.text)).arg(part.line);
    }
    // Reached only for a kind outside the ones named, which gives an empty phrase.
    return QString();
}

// The message of a first column that holds no readings.
QString firstColumnRefused(const QString &holds)
{
    return QStringLiteral("The first column of the file holds %1, not readings.\n\nNothing has "
                          "been imported: delete that column, so that the file holds the "
                          "readings alone in the grid's columns, and import the file again.")
        .arg(holds);
}

// The message for refusals by parts of the file that hold no readings. A single part is said at
// its own place; several are listed together, each at its place, with every line and column the
// remedy deletes.
QString partsRefused(const SheetRefusal &refusal, const SheetSurvey &survey)
{
    const QList<SheetPart> &parts = refusal.parts;
    if (parts.size() == 1) {
        const SheetPart &part = parts.first();
        // A first column that is not a note gets the message of its own, which asks to delete only
        // that column.
        if (part.column == 1 && part.kind != SheetPart::Kind::Note)
            return firstColumnRefused(partHolds(part, survey));
        // A heading or a total is a line, so the line is named and nothing is said of columns.
        if (part.isLine())
            return QStringLiteral("Line %1 of the file holds %2, not the readings of a step.\n\n"
                                  "Nothing has been imported: delete that line, and import the "
                                  "file again.")
                .arg(QString::number(part.line), partHolds(part, survey));
        // "and those after it" is added when the remedy deletes more than one column, as for a
        // note, which is deleted with every column after it.
        return QStringLiteral("Column %1 of the file holds %2, not readings.\n\nNothing has been "
                              "imported: delete that column%3, so that the file holds the "
                              "readings alone in the grid's columns, and import the file again.")
            .arg(QString::number(part.column), partHolds(part, survey),
                 refusal.remedy.columns.size() > 1 ? QStringLiteral(" and those after it")
                                                   : QString());
    }
    QStringList held;
    for (const SheetPart &part : parts)
        held << (part.isLine() ? QStringLiteral("line %1, ").arg(part.line)
                               : QStringLiteral("column %1, ").arg(part.column))
                    + partHolds(part, survey);
    // The lines and the columns to delete come from the remedy, not from the parts, so a column
    // after a note is named there even though no part stands for it.
    QStringList deleted;
    if (!refusal.remedy.lines.isEmpty())
        deleted << (refusal.remedy.lines.size() == 1 ? QStringLiteral("line ")
                                                      : QStringLiteral("lines "))
                       + listed(refusal.remedy.lines);
    if (!refusal.remedy.columns.isEmpty())
        deleted << (refusal.remedy.columns.size() == 1 ? QStringLiteral("column ")
                                                        : QStringLiteral("columns "))
                       + listed(refusal.remedy.columns);
    return QStringLiteral("Besides the readings, the file holds what is no reading: %1.\n\n"
                          "Nothing has been imported: delete %2, so that the file holds the "
                          "readings alone, one line per step, step 1 in the first, and import "
                          "the file again.")
        .arg(held.join(QStringLiteral("; ")), deleted.join(QStringLiteral(" and ")));
}

// The message for a file whose lines all have a number of columns of readings other than the
// survey's.
QString columnsRefused(const SheetRefusal &refusal, const SheetSurvey &survey)
{
    const CamLayout layout = survey.layout.value_or(CamLayout{});
    // The columns of readings the survey takes are the layout's column count less one, as
    // sheetWidthRefusal counts them.
    const int takes = layout.columnCount() - 1;
    const QString correct = QStringLiteral("correct the file, one line of the survey's columns "
                                           "for each step, and import it again.");
    // Lines of unequal width are said as a range, and only a correction of the file is asked for,
    // since no single setting of the archive window fits them all.
    if (refusal.fewestColumns < refusal.columns)
        return QStringLiteral("The lines of the file have from %1 to %2 columns of readings, the "
                              "survey takes %3 (%4).\n\nNothing has been imported: ")
                   .arg(refusal.fewestColumns)
                   .arg(refusal.columns)
                   .arg(takes)
                   .arg(layoutTakes(layout))
               + correct;
    const QString has = QStringLiteral("The file has %1 of readings, the survey takes %2 (%3).")
                            .arg(counted(refusal.columns, "column", "columns"))
                            .arg(takes)
                            .arg(layoutTakes(layout));
    // A change of settings is offered only when the remedy is an archive setting and the refusal
    // carries the layout the file was found to fit; the file's holdings are then said from that
    // layout.
    if (refusal.remedy.kind == Remedy::ArchiveSetting && refusal.laidOut)
        return has + settingDone(survey, refusal.remedy, layoutHolds(*refusal.laidOut));
    // When no layout has this number of columns of readings, the message says that no setting of
    // the archive window takes them.
    if (!CamLayout::fromColumnCount(refusal.columns + 1))
        return has + QStringLiteral("\n\nNothing has been imported: no setting of the archive "
                                    "window takes %1: ")
                         .arg(counted(refusal.columns, "column", "columns"))
               + correct;
    // Reached when a layout has this width but the file was not found to pass under it, as when
    // its numbers fail that layout's checks.
    return has + QStringLiteral("\n\nNothing has been imported: the numbers of these columns do "
                                "not hold as readings do under another setting of the archive "
                                "window: ")
           + correct;
}

// The message for a line whose fields seem to be numbers split by the field separator. The line's
// text is shown up to 60 characters, since it holds several fields.
QString splitRefused(const SheetRefusal &refusal)
{
    const QString reads = QStringLiteral("Line %1 of the file reads \"%2\": ")
                              .arg(QString::number(refusal.line), shown(refusal.text, 60));
    // A split that cannot be told from fields as the sheet showed them comes first; saving with
    // ";" between the fields removes the doubt.
    if (refusal.reason == Reason::MaybeSplit)
        return reads
               + QStringLiteral("its fields may be numbers as the sheet showed them, or numbers "
                                "split in two by the \",\" that separates the fields, a \",\" "
                                "written inside the numbers too (a thousands separator, or a "
                                "decimal comma: 2,615 or 2615,0 becomes two fields), and nothing "
                                "in the file tells which.\n\nNothing has been imported: save the "
                                "sheet again with \";\" between the fields, and import the file "
                                "again.");
    // When the split is known to come from a thousands separator, saving without one is asked for,
    // rather than another separator.
    if (refusal.thousands)
        return reads
               + QStringLiteral("its numbers seem split in two by the \",\" that separates the "
                                "fields, a thousands separator written inside the numbers too "
                                "(2,615 becomes the two fields 2 and 615). The file cannot be "
                                "read as the sheet showed it.\n\nNothing has been imported: save "
                                "the sheet again with its numbers without a thousands separator "
                                "(in a format such as \"0\"), and import the file again.");
    return reads
           + QStringLiteral("its numbers seem split in two by the \",\" that separates the "
                            "fields, a \",\" written inside the numbers too (a decimal comma, or "
                            "a thousands separator: 2615,0 or 2,615 becomes two fields). The "
                            "file cannot be read as the sheet showed it.\n\nNothing has been "
                            "imported: save the sheet again with \";\" between the fields, and "
                            "import the file again.");
}

// The message for a count of lines of readings other than the survey's "Step Number".
QString lineCountRefused(const SheetRefusal &refusal, const SheetSurvey &survey)
{
    const QString has = QStringLiteral("The file has %1 of readings, \"Step Number\" is %2: each "
                                       "step takes one line, step 1 the first.")
                            .arg(counted(refusal.lines, "line", "lines"))
                            .arg(survey.steps);
    // An archive setting remedy offers the step setting, on the condition that the file holds the
    // readings of as many steps as it has lines.
    if (refusal.remedy.kind == Remedy::ArchiveSetting)
        return has + settingDone(survey, refusal.remedy,
                                 QStringLiteral("the readings of %1")
                                     .arg(counted(refusal.lines, "step", "steps")));
    return has + QStringLiteral("\n\nNothing has been imported: correct the file, one line of "
                                "readings for each step, and import it again.");
}

// A line without readings among the lines of readings, and what the
// lines tell of it: a line too many to delete, a step whose readings are
// missing, or neither.
QString gapRefused(const SheetRefusal &refusal, const SheetSurvey &survey, const QString &holds,
                   const QString &deleteIt)
{
    // Three cases: deleting the lines without readings gives one line per step; the file already
    // has one line per step, so the line is a step whose readings are missing; or the count is off
    // either way.
    const QString each = QStringLiteral(": each line holds the readings of one step, step 1 in "
                                        "the first");
    const QString steps = QString::number(survey.steps);
    if (refusal.remedy.kind == Remedy::Delete)
        return holds + each
               + QStringLiteral(", and without the lines among them that hold no reading, the "
                                "file has one line for each step of \"Step Number\" (%1).\n\n"
                                "Nothing has been imported: %2, and import the file again.")
                     .arg(steps, deleteIt);
    if (refusal.lines == survey.steps)
        return holds + each
               + QStringLiteral(", and with that line the file has one line for each step of "
                                "\"Step Number\" (%1): it is step %2, whose readings are "
                                "missing.\n\nNothing has been imported: write the readings of "
                                "step %2 into that line, and import the file again.")
                     .arg(steps, QString::number(refusal.line));
    // Here the lines are counted up to the last reading, the line without readings among them.
    return holds + each
           + QStringLiteral(", and up to its last reading the file has %1, that line among "
                            "them; \"Step Number\" is %2.\n\nNothing has been imported: "
                            "correct the file, one line of readings for each step, and import "
                            "it again.")
                 .arg(counted(refusal.lines, "line", "lines"), steps);
}

} // namespace

// The message for a refused sheet, chosen by the refusal's reason.
QString spreadsheetRefused(const SheetRefusal &refusal, const SheetSurvey &survey)
{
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
    // Both reasons of split numbers share one helper, which tells them apart by the reason and by
    // the refusal's thousands flag.
    case Reason::SplitNumbers:
    case Reason::MaybeSplit:
        return splitRefused(refusal);
    // Each of these reasons carries the parts of the file that hold no readings, so all four are
    // said by those parts.
    case Reason::DateColumn:
    case Reason::DepthColumn:
    case Reason::StepColumn:
    case Reason::NotReadings:
        return partsRefused(refusal, survey);
    case Reason::Columns:
        return columnsRefused(refusal, survey);
    // With 8 columns of readings taken and a line of 9 fields, the message says "one more"; with
    // 11 fields, "3 more".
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
    // A remedy of deletion means the cell stands where the readings of step 1 should begin, so
    // deleting a heading row is offered before correcting the cell.
    case Reason::NotANumber:
        if (refusal.remedy.kind == Remedy::Delete)
            return cellRefused(refusal,
                               QStringLiteral(", which is not a number: the first line must hold "
                                              "the readings of step 1."),
                               QStringLiteral("delete a heading row, or correct that cell (a "
                                              "reading is a number; an empty cell reads as 0)"));
        return cellRefused(refusal, QStringLiteral(", which is not a number."),
                           QStringLiteral("correct that cell (a reading is a number; an empty "
                                          "cell reads as 0)"));
    case Reason::TextLine:
        return gapRefused(refusal, survey,
                          QStringLiteral("Line %1 of the file holds \"%2\" and no reading, among "
                                         "the lines of readings")
                              .arg(QString::number(refusal.line), shown(refusal.text)),
                          QStringLiteral("delete that line"));
    // A text under the readings is said with the survey's "Step Number", and only the deletion of
    // its line is asked for.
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
        // The number is said with every "." and "," taken out, so "2,615" and "2.615" are both
        // said as 2615.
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
    // An empty line has no text, so only its line is named, with the same three cases as a line of
    // text.
    case Reason::EmptyLine:
        return gapRefused(refusal, survey,
                          QStringLiteral("Line %1 of the file holds no reading, and readings "
                                         "follow it")
                              .arg(refusal.line),
                          QStringLiteral("delete the empty line"));
    case Reason::LineCount:
        return lineCountRefused(refusal, survey);
    }
    // Reached only for a reason outside the ones named, which gives an empty message.
    return QString();
}

// A fixed message: nothing of the file is named, and importing again is the whole remedy.
QString spreadsheetChanged()
{
    return QStringLiteral("The file changed while it was being read: it was saved again during "
                          "the import.\n\nNothing has been imported: import the file again.");
}
