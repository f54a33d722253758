// A sheet as the spreadsheet link reads it, judged for the readings of a
// survey: each cell's text read as a reading, the width of its lines, and
// why a sheet is refused.
#include "platform/spreadsheetlink.h"
#include "readings/readingsheet.h"
#include "testmain.h"

#include <QLocale>
#include <QTest>

class TestReadingSheet : public QObject {
    Q_OBJECT
private slots:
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
        // The file is read alike whatever language the PC is set to: an
        // Italian one writes "12,75" in its own numbers, an American one
        // "1,594", and neither may change what a cell holds.
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Italian, QLocale::Italy)}) {
            QLocale::setDefault(locale);
            const SheetCell cell = readSheetCell(text);
            QLocale::setDefault(QLocale::c());
            QVERIFY2(int(cell.form) == form, qPrintable(locale.name()));
            QVERIFY2(cell.value == value, qPrintable(locale.name()));
        }
    }

    // The width a sheet's layout is judged by: its widest row, empty
    // fields at a row's end counted as fields, but not the one empty field
    // that ends every line of a file saved with a separator after each.
    void sheetColumns_data()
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
    void sheetColumns()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, columns);
        QCOMPARE(sheetColumnCount(parseCsv(file)), columns);
    }

    // Whether a file is one line of readings per step, and the first fault
    // when it is not: no text at all; a cell that is not empty and not a
    // number, line by line; a line without readings before the last one
    // with a reading; the lines of readings against the steps.
    void sheetRefusals_data()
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
    void sheetRefusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, steps);
        QFETCH(int, reason);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, lines);
        const std::optional<SheetRefusal> refusal = sheetRefusal(parseCsv(file), steps);
        QCOMPARE(refusal.has_value(), reason >= 0);
        if (!refusal)
            return;
        QCOMPARE(int(refusal->reason), reason);
        QCOMPARE(refusal->line, line);
        QCOMPARE(refusal->column, column);
        QCOMPARE(refusal->text, text);
        QCOMPARE(refusal->lines, lines);
    }
};

QLM_REGISTER_TEST(TestReadingSheet)
#include "tst_readingsheet.moc"
