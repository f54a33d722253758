// The printer canvas's own rules, on the recording canvas: the current
// position, the pen, the job's life and its errors.
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "platform/canvasrecording.h"

#include <QFontInfo>
#include <QTest>

#include <functional>

namespace {

// A listing the way the printed tables lay theirs out: rows from y 5.1 every
// 0.4 cm, a page break when the position one line below a row passes the
// printable height less 1 cm, the page number at the foot of every page.
void printListing(PrinterCanvas &canvas, int rows)
{
    // The header is printed bold in Arial at the top, then the font goes back to Courier New so
    // every row that follows is in the body font.
    const auto header = [&] {
        canvas.setFont(QStringLiteral("arial"), 10, true);
        canvas.setCurrentPosition(2.6, 0.5);
        canvas.print(QStringLiteral("HEADER"));
        canvas.setFont(QStringLiteral("courier new"), 10, false);
    };
    const auto pageNumber = [&] {
        canvas.setCurrentPosition(9.5, canvas.scaleHeight() - 0.5);
        // The page number has a leading space and sits 0.5 cm above the printable height.
        canvas.print(QLatin1Char(' ') + QString::number(canvas.page()));
    };
    // An empty opening line comes first; it is the output that starts the job.
    canvas.print();
    header();
    double y = 5.1;
    for (int i = 1; i <= rows; ++i) {
        canvas.setCurrentPosition(1.0, y);
        canvas.print(QStringLiteral("row %1").arg(i));
        // y is kept apart from the canvas's position because print ends the line, sending x back
        // to 0 and y one line down, while rows are 0.4 cm apart.
        y += 0.4;
        // currentY here is one line below the row just printed, so the page breaks when the row's
        // y plus the line height passes the limit; on 28.7 cm paper the limit is 27.7.
        if (canvas.currentY() > canvas.scaleHeight() - 1) {
            pageNumber();
            canvas.newPage();
            header();
            y = 5.1;
        }
    }
    // The last page gets its number after the loop, even with no rows, and endDoc closes the job.
    pageNumber();
    canvas.endDoc();
}

} // namespace

// Each test drives a RecordingCanvas, which keeps its output as a list of CanvasCall entries with
// the page, position, pen and font each came out in, and checks those entries together with the
// canvas's own state.
class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void fontsMapToMetricTwins_data();
    void fontsMapToMetricTwins();
    void printEndsTheLine_data();
    void printEndsTheLine();
    void textMeasures();
    void listingBreaksPages_data();
    void listingBreaksPages();
    void strokesComeOutInTheirPen_data();
    void strokesComeOutInTheirPen();
    void figuresMoveThePosition();
    void pictureAtItsOwnSize();
    void jobStartsAtFirstOutput();
    void colourModeOnlyBeforeMarks();
    void invalidSettingsAreRefused_data();
    void invalidSettingsAreRefused();
    void printerFaultAbandonsTheJob_data();
    void printerFaultAbandonsTheJob();
    void endAndKillWithoutJob();
    void scaleRefusedByUnusablePrinter_data();
    void scaleRefusedByUnusablePrinter();
};

void CanvasTest::fontsMapToMetricTwins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    // Names match whatever their case, and a family with no twin is kept as it is.
    QTest::newRow("arial") << "arial" << "Liberation Sans";
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("courier new") << "courier new" << "Liberation Mono";
    QTest::newRow("COURIER NEW") << "COURIER NEW" << "Liberation Mono";
    QTest::newRow("times new roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("other kept") << "DejaVu Sans" << "DejaVu Sans";
}

void CanvasTest::fontsMapToMetricTwins()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QCOMPARE(canvasFontFamily(name), family);
    // The twin is installed: the font really drawn is the mapped family.
    QCOMPARE(QFontInfo(canvasFont(name, 10, true)).family(), family);
}

void CanvasTest::printEndsTheLine_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("body") << "courier new" << 10.0 << false << "  1   0.50" << 1;
    QTest::newRow("header") << "arial" << 9.0 << true << "Zone : A" << 1;
    QTest::newRow("title") << "arial" << 12.0 << true << "Cumulative" << 1;
    // Empty text still takes one line, and a CRLF pair splits the text into two recorded lines.
    QTest::newRow("empty") << "arial" << 10.0 << true << "" << 1;
    QTest::newRow("two lines") << "times new roman" << 10.0 << false << "one\r\ntwo" << 2;
}

void CanvasTest::printEndsTheLine()
{
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(int, lines);

    RecordingCanvas canvas;
    canvas.setFont(font, size, bold);
    // The line height is read after the font is set; at 10 points it must exceed 10 / 72 × 2.54 =
    // 0.353 cm.
    const double line = canvas.textHeight();
    QVERIFY(line > size / 72.0 * 2.54); // a line is at least the font's size
    canvas.setCurrentPosition(3.5, 7.25);
    canvas.print(text);
    // Printing ends the line: x goes back to 0 and y moves down one line height for each line of
    // text, so 7.25 becomes 7.25 + 2 × line for the two-line row.
    QCOMPARE(canvas.currentX(), 0.0);
    QVERIFY(qAbs(canvas.currentY() - (7.25 + lines * line)) < 1e-9);

    const QList<CanvasCall> printed = canvas.calls(CanvasCall::Text);
    QCOMPARE(printed.size(), lines);
    QCOMPARE(printed[0].x, 3.5);
    QCOMPARE(printed[0].y, 7.25);
    QCOMPARE(printed[0].font, font);
    QCOMPARE(printed[0].size, size);
    QCOMPARE(printed[0].bold, bold);
    if (lines == 2) {
        QCOMPARE(printed[0].text, QStringLiteral("one"));
        QCOMPARE(printed[1].text, QStringLiteral("two"));
        // The second line starts at the left edge, one line below the first.
        QCOMPARE(printed[1].x, 0.0);
        QVERIFY(qAbs(printed[1].y - (7.25 + line)) < 1e-9);
    }
}

void CanvasTest::textMeasures()
{
    RecordingCanvas canvas;
    canvas.setFont(QStringLiteral("courier new"), 10, false);
    // A monospaced body: every character has the same advance, 0.6 em
    // (to the printer pixel the font's size is rounded to).
    const double em = 10.0 / 72.0 * 2.54;
    // At 10 points an em is 0.3528 cm, so one character should be about 0.2117 cm, within 0.0021
    // cm.
    const double one = canvas.textWidth(QStringLiteral("1"));
    QVERIFY2(qAbs(one - 0.6 * em) < 0.006 * em, qPrintable(QString::number(one)));
    QVERIFY(qAbs(canvas.textWidth(QStringLiteral("1234567")) - 7 * one) < 1e-9);
    // A text of several lines is as wide as its widest line, here the four characters of abcd.
    QVERIFY(qAbs(canvas.textWidth(QStringLiteral("ab\r\nabcd")) - 4 * one) < 1e-9);
    QCOMPARE(canvas.textHeight(QStringLiteral("a\nb")), 2 * canvas.textHeight());
    // Bigger fonts take more room; measuring starts no job.
    const double small = canvas.textHeight();
    canvas.setFontSize(12);
    QVERIFY(canvas.textHeight() > small);
    QVERIFY(!canvas.jobOpen());
    QVERIFY(canvas.calls().isEmpty());
}

void CanvasTest::listingBreaksPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("height");
    QTest::newRow("one page") << 10 << 28.7;
    QTest::newRow("several pages") << 150 << 28.7;
    QTest::newRow("short paper") << 150 << 20.0;
    QTest::newRow("no rows") << 0 << 28.7;
}

void CanvasTest::listingBreaksPages()
{
    QFETCH(int, rows);
    QFETCH(double, height);

    // The canvas is 20 cm wide and the table's height tall, so the short paper breaks pages
    // sooner.
    RecordingCanvas canvas(20.0, height);
    printListing(canvas, rows);
    const QList<CanvasCall> &calls = canvas.calls();
    QCOMPARE(calls.first().op, CanvasCall::StartDoc);
    QCOMPARE(calls.last().op, CanvasCall::EndDoc);
    // The job was ended once, not killed, and endDoc puts the page count back to 1.
    QCOMPARE(canvas.jobsEnded(), 1);
    QVERIFY(!canvas.jobOpen());
    QCOMPARE(canvas.page(), 1);

    // The line height of the rows' font, for checking where each page broke.
    canvas.setFont(QStringLiteral("courier new"), 10, false);
    const double line = canvas.textHeight();
    int page = 1;
    int rowsSeen = 0;
    int rowsOnPage = 0;
    int fullPage = -1;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const CanvasCall &call = calls[i];
        // Every call but a page break carries the page it landed on; the break itself carries the
        // page it opens.
        if (call.op != CanvasCall::NewPage)
            QCOMPARE(call.page, page);
        if (call.op == CanvasCall::NewPage) {
            // A page is full when one more row would pass the limit, and
            // every full page holds the same number of rows.
            QVERIFY(rowsOnPage > 0);
            if (fullPage < 0)
                fullPage = rowsOnPage;
            QCOMPARE(rowsOnPage, fullPage);
            QCOMPARE(call.page, page + 1);
            ++page;
            rowsOnPage = 0;
            continue;
        }
        if (call.op != CanvasCall::Text || !call.text.startsWith(QLatin1String("row ")))
            continue;
        ++rowsSeen;
        QCOMPARE(call.text, QStringLiteral("row %1").arg(rowsSeen));
        // Rows on each page restart at 5.1 and step 0.4 cm.
        QVERIFY(qAbs(call.y - (5.1 + 0.4 * rowsOnPage)) < 1e-9);
        QCOMPARE(call.x, 1.0);
        QCOMPARE(call.font, QStringLiteral("courier new"));
        ++rowsOnPage;
        // A row that ends its page is followed by the page number and then the break, so the break
        // is two calls later; after any other row, two calls later is a row, a page number or the
        // end of the job.
        const bool last = calls[i + 2].op == CanvasCall::NewPage; // page number, then break
        // This mirrors printListing's test on currentY: a row at 27.5 on 28.7 cm paper must end
        // its page, since a line is taller than the 0.2 cm left.
        QCOMPARE(call.y + line > height - 1, last);
    }
    QCOMPARE(rowsSeen, rows);
    // Every page carries its number at its foot.
    const QList<CanvasCall> texts = canvas.calls(CanvasCall::Text);
    QStringList numbers;
    for (const CanvasCall &call : texts) {
        // The page number's y comes from the same subtraction in printListing, so an exact
        // comparison finds it.
        if (call.y == height - 0.5) {
            QCOMPARE(call.x, 9.5);
            QCOMPARE(call.text, QStringLiteral(" %1").arg(call.page));
            numbers << call.text;
        }
    }
    QCOMPARE(numbers.size(), page);
    // Rows from 5.1 cm every 0.4 cm reach the 27.7 cm limit after at most 57 rows, so more than
    // 100 can never fit on one page.
    if (rows > 100)
        QVERIFY(page > 1);
}

void CanvasTest::strokesComeOutInTheirPen_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("expectedStyle");
    QTest::addColumn<bool>("ownColour");
    const int solid = int(PrinterCanvas::DrawStyle::Solid);
    const int dashed = int(PrinterCanvas::DrawStyle::Dashed);
    QTest::newRow("1 solid") << 1 << solid << solid << false;
    QTest::newRow("1 dashed") << 1 << dashed << dashed << true;
    // A stroke wider than one unit comes out solid whatever style was asked for; width 1 keeps its
    // style.
    QTest::newRow("2 dashed is solid") << 2 << dashed << solid << true;
    QTest::newRow("3 dashed is solid") << 3 << dashed << solid << false;
}

void CanvasTest::strokesComeOutInTheirPen()
{
    QFETCH(int, width);
    QFETCH(int, style);
    QFETCH(int, expectedStyle);
    QFETCH(bool, ownColour);

    RecordingCanvas canvas;
    canvas.setForeColor(Qt::darkGreen);
    canvas.setDrawWidth(width);
    canvas.setDrawStyle(PrinterCanvas::DrawStyle(style));
    // A stroke with its own colour is drawn in it; without one it takes the fore colour.
    const std::optional<QColor> colour =
        ownColour ? std::optional<QColor>(QColor(128, 0, 128)) : std::nullopt;
    const QColor expectedColour = ownColour ? QColor(128, 0, 128) : QColor(Qt::darkGreen);
    canvas.line(1, 2, 3, 4, colour);
    canvas.box(5, 6, 7, 8, colour);
    canvas.circle(9, 10, 0.05, colour);
    canvas.setCurrentPosition(0, 0);
    canvas.print(QStringLiteral("text"));

    const QList<CanvasCall> &calls = canvas.calls();
    // StartDoc, then Line, Box and Circle, then the text: the strokes are calls 1 to 3.
    QCOMPARE(calls.size(), 5);
    const CanvasCall::Op ops[] = {CanvasCall::Line, CanvasCall::Box, CanvasCall::Circle};
    for (int i = 0; i < 3; ++i) {
        const CanvasCall &call = calls[i + 1];
        QCOMPARE(call.op, ops[i]);
        QCOMPARE(call.width, width);
        QCOMPARE(int(call.style), expectedStyle);
        QCOMPARE(call.colour, expectedColour);
    }
    QCOMPARE(calls[1].x, 1.0);
    QCOMPARE(calls[1].y, 2.0);
    QCOMPARE(calls[1].x2, 3.0);
    QCOMPARE(calls[1].y2, 4.0);
    // A circle records its radius in x2.
    QCOMPARE(calls[3].x2, 0.05);
    // A box is open unless asked to be filled.
    QVERIFY(!calls[2].filled);
    // A stroke's own colour does not change the fore colour the text takes.
    QCOMPARE(calls[4].colour, QColor(Qt::darkGreen));
    QCOMPARE(canvas.foreColor(), QColor(Qt::darkGreen));
}

void CanvasTest::figuresMoveThePosition()
{
    RecordingCanvas canvas;
    // Each figure leaves the position at its end: a line at its second point, a box at its second
    // corner, a circle at its centre.
    canvas.line(1, 2, 3, 4);
    QCOMPARE(canvas.currentX(), 3.0);
    QCOMPARE(canvas.currentY(), 4.0);
    canvas.box(5, 6, 7, 8, std::nullopt, true);
    QCOMPARE(canvas.currentX(), 7.0);
    QCOMPARE(canvas.currentY(), 8.0);
    QVERIFY(canvas.calls(CanvasCall::Box).first().filled);
    canvas.circle(9, 10, 1);
    QCOMPARE(canvas.currentX(), 9.0);
    QCOMPARE(canvas.currentY(), 10.0);
    // A new page goes back to the origin and counts up from 1.
    canvas.newPage();
    QCOMPARE(canvas.currentX(), 0.0);
    QCOMPARE(canvas.currentY(), 0.0);
    QCOMPARE(canvas.page(), 2);
}

void CanvasTest::pictureAtItsOwnSize()
{
    RecordingCanvas canvas;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    canvas.paintPicture(picture, 1.9, 0.5);
    const CanvasCall call = canvas.calls(CanvasCall::Picture).first();
    QCOMPARE(call.x, 1.9);
    QCOMPARE(call.y, 0.5);
    // Ten pixels at the screen's 96 dpi.
    QVERIFY(qAbs(call.x2 - call.x - 0.2646) < 1e-4);
    QVERIFY(qAbs(call.y2 - call.y - 0.2646) < 1e-4);
    // The picture can be the first output: it starts the job.
    QCOMPARE(canvas.calls().first().op, CanvasCall::StartDoc);
}

void CanvasTest::jobStartsAtFirstOutput()
{
    RecordingCanvas canvas;
    canvas.setFont(QStringLiteral("arial"), 9, true);
    canvas.setCurrentPosition(2, 2);
    canvas.setDrawWidth(2);
    // Setting the font, position and width records nothing and opens no job.
    QVERIFY(!canvas.jobOpen());
    QVERIFY(canvas.calls().isEmpty());

    // The empty line is the first output: it records StartDoc and a Text with an empty string.
    canvas.print();
    QVERIFY(canvas.jobOpen());
    QCOMPARE(canvas.calls().size(), 2);
    QCOMPARE(canvas.calls()[0].op, CanvasCall::StartDoc);
    QCOMPARE(canvas.calls()[1].text, QString());
    canvas.newPage();
    QCOMPARE(canvas.page(), 2);
    // Ending the job puts the page back to 1.
    canvas.endDoc();
    QVERIFY(!canvas.jobOpen());
    QCOMPARE(canvas.page(), 1);

    // The next output starts a new job; the font is kept across jobs.
    canvas.print(QStringLiteral("again"));
    QCOMPARE(canvas.calls(CanvasCall::StartDoc).size(), 2);
    QCOMPARE(canvas.calls().last().page, 1);
    QCOMPARE(canvas.calls().last().font, QStringLiteral("arial"));
    // Killing counts apart from ending: the first job was ended, this one killed.
    canvas.killDoc();
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(canvas.jobsKilled(), 1);
    QVERIFY(!canvas.jobOpen());
}

void CanvasTest::colourModeOnlyBeforeMarks()
{
    RecordingCanvas canvas;
    // A page asks for its colour mode after its opening empty line.
    canvas.print();
    // The opening empty line leaves no mark, so the mode can still change, and the last request
    // wins.
    canvas.setColorMode(PrinterCanvas::Colour);
    canvas.setColorMode(PrinterCanvas::Monochrome);
    QCOMPARE(canvas.colorMode(), PrinterCanvas::Monochrome);
    canvas.line(0, 0, 1, 1);
    QCOMPARE(canvas.calls(CanvasCall::Line).first().colorMode, PrinterCanvas::Monochrome);
    // Once marks are on the paper the mode is fixed; asking for the same
    // mode again is no change.
    QCOMPARE(errorOf([&] { canvas.setColorMode(PrinterCanvas::Colour); }),
             Err::PrinterPropertyNotSet);
    QCOMPARE(errorOf([&] { canvas.setColorMode(PrinterCanvas::Monochrome); }), 0);
    QCOMPARE(canvas.colorMode(), PrinterCanvas::Monochrome);
    QVERIFY(canvas.jobOpen()); // a refused setting does not end the job
    canvas.endDoc();
    // With the job ended the mode is free to change again.
    canvas.setColorMode(PrinterCanvas::Colour);
    QCOMPARE(canvas.colorMode(), PrinterCanvas::Colour);

    // A printer without colour refuses the request and keeps its mode.
    RecordingCanvas mono;
    mono.setColorMode(PrinterCanvas::Monochrome);
    // From here on a request for Colour fails with the given error.
    mono.refuseColour(Err::PrinterDriverError);
    QCOMPARE(errorOf([&] { mono.setColorMode(PrinterCanvas::Colour); }),
             Err::PrinterDriverError);
    QCOMPARE(mono.colorMode(), PrinterCanvas::Monochrome);
}

void CanvasTest::invalidSettingsAreRefused_data()
{
    QTest::addColumn<std::function<void(PrinterCanvas &)>>("set");
    QTest::newRow("width 0") << std::function<void(PrinterCanvas &)>(
        [](PrinterCanvas &c) { c.setDrawWidth(0); });
    QTest::newRow("colour mode 3") << std::function<void(PrinterCanvas &)>(
        [](PrinterCanvas &c) { c.setColorMode(3); });
    QTest::newRow("font size 0") << std::function<void(PrinterCanvas &)>(
        [](PrinterCanvas &c) { c.setFontSize(0); });
}

void CanvasTest::invalidSettingsAreRefused()
{
    QFETCH(std::function<void(PrinterCanvas &)>, set);
    RecordingCanvas canvas;
    // Each refused value leaves the defaults in place: width 1, Colour and 10 points.
    QCOMPARE(errorOf([&] { set(canvas); }), Err::InvalidProcedureCall);
    QCOMPARE(canvas.drawWidth(), 1);
    QCOMPARE(canvas.colorMode(), PrinterCanvas::Colour);
    QCOMPARE(canvas.fontSize(), 10.0);
}

void CanvasTest::printerFaultAbandonsTheJob_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("jobWasOpen");
    QTest::newRow("start") << int(CanvasCall::StartDoc) << Err::PrinterDriverNotAvailable << false;
    QTest::newRow("line") << int(CanvasCall::Text) << Err::PrinterError << true;
    QTest::newRow("new page") << int(CanvasCall::NewPage) << Err::PrinterError << true;
    QTest::newRow("end") << int(CanvasCall::EndDoc) << Err::PrinterDriverError << true;
}

void CanvasTest::printerFaultAbandonsTheJob()
{
    QFETCH(int, op);
    QFETCH(int, number);
    QFETCH(bool, jobWasOpen);

    RecordingCanvas canvas;
    canvas.failOn(CanvasCall::Op(op), number, op == CanvasCall::Text ? 2 : 1);
    const int error = errorOf([&] {
        canvas.print();
        canvas.setCurrentPosition(1, 1);
        canvas.print(QStringLiteral("first"));
        canvas.newPage();
        canvas.endDoc();
    });
    QCOMPARE(error, number);
    // Nothing of the failed job stays open for the next page.
    QVERIFY(!canvas.jobOpen());
    QCOMPARE(canvas.page(), 1);
    // A failing start leaves no job to kill; every later fault kills the open one, and none ends
    // normally.
    QCOMPARE(canvas.jobsKilled(), jobWasOpen ? 1 : 0);
    QCOMPARE(canvas.jobsEnded(), 0);

    // After clear the canvas starts a fresh job: StartDoc, the text and EndDoc, on page 1.
    canvas.clear();
    canvas.print(QStringLiteral("next"));
    canvas.endDoc();
    QCOMPARE(canvas.calls().size(), 3);
    QCOMPARE(canvas.calls()[0].op, CanvasCall::StartDoc);
    QCOMPARE(canvas.calls()[1].page, 1);
    QCOMPARE(canvas.jobsEnded(), 1);
}

void CanvasTest::endAndKillWithoutJob()
{
    RecordingCanvas canvas;
    // With no job open, ending or killing records nothing and counts nothing.
    canvas.endDoc();
    canvas.killDoc();
    QVERIFY(canvas.calls().isEmpty());
    QCOMPARE(canvas.jobsEnded(), 0);
    QCOMPARE(canvas.jobsKilled(), 0);
}

void CanvasTest::scaleRefusedByUnusablePrinter_data()
{
    QTest::addColumn<bool>("afterOpeningLine");
    // The time-history page sets the scale first; the other graph pages
    // after their opening empty line.
    QTest::newRow("first step of the page") << false;
    QTest::newRow("after the opening line") << true;
}

// A printer that cannot be used refuses the centimetre scale with its
// error: nothing of the page is drawn and no job stays open.
void CanvasTest::scaleRefusedByUnusablePrinter()
{
    QFETCH(bool, afterOpeningLine);
    RecordingCanvas canvas;
    // Setting the scale on a usable printer starts no job.
    canvas.setScaleCentimetres();
    QVERIFY(!canvas.jobOpen());
    QCOMPARE(canvas.calls().size(), 1);
    QCOMPARE(canvas.calls().first().op, CanvasCall::Scale);

    canvas.clear();
    if (afterOpeningLine)
        canvas.print();
    // The scale now fails; with the opening line already printed a job is open and is killed,
    // otherwise there is none to kill.
    canvas.failOn(CanvasCall::Scale, Err::PrinterError);
    QCOMPARE(errorOf([&] { canvas.setScaleCentimetres(); }), Err::PrinterError);
    QVERIFY(!canvas.jobOpen());
    QCOMPARE(canvas.jobsKilled(), afterOpeningLine ? 1 : 0);
    QVERIFY(canvas.calls(CanvasCall::Scale).isEmpty());
    // At most the opening empty line is on record.
    QVERIFY(canvas.calls(CanvasCall::Text).size() <= 1);

    // The next page starts a job of its own.
    canvas.clear();
    // After clear the scale is taken again, and the next text starts a single new job.
    canvas.setScaleCentimetres();
    canvas.print(QStringLiteral("next"));
    canvas.endDoc();
    QCOMPARE(canvas.calls(CanvasCall::StartDoc).size(), 1);
    QCOMPARE(canvas.jobsEnded(), 1);
}

QLM_REGISTER_TEST(CanvasTest)
#include "tst_canvas.moc"
