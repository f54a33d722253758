// The printed field-data sheet on the recording canvas: the header block,
// the columns in their pass order, the rows and page breaks, the page
// numbers, and the document abandoned on every error.
#include "pagecheck.h"
#include "reportsfixture.h"

#include "common/errors.h"
#include "reports/fieldsheet.h"

#include <QTemporaryDir>

using namespace pagecheck;

namespace {

SheetHeader header()
{
    SheetHeader h;
    h.headline = QStringLiteral("Studio Rossi");
    h.zone = QStringLiteral("North slope Z-ID");
    h.pipe = QStringLiteral("Pipe one");
    h.measureNumber = QStringLiteral("1");
    h.date = QStringLiteral("05/06/2007");
    h.pipeId = QStringLiteral("T-ID");
    h.probeId = QStringLiteral("PR1");
    h.waterLevel = QStringLiteral("1.5");
    h.azimuthCorrection = QStringLiteral("12");
    h.sensitivityA = QStringLiteral("100");
    h.sensitivityB = QStringLiteral("101");
    h.angularCorrection = QStringLiteral("0.3");
    return h;
}

// The header block, then the column titles in their pass order.
const QList<Expected> &headerTable()
{
    static const QList<Expected> t = fieldSheetHeader(QStringLiteral("Studio Rossi"),
                                                      QStringLiteral("North slope Z-ID"))
                                     + QList<Expected>{
                                         {2.1, 4.5, "N°"},
                                         {3.5, 4.5, "A1"},
                                         {5.3, 4.5, "A2"},
                                         {7.1, 4.5, "B3"},
                                         {8.9, 4.5, "B4"},
                                         {10.7, 4.5, "B1"},
                                         {12.5, 4.5, "B2"},
                                         {14.3, 4.5, "A3"},
                                         {16.1, 4.5, "A4"},
                                         {17.9, 4.5, "Spiral"},
                                     };
    return t;
}

Expected body(double x, double y, const QString &text)
{
    return {x, y, text, QStringLiteral("courier new"), 10, false};
}

// A row as it prints: the texts given in column order N°, A1, A2, B3, B4,
// B1, B2, A3, A4, spiral.
QList<Expected> rowTable(double y, const QStringList &texts)
{
    const QList<double> x{1.0, 2.5, 4.3, 6.1, 7.9, 9.7, 11.5, 13.3, 15.1, 16.9};
    QList<Expected> t;
    for (int i = 0; i < 10; ++i)
        t << body(x.at(i), y, texts.at(i).rightJustified(7));
    return t;
}

// Step n of the fixture's distinct readings (A1 = 10n+1 … B4 = 10n+8,
// spiral n + 0.25), in the sheet's column order.
QStringList distinctRow(int n)
{
    const auto v = [n](int k) { return QString::number(10 * n + k); };
    return {QString::number(n), v(1), v(2), v(7), v(8), v(5), v(6), v(3), v(4), QString::number(n)};
}

class Fixture {
public:
    QString file(const QByteArray &bytes)
    {
        const QString p = dir.filePath(QStringLiteral("00000001.c"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return p;
    }
    QByteArray distinct(int count) const
    {
        QByteArray b;
        for (int n = 1; n <= count; ++n)
            b += reptest::distinctCam(n);
        return b;
    }
    QTemporaryDir dir;
};

} // namespace

class TestFieldSheet : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void firstPage();
    void fieldTexts();
    void pageBreaks_data();
    void pageBreaks();
    void noSteps();
    void errorsAbandonTheDocument_data();
    void errorsAbandonTheDocument();
    void headerTextsNeverOverlap_data();
    void headerTextsNeverOverlap();
};

void TestFieldSheet::firstPage()
{
    Fixture fx;
    RecordingCanvas canvas;
    // A file longer than the step count prints only the first rows; a
    // shorter one prints zeros past its end.
    printSheetDocument(canvas, fx.file(fx.distinct(2)), 3, header());

    // The canvas is put in centimetres, then the empty line opens the document.
    QCOMPARE(canvas.calls().at(0).op, CanvasCall::Scale);
    QCOMPARE(canvas.calls().at(1).op, CanvasCall::StartDoc);
    QList<Expected> table = headerTable();
    table << rowTable(5.6, distinctRow(1)) << rowTable(6.0, distinctRow(2))
          << rowTable(6.4, {"3", "0", "0", "0", "0", "0", "0", "0", "0", "0"})
          << body(9.5, 28.2, QStringLiteral(" 1"));
    QString why;
    QVERIFY2(matches(pageTexts(canvas, 1), 0, table, &why), qPrintable(why));
    QCOMPARE(pageTexts(canvas, 1).size(), table.size());
    QCOMPARE(canvas.jobsEnded(), 1);

    canvas.clear();
    printSheetDocument(canvas, fx.file(fx.distinct(5)), 1, header());
    QVERIFY(!canvas.findText(QStringLiteral("      2")));
}

// The spiral reading comes to a whole number; negative readings keep
// their sign; a reading of five digits and a sign still fits.
void TestFieldSheet::fieldTexts()
{
    RecordCAM r;
    r.A1 = -250;
    r.A2 = 32767;
    r.A3 = -32768;
    r.B3 = 7;
    r.Spiralom = 12345.6f;
    QCOMPARE(sheetFields(12, r),
             (QStringList{"     12", "   -250", "  32767", "      7", "      0", "      0",
                          "      0", " -32768", "      0", "  12346"}));
}

void TestFieldSheet::pageBreaks_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("rows");
    const int perPage = rowsPerPage(28.7, 5.6);
    QTest::newRow("long measurement") << 28.7 << 2 * perPage + 7;
    QTest::newRow("last row ends a page") << 28.7 << perPage;
    QTest::newRow("smaller printable area") << 18.0 << 2 * rowsPerPage(18.0, 5.6) + 1;
}

void TestFieldSheet::pageBreaks()
{
    QFETCH(double, height);
    QFETCH(int, rows);
    Fixture fx;
    RecordingCanvas canvas(20.0, height);
    printSheetDocument(canvas, fx.file(fx.distinct(rows)), rows, header());

    const int perPage = rowsPerPage(height, 5.6);
    const int pages = rows / perPage + 1;
    QCOMPARE(canvas.calls(CanvasCall::NewPage).size(), pages - 1);
    int step = 1;
    for (int page = 1; page <= pages; ++page) {
        QList<Expected> table = headerTable();
        const int onPage = std::min(perPage, rows - step + 1);
        for (int k = 0; k < onPage; ++k, ++step)
            table << rowTable(5.6 + 0.4 * k, distinctRow(step));
        table << body(9.5, height - 0.5, QLatin1Char(' ') + QString::number(page));
        const QList<CanvasCall> texts = pageTexts(canvas, page);
        QString why;
        QVERIFY2(matches(texts, 0, table, &why), qPrintable(QStringLiteral("page %1: ").arg(page) + why));
        QCOMPARE(texts.size(), table.size());
    }
    QCOMPARE(canvas.jobsEnded(), 1);
}

void TestFieldSheet::noSteps()
{
    Fixture fx;
    RecordingCanvas canvas;
    printSheetDocument(canvas, fx.file(QByteArray()), 0, header());
    QList<Expected> table = headerTable();
    table << body(9.5, 28.2, QStringLiteral(" 1"));
    QString why;
    QVERIFY2(matches(pageTexts(canvas, 1), 0, table, &why), qPrintable(why));
    QCOMPARE(pageTexts(canvas, 1).size(), table.size());
}

void TestFieldSheet::errorsAbandonTheDocument_data()
{
    QTest::addColumn<int>("fault"); // -1: none on the canvas
    QTest::addColumn<int>("nth");
    QTest::addColumn<bool>("deleteFile");
    QTest::addColumn<int>("error");
    QTest::newRow("start refused") << int(CanvasCall::StartDoc) << 1 << false
                                   << int(Err::PrinterDriverNotAvailable);
    QTest::newRow("page break refused") << int(CanvasCall::NewPage) << 1 << false
                                        << int(Err::PrinterError);
    // A printer that cannot be used refuses the centimetre scale first.
    QTest::newRow("printer unusable") << int(CanvasCall::Scale) << 1 << false
                                      << int(Err::PrinterDriverNotAvailable);
    // Every page header puts the canvas in centimetres again.
    QTest::newRow("scale refused at the second page") << int(CanvasCall::Scale) << 3 << false
                                                      << int(Err::PrinterError);
    QTest::newRow("readings file gone") << -1 << 0 << true << int(Err::FileNotFound);
}

void TestFieldSheet::errorsAbandonTheDocument()
{
    QFETCH(int, fault);
    QFETCH(int, nth);
    QFETCH(bool, deleteFile);
    QFETCH(int, error);
    Fixture fx;
    const QString path = fx.file(fx.distinct(90));
    if (deleteFile)
        QFile::remove(path);
    RecordingCanvas canvas;
    if (fault >= 0)
        canvas.failOn(CanvasCall::Op(fault), error, nth);
    int thrown = 0;
    try {
        printSheetDocument(canvas, path, 90, header());
    } catch (const VbError &e) {
        thrown = e.number();
    }
    QCOMPARE(thrown, error);
    QVERIFY(!canvas.jobOpen());
    QCOMPARE(canvas.jobsEnded(), 0);
    // Nothing at all is drawn on a printer that cannot be used.
    if (fault == int(CanvasCall::Scale) && nth == 1)
        QVERIFY(canvas.calls().isEmpty());
    QVERIFY(canvas.calls(CanvasCall::EndDoc).isEmpty());
}

void TestFieldSheet::headerTextsNeverOverlap_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("longOthers");
    // Liberation Sans Bold 10 (units of 1/1000 em, 1 em = 0.3528 cm): the
    // room before "Measure of :" is 1.2 cm (3402 units) less a blank (278),
    // 3124 units; "Long " is 2722 and "Long p" 3333, so "Long" is left of
    // "Long pipe L200", without the blank that would end it.
    QTest::newRow("long pipe") << "Long pipe L200" << "Long" << false;
    QTest::newRow("short pipe") << "P1" << "P1" << false;
    QTest::newRow("every value long") << "Long pipe L200" << "Long" << true;
}

void TestFieldSheet::headerTextsNeverOverlap()
{
    QFETCH(QString, pipe);
    QFETCH(QString, printed);
    QFETCH(bool, longOthers);
    Fixture fx;
    SheetHeader h = header();
    h.pipe = pipe;
    if (longOthers) {
        h.zone = QStringLiteral("A zone with a very long description ZONE-ID-0001");
        h.date = QStringLiteral("05/06/2007 10:30:45");
        h.pipeId = QStringLiteral("INCLINOMETER-PIPE-ID-0042");
        h.waterLevel = QStringLiteral("123456789012345.");
        h.azimuthCorrection = QStringLiteral("-123456789012345");
    }
    RecordingCanvas canvas;
    printSheetDocument(canvas, fx.file(fx.distinct(1)), 1, h);

    // On every header line each text ends before the next begins, and a
    // value cut to its room, or the date after "Measure of :", a blank
    // before.
    QList<CanvasCall> header;
    for (const CanvasCall &c : pageTexts(canvas, 1))
        if (c.y >= 2.0 && c.y <= 3.5)
            header << c;
    std::sort(header.begin(), header.end(), [](const CanvasCall &a, const CanvasCall &b) {
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    });
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("arial"), 10, true);
    const double blank = probe.textWidth(QStringLiteral(" "));
    for (qsizetype i = 0; i + 1 < header.size(); ++i) {
        const CanvasCall &a = header.at(i);
        const CanvasCall &b = header.at(i + 1);
        if (a.y != b.y)
            continue;
        const double end = a.x + probe.textWidth(a.text);
        const bool spaced = a.text == QLatin1String("Measure of :") || b.text.endsWith(QLatin1Char(':'))
                            || b.text.startsWith(QLatin1String("Probe"))
                            || b.text.startsWith(QLatin1String("Corr."))
                            || b.text.startsWith(QLatin1String("Angular"));
        QVERIFY2(end + (spaced ? blank : 0.0) <= b.x + 1e-9,
                 qPrintable(QStringLiteral("\"%1\" (to %2) runs into \"%3\" at %4")
                                .arg(a.text).arg(end).arg(b.text).arg(b.x)));
    }
    const CanvasCall *pipeText = nullptr;
    for (const CanvasCall &c : header)
        if (c.y == 2.0 && near(c.x, 12.2))
            pipeText = &c;
    QVERIFY(pipeText);
    QCOMPARE(pipeText->text, printed);
    QVERIFY(canvas.findText(QStringLiteral("Measure of :")));
    // The date stays whole when it fits.
    if (!longOthers)
        QVERIFY(canvas.findText(QStringLiteral("05/06/2007")));
}

QLM_REGISTER_TEST(TestFieldSheet)
#include "tst_fieldsheet.moc"
