// Files as LibreOffice Calc and Gnumeric save a sheet of readings, imported
// through the data window as the operator imports them: "Import Ascii", the
// file's name, "Import". The files, and the readings each sheet held, are
// in tests/fixtures/sheets, made by make-sheets.py there: surveys of twelve
// to forty steps in American, German, Italian and French, with thousands
// separators and decimals, "," ";" or a tab between fields, with and
// without a text delimiter, in UTF-8 and Windows-1252, and sheets that hold
// more than the readings (depths, dates, totals, notes, a heading).
#include "tst_dati_cam_fixture.h"
#include "tst_sheetfixtures.h"

#include "platform/msgbox.h"
#include "platform/spreadsheetlink.h"
#include "readings/openers.h"
#include "testmain.h"
#include "testsupport.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

constexpr int steps = 12;

using sheettest::fixture;

QList<QList<double>> survey(const QString &name)
{
    return sheettest::readings(name);
}

// The readings file of a survey's readings laid out as the grid of these
// passes shows them (A1 A2 B3 B4 B1 B2 A3 A4 for four passes), the spiral
// reading last: the fields by their offsets in the file, A1 .. A4, B1 .. B4.
QByteArray readingsFile(const QList<QList<double>> &lines, int passes, bool spiral)
{
    const QList<int> fields = passes == 1   ? QList<int>{0, 4}
                              : passes == 2 ? QList<int>{0, 1, 4, 5}
                                            : QList<int>{0, 1, 6, 7, 4, 5, 2, 3};
    QByteArray out;
    for (const QList<double> &line : lines) {
        std::array<int, 8> record{};
        for (qsizetype c = 0; c < fields.size(); ++c)
            record[size_t(fields.at(c))] = int(std::nearbyint(line.at(c))); // a half to even
        out += camtest::record(record, spiral ? float(line.last()) : 0.0f);
    }
    return out;
}

// The data window on a survey of a pipe whose first step is 0.5 m deep,
// one step 0.5 m, its readings file holding distinct values.
struct DataWindow {
    DataWindow(int passes, bool spiral, int stepCount = steps)
    {
        registerReadingsWindows();
        ar.tf.writeFile(QStringLiteral("datiqlm/Zona1/Tubo1/costanti"),
                        "\"M\",\"0.5\",\"0.5\"\r\n");
        QByteArray readings;
        for (int n = 1; n <= stepCount; ++n)
            readings += camtest::distinctRecord(n);
        ar.writeReadings(readings);
        w = &ar.window(passes, spiral, stepCount);
    }
    void importFile(const QString &name)
    {
        ar.tf.writeFile(QStringLiteral("rilievo.csv"), fixture(name + QStringLiteral(".csv")));
        w->Command8->click();
        w->Nome_Cartella->setText(QStringLiteral("rilievo"));
        w->Command9->click();
    }
    // The grid as numbers.
    QList<QList<double>> grid() const { return sheettest::numbers(w->gridRows()); }

    camtest::Archive ar;
    dati_cam *w = nullptr;
};

// The messages, worked out from what the files hold.
QString reads(int line, const QString &fields)
{
    return QStringLiteral("Line %1 of the file reads \"").arg(line) + fields + QStringLiteral("\": ");
}

QString splitThousands(const QString &line, int lineNo = 1)
{
    return reads(lineNo, line)
           + QStringLiteral("its numbers seem split in two by the \",\" that separates the "
                            "fields, a thousands separator written inside the numbers too (2,615 "
                            "becomes the two fields 2 and 615). The file cannot be read as the "
                            "sheet showed it.\n\nNothing has been imported: save the sheet again "
                            "with its numbers without a thousands separator (in a format such as "
                            "\"0\"), and import the file again.");
}

QString splitDecimals(const QString &line)
{
    return reads(1, line)
           + QStringLiteral("its numbers seem split in two by the \",\" that separates the "
                            "fields, a \",\" written inside the numbers too (a decimal comma, or "
                            "a thousands separator: 2615,0 or 2,615 becomes two fields). The "
                            "file cannot be read as the sheet showed it.\n\nNothing has been "
                            "imported: save the sheet again with \";\" between the fields, and "
                            "import the file again.");
}

QString maybeSplit(const QString &line)
{
    return reads(1, line)
           + QStringLiteral("its fields may be numbers as the sheet showed them, or numbers "
                            "split in two by the \",\" that separates the fields, a \",\" "
                            "written inside the numbers too (a thousands separator, or a decimal "
                            "comma: 2,615 or 2615,0 becomes two fields), and nothing in the file "
                            "tells which.\n\nNothing has been imported: save the sheet again "
                            "with \";\" between the fields, and import the file again.");
}

QString firstColumn(const QString &holds)
{
    return QStringLiteral("The first column of the file holds ") + holds
           + QStringLiteral(", not readings.\n\nNothing has been imported: delete that column, "
                            "so that the file holds the readings alone in the grid's columns, and "
                            "import the file again.");
}

QString depths(const QString &first)
{
    return firstColumn(QStringLiteral("the pipe's depths (") + first
                       + QStringLiteral(" in line 1, then 0.5 m more at each line)"));
}

QString numberFormat(int column, const QString &text, const QString &what)
{
    return QStringLiteral("Line 1, column %1 of the file holds \"").arg(column) + text
           + QStringLiteral("\", ") + what
           + QStringLiteral("\n\nNothing has been imported: save the numbers in a plain number "
                            "format (such as \"0\")");
}

// The link of the program on CSV files, the file saved anew by another
// program (or removed, given no bytes) just before the cell request number
// `at` of an import is answered.
class SavedAnewServer : public SpreadsheetServer {
public:
    SavedAnewServer(int at, QString path, QByteArray bytes)
        : at_(at), path_(std::move(path)), bytes_(std::move(bytes))
    {
    }
    std::unique_ptr<SpreadsheetSheet> open(const QString &application,
                                           const QString &sheet) override
    {
        struct Sheet : SpreadsheetSheet {
            SavedAnewServer *server;
            std::unique_ptr<SpreadsheetSheet> csv;
            QString cell(int row, int col) override
            {
                if (++server->requests == server->at_) {
                    if (server->bytes_.isEmpty())
                        QFile::remove(server->path_);
                    else
                        writeFileAt(server->path_, server->bytes_);
                }
                return csv->cell(row, col);
            }
            std::optional<CsvTable> table() override { return csv->table(); }
        };
        auto sheetOpened = std::make_unique<Sheet>();
        sheetOpened->server = this;
        sheetOpened->csv = CsvSpreadsheetServer().open(application, sheet);
        return sheetOpened;
    }
    int requests = 0;

private:
    int at_;
    QString path_;
    QByteArray bytes_;
};

} // namespace

class TestSheetFiles : public QObject {
    Q_OBJECT
private slots:
    // Each file into a survey of the passes and spiral sensor given: read
    // into the grid as the sheet showed it (the readings of `survey`), or
    // refused with its message, the grid, the readings file and the index
    // left byte for byte as they were; then the sheet saved another way
    // (`corrected`, when given) is read right.
    void filesAsSpreadsheetsSaveThem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("spiral");
        QTest::addColumn<QString>("message");   // empty: read
        QTest::addColumn<QString>("survey");    // the readings read
        QTest::addColumn<QString>("corrected"); // after a refusal; empty: none

        // Numbers split by the "," between fields: refused, whether or not
        // the fields fit the survey's columns.
        const QString thousandsTwo = splitThousands("2,615,-2,623,-1,299,1,293");
        QTest::newRow("thousands, a two-pass sheet, two passes")
            << "lo-en-thousands-two" << 2 << false << thousandsTwo << "tilted"
            << "lo-en-plain-two";
        QTest::newRow("thousands, a two-pass sheet, four passes (the fields fit)")
            << "lo-en-thousands-two" << 4 << false << thousandsTwo << "" << "";
        QTest::newRow("thousands, a one-pass sheet, two passes (the fields fit)")
            << "lo-en-thousands-one" << 2 << false << splitThousands("2,615,-1,299") << "" << "";
        QTest::newRow("thousands, a one-pass sheet, one pass")
            << "lo-en-thousands-one" << 1 << false << splitThousands("2,615,-1,299") << "tilted-one"
            << "gn-it-decimals-one-tabs";
        QTest::newRow("thousands, readings on both sides of 1,000")
            << "lo-en-thousands-straddling" << 2 << false
            << splitThousands("1,037,-1,046,-557,552", 3)
            << "straddling" << "lo-en-plain-straddling";
        const QString decimalsTwo = splitDecimals("2615,0,-2623,0,-1299,0,1293,0");
        QTest::newRow("decimals, German, two passes")
            << "lo-de-decimals-two" << 2 << false << decimalsTwo << "tilted"
            << "lo-de-decimals-two-semicolons";
        QTest::newRow("decimals, German, then quoted")
            << "lo-de-decimals-two" << 2 << false << decimalsTwo << "tilted"
            << "lo-de-decimals-two-quoted";
        QTest::newRow("decimals, German, four passes (the fields fit)")
            << "lo-de-decimals-two" << 4 << false << decimalsTwo << "" << "";
        const QString decimalsOne = splitDecimals(QString::fromUtf8("2615,0,\u22121299,0"));
        QTest::newRow("decimals, Italian, a one-pass sheet, two passes (the fields fit)")
            << "gn-it-decimals-one" << 2 << false << decimalsOne << "" << "";
        QTest::newRow("decimals, Italian, a one-pass sheet, one pass")
            << "gn-it-decimals-one" << 1 << false << decimalsOne << "tilted-one"
            << "gn-it-decimals-one-tabs";
        QTest::newRow("decimals, French, with the spiral column")
            << "gn-fr-decimals-spiral" << 2 << true
            << splitDecimals(
                   QString::fromUtf8("2615,00,\u22122623,00,\u22121299,00,1293,00,\u22120,50"))
            << "tilted-spiral" << "gn-fr-decimals-spiral-semicolons";

        // Ordinary "," files, every second reading positive and of one
        // length: read as they stand.
        QTest::newRow("a near-vertical pipe, readings under 1,000")
            << "lo-en-vertical" << 2 << false << "" << "vertical" << "";
        QTest::newRow("a near-vertical pipe, Gnumeric's minus sign")
            << "gn-en-vertical" << 2 << false << "" << "vertical" << "";
        QTest::newRow("a near-vertical pipe, four passes")
            << "lo-en-vertical-four" << 4 << false << "" << "vertical-four" << "";
        QTest::newRow("second readings positive, four digits")
            << "lo-en-positive" << 2 << false << "" << "positive" << "";
        QTest::newRow("no thousands separator") << "lo-en-plain-two" << 2 << false << ""
                                                << "tilted" << "";
        QTest::newRow("decimals, quoted") << "lo-de-decimals-two-quoted" << 2 << false << ""
                                          << "tilted" << "";

        // A first column of the pipe's depths, whether or not the columns
        // then fit the survey with the spiral sensor.
        QTest::newRow("depths, two passes and the spiral sensor")
            << "lo-en-depths" << 2 << true << depths("0.5") << "tilted-spiral"
            << "gn-fr-decimals-spiral-semicolons";
        QTest::newRow("depths, two passes")
            << "lo-en-depths" << 2 << false << depths("0.5") << "tilted" << "lo-en-plain-two";
        QTest::newRow("depths, Italian") << "gn-it-depths" << 2 << true << depths("0,5") << ""
                                         << "";

        // Negative numbers written with the minus sign U+2212, and in
        // Windows-1252 with the dash 0x96.
        QTest::newRow("minus sign, UTF-8") << "gn-en-minus" << 2 << false << "" << "tilted" << "";
        QTest::newRow("minus sign, Windows-1252") << "gn-en-minus-1252" << 2 << false << ""
                                                  << "tilted" << "";
        QTest::newRow("minus sign, German decimals") << "gn-de-minus-decimals" << 2 << false << ""
                                                     << "tilted" << "";

        // Number formats that write what is no plain number.
        QTest::newRow("parentheses")
            << "lo-en-parentheses" << 2 << false
            << numberFormat(2, "(2623)",
                            "a negative number in parentheses, as a number format of the sheet "
                            "writes it.")
                   + ", which writes a negative number with \"-\", and import the file again."
            << "tilted" << "lo-en-plain-two";
        const QString accounting =
            numberFormat(1, "2,615",
                         "a number in an accounting format (numbers padded with spaces, 0 "
                         "written as \"-\").")
            + ", and import the file again.";
        QTest::newRow("accounting, Gnumeric") << "gn-en-accounting" << 2 << false << accounting
                                              << "tilted" << "gn-en-minus";
        QTest::newRow("accounting, LibreOffice") << "lo-en-accounting" << 2 << false << accounting
                                                 << "" << "";
    }
    void filesAsSpreadsheetsSaveThem()
    {
        QFETCH(QString, file);
        QFETCH(int, passes);
        QFETCH(bool, spiral);
        QFETCH(QString, message);
        QFETCH(QString, survey);
        QFETCH(QString, corrected);
        importAndCorrect(file, passes, spiral, steps, message, survey, corrected);
    }

    // The faults of the import's messages, each mended: a sheet as a
    // spreadsheet saves it, into a survey of the passes, spiral sensor and
    // steps given, refused with a message whose change, made as it says,
    // gives the file `corrected` (the sheet saved as the message asks, or
    // edited in the spreadsheet), which reads right; or read right.
    void messagesNameWhatReadsRight_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("spiral");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("message");   // empty: read
        QTest::addColumn<QString>("survey");    // the readings read
        QTest::addColumn<QString>("corrected"); // after a refusal; empty: none

        // A column of depths the pipe's depths do not tell: written
        // negative, or from another first depth; no longer taken for
        // readings with "Spiral Sensor" ticked.
        const QString negative = firstColumn(
            "depths or step numbers (-0.5 in line 1, then -0.5 more at each line)");
        QTest::newRow("1. negative depths, two passes")
            << "lo-en-negative-depths" << 2 << false << 40 << negative << "bending"
            << "lo-en-bending-plain";
        QTest::newRow("1. negative depths, two passes and the spiral")
            << "lo-en-negative-depths" << 2 << true << 40 << negative << "" << "";
        QTest::newRow("1. depths from another first depth, two passes and the spiral")
            << "lo-en-other-depths" << 2 << true << 12
            << firstColumn("depths or step numbers (2 in line 1, then 0.5 more at each line)")
            << "" << "";

        // "0.0" readings of a bending pipe and averaged readings in a ","
        // file: no longer read as four passes, nor sent to them.
        const QString bending = splitDecimals("2,0,36,0,-1130,0,1193,0");
        QTest::newRow("2. 0.0 readings of a bending pipe, four passes")
            << "lo-de-bending-decimals" << 4 << false << 40 << bending << "" << "";
        QTest::newRow("2. 0.0 readings of a bending pipe, two passes")
            << "lo-de-bending-decimals" << 2 << false << 40 << bending << "bending"
            << "lo-de-bending-decimals+semicolons";
        QTest::newRow("2. the same, Gnumeric in Italian")
            << "gn-it-bending-decimals" << 2 << false << 40
            << splitDecimals(QString::fromUtf8("2,0,36,0,\u22121130,0,1193,0")) << "bending"
            << "gn-it-bending-decimals+semicolons";
        const QString averaged = splitDecimals("261,5,-263,0,-129,0,129,0");
        QTest::newRow("2. averaged readings, four passes")
            << "lo-de-averaged-decimals" << 4 << false << 24 << averaged << "" << "";
        QTest::newRow("2. averaged readings, two passes")
            << "lo-de-averaged-decimals" << 2 << false << 24 << averaged << "averaged"
            << "lo-de-averaged-decimals+semicolons";

        // One-pass sheets: no longer read, nor sent, to a layout of
        // another spiral column.
        QTest::newRow("3. one pass with thousands in A1 alone, one pass and the spiral")
            << "lo-en-thousands-one-small" << 1 << true << 12 << maybeSplit("2,615,-812") << ""
            << "";
        QTest::newRow("3. one pass with thousands in A1 alone, one pass")
            << "lo-en-thousands-one-small" << 1 << false << 12 << maybeSplit("2,615,-812")
            << "tilted-one-small" << "lo-en-thousands-one-small+plain";
        QTest::newRow("3. one pass and a spiral of one decimal, its own survey")
            << "gn-it-one-spiral-halves" << 1 << true << 12
            << splitDecimals(QString::fromUtf8("2615,\u22121299,\u22122,5"))
            << "tilted-one-spiral-halves" << "gn-it-one-spiral-halves+semicolons";

        // A line of totals under the readings: no longer read as a step,
        // nor "Step Number" named for it.
        const QString totals = QStringLiteral(
            "Line 13 of the file holds the totals of the lines of readings above it, not the "
            "readings of a step.\n\nNothing has been imported: delete that line, and import the "
            "file again.");
        QTest::newRow("4. totals, twelve steps") << "lo-en-totals" << 2 << false << 12 << totals
                                                 << "tilted" << "lo-en-plain-two";
        QTest::newRow("4. totals, thirteen steps")
            << "lo-en-totals" << 2 << false << 13 << totals << "" << "";

        // Thousands in a pipe crossing the vertical: the lines are no
        // longer sent to deleting what is too many in them.
        QTest::newRow("5. thousands where a pipe crosses the vertical")
            << "lo-en-crossing-thousands" << 2 << false << 40
            << splitThousands("2,615,-2,619,-1,299,1,301") << "crossing"
            << "lo-en-crossing-thousands+plain";

        // Roads that led nowhere: each part that is no reading is named.
        const QString note = QStringLiteral(
            "Column 5 of the file holds a note (\"checked twice\" in line 3), not readings.\n\n"
            "Nothing has been imported: delete that column, so that the file holds the readings "
            "alone in the grid's columns, and import the file again.");
        QTest::newRow("6. a note beside the readings, two passes")
            << "lo-en-note" << 2 << false << 12 << note << "tilted" << "lo-en-plain-two";
        QTest::newRow("6. a note beside the readings, two passes and the spiral")
            << "lo-en-note" << 2 << true << 12 << note << "" << "";
        QTest::newRow("6. Gnumeric's date column saved raw")
            << "gn-en-date-numbers" << 2 << false << 12
            << firstColumn("dates, written as the spreadsheet's numbers of days (45427 in line 1)")
            << "tilted" << "gn-en-minus";
        QTest::newRow("6. the engineer's whole sheet")
            << "lo-en-engineer" << 2 << false << 12
            << QStringLiteral("Besides the readings, the file holds what is no reading: line 1, a "
                              "heading (\"Date\"); column 1, dates (\"15/05/2024\" in line 2); "
                              "column 2, the pipe's depths (0.5 in line 2, then 0.5 m more at "
                              "each line); line 14, the totals of the lines of readings above "
                              "it.\n\nNothing has been imported: delete lines 1 and 14 and "
                              "columns 1 and 2, so that the file holds the readings alone, one "
                              "line per step, step 1 in the first, and import the file again.")
            << "tilted" << "lo-en-plain-two";
        QTest::newRow("6. thousands in a \",\" file: the save that reads named first")
            << "lo-en-thousands-two" << 2 << false << 12
            << splitThousands("2,615,-2,623,-1,299,1,293") << "tilted"
            << "lo-en-thousands-two+plain";

        // Ordinary "," files, no longer refused as split.
        QTest::newRow("7. a leaning pipe, second readings of four digits")
            << "lo-en-leaning" << 2 << false << 30 << "" << "leaning" << "";
        QTest::newRow("7. the same, every field quoted by Gnumeric")
            << "gn-en-leaning-quoted" << 2 << false << 30 << "" << "leaning" << "";
        QTest::newRow("7. a near-vertical pipe with a probe bias")
            << "lo-en-vertical-bias" << 2 << false << 24 << "" << "vertical-bias" << "";
        QTest::newRow("7. the same, Gnumeric's minus sign")
            << "gn-en-vertical-bias" << 2 << false << 24 << "" << "vertical-bias" << "";

        // A step whose readings are missing, its line kept: no longer sent
        // to be deleted, after which "Step Number" set to the lines left
        // read every step under it one step up.
        const auto missing = [](const QString &holds) {
            return QStringLiteral("Line 10 of the file holds ") + holds
                   + QStringLiteral(": each line holds the readings of one step, step 1 in the "
                                    "first, and with that line the file has one line for each "
                                    "step of \"Step Number\" (40): it is step 10, whose "
                                    "readings are missing.\n\nNothing has been imported: write "
                                    "the readings of step 10 into that line, and import the file "
                                    "again.");
        };
        QTest::newRow("a step's readings missing, its line empty")
            << "lo-en-bending-missing" << 2 << false << 40
            << missing(QStringLiteral("no reading, and readings follow it")) << "bending"
            << "lo-en-bending-plain";
        QTest::newRow("a step's readings missing, \"n.d.\" in its cells")
            << "gn-it-bending-nd" << 2 << false << 40
            << missing(QStringLiteral("\"n.d.\" and no reading, among the lines of readings"))
            << "bending" << "lo-en-bending-plain";
        QTest::newRow("a step's readings missing, a step more in the survey")
            << "lo-en-bending-missing" << 2 << false << 41
            << QStringLiteral("Line 10 of the file holds no reading, and readings follow it: "
                              "each line holds the readings of one step, step 1 in the first, "
                              "and up to its last reading the file has 40 lines, that line "
                              "among them; \"Step Number\" is 41.\n\nNothing has been imported: "
                              "correct the file, one line of readings for each step, and import "
                              "it again.")
            << "" << "";
    }
    void messagesNameWhatReadsRight()
    {
        QFETCH(QString, file);
        QFETCH(int, passes);
        QFETCH(bool, spiral);
        QFETCH(int, steps);
        QFETCH(QString, message);
        QFETCH(QString, survey);
        QFETCH(QString, corrected);
        importAndCorrect(file, passes, spiral, steps, message, survey, corrected);
    }

    // A sheet saved anew by its program while the data window reads its
    // cells, at the first, a middle or the last cell: no cell read before
    // the change reaches the grid, the message says that the file changed
    // while it was read, the readings file and the index stay as they were,
    // and "Import" then reads the sheet as saved.
    void sheetSavedAnewDuringTheImport_data()
    {
        QTest::addColumn<int>("at");
        QTest::newRow("the first cell") << 1;
        QTest::newRow("a middle cell") << 19;
        QTest::newRow("the last cell") << 4 * steps;
    }
    void sheetSavedAnewDuringTheImport()
    {
        QFETCH(int, at);
        DataWindow d(2, false);
        const QByteArray readings = d.ar.readings();
        const QByteArray index = d.ar.tf.readFile(d.ar.q28Rel());
        const QList<QStringList> before = d.w->gridRows();
        const auto server = std::make_shared<SavedAnewServer>(
            at, d.ar.tf.file(QStringLiteral("rilievo.csv")), fixture("lo-en-vertical.csv"));
        SpreadsheetLinkSeam::useServer(server);

        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("The file changed while it was being read"));
        d.importFile(QStringLiteral("lo-en-plain-two"));
        QLM_VERIFY_SEAMS();
        QCOMPARE(server->requests, at);
        QCOMPARE(MsgBoxSeam::shownTexts(),
                 QStringList{QStringLiteral("The file changed while it was being read: it was "
                                            "saved again during the import.\n\nNothing has been "
                                            "imported: import the file again.")});
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbExclamation));
        QCOMPARE(d.w->gridRows(), before);
        QVERIFY(!d.w->hasUnsavedEdits());
        QCOMPARE(d.ar.readings(), readings);
        QCOMPARE(d.ar.tf.readFile(d.ar.q28Rel()), index);
        QVERIFY(!d.w->Frame3->isHidden());

        // Imported again, the sheet as saved now.
        d.w->Command9->click();
        QLM_VERIFY_SEAMS();
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(d.grid(), ::survey(QStringLiteral("vertical")));
    }

    // The sheet's file removed while its cells are read: the window's
    // message names the file, and no cell read before reaches the grid.
    void sheetRemovedDuringTheImport()
    {
        DataWindow d(2, false);
        const QByteArray readings = d.ar.readings();
        const QList<QStringList> before = d.w->gridRows();
        const QString path = d.ar.tf.file(QStringLiteral("rilievo.csv"));
        SpreadsheetLinkSeam::useServer(std::make_shared<SavedAnewServer>(19, path, QByteArray()));

        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Attention acquisition"));
        d.importFile(QStringLiteral("lo-en-plain-two"));
        QLM_VERIFY_SEAMS();
        QCOMPARE(MsgBoxSeam::shownTexts(),
                 QStringList{QStringLiteral("Attention acquisition has not ended correctly, "
                                            "control that Excel is open and that the name of the "
                                            "sheet is correct.\n\nThe file \"")
                             + path + QStringLiteral("\" cannot be opened: File not found.")});
        QCOMPARE(d.w->gridRows(), before);
        QCOMPARE(d.ar.readings(), readings);
        QCOMPARE(d.w->Text1->text(), QStringLiteral("R"));
        QCOMPARE(d.w->TEXT2->text(), QStringLiteral("C"));
    }
private:
    // The file into a survey of these passes, spiral sensor and steps:
    // read into the grid as the sheet showed it (the readings of `survey`),
    // or refused with its message, the grid, the readings file and the
    // index left byte for byte as they were; then `corrected`, when given,
    // is read right and "&Save" stores it.
    static void importAndCorrect(const QString &file, int passes, bool spiral, int stepCount,
                                 const QString &message, const QString &survey,
                                 const QString &corrected)
    {
        DataWindow d(passes, spiral, stepCount);
        const QByteArray readings = d.ar.readings();
        const QByteArray index = d.ar.tf.readFile(d.ar.q28Rel());
        const QList<QStringList> before = d.w->gridRows();

        if (!message.isEmpty())
            MsgBoxSeam::answer(vb::vbOK, message);
        d.importFile(file);
        QLM_VERIFY_SEAMS();
        QCOMPARE(d.ar.readings(), readings);
        QCOMPARE(d.ar.tf.readFile(d.ar.q28Rel()), index);
        if (message.isEmpty()) {
            QCOMPARE(MsgBoxSeam::shown().size(), 0);
            QCOMPARE(d.grid(), ::survey(survey));
            QVERIFY(d.w->Frame3->isHidden());
            return;
        }
        camtest::verifySheetRefused(*d.w, d.ar, message, before, readings, index);
        if (QTest::currentTestFailed() || corrected.isEmpty())
            return;

        // The sheet saved another way imports right, and "&Save" stores it.
        d.importFile(corrected);
        QLM_VERIFY_SEAMS();
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(d.grid(), ::survey(survey));
        QVERIFY(d.w->Frame3->isHidden());
        QCOMPARE(d.w->SalvaDatiCAM(), 0);
        QCOMPARE(d.ar.readings(), readingsFile(::survey(survey), passes, spiral));
        QCOMPARE(d.ar.tf.readFile(d.ar.q28Rel()), index);
    }
};

QLM_REGISTER_TEST(TestSheetFiles)
#include "tst_sheetfiles.moc"
