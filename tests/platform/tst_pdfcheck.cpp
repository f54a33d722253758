// The check a PDF passes before it takes its name: a document the PDF
// writer finished passes; one that lost any stretch of its bytes (cut short
// or holed by a failed write) does not.
#include "testmain.h"

#include "platform/pdfcheck.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A document of three pages written by the PDF writer itself, without the
// canvas that the check serves.
QByteArray writtenPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QPainter painter(&printer);
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                printer.newPage();
            painter.drawText(QPointF(500, 500), QStringLiteral("Page %1").arg(page));
            painter.drawRect(QRectF(400, 400, 2000, 1000));
        }
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class PdfCheckTest : public QObject {
    Q_OBJECT

private slots:
    void wholeOrNot_data();
    void wholeOrNot();
};

void PdfCheckTest::wholeOrNot_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whole");

    const QByteArray pdf = writtenPdf();
    QVERIFY(pdf.size() > 2000);
    QVERIFY(pdf.endsWith("%%EOF\n"));
    const qsizetype middle = pdf.size() / 2;
    // The first object after the middle, its number overwritten by zeros:
    // the file keeps its length, as after a write that left a hole.
    const qsizetype object = pdf.indexOf(" 0 obj", middle);
    const qsizetype objectStart = pdf.lastIndexOf('\n', object) + 1;
    QByteArray zeroed = pdf;
    zeroed.replace(objectStart, object - objectStart, QByteArray(object - objectStart, '\0'));

    QTest::newRow("as written") << pdf << true;
    QTest::newRow("without its last line end") << pdf.chopped(1) << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("only the head") << pdf.left(15) << false;
    QTest::newRow("cut in the middle") << pdf.left(middle) << false;
    QTest::newRow("cut before its end mark") << pdf.chopped(6) << false;
    QTest::newRow("cut inside its end mark") << pdf.chopped(3) << false;
    QTest::newRow("a stretch lost in the middle")
        << QByteArray(pdf).remove(middle, 512) << false;
    QTest::newRow("a stretch lost near the start")
        << QByteArray(pdf).remove(40, 100) << false;
    QTest::newRow("an object's start overwritten") << zeroed << false;
    QTest::newRow("no PDF at all") << QByteArray("Report\r\n%%EOF\r\n") << false;
    QTest::newRow("the head of another kind") << QByteArray(pdf).replace(0, 5, "%PS-A") << false;
}

void PdfCheckTest::wholeOrNot()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, whole);
    QCOMPARE(isWholePdf(bytes), whole);
}

QLM_REGISTER_TEST(PdfCheckTest)
#include "tst_pdfcheck.moc"
