// The printed result tables on the recording canvas: the page header of
// each table, the rows and their page breaks, the page numbers, and the
// document abandoned on every error.
#include "pagecheck.h"
#include "reportsfixture.h"

#include "common/errors.h"
#include "reports/printedtables.h"

#include <QTemporaryDir>

using namespace pagecheck;

// Lets TableKind serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TableKind)

namespace {

// The header used by every table test: the zone and pipe texts are the ones headerTable expects at
// x 3.8 and 12.2, and the origin date reappears in the cumulative and point-to-point titles.
TableHeader header()
{
    TableHeader h;
    h.headline = QStringLiteral("Studio Rossi");
    h.zone = QStringLiteral("North slope Z-ID");
    h.pipe = QStringLiteral("Pipe one");
    h.date = QStringLiteral("05/06/2007");
    h.origin = QStringLiteral("01/02/2003");
    h.windowCaption = QStringLiteral("Verticality");
    return h;
}

// The header block every page starts with, as the table prints it.
QList<Expected> headerTable(TableKind tipo)
{
    // Verticality differs from the two displacement tables in its title, its X and Y column names
    // and its units.
    const bool s = tipo == TableKind::Verticality;
    const QString title =
        s ? QStringLiteral("Verticality (Absolute Processing from Bottom)")
        : tipo == TableKind::Cumulative
            ? QStringLiteral("Cumulative displacement in respect of origin of : 01/02/2003")
            : QStringLiteral("Point to Point Displacement in respect of measure of : 01/02/2003");
    // The title starts at a different x per kind: 4.9 for verticality, 4.0 for cumulative, 4.5 for
    // point to point.
    const double titleX = s ? 4.9 : tipo == TableKind::Cumulative ? 4.0 : 4.5;
    // Lines at y 0.5, 2.0, 3.0 and 4.0, then the units at 4.3; only the title names its font,
    // arial 12.
    QList<Expected> t{
        {2.6, 0.5, "Studio Rossi"},
        {2.6, 2.0, "Zone :"},
        {3.8, 2.0, "North slope Z-ID"},
        {10.5, 2.0, "Pipe:"},
        {12.2, 2.0, "Pipe one"},
        {15.4, 2.0, "Measure of :"},
        {17.5, 2.0, "05/06/2007"},
        {titleX, 3.0, title, "arial", 12},
        {2.1, 4.0, "N°"},
        {3.6, 4.0, "Deepness"},
        {6.1, 4.0, s ? "Sum Axis X" : "Displacement X"},
        {10.1, 4.0, s ? "Sum Axis Y" : "Displacement Y"},
        {14.1, 4.0, "Resulting"},
        {17.1, 4.0, "Azimut"},
    };
    // Verticality sums are in metres; the displacement tables give metres only for the depth and
    // millimetres for X, Y and the resultant.
    if (s)
        t << Expected{4.4, 4.3, "m"} << Expected{7.1, 4.3, "m"} << Expected{11.1, 4.3, "m"}
          << Expected{14.8, 4.3, "m"};
    else
        t << Expected{4.2, 4.3, "m"} << Expected{6.9, 4.3, "mm"} << Expected{10.9, 4.3, "mm"}
          << Expected{14.6, 4.3, "mm"};
    t << Expected{17.5, 4.3, "(°)"};
    return t;
}

// Body texts (rows and page number) are courier new 10, with the last flag off.
Expected body(double x, double y, const QString &text)
{
    return {x, y, text, QStringLiteral("courier new"), 10, false};
}

// Row `step` as it prints at `y`, from the fixture's distinct records.
QList<Expected> rowTable(TableKind tipo, int step, double y, bool zeros = false)
{
    // Step n is expected to hold n times a fixed record; for example step 2 gives depth 1.0, X
    // 0.002, Y -0.004, resultant 0.025 and azimuth 20.5. With zeros, every value is 0, including
    // the azimuth's 0.5 offset.
    const float n = zeros ? 0.0f : float(step);
    RecordElab r;
    r.Profondita = 0.5f * n;
    r.X = 0.001f * n;
    r.Y = -0.002f * n;
    r.Ris = 0.0125f * n;
    r.Azimut = zeros ? 0.0f : 10.0f * n + 0.5f;
    // The texts come from printedTableFields itself, so these tests check where the six fields
    // land, not how they are formatted.
    const QStringList f = printedTableFields(tipo, step, r);
    // Left x of the six columns: step number, depth, X, Y, resultant, azimuth.
    const QList<double> x{1.0, 3.5, 6.5, 10.5, 14.1, 16.8};
    QList<Expected> t;
    for (int i = 0; i < 6; ++i)
        t << body(x.at(i), y, f.at(i));
    return t;
}

// Owns a temporary directory; the files in it are removed when the fixture goes out of scope.
class Fixture {
public:
    QString file(const QByteArray &bytes)
    {
        // Always the same name, so a second call replaces the first file's contents; if opening
        // fails, the path is still returned with nothing written.
        const QString p = dir.filePath(QStringLiteral("00000001.ds"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return p;
    }
    QTemporaryDir dir;
};

// Returns the VbError number thrown by the call, or 0 when nothing is thrown; any other exception
// passes through.
int thrownBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestPrintedTables : public QObject {
    Q_OBJECT

private slots:
    // Uses the C locale so every number prints with a '.' decimal point, whatever the machine's
    // locale.
    void init() { QLocale::setDefault(QLocale::c()); }

    void pageHeader_data();
    void pageHeader();
    void rowsAndPageBreaks_data();
    void rowsAndPageBreaks();
    void noSteps();
    void shortFileRowsPrintZeros();
    void errorsAbandonTheDocument_data();
    void errorsAbandonTheDocument();
    void longValuesKeepToTheirRoom();
};

void TestPrintedTables::pageHeader_data()
{
    QTest::addColumn<TableKind>("tipo");
    QTest::newRow("verticality") << TableKind::Verticality;
    QTest::newRow("cumulative") << TableKind::Cumulative;
    QTest::newRow("point to point") << TableKind::PointToPoint;
}

// The first page: the empty opening line, the header block, the rows from
// y 5.1 every 0.4 cm, the page number; one document ended.
void TestPrintedTables::pageHeader()
{
    QFETCH(TableKind, tipo);
    Fixture fx;
    RecordingCanvas canvas;
    // Three records and three steps: one page.
    printTableDocument(canvas, tipo, fx.file(reptest::distinctElab(3)), 3, header());

    // The canvas is put in centimetres, then the empty line opens the document.
    QCOMPARE(canvas.calls().at(0).op, CanvasCall::Scale);
    QCOMPARE(canvas.calls().at(1).op, CanvasCall::StartDoc);
    QCOMPARE(canvas.texts().first(), QString());
    QList<Expected> table = headerTable(tipo);
    for (int i = 1; i <= 3; ++i)
        table << rowTable(tipo, i, 5.1 + 0.4 * (i - 1));
    // The only page is also the last, so the verticality number stands at 27.7 and the others at
    // 28.2.
    const double foot = tipo == TableKind::Verticality ? 28.7 - 1 : 28.7 - 0.5;
    // The page number is printed after one leading blank.
    table << body(9.5, foot, QStringLiteral(" 1"));
    QString why;
    const QList<CanvasCall> texts = pageTexts(canvas, 1);
    QVERIFY2(matches(texts, 0, table, &why), qPrintable(why));
    // Equal sizes mean nothing beyond the expected texts was drawn on the page.
    QCOMPARE(texts.size(), table.size());
    QCOMPARE(canvas.calls(CanvasCall::NewPage).size(), 0);
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(canvas.calls().last().op, CanvasCall::EndDoc);
}

void TestPrintedTables::rowsAndPageBreaks_data()
{
    QTest::addColumn<TableKind>("tipo");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("rows");

    // Rows that fit between y 5.1 and a 28.7 cm page.
    const int perPage = rowsPerPage(28.7, 5.1);
    // Two full pages and a third holding 5 rows.
    QTest::newRow("long cumulative") << TableKind::Cumulative << 28.7 << 2 * perPage + 5;
    QTest::newRow("long verticality") << TableKind::Verticality << 28.7 << 2 * perPage + 5;
    // 3 × perPage − 2 rows on a 15 cm page: the third page holds perPage − 2 rows.
    QTest::newRow("smaller printable area breaks earlier")
        << TableKind::PointToPoint << 15.0 << 3 * rowsPerPage(15.0, 5.1) - 2;
    // The row that ends a page is the last: a page with only its header follows.
    QTest::newRow("last row ends a page") << TableKind::Cumulative << 28.7 << perPage;
}

void TestPrintedTables::rowsAndPageBreaks()
{
    QFETCH(TableKind, tipo);
    QFETCH(double, height);
    QFETCH(int, rows);
    Fixture fx;
    RecordingCanvas canvas(20.0, height);
    printTableDocument(canvas, tipo, fx.file(reptest::distinctElab(rows)), rows, header());

    const int perPage = rowsPerPage(height, 5.1);
    // Integer division plus one: an exact multiple of perPage gives an extra page with only its
    // header, e.g. rows == perPage gives 2 pages.
    const int pages = rows / perPage + 1;
    QCOMPARE(canvas.calls(CanvasCall::NewPage).size(), pages - 1);
    QCOMPARE(canvas.jobsEnded(), 1);
    int step = 1;
    for (int page = 1; page <= pages; ++page) {
        QList<Expected> table = headerTable(tipo);
        // On that trailing header-only page, rows − step + 1 is 0 and no row is expected.
        const int onPage = std::min(perPage, rows - step + 1);
        // k restarts on each page, so every page's rows begin again at y 5.1, while step carries
        // on from the previous page.
        for (int k = 0; k < onPage; ++k, ++step)
            table << rowTable(tipo, step, 5.1 + 0.4 * k);
        // Only the verticality table's last page number stands 1 cm up.
        const double foot =
            page == pages && tipo == TableKind::Verticality ? height - 1 : height - 0.5;
        table << body(9.5, foot, QLatin1Char(' ') + QString::number(page));
        const QList<CanvasCall> texts = pageTexts(canvas, page);
        QString why;
        QVERIFY2(matches(texts, 0, table, &why), qPrintable(QStringLiteral("page %1: ").arg(page) + why));
        QCOMPARE(texts.size(), table.size());
    }
}

void TestPrintedTables::noSteps()
{
    Fixture fx;
    RecordingCanvas canvas;
    // Four records, but 0 steps: no row is read, leaving one page with its header and the number
    // at 28.2.
    printTableDocument(canvas, TableKind::PointToPoint, fx.file(reptest::distinctElab(4)), 0, header());
    QList<Expected> table = headerTable(TableKind::PointToPoint);
    table << body(9.5, 28.2, QStringLiteral(" 1"));
    QString why;
    QVERIFY2(matches(pageTexts(canvas, 1), 0, table, &why), qPrintable(why));
    QCOMPARE(pageTexts(canvas, 1).size(), table.size());
    QCOMPARE(canvas.jobsEnded(), 1);
}

void TestPrintedTables::shortFileRowsPrintZeros()
{
    Fixture fx;
    RecordingCanvas canvas;
    // Two records and a stray half record: rows 3 and 4 print zeros.
    printTableDocument(canvas, TableKind::Verticality,
                  fx.file(reptest::distinctElab(2) + QByteArray(10, '\x7f')), 4, header());
    QList<Expected> table = headerTable(TableKind::Verticality);
    table << rowTable(TableKind::Verticality, 1, 5.1) << rowTable(TableKind::Verticality, 2, 5.5)
          << rowTable(TableKind::Verticality, 3, 5.9, true)
          << rowTable(TableKind::Verticality, 4, 6.3, true);
    QString why;
    QVERIFY2(matches(pageTexts(canvas, 1), 0, table, &why), qPrintable(why));
    // table.size() − 4 is row 4's X field (the third of its six); this checks that a padded row
    // prints " 0.0000".
    QCOMPARE(pageTexts(canvas, 1).at(table.size() - 4).text, QStringLiteral(" 0.0000"));
}

void TestPrintedTables::errorsAbandonTheDocument_data()
{
    QTest::addColumn<int>("fault"); // -1: none on the canvas
    QTest::addColumn<int>("nth");
    QTest::addColumn<bool>("deleteFile");
    QTest::addColumn<bool>("overflow");
    QTest::addColumn<int>("error");

    // failOn makes the nth call of that operation fail with the error; 80 rows need at least one
    // page break.
    QTest::newRow("page break refused") << int(CanvasCall::NewPage) << 1 << false << false
                                        << int(Err::PrinterError);
    QTest::newRow("a row refused") << int(CanvasCall::Text) << 40 << false << false
                                   << int(Err::PrinterDriverError);
    QTest::newRow("end of document refused") << int(CanvasCall::EndDoc) << 1 << false << false
                                             << int(Err::PrinterError);
    // Every page header puts the canvas in centimetres again.
    QTest::newRow("scale refused at the second page") << int(CanvasCall::Scale) << 3 << false
                                                      << false << int(Err::PrinterDriverNotAvailable);
    // The path is removed before printing, so the table cannot open its result file.
    QTest::newRow("result file gone") << -1 << 0 << true << false << int(Err::FileNotFound);
    QTest::newRow("overflow in millimetres") << -1 << 0 << false << true << int(Err::Overflow);
}

// Whatever stops a table, its document never stays open: nothing of it goes
// out, and the next document starts on a fresh first page.
void TestPrintedTables::errorsAbandonTheDocument()
{
    QFETCH(int, fault);
    QFETCH(int, nth);
    QFETCH(bool, deleteFile);
    QFETCH(bool, overflow);
    QFETCH(int, error);

    Fixture fx;
    QByteArray bytes = reptest::distinctElab(80);
    // Records take 20 bytes here; the 10th one gets an X of 3.0e36, which exceeds the float range
    // (about 3.4e38) once multiplied by 1000 into millimetres.
    if (overflow)
        bytes.replace(20 * 9, 20, reptest::elabRecord(5, 3.0e36f, 0, 0, 0));
    const QString path = fx.file(bytes);
    if (deleteFile)
        QFile::remove(path);
    RecordingCanvas canvas;
    if (fault >= 0)
        canvas.failOn(CanvasCall::Op(fault), error, nth);

    QCOMPARE(thrownBy([&] { printTableDocument(canvas, TableKind::Cumulative, path, 80, header()); }),
             error);
    // The failed job was killed rather than ended, and no EndDoc reached the canvas.
    QVERIFY(!canvas.jobOpen());
    QCOMPARE(canvas.jobsKilled(), 1);
    QCOMPARE(canvas.jobsEnded(), 0);
    QVERIFY(canvas.calls(CanvasCall::EndDoc).isEmpty());

    // The same canvas is reused, so the next document must open on a fresh first page.
    canvas.clear();
    // Overwrites the same file name with two good records.
    const QString good = fx.file(reptest::distinctElab(2));
    printTableDocument(canvas, TableKind::Cumulative, good, 2, header());
    QCOMPARE(canvas.jobsEnded(), 1);
    // The canvas is put in centimetres, then the empty line opens the document.
    QCOMPARE(canvas.calls().at(0).op, CanvasCall::Scale);
    QCOMPARE(canvas.calls().at(1).op, CanvasCall::StartDoc);
    QVERIFY(canvas.findText(QStringLiteral(" 1")));
    // Page numbering restarts at 1 instead of continuing from the abandoned document.
    QCOMPARE(canvas.findText(QStringLiteral(" 1"))->page, 1);
}

void TestPrintedTables::longValuesKeepToTheirRoom()
{
    // A zone or pipe description longer than its room stops a blank before
    // the next label of the line instead of printing over it.
    TableHeader h = header();
    h.zone = QStringLiteral("A zone with a very long description indeed ZONE-ID-0001");
    h.pipe = QStringLiteral("A pipe description far too long");
    RecordingCanvas canvas;
    // Prints only the header block, not a whole document.
    printTableHeader(canvas, TableKind::Cumulative, h);
    RecordingCanvas probe;
    // The probe measures in the header font, arial 10 bold.
    probe.setFont(QStringLiteral("arial"), 10, true);
    const double blank = probe.textWidth(QStringLiteral(" "));
    // Pointers into texts, which stays alive as long as they are used.
    const CanvasCall *zone = nullptr;
    const CanvasCall *pipe = nullptr;
    const QList<CanvasCall> texts = canvas.calls(CanvasCall::Text);
    for (const CanvasCall &c : texts) {
        // Picks out the zone and pipe values by their position on the zone line.
        if (near(c.y, 2.0) && near(c.x, 3.8))
            zone = &c;
        if (near(c.y, 2.0) && near(c.x, 12.2))
            pipe = &c;
    }
    QVERIFY(zone && pipe);
    // What prints must be a non-empty leading part of the description.
    QVERIFY(!zone->text.isEmpty() && h.zone.startsWith(zone->text));
    QVERIFY(!pipe->text.isEmpty() && h.pipe.startsWith(pipe->text));
    // The value plus one blank must end at or before the next label: "Pipe:" at 10.5 and "Measure
    // of :" at 15.4.
    QVERIFY(3.8 + probe.textWidth(zone->text) + blank <= 10.5);
    QVERIFY(12.2 + probe.textWidth(pipe->text) + blank <= 15.4);
    // One character more would not have fitted.
    QVERIFY(3.8 + probe.textWidth(h.zone.left(zone->text.size() + 1)) + blank > 10.5);
    QVERIFY(12.2 + probe.textWidth(h.pipe.left(pipe->text.size() + 1)) + blank > 15.4);
}

QLM_REGISTER_TEST(TestPrintedTables)
#include "tst_printedtables.moc"
