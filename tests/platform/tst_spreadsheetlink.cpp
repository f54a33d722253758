// The spreadsheet link over CSV files: reading the files, naming the sheet,
// and the link's opening and requests with their failures.
#include "common/errors.h"
#include "common/fileseam.h"
#include "platform/spreadsheetlink.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <cerrno>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestSpreadsheetLink : public QObject {
    Q_OBJECT
private slots:
    void csvCells_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");

        QTest::newRow("semicolon") << QByteArray("1;2;3\r\n4;5;6\r\n") << 2 << 3 << "6";
        QTest::newRow("comma") << QByteArray("1,2,3\n4,5,6\n") << 2 << 2 << "5";
        QTest::newRow("tab") << QByteArray("1\t2\n4\t5\n") << 1 << 2 << "2";
        QTest::newRow("cr only") << QByteArray("1;2\r3;4\r") << 2 << 1 << "3";
        QTest::newRow("no final line end") << QByteArray("1;2\r\n3;4") << 2 << 2 << "4";
        QTest::newRow("empty line keeps numbering") << QByteArray("1;2\r\n\r\n5;6\r\n") << 3 << 2 << "6";
        QTest::newRow("empty cell") << QByteArray("1;;3\r\n") << 1 << 2 << "";
        QTest::newRow("beyond the row") << QByteArray("1;2\r\n") << 1 << 5 << "";
        QTest::newRow("beyond the rows") << QByteArray("1;2\r\n") << 7 << 1 << "";
        QTest::newRow("quoted separator") << QByteArray("\"a;b\";7\r\n") << 1 << 2 << "7";
        QTest::newRow("quoted text") << QByteArray("\"a;b\";7\r\n") << 1 << 1 << "a;b";
        QTest::newRow("doubled quote") << QByteArray("\"say \"\"hi\"\"\";1\n") << 1 << 1
                                       << "say \"hi\"";
        QTest::newRow("line end in quotes") << QByteArray("\"two\nlines\";1\n9;8\n") << 2 << 1 << "9";
        // Saved where the decimal separator is a comma: the cell is the text
        // as the file holds it.
        QTest::newRow("decimal comma, semicolons") << QByteArray("12,7;-3,25;1,234\r\n") << 1 << 2
                                                   << "-3,25";
        QTest::newRow("decimal comma, tabs") << QByteArray("12,7\t4\n") << 1 << 1 << "12,7";
        QTest::newRow("semicolons decide over more commas")
            << QByteArray("1,5;2,5;3,5\r\n") << 1 << 3 << "3,5";
        QTest::newRow("text with a comma stays") << QByteArray("a,b;1\r\n") << 1 << 1 << "a,b";
        QTest::newRow("comma file keeps points") << QByteArray("12.7,3\n") << 1 << 1 << "12.7";
        QTest::newRow("decimal comma with an exponent")
            << QByteArray("1,5E+3;-2,5e-1\r\n") << 1 << 2 << "-2,5e-1";
        QTest::newRow("blanks around taken off") << QByteArray("  12 ;\t7\r\n") << 1 << 1 << "12";
        QTest::newRow("blanks around a decimal comma") << QByteArray(" 12,5 ;7\r\n") << 1 << 1
                                                       << "12,5";
        QTest::newRow("blanks inside quotes too") << QByteArray("\" 12 \";7\r\n") << 1 << 1 << "12";
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBFZ\xC3\xA0;1\n") << 1 << 1
                                    << QString::fromUtf8("Zà");
        QTest::newRow("windows-1252") << QByteArray("Citt\xE0;1\n") << 1 << 1
                                      << QString::fromUtf8("Città");
    }
    void csvCells()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        QCOMPARE(parseCsv(file).cell(row, col), text);
    }

    // The width a file's layout is judged by: its widest row, empty
    // fields at a row's end counted as fields, but not the one empty field
    // that ends every line of a file saved with a separator after each.
    void csvColumns_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("columns");
        QTest::newRow("even rows") << QByteArray("1;2;3;4\r\n5;6;7;8\r\n") << 4;
        QTest::newRow("widest row counts") << QByteArray("1;2\r\n5;6;7;8\r\n9\r\n") << 4;
        QTest::newRow("empty fields at the end count") << QByteArray("1;2;;\r\n5;6;7;8\r\n") << 4;
        QTest::newRow("one row with an empty end") << QByteArray("1;2;\r\n5;6\r\n") << 3;
        QTest::newRow("an empty last column in one row only")
            << QByteArray("1;2;3;\r\n5;6;7;8\r\n") << 4;
        QTest::newRow("a separator after every line") << QByteArray("1;2;3;4;\r\n5;6;7;8;\r\n") << 4;
        QTest::newRow("a separator after every line, ragged")
            << QByteArray("1;2;\r\n5;6;7;8;\r\n") << 4;
        QTest::newRow("a separator after every line, blank lines")
            << QByteArray("1;2;\r\n\r\n5;6;\r\n\r\n") << 2;
        QTest::newRow("two separators after every line") << QByteArray("1;2;;\n5;6;;\n") << 3;
        QTest::newRow("commas after every line") << QByteArray("1,2,\n5,6,\n") << 2;
        QTest::newRow("tabs") << QByteArray("1\t2\t3\n") << 3;
        QTest::newRow("quoted separator is no column") << QByteArray("\"1;5\";2\r\n") << 2;
        QTest::newRow("one column") << QByteArray("5\r\n6\r\n") << 1;
        QTest::newRow("one column, a separator after each") << QByteArray("5;\r\n6;\r\n") << 1;
        QTest::newRow("no final line end") << QByteArray("1;2\r\n3;4;5") << 3;
        QTest::newRow("blank lines only") << QByteArray("\r\n\r\n") << 0;
        QTest::newRow("empty file") << QByteArray() << 0;
    }
    void csvColumns()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, columns);
        QCOMPARE(parseCsv(file).columnCount(), columns);
    }

    // Whether a file is one line of readings per step, and the first fault
    // when it is not: no text at all; a cell that is not empty and not a
    // number, line by line; a line without readings before the last one
    // with a reading; the lines of readings against the steps.
    void csvRefusal_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("reason"); // -1: none
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        const int none = -1;
        const int notText = int(SheetRefusal::Reason::NotText);
        const int notANumber = int(SheetRefusal::Reason::NotANumber);
        const int emptyLine = int(SheetRefusal::Reason::EmptyLine);
        const int lineCount = int(SheetRefusal::Reason::LineCount);
        const int thousands = int(SheetRefusal::Reason::ThousandsSeparator);
        const int empty = int(SheetRefusal::Reason::Empty);
        const int underReadings = int(SheetRefusal::Reason::TextUnderReadings);
        const int minusSign = int(SheetRefusal::Reason::MinusSign);
        const int spaceInside = int(SheetRefusal::Reason::SpaceInside);

        QTest::newRow("a line per step") << QByteArray("1;2\r\n3;4\r\n") << 2 << none << 0 << 0
                                         << "" << 0;
        QTest::newRow("blank lines after the readings")
            << QByteArray("1;2\r\n3;4\r\n\r\n\r\n") << 2 << none << 0 << 0 << "" << 0;
        QTest::newRow("separator lines after the readings")
            << QByteArray("1;2\r\n3;4\r\n;\r\n ; \r\n") << 2 << none << 0 << 0 << "" << 0;
        QTest::newRow("empty cells") << QByteArray("1;\r\n\"\";5\r\n; 4\r\n") << 3 << none << 0 << 0
                                     << "" << 0;
        QTest::newRow("decimal commas") << QByteArray("1,5;-2,5E+1\r\n") << 1 << none << 0 << 0
                                        << "" << 0;
        QTest::newRow("a UTF-8 mark") << QByteArray("\xEF\xBB\xBF" "1;2\r\n") << 1 << none << 0
                                      << 0 << "" << 0;
        QTest::newRow("an empty file for no step") << QByteArray() << 0 << none << 0 << 0 << ""
                                                   << 0;

        QTest::newRow("a NUL byte") << QByteArray("1;2\r\n\0", 6) << 1 << notText << 0 << 0 << ""
                                    << 0;
        QTest::newRow("the mark of UTF-16") << QByteArray("\xFF\xFE" "1;2\r\n") << 1 << notText
                                            << 0 << 0 << "" << 0;
        QTest::newRow("the mark of UTF-16, big-endian")
            << QByteArray("\xFE\xFF" "1;2\r\n") << 1 << notText << 0 << 0 << "" << 0;
        QTest::newRow("the mark of UTF-32, big-endian")
            << QByteArray("\0\0\xFE\xFF\0\0\0" "1", 8) << 1 << notText << 0 << 0 << "" << 0;

        QTest::newRow("a heading, Windows-1252")
            << QByteArray("Profondit\xE0;A1\r\n1;2\r\n") << 1 << notANumber << 1 << 1
            << QString::fromUtf8("Profondità") << 0;
        QTest::newRow("a heading after a UTF-8 mark")
            << QByteArray("\xEF\xBB\xBF" "A1;A2\r\n1;2\r\n") << 1 << notANumber << 1 << 1 << "A1"
            << 0;
        QTest::newRow("quoted text") << QByteArray("1;\"a;b\"\r\n") << 1 << notANumber << 1 << 2
                                     << "a;b" << 0;
        QTest::newRow("blanks around text taken off")
            << QByteArray("1;2\r\n3;  x \r\n") << 2 << notANumber << 2 << 2 << "x" << 0;
        QTest::newRow("a decimal comma in a comma file")
            << QByteArray("1,\"2,5\"\n") << 1 << none << 0 << 0 << "" << 0;
        QTest::newRow("a thousands separator or a decimal, semicolons")
            << QByteArray("1;2\r\n3;1.594\r\n") << 2 << thousands << 2 << 2 << "1.594" << 0;
        QTest::newRow("a thousands separator or a decimal, quoted in a comma file")
            << QByteArray("\"1,594\",2\n") << 1 << thousands << 1 << 1 << "1,594" << 0;
        QTest::newRow("a thousands separator in the spiral column")
            << QByteArray("1;2;-1 250\r\n") << 1 << thousands << 1 << 3 << "-1 250" << 0;
        QTest::newRow("text after the readings")
            << QByteArray("1;2\r\n\r\nEnd;\r\n") << 1 << underReadings << 3 << 1 << "End" << 0;
        QTest::newRow("text on the line of a step")
            << QByteArray("1;2\r\n3;x\r\n") << 2 << notANumber << 2 << 2 << "x" << 0;
        QTest::newRow("text with numbers under the readings")
            << QByteArray("1;2\r\nTotal;2\r\n") << 1 << underReadings << 2 << 1 << "Total" << 0;
        QTest::newRow("text with readings under it")
            << QByteArray("1;2\r\nx;2\r\n3;4\r\n") << 1 << notANumber << 2 << 1 << "x" << 0;
        QTest::newRow("a minus sign")
            << QByteArray("1;\xE2\x88\x92" "2\r\n") << 1 << minusSign << 1 << 2
            << QString::fromUtf8("\u22122") << 0;
        QTest::newRow("a space inside") << QByteArray("1;2 5\r\n") << 1 << spaceInside << 1 << 2
                                        << "2 5" << 0;
        QTest::newRow("a cell says before an empty line above it")
            << QByteArray("1;2\r\n\r\n3;x\r\n") << 3 << notANumber << 3 << 2 << "x" << 0;
        QTest::newRow("a blank line") << QByteArray("1;2\r\n\r\n3;4\r\n") << 2 << emptyLine << 2
                                      << 0 << "" << 0;
        QTest::newRow("a line of separators") << QByteArray("1;2\r\n;\r\n3;4\r\n") << 3 << emptyLine
                                              << 2 << 0 << "" << 0;
        QTest::newRow("a line of blanks") << QByteArray("  ;\t\r\n1;2\r\n") << 2 << emptyLine
                                          << 1 << 0 << "" << 0;
        QTest::newRow("fewer lines") << QByteArray("1;2\r\n\r\n") << 3 << lineCount << 0 << 0 << ""
                                     << 1;
        QTest::newRow("more lines") << QByteArray("1;2\r\n3;4\r\n5;6") << 2 << lineCount << 0 << 0
                                    << "" << 3;
        QTest::newRow("an empty file") << QByteArray() << 2 << empty << 0 << 0 << "" << 0;
        QTest::newRow("blanks only") << QByteArray(" \r\n\t\r\n") << 2 << empty << 0 << 0 << ""
                                     << 0;
        QTest::newRow("separators only") << QByteArray(";\r\n ; \r\n") << 2 << empty << 0 << 0
                                         << "" << 0;
    }
    void csvRefusal()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, steps);
        QFETCH(int, reason);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, lines);
        const std::optional<SheetRefusal> refusal = parseCsv(file).refusal(steps);
        QCOMPARE(refusal.has_value(), reason >= 0);
        if (!refusal)
            return;
        QCOMPARE(int(refusal->reason), reason);
        QCOMPARE(refusal->line, line);
        QCOMPARE(refusal->column, column);
        QCOMPARE(refusal->text, text);
        QCOMPARE(refusal->lines, lines);
    }

    // A cell's text read as a reading: what only a decimal mark can have
    // written is that decimal; what a thousands separator may have written
    // is none, nor is text.
    void sheetCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("value");
        const int empty = int(SheetCell::Form::Empty);
        const int number = int(SheetCell::Form::Number);
        const int orDecimal = int(SheetCell::Form::ThousandsOrDecimal);
        const int grouped = int(SheetCell::Form::ThousandsSeparator);
        const int otherMinus = int(SheetCell::Form::OtherMinus);
        const int spaceInside = int(SheetCell::Form::SpaceInside);
        const int text = int(SheetCell::Form::NotANumber);

        QTest::newRow("empty") << "" << empty << 0.0;
        QTest::newRow("blanks") << "  \t" << empty << 0.0;
        QTest::newRow("whole") << "120" << number << 120.0;
        QTest::newRow("blanks around") << " -35 " << number << -35.0;
        QTest::newRow("decimal point") << "12.75" << number << 12.75;
        QTest::newRow("decimal comma") << "12,75" << number << 12.75;
        QTest::newRow("a zero before the mark") << "0,594" << number << 0.594;
        QTest::newRow("a zero before the point") << "-0.594" << number << -0.594;
        QTest::newRow("one decimal") << "1,5" << number << 1.5;
        QTest::newRow("one decimal after three digits") << "994,0" << number << 994.0;
        QTest::newRow("four digits before three decimals") << "1594,125" << number << 1594.125;
        QTest::newRow("four decimals") << "1.5940" << number << 1.594;
        QTest::newRow("two decimals") << "1.59" << number << 1.59;
        QTest::newRow("a comma first") << ",5" << number << 0.5;
        QTest::newRow("a decimal comma and an exponent") << "-1,11E+2" << number << -111.0;
        QTest::newRow("three decimals and an exponent") << "1,594E+3" << number << 1594.0;
        QTest::newRow("exponent") << "1e2" << number << 100.0;
        QTest::newRow("a point last") << "-35." << number << -35.0;

        QTest::newRow("1.594") << "1.594" << orDecimal << 0.0;
        QTest::newRow("1,594") << "1,594" << orDecimal << 0.0;
        QTest::newRow("signed") << "-12,750" << orDecimal << 0.0;
        QTest::newRow("plus") << "+999.999" << orDecimal << 0.0;
        QTest::newRow("1.000") << "1.000" << orDecimal << 0.0;

        QTest::newRow("two points") << "1.234.567" << grouped << 0.0;
        QTest::newRow("two commas") << "-1,234,567" << grouped << 0.0;
        QTest::newRow("a point and a comma") << "1.234,5" << grouped << 0.0;
        QTest::newRow("a comma and a point") << "1,234.56" << grouped << 0.0;
        QTest::newRow("a blank") << "1 594" << grouped << 0.0;
        QTest::newRow("a blank and a decimal comma") << "-1 594,5" << grouped << 0.0;
        QTest::newRow("a no-break space") << QString::fromUtf8("1\u00A0594") << grouped << 0.0;
        QTest::newRow("a narrow no-break space") << QString::fromUtf8("12\u202F594") << grouped
                                                 << 0.0;
        QTest::newRow("an apostrophe") << "1'594" << grouped << 0.0;

        QTest::newRow("a comma last") << "12," << text << 0.0;
        QTest::newRow("two decimal commas") << "1,2,3" << text << 0.0;
        QTest::newRow("groups of two") << "1.23.45" << text << 0.0;
        QTest::newRow("a point in place of decimals") << "1.234.5" << text << 0.0;
        QTest::newRow("a minus sign") << QString::fromUtf8("\u221235") << otherMinus << 0.0;
        QTest::newRow("an en dash, decimal comma") << QString::fromUtf8("\u20131,5") << otherMinus
                                                   << 0.0;
        QTest::newRow("a minus sign, thousands") << QString::fromUtf8("\u22121.594") << otherMinus
                                                 << 0.0;
        QTest::newRow("a zero before the group") << "0 594" << spaceInside << 0.0;
        QTest::newRow("a space after the sign") << "- 35" << spaceInside << 0.0;
        QTest::newRow("a space before the decimals") << QString::fromUtf8("12\u00A0,5")
                                                     << spaceInside << 0.0;
        QTest::newRow("a minus sign alone") << QString::fromUtf8("\u2212") << text << 0.0;
        QTest::newRow("a dash before text") << QString::fromUtf8("\u2013 n.d.") << text << 0.0;
        QTest::newRow("a unit") << "7 mm" << text << 0.0;
        QTest::newRow("exponent with d") << "1d2" << text << 0.0;
        QTest::newRow("a heading") << "A1" << text << 0.0;
    }
    void sheetCells()
    {
        QFETCH(QString, text);
        QFETCH(int, form);
        QFETCH(double, value);
        const SheetCell cell = readSheetCell(text);
        QCOMPARE(int(cell.form), form);
        QCOMPARE(cell.value, value);
    }

    void cellItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("R3C2") << "R3C2" << true << 3 << 2;
        QTest::newRow("other letters") << "Z12S4" << true << 12 << 4;
        QTest::newRow("lower case") << "r1c1" << true << 1 << 1;
        QTest::newRow("value as letters") << "12.51121.51" << false << 0 << 0;
        QTest::newRow("digits only") << "121121" << false << 0 << 0;
        QTest::newRow("row 0") << "R0C1" << false << 0 << 0;
        QTest::newRow("no column") << "R3" << false << 0 << 0;
        QTest::newRow("empty") << "" << false << 0 << 0;
    }
    void cellItems()
    {
        QFETCH(QString, item);
        QFETCH(bool, ok);
        QFETCH(int, row);
        QFETCH(int, col);
        int gotRow = 0;
        int gotCol = 0;
        QCOMPARE(SpreadsheetLink::parseCellItem(item, gotRow, gotCol), ok);
        if (ok) {
            QCOMPARE(gotRow, row);
            QCOMPARE(gotCol, col);
        }
    }

    void sheetNameNamesTheFile()
    {
        TestProgramFolder folder;
        QDir(folder.path()).mkpath(QStringLiteral("fogli"));
        folder.writeFile(QStringLiteral("Letture.CSV"), "1;2\r\n");
        folder.writeFile(QStringLiteral("fogli/tubo 3.csv"), "1;2\r\n");
        folder.writeFile(QStringLiteral("plain.txt"), "1;2\r\n");
        QTemporaryDir elsewhere;
        const QString absolute = elsewhere.filePath(QStringLiteral("survey.csv"));
        writeBytes(absolute, "1;2\r\n");

        const QString inFolder = folder.file(QStringLiteral("Letture.CSV"));
        // Inside the program folder, ".csv" may be left out and letter case
        // does not matter.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("Letture.CSV")), inFolder);
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("letture")), inFolder);
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("LETTURE.csv")), inFolder);
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("FOGLI/Tubo 3")),
                 folder.file(QStringLiteral("fogli/tubo 3.csv")));
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("plain.txt")),
                 folder.file(QStringLiteral("plain.txt")));
        // A full path stands as it is.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(absolute), absolute);
        QCOMPARE(CsvSpreadsheetServer::sheetFile(elsewhere.filePath(QStringLiteral("survey"))),
                 absolute);
        // Blanks after the name go when the name with them names nothing.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("letture  ")), inFolder);
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("missing")), QString());
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("fogli")), QString());
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QString()), QString());
    }

    void linkAnswersRequests()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "11;12\r\n21;22\r\n");
        SpreadsheetLink link;
        QCOMPARE(link.linkMode(), int(SpreadsheetLink::vbLinkNone));
        link.setLinkTopic(QStringLiteral("Excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QVERIFY(link.isOpen());
        QCOMPARE(link.openTopic(), QStringLiteral("Excel|sheet"));
        QCOMPARE(link.linkRequest(QStringLiteral("R2C1")), QStringLiteral("21"));
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("12"));
        QCOMPARE(link.linkRequest(QStringLiteral("R9C9")), QString());

        // A new topic waits for the next opening.
        link.setLinkTopic(QStringLiteral("Excel|other"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QCOMPARE(link.openTopic(), QStringLiteral("Excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkNone);
        QVERIFY(!link.isOpen());
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("R1C1")); }), LinkErr::NotOpen);
    }

    void linkFailures()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2\r\n");
        SpreadsheetLink link;
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("R1C1")); }), LinkErr::NotOpen);

        for (const QString &topic : {QStringLiteral("Excel|nothere"), QStringLiteral("Word|sheet"),
                                     QStringLiteral("sheet")}) {
            link.setLinkTopic(topic);
            QCOMPARE(errorOf([&] { link.setLinkMode(SpreadsheetLink::vbLinkManual); }),
                     LinkErr::NoServer);
            QVERIFY(!link.isOpen());
        }

        link.setLinkTopic(QStringLiteral("excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("12.5112.51")); }),
                 LinkErr::Refused);
        QVERIFY(link.isOpen());

        // The sheet's file went away under the open link.
        QVERIFY(QFile::remove(folder.file(QStringLiteral("sheet.csv"))));
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("R1C1")); }), LinkErr::Refused);
    }

    // A sheet file that is there and cannot be read is no empty sheet: its
    // cells would come into the grid as blanks. Opening the link fails as
    // for a missing sheet, and a request after the sheet was saved anew is
    // refused while the new file cannot be read.
    void unreadableSheetIsNoEmptySheet_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("open fails") << int(SafeWriteSeam::Step::OpenToRead);
        QTest::newRow("read fails") << int(SafeWriteSeam::Step::Read);
    }
    void unreadableSheetIsNoEmptySheet()
    {
        QFETCH(int, step);
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2\r\n");
        SafeWriteSeam::readsOf(folder.file(QStringLiteral("sheet.csv")));
        SafeWriteSeam::failAt(SafeWriteSeam::Step(step), EIO);
        SpreadsheetLink link;
        link.setLinkTopic(QStringLiteral("Excel|sheet"));
        QCOMPARE(errorOf([&] { link.setLinkMode(SpreadsheetLink::vbLinkManual); }),
                 LinkErr::NoServer);
        QVERIFY(!link.isOpen());

        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("2"));
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2000;3\r\n");
        SafeWriteSeam::failAt(SafeWriteSeam::Step(step), EIO);
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("R1C2")); }), LinkErr::Refused);
        SafeWriteSeam::reset();
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("2000"));
    }

    void sheetSavedAnewIsReadAsSaved()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2\r\n");
        SpreadsheetLink link;
        link.setLinkTopic(QStringLiteral("Excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("2"));
        QCOMPARE(link.sheetTable().value().columnCount(), 2);
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2000\r\n");
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("2000"));
        // The width too is the file's as saved now.
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2;3;4\r\n");
        QCOMPARE(link.sheetTable().value().columnCount(), 4);
        // And so is the sheet whole, at every check.
        QVERIFY(!link.sheetTable().value().refusal(1));
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2;3;x\r\n");
        QCOMPARE(link.sheetTable().value().refusal(1).value().text, QStringLiteral("x"));
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2;3;4\r\n");
        QVERIFY(!link.sheetTable().value().refusal(1));
        QCOMPARE(link.linkRequest(QStringLiteral("R1C4")), QStringLiteral("4"));
        // A sheet gone is no sheet to judge.
        QVERIFY(QFile::remove(folder.file(QStringLiteral("sheet.csv"))));
        QCOMPARE(errorOf([&] { link.sheetTable(); }), LinkErr::Refused);
        link.setLinkMode(SpreadsheetLink::vbLinkNone);
        QCOMPARE(errorOf([&] { link.sheetTable(); }), LinkErr::NotOpen);
    }

    // The link gives the open sheet whole as its server has it; a server
    // that cannot give it says nothing.
    void linkGivesTheSheetWhole()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2;3\r\n4;5\r\n");
        SpreadsheetLink link;
        QCOMPARE(errorOf([&] { link.sheetTable(); }), LinkErr::NotOpen);
        link.setLinkTopic(QStringLiteral("Excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QCOMPARE(link.sheetTable().value().rows,
                 QList<QStringList>({{"1", "2", "3"}, {"4", "5"}}));
        QVERIFY(QFile::remove(folder.file(QStringLiteral("sheet.csv"))));
        QCOMPARE(errorOf([&] { link.sheetTable(); }), LinkErr::Refused);

        struct Mute : SpreadsheetServer {
            std::unique_ptr<SpreadsheetSheet> open(const QString &, const QString &) override
            {
                struct Sheet : SpreadsheetSheet {
                    QString cell(int, int) override { return QStringLiteral("1"); }
                };
                return std::make_unique<Sheet>();
            }
        };
        SpreadsheetLink mute(std::make_shared<Mute>());
        mute.setLinkTopic(QStringLiteral("Excel|any"));
        mute.setLinkMode(SpreadsheetLink::vbLinkManual);
        QVERIFY(!mute.sheetTable());
    }
};

QLM_REGISTER_TEST(TestSpreadsheetLink)
#include "tst_spreadsheetlink.moc"
