// The printer canvas on a real QPrinter writing a PDF: what lands on paper is
// read back with poppler's tools (text boxes, fonts, rendered pixels).
#include "testmain.h"
#include "testsupport.h"
#include "pdfsupport.h"

#include "common/errors.h"
#include "platform/canvasqprinter.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// makePdfPrinter() leaves 5 mm of paper round the printable area.
constexpr double MarginCm = 0.5;

// Runs a command-line tool and gives back its standard output, or an empty array with a warning if
// it does not finish within 30 seconds or exits with an error, so a failing tool makes the checks
// fail instead of stalling the test.
QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

using pdfwords::Word;

// Page 1 rendered at 100 pixels a centimetre, the origin at the paper's corner.
QImage renderFirstPage(const QString &pdf, const QString &folder)
{
    const QString stem = folder + QStringLiteral("/render");
    // 254 dots an inch is 100 pixels a centimetre; -singlefile writes page 1 to render.png with no
    // page number in the name.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                     QStringLiteral("254"), QStringLiteral("-singlefile"),
                                     QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    // A missing file gives a null image, which the caller checks.
    return QImage(stem + QStringLiteral(".png"));
}

QColor pixelAtCm(const QImage &image, double x, double y)
{
    // Canvas coordinates start at the printable area, so the margin is added: x 1.9 cm is pixel
    // column (1.9 + 0.5) × 100 = 240.
    return image.pixelColor(qRound((x + MarginCm) * 100), qRound((y + MarginCm) * 100));
}

} // namespace

class CanvasPdfTest : public QObject {
    Q_OBJECT

private slots:
    void textLandsAtItsPosition_data();
    void textLandsAtItsPosition();
    void printedLinesAreOneLineApart();
    void pagesAndFonts();
    void pictureAndColourMode_data();
    void pictureAndColourMode();
    void unusablePrinterIsAPrinterError();

private:
    // One temporary folder for the whole class; each test writes its own file name into it, and
    // each data row writes the file again.
    QTemporaryDir dir_;
};

void CanvasPdfTest::textLandsAtItsPosition_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("dpi");
    QTest::newRow("header") << "arial" << 9.0 << true << 2.0 << 0.0 << 600;
    QTest::newRow("title") << "arial" << 12.0 << true << 4.0 << 3.0 << 600;
    QTest::newRow("body") << "courier new" << 10.0 << false << 16.8 << 5.5 << 600;
    QTest::newRow("body at 1200 dpi") << "courier new" << 10.0 << false << 16.8 << 5.5 << 1200;
    QTest::newRow("title at 300 dpi") << "arial" << 12.0 << true << 4.0 << 3.0 << 300;
    QTest::newRow("serif at the foot") << "times new roman" << 10.0 << false << 9.5 << 27.3 << 600;
}

void CanvasPdfTest::textLandsAtItsPosition()
{
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, dpi);

    const QString path = dir_.filePath(QStringLiteral("position.pdf"));
    auto printer = makePdfPrinter(path);
    // The resolution comes from the table, so the same text is placed at 300, 600 and 1200 dpi.
    printer->setResolution(dpi);
    QPrinterCanvas canvas(*printer);
    // The scale is centimetres of the printable area and does not change with the resolution in
    // the table.
    QVERIFY(qAbs(canvas.scaleHeight() - 28.7) < 0.01);
    QVERIFY(qAbs(canvas.scaleWidth() - 20.0) < 0.01);
    // The empty opening line starts the job before the font is set.
    canvas.print();
    canvas.setFont(font, size, bold);
    canvas.setCurrentPosition(x, y);
    canvas.print(QStringLiteral("Marker"));
    // Measured while the job is open, on the same printer as the text.
    const double width = canvas.textWidth(QStringLiteral("Marker"));
    canvas.endDoc();

    const QList<Word> words = pdfwords::read(path);
    const Word *word = pdfwords::find(words, QStringLiteral("Marker"));
    QVERIFY(word);
    // The word's box starts at the current position, within 0.2 mm.
    QVERIFY2(qAbs(word->x - x) < 0.02, qPrintable(QString::number(word->x)));
    QVERIFY2(qAbs(word->y - y) < 0.02, qPrintable(QString::number(word->y)));
    // The box is about the size of the font, and as wide as measured.
    QVERIFY(qAbs(word->height() - size / 72.0 * 2.54) < 0.1);
    QVERIFY2(qAbs(word->width() - width) < 0.02, qPrintable(QString::number(word->width())));
}

void CanvasPdfTest::printedLinesAreOneLineApart()
{
    const QString path = dir_.filePath(QStringLiteral("lines.pdf"));
    auto printer = makePdfPrinter(path);
    QPrinterCanvas canvas(*printer);
    canvas.setFont(QStringLiteral("courier new"), 10, false);
    canvas.setCurrentPosition(3, 5);
    canvas.print(QStringLiteral("first"));
    canvas.print(QStringLiteral("second"));
    const double line = canvas.textHeight();
    const double afterTwo = canvas.currentY();
    canvas.endDoc();

    // Each print moves down one line, so after two the position is 5 + 2 × line.
    QVERIFY(qAbs(afterTwo - (5 + 2 * line)) < 1e-9);
    const QList<Word> words = pdfwords::read(path);
    const Word *first = pdfwords::find(words, QStringLiteral("first"));
    const Word *second = pdfwords::find(words, QStringLiteral("second"));
    QVERIFY(first && second);
    // On paper the two words are also one line height apart, within 0.1 mm.
    QVERIFY(qAbs(second->y - first->y - line) < 0.01);
    // The line ended: the second text starts at the left edge.
    QVERIFY(qAbs(second->x) < 0.05);
}

void CanvasPdfTest::pagesAndFonts()
{
    const QString path = dir_.filePath(QStringLiteral("pages.pdf"));
    auto printer = makePdfPrinter(path);
    QPrinterCanvas canvas(*printer);
    const QStringList fonts = {QStringLiteral("arial"), QStringLiteral("courier new"),
                               QStringLiteral("times new roman")};
    canvas.print();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            canvas.newPage();
        QCOMPARE(canvas.page(), page);
        // Page 1 is bold Arial, page 2 Courier New and page 3 Times New Roman, each with its
        // number at the foot.
        canvas.setFont(fonts[page - 1], 10, page == 1);
        canvas.setCurrentPosition(9.5, canvas.scaleHeight() - 0.5);
        canvas.print(QStringLiteral("Page%1").arg(canvas.page()));
    }
    canvas.endDoc();

    int pages = 0;
    const QList<Word> words = pdfwords::read(path, &pages);
    QCOMPARE(pages, 3);
    for (int page = 1; page <= 3; ++page) {
        const Word *word = pdfwords::find(words, QStringLiteral("Page%1").arg(page));
        QVERIFY(word);
        QCOMPARE(word->page, page);
        // The foot is 28.7 − 0.5 = 28.2 cm down the printable area.
        QVERIFY(qAbs(word->y - 28.2) < 0.05);
    }

    // pdffonts lists the embedded fonts: each family must come out as its Liberation twin, with no
    // DejaVu fallback anywhere.
    const QString list = QString::fromUtf8(run(QStringLiteral("pdffonts"), {path}));
    QVERIFY2(list.contains(QLatin1String("LiberationSans-Bold")), qPrintable(list));
    QVERIFY2(list.contains(QLatin1String("LiberationMono")), qPrintable(list));
    QVERIFY2(list.contains(QLatin1String("LiberationSerif")), qPrintable(list));
    QVERIFY2(!list.contains(QLatin1String("DejaVu")), qPrintable(list));
}

void CanvasPdfTest::pictureAndColourMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("colour") << PrinterCanvas::Colour;
    QTest::newRow("monochrome") << PrinterCanvas::Monochrome;
}

void CanvasPdfTest::pictureAndColourMode()
{
    QFETCH(int, mode);
    const QString path = dir_.filePath(QStringLiteral("picture.pdf"));
    auto printer = makePdfPrinter(path);
    QPrinterCanvas canvas(*printer);
    // The mode is asked for after the opening line, and the scale set after
    // it, as the graph pages do; a usable printer takes both.
    canvas.print();
    canvas.setColorMode(mode);
    canvas.setScaleCentimetres();
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    canvas.paintPicture(picture, 1.9, 0.5);
    // The box is filled in dark red; the circle that follows is drawn three units wide in dark
    // blue.
    canvas.box(5, 5, 6, 6, QColor(128, 0, 0), true);
    canvas.setDrawWidth(3);
    canvas.circle(10, 10, 1, QColor(0, 0, 128));
    // The printer took its mode with the first mark.
    QCOMPARE(errorOf([&] { canvas.setColorMode(3 - mode); }), Err::PrinterPropertyNotSet);
    QCOMPARE(printer->colorMode(),
             mode == PrinterCanvas::Colour ? QPrinter::Color : QPrinter::GrayScale);
    canvas.endDoc();

    const QImage page = renderFirstPage(path, dir_.path());
    QVERIFY(!page.isNull());
    // Ten screen pixels are 0.2646 cm: inside the picture is grey, past it white.
    QCOMPARE(pixelAtCm(page, 1.9 + 0.13, 0.5 + 0.13), QColor(192, 192, 192));
    QCOMPARE(pixelAtCm(page, 1.9 + 0.24, 0.5 + 0.24), QColor(192, 192, 192));
    QCOMPARE(pixelAtCm(page, 1.9 + 0.30, 0.5 + 0.13), QColor(Qt::white));
    QCOMPARE(pixelAtCm(page, 1.9 + 0.13, 0.5 + 0.30), QColor(Qt::white));
    // 5.5, 5.5 is the middle of the filled box from 5 to 6.
    const QColor filled = pixelAtCm(page, 5.5, 5.5);
    if (mode == PrinterCanvas::Colour) {
        QCOMPARE(filled, QColor(128, 0, 0));
    } else {
        QCOMPARE(filled.red(), filled.green());
        QCOMPARE(filled.green(), filled.blue());
        QVERIFY(filled.red() < 128);
    }
    // The circle's outline, not its inside.
    QVERIFY(pixelAtCm(page, 10, 10) == QColor(Qt::white));
}

void CanvasPdfTest::unusablePrinterIsAPrinterError()
{
    // A PDF with nowhere to go, and one in a folder that does not exist.
    auto unnamed = makePdfPrinter(QString());
    unnamed->setOutputFormat(QPrinter::PdfFormat);
    auto nowhere = makePdfPrinter(dir_.filePath(QStringLiteral("missing/out.pdf")));
    for (QPrinter *printer : {unnamed.get(), nowhere.get()}) {
        const QString name = printer->outputFileName();
        QPrinterCanvas canvas(*printer);
        // The centimetre scale is where a page first learns of it.
        QCOMPARE(errorOf([&] { canvas.setScaleCentimetres(); }), Err::PrinterError);
        QVERIFY(!canvas.jobOpen());
        // The opening line leaves no mark, so the printer is not yet asked.
        canvas.print();
        QCOMPARE(errorOf([&] { canvas.line(0, 0, 1, 1); }), Err::PrinterError);
        QVERIFY(!canvas.jobOpen());
        // The failure leaves the printer's output file name as it was.
        QCOMPARE(printer->outputFileName(), name);
        // A new page fails the same way and leaves no job open.
        QCOMPARE(errorOf([&] { canvas.newPage(); }), Err::PrinterError);
        QVERIFY(!canvas.jobOpen());
    }
    // No attempt creates the missing folder.
    QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("missing"))));
}

QLM_REGISTER_TEST(CanvasPdfTest)
#include "tst_canvaspdf.moc"
