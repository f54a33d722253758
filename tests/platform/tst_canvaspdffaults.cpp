// A PDF that cannot be written whole never takes its name: a failed write,
// fsync, close or rename, a drawing that cannot be read back, a real full
// disk, or a job stopped half-way leave no PDF and no part file, the PDF
// that had the name before stays as it was, the end of the job reports a
// printer error, and the next job on the same printer writes its PDF whole.
#include "testmain.h"
#include "testsupport.h"
#include "pdfsupport.h"
#include "smalldisk.h"

#include "common/errors.h"
#include "common/fileseam.h"
#include "platform/canvasqprinter.h"
#include "platform/pdfname.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using Step = SafeWriteSeam::Step;
Q_DECLARE_METATYPE(SafeWriteSeam::Step)

namespace {

const QByteArray kEarlier = "the report printed before";
// A PDF of this many pages (about 50 KB) outgrows the PDF writer's buffer:
// a full disk fails its writes on the way. One of six pages (about 15 KB)
// is held in the buffer until the end, where the failure comes.
constexpr int kLongDocument = 30;
constexpr int kShortDocument = 6;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeEarlier(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(kEarlier), kEarlier.size());
}

// Pages of text and lines, each page with `word` on it; the job stays open.
void drawPages(PrinterCanvas &canvas, const QString &word, int pages)
{
    canvas.setFont(QStringLiteral("courier new"), 10, false);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            canvas.newPage();
        for (int row = 0; row < 50; ++row)
            canvas.printAt(1, 1 + row * 0.5,
                           QStringLiteral("%1 %2 row %3 of a page of readings").arg(word).arg(page).arg(row));
        canvas.box(0.5, 0.5, 19.5, 27.5);
    }
}

// The words `word` of the PDF at `path` and its page count: what a reader
// finds in it.
int pagesWith(const QString &path, const QString &word)
{
    int pages = 0;
    int found = 0;
    for (const pdfwords::Word &w : pdfwords::read(path, &pages))
        found += w.text == word ? 1 : 0;
    return found > 0 ? pages : 0;
}

// A job of `pages` pages on the printer, ended: its PDF is whole under the
// printer's name and is the only file of the folder.
void printsWhole(QPrinter &printer, const QString &folder, int pages)
{
    {
        QPrinterCanvas canvas(printer);
        drawPages(canvas, QStringLiteral("whole"), pages);
        canvas.endDoc();
    }
    QCOMPARE(entries(folder), QStringList{QFileInfo(printer.outputFileName()).fileName()});
    QCOMPARE(pagesWith(printer.outputFileName(), QStringLiteral("whole")), pages);
}

} // namespace

class CanvasPdfFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SafeWriteSeam::reset(); }
    void failedWriteLeavesNoPdf_data();
    void failedWriteLeavesNoPdf();
    void fullDiskLeavesNoPdf_data();
    void fullDiskLeavesNoPdf();
    void printsAgainAfterAFullDisk();
    void stoppedJobLeavesNoPdf_data();
    void stoppedJobLeavesNoPdf();
    void leftoverPartFileIsTakenOver_data();
    void leftoverPartFileIsTakenOver();
};

void CanvasPdfFaultsTest::failedWriteLeavesNoPdf_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("err");
    QTest::addColumn<bool>("earlier");
    QTest::newRow("file not made") << Step::Open << EACCES << false;
    QTest::newRow("write: disk full") << Step::Write << ENOSPC << false;
    QTest::newRow("write: I/O error, earlier PDF") << Step::Write << EIO << true;
    QTest::newRow("fsync: I/O error, earlier PDF") << Step::Fsync << EIO << true;
    QTest::newRow("close: disk full") << Step::Close << ENOSPC << false;
    QTest::newRow("rename refused, earlier PDF") << Step::Rename << EACCES << true;
    // What was drawn is read back whole before it goes out under its name.
    QTest::newRow("drawing not read back: its open fails") << Step::OpenToRead << EIO << false;
    QTest::newRow("drawing not read back: a read fails, earlier PDF") << Step::Read << EIO << true;
}

void CanvasPdfFaultsTest::failedWriteLeavesNoPdf()
{
    QFETCH(Step, step);
    QFETCH(int, err);
    QFETCH(bool, earlier);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    if (earlier)
        writeEarlier(path);
    const QStringList before = entries(folder.path());
    auto printer = makePdfPrinter(path);
    {
        QPrinterCanvas canvas(*printer);
        drawPages(canvas, QStringLiteral("failed"), 2);
        SafeWriteSeam::failAt(step, err);
        QCOMPARE(errorOf([&] { canvas.endDoc(); }), int(Err::PrinterError));
        QVERIFY(!canvas.jobOpen());
    }
    QCOMPARE(entries(folder.path()), before);
    if (earlier)
        QCOMPARE(bytesOf(path), kEarlier);
    QCOMPARE(printer->outputFileName(), path);

    // The next job on the same printer goes out whole under the name.
    SafeWriteSeam::reset();
    printsWhole(*printer, folder.path(), 2);
}

void CanvasPdfFaultsTest::fullDiskLeavesNoPdf_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("failing at its end") << kShortDocument;
    QTest::newRow("failing on the way") << kLongDocument;
}

// A real full disk: the PDF does not fit on a small tmpfs. Skipped where no
// tmpfs can be mounted.
void CanvasPdfFaultsTest::fullDiskLeavesNoPdf()
{
    QFETCH(int, pages);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("No tmpfs can be mounted here; the seam covers the failed writes.");
    const QString path = disk.filePath(QStringLiteral("report.pdf"));
    writeEarlier(path);
    auto printer = makePdfPrinter(path);
    disk.fill(8 * 1024);
    {
        QPrinterCanvas canvas(*printer);
        // The writer may give up at a page break already.
        QCOMPARE(errorOf([&] {
                     drawPages(canvas, QStringLiteral("full"), pages);
                     canvas.endDoc();
                 }),
                 int(Err::PrinterError));
        QVERIFY(!canvas.jobOpen());
    }
    QCOMPARE(entries(disk.path()), (QStringList{QStringLiteral("filler"), QStringLiteral("report.pdf")}));
    QCOMPARE(bytesOf(path), kEarlier);
}

// A printer that met a full disk prints whole PDFs again once there is room.
void CanvasPdfFaultsTest::printsAgainAfterAFullDisk()
{
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("No tmpfs can be mounted here; the seam covers the failed writes.");
    const QString path = disk.filePath(QStringLiteral("report.pdf"));
    auto printer = makePdfPrinter(path);
    disk.fill(8 * 1024);
    {
        QPrinterCanvas canvas(*printer);
        errorOf([&] {
            drawPages(canvas, QStringLiteral("full"), kLongDocument);
            canvas.endDoc();
        });
    }
    disk.empty();
    QFile::remove(path);
    {
        QPrinterCanvas canvas(*printer);
        drawPages(canvas, QStringLiteral("room"), kLongDocument);
        canvas.endDoc();
    }
    QCOMPARE(entries(disk.path()), QStringList{QStringLiteral("report.pdf")});
    QCOMPARE(pagesWith(path, QStringLiteral("room")), kLongDocument);
}

void CanvasPdfFaultsTest::stoppedJobLeavesNoPdf_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("leftOpen"); // the canvas goes with the job open
    QTest::addColumn<bool>("earlier");
    QTest::newRow("abandoned on its first page") << 1 << false << false;
    QTest::newRow("abandoned on its third page, earlier PDF") << 3 << false << true;
    QTest::newRow("left open, earlier PDF") << 1 << true << true;
    QTest::newRow("left open on its second page") << 2 << true << false;
}

// A page that stops on an error abandons its job: nothing of it is left,
// and the printer is free for the next job.
void CanvasPdfFaultsTest::stoppedJobLeavesNoPdf()
{
    QFETCH(int, pages);
    QFETCH(bool, leftOpen);
    QFETCH(bool, earlier);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    if (earlier)
        writeEarlier(path);
    const QStringList before = entries(folder.path());
    auto printer = makePdfPrinter(path);
    {
        QPrinterCanvas canvas(*printer);
        drawPages(canvas, QStringLiteral("half"), pages);
        if (!leftOpen) {
            canvas.killDoc();
            QVERIFY(!canvas.jobOpen());
            QCOMPARE(canvas.page(), 1);
        }
    }
    QCOMPARE(entries(folder.path()), before);
    if (earlier)
        QCOMPARE(bytesOf(path), kEarlier);
    QCOMPARE(printer->printerState(), QPrinter::Idle);
    QCOMPARE(printer->outputFileName(), path);

    printsWhole(*printer, folder.path(), 1);
}

void CanvasPdfFaultsTest::leftoverPartFileIsTakenOver_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("a part file") << false;
    QTest::newRow("a link to another file") << true;
}

// What a killed job left under the part file's name gives way to the next
// job of that name; a link there is taken away, not written through.
void CanvasPdfFaultsTest::leftoverPartFileIsTakenOver()
{
    QFETCH(bool, link);
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    const QString other = elsewhere.filePath(QStringLiteral("notes.txt"));
    writeEarlier(other);
    if (link)
        QVERIFY(QFile::link(other, pdfPartPath(path)));
    else
        writeEarlier(pdfPartPath(path));
    auto printer = makePdfPrinter(path);
    printsWhole(*printer, folder.path(), 2);
    QCOMPARE(bytesOf(other), kEarlier);
}

QLM_REGISTER_TEST(CanvasPdfFaultsTest)
#include "tst_canvaspdffaults.moc"
