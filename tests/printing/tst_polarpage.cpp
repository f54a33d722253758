// The polar page on the recording canvas: the points of a set placed by
// hand from the ring factor (a record lies at Ris x s cm from (10, 11) in
// the direction of its azimuth taken down to the whole degree, North up),
// the six rings and their values for every ring range, the range past a
// metre that now has rings of its own, the pens the rings inherit, and the
// page's texts.
#include "pagefixture.h"

#include "printing/polarpage.h"

using namespace pagetest;

namespace {

RecordElab record(float azimut, float ris)
{
    RecordElab r;
    r.Azimut = azimut;
    r.Ris = ris;
    return r;
}

} // namespace

class TestPolarPage : public QObject {
    Q_OBJECT

private slots:
    void pointsOfOneSet();
    void singlePointWithItsMarker();
    void ringValues_data();
    void ringValues();
    void ringsTakeThePenOfTheLastRecord();
    void pageTexts();
};

// RaggioPolare 60 gives s = 100 cm a metre. Azimut 90.9 is taken as 90:
// 0.01 m North of the centre, (10, 10). Azimut 0, 0.02 m: (12, 11).
// Azimut 180, 0.03 m: (7, 11). Azimut -0.5 is taken as -1: 0.01 m at -1°,
// (10 + cos 1°, 11 + sin 1°).
void TestPolarPage::pointsOfOneSet()
{
    PagePipe pipe;
    pipe.setRecords(2, QStringLiteral(".ds"),
                    {record(90.9f, 0.01f), record(0, 0.02f), record(180, 0.03f), record(-0.5f, 0.01f)});
    GraphPageInput in = pipe.input(GraphOption::Polar, {2});
    in.raggioPolare = 60;
    RecordingCanvas canvas;
    QVERIFY(Stampa_Polare_Bis(canvas, in));

    const double c1 = std::cos(3.14159265358979 / 180), s1 = std::sin(3.14159265358979 / 180);
    const QList<CanvasCall> black =
        linesBetween(canvas, indexOfOp(canvas, CanvasCall::Picture), indexOfOp(canvas, CanvasCall::Circle), QColor(0, 0, 0));
    QCOMPARE(black.size(), 4);
    QVERIFY2(isLine(black.at(0), 10, 10, 10, 10), qPrintable(describe(black.at(0))));
    QVERIFY(isLine(black.at(1), 10, 10, 12, 11));
    QVERIFY(isLine(black.at(2), 12, 11, 7, 11));
    QVERIFY2(isLine(black.at(3), 7, 11, 10 + c1, 11 + s1), qPrintable(describe(black.at(3))));
    for (const CanvasCall &c : black)
        QCOMPARE(c.width, 2);
}

// The outer ring stands for 6000 / s mm; ring j's value is j x 1000 / s,
// after a blank: whole millimetres when every value is whole or a ring
// stands for 100 mm or more, else one decimal, so that no value runs into
// the next 1 cm along. Past 960 mm the ring range is the next of 2000,
// 5000, 10000 … mm; rings of tens of metres print smaller to fit.
// A set whose records all lie at one point (45°, 0.01 m: 1 cm from the
// centre with s = 100) prints that point with a marker: the set drawn
// alone is k = 0, which has no marker of its own, so a black circle of
// 0.05 cm, 2 wide, before the curve's stroke and the rings.
void TestPolarPage::singlePointWithItsMarker()
{
    PagePipe pipe;
    pipe.setRecords(2, QStringLiteral(".ds"), {record(45, 0.01f), record(45, 0.01f), record(45, 0.01f)});
    GraphPageInput in = pipe.input(GraphOption::Polar, {2});
    in.raggioPolare = 60;
    RecordingCanvas canvas;
    QVERIFY(Stampa_Polare_Bis(canvas, in));
    const double h = std::sqrt(0.5);
    const QList<CanvasCall> circles = canvas.calls(CanvasCall::Circle);
    QCOMPARE(circles.size(), 7); // the marker and the six rings
    const CanvasCall &marker = circles.first();
    QVERIFY2(near(marker.x, 10 + h) && near(marker.y, 11 - h) && near(marker.x2, 0.05),
             qPrintable(describe(marker)));
    QCOMPARE(marker.colour, QColor(0, 0, 0));
    QCOMPARE(marker.width, 2);
    QVERIFY(indexOfOp(canvas, CanvasCall::Circle) < indexOfOp(canvas, CanvasCall::Polyline));
}

void TestPolarPage::ringValues_data()
{
    QTest::addColumn<int>("raggio");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("size");
    QTest::newRow("960: s 6") << 960 << QStringList{" 167", " 333", " 500", " 667", " 833", " 1000"} << 9.0;
    QTest::newRow("480: s 12") << 480 << QStringList{" 83.3", " 166.7", " 250", " 333.3", " 416.7", " 500"}
                               << 9.0;
    QTest::newRow("240: s 25") << 240 << QStringList{" 40", " 80", " 120", " 160", " 200", " 240"} << 9.0;
    QTest::newRow("13: s 200") << 13 << QStringList{" 5", " 10", " 15", " 20", " 25", " 30"} << 9.0;
    QTest::newRow("12: s 500") << 12 << QStringList{" 2", " 4", " 6", " 8", " 10", " 12"} << 9.0;
    QTest::newRow("970: s 3") << 970 << QStringList{" 333", " 667", " 1000", " 1333", " 1667", " 2000"}
                              << 9.0;
    QTest::newRow("4000: s 1.2") << 4000 << QStringList{" 833", " 1667", " 2500", " 3333", " 4167", " 5000"}
                                 << 9.0;
    QTest::newRow("20000: s 0.3") << 20000
                                  << QStringList{" 3333", " 6667", " 10000", " 13333", " 16667", " 20000"}
                                  << 9.0;
    QTest::newRow("200000: s 0.03") << 200000
                                    << QStringList{" 33333", " 66667", " 100000", " 133333", " 166667",
                                                   " 200000"}
                                    << 7.5;
}

void TestPolarPage::ringValues()
{
    QFETCH(int, raggio);
    QFETCH(QStringList, values);
    QFETCH(double, size);
    PagePipe pipe;
    GraphPageInput in = pipe.input(GraphOption::Polar, {2});
    in.raggioPolare = raggio;
    RecordingCanvas canvas;
    QVERIFY(Stampa_Polare_Bis(canvas, in));
    const QList<CanvasCall> rings = canvas.calls(CanvasCall::Circle);
    QCOMPARE(rings.size(), 6); // set 0 has no markers
    for (int j = 1; j <= 6; ++j) {
        QVERIFY(near(rings.at(j - 1).x, 10) && near(rings.at(j - 1).y, 11));
        QCOMPARE(rings.at(j - 1).x2, double(j));
        QCOMPARE(rings.at(j - 1).colour, QColor(0, 0, 0));
        const CanvasCall *value = textCallAt(canvas, 10.1 + j, 11);
        QVERIFY(value);
        QCOMPARE(value->text, values.at(j - 1));
        QCOMPARE(value->font, QStringLiteral("courier new"));
        QCOMPARE(value->size, size);
        QVERIFY(value->bold);
        // Its figures end before the next value's first figure, 1 cm on.
        RecordingCanvas measure;
        measure.setFont(value->font, value->size, true);
        QVERIFY2(j == 6 || measure.textWidth(value->text) <= 1.0 + measure.textWidth(QStringLiteral(" ")),
                 qPrintable(value->text));
    }
    // The compass words keep the header size.
    const CanvasCall *east = textCallAt(canvas, 18, 11);
    QVERIFY(east);
    QCOMPARE(east->size, 9.0);
    QVERIFY(MsgBoxSeam::shown().isEmpty());
    QLM_VERIFY_SEAMS();
}

// No step sets a pen after the curves: with one set the rings and axes are
// 2 wide, with three (row 1 being k = 2, which has records) 1 wide.
void TestPolarPage::ringsTakeThePenOfTheLastRecord()
{
    PagePipe pipe;
    for (const QList<int> &chosen : {QList<int>{2}, QList<int>{0, 1, 2}}) {
        GraphPageInput in = pipe.input(GraphOption::Polar, chosen);
        in.raggioPolare = 60;
        RecordingCanvas canvas;
        QVERIFY(Stampa_Polare_Bis(canvas, in));
        const int width = chosen.size() == 1 ? 2 : 1;
        const QList<CanvasCall> circles = canvas.calls(CanvasCall::Circle);
        QList<CanvasCall> rings;
        for (const CanvasCall &c : circles)
            if (near(c.x, 10) && near(c.y, 11) && c.x2 >= 1)
                rings << c;
        QCOMPARE(rings.size(), 6);
        for (const CanvasCall &r : rings) {
            QCOMPARE(r.width, width);
            QCOMPARE(r.style, PrinterCanvas::DrawStyle::Solid);
        }
        QCOMPARE(findLine(canvas, 3, 11, 17, 11)->width, width);
        QCOMPARE(findLine(canvas, 10, 4, 10, 18)->width, width);
    }
}

// Compass words, the legend of all sets,
// the header with "Pipe :", the footer on every print, the units beside
// the rings, no axes of the depth pages, and the page's error message.
void TestPolarPage::pageTexts()
{
    PagePipe pipe;
    GraphPageInput in = pipe.input(GraphOption::Polar, {1, 2});
    in.caption = QStringLiteral("Polar Graph(Resulting and Cumulative Displacement)");
    in.txtUmX = QStringLiteral("mm");
    in.txtUmY = QStringLiteral("mm");
    in.raggioPolare = 30;
    RecordingCanvas canvas;
    QVERIFY(Stampa_Polare_Bis(canvas, in));
    QCOMPARE(textAt(canvas, 9.5, 3), QStringLiteral("NORTH"));
    QCOMPARE(textAt(canvas, 18, 11), QStringLiteral("EAST"));
    QCOMPARE(textAt(canvas, 9.5, 19), QStringLiteral("SOUTH"));
    QCOMPARE(textAt(canvas, 1.5, 11), QStringLiteral("WEST"));
    QCOMPARE(textAt(canvas, 11.0, 24.8), PagePipe::date(2));
    QCOMPARE(textAt(canvas, 11.0, 25.1), PagePipe::date(1));
    QCOMPARE(textAt(canvas, 12.7, 25.1), in.maxima[0].ris.rightJustified(8, QLatin1Char(' '), true));
    QCOMPARE(textAt(canvas, 7, 0.5), in.caption);
    QCOMPARE(textAt(canvas, 12.5, 1.3), QStringLiteral("Pipe :Pipe one"));
    QCOMPARE(textAt(canvas, 7, 27.3), QStringLiteral("Processed in respect of origin of 10/01/2020"));
    QCOMPARE(textAt(canvas, 16.5, 10.5), QStringLiteral("mm"));
    QCOMPARE(textAt(canvas, 9, 17.5), QStringLiteral("mm"));
    QVERIFY(!findLine(canvas, 2, 3, 2, 27));
    // The picture alone, right after the opening.
    QCOMPARE(canvas.calls().at(indexOfOp(canvas, CanvasCall::Scale) + 1).op, CanvasCall::Picture);
    // Measurement 1 is k = 1: a navy circle on every record.
    int navyMarkers = 0;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Circle))
        if (c.colour == QColor(0, 0, 128) && near(c.x2, 0.05))
            ++navyMarkers;
    QCOMPARE(navyMarkers, 6 + 1); // six records and the legend row

    canvas.clear();
    canvas.failOn(CanvasCall::Circle, 482, 3);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Print error !"));
    QVERIFY(!Stampa_Polare_Bis(canvas, in));
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Print error !")});
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestPolarPage)
#include "tst_polarpage.moc"
