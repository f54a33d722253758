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

// Writes the bytes to any full path, as for the sheet kept in a temporary folder outside the
// program folder in sheetNameNamesTheFile; a failed open is recorded as a test failure and returns
// from this helper only.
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
    // Rows and columns count from 1, and a cell outside the table reads as empty text, not as an
    // error. The separator is found from the file itself: semicolons win over commas, tabs over
    // commas, and commas split only when neither is there. Line ends may be CRLF, LF or CR alone.
    // Cell text keeps a decimal comma as written.
    void csvCells_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");

        // CRLF rows of three: row 2, column 3 is the last cell of "4;5;6", so "6".
        QTest::newRow("semicolon") << QByteArray("1;2;3\r\n4;5;6\r\n") << 2 << 3 << "6";
        QTest::newRow("comma") << QByteArray("1,2,3\n4,5,6\n") << 2 << 2 << "5";
        QTest::newRow("tab") << QByteArray("1\t2\n4\t5\n") << 1 << 2 << "2";
        // A CR alone ends a row, so "3;4" is row 2 and its first cell is "3".
        QTest::newRow("cr only") << QByteArray("1;2\r3;4\r") << 2 << 1 << "3";
        QTest::newRow("no final line end") << QByteArray("1;2\r\n3;4") << 2 << 2 << "4";
        // The empty line still counts as row 2, which puts "5;6" at row 3.
        QTest::newRow("empty line keeps numbering") << QByteArray("1;2\r\n\r\n5;6\r\n") << 3 << 2 << "6";
        QTest::newRow("empty cell") << QByteArray("1;;3\r\n") << 1 << 2 << "";
        // A column past the row's end and a row past the last one both give empty text.
        QTest::newRow("beyond the row") << QByteArray("1;2\r\n") << 1 << 5 << "";
        QTest::newRow("beyond the rows") << QByteArray("1;2\r\n") << 7 << 1 << "";
        // The quotes keep "a;b" as one cell, so 7 is column 2 and not column 3.
        QTest::newRow("quoted separator") << QByteArray("\"a;b\";7\r\n") << 1 << 2 << "7";
        QTest::newRow("quoted text") << QByteArray("\"a;b\";7\r\n") << 1 << 1 << "a;b";
        // Inside quotes a doubled quote stands for one quote character, and the enclosing quotes
        // are dropped.
        QTest::newRow("doubled quote") << QByteArray("\"say \"\"hi\"\"\";1\n") << 1 << 1
                                       << "say \"hi\"";
        // The newline inside quotes does not end the row, so "9;8" is row 2.
        QTest::newRow("line end in quotes") << QByteArray("\"two\nlines\";1\n9;8\n") << 2 << 1 << "9";
        // Saved where the decimal separator is a comma: the cell is the text
        // as the file holds it.
        QTest::newRow("decimal comma, semicolons") << QByteArray("12,7;-3,25;1,234\r\n") << 1 << 2
                                                   << "-3,25";
        QTest::newRow("decimal comma, tabs") << QByteArray("12,7\t4\n") << 1 << 1 << "12,7";
        // Three commas against two semicolons, yet the semicolons split the row into "1,5", "2,5"
        // and "3,5".
        QTest::newRow("semicolons decide over more commas")
            << QByteArray("1,5;2,5;3,5\r\n") << 1 << 3 << "3,5";
        QTest::newRow("text with a comma stays") << QByteArray("a,b;1\r\n") << 1 << 1 << "a,b";
        // With commas as separators, a decimal point is left as it stands.
        QTest::newRow("comma file keeps points") << QByteArray("12.7,3\n") << 1 << 1 << "12.7";
        QTest::newRow("decimal comma with an exponent")
            << QByteArray("1,5E+3;-2,5e-1\r\n") << 1 << 2 << "-2,5e-1";
        // Spaces and tabs around a cell are trimmed; here "  12 " becomes "12".
        QTest::newRow("blanks around taken off") << QByteArray("  12 ;\t7\r\n") << 1 << 1 << "12";
        QTest::newRow("blanks around a decimal comma") << QByteArray(" 12,5 ;7\r\n") << 1 << 1
                                                       << "12,5";
        // Trimming applies to quoted text as well, so the quoted " 12 " also reads "12".
        QTest::newRow("blanks inside quotes too") << QByteArray("\" 12 \";7\r\n") << 1 << 1 << "12";
        // The UTF-8 byte order mark is dropped before the first cell.
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBFZ\xC3\xA0;1\n") << 1 << 1
                                    << QString::fromUtf8("Zà");
        // Bytes that are not valid UTF-8 are read as windows-1252, as the row name says.
        QTest::newRow("windows-1252") << QByteArray("Citt\xE0;1\n") << 1 << 1
                                      << QString::fromUtf8("Città");
    }
    // parseCsv gets only the raw bytes, so the encoding and the separator are both judged from the
    // content.
    void csvCells()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        QCOMPARE(parseCsv(file).cell(row, col), text);
    }

    // An item is letters, a row number, letters, a column number: any letters are accepted and
    // case is ignored. Row 0, a missing column, no letters at all and an empty item are all
    // rejected.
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
    // gotRow and gotCol are compared only when parsing succeeds, so what parseCellItem leaves in
    // them on failure is not checked.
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
        // The sheets are resolved against the program folder that TestProgramFolder sets up for
        // this test.
        TestProgramFolder folder;
        QDir(folder.path()).mkpath(QStringLiteral("fogli"));
        folder.writeFile(QStringLiteral("Letture.CSV"), "1;2\r\n");
        folder.writeFile(QStringLiteral("fogli/tubo 3.csv"), "1;2\r\n");
        folder.writeFile(QStringLiteral("plain.txt"), "1;2\r\n");
        // A folder outside the program folder, for the full-path cases.
        QTemporaryDir elsewhere;
        const QString absolute = elsewhere.filePath(QStringLiteral("survey.csv"));
        writeBytes(absolute, "1;2\r\n");

        const QString inFolder = folder.file(QStringLiteral("Letture.CSV"));
        // Inside the program folder, ".csv" may be left out and letter case
        // does not matter.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("Letture.CSV")), inFolder);
        // Case is ignored for each part of the path, and ".csv" is added when the name has no
        // extension.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("letture")), inFolder);
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("LETTURE.csv")), inFolder);
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("FOGLI/Tubo 3")),
                 folder.file(QStringLiteral("fogli/tubo 3.csv")));
        // A name that has another extension keeps it; ".csv" is not added to it.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("plain.txt")),
                 folder.file(QStringLiteral("plain.txt")));
        // A full path stands as it is.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(absolute), absolute);
        // A full path is also completed with ".csv".
        QCOMPARE(CsvSpreadsheetServer::sheetFile(elsewhere.filePath(QStringLiteral("survey"))),
                 absolute);
        // Blanks after the name go when the name with them names nothing.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("letture  ")), inFolder);
        // An empty result means no sheet: a missing name, a folder such as "fogli", or no name at
        // all.
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("missing")), QString());
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QStringLiteral("fogli")), QString());
        QCOMPARE(CsvSpreadsheetServer::sheetFile(QString()), QString());
    }

    void linkAnswersRequests()
    {
        // The link looks up its sheet through sheetFile, so "Excel|sheet" opens sheet.csv in this
        // folder.
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "11;12\r\n21;22\r\n");
        SpreadsheetLink link;
        // A new link starts closed.
        QCOMPARE(link.linkMode(), int(SpreadsheetLink::vbLinkNone));
        // Setting the topic does not open anything; the opening comes with the change of mode
        // below.
        link.setLinkTopic(QStringLiteral("Excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QVERIFY(link.isOpen());
        // openTopic is the topic the link was opened with, which may differ from the topic set
        // since then.
        QCOMPARE(link.openTopic(), QStringLiteral("Excel|sheet"));
        QCOMPARE(link.linkRequest(QStringLiteral("R2C1")), QStringLiteral("21"));
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("12"));
        // A cell outside the sheet is empty text and not an error.
        QCOMPARE(link.linkRequest(QStringLiteral("R9C9")), QString());

        // A new topic waits for the next opening.
        link.setLinkTopic(QStringLiteral("Excel|other"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QCOMPARE(link.openTopic(), QStringLiteral("Excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkNone);
        QVERIFY(!link.isOpen());
        // Once the mode is vbLinkNone, requests fail with NotOpen.
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("R1C1")); }), LinkErr::NotOpen);
    }

    void linkFailures()
    {
        // Each failure below must leave the link as the test expects, since one link object goes
        // through all of them.
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2\r\n");
        SpreadsheetLink link;
        // A request before any opening fails with NotOpen.
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("R1C1")); }), LinkErr::NotOpen);

        // A missing sheet, an application other than Excel, and a topic with no "|" each fail to
        // open with NoServer.
        for (const QString &topic : {QStringLiteral("Excel|nothere"), QStringLiteral("Word|sheet"),
                                     QStringLiteral("sheet")}) {
            link.setLinkTopic(topic);
            QCOMPARE(errorOf([&] { link.setLinkMode(SpreadsheetLink::vbLinkManual); }),
                     LinkErr::NoServer);
            QVERIFY(!link.isOpen());
        }

        // The application part is matched without regard to case.
        link.setLinkTopic(QStringLiteral("excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        // An item that is not a cell item is Refused, and the link stays open afterwards.
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("12.5112.51")); }),
                 LinkErr::Refused);
        QVERIFY(link.isOpen());

        // The sheet's file went away under the open link.
        QVERIFY(QFile::remove(folder.file(QStringLiteral("sheet.csv"))));
        // Requests read the sheet file again, so a file removed after opening makes them fail.
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("R1C1")); }), LinkErr::Refused);
    }

    // A sheet file that is there and cannot be read is no empty sheet: its
    // cells would come into the grid as blanks. Opening the link fails as
    // for a missing sheet, and a request after the sheet was saved anew is
    // refused while the new file cannot be read.
    void unreadableSheetIsNoEmptySheet_data()
    {
        // Which step of reading the sheet file the seam makes fail.
        QTest::addColumn<int>("step");
        QTest::newRow("open fails") << int(SafeWriteSeam::Step::OpenToRead);
        QTest::newRow("read fails") << int(SafeWriteSeam::Step::Read);
    }
    void unreadableSheetIsNoEmptySheet()
    {
        QFETCH(int, step);
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2\r\n");
        // The seam watches the reads of this one file, and failAt makes the chosen step fail with
        // EIO.
        SafeWriteSeam::readsOf(folder.file(QStringLiteral("sheet.csv")));
        SafeWriteSeam::failAt(SafeWriteSeam::Step(step), EIO);
        SpreadsheetLink link;
        link.setLinkTopic(QStringLiteral("Excel|sheet"));
        QCOMPARE(errorOf([&] { link.setLinkMode(SpreadsheetLink::vbLinkManual); }),
                 LinkErr::NoServer);
        QVERIFY(!link.isOpen());

        // The failure was used up by the failed opening, so this second opening reads the file and
        // succeeds.
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("2"));
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2000;3\r\n");
        // The file was saved again between requests: a read that fails now gives Refused, not
        // empty cells, and once the seam is reset the request sees "2000".
        SafeWriteSeam::failAt(SafeWriteSeam::Step(step), EIO);
        QCOMPARE(errorOf([&] { link.linkRequest(QStringLiteral("R1C2")); }), LinkErr::Refused);
        SafeWriteSeam::reset();
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("2000"));
    }

    void sheetSavedAnewIsReadAsSaved()
    {
        // Each request and each sheetTable call reads the file again; nothing read earlier is kept
        // between them.
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2\r\n");
        SpreadsheetLink link;
        link.setLinkTopic(QStringLiteral("Excel|sheet"));
        link.setLinkMode(SpreadsheetLink::vbLinkManual);
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("2"));
        // sheetTable gives the rows as lists of cell texts; value() takes the table out of its
        // result.
        QCOMPARE(link.sheetTable().value().rows, QList<QStringList>({{"1", "2"}}));
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2000\r\n");
        QCOMPARE(link.linkRequest(QStringLiteral("R1C2")), QStringLiteral("2000"));
        // The width too is the file's as saved now.
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2;3;4\r\n");
        QCOMPARE(link.sheetTable().value().rows, QList<QStringList>({{"1", "2", "3", "4"}}));
        // At every look at the sheet whole.
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2;3;x\r\n");
        QCOMPARE(link.sheetTable().value().cell(1, 4), QStringLiteral("x"));
        folder.writeFile(QStringLiteral("sheet.csv"), "1;2;3;4\r\n");
        QCOMPARE(link.sheetTable().value().cell(1, 4), QStringLiteral("4"));
        QCOMPARE(link.linkRequest(QStringLiteral("R1C4")), QStringLiteral("4"));
        // A sheet gone is no sheet to judge.
        QVERIFY(QFile::remove(folder.file(QStringLiteral("sheet.csv"))));
        // With the file gone the whole-sheet request is Refused while the link is open, and
        // NotOpen once it is closed.
        QCOMPARE(errorOf([&] { link.sheetTable(); }), LinkErr::Refused);
        link.setLinkMode(SpreadsheetLink::vbLinkNone);
        QCOMPARE(errorOf([&] { link.sheetTable(); }), LinkErr::NotOpen);
    }

    // The link gives the open sheet whole as its server has it; a server
    // that cannot give it says nothing.
    void linkGivesTheSheetWhole()
    {
        // Rows keep their own widths: "4;5" stays two cells next to the three cells of row 1.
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

        // Mute opens a sheet that answers every cell with "1" but overrides nothing else of
        // SpreadsheetSheet.
        struct Mute : SpreadsheetServer {
            std::unique_ptr<SpreadsheetSheet> open(const QString &, const QString &) override
            {
                struct Sheet : SpreadsheetSheet {
                    QString cell(int, int) override { return QStringLiteral("1"); }
                };
                return std::make_unique<Sheet>();
            }
        };
        // The link can be given a server through a shared pointer in place of the CSV one.
        SpreadsheetLink mute(std::make_shared<Mute>());
        mute.setLinkTopic(QStringLiteral("Excel|any"));
        mute.setLinkMode(SpreadsheetLink::vbLinkManual);
        // Mute's sheet gives no whole table, so sheetTable comes back empty and does not raise an
        // error.
        QVERIFY(!mute.sheetTable());
    }
};

QLM_REGISTER_TEST(TestSpreadsheetLink)
#include "tst_spreadsheetlink.moc"
