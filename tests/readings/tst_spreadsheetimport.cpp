// Readings imported from a spreadsheet saved as CSV into a data grid: the
// columns the "Slides" option reads, the texts the cells get, the letters of
// the cell references, the link kept between imports and the failures.
#include "common/errors.h"
#include "platform/gridcontrol.h"
#include "platform/msgbox.h"
#include "readings/spreadsheetimport.h"
#include "testmain.h"
#include "testsupport.h"

#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QTest>

namespace {

// The controls of the data window's "Data Importing" frame over a grid of
// the four-pass layout with the spiral column.
struct ImportFrame {
    ImportFrame(int steps = 3)
    {
        grid.setRows(steps + 1);
        grid.setCols(10);
        for (int r = 1; r <= steps; ++r)
            for (int c = 1; c < 10; ++c)
                grid.setTextMatrix(r, c, QStringLiteral("x"));
        Nome_Cartella = new QLineEdit(&frame);
        Text1 = new QLineEdit(&frame);
        TEXT2 = new QLineEdit(&frame);
        open();
    }
    // "Import Ascii": the letters back to R and C, the frame shown.
    void open()
    {
        Text1->setText(QStringLiteral("R"));
        TEXT2->setText(QStringLiteral("C"));
        frame.show();
    }
    bool importSheet(const QString &sheet, int columns, int steps = 3)
    {
        Nome_Cartella->setText(sheet);
        return importSpreadsheetIntoGrid(import, grid, *Nome_Cartella, *Text1, *TEXT2, frame,
                                         columns, steps);
    }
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
    SpreadsheetImport import;
};

// A server whose sheet answers a few cells and then refuses.
class RefusingServer : public SpreadsheetServer {
public:
    explicit RefusingServer(int answers) : answers_(answers) {}
    std::unique_ptr<SpreadsheetSheet> open(const QString &, const QString &) override
    {
        struct Sheet : SpreadsheetSheet {
            int left;
            explicit Sheet(int n) : left(n) {}
            QString cell(int row, int col) override
            {
                if (left-- <= 0)
                    throw VbError(LinkErr::Refused);
                return QString::number(row * 10 + col);
            }
        };
        return std::make_unique<Sheet>(answers_);
    }

private:
    int answers_;
};

const QByteArray eightColumns = "11;12;13;14;15;16;17;18;19\r\n"
                                "21;22;23;24;25;26;27;28;29\r\n"
                                "31;32;33;34;35;36;37;38;39\r\n";

} // namespace

class TestSpreadsheetImport : public QObject {
    Q_OBJECT
private slots:
    void columnsOfTheSlidesOption()
    {
        QCOMPARE(spreadsheetColumns(true, false), 2);  // "1"
        QCOMPARE(spreadsheetColumns(false, true), 8);  // "4"
        QCOMPARE(spreadsheetColumns(false, false), 4); // "2" or "2-3-4"
    }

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
        QTest::newRow("decimal comma stops the number") << "12,7" << "12";
        QTest::newRow("whole with decimals") << "5.000" << "5";
        QTest::newRow("beyond a reading") << "40000" << "40000";
        QTest::newRow("fifteen digits") << "0.1234567890123456789" << "0.123456789012346";
        QTest::newRow("exponent") << "1e20" << "1E+20";
        QTest::newRow("minus zero") << "-0" << "0";
    }
    void cellTexts()
    {
        QFETCH(QString, received);
        QFETCH(QString, cell);
        QCOMPARE(spreadsheetCellText(received), cell);
    }

    void topicDropsLeadingBlanksOnly()
    {
        QCOMPARE(SpreadsheetImport::topicFor(QStringLiteral("  Foglio1 ")),
                 QStringLiteral("Excel|Foglio1 "));
    }

    void fourPassesReadEightColumns()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("rilievo.csv"), eightColumns);
        ImportFrame f;
        QVERIFY(f.importSheet(QStringLiteral("rilievo"), 8));
        // Sheet column c goes to grid column c; the spiral column stays.
        for (int r = 1; r <= 3; ++r) {
            QStringList expected;
            for (int c = 1; c <= 8; ++c)
                expected << QString::number(r * 10 + c);
            expected << QStringLiteral("x");
            QCOMPARE(f.row(r), expected);
        }
        QVERIFY(f.frame.isHidden());
        // Both boxes hold the last value received.
        QCOMPARE(f.Text1->text(), QStringLiteral("38"));
        QCOMPARE(f.TEXT2->text(), QStringLiteral("38"));
        QCOMPARE(MsgBoxSeam::shown().size(), 0);
        QLM_VERIFY_SEAMS();
    }

    void fewerColumnsLeaveTheOthers()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("rilievo.csv"), eightColumns);
        ImportFrame f;
        QVERIFY(f.importSheet(QStringLiteral("rilievo"), 4, 2));
        QCOMPARE(f.row(1).mid(0, 5), QStringList({"11", "12", "13", "14", "x"}));
        QCOMPARE(f.row(2).mid(0, 5), QStringList({"21", "22", "23", "24", "x"}));
        QCOMPARE(f.row(3).first(), QStringLiteral("x"));
        QLM_VERIFY_SEAMS();
    }

    void cellValuesAsTheGridShowsThem()
    {
        TestProgramFolder folder;
        QTemporaryDir elsewhere;
        const QString path = elsewhere.filePath(QStringLiteral("Survey.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("12.7,,abc\n\"1,5\",-4,\n");
        file.close();
        ImportFrame f(2);
        // A full path names a file anywhere; ".csv" may be left out.
        QVERIFY(f.importSheet(QStringLiteral("  ") + elsewhere.filePath(QStringLiteral("Survey")), 2, 2));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"12.7", "0"}));
        QCOMPARE(f.row(2).mid(0, 2), QStringList({"1", "-4"}));
        QLM_VERIFY_SEAMS();
    }

    void otherLettersForRowsAndColumns()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("rilievo.csv"), eightColumns);
        ImportFrame f;
        f.Text1->setText(QStringLiteral("Z"));
        f.TEXT2->setText(QStringLiteral("S"));
        QVERIFY(f.importSheet(QStringLiteral("rilievo"), 2, 1));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"11", "12"}));
        QLM_VERIFY_SEAMS();
    }

    void missingSheetShowsTheMessage()
    {
        TestProgramFolder folder;
        ImportFrame f;
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Attention acquisition has not ended"));
        QVERIFY(!f.importSheet(QStringLiteral("nothere"), 8));
        const auto shown = MsgBoxSeam::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, spreadsheetImportFailure());
        QCOMPARE(shown[0].style, int(vb::vbInformation));
        QCOMPARE(shown[0].title, QStringLiteral("Attention"));
        QVERIFY(!f.frame.isHidden());
        QCOMPARE(f.Text1->text(), QStringLiteral("R"));
        QCOMPARE(f.TEXT2->text(), QStringLiteral("C"));
        QCOMPARE(f.row(1).first(), QStringLiteral("x"));
        QVERIFY(!f.import.link().isOpen());
        QLM_VERIFY_SEAMS();
    }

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
        QCOMPARE(f.row(2).mid(0, 2), QStringList({"21", "x"}));
        QVERIFY(!f.frame.isHidden());
        QVERIFY(refusing.link().isOpen());

        // The boxes now hold a value, not letters: without "Import Ascii"
        // the next import names no cell and fails at once.
        QCOMPARE(f.Text1->text(), QStringLiteral("21"));
        MsgBoxSeam::answer(vb::vbOK, spreadsheetImportFailure());
        QVERIFY(!importSpreadsheetIntoGrid(refusing, f.grid, *f.Nome_Cartella, *f.Text1, *f.TEXT2,
                                           f.frame, 2, 3));
        QCOMPARE(f.row(2).mid(0, 2), QStringList({"21", "x"}));
        QLM_VERIFY_SEAMS();
    }

    void secondImportReadsTheSheetNamed()
    {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("primo.csv"), "1;2\r\n");
        folder.writeFile(QStringLiteral("secondo.csv"), "3;4\r\n");
        ImportFrame f(1);
        QVERIFY(f.importSheet(QStringLiteral("primo"), 2, 1));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"1", "2"}));

        // Same name again: the open link serves, and reads the sheet as
        // saved since.
        folder.writeFile(QStringLiteral("primo.csv"), "10;20\r\n");
        f.open();
        QVERIFY(f.importSheet(QStringLiteral("primo"), 2, 1));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"10", "20"}));

        // Another name: that sheet.
        f.open();
        QVERIFY(f.importSheet(QStringLiteral("secondo"), 2, 1));
        QCOMPARE(f.row(1).mid(0, 2), QStringList({"3", "4"}));
        QCOMPARE(f.import.link().openTopic(), QStringLiteral("Excel|secondo"));
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestSpreadsheetImport)
#include "tst_spreadsheetimport.moc"
