// Readings imported from a spreadsheet saved as CSV into a data grid: the
// file held to the grid's layout, the columns the "Slides" option reads,
// the spiral column, the texts the cells get, the letters of the cell
// references, the link kept between imports and the failures.
#include "tst_dati_cam_fixture.h"

#include "common/errors.h"
#include "common/fileseam.h"
#include "platform/gridcontrol.h"
#include "platform/msgbox.h"
#include "readings/openers.h"
#include "readings/dati_cam_import.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cerrno>

namespace {

// The controls of the data window's "Data Importing" frame over a grid of
// a layout, the four-pass one with the spiral column unless told.
struct ImportFrame {
    // Builds a grid of steps + 1 rows and the layout's column count, and fills every reading cell
    // with "x", so that a cell the import leaves alone still shows "x". Row 0 and column 0 are
    // never filled or read. With the defaults (3 steps, four passes with the spiral), row() gives
    // 9 cells a row, as fourPassesReadEightColumns expects.
    explicit ImportFrame(int steps = 3, CamLayout layout = CamLayout{4, true})
    {
        grid.setRows(steps + 1);
        grid.setCols(layout.columnCount());
        for (int r = 1; r <= steps; ++r)
            for (int c = 1; c < layout.columnCount(); ++c)
                grid.setTextMatrix(r, c, QStringLiteral("x"));
        // The three line edits are children of the frame, so the frame deletes them; they exist
        // only as long as this ImportFrame does.
        Nome_Cartella = new QLineEdit(&frame);
        Text1 = new QLineEdit(&frame);
        TEXT2 = new QLineEdit(&frame);
        // Each ImportFrame starts as the operator finds the frame after "Import Ascii": letters in
        // both boxes and the frame shown.
        open();
    }
    // "Import Ascii": the letters back to R and C, the frame shown.
    void open()
    {
        // A successful or half-done import leaves a cell value in these boxes, so open() must be
        // called again before a new import can name cells.
        Text1->setText(QStringLiteral("R"));
        TEXT2->setText(QStringLiteral("C"));
        // Tests check that a successful import hides the frame and that a failed one leaves it
        // shown.
        frame.show();
    }
    // `columns` is the number of sheet columns read, as the "Slides" option sets it, and `steps`
    // the number of grid rows filled. The bool returned is what the tests take as success or
    // failure.
    bool importSheet(const QString &sheet, int columns, int steps = 3)
    {
        Nome_Cartella->setText(sheet);
        // The same `import` member is passed on every call, so a link opened by one import is
        // still there for the next, as secondImportReadsTheSheetNamed relies on.
        return importSpreadsheetIntoGrid(import, grid, *Nome_Cartella, *Text1, *TEXT2, frame,
                                         columns, steps);
    }
    // The texts of columns 1 to cols() - 1 of row r; column 0 is left out, as in the fill loop of
    // the constructor.
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 1; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        return cells;
    }

    GridControl grid;
    QGroupBox frame;
    QLineEdit *Nome_Cartella;
    QLineEdit *Text1;
    QLineEdit *TEXT2;
    // Default-constructed, it reads the CSV files of the program folder that TestProgramFolder
    // sets up, as the tests that write "rilievo.csv" there show.
    SpreadsheetImport import;
};

// A server whose sheet answers a few cells and then refuses.
class RefusingServer : public SpreadsheetServer {
public:
    // `answers` is how many cells each opened sheet gives before it throws.
    explicit RefusingServer(int answers) : answers_(answers) {}
    // Both arguments are ignored: whatever the name, every sheet opened starts with the full count
    // of answers.
    std::unique_ptr<SpreadsheetSheet> open(const QString &, const QString &) override
    {
        struct Sheet : SpreadsheetSheet {
            // The cells this sheet still answers; it goes below zero after the first refusal, and
            // the check below stays true from then on.
            int left;
            explicit Sheet(int n) : left(n) {}
            QString cell(int row, int col) override
            {
                // The decrement comes after the test: with 3, the first three calls see 3, 2 and 1
                // and answer, and the fourth sees 0 and throws LinkErr::Refused.
                if (left-- <= 0)
                    throw VbError(LinkErr::Refused);
                // 10 × row + column, the same values as eightColumns: cell (2, 1) is "21", so a
                // refusing sheet and a file sheet fill the grid alike.
                return QString::number(row * 10 + col);
            }
        };
        return std::make_unique<Sheet>(answers_);
    }

private:
    int answers_;
};

// Three lines of nine fields, the field of line r and column c holding 10 r + c; eight reading
// columns and a ninth that a four-pass layout with the spiral reads into its spiral column.
const QByteArray eightColumns = "11;12;13;14;15;16;17;18;19\r\n"
                                "21;22;23;24;25;26;27;28;29\r\n"
                                "31;32;33;34;35;36;37;38;39\r\n";

// The cell (r, c) of the sheets below: 100 r + c, negative in every second
// column (no reading of the data window's records holds such a value), so
// that the two readings of a pair add up to the same on every line, as a
// survey's do.
int sheetCell(int r, int c)
{
    return c % 2 == 0 ? -(100 * r) + c : 100 * r + c;
}

// A sheet of three rows and `columns` columns of sheetCell()s, fields
// separated by ";", each line ended by `lineEnd`.
QByteArray sheetOf(int columns, const QByteArray &lineEnd = "\r\n")
{
    // One line per step of the three, each with the same count of fields, so that the count of
    // columns is the only thing a test row changes.
    QByteArray out;
    for (int r = 1; r <= 3; ++r) {
        QList<QByteArray> cells;
        for (int c = 1; c <= columns; ++c)
            cells << QByteArray::number(sheetCell(r, c));
        // The line end follows every line, the last included; a lineEnd of ";\r\n" puts a
        // separator after every line.
        out += cells.join(';') + lineEnd;
    }
    return out;
}

// The data window of the real program on a measurement of three steps,
// its readings file holding distinct values in every field.
struct DataWindow {
    // The archive holds three distinct records before the window opens, so that every grid cell
    // starts with a value that no sheetCell() can match.
    DataWindow(int passes, bool spiral)
    {
        registerReadingsWindows();
        ar.writeReadings(camtest::distinctRecord(1) + camtest::distinctRecord(2)
                         + camtest::distinctRecord(3));
        // The window is opened for three steps, the count of lines of every sheetOf() and
        // threeSteps() file.
        w = &ar.window(passes, spiral, 3);
    }
    // "Import Ascii", the sheet name typed, "Import".
    void importSheet(const QString &sheet)
    {
        w->Command8->click();
        w->Nome_Cartella->setText(sheet);
        w->Command9->click();
    }
    // The grid's texts of row r, one per reading column and the spiral column where the layout has
    // one.
    QStringList row(int r) const { return camtest::rowTexts(w->Grid1, r); }

    camtest::Archive ar;
    dati_cam *w = nullptr;
};

// The readings of a two-pass survey of three steps, A1 A2 B1 B2 a line,
// fields separated by sep, lines ended by end.
QByteArray threeSteps(const QByteArray &sep = ";", const QByteArray &end = "\r\n")
{
    // Each line is A1 A2 B1 B2; line r holds 120 r and about as much again, so the pairs add up to
    // 238, 476 and 714 line by line.
    const QList<QList<QByteArray>> lines{{"120", "118", "-35", "-37"},
                                         {"240", "236", "-70", "-74"},
                                         {"360", "354", "-105", "-111"}};
    QByteArray out;
    for (const QList<QByteArray> &line : lines)
        out += line.join(sep) + end;
    return out;
}

// Text as UTF-16, little-endian unless told, each character of plain
// ASCII given its second byte by hand.
QByteArray utf16(const QByteArray &ascii, bool bigEndian = false)
{
    // Each byte becomes two: "1;" gives "1", zero, ";", zero in little-endian order, and zero,
    // "1", zero, ";" in big-endian. Applied twice it gives four bytes a character, as the UTF-32
    // test row uses it.
    QByteArray out;
    for (const char c : ascii)
        out += bigEndian ? QByteArray(1, '\0') + c : QByteArray(1, c) + '\0';
    return out;
}

} // namespace

// Each test writes its sheets into a folder of its own and checks the message boxes through
// MsgBoxSeam, so no test sees another's files or boxes.
class TestSpreadsheetImport : public QObject {
    Q_OBJECT
private slots:
    // The first flag is the "1" option, the second the "4" option, neither of them the others; the
    // columns read are two for each pass: 2, 8 and 4.
    void columnsOfTheSlidesOption()
    {
        QCOMPARE(spreadsheetColumns(true, false), 2);  // "1"
        QCOMPARE(spreadsheetColumns(false, true), 8);  // "4"
        QCOMPARE(spreadsheetColumns(false, false), 4); // "2" or "2-3-4"
    }

    // What the grid shows for a cell's text: a number read from the start of the text, "0" where
    // there is none, a decimal comma read as a point, at most fifteen significant digits, and "E+"
    // for an exponent. "-1,11E+2" becomes -111, and "5.000" loses its zeros.
    void cellTexts_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("cell");
        QTest::newRow("whole") << "120" << "120";
        QTest::newRow("negative") << "-35" << "-35";
        QTest::newRow("decimal") << "12.7" << "12.7";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("text") << "abc" << "0";
        QTest::newRow("leading blanks and a line end") << "  42\r\n" << "42";
        QTest::newRow("number then text") << "7 mm" << "7";
        QTest::newRow("decimal comma") << "12,7" << "12.7";
        QTest::newRow("decimal comma and exponent") << "-1,11E+2" << "-111";
        QTest::newRow("whole with decimals") << "5.000" << "5";
        QTest::newRow("beyond a reading") << "40000" << "40000";
        QTest::newRow("fifteen digits") << "0.1234567890123456789" << "0.123456789012346";
        QTest::newRow("exponent") << "1e20" << "1E+20";
        QTest::newRow("minus zero") << "-0" << "0";
    }
    // spreadsheetCellText alone, without a grid, a link or a file.
    void cellTexts()
    {
        QFETCH(QString, received);
        QFETCH(QString, cell);
        QCOMPARE(spreadsheetCellText(received), cell);
    }

    // The topic is "Excel|" and the name with its leading blanks dropped; the trailing blank stays
    // in the topic.
    void topicDropsLeadingBlanksOnly()
    {
        QCOMPARE(SpreadsheetImport::topicFor(QStringLiteral("  Foglio1 ")),
                 QStringLiteral("Excel|Foglio1 "));
    }

    // Eight columns are read, all the reading columns of the default layout; the spiral column is
    // filled too.
    void fourPassesReadEightColumns()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("rilievo.csv"), eightColumns);
        ImportFrame f;
        QVERIFY(f.importSheet(QStringLiteral("rilievo"), 8));
        // Sheet column c goes to grid column c; the sheet's ninth column is
        // the grid's spiral column.
        for (int r = 1; r <= 3; ++r) {
            QStringList expected;
            for (int c = 1; c <= 9; ++c)
                expected << QString::number(r * 10 + c);
            QCOMPARE(f.row(r), expected);
        }
        // A complete import hides the frame, and no message box is shown.
        QVERIFY(f.frame.isHidden());
        // Both boxes hold the last value received.
        QCOMPARE(f.Text1->text(), QStringLiteral("39"));
        QCOMPARE(f.TEXT2->text(), QStringLiteral("39"));
        QCOMPARE(MsgBoxSeam::shown().size(), 0);
        QLM_VERIFY_SEAMS();
    }

    // With four columns read, sheet columns 5 to 8 are not read and those grid cells keep "x"; the
    // spiral column still gets the ninth sheet column (19, 29, 39).
    void fewerColumnsLeaveTheOthers()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("rilievo.csv"), eightColumns);
        ImportFrame f;
        QVERIFY(f.importSheet(QStringLiteral("rilievo"), 4));
        QCOMPARE(f.row(1), QStringList({"11", "12", "13", "14", "x", "x", "x", "x", "19"}));
        QCOMPARE(f.row(2), QStringList({"21", "22", "23", "24", "x", "x", "x", "x", "29"}));
        QCOMPARE(f.row(3), QStringList({"31", "32", "33", "34", "x", "x", "x", "x", "39"}));
        QLM_VERIFY_SEAMS();
    }

    // The file is outside the program folder, comma-separated, and holds an empty field, a
    // blank-padded field, a quoted number and an empty field at a line's end. The grid reads two
    // columns and two steps.
    void cellValuesAsTheGridShowsThem()
    {
        TestProgramFolder folder;
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("Survey.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("12.7,, 7 \n\"-1.5\",-4,\n");
        file.close();
        // One pass with the spiral: the file's three columns.
        ImportFrame f(2, CamLayout{1, true});
        // A full path names a file anywhere; ".csv" may be left out.
        QVERIFY(f.importSheet(QStringLiteral("  ") + elsewhere.filePath(QStringLiteral("Survey")), 2, 2));
        QCOMPARE(f.row(1), QStringList({"12.7", "0", "7"}));
        QCOMPARE(f.row(2), QStringList({"-1.5", "-4", "0"}));
        QLM_VERIFY_SEAMS();
    }

    // Z and S in place of R and C, and the same cells reach the same grid cells: the letters do
    // not change which sheet cells are read.
    void otherLettersForRowsAndColumns()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("rilievo.csv"), eightColumns);
        ImportFrame f;
        f.Text1->setText(QStringLiteral("Z"));
        f.TEXT2->setText(QStringLiteral("S"));
        QVERIFY(f.importSheet(QStringLiteral("rilievo"), 2));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"11", "12"}));
        QCOMPARE(f.row(3).mid(0, 2), QStringList({"31", "32"}));
        QLM_VERIFY_SEAMS();
    }

    // No "nothere.csv" in the folder: the import fails before a cell is read.
    void missingSheetShowsTheMessage()
    {
        TestProgramFolder folder;
        ImportFrame f;
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Attention acquisition has not ended"));
        QVERIFY(!f.importSheet(QStringLiteral("nothere"), 8));
        const auto shown = MsgBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        // The message is the general text, then the full path of the file with ".csv" added, and
        // why it could not be opened.
        QCOMPARE(shown[0].text,
                 QStringLiteral("Attention acquisition has not ended correctly, control that "
                                "Excel is open and that the name of the sheet is correct.\n\nThe "
                                "file \"")
                     + folder.file(QStringLiteral("nothere.csv"))
                     + QStringLiteral("\" cannot be opened: File not found."));
        QCOMPARE(shown[0].style, int(vb::vbInformation));
        QCOMPARE(shown[0].title, QStringLiteral("Attention"));
        // After the failure the frame stays shown, the letters stay in the boxes, the grid is
        // unchanged and no link is left open.
        QVERIFY(!f.frame.isHidden());
        QCOMPARE(f.Text1->text(), QStringLiteral("R"));
        QCOMPARE(f.TEXT2->text(), QStringLiteral("C"));
        QCOMPARE(f.row(1).first(), QStringLiteral("x"));
        QVERIFY(!f.import.link().isOpen());
        QLM_VERIFY_SEAMS();
    }

    // Two columns, three steps, a sheet that answers three cells. Cells are read row by row: (1,1)
    // 11, (1,2) 12, (2,1) 21, and (2,2) throws. The cells read before the refusal stay in the grid
    // and the link stays open.
    void failureHalfWayKeepsTheCellsFilled()
    {
        TestProgramFolder folder;
        ImportFrame f;
        SpreadsheetImport refusing(std::make_shared<RefusingServer>(3));
        f.Nome_Cartella->setText(QStringLiteral("Foglio1"));
        MsgBoxSeam::answer(vb::vbOK, spreadsheetImportFailure());
        QVERIFY(!importSpreadsheetIntoGrid(refusing, f.grid, *f.Nome_Cartella, *f.Text1, *f.TEXT2,
                                           f.frame, 2, 3));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"11", "12"}));
        // "x" in row 2, column 2: the cell that refused, and every cell after it, keeps what it
        // held.
        QCOMPARE(f.row(2).mid(0, 2), QStringList({"21", "x"}));
        QVERIFY(!f.frame.isHidden());
        QVERIFY(refusing.link().isOpen());

        // The boxes now hold a value, not letters: without "Import Ascii"
        // the next import names no cell and fails at once.
        QCOMPARE(f.Text1->text(), QStringLiteral("21"));
        MsgBoxSeam::answer(vb::vbOK, spreadsheetImportFailure());
        QVERIFY(!importSpreadsheetIntoGrid(refusing, f.grid, *f.Nome_Cartella, *f.Text1, *f.TEXT2,
                                           f.frame, 2, 3));
        // The second import changes no cell: row 2 is as the first import left it.
        QCOMPARE(f.row(2).mid(0, 2), QStringList({"21", "x"}));
        QLM_VERIFY_SEAMS();
    }

    // A sheet saved anew between its check and the reading of its cells:
    // the cell that is not the one checked ends the import, the message
    // says that the file changed while it was read, and the grid takes
    // none of the cells read before the change.
    void cellsReadAreTheCellsChecked()
    {
        // A sheet whose table() and cell() disagree on one cell: the table checked holds 2 at
        // (1,2), the cell read there gives 2000.
        struct Changing : SpreadsheetServer {
            std::unique_ptr<SpreadsheetSheet> open(const QString &, const QString &) override
            {
                struct Sheet : SpreadsheetSheet {
                    QString cell(int row, int col) override
                    {
                        // Parsed anew on each call; row and column as the import asks for them.
                        return parseCsv("1;2000\r\n3;4\r\n").cell(row, col);
                    }
                    std::optional<CsvTable> table() override { return parseCsv("1;2\r\n3;4\r\n"); }
                };
                return std::make_unique<Sheet>();
            }
        };
        TestProgramFolder folder;
        ImportFrame f(2, CamLayout{1, false});
        SpreadsheetImport changing(std::make_shared<Changing>());
        f.Nome_Cartella->setText(QStringLiteral("Foglio1"));
        // The box is answered OK before the import shows it.
        MsgBoxSeam::answer(vb::vbOK, spreadsheetChanged());
        QVERIFY(!importSpreadsheetIntoGrid(changing, f.grid, *f.Nome_Cartella, *f.Text1, *f.TEXT2,
                                           f.frame, 2, 2));
        QCOMPARE(MsgBoxSeam::shown().value(0).text,
                 QStringLiteral("The file changed while it was being read: it was saved again "
                                "during the import.\n\nNothing has been imported: import the "
                                "file again."));
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbExclamation));
        // Cell (1,1) was read and agreed with the table, yet the grid holds "x" there too: nothing
        // read before the changed cell reaches the grid.
        QCOMPARE(f.row(1), QStringList({"x", "x"}));
        QCOMPARE(f.row(2), QStringList({"x", "x"}));
        QVERIFY(!f.frame.isHidden());
        // The letters are back for the next import.
        QCOMPARE(f.Text1->text(), QStringLiteral("R"));
        QCOMPARE(f.TEXT2->text(), QStringLiteral("C"));
        QLM_VERIFY_SEAMS();
    }

    // A one-pass layout of one step, two columns read: only the first line of each file reaches
    // the grid.
    void secondImportReadsTheSheetNamed()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("primo.csv"), "1;2\r\n");
        folder.writeFile(QStringLiteral("secondo.csv"), "3;4\r\n");
        ImportFrame f(1, CamLayout{1, false});
        QVERIFY(f.importSheet(QStringLiteral("primo"), 2, 1));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"1", "2"}));

        // Same name again: the open link serves, and reads the sheet as
        // saved since.
        folder.writeFile(QStringLiteral("primo.csv"), "10;20\r\n");
        // open() puts R and C back, which the second import needs, since the first left a value in
        // both boxes.
        f.open();
        QVERIFY(f.importSheet(QStringLiteral("primo"), 2, 1));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"10", "20"}));

        // Another name: that sheet.
        f.open();
        QVERIFY(f.importSheet(QStringLiteral("secondo"), 2, 1));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"3", "4"}));
        // The link now names the second sheet: the topic is "Excel|" and the name typed.
        QCOMPARE(f.import.link().openTopic(), QStringLiteral("Excel|secondo"));
        QLM_VERIFY_SEAMS();
    }

    // Through the data window: "Import Ascii" shows the frame with the
    // letters R and C, "Import" reads a file laid out as the grid is (its
    // columns the grid's reading columns) into the columns of the "Slides"
    // option set, in their order, and its last column into the spiral
    // column of a layout that has one.
    void dataWindowFillsTheColumnsOfTheSlides_data()
    {
        // The object name of the "Slides" radio button checked, and the columns that option reads:
        // s_4 eight, s_234 four, s_2 four, s_1 two.
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("spiral");
        QTest::addColumn<QString>("slides");
        QTest::addColumn<int>("columns");
        QTest::newRow("four passes, 4") << 4 << true << "s_4" << 8;
        QTest::newRow("four passes, 2-3-4") << 4 << false << "s_234" << 4;
        QTest::newRow("four passes, 2") << 4 << true << "s_2" << 4;
        QTest::newRow("four passes, 1") << 4 << false << "s_1" << 2;
        QTest::newRow("two passes, 2") << 2 << true << "s_2" << 4;
        QTest::newRow("two passes, 1") << 2 << false << "s_1" << 2;
        QTest::newRow("one pass") << 1 << true << "s_1" << 2;
    }
    void dataWindowFillsTheColumnsOfTheSlides()
    {
        QFETCH(int, passes);
        QFETCH(bool, spiral);
        QFETCH(QString, slides);
        QFETCH(int, columns);
        DataWindow d(passes, spiral);
        // The file's fields: two per pass, and one more for the spiral column. Four passes with
        // the spiral make 9; one pass without it makes 2.
        const int width = 2 * passes + (spiral ? 1 : 0);
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), sheetOf(width));
        // The radio button is found by its object name in the window.
        d.w->findChild<QRadioButton *>(slides)->setChecked(true);
        QList<QStringList> expected;
        // The expected rows start from the grid as it is, with only the columns read and the
        // spiral column taken from the sheet. For "two passes, 1", width 5 and 2 columns: cells 1,
        // 2 and 5 from the sheet, 3 and 4 as they were.
        for (int r = 1; r <= 3; ++r) {
            QStringList cells = d.row(r);
            QCOMPARE(cells.size(), width);
            for (int c = 1; c <= columns; ++c)
                cells[c - 1] = QString::number(sheetCell(r, c));
            if (spiral)
                cells[width - 1] = QString::number(sheetCell(r, width));
            expected << cells;
        }

        d.w->Command8->click();
        QVERIFY(!d.w->Frame3->isHidden());
        QCOMPARE(d.w->Text1->text(), QStringLiteral("R"));
        QCOMPARE(d.w->TEXT2->text(), QStringLiteral("C"));
        d.w->Nome_Cartella->setText(QStringLiteral("rilievo"));
        d.w->Command9->click();
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(d.row(r), expected.at(r - 1));
        QVERIFY(d.w->Frame3->isHidden());
        const QString last = QString::number(sheetCell(3, spiral ? width : columns));
        QCOMPARE(d.w->Text1->text(), last);
        QCOMPARE(d.w->TEXT2->text(), last);
        QLM_VERIFY_SEAMS();
    }

    // A file whose reading columns are not the grid's (more, fewer, with a
    // spiral column or without) is refused before a cell is read: the
    // message names both counts and "Number of Slides", every grid cell
    // and the readings file stay as they were, and the frame stays shown
    // with its letters, so that "Import" reads the file once corrected.
    // A separator after every line of the file is no column.
    void dataWindowHoldsTheFileToTheLayout_data()
    {
        // Each row is a layout, a file and the message expected, or "" where the file is imported.
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("spiral");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message"); // empty: imported
        const QString empty = QStringLiteral(
            "The file is empty: it holds no readings.\n\nNothing has been imported: check that the "
            "sheet name names the file the readings were saved in, and import it again.");
        // A file of columns that a setting of the archive window lays
        // out is told that setting, and what the file must hold for it.
        const auto setting = [](const QString &holds, const QString &settings) {
            // The text after the first sentence for a file whose column count another archive
            // setting takes: what the file must hold, and the settings to make.
            return QStringLiteral("\n\nNothing has been imported: if the file holds the readings "
                                  "of ")
                   + holds + QStringLiteral(", close the data window, ") + settings
                   + QStringLiteral(" in the archive window, and open the data window again "
                                    "with \"&Data/Calc.\"; otherwise correct the file.");
        };
        // The text for a column count no setting lays out: one column, or more than nine.
        const auto noSetting = [](const QString &columns) {
            return QStringLiteral("\n\nNothing has been imported: no setting of the archive "
                                  "window takes ")
                   + columns
                   + QStringLiteral(": correct the file, one line of the survey's columns for "
                                    "each step, and import it again.");
        };
        // The text for a line with more fields than the others; the refusal names the line alone.
        const QString lineAdvice = QStringLiteral(
            "\n\nNothing has been imported: delete what is too many in that line (a separator at "
            "its end makes a field too), and import the file again.");
        QTest::newRow("one pass, two columns") << 1 << false << sheetOf(2) << "";
        QTest::newRow("one pass, a two-pass file")
            << 1 << false << sheetOf(4)
            << "The file has 4 columns of readings, the survey takes 2 (\"Number of Slides\" 1)."
                   + setting("two passes", "set \"Number of Slides\" to 2");
        QTest::newRow("one pass, one column")
            << 1 << false << sheetOf(1)
            << "The file has 1 column of readings, the survey takes 2 (\"Number of Slides\" 1)."
                   + noSetting("1 column");
        // "1;2;" has a third field, empty in every line: the trailing separator makes no column,
        // and the file is read as two columns.
        QTest::newRow("one pass, a separator after every line") << 1 << false << sheetOf(2, ";\r\n") << "";
        QTest::newRow("one pass, an empty third column in one line")
            << 1 << false << QByteArray("101;102;\r\n201;202\r\n301;302\r\n")
            << "Line 1 of the file has 3 fields, one more than the 2 that the survey takes "
               "(\"Number of Slides\" 1) and that most lines of the file have." + lineAdvice;
        // "305;0;" makes seven fields: the five the survey takes, "0", and the empty one after the
        // last separator.
        QTest::newRow("two passes with the spiral, a field too many in the last line")
            << 2 << true << QByteArray("101;102;103;104;105\r\n201;202;203;204;205\r\n"
                                       "301;302;303;304;305;0;\r\n")
            << "Line 3 of the file has 7 fields, 2 more than the 5 that the survey takes "
               "(\"Number of Slides\" 2 and the spiral column) and that most lines of the file "
               "have." + lineAdvice;
        // Two of three lines have 3 columns, and this is no case of a field too many: the message
        // gives the range of counts, 2 to 3.
        QTest::newRow("one pass, two lines of three columns")
            << 1 << false << QByteArray("101;102;7\r\n201;202\r\n301;302;7\r\n")
            << "The lines of the file have from 2 to 3 columns of readings, the survey takes 2 "
               "(\"Number of Slides\" 1).\n\nNothing has been imported: correct the file, one "
               "line of the survey's columns for each step, and import it again.";
        QTest::newRow("one pass with the spiral, three columns") << 1 << true << sheetOf(3) << "";
        QTest::newRow("one pass with the spiral, two columns")
            << 1 << true << sheetOf(2)
            << "The file has 2 columns of readings, the survey takes 3 (\"Number of Slides\" 1 and the "
               "spiral column)." + setting("one pass", "clear \"Spiral Sensor\"");
        // With the spiral the survey takes 3, yet the empty field after every line's last
        // separator is not taken as the spiral column: the file still has 2 columns.
        QTest::newRow("one pass with the spiral, a separator after every line")
            << 1 << true << sheetOf(2, ";\r\n")
            << "The file has 2 columns of readings, the survey takes 3 (\"Number of Slides\" 1 and the "
               "spiral column)." + setting("one pass", "clear \"Spiral Sensor\"");
        QTest::newRow("two passes, four columns") << 2 << false << sheetOf(4) << "";
        QTest::newRow("two passes, a separator after every line") << 2 << false << sheetOf(4, ";\n") << "";
        QTest::newRow("two passes, a one-pass file")
            << 2 << false << sheetOf(2)
            << "The file has 2 columns of readings, the survey takes 4 (\"Number of Slides\" 2)."
                   + setting("one pass", "set \"Number of Slides\" to 1");
        QTest::newRow("two passes, a four-pass file")
            << 2 << false << sheetOf(8)
            << "The file has 8 columns of readings, the survey takes 4 (\"Number of Slides\" 2)."
                   + setting("four passes", "set \"Number of Slides\" to 4");
        // Five columns in a two-pass survey without the spiral: the message points to "Spiral
        // Sensor", not to another pass count.
        QTest::newRow("two passes, a spiral column too many")
            << 2 << false << sheetOf(5)
            << "The file has 5 columns of readings, the survey takes 4 (\"Number of Slides\" 2)."
                   + setting("two passes and the spiral column", "tick \"Spiral Sensor\"");
        QTest::newRow("two passes with the spiral, five columns") << 2 << true << sheetOf(5) << "";
        QTest::newRow("two passes with the spiral, no spiral column")
            << 2 << true << sheetOf(4)
            << "The file has 4 columns of readings, the survey takes 5 (\"Number of Slides\" 2 and the "
               "spiral column)." + setting("two passes", "clear \"Spiral Sensor\"");
        QTest::newRow("four passes, eight columns") << 4 << false << sheetOf(8) << "";
        QTest::newRow("four passes, a two-pass file")
            << 4 << false << sheetOf(4)
            << "The file has 4 columns of readings, the survey takes 8 (\"Number of Slides\" 4)."
                   + setting("two passes", "set \"Number of Slides\" to 2");
        QTest::newRow("four passes, a spiral column too many")
            << 4 << false << sheetOf(9)
            << "The file has 9 columns of readings, the survey takes 8 (\"Number of Slides\" 4)."
                   + setting("four passes and the spiral column", "tick \"Spiral Sensor\"");
        QTest::newRow("four passes with the spiral, nine columns") << 4 << true << sheetOf(9) << "";
        QTest::newRow("four passes with the spiral, no spiral column")
            << 4 << true << sheetOf(8)
            << "The file has 8 columns of readings, the survey takes 9 (\"Number of Slides\" 4 and the "
               "spiral column)." + setting("four passes", "clear \"Spiral Sensor\"");
        // An empty file, blank lines alone and a UTF-8 mark alone give the same message, whatever
        // the layout.
        QTest::newRow("an empty file")
            << 2 << false << QByteArray() << empty;
        QTest::newRow("blank lines only")
            << 4 << true << QByteArray(" \r\n\t\r\n\r\n") << empty;
        QTest::newRow("a UTF-8 mark alone") << 1 << false << QByteArray("\xEF\xBB\xBF") << empty;
    }
    void dataWindowHoldsTheFileToTheLayout()
    {
        QFETCH(int, passes);
        QFETCH(bool, spiral);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        DataWindow d(passes, spiral);
        // The fields the file must have for this layout, as in
        // dataWindowFillsTheColumnsOfTheSlides.
        const int width = 2 * passes + (spiral ? 1 : 0);
        const QByteArray readings = d.ar.readings();
        QList<QStringList> before;
        for (int r = 1; r <= 3; ++r)
            before << d.row(r);
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), file);
        // Every column the "Slides" preset reads, the spiral column too.
        QList<QStringList> imported = before;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= width; ++c)
                imported[r - 1][c - 1] = QString::number(sheetCell(r, c));

        // A refused file is answered OK in advance; an imported one must show no box at all.
        if (!message.isEmpty())
            MsgBoxSeam::answer(vb::vbOK, message);
        d.importSheet(QStringLiteral("rilievo"));
        if (message.isEmpty()) {
            QCOMPARE(MsgBoxSeam::shown().size(), 0);
            for (int r = 1; r <= 3; ++r)
                QCOMPARE(d.row(r), imported.at(r - 1));
            QVERIFY(d.w->Frame3->isHidden());
            QLM_VERIFY_SEAMS();
            return;
        }
        const auto shown = MsgBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].style, int(vb::vbExclamation));
        QCOMPARE(shown[0].title, QStringLiteral("Attention"));
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(d.row(r), before.at(r - 1));
        // A refusal leaves no unsaved edits, the readings file as it was, the frame shown and the
        // letters back.
        QVERIFY(!d.w->hasUnsavedEdits());
        QCOMPARE(d.ar.readings(), readings);
        QVERIFY(!d.w->Frame3->isHidden());
        QCOMPARE(d.w->Text1->text(), QStringLiteral("R"));
        QCOMPARE(d.w->TEXT2->text(), QStringLiteral("C"));

        // The file corrected and saved, "Import" reads it.
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), sheetOf(width));
        d.w->Command9->click();
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(d.row(r), imported.at(r - 1));
        QVERIFY(d.w->Frame3->isHidden());
        QLM_VERIFY_SEAMS();
    }

    // The forms in which spreadsheets and probe programs save readings,
    // through the data window of a two-pass survey of three steps. A file
    // that is not one line of numbers per step is refused whole, before a
    // cell reaches the grid, with the first fault the operator must mend
    // (a file that is no text first, then the columns, then the cells,
    // then the lines): the grid, the readings file and the index stay as
    // they were, the frame stays shown, and the corrected file is then
    // imported. Every other form is read into the grid worked out by hand.
    void dataWindowFileForms_data()
    {
        // Every row is a file, the message of its refusal or "" where it is imported, and the grid
        // after import.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");      // empty: imported
        QTest::addColumn<QList<QStringList>>("grid"); // when imported
        // The grid threeSteps() gives; refused rows carry it too, as the grid after the corrected
        // file is imported.
        const QList<QStringList> plain{{"120", "118", "-35", "-37"},
                                       {"240", "236", "-70", "-74"},
                                       {"360", "354", "-105", "-111"}};
        const QByteArray steps = threeSteps();

        // For a file that is no text: a mark of UTF-16 or UTF-32, a zero byte, or a spreadsheet's
        // own file.
        const QString notText = QStringLiteral(
            "The file is not a CSV text file: a spreadsheet's own file, or text saved as Unicode "
            "(UTF-16 or UTF-32), cannot be read.\n\nNothing has been imported: save the sheet as "
            "CSV, with \";\", \",\" or a tab between fields, and import that file.");
        // The first line's first cell is text: the whole line is taken as a heading, and its
        // deletion is advised.
        const QString heading = QStringLiteral(
            "Line 1, column 1 of the file holds \"A1\", which is not a number: the first line "
            "must hold the readings of step 1.\n\nNothing has been imported: delete a heading "
            "row, or correct that cell (a reading is a number; an empty cell reads as 0), and "
            "import the file again.");
        // For a single cell that is not a number, with its line and column counted from 1.
        const auto notANumber = [](int line, int column, const QString &text) {
            return QStringLiteral("Line %1, column %2 of the file holds \"").arg(line).arg(column)
                   + text
                   + QStringLiteral("\", which is not a number.\n\nNothing has been imported: "
                                    "correct that cell (a reading is a number; an empty cell "
                                    "reads as 0), and import the file again.");
        };
        // For one separator followed by exactly three digits: "1.594" may be 1594 or 1.594.
        // `grouped` is the number read as whole, given in the message.
        const auto thousandsOrDecimal = [](int line, int column, const QString &text,
                                           const QString &grouped) {
            return QStringLiteral("Line %1, column %2 of the file holds \"").arg(line).arg(column)
                   + text + QStringLiteral("\", which may be ") + grouped
                   + QStringLiteral(" written with a thousands separator or a decimal with three "
                                    "decimals: the two cannot be told apart.\n\nNothing has been "
                                    "imported: save the numbers without a thousands separator "
                                    "(and a decimal with more or fewer than three decimals), and "
                                    "import the file again.");
        };
        // For a number only a thousands separator can have written: a separator and a decimal
        // mark, two separators, or a blank between groups.
        const auto grouped = [](int line, int column, const QString &text) {
            return QStringLiteral("Line %1, column %2 of the file holds \"").arg(line).arg(column)
                   + text
                   + QStringLiteral("\", a number written with a thousands separator.\n\nNothing "
                                    "has been imported: save the numbers without a thousands "
                                    "separator, and import the file again.");
        };
        // For text in a line past the third step, where deleting it leaves the steps as they
        // stand.
        const auto underTheReadings = [](int line, int column, const QString &text) {
            return QStringLiteral("Line %1, column %2 of the file holds \"").arg(line).arg(column)
                   + text
                   + QStringLiteral("\", which is not a number, under the readings (\"Step Number\" "
                                    "is 3).\n\nNothing has been imported: delete that line (the "
                                    "file holds the readings alone, one line per step), and import "
                                    "the file again.");
        };
        // A line without readings among them is deleted only where the
        // file then has a line for each of the 3 steps; where it has one
        // with it, it is a step whose readings are missing, and deleted it
        // would move every step under it one step up.
        const auto textLine = [](int line, const QString &text) {
            // For a line of text among lines of readings where deleting it leaves one line a step.
            return QStringLiteral("Line %1 of the file holds \"").arg(line) + text
                   + QStringLiteral("\" and no reading, among the lines of readings: each line "
                                    "holds the readings of one step, step 1 in the first, and "
                                    "without the lines among them that hold no reading, the file "
                                    "has one line for each step of \"Step Number\" (3).\n\n"
                                    "Nothing has been imported: delete that line, and import the "
                                    "file again.");
        };
        // For a line of no readings, where with it the file has one line a step: `line` is also
        // the step whose readings are missing.
        const auto missingStep = [](const QString &holds, int line) {
            return QStringLiteral("Line %1 of the file holds ").arg(line) + holds
                   + QStringLiteral(": each line holds the readings of one step, step 1 in the "
                                    "first, and with that line the file has one line for each "
                                    "step of \"Step Number\" (3): it is step %1, whose readings "
                                    "are missing.\n\nNothing has been imported: write the "
                                    "readings of step %1 into that line, and import the file "
                                    "again.")
                         .arg(line);
        };
        // For a line of 5 fields in a file whose other lines have 4.
        const auto fieldTooMany = [](int line) {
            return QStringLiteral("Line %1 of the file has 5 fields, one more than the 4 that the "
                                  "survey takes (\"Number of Slides\" 2) and that most lines of "
                                  "the file have.\n\nNothing has been imported: delete what is too "
                                  "many in that line (a separator at its end makes a field too), "
                                  "and import the file again.")
                .arg(line);
        };
        // For a space between the digits of a number, or after its sign.
        const auto spaceInside = [](int line, int column, const QString &text) {
            return QStringLiteral("Line %1, column %2 of the file holds \"").arg(line).arg(column)
                   + text
                   + QStringLiteral("\", a number with a space inside.\n\nNothing has been "
                                    "imported: delete the space, and import the file again.");
        };
        const QString empty = QStringLiteral(
            "The file is empty: it holds no readings.\n\nNothing has been imported: check that the "
            "sheet name names the file the readings were saved in, and import it again.");
        // For an empty line, or one of separators alone, with readings after it.
        const auto emptyLine = [](int line) {
            return QStringLiteral("Line %1 of the file holds no reading, and readings follow it: "
                                  "each line holds the readings of one step, step 1 in the "
                                  "first, and without the lines among them that hold no "
                                  "reading, the file has one line for each step of \"Step "
                                  "Number\" (3).\n\nNothing has been imported: delete the empty "
                                  "line, and import the file again.")
                .arg(line);
        };
        // "Step Number" is named only where the file's pairs hold their
        // sums under it: one line holds them within the band; the sums of
        // these lines follow their readings (238, 476 …).
        const auto lineCount = [](const QString &lines) {
            // For a count of lines no setting of "Step Number" can make the file right for.
            return QStringLiteral("The file has ") + lines
                   + QStringLiteral(" of readings, \"Step Number\" is 3: each step takes one "
                                    "line, step 1 the first.\n\nNothing has been imported: "
                                    "correct the file, one line of readings for each step, and "
                                    "import it again.");
        };
        // One line a step of 1 is what "Step Number" 1 takes, so the message names that setting as
        // well.
        const QString oneStep = QStringLiteral(
            "The file has 1 line of readings, \"Step Number\" is 3: each step takes one line, "
            "step 1 the first.\n\nNothing has been imported: if the file holds the readings of "
            "1 step, close the data window, set \"Step Number\" to 1 in the archive window, and "
            "open the data window again with \"&Data/Calc.\"; otherwise correct the file.");

        // Refused.
        QTest::newRow("a heading row") << "A1;A2;B1;B2\r\n" + steps << heading << plain;
        QTest::newRow("a heading row after a UTF-8 mark")
            << "\xEF\xBB\xBF" "A1;A2;B1;B2\r\n" + steps << heading << plain;
        QTest::newRow("a heading row, quoted, commas")
            << "\"A1\",\"A2\",\"B1\",\"B2\"\n" + threeSteps(",", "\n") << heading << plain;
        QTest::newRow("a heading row over a spiral column")
            << "A1;A2;B1;B2;Spiral\r\n" + steps << heading << plain;
        QTest::newRow("a line with a field more than the others")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74;\r\n360;354;-105;-111\r\n")
            << fieldTooMany(2)
            << plain;
        QTest::newRow("UTF-16 with its mark, tabs")
            << "\xFF\xFE" + utf16(threeSteps("\t")) << notText << plain;
        QTest::newRow("UTF-16 big-endian with its mark")
            << "\xFE\xFF" + utf16(steps, true) << notText << plain;
        QTest::newRow("UTF-16 without a mark") << utf16(steps) << notText << plain;
        // Four bytes a character, with the mark of this row before them.
        QTest::newRow("UTF-32 with its mark")
            << QByteArray("\xFF\xFE\0\0", 4) + utf16(utf16(steps)) << notText << plain;
        // A single zero byte after text that would otherwise import is enough to refuse the whole
        // file as not text.
        QTest::newRow("one NUL byte") << steps + QByteArray(1, '\0') << notText << plain;
        QTest::newRow("a spreadsheet's own file")
            << QByteArray("PK\x03\x04\x14\0\x06\0", 8) + "[Content_Types].xml" << notText << plain;
        QTest::newRow("two lines for three steps")
            << threeSteps().left(steps.indexOf("360")) << lineCount("2 lines") << plain;
        QTest::newRow("one line for three steps")
            << threeSteps().left(steps.indexOf("240")) << oneStep << plain;
        QTest::newRow("four lines for three steps")
            << steps + "480;472;-140;-148\r\n" << lineCount("4 lines") << plain;
        // Every field empty on both lines: no reading at all, so the file is empty.
        QTest::newRow("separators only, one ending every line")
            << QByteArray(";;;;\r\n;;;;\r\n") << empty << plain;
        QTest::newRow("a blank line after step 1")
            << QByteArray("120;118;-35;-37\r\n\r\n240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << emptyLine(2) << plain;
        QTest::newRow("two blank lines among more lines than the steps")
            << QByteArray("120;118;-35;-37\r\n\r\n240;236;-70;-74\r\n\r\n360;354;-105;-111\r\n")
            << emptyLine(2) << plain;
        QTest::newRow("a line of separators after step 2")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74\r\n;;;\r\n360;354;-105;-111\r\n")
            << emptyLine(3) << plain;
        QTest::newRow("a step's line left empty, commas")
            << QByteArray("120,118,-35,-37\n,,,\n360,354,-105,-111\n")
            << missingStep(QStringLiteral("no reading, and readings follow it"), 2) << plain;
        QTest::newRow("#N/A in a cell")
            << QByteArray("120;118;-35;-37\r\n240;236;#N/A;-74\r\n360;354;-105;-111\r\n")
            << notANumber(2, 3, "#N/A") << plain;
        // Two lines for three steps, yet the text cell is named first: the cell comes before the
        // count of lines.
        QTest::newRow("a text cell before a missing line")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;x\r\n") << notANumber(2, 4, "x") << plain;
        QTest::newRow("a number followed by letters")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74\r\n360;354abc;-105;-111\r\n")
            << notANumber(3, 2, "354abc") << plain;
        QTest::newRow("a number with a unit")
            << QByteArray("120;118;-35;-37\r\n240 mm;236;-70;-74\r\n360;354;-105;-111\r\n")
            << notANumber(2, 1, "240 mm") << plain;
        // A thousands separator, or what one may have written: readings
        // between 1,000 and 3,000 as Italian, German and English sheets
        // save them.
        QTest::newRow("a thousands point, semicolons")
            << QByteArray("1.594;1.588;-35;-37\r\n2.240;2.236;-70;-74\r\n"
                          "2.360;2.354;-105;-111\r\n")
            << thousandsOrDecimal(1, 1, "1.594", "1594") << plain;
        QTest::newRow("a thousands comma, semicolons")
            << QByteArray("120;118;-35;-37\r\n1,240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << thousandsOrDecimal(2, 1, "1,240", "1240") << plain;
        QTest::newRow("a thousands point, tabs")
            << QByteArray("120\t118\t-35\t-37\r\n240\t236\t-70\t-74\r\n"
                          "360\t354\t-105\t-2.111\r\n")
            << thousandsOrDecimal(3, 4, "-2.111", "-2111") << plain;
        QTest::newRow("a thousands comma, tabs")
            << QByteArray("1,120\t1,118\t-35\t-37\r\n240\t236\t-70\t-74\r\n"
                          "360\t354\t-105\t-111\r\n")
            << thousandsOrDecimal(1, 1, "1,120", "1120") << plain;
        // The quotes keep the comma inside the field in a comma-separated file; "2,236" is still
        // three digits after one separator.
        QTest::newRow("a thousands comma, quoted, commas")
            << QByteArray("120,118,-35,-37\n240,\"2,236\",-70,-74\n360,354,-105,-111\n")
            << thousandsOrDecimal(2, 2, "2,236", "2236") << plain;
        QTest::newRow("a thousands point, commas")
            << QByteArray("120,118,-35,-37\n240,236,-70,-74\n360,354,-1.105,-111\n")
            << thousandsOrDecimal(3, 3, "-1.105", "-1105") << plain;
        // A point then a comma: the point can only group thousands.
        QTest::newRow("a thousands point and a decimal comma")
            << QByteArray("120;118;-35;-37\r\n240;1.236,5;-70;-74\r\n360;354;-105;-111\r\n")
            << grouped(2, 2, "1.236,5") << plain;
        QTest::newRow("a thousands comma and a decimal point, quoted, commas")
            << QByteArray("120,118,-35,-37\n240,236,\"-1,070.25\",-74\n360,354,-105,-111\n")
            << grouped(2, 3, "-1,070.25") << plain;
        // Two points in one number can only be thousands separators.
        QTest::newRow("two thousands points")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74\r\n360;1.354.000;-105;-111\r\n")
            << grouped(3, 2, "1.354.000") << plain;
        QTest::newRow("a blank between groups")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74\r\n1 360;354;-105;-111\r\n")
            << grouped(3, 1, "1 360") << plain;
        QTest::newRow("a no-break space between groups, tabs")
            << QByteArray("120\t118\t-35\t-37\r\n240\t236\t-70\t-1\xC2\xA0" "074\r\n"
                          "360\t354\t-105\t-111\r\n")
            << grouped(2, 4, QString::fromUtf8("-1\u00A0074")) << plain;
        QTest::newRow("a narrow no-break space between groups")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74\r\n360;354;-1\xE2\x80\xAF" "105;-111\r\n")
            << grouped(3, 3, QString::fromUtf8("-1\u202F105")) << plain;
        // The no-break space here is the single byte of Windows-1252, not the two of UTF-8; the
        // message shows it as the same character.
        QTest::newRow("a no-break space between groups, Windows-1252")
            << QByteArray("1\xA0" "120;118;-35;-37\r\n240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << grouped(1, 1, QString::fromUtf8("1\u00A0120")) << plain;
        // 1e400 is beyond the range of a double, so it is not a number.
        QTest::newRow("an exponent beyond a number")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74\r\n360;354;-105;1e400\r\n")
            << notANumber(3, 4, "1e400") << plain;
        // A first line that holds readings is step 1: no heading row to
        // delete, which would make step 2 the first.
        QTest::newRow("a text cell in the first line")
            << QByteArray("120;118;n.d.;-37\r\n240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << notANumber(1, 3, "n.d.") << plain;
        QTest::newRow("a long note under the readings")
            << steps + "\r\nSurvey of pipe 3 by the probe 1234, done in the rain\r\n"
            << underTheReadings(5, 1, "Survey of pipe 3 by the probe 1234, done...") << plain;
        QTest::newRow("a total under the readings")
            << steps + "Total;708;-210;-222\r\n" << underTheReadings(4, 1, "Total") << plain;
        QTest::newRow("a total in the last column, quoted, commas")
            << threeSteps(",", "\n") + "720,708,-210,\"Sum: -222\"\n\n"
            << underTheReadings(4, 4, "Sum: -222") << plain;
        QTest::newRow("a text line among more lines than the steps")
            << steps + "n.d.;n.d.;n.d.;n.d.\r\n480;472;-140;-148\r\n"
            << QStringLiteral("Line 4 of the file holds \"n.d.\" and no reading, among the lines "
                              "of readings: each line holds the readings of one step, step 1 in "
                              "the first, and up to its last reading the file has 5 lines, that "
                              "line among them; \"Step Number\" is 3.\n\nNothing has been "
                              "imported: correct the file, one line of readings for each step, "
                              "and import it again.")
            << plain;
        QTest::newRow("a step's line of text")
            << QByteArray("120;118;-35;-37\r\nn.d.;n.d.;n.d.;n.d.\r\n360;354;-105;-111\r\n")
            << missingStep(QStringLiteral("\"n.d.\" and no reading, among the lines of readings"),
                           2)
            << plain;
        // "Average;;;" is text alone; without it the file has three lines, so its deletion is
        // advised.
        QTest::newRow("a line of text among the readings")
            << QByteArray("120;118;-35;-37\r\nAverage;;;\r\n240;236;-70;-74\r\n"
                          "360;354;-105;-111\r\n")
            << textLine(2, "Average") << plain;
        QTest::newRow("a line of text among the readings, quoted, commas")
            << QByteArray("120,118,-35,-37\n240,236,-70,-74\n\"n.d.\",,,\n360,354,-105,-111\n")
            << textLine(3, "n.d.") << plain;
        // A field too many at the end of one line is that line's, whatever
        // it holds, text included.
        QTest::newRow("a text field at the end of one line")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74;checked\r\n360;354;-105;-111\r\n")
            << fieldTooMany(2)
            << plain;
        QTest::newRow("an empty file") << QByteArray() << empty << plain;
        QTest::newRow("line ends only") << QByteArray("\r\n\r\n") << empty << plain;
        QTest::newRow("a UTF-8 mark and blanks") << QByteArray("\xEF\xBB\xBF  \r\n") << empty
                                                 << plain;
        // A number in a form the import does not read is named as such,
        // in the first line too.
        QTest::newRow("a space inside, first line")
            << QByteArray("12 0;118;-35;-37\r\n240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << spaceInside(1, 1, "12 0") << plain;
        QTest::newRow("a space after the sign")
            << QByteArray("120;118;-35;-37\r\n240;236;- 70;-74\r\n360;354;-105;-111\r\n")
            << spaceInside(2, 3, "- 70") << plain;
        // "1 120" is a blank before a group of three, so it is named as a thousands separator.
        QTest::newRow("a thousands separator in the first line")
            << QByteArray("1 120;118;-35;-37\r\n240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << grouped(1, 1, "1 120") << plain;
        // What a number's form tells, and no more: a blank on each side of a
        // number is no accounting format of itself, and the part of a
        // negative number in parentheses is no heading.
        QTest::newRow("a number padded with a blank on each side")
            << QByteArray("120;118;-35;-37\r\n240; 1.594 ;-70;-74\r\n360;354;-105;-111\r\n")
            << thousandsOrDecimal(2, 2, "1.594", "1594") << plain;
        // "(2" is the opening of a number in parentheses, so the message names the number format,
        // not a heading row.
        QTest::newRow("the part of a number in parentheses, first line")
            << QByteArray("(2;118;-35;-37\r\n240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << QStringLiteral("Line 1, column 1 of the file holds \"(2\", a negative number in "
                              "parentheses, as a number format of the sheet writes it.\n\n"
                              "Nothing has been imported: save the numbers in a plain number "
                              "format (such as \"0\"), which writes a negative number with "
                              "\"-\", and import the file again.")
            << plain;

        // Imported.
        QTest::newRow("semicolons, CR LF") << steps << QString() << plain;
        // The minus sign U+2212, and the dashes a file writes in its place,
        // in the first line too.
        QTest::newRow("a minus sign, first line")
            << QByteArray("120;118;\xE2\x88\x92" "35;-37\r\n240;236;-70;-74\r\n"
                          "360;354;-105;-111\r\n")
            << QString() << plain;
        QTest::newRow("an en dash")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;\xE2\x80\x93" "74\r\n"
                          "360;354;-105;-111\r\n")
            << QString() << plain;
        // The Windows-1252 dash is read as a minus, and "105,5" in a semicolon file as 105.5.
        QTest::newRow("a minus sign before a decimal comma, Windows-1252 dash")
            << QByteArray("120;118;-35;-37\r\n240;236;-70;-74\r\n360;354;\x96" "105,5;-111\r\n")
            << QString()
            << QList<QStringList>{{"120", "118", "-35", "-37"},
                                  {"240", "236", "-70", "-74"},
                                  {"360", "354", "-105.5", "-111"}};
        QTest::newRow("commas, LF") << threeSteps(",", "\n") << QString() << plain;
        QTest::newRow("tabs") << threeSteps("\t") << QString() << plain;
        QTest::newRow("CR alone") << threeSteps(";", "\r") << QString() << plain;
        // chopped(2) drops the last CR LF.
        QTest::newRow("no line end after the last line") << steps.chopped(2) << QString() << plain;
        QTest::newRow("quoted fields")
            << QByteArray("\"120\";\"118\";\"-35\";\"-37\"\r\n\"240\";\"236\";\"-70\";\"-74\"\r\n"
                          "\"360\";\"354\";\"-105\";\"-111\"\r\n")
            << QString() << plain;
        QTest::newRow("a UTF-8 mark") << "\xEF\xBB\xBF" + steps << QString() << plain;
        // The empty field after every line's last ";" is no column: the file still has 4.
        QTest::newRow("a separator ending every line")
            << QByteArray("120;118;-35;-37;\r\n240;236;-70;-74;\r\n360;354;-105;-111;\r\n")
            << QString() << plain;
        QTest::newRow("blank lines at the end") << steps + "\r\n\r\n" << QString() << plain;
        // Lines of separators after the last reading are ignored, unlike one between readings,
        // which emptyLine names.
        QTest::newRow("separator lines at the end") << steps + ";;;\r\n;;;\r\n\r\n" << QString()
                                                     << plain;
        QTest::newRow("blanks around the fields")
            << QByteArray("  120 ;118\t; -35;-37 \r\n240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << QString() << plain;
        // "120,5" and "-35,25" are decimals; the quoted "-1,11E+2" is -111 and shows as the whole
        // reading.
        const QList<QStringList> decimals{{"120.5", "118", "-35.25", "-37"},
                                          {"240", "236", "-70", "-74"},
                                          {"360", "354", "-105", "-111"}};
        QTest::newRow("decimal commas, semicolons")
            << QByteArray("120,5;118;-35,25;-37\r\n240;236;-70;-74\r\n"
                          "360;354;-105;\"-1,11E+2\"\r\n")
            << QString() << decimals;
        // What only a decimal mark can have written, in any file.
        QTest::newRow("decimal commas, semicolons, short and zero first")
            << QByteArray("12,75;0,594;1,5;-37\r\n240;236;-70;-74\r\n360;354;-105;-111\r\n")
            << QString()
            << QList<QStringList>{{"12.75", "0.594", "1.5", "-37"},
                                  {"240", "236", "-70", "-74"},
                                  {"360", "354", "-105", "-111"}};
        // "94,0" has one decimal and shows as 94.
        QTest::newRow("a decimal comma, quoted, commas")
            << QByteArray("\"94,0\",118,-35,-37\n240,236,\"-70,25\",-74\n360,\"354,5\",-105,-111\n")
            << QString()
            << QList<QStringList>{{"94", "118", "-35", "-37"},
                                  {"240", "236", "-70.25", "-74"},
                                  {"360", "354.5", "-105", "-111"}};
        // Four digits before the comma, four decimals, an exponent and a zero first: "1594,125",
        // "1.5940", "-1,594E+3" and "0.594" are read as decimals.
        QTest::newRow("decimals beside three digits, tabs")
            << QByteArray("1594,125\t1.5940\t-1,594E+3\t-37\r\n0.594\t236\t-70\t-74\r\n"
                          "360\t354\t-105\t-111\r\n")
            << QString()
            << QList<QStringList>{{"1594.125", "1.594", "-1594", "-37"},
                                  {"0.594", "236", "-70", "-74"},
                                  {"360", "354", "-105", "-111"}};
        QTest::newRow("decimal commas, tabs")
            << QByteArray("120,5\t118\t-35,25\t-37\r\n240\t236\t-70\t-74\r\n"
                          "360\t354\t-105\t-111\r\n")
            << QString() << decimals;
        QTest::newRow("empty cells read as 0")
            << QByteArray("120;;-35;-37\r\n240;236;\"\";-74\r\n;;;-111\r\n") << QString()
            << QList<QStringList>{{"120", "0", "-35", "-37"},
                                  {"240", "236", "0", "-74"},
                                  {"0", "0", "0", "-111"}};
        // A plus sign, an exponent, a point with no digit after or before it, and "-0", which
        // shows as 0.
        QTest::newRow("the forms of a number")
            << QByteArray("+120;1.18e2;-35.;-.5\r\n240.25;2.36E+2;-7E1;-0\r\n"
                          "3.6e2;354;-105;-111\r\n")
            << QString()
            << QList<QStringList>{{"120", "118", "-35", "-0.5"},
                                  {"240.25", "236", "-70", "0"},
                                  {"360", "354", "-105", "-111"}};
    }
    void dataWindowFileForms()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QList<QStringList>, grid);
        // Two passes without the spiral: four columns, A1 A2 B1 B2, as every file of the data rows
        // has.
        DataWindow d(2, false);
        const QByteArray readings = d.ar.readings();
        const QByteArray index = d.ar.tf.readFile(d.ar.q28Rel());
        const QList<QStringList> before = d.w->gridRows();
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), file);

        if (!message.isEmpty())
            MsgBoxSeam::answer(vb::vbOK, message);
        d.importSheet(QStringLiteral("rilievo"));
        QLM_VERIFY_SEAMS();
        if (message.isEmpty()) {
            QCOMPARE(MsgBoxSeam::shown().size(), 0);
            QCOMPARE(d.w->gridRows(), grid);
            QVERIFY(d.w->Frame3->isHidden());
            QCOMPARE(d.ar.readings(), readings);
            return;
        }
        // Checks the one box with the message, and that the grid, the readings file and the index
        // are as they were.
        camtest::verifySheetRefused(*d.w, d.ar, message, before, readings, index);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d.w->Text1->text(), QStringLiteral("R"));
        QCOMPARE(d.w->TEXT2->text(), QStringLiteral("C"));

        // The file corrected and saved, "Import" reads it, and "&Save"
        // stores it.
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), threeSteps());
        d.w->Command9->click();
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(d.w->gridRows(), grid);
        QVERIFY(d.w->Frame3->isHidden());
        QCOMPARE(d.w->SalvaDatiCAM(), 0);
        // Each record holds eight readings; the two-pass readings fill the first two of each four,
        // the others 0.
        QCOMPARE(d.ar.readings(), camtest::record({120, 118, 0, 0, -35, -37, 0, 0})
                                      + camtest::record({240, 236, 0, 0, -70, -74, 0, 0})
                                      + camtest::record({360, 354, 0, 0, -105, -111, 0, 0}));
        QLM_VERIFY_SEAMS();
    }

    // A sheet file that cannot be opened or read, when the link opens or
    // at a later import on the open link: the window's message names the
    // file and why, the grid, the readings file and the index stay as they
    // were, and "Import" reads the file once it can be read.
    void dataWindowSheetThatCannotBeRead_data()
    {
        // Each row is what is typed, the file it names, the step of SafeWriteSeam made to fail
        // with its errno, and whether a good import opens the link first.
        QTest::addColumn<QString>("sheet");    // the name typed
        QTest::addColumn<QString>("file");     // the file named, in the program folder
        QTest::addColumn<int>("step");         // the read step that fails; -1: none
        QTest::addColumn<int>("err");          // with this errno value
        QTest::addColumn<bool>("openFirst");   // an import before, on the link then open
        QTest::addColumn<QString>("why");      // the end of the message
        // The steps of SafeWriteSeam made to fail: opening the file to read, and reading it.
        const int open = int(SafeWriteSeam::Step::OpenToRead);
        const int read = int(SafeWriteSeam::Step::Read);
        // A step of -1 writes no file: the file or its folder is really missing.
        QTest::newRow("no such file") << "nothere" << "nothere.csv" << -1 << 0 << false
                                      << "cannot be opened: File not found.";
        // The typed name ends in ".csv" and names a folder of the program folder that does not
        // exist.
        QTest::newRow("no such folder") << "fogli/rilievo.csv" << "fogli/rilievo.csv" << -1 << 0
                                        << false << "cannot be opened: Path not found.";
        QTest::newRow("open refused") << "rilievo" << "rilievo.csv" << open << EACCES << false
                                      << "cannot be opened: Permission denied.";
        QTest::newRow("read fails") << "rilievo" << "rilievo.csv" << read << EIO << false
                                    << "cannot be read: Device I/O error.";
        QTest::newRow("open refused on the open link")
            << "rilievo" << "rilievo.csv" << open << EACCES << true
            << "cannot be opened: Permission denied.";
        QTest::newRow("read fails on the open link")
            << "rilievo" << "rilievo.csv" << read << EIO << true
            << "cannot be read: Device I/O error.";
    }
    void dataWindowSheetThatCannotBeRead()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, file);
        QFETCH(int, step);
        QFETCH(int, err);
        QFETCH(bool, openFirst);
        QFETCH(QString, why);
        DataWindow d(2, false);
        const QByteArray readings = d.ar.readings();
        const QByteArray index = d.ar.tf.readFile(d.ar.q28Rel());
        // Only a seam failure needs the file there; without one the missing file is the failure.
        if (step >= 0)
            d.ar.tf.writeFile(file, threeSteps());
        // A good import first opens the link; the file is then saved with 121 in place of 120,
        // which a later import would read if it got that far.
        if (openFirst) {
            d.importSheet(sheet);
            QCOMPARE(MsgBoxSeam::shown().size(), 0);
            d.ar.tf.writeFile(file, threeSteps().replace("120", "121"));
        }
        // The grid taken after any first import, so that the failing import is checked against
        // what the operator sees.
        const QList<QStringList> before = d.w->gridRows();
        if (step >= 0) {
            // The seam is set on reads of this file alone, and then fails the step given with the
            // errno given.
            SafeWriteSeam::readsOf(d.ar.tf.file(file));
            SafeWriteSeam::failAt(SafeWriteSeam::Step(step), err);
        }

        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Attention acquisition"));
        d.importSheet(sheet);
        QLM_VERIFY_SEAMS();
        const auto shown = MsgBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Attention acquisition has not ended correctly, "
                                               "control that Excel is open and that the name of "
                                               "the sheet is correct.\n\nThe file \"")
                                    + d.ar.tf.file(file) + QStringLiteral("\" ") + why);
        QCOMPARE(shown[0].style, int(vb::vbInformation));
        QCOMPARE(shown[0].title, QStringLiteral("Attention"));
        QCOMPARE(d.w->gridRows(), before);
        QCOMPARE(d.ar.readings(), readings);
        QCOMPARE(d.ar.tf.readFile(d.ar.q28Rel()), index);
        QVERIFY(!d.w->Frame3->isHidden());

        // The file there and readable, "Import" reads it.
        SafeWriteSeam::reset();
        // Makes the "fogli" folder for the row that lacks it; for the others the folder is already
        // there.
        QDir(d.ar.tf.path()).mkpath(QFileInfo(file).path());
        d.ar.tf.writeFile(file, threeSteps());
        d.importSheet(sheet);
        // Only the box of the failure: the import of the readable file shows none.
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(d.row(1), QStringList({"120", "118", "-35", "-37"}));
        QCOMPARE(d.row(3), QStringList({"360", "354", "-105", "-111"}));
        QVERIFY(d.w->Frame3->isHidden());
        QLM_VERIFY_SEAMS();
    }

    // A sheet saved anew between two imports of one open link, to the same
    // size and with the same time stamp as before (as within the stamp's
    // granularity): the second import checks and reads the file as saved
    // now, whether the first was refused or imported.
    void dataWindowReadsTheSheetAsSavedAnew_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QString>("message"); // of the first import; empty: imported
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("secondMessage");
        QTest::addColumn<QList<QStringList>>("grid"); // after the second
        const QList<QStringList> plain{{"120", "118", "-35", "-37"},
                                       {"240", "236", "-70", "-74"},
                                       {"360", "354", "-105", "-111"}};
        const QByteArray steps = threeSteps();
        QByteArray textCell = steps;
        textCell.replace("-111", "x111");
        QTest::newRow("refused, then corrected")
            << textCell
            << QStringLiteral("Line 3, column 4 of the file holds \"x111\", which is not a number."
                              "\n\nNothing has been imported: correct that cell (a reading is a "
                              "number; an empty cell reads as 0), and import the file again.")
            << steps << QString() << plain;
        QByteArray otherReadings = steps;
        otherReadings.replace("120", "987");
        QList<QStringList> other = plain;
        other[0][0] = QStringLiteral("987");
        QTest::newRow("imported, then other readings")
            << steps << QString() << otherReadings << QString() << other;
        QTest::newRow("imported, then a text cell")
            << steps << QString() << textCell
            << QStringLiteral("Line 3, column 4 of the file holds \"x111\", which is not a number."
                              "\n\nNothing has been imported: correct that cell (a reading is a "
                              "number; an empty cell reads as 0), and import the file again.")
            << plain;
    }
    void dataWindowReadsTheSheetAsSavedAnew()
    {
        QFETCH(QByteArray, first);
        QFETCH(QString, message);
        QFETCH(QByteArray, second);
        QFETCH(QString, secondMessage);
        QFETCH(QList<QStringList>, grid);
        // The second file must be the size of the first, so that neither the size nor the time
        // stamp differs after it is saved.
        QCOMPARE(second.size(), first.size());
        DataWindow d(2, false);
        const QString path = d.ar.tf.file(QStringLiteral("rilievo.csv"));
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), first);
        if (!message.isEmpty())
            MsgBoxSeam::answer(vb::vbOK, message);
        d.importSheet(QStringLiteral("rilievo"));
        QCOMPARE(MsgBoxSeam::shown().size(), message.isEmpty() ? 0 : 1);
        QVERIFY(d.w->Frame3->isHidden() == message.isEmpty());

        // The stamp of the first file is put back on the second after it is written.
        const QDateTime stamp = QFileInfo(path).lastModified();
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), second);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The modification time is set through a file opened for reading and writing.
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        // Size and stamp are as before the second save: only the contents differ.
        QCOMPARE(QFileInfo(path).lastModified(), stamp);
        QCOMPARE(QFileInfo(path).size(), qint64(first.size()));

        if (!secondMessage.isEmpty())
            MsgBoxSeam::answer(vb::vbOK, secondMessage);
        d.importSheet(QStringLiteral("rilievo"));
        QLM_VERIFY_SEAMS();
        // One box for each import that was refused, and none for one that imported.
        QCOMPARE(MsgBoxSeam::shown().size(),
                 (message.isEmpty() ? 0 : 1) + (secondMessage.isEmpty() ? 0 : 1));
        QCOMPARE(d.w->gridRows(), grid);
    }

    // The spiral readings of an accepted file reach the readings file with
    // the grid, decimals kept as a single-precision number holds them.
    void dataWindowSpiralColumnIsSaved()
    {
        DataWindow d(2, true);
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"),
                          "1;2;3;4;1.25\r\n5;6;7;8;-0.5\r\n9;10;11;12;\r\n");
        d.importSheet(QStringLiteral("rilievo"));
        QCOMPARE(d.row(1), QStringList({"1", "2", "3", "4", "1.25"}));
        QCOMPARE(d.row(3), QStringList({"9", "10", "11", "12", "0"}));
        QCOMPARE(d.w->SalvaDatiCAM(), 0);
        // Fields in the file's order A1 A2 A3 A4 B1 B2 B3 B4, then the spiral.
        QCOMPARE(d.ar.readings(), camtest::record({1, 2, 0, 0, 3, 4, 0, 0}, 1.25f)
                                      + camtest::record({5, 6, 0, 0, 7, 8, 0, 0}, -0.5f)
                                      + camtest::record({9, 10, 0, 0, 11, 12, 0, 0}, 0.0f));
        QLM_VERIFY_SEAMS();
    }

    // Only the grid changes; saving stores the imported values, a decimal
    // one rounded, an empty cell as 0.
    void dataWindowImportIsSavedWithTheGrid()
    {
        DataWindow d(1, false);
        const QByteArray before = d.ar.readings();
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), "12.7;\r\n-3;\"\"\r\n4;5\r\n");
        d.importSheet(QStringLiteral("rilievo"));
        QCOMPARE(d.row(1), QStringList({"12.7", "0"}));
        QCOMPARE(d.row(2), QStringList({"-3", "0"}));
        QCOMPARE(d.ar.readings(), before);
        QCOMPARE(d.w->SalvaDatiCAM(), 0);
        // 12.7 is stored as 13; in a one-pass record the two readings are the first and fifth of
        // the eight.
        QCOMPARE(d.ar.readings(), camtest::record({13, 0, 0, 0, 0, 0, 0, 0})
                                      + camtest::record({-3, 0, 0, 0, 0, 0, 0, 0})
                                      + camtest::record({4, 0, 0, 0, 5, 0, 0, 0}));
        QLM_VERIFY_SEAMS();
    }

    // A decimal reading stays a decimal in the grid, and "&Save" stores it
    // rounded to a whole reading, a half to the even one: 2.5 as 2, -2.5
    // as -2, 3.5 as 4, -3.5 as -4. The 3 and -3 that a sheet's "0" format
    // shows for 2.5 and -2.5 are stored as they are.
    void dataWindowHalvesAreStoredToTheEvenReading()
    {
        DataWindow d(1, false);
        d.ar.tf.writeFile(QStringLiteral("rilievo.csv"), "2.5;-2.5\r\n3,5;-3,5\r\n3;-3\r\n");
        d.importSheet(QStringLiteral("rilievo"));
        QCOMPARE(d.row(1), QStringList({"2.5", "-2.5"}));
        QCOMPARE(d.row(2), QStringList({"3.5", "-3.5"}));
        QCOMPARE(d.row(3), QStringList({"3", "-3"}));
        QCOMPARE(d.w->SalvaDatiCAM(), 0);
        QCOMPARE(d.ar.readings(), camtest::record({2, 0, 0, 0, -2, 0, 0, 0})
                                      + camtest::record({4, 0, 0, 0, -4, 0, 0, 0})
                                      + camtest::record({3, 0, 0, 0, -3, 0, 0, 0}));
        QLM_VERIFY_SEAMS();
    }

    // A wrong sheet name: the message, the frame left shown, no cell
    // changed; the right name typed then imports, and a second import with
    // another name reads that other sheet.
    void dataWindowSheetNames()
    {
        DataWindow d(1, false);
        d.ar.tf.writeFile(QStringLiteral("primo.csv"), "1;2\r\n3;4\r\n5;6\r\n");
        d.ar.tf.writeFile(QStringLiteral("secondo.csv"), "7;8\r\n9;10\r\n11;12\r\n");
        const QStringList first = d.row(1);

        // "terzo.csv" does not exist: the import fails with the general message and its box.
        MsgBoxSeam::answer(vb::vbOK, spreadsheetImportFailure());
        d.importSheet(QStringLiteral("terzo"));
        QCOMPARE(MsgBoxSeam::shown().value(0).title, QStringLiteral("Attention"));
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbInformation));
        QVERIFY(!d.w->Frame3->isHidden());
        QCOMPARE(d.row(1), first);

        // The leading blanks are dropped from the name and "primo.csv" is read.
        d.importSheet(QStringLiteral("  primo"));
        QCOMPARE(d.row(3), QStringList({"5", "6"}));
        // The letters are not put back with "Import Ascii" between these imports, and the other
        // sheet is still read.
        d.importSheet(QStringLiteral("secondo"));
        QCOMPARE(d.row(1), QStringList({"7", "8"}));
        QCOMPARE(d.row(3), QStringList({"11", "12"}));

        // "Close" only hides the frame.
        d.w->Command8->click();
        // Command10 is "Close" per the comment above; the grid keeps the second sheet's values.
        d.w->Command10->click();
        QVERIFY(d.w->Frame3->isHidden());
        QCOMPARE(d.row(1), QStringList({"7", "8"}));
        QLM_VERIFY_SEAMS();
    }
};

// Registers the class with the test runner of testmain.h.
QLM_REGISTER_TEST(TestSpreadsheetImport)
#include "tst_spreadsheetimport.moc"
