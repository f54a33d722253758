// A sheet as the spreadsheet link reads it, judged for the readings of a
// survey: each cell's text read as a reading, the width of its lines, and
// why a sheet is refused.
#include "platform/spreadsheetlink.h"
#include "readings/readingsheet.h"
#include "readings/sheetframe.h"
#include "readings/controlsums.h"
#include "readings/sheetpairs.h"
#include "readings/sheetsplit.h"
#include "testmain.h"

#include <QLocale>
#include <QTest>

#include <cmath>

// Each `_data` slot names its columns and rows, and Qt Test runs the matching slot once per row,
// reading that row through QFETCH. Rows carry enums as int, so that QTest's plain column types can
// hold them, and each check casts the value under test back to int before it compares.
class TestReadingSheet : public QObject {
    Q_OBJECT
    static int none() { return -1; }
private slots:
    // A cell's text read as a reading: what only a decimal mark can have
    // written is that decimal; what a thousands separator may have written
    // is none, nor is text.
    void sheetCells_data()
    {
        // The value column is only checked against the parsed number: every row whose form is not
        // Number expects 0.0, which shows that a cell not taken as a number carries no value.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("value");
        const int empty = int(SheetCell::Form::Empty);
        const int number = int(SheetCell::Form::Number);
        const int orDecimal = int(SheetCell::Form::ThousandsOrDecimal);
        const int grouped = int(SheetCell::Form::ThousandsSeparator);
        const int parentheses = int(SheetCell::Form::Parentheses);
        const int accounting = int(SheetCell::Form::Accounting);
        const int spaceInside = int(SheetCell::Form::SpaceInside);
        const int text = int(SheetCell::Form::NotANumber);

        // A cell holding only blanks and tabs reads as Empty, the same as a cell with no text, and
        // both carry 0.
        QTest::newRow("empty") << "" << empty << 0.0;
        QTest::newRow("blanks") << "  \t" << empty << 0.0;
        QTest::newRow("whole") << "120" << number << 120.0;
        QTest::newRow("blanks around") << " -35 " << number << -35.0;
        // With two digits after the mark, neither "." nor "," can be a thousands separator, since
        // a group always has three digits. So either mark is read as the decimal.
        QTest::newRow("decimal point") << "12.75" << number << 12.75;
        QTest::newRow("decimal comma") << "12,75" << number << 12.75;
        QTest::newRow("a zero before the mark") << "0,594" << number << 0.594;
        QTest::newRow("a zero before the point") << "-0.594" << number << -0.594;
        // A head of "012" is no thousands head, because of its leading zero. So "012.345" is read
        // as 12.345 even though three digits follow the point.
        QTest::newRow("a zero first, three decimals") << "012.345" << number << 12.345;
        QTest::newRow("one decimal") << "1,5" << number << 1.5;
        QTest::newRow("one decimal after three digits") << "994,0" << number << 994.0;
        // Four digits before the mark rule out a thousands head of at most three digits, so
        // "1594,125" is only a decimal, 1594.125.
        QTest::newRow("four digits before three decimals") << "1594,125" << number << 1594.125;
        QTest::newRow("four decimals") << "1.5940" << number << 1.594;
        QTest::newRow("two decimals") << "1.59" << number << 1.59;
        QTest::newRow("a comma first") << ",5" << number << 0.5;
        // An exponent settles the mark: "-1,11E+2" is -1.11 × 10² = -111, and in the next row
        // "1,594E+3" is 1.594 × 10³ = 1594, although "1,594" alone is ambiguous.
        QTest::newRow("a decimal comma and an exponent") << "-1,11E+2" << number << -111.0;
        QTest::newRow("three decimals and an exponent") << "1,594E+3" << number << 1594.0;
        QTest::newRow("exponent") << "1e2" << number << 100.0;
        // A point with nothing after it still reads as a number, -35. Compare "12," further down,
        // which is refused as text.
        QTest::newRow("a point last") << "-35." << number << -35.0;

        // One mark, one to three non-zero-led digits before it and exactly three after: either a
        // decimal or a thousands separator could have written this. These cells get their own form
        // and no value; a sign in front, and "1.000", change nothing.
        QTest::newRow("1.594") << "1.594" << orDecimal << 0.0;
        QTest::newRow("1,594") << "1,594" << orDecimal << 0.0;
        QTest::newRow("signed") << "-12,750" << orDecimal << 0.0;
        QTest::newRow("plus") << "+999.999" << orDecimal << 0.0;
        QTest::newRow("1.000") << "1.000" << orDecimal << 0.0;

        // Two marks, a mixed pair, or a blank, no-break space, narrow no-break space or apostrophe
        // between digit groups can only be grouping. Such a cell is a thousands-separated number,
        // which is refused and not read.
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

        // Marks that fit neither a decimal nor groups of three are text. That covers a trailing
        // comma, two commas with groups of one, groups of two, and a last group shorter than
        // three.
        QTest::newRow("a comma last") << "12," << text << 0.0;
        QTest::newRow("two decimal commas") << "1,2,3" << text << 0.0;
        QTest::newRow("groups of two") << "1.23.45" << text << 0.0;
        QTest::newRow("a point in place of decimals") << "1.234.5" << text << 0.0;
        // The minus sign U+2212 and the dashes a file writes in its place.
        QTest::newRow("a minus sign") << QString::fromUtf8("\u221235") << number << -35.0;
        QTest::newRow("an en dash, decimal comma") << QString::fromUtf8("\u20131,5") << number
                                                   << -1.5;
        QTest::newRow("a figure dash") << QString::fromUtf8("\u2012" "7") << number << -7.0;
        QTest::newRow("an em dash") << QString::fromUtf8("\u201412.5") << number << -12.5;
        QTest::newRow("a fullwidth hyphen-minus") << QString::fromUtf8("\uFF0D" "3") << number
                                                  << -3.0;
        QTest::newRow("a minus sign in the exponent")
            << QString::fromUtf8("\u22121,5E\u221202") << number << -0.015;
        // A minus sign read from a dash leaves the decimal-or-thousands question where it was. So
        // "−1.594" is as ambiguous as "1.594", and "−1 594,5" is grouped.
        QTest::newRow("a minus sign, thousands") << QString::fromUtf8("\u22121.594") << orDecimal
                                                 << 0.0;
        QTest::newRow("a minus sign, thousands and decimals")
            << QString::fromUtf8("\u22121 594,5") << grouped << 0.0;
        // Number formats that write what is no plain number.
        QTest::newRow("parentheses") << "(202)" << parentheses << 0.0;
        QTest::newRow("parentheses around a thousands separator") << "(2,623)" << parentheses
                                                                  << 0.0;
        QTest::newRow("parentheses around decimals") << "(12.5)" << parentheses << 0.0;
        // A lone "-", with or without blanks around it, is the accounting format's zero. Contrast
        // the minus sign U+2212 alone at 119, which is text.
        QTest::newRow("accounting's 0") << " - " << accounting << 0.0;
        QTest::newRow("a dash alone") << "-" << accounting << 0.0;
        // A sign set apart by blanks, a padded number with a trailing blank, or hair spaces before
        // parentheses all read as accounting layout. Cells written this way carry no value.
        QTest::newRow("accounting's sign set apart")
            << QString::fromUtf8("\u2212     2,623 ") << accounting << 0.0;
        QTest::newRow("accounting, padded") << "      2,615 " << accounting << 0.0;
        QTest::newRow("accounting, hair spaces")
            << QString::fromUtf8(" \u200A\u200A\u200A   (2,623)") << accounting << 0.0;
        // A whole number with one blank on each side is still a plain number, 293. Padding alone
        // marks accounting layout only in the rows below.
        QTest::newRow("accounting, a whole number padded") << " 293 " << number << 293.0;
        // One blank on each side leaves "1.594" ambiguous. Two blanks before it, in the next row,
        // are read as an accounting fill instead.
        QTest::newRow("a blank on each side tells no format") << " 1.594 " << orDecimal << 0.0;
        QTest::newRow("a fill of blanks before a number") << "  1.594 " << accounting << 0.0;
        // In a comma-separated file, "(2,623)" splits into "(2" and "623)". Each half is still
        // classed as Parentheses, so the split can be traced back to that format.
        QTest::newRow("the part a \",\" leaves of a number in parentheses, opening")
            << "(2" << parentheses << 0.0;
        QTest::newRow("the part a \",\" leaves of a number in parentheses, closing")
            << "623)" << parentheses << 0.0;
        // A sign inside parentheses, or text inside them, is no accounting negative and falls to
        // text.
        QTest::newRow("parentheses around a sign") << "(-202)" << text << 0.0;
        QTest::newRow("parentheses around text") << "(n.d.)" << text << 0.0;
        // A blank that cannot be a thousands gap is SpaceInside: after a zero head, after a sign,
        // or before the decimal mark.
        QTest::newRow("a zero before the group") << "0 594" << spaceInside << 0.0;
        QTest::newRow("a space after the sign") << "- 35" << spaceInside << 0.0;
        QTest::newRow("a space before the decimals") << QString::fromUtf8("12\u00A0,5")
                                                     << spaceInside << 0.0;
        // A minus sign with nothing after it is text. Yet "- 35", with a blank after the sign, is
        // SpaceInside, and so is "− 35" in the next row.
        QTest::newRow("a minus sign alone") << QString::fromUtf8("\u2212") << text << 0.0;
        QTest::newRow("a minus sign before a space") << QString::fromUtf8("\u2212 35")
                                                     << spaceInside << 0.0;
        QTest::newRow("a dash before text") << QString::fromUtf8("\u2013 n.d.") << text << 0.0;
        // A unit after the number, a "d" exponent and a cell reference all fall to text. Only
        // "e"/"E" is taken as an exponent.
        QTest::newRow("a unit") << "7 mm" << text << 0.0;
        QTest::newRow("exponent with d") << "1d2" << text << 0.0;
        QTest::newRow("a heading") << "A1" << text << 0.0;
    }
    // Every row is read under three default locales, so a result that depends on
    // QLocale::setDefault shows up as a failure naming the locale.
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
            // The default is set back to C before either check. QVERIFY2 returns from the slot
            // when it fails, and resetting first keeps a failure from leaving a foreign locale in
            // force for later slots.
            QLocale::setDefault(locale);
            const SheetCell cell = readSheetCell(text);
            QLocale::setDefault(QLocale::c());
            QVERIFY2(int(cell.form) == form, qPrintable(locale.name()));
            // Doubles are compared with ==, so each expected literal must parse to the very double
            // readSheetCell produces; no tolerance is allowed.
            QVERIFY2(cell.value == value, qPrintable(locale.name()));
        }
    }

    // The width a sheet's layout is judged by: its widest row, empty
    // fields at a row's end counted as fields, but not the one empty field
    // that ends every line of a file saved with a separator after each.
    void sheetColumns_data()
    {
        // Each row is raw file bytes and the width sheetColumnCount is expected to find once
        // parseCsv has split them.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("columns");
        QTest::newRow("even rows") << QByteArray("1;2;3;4\r\n5;6;7;8\r\n") << 4;
        QTest::newRow("widest row counts") << QByteArray("1;2\r\n5;6;7;8\r\n9\r\n") << 4;
        QTest::newRow("empty fields at the end count") << QByteArray("1;2;;\r\n5;6;7;8\r\n") << 4;
        // Only one of two lines ends in a separator, so its empty last field counts: the width is
        // 3, not 2.
        QTest::newRow("one row with an empty end") << QByteArray("1;2;\r\n5;6\r\n") << 3;
        QTest::newRow("an empty last column in one row only")
            << QByteArray("1;2;3;\r\n5;6;7;8\r\n") << 4;
        // When every non-blank line ends in a separator, that one trailing empty field is dropped:
        // 4, not 5. Ragged lines still count by their widest, "5;6;7;8;" giving 4.
        QTest::newRow("a separator after every line") << QByteArray("1;2;3;4;\r\n5;6;7;8;\r\n") << 4;
        QTest::newRow("a separator after every line, ragged")
            << QByteArray("1;2;\r\n5;6;7;8;\r\n") << 4;
        // Blank lines do not break the "every line" rule, so "1;2;" with blank lines between still
        // counts 2.
        QTest::newRow("a separator after every line, blank lines")
            << QByteArray("1;2;\r\n\r\n5;6;\r\n\r\n") << 2;
        // Only one trailing empty field is dropped: "1;2;;" on every line leaves "1;2;" and a
        // width of 3.
        QTest::newRow("two separators after every line") << QByteArray("1;2;;\n5;6;;\n") << 3;
        QTest::newRow("commas after every line") << QByteArray("1,2,\n5,6,\n") << 2;
        QTest::newRow("tabs") << QByteArray("1\t2\t3\n") << 3;
        // The ";" inside quotes is part of the field, so this line is two fields wide.
        QTest::newRow("quoted separator is no column") << QByteArray("\"1;5\";2\r\n") << 2;
        QTest::newRow("one column") << QByteArray("5\r\n6\r\n") << 1;
        // With a separator after each line, one-column rows stay one column, since the trailing
        // empty field is dropped.
        QTest::newRow("one column, a separator after each") << QByteArray("5;\r\n6;\r\n") << 1;
        // A last line without a line end still counts, and it is the widest, with 3 fields.
        QTest::newRow("no final line end") << QByteArray("1;2\r\n3;4;5") << 3;
        QTest::newRow("blank lines only") << QByteArray("\r\n\r\n") << 0;
        QTest::newRow("empty file") << QByteArray() << 0;
    }
    void sheetColumns()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, columns);
        // Files here use ";", "," and tab, and each is expected to split on its own separator, so
        // parseCsv is fed raw bytes with no separator given.
        QCOMPARE(sheetColumnCount(parseCsv(file)), columns);
    }

    // When a "," file holds numbers split in two by its separator. Worked
    // out by hand from the rule: the ways a spreadsheet may have written the
    // fields (as they stand; every number with decimals of one length; the
    // numbers from 1,000 with a thousands head and a group of three, and a
    // last number's decimals), each giving every line one width a layout
    // has, and the survey's pairs (A1 + A2, B1 + B2 …): steadily when the
    // middle distance of the sums from their middle is less than half that
    // of either reading, within the band when within 40 of the middle sum on
    // three lines in four. The way whose pairs hold best is the sheet's;
    // with one pass nothing tells; two ways alike, nothing tells. Each row
    // says why. The readings of a real two-pass survey, every one of them
    // 1,000 or more in size, step by step (A1 + A2 is -8, -6, -9, -9;
    // B1 + B2 is -6, -8, -5, -4):
    //   2615 -2623 -1299 1293 / 2668 -2674 -1323 1315 /
    //   2712 -2721 -1344 1339 / 2737 -2746 -1361 1357
    void splitNumbers_data()
    {
        // "thousands" is only checked when the verdict is not Fields. For a split, it says whether
        // a thousands separator alone joins the halves again (true) or decimals do (false).
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<bool>("thousands"); // Split: a thousands separator alone
        const int fields = int(SheetSplit::Verdict::Fields);
        const int split = int(SheetSplit::Verdict::Split);
        const int maybe = int(SheetSplit::Verdict::MaybeSplit);

        // Split: the fields as they stand are no survey, joined again they
        // are one.
        QTest::newRow("thousands, two passes: as four passes a head and its group pair up, "
                      "617 670 714 739, which scatter; joined, the pairs hold")
            << QByteArray("2,615,-2,623,-1,299,1,293\n2,668,-2,674,-1,323,1,315\n"
                          "2,712,-2,721,-1,344,1,339\n2,737,-2,746,-1,361,1,357\n")
            << split << true;
        QTest::newRow("thousands, one pass into four fields: as two passes 617 670 714 739 "
                      "scatter; joined, one pass has no pair to hold")
            << QByteArray("2,615,-1,299\n2,668,-1,323\n2,712,-1,344\n2,737,-1,361\n") << split
            << true;
        // Every second field is "0", one decimal long, so joining each pair with a decimal mark
        // gives 2615.0, -2623.0 …, the same survey, and no thousands separator is needed.
        QTest::newRow("decimals, two passes: as four passes 2615 + 0, 2668 + 0 … scatter")
            << QByteArray("2615,0,-2623,0,-1299,0,1293,0\n2668,0,-2674,0,-1323,0,1315,0\n"
                          "2712,0,-2721,0,-1344,0,1339,0\n2737,0,-2746,0,-1361,0,1357,0\n")
            << split << false;
        QTest::newRow("decimals, one pass into four fields: as two passes they scatter")
            << QByteArray("2615,0,-1299,0\n2668,0,-1323,0\n2712,0,-1344,0\n2737,0,-1361,0\n")
            << split << false;
        // Ten fields fit no layout as they stand, and joined they give four passes of readings and
        // a spiral value, -0.50 on the first line.
        QTest::newRow("two decimals and the spiral: ten fields, which no layout has")
            << QByteArray("2615,00,-2623,00,-1299,00,1293,00,-0,50\n"
                          "2668,00,-2674,00,-1323,00,1315,00,0,75\n"
                          "2712,00,-2721,00,-1344,00,1339,00,0,25\n"
                          "2737,00,-2746,00,-1361,00,1357,00,1,00\n")
            << split << false;
        QTest::newRow("decimals and a spiral column written whole: nine fields, as four "
                      "passes and the spiral they scatter")
            << QByteArray("2615,0,-2623,0,-1299,0,1293,0,1\n2668,0,-2674,0,-1323,0,1315,0,0\n"
                          "2712,0,-2721,0,-1344,0,1339,0,2\n2737,0,-2746,0,-1361,0,1357,0,1\n")
            << split << false;
        // The heads "2.615" already carry a thousands point, so the "," can only be the decimal
        // mark. The expected thousands flag is false.
        QTest::newRow("decimals with a thousands point, German: the heads are grouped")
            << QByteArray("2.615,00,-2.623,00,-1.299,00,1.293,00\n"
                          "2.668,00,-2.674,00,-1.323,00,1.315,00\n"
                          "2.712,00,-2.721,00,-1.344,00,1.339,00\n"
                          "2.737,00,-2.746,00,-1.361,00,1.357,00\n")
            << split << false;
        // Here the "," splits a thousands head from a group that keeps its ".0": "2,615.0" splits
        // into "2" and "615.0", and thousands is true.
        QTest::newRow("thousands and a decimal: the group keeps its decimals, 615.0")
            << QByteArray("2,615.0,-2,623.0,-1,299.0,1,293.0\n2,668.0,-2,674.0,-1,323.0,1,315.0\n"
                          "2,712.0,-2,721.0,-1,344.0,1,339.0\n")
            << split << true;
        // Parentheses open on the head "(2" and close on the group "623)", the halves sheetCells
        // classes as Parentheses. Joined, they are the negatives again.
        QTest::newRow("thousands, negatives in parentheses: ( opens the head, ) closes the "
                      "group")
            << QByteArray("2,615,(2,623),(1,299),1,293\n2,668,(2,674),(1,323),1,315\n"
                          "2,712,(2,721),(1,344),1,339\n2,737,(2,746),(1,361),1,357\n")
            << split << true;
        QTest::newRow("decimals with the minus sign U+2212")
            << QByteArray("2615,0,\xE2\x88\x92" "2623,0,\xE2\x88\x92" "1299,0,1293,0\n"
                          "2668,0,\xE2\x88\x92" "2674,0,\xE2\x88\x92" "1323,0,1315,0\n"
                          "2712,0,\xE2\x88\x92" "2721,0,\xE2\x88\x92" "1344,0,1339,0\n")
            << split << false;
        // A joined pair such as 2615 + -2623 holds, but the fields as they stand do too. What tips
        // this row to a split is that every second field is a zero.
        QTest::newRow("a straight pipe in decimals: 2615 + 0 and 2617 + 0 hold, but every "
                      "second field is a zero, as whole readings written with decimals")
            << QByteArray("2615,0,-2623,0,-1299,0,1293,0\n2617,0,-2624,0,-1300,0,1295,0\n"
                          "2616,0,-2622,0,-1298,0,1294,0\n")
            << split << false;
        // Joined A1 is 2 120 230 330 420 500, with middle 280 and distances 278 160 50 50 140 220,
        // middle 150. A2's distances have middle 192.5. The sums' distances 5 40 50 45 45 5 have
        // middle 42.5, below 75 and 96.25, so the pair holds steadily although only three of six
        // lines are within 40.
        QTest::newRow("0.0 readings of a bending pipe: as four passes the sums 2, 120 … "
                      "follow the readings; joined, A1 + A2 (37 82 -8 87 -3 47) wanders "
                      "past 40 of its middle 42 on half the lines, yet spreads 42.5, less "
                      "than half of A1's 150 and A2's 192.5, and B1 + B2 holds")
            << QByteArray("2,0,35,0,-1130,0,1150,0\n120,0,-38,0,-1200,0,1222,0\n"
                          "230,0,-238,0,-1260,0,1278,0\n330,0,-243,0,-1310,0,1331,0\n"
                          "420,0,-423,0,-1360,0,1378,0\n500,0,-453,0,-1400,0,1422,0\n")
            << split << false;
        // Both ways hold within the band here, so the steadiness test decides: 0.5 against 3
        // joined, while as they stand the spread equals A1's.
        QTest::newRow("averaged readings of a near-vertical pipe: as four passes 261 + 5, "
                      "265 + 0 … stay within 40 but spread as A1 does (3), more than half "
                      "the tails' 2.5; joined, A1 + A2 spreads 0.5 against A1's 3")
            << QByteArray("261,5,-263,0,-129,0,129,5\n265,0,-266,5,-131,5,132,0\n"
                          "268,5,-270,0,-134,0,134,5\n272,0,-273,0,-136,5,137,0\n"
                          "270,5,-272,0,-135,0,135,5\n266,0,-267,5,-132,5,133,0\n")
            << split << false;
        // Lines of two, four and six fields even out to four readings once each thousands head
        // rejoins its group. The line "-6,1,543,-540" already has four fields, so joining there
        // would spoil the width.
        QTest::newRow("thousands where a pipe crosses the vertical: lines of two, four and "
                      "six fields, which the thousands joined even out; -6,1,543,-540 has "
                      "four already, and joining 1,543 would make it three")
            << QByteArray("2,615,-2,619,-1,299,1,301\n1,203,-1,208,-512,514\n"
                          "410,-414,120,-118\n-6,1,543,-540\n-850,846,1,012,-1,009\n")
            << split << true;

        // Read as they stand: their own pairs hold better than any joined.
        QTest::newRow("a near-vertical pipe, every reading under 1,000: -615 + 623 holds "
                      "steadily; joined as decimals, -615.623 -293.299 is one pass")
            << QByteArray("-615,623,-293,299\n-562,572,-317,321\n-518,525,-338,345\n"
                          "-493,500,-355,360\n")
            << fields << false;
        QTest::newRow("second readings positive, of four digits: -2615 + 2623 holds")
            << QByteArray("-2615,2623,-1299,1293\n-2668,2674,-1323,1315\n"
                          "-2712,2721,-1344,1339\n-2737,2746,-1361,1357\n")
            << fields << false;
        QTest::newRow("a leaning pipe, second readings of four digits: A1 + A2 (-202 -230 "
                      "-160 -230 -160 -240) wanders past 40 of its middle on two lines in "
                      "six, and spreads 19 against A1's 220: steadily")
            << QByteArray("-1609,1407,-1244,1887\n-1760,1530,-1330,1990\n"
                          "-1900,1740,-1420,2050\n-2050,1820,-1500,2100\n"
                          "-2200,2040,-1600,2250\n-2350,2110,-1700,2300\n")
            << fields << false;
        // Joining "12,138" as a thousands head and group leaves one number for each pass. As they
        // stand, 12 + 138 = 150 and the other pairs stay within a unit of 150, holding against
        // A1's spread of 6.
        QTest::newRow("a near-vertical pipe with a probe bias: every line a thousands head "
                      "and its group (12,138), joined one pass; as they stand A1 + A2 is "
                      "150 within a unit, A1 spreading 6")
            << QByteArray("12,138,-7,212\n20,131,-12,218\n27,122,-18,222\n30,120,-21,226\n"
                          "24,126,-16,221\n15,134,-9,214\n")
            << fields << false;
        QTest::newRow("four passes, every second reading positive: the four pairs hold")
            << QByteArray("-615,623,-297,308,-293,299,-620,626\n"
                          "-562,572,-321,330,-317,321,-567,575\n"
                          "-518,525,-342,354,-338,345,-523,528\n")
            << fields << false;
        // One wrong reading, 925, moves one sum far off, but the middle of the distances is a
        // median and barely moves, so the pairs still hold as they stand.
        QTest::newRow("a real survey with a wrong reading: the middle of the sums' "
                      "distances moves not")
            << QByteArray("-615,623,-293,299\n-562,572,-317,321\n-518,925,-338,345\n"
                          "-493,500,-355,360\n")
            << fields << false;
        QTest::newRow("one pass, B1 always of three digits: joined, one number a line is no "
                      "layout")
            << QByteArray("-615,299\n-562,321\n-518,345\n") << fields << false;
        // B1 is always 0, so joining would give the one number 2615.0 a line, which no layout has.
        // The fields stand.
        QTest::newRow("one pass of a probe with one axis: B1 always 0")
            << QByteArray("2615,0\n2668,0\n2712,0\n") << fields << false;
        // With ";" or tab between fields, a "," never separates, so nothing can have been split.
        QTest::newRow("semicolons between fields")
            << QByteArray("2615;0;-2623;0\n2668;0;-2674;0\n2712;0;-2721;0\n") << fields
            << false;
        QTest::newRow("tabs between fields")
            << QByteArray("2615\t0\t-2623\t0\n2668\t0\t-2674\t0\n") << fields << false;
        // A quoted field was written whole by the sheet, so quoted "2615,0" is one cell and
        // nothing is split.
        QTest::newRow("the numbers quoted")
            << QByteArray("\"2615,0\",\"-2623,0\",\"-1299,0\",\"1293,0\"\n"
                          "\"2668,0\",\"-2674,0\",\"-1323,0\",\"1315,0\"\n")
            << fields << false;
        QTest::newRow("a straight leaning pipe, every field quoted: a quoted field was not "
                      "split")
            << QByteArray("\"-1609\",\"1407\",\"-1244\",\"1847\"\n\"-1611\",\"1410\",\"-1245\","
                          "\"1849\"\n\"-1608\",\"1405\",\"-1243\",\"1846\"\n\"-1610\",\"1408\","
                          "\"-1246\",\"1848\"\n")
            << fields << false;

        // Nothing tells: refused, to be saved with ";" between fields.
        QTest::newRow("the same straight pipe unquoted: as they stand the sums hold within "
                      "the band, not steadily (0.5 against A1's 1); joined, -1609.1407 "
                      "-1244.1847 is one pass")
            << QByteArray("-1609,1407,-1244,1847\n-1611,1410,-1245,1849\n-1608,1405,-1243,1846\n"
                          "-1610,1408,-1246,1848\n")
            << maybe << false;
        QTest::newRow("a straight pipe in thousands: as four passes 617 and 619 hold within "
                      "the band, joined -8 and -7 too, neither steadily")
            << QByteArray("2,615,-2,623,-1,299,1,293\n2,617,-2,624,-1,300,1,295\n"
                          "2,616,-2,622,-1,298,1,294\n")
            << maybe << false;
        // Each of these rows can be read two ways, neither of which gives a pair to test, so
        // nothing tells and the sheet is refused.
        QTest::newRow("one pass and the spiral, A1 small, B1 of three digits, or one pass "
                      "with thousands: no pair either way")
            << QByteArray("5,623,0.5\n7,612,1\n4,630,0\n") << maybe << false;
        QTest::newRow("one pass with thousands in A1 alone (2,615,-812), or one pass and the "
                      "spiral: no pair either way")
            << QByteArray("2,615,-812\n2,668,-792\n2,712,-775\n2,737,-760\n") << maybe << false;
        QTest::newRow("one pass and a spiral of one decimal (2615,-1299,-2,5): as two passes "
                      "the sums hold within the band only; joined, one pass")
            << QByteArray("2615,-1299,-2,5\n2668,-1323,2,5\n2712,-1344,0,5\n2737,-1361,-1,5\n")
            << maybe << false;
        QTest::newRow("neither a survey as it stands nor joined")
            << QByteArray("-615,623,-293,299,-100,150,-700,750\n"
                          "-300,900,-500,200,-800,350,-120,640\n"
                          "-710,140,-50,810,-420,330,-900,260\n"
                          "-150,480,-620,910,-230,570,-340,180\n")
            << maybe << false;
        // On a single line, "-0" cannot be a decimal tail because it carries a sign, yet "-2623,0"
        // may still be a spiral reading and its decimal, so the file stays unresolved.
        QTest::newRow("a second field with a sign, one line: -0 is no tail, but -2623,0 may "
                      "be a spiral reading and its decimal")
            << QByteArray("2615,-0,-2623,0\n") << maybe << false;
        // This row expects Split, not MaybeSplit: the tails differ in length (299 and 21), so no
        // decimal way fits, while as they stand B1 + B2 gives 6 then -296.
        QTest::newRow("second fields of two lengths: no decimals of one length, but each "
                      "line's last field may be a spiral reading's decimals, and as they "
                      "stand B1 + B2 (6, -296) scatter")
            << QByteArray("-615,623,-293,299\n-562,572,-317,21\n") << split << false;
    }
    void splitNumbers()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, verdict);
        QFETCH(bool, thousands);
        const SheetSplit split = sheetSplit(parseCsv(file));
        QCOMPARE(int(split.verdict), verdict);
        if (split.verdict == SheetSplit::Verdict::Fields)
            return;
        QCOMPARE(split.line, 1);
        QCOMPARE(split.thousands, thousands);
    }

    // Whether a pair of readings holds its sum, at the bounds of the rule:
    // steadily when the middle distance of its sums from their middle is
    // less than half the least of its readings'; within the band when on
    // three lines in four the sum lies within the control sums' tolerance,
    // 40, of the middle sum, 40 itself in.
    void pairsHold_data()
    {
        // a and b are one pair's readings line by line; the pair's sum on each line is a[i] +
        // b[i].
        QTest::addColumn<QList<double>>("a");
        QTest::addColumn<QList<double>>("b");
        QTest::addColumn<bool>("steadily");
        QTest::addColumn<bool>("withinBand");
        // A1 0 10 20 30 40: middle 20, distances 20 10 0 10 20, their middle 10.
        const QList<double> a{0, 10, 20, 30, 40};
        // The sums 0 4 -4 4 -4 have middle 0 and distances 0 4 4 4 4, so their spread is 4. b's
        // distances from -24 are 24 18 0 2 20, spread 18, so the least reading spread is A1's 10,
        // whose half is 5, and 4 is under 5.
        QTest::newRow("sums 0 4 -4 4 -4 spread 4: twice is 8, under 10")
            << a << QList<double>{0, -6, -24, -26, -44} << true << true;
        // A spread of 5 against half of 10 fails, because "less than" is strict. Every sum is
        // within 40 of 0, so the band still holds.
        QTest::newRow("sums 0 5 -5 5 -5 spread 5: twice is 10, not under 10")
            << a << QList<double>{0, -5, -25, -25, -45} << false << true;
        // With four sums -40 0 0 40 the middle is 0, and ±40 counts as within the band. Steadiness
        // fails because B never changes, so half of its spread, 0, bounds the test.
        QTest::newRow("the band: sums 0 0 40 -40, the middle 0, 40 in")
            << QList<double>{0, 0, 40, -40} << QList<double>{0, 0, 0, 0} << false << true;
        QTest::newRow("the band: sums 0 0 0 41, three lines in four")
            << QList<double>{0, 0, 0, 41} << QList<double>{0, 0, 0, 0} << false << true;
        QTest::newRow("the band: sums 0 0 41 -41, two lines in four")
            << QList<double>{0, 0, 41, -41} << QList<double>{0, 0, 0, 0} << false << false;
        // Four lines in eight is exactly half, short of three in four, so the band fails as it
        // does with two in four above.
        QTest::newRow("the band: sums 0 0 0 0 41 -41 -41 41, four lines in eight")
            << QList<double>{0, 0, 0, 0, 41, -41, -41, 41} << QList<double>(8, 0.0) << false
            << false;
        // Constant readings have spread 0, and 0 < 0 is false, so a pair cannot hold steadily on
        // readings that do not move, although every sum sits on the middle.
        QTest::newRow("readings that do not change hold nothing steadily")
            << QList<double>{5, 5, 5} << QList<double>{-5, -5, -5} << false << true;
        // The NaN line is dropped from both lists, B's 100 included, leaving the numbers of the
        // first row and the same results.
        QTest::newRow("a line without a number is left out")
            << QList<double>{0, 10, 20, std::nan(""), 30, 40}
            << QList<double>{0, -6, -24, 100, -26, -44} << true << true;
    }
    void pairsHold()
    {
        QFETCH(QList<double>, a);
        QFETCH(QList<double>, b);
        QFETCH(bool, steadily);
        QFETCH(bool, withinBand);
        QCOMPARE(pairHoldsSteadily(a, b), steadily);
        QCOMPARE(pairHoldsWithinBand(a, b), withinBand);
        // The band rows are built around 40 itself, so the tolerance is pinned here as well.
        QCOMPARE(ControlTolerance, 40);
    }

    // The verdict on a sheet for a survey of a layout and a pipe whose
    // first step is 0.5 m deep, one step 0.5 m: its first column, its
    // width, and what a setting of the archive window would lay out.
    void layoutRefusals_data()
    {
        // Each row gives the file, the layout chosen (passes and spiral), and the refusal
        // expected. line and text name the cell or line blamed, and laidOut is the reading width
        // of the layout a setting would offer.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("spiral");
        QTest::addColumn<int>("reason"); // -1: none
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("laidOut"); // the reading columns of the layout; 0: none
        const int none = -1;
        const int split = int(SheetRefusal::Reason::SplitNumbers);
        const int dates = int(SheetRefusal::Reason::DateColumn);
        const int depths = int(SheetRefusal::Reason::DepthColumn);
        const int stepNumbers = int(SheetRefusal::Reason::StepColumn);
        const int columns = int(SheetRefusal::Reason::Columns);
        const int wider = int(SheetRefusal::Reason::WiderLine);
        const int notANumber = int(SheetRefusal::Reason::NotANumber);
        const int notReadings = int(SheetRefusal::Reason::NotReadings);
        // Pairs that hold their sums: 2, 4, 6 while A1 goes 120, 240, 360.
        const QByteArray twoPass = "120;-118;-35;37\n240;-236;-70;74\n360;-354;-105;111\n";

        // Two passes with no spiral expect four columns, and twoPass has exactly four whose pairs
        // hold, so nothing is refused.
        QTest::newRow("two passes") << twoPass << 2 << false << none << 0 << "" << 0;
        QTest::newRow("depths, then two passes, into two passes and the spiral")
            << QByteArray("0.5;120;118;-35;-37\n1;240;236;-70;-74\n1.5;360;354;-105;-111\n")
            << 2 << true << depths << 1 << "0.5" << 0;
        // "1,52" matches 1.5 only when rounded, and a decimal comma still reads as a depth; the
        // reason stays DepthColumn although the layout has no spiral.
        QTest::newRow("depths written with a decimal comma, rounded")
            << QByteArray("0,5;120;118;-35;-37\n1,0;240;236;-70;-74\n1,52;360;354;-105;-111\n")
            << 2 << false << depths << 1 << "0,5" << 0;
        // A heading row turns the refusal into NotReadings with no line named. Both heading and
        // depths would otherwise need saying.
        QTest::newRow("depths after a heading row: both named")
            << QByteArray("Depth;A1;A2;B1;B2\n0.5;120;118;-35;-37\n1;240;236;-70;-74\n"
                          "1.5;360;354;-105;-111\n")
            << 2 << false << notReadings << 0 << "" << 0;
        // Starting at 0, the first column no longer matches the survey's depths, and every column
        // steps by a like amount, so nothing marks it out and there is no refusal.
        QTest::newRow("depths from another first depth, every column stepping as these "
                      "readings do: nothing tells the depths")
            << QByteArray("0;120;118;-35;-37\n0.5;240;236;-70;-74\n1;360;354;-105;-111\n")
            << 2 << true << none << 0 << "" << 0;
        QTest::newRow("dates")
            << QByteArray("15/03/2024;120;118;-35;-37\n15/03/2024;240;236;-70;-74\n")
            << 2 << false << dates << 1 << "15/03/2024" << 0;
        QTest::newRow("dates and times, the year first")
            << QByteArray("2024-03-15 10:22;120;118\n2024-03-15 10:23;240;236\n")
            << 1 << false << dates << 1 << "2024-03-15 10:22" << 0;
        QTest::newRow("step numbers")
            << QByteArray("1;120;118;-35;-37\n2;240;236;-70;-74\n3;360;354;-105;-111\n") << 2
            << true << stepNumbers << 1 << "1" << 0;
        // Two lines of "1;118", "2;236" are too few to tell a step column from a reading that
        // rises by one, so they pass as readings.
        QTest::newRow("readings 1 and 2 on two lines are readings")
            << QByteArray("1;118\n2;236\n") << 1 << false << none << 0 << "" << 0;
        // Five columns against a layout of four, and a layout with the spiral sensor would take
        // five; laidOut is 5.
        QTest::newRow("five columns into two passes: the spiral sensor lays them out")
            << QByteArray("120;-118;-35;37;0.5\n240;-236;-70;74;1\n") << 2 << false << columns
            << 0 << "" << 5;
        // Here A1 + A2 is 238 476 714, growing with the readings, so two passes would not hold and
        // no setting is offered (laidOut 0).
        QTest::newRow("four columns into one pass whose pairs follow their readings (238, "
                      "476, 714): no setting is named")
            << QByteArray("120;118;-35;-37\n240;236;-70;-74\n360;354;-105;-111\n") << 1 << false
            << columns << 0 << "" << 0;
        QTest::newRow("four columns into one pass: two passes lay them out")
            << twoPass << 1 << false << columns << 0 << "" << 4;
        QTest::newRow("six columns: no setting lays them out")
            << QByteArray("1;2;3;4;5;6\n7;8;9;10;11;12\n") << 2 << false << columns << 0 << ""
            << 0;
        QTest::newRow("lines of two widths: no setting lays them out")
            << QByteArray("1;2;3;4;5\n6;7;8;9;10\n11;12;13;14\n16;17;18;19\n1;2;3;4;5\n") << 2
            << false << columns << 0 << "" << 0;
        // One line has an extra trailing ",", so it is wider than the rest. The line is named (2)
        // but no text.
        QTest::newRow("a separator too many on one line")
            << QByteArray("120,118,-35,-37\n240,236,-70,-74,\n360,354,-105,-111\n") << 2 << false
            << wider << 2 << "" << 0;
        QTest::newRow("a heading over a spiral column: the heading says more")
            << QByteArray("A1;A2;B1;B2;Spiral\n") + twoPass << 2 << false << notANumber << 1
            << "A1" << 0;
        QTest::newRow("thousands on both sides of 1,000: lines of two widths")
            << QByteArray("940,-948,-512,506\n993,-999,-536,528\n1,037,-1,046,-557,552\n"
                          "1,062,-1,071,-574,570\n")
            << 2 << false << split << 3 << "1,037,-1,046,-557,552" << 0;
        QTest::newRow("thousands on both sides of 1,000: the widest lines fit four passes")
            << QByteArray("940,-948,-512,506\n1,037,-1,046,-1,557,1,552\n"
                          "993,-999,-536,528\n")
            << 4 << false << split << 2 << "1,037,-1,046,-1,557,1,552" << 0;
        // A spiral written "0,75" adds a field only on that line, and that line is the one named.
        QTest::newRow("a spiral column with decimals on some lines")
            << QByteArray("2615,-2623,-1299,1293,1\n2668,-2674,-1323,1315,0,75\n"
                          "2712,-2721,-1344,1339,0\n")
            << 2 << true << split << 2 << "2668,-2674,-1323,1315,0,75" << 0;
        QTest::newRow("thousands into one pass and the spiral: the fields fit")
            << QByteArray("2,615,-1,299\n2,668,-1,323\n2,712,-1,344\n") << 1 << true << split << 1
            << "2,615,-1,299" << 0;
    }
    void layoutRefusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, passes);
        QFETCH(bool, spiral);
        QFETCH(int, reason);
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(int, laidOut);
        // steps is set from the rows parsed, so no row is refused for its line count. Every row
        // then differs only in what the layout and the cells say.
        const CsvTable table = parseCsv(file);
        SheetSurvey survey;
        survey.steps = int(table.rows.size());
        survey.layout = CamLayout{passes, spiral};
        survey.firstDepth = 0.5;
        survey.stepLength = 0.5;
        const std::optional<SheetRefusal> refusal = sheetRefusal(table, survey);
        // -1 stands for "no refusal", the same as the rows' column.
        QCOMPARE(refusal ? int(refusal->reason) : none(), reason);
        if (!refusal)
            return;
        QCOMPARE(refusal->line, line);
        QCOMPARE(refusal->text, text);
        // laidOut is compared as columnCount() less one, which the column comment above calls the
        // layout's reading columns; with no layout the expected value is 0.
        QCOMPARE(refusal->laidOut ? refusal->laidOut->columnCount() - 1 : 0, laidOut);
    }

    // The lines and columns of a sheet that hold no readings, known by
    // their form, for a pipe whose first step is 0.5 m deep, one step
    // 0.5 m: each part as kind, line, column and the text shown. Worked out
    // by hand; the readings beside them hold their pairs' sums.
    void sheetParts_data()
    {
        // Each part is expected as "Kind line column [text] [step]", with a column of 0 for a part
        // that is a whole line.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("parts");
        // A1 + A2 is -8 -6 -9 -9, B1 + B2 -6 -6 -5 -5; no column steps.
        const QByteArray readings = "2615;-2623;-1299;1293\n2700;-2706;-1350;1344\n"
                                    "2712;-2721;-1344;1339\n2737;-2746;-1361;1356\n";
        // The readings after a first column of `first`, one a line.
        const auto after = [&readings](const QList<QByteArray> &first) {
            // The trailing newline gives split() an empty last entry, so lines has one more entry
            // than there are readings. first should have no more entries than the reading lines;
            // with three, only the first three are used.
            QList<QByteArray> lines = readings.split('\n');
            QByteArray out;
            for (int k = 0; k < first.size(); ++k)
                out += first.at(k) + ';' + lines.at(k) + '\n';
            return out;
        };
        QTest::newRow("the readings alone") << readings << QStringList();
        QTest::newRow("the pipe's depths") << after({"0.5", "1", "1.5", "2"})
                                           << QStringList{"PipeDepths 1 1 0.5"};
        // Rounded to whole metres, 0.5 1 1.5 2 become 1 1 2 2. Each is within 0.5 of the pipe's
        // depth, so the column still counts as the pipe's depths.
        QTest::newRow("the pipe's depths to whole metres: 1 is 0.5 off 0.5, 2 off 1.5")
            << after({"1", "1", "2", "2"}) << QStringList{"PipeDepths 1 1 1"};
        QTest::newRow("a whole depth more than 0.5 off the pipe's: 3 for 1.5")
            << after({"1", "1", "3", "2"}) << QStringList();
        // A column stepping evenly but not matching the pipe is Depths, with its step added: -0.5
        // here from -0.5, and 0.5 from 2 in the next row.
        QTest::newRow("depths written negative") << after({"-0.5", "-1", "-1.5", "-2"})
                                                 << QStringList{"Depths 1 1 -0.5 -0.5"};
        QTest::newRow("depths from another first depth") << after({"2", "2.5", "3", "3.5"})
                                                         << QStringList{"Depths 1 1 2 0.5"};
        QTest::newRow("depths from another first depth on three lines: three readings of a "
                      "curve step alike")
            << after({"2", "2.5", "3"}) << QStringList();
        // 0, 1 + e, 2 - e, 3: the straight line through them steps by
        // 1 - e/5, and 1 + e lies 0.9e off it, within a quarter of the step
        // while e is 0.263 or less.
        QTest::newRow("stepping within a quarter of the step: e = 0.25")
            << after({"0", "1.25", "1.75", "3"}) << QStringList{"Depths 1 1 0 0.95"};
        // Here 1.28 lies 0.9 × 0.28 = 0.252 off a line stepping by 1 - 0.056 = 0.944, whose
        // quarter is 0.236, so the column is not taken as depths.
        QTest::newRow("stepping beyond a quarter of the step: e = 0.28")
            << after({"0", "1.28", "1.72", "3"}) << QStringList();
        QTest::newRow("the step numbers") << after({"1", "2", "3", "4"})
                                          << QStringList{"StepNumbers 1 1 1"};
        QTest::newRow("dates") << after({"15/05/2024", "15/05/2024", "15/05/2024", "16/05/2024"})
                               << QStringList{"Dates 1 1 15/05/2024"};
        // Whole or fractional values from 32874 to 73050 are read as day numbers, while 32873 and
        // 73051 in the rows below are not; the part's text is the first cell.
        QTest::newRow("the first day of 1990 as a spreadsheet numbers it")
            << after({"32874", "32874", "32874.5", "32875"})
            << QStringList{"DateNumbers 1 1 32874"};
        QTest::newRow("the day before it") << after({"32873", "32873", "32873", "32873"})
                                           << QStringList();
        QTest::newRow("the last day of 2099") << after({"73050", "73050", "73050", "73050.9"})
                                              << QStringList{"DateNumbers 1 1 73050"};
        QTest::newRow("the day after it") << after({"73051", "73051", "73051", "73051"})
                                          << QStringList();
        // A1 steps evenly by 53, but A1 + A2 holds steadily and B1 does not step, so A1 is a
        // reading and no part is found.
        QTest::newRow("a pipe bending evenly: A1 steps by 53, B1 does not, and A1 + A2 holds "
                      "steadily")
            << QByteArray("2615;-2623;-1299;1293\n2668;-2674;-1350;1344\n"
                          "2721;-2729;-1344;1339\n2774;-2780;-1361;1356\n")
            << QStringList();
        QTest::newRow("every column steps, as three lines may: nothing tells")
            << QByteArray("0;120;-118;-35;37\n0.5;240;-236;-70;74\n1;360;-354;-105;111\n")
            << QStringList();
        QTest::newRow("a line of totals") << readings + "10764;-10796;-5354;5332\n"
                                          << QStringList{"Totals 5 0"};
        QTest::newRow("a line of totals with a label")
            << readings + "10764;-10796;-5354;5332;Sum\n" << QStringList{"Totals 5 0 Sum"};
        // 10764 / 4 = 2691 and -5354 / 4 = -1338.5, so the line is Means. -1338.6 in the next row
        // misses by a tenth and is not.
        QTest::newRow("a line of means, shown to a decimal")
            << readings + "2691.0;-2699.0;-1338.5;1333.0\n" << QStringList{"Means 5 0"};
        QTest::newRow("a line of means a tenth off in B1")
            << readings + "2691.0;-2699.0;-1338.6;1333.0\n" << QStringList();
        QTest::newRow("three lines and a line of their sums")
            << QByteArray("2615;-2623;-1299;1293\n2668;-2674;-1323;1315\n"
                          "2712;-2721;-1344;1339\n7995;-8018;-3966;3947\n")
            << QStringList{"Totals 4 0"};
        // 360 = 120 + 240 across every column, but with no step count to go by, the third line may
        // be a step, so no Totals part is found.
        QTest::newRow("two lines and a line of their sums: a third step may be so")
            << QByteArray("120;-118;-35;37\n240;-236;-70;74\n360;-354;-105;111\n")
            << QStringList();
        QTest::newRow("a note beside the readings, every line as long")
            << QByteArray("2615;-2623;-1299;1293;\n2668;-2674;-1323;1315;checked\n"
                          "2712;-2721;-1344;1339;\n2737;-2746;-1361;1357;\n")
            << QStringList{"Note 2 5 checked"};
        QTest::newRow("a note on one line longer than the others: that line's")
            << QByteArray("2615;-2623;-1299;1293\n2668;-2674;-1323;1315;checked\n"
                          "2712;-2721;-1344;1339\n2737;-2746;-1361;1357\n")
            << QStringList();
        // Heading, dates, depths and totals are found together, lines counted from 1 including the
        // heading. The depths sit in column 2 because the dates take column 1.
        QTest::newRow("the engineer's whole sheet")
            << QByteArray("Date;Depth;A1;A2;B1;B2\n15/05/2024;0.5;2615;-2623;-1299;1293\n"
                          "15/05/2024;1.0;2700;-2706;-1350;1344\n"
                          "15/05/2024;1.5;2712;-2721;-1344;1339\n"
                          "15/05/2024;2.0;2737;-2746;-1361;1356\n"
                          "Total;;10764;-10796;-5354;5332\n")
            << QStringList{"Heading 1 0 Date", "Dates 2 1 15/05/2024", "PipeDepths 2 2 0.5",
                           "Totals 6 0 Total"};
    }
    void sheetParts()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, parts);
        // Every row is judged against four steps of two passes without the spiral, first depth
        // 0.5, step 0.5.
        SheetSurvey survey;
        survey.steps = 4;
        survey.layout = CamLayout{2, false};
        survey.firstDepth = 0.5;
        survey.stepLength = 0.5;
        // kinds is indexed by int(p.kind), so its order must follow the enumerators of
        // SheetPart::Kind.
        static const QStringList kinds{"Heading", "Dates", "DateNumbers", "PipeDepths", "Depths",
                                       "StepNumbers", "Totals", "Means", "Note"};
        QStringList found;
        // The `::` reaches the free function sheetParts, which this slot's own name would
        // otherwise hide.
        for (const SheetPart &p : ::sheetParts(parseCsv(file), survey, true)) {
            QStringList words{kinds.at(int(p.kind)), QString::number(p.line),
                              QString::number(p.column)};
            if (!p.text.isEmpty())
                words << p.text;
            // Only a Depths part carries its step, printed with up to six significant digits, so
            // 0.95 stays "0.95".
            if (p.kind == SheetPart::Kind::Depths)
                words << QString::number(p.step, 'g', 6);
            found << words.join(QLatin1Char(' '));
        }
        QCOMPARE(found, parts);
    }

    // The setting a refusal names, named only where the same file passes
    // the whole verdict under it and its numbers there hold as readings;
    // "Step Number" too where the layout needs it. The remedy as its kind,
    // and the layout's reading columns and the steps it sets.
    void settingsNamed_data()
    {
        // Each row gives a file and the survey's passes and steps. The expectations are the
        // reason, the remedy kind, the remedy layout's reading columns (0 for none) and the steps
        // it sets (0 when not named).
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("remedy");
        QTest::addColumn<int>("columns"); // of the layout named; 0: none
        QTest::addColumn<int>("setSteps"); // 0: not named
        const int columnsReason = int(SheetRefusal::Reason::Columns);
        const int lineCount = int(SheetRefusal::Reason::LineCount);
        const int thousands = int(SheetRefusal::Reason::ThousandsSeparator);
        const int setting = int(SheetRemedy::Kind::ArchiveSetting);
        const int correct = int(SheetRemedy::Kind::CorrectFile);
        const int withoutThousands = int(SheetRemedy::Kind::SaveWithoutThousands);
        const QByteArray holding = "120;-118;-35;37\n240;-236;-70;74\n360;-354;-105;111\n";
        const QByteArray following = "120;118;-35;-37\n240;236;-70;-74\n360;354;-105;-111\n";
        // Under one pass, holding's sums stay 2 4 6 only if read as two passes, so the setting
        // names a layout of four columns. With three lines for three steps, no step count is
        // named.
        QTest::newRow("two passes into one: the sums hold, 2 passes named")
            << holding << 1 << 3 << columnsReason << setting << 4 << 0;
        // The same file against four steps also names 3 steps, since its three lines would then be
        // the whole survey.
        QTest::newRow("two passes into one of four steps: 2 passes and 3 steps named")
            << holding << 1 << 4 << columnsReason << setting << 4 << 3;
        QTest::newRow("sums that follow their readings: nothing named")
            << following << 1 << 3 << columnsReason << correct << 0 << 0;
        // Here the passes already fit, so no layout is named (0), only the 3 steps that the three
        // lines hold.
        QTest::newRow("three lines for four steps: 3 steps named")
            << holding << 2 << 4 << lineCount << setting << 0 << 3;
        QTest::newRow("three lines whose sums follow their readings: nothing named")
            << following << 2 << 4 << lineCount << correct << 0 << 0;
        // The thousands in "1,240" are reported before the layout, with the SaveWithoutThousands
        // remedy.
        QTest::newRow("a thousands separator under the setting: said first")
            << QByteArray("120;-118;-35;37\n1,240;-1,236;-70;74\n360;-354;-105;111\n") << 1 << 3
            << thousands << withoutThousands << 0 << 0;
    }
    void settingsNamed()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, passes);
        QFETCH(int, steps);
        QFETCH(int, reason);
        QFETCH(int, remedy);
        QFETCH(int, columns);
        QFETCH(int, setSteps);
        SheetSurvey survey;
        survey.steps = steps;
        survey.layout = CamLayout{passes, false};
        // firstDepth and stepLength are left at the defaults of SheetSurvey here. Every row
        // expects a refusal, hence the QVERIFY before its fields are read.
        const std::optional<SheetRefusal> refusal = sheetRefusal(parseCsv(file), survey);
        QVERIFY(refusal);
        QCOMPARE(int(refusal->reason), reason);
        QCOMPARE(int(refusal->remedy.kind), remedy);
        QCOMPARE(refusal->remedy.layout ? refusal->remedy.layout->columnCount() - 1 : 0, columns);
        QCOMPARE(refusal->remedy.steps, setSteps);
    }

    // Which fields the file quoted: a quoted field holds what the sheet
    // wrote in one cell.
    void quotedFields()
    {
        // A quoted field keeps its "," whole, an empty pair of quotes is an empty field, and ""
        // inside quotes is one quote, giving a"b. The flags in quoted run parallel to rows and
        // mark the quoted fields, the empty one included.
        const CsvTable table = parseCsv("\"2,615\",-12,\"\"\n7,\"a\"\"b\"\n");
        QCOMPARE(table.rows, (QList<QStringList>{{"2,615", "-12", ""}, {"7", "a\"b"}}));
        QCOMPARE(table.quoted, (QList<QList<bool>>{{true, false, true}, {false, true}}));
    }

    // Whether a file is one line of readings per step, and the first fault
    // when it is not: no text at all; a cell that is not empty and not a
    // number, line by line; a line without readings before the last one
    // with a reading; the lines of readings against the steps.
    void sheetRefusals_data()
    {
        // Each row gives the file, the step count, and the refusal expected: line and column of
        // the cell blamed (0 where none), its text, and lines, the count of lines of readings
        // reported for line-count faults.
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
        const int textLine = int(SheetRefusal::Reason::TextLine);
        const int parentheses = int(SheetRefusal::Reason::Parentheses);
        const int accounting = int(SheetRefusal::Reason::Accounting);
        const int spaceInside = int(SheetRefusal::Reason::SpaceInside);

        QTest::newRow("a line per step") << QByteArray("1;2\r\n3;4\r\n") << 2 << none << 0 << 0
                                         << "" << 0;
        // Trailing blank lines, and lines of separators and blanks alone, after the last reading
        // are ignored, not counted as lines.
        QTest::newRow("blank lines after the readings")
            << QByteArray("1;2\r\n3;4\r\n\r\n\r\n") << 2 << none << 0 << 0 << "" << 0;
        QTest::newRow("separator lines after the readings")
            << QByteArray("1;2\r\n3;4\r\n;\r\n ; \r\n") << 2 << none << 0 << 0 << "" << 0;
        // Empty cells, a quoted "", and blanks before a number are accepted within a line.
        QTest::newRow("empty cells") << QByteArray("1;\r\n\"\";5\r\n; 4\r\n") << 3 << none << 0 << 0
                                     << "" << 0;
        QTest::newRow("decimal commas") << QByteArray("1,5;-2,5E+1\r\n") << 1 << none << 0 << 0
                                        << "" << 0;
        // A leading UTF-8 mark is skipped and the file is read as usual; a heading after it is
        // still blamed, in the row at 771.
        QTest::newRow("a UTF-8 mark") << QByteArray("\xEF\xBB\xBF" "1;2\r\n") << 1 << none << 0
                                      << 0 << "" << 0;
        // An empty file passes when the survey has no steps; with two steps, in the row at 823, it
        // is Empty.
        QTest::newRow("an empty file for no step") << QByteArray() << 0 << none << 0 << 0 << ""
                                                   << 0;

        // The length is passed because the literal holds a NUL byte, at which the const char*
        // constructor would stop.
        QTest::newRow("a NUL byte") << QByteArray("1;2\r\n\0", 6) << 1 << notText << 0 << 0 << ""
                                    << 0;
        QTest::newRow("the mark of UTF-16") << QByteArray("\xFF\xFE" "1;2\r\n") << 1 << notText
                                            << 0 << 0 << "" << 0;
        QTest::newRow("the mark of UTF-16, big-endian")
            << QByteArray("\xFE\xFF" "1;2\r\n") << 1 << notText << 0 << 0 << "" << 0;
        // The UTF-32 mark starts with NUL bytes, so the length 8 is given to keep all eight.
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
        // In a comma file, a decimal comma inside quotes is one cell, and "2,5" reads as 2.5 with
        // no refusal.
        QTest::newRow("a decimal comma in a comma file")
            << QByteArray("1,\"2,5\"\n") << 1 << none << 0 << 0 << "" << 0;
        // The ambiguous "1.594" is refused as ThousandsSeparator with its line, column and text,
        // whether it is unquoted in a ";" file or quoted in a "," file.
        QTest::newRow("a thousands separator or a decimal, semicolons")
            << QByteArray("1;2\r\n3;1.594\r\n") << 2 << thousands << 2 << 2 << "1.594" << 0;
        QTest::newRow("a thousands separator or a decimal, quoted in a comma file")
            << QByteArray("\"1,594\",2\n") << 1 << thousands << 1 << 1 << "1,594" << 0;
        QTest::newRow("a thousands separator in the spiral column")
            << QByteArray("1;2;-1 250\r\n") << 1 << thousands << 1 << 3 << "-1 250" << 0;
        // Text after the last reading line, even past a blank line, is TextUnderReadings, and its
        // line is counted across the blank one.
        QTest::newRow("text after the readings")
            << QByteArray("1;2\r\n\r\nEnd;\r\n") << 1 << underReadings << 3 << 1 << "End" << 0;
        QTest::newRow("text on the line of a step")
            << QByteArray("1;2\r\n3;x\r\n") << 2 << notANumber << 2 << 2 << "x" << 0;
        QTest::newRow("text with numbers under the readings")
            << QByteArray("1;2\r\nTotal;2\r\n") << 1 << underReadings << 2 << 1 << "Total" << 0;
        // Text with a reading line below it is NotANumber, not TextUnderReadings, because it is
        // not after the last reading.
        QTest::newRow("text with readings under it")
            << QByteArray("1;2\r\nx;2\r\n3;4\r\n") << 1 << notANumber << 2 << 1 << "x" << 0;
        QTest::newRow("a minus sign") << QByteArray("1;\xE2\x88\x92" "2\r\n") << 1 << none << 0
                                      << 0 << "" << 0;
        // A Windows-1252 en dash byte is read as a minus sign, as U+2212 is in the row before.
        QTest::newRow("an en dash, Windows-1252") << QByteArray("1;\x96" "2\r\n") << 1 << none
                                                  << 0 << 0 << "" << 0;
        QTest::newRow("parentheses") << QByteArray("1;2\r\n(202);4\r\n") << 2 << parentheses
                                     << 2 << 1 << "(202)" << 0;
        // Accounting layout is reported with the padding trimmed off, "2,615" from its cell in
        // column 1.
        QTest::newRow("accounting, quoted")
            << QByteArray("\"      2,615 \";\" (1,299)\"\r\n") << 1 << accounting << 1 << 1
            << "2,615" << 0;
        // A line whose cells are only text or empty, among readings, is TextLine. lines counts
        // every line up to the last reading, 3 here.
        QTest::newRow("a line of text among the readings")
            << QByteArray("1;2\r\nAverage;;\r\n3;4\r\n") << 2 << textLine << 2 << 1
            << "Average" << 3;
        QTest::newRow("a line of text, more lines than the steps")
            << QByteArray("1;2\r\nn.d.;n.d.\r\n3;4\r\n") << 1 << textLine << 2 << 1 << "n.d."
            << 3;
        QTest::newRow("a space inside") << QByteArray("1;2 5\r\n") << 1 << spaceInside << 1 << 2
                                        << "2 5" << 0;
        // A bad cell further down is reported ahead of the empty line above it, so cells are
        // checked before empty lines.
        QTest::newRow("a cell says before an empty line above it")
            << QByteArray("1;2\r\n\r\n3;x\r\n") << 3 << notANumber << 3 << 2 << "x" << 0;
        // A blank or separator-only line inside the readings is EmptyLine, with column 0 and every
        // line counted in lines.
        QTest::newRow("a blank line") << QByteArray("1;2\r\n\r\n3;4\r\n") << 2 << emptyLine << 2
                                      << 0 << "" << 3;
        QTest::newRow("a line of separators") << QByteArray("1;2\r\n;\r\n3;4\r\n") << 3 << emptyLine
                                              << 2 << 0 << "" << 3;
        QTest::newRow("a line of blanks") << QByteArray("  ;\t\r\n1;2\r\n") << 2 << emptyLine
                                          << 1 << 0 << "" << 2;
        QTest::newRow("fewer lines") << QByteArray("1;2\r\n\r\n") << 3 << lineCount << 0 << 0 << ""
                                     << 1;
        // The last line is counted although it has no line end, giving 3 lines for 2 steps.
        QTest::newRow("more lines") << QByteArray("1;2\r\n3;4\r\n5;6") << 2 << lineCount << 0 << 0
                                    << "" << 3;
        QTest::newRow("an empty file") << QByteArray() << 2 << empty << 0 << 0 << "" << 0;
        // Blanks or separators alone count as an empty file, not as empty lines.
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
        SheetSurvey survey;
        survey.steps = steps;
        // Only steps is set; the layout stays at SheetSurvey's default for every row here.
        const std::optional<SheetRefusal> refusal = sheetRefusal(parseCsv(file), survey);
        // A refusal is expected exactly when the row's reason is 0 or more, and -1 means none.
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

// The class is declared in this .cpp file with Q_OBJECT, so its moc output is included at the end
// of the file.
QLM_REGISTER_TEST(TestReadingSheet)
#include "tst_readingsheet.moc"
