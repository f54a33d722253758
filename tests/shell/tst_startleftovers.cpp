// A write beside the archive killed at any of its steps (a PDF printed into
// the program folder, the settings saved, a download), then a start: whatever the write
// left is cleared, the start says nothing of it, and the file is whole, as
// it was or as written.
#include "testmain.h"
#include "testsupport.h"
#include "pdfsupport.h"

#include "acquisition/readoutdata.h"
#include "archive/insdati.h"
#include "common/fileseam.h"
#include "common/impostazioni.h"
#include "common/programvalues.h"
#include "common/safewrite.h"
#include "common/settingsstore.h"
#include "platform/canvasqprinter.h"
#include "platform/registry.h"
#include "reports/fileascii.h"
#include "shell/mdiform1.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

#include <functional>

using Step = SafeWriteSeam::Step;

namespace {

struct KillPoint {
    Step step;
    int nth;
};

// Every step the program's file layer takes for `write`, each by its kind
// and number: the points a kill can come just before.
QList<KillPoint> killPoints(const std::function<void()> &write)
{
    QList<KillPoint> points;
    for (const Step s : {Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename,
                         Step::Remove, Step::Link, Step::MakeFolder, Step::RemoveFolder}) {
        SafeWriteSeam::reset();
        write();
        for (int n = 1; n <= SafeWriteSeam::count(s); ++n)
            points << KillPoint{s, n};
    }
    SafeWriteSeam::reset();
    return points;
}

QString pointName(const KillPoint &point)
{
    return QStringLiteral("killed before step %1 #%2").arg(int(point.step)).arg(point.nth);
}

// The files and folders in a folder (hidden ones too), sorted.
QStringList entriesOf(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A start of the program on the folder, ended again; it must say nothing.
void startQuietly()
{
    const qsizetype before = MsgBoxSeam::shown().size();
    {
        MDIForm1 main;
        QVERIFY(main.MDIForm_Load());
    }
    Windows::unload<insdati>();
    QCOMPARE(MsgBoxSeam::shownTexts().mid(before), QStringList());
}

// Kills `write` before each of `points` in turn, each time from `setUp`'s
// state, then starts the program on the folder, which must say nothing;
// `check` judges what the start left, told where the kill came.
void killAtEachPointThenStart(const QList<KillPoint> &points, const std::function<void()> &setUp,
                              const std::function<void()> &write,
                              const std::function<void(const QString &where)> &check)
{
    for (const KillPoint &point : points) {
        const QString where = pointName(point);
        setUp();
        SafeWriteSeam::killAt(point.step, point.nth);
        write();
        QVERIFY2(SafeWriteSeam::killed(), qPrintable(where));
        SafeWriteSeam::reset();

        startQuietly();
        if (QTest::currentTestFailed())
            return;
        check(where);
        if (QTest::currentTestFailed())
            return;
    }
}

} // namespace

class TestStartLeftovers : public QObject {
    Q_OBJECT
private slots:
    void init() { MDIForm1::splashMilliseconds = 30; }
    void cleanup()
    {
        SafeWriteSeam::reset();
        Windows::unload<insdati>();
    }

    // A PDF printed into the program folder, killed at every step of its
    // writing: from the part file it is drawn into to the rename of the
    // checked document. The next start leaves the program folder as a
    // whole print or no print would: the PDF whole, or none.
    void killedPrintIsClearedAtStart()
    {
        TestProgramFolder folder;
        const QString pdf = folder.file(QStringLiteral("Zona1_Tubo1_Polar.pdf"));
        const QStringList archive = entriesOf(folder.path());
        const auto print = [&pdf] {
            const auto printer = makePdfPrinter(pdf);
            QPrinterCanvas canvas(*printer);
            errorOf([&canvas] {
                canvas.setFont(QStringLiteral("courier new"), 10, false);
                canvas.printAt(1, 1, QStringLiteral("Polar"));
                canvas.endDoc();
            });
        };
        const QList<KillPoint> points = killPoints([&] {
            print();
            QFile::remove(pdf);
        });
        QVERIFY(points.size() >= 7);

        killAtEachPointThenStart(
            points, [&pdf] { QFile::remove(pdf); }, print, [&](const QString &where) {
                // Every step comes before the document takes its name:
                // none is left, and nothing of it.
                QVERIFY2(entriesOf(folder.path()) == archive, qPrintable(where));
            });
        if (QTest::currentTestFailed())
            return;
        // Not killed, the document is whole under its name, and a start
        // leaves it there.
        print();
        startQuietly();
        int pages = 0;
        const QList<pdfwords::Word> words = pdfwords::read(pdf, &pages);
        QCOMPARE(pages, 1);
        QCOMPARE(words.value(0).text, QStringLiteral("Polar"));
        QStringList withPdf = archive + QStringList{QFileInfo(pdf).fileName()};
        withPdf.sort();
        QCOMPARE(entriesOf(folder.path()), withPdf);
        QLM_VERIFY_SEAMS();
    }

    // The settings saved (the serial port and its settings, as the serial
    // settings dialog does), killed at every step, as the first save of the
    // program folder or over an earlier one. The next start leaves the
    // settings folder holding the settings file alone, or nothing, and
    // reads the earlier settings whole or the new ones whole.
    void killedSettingsSaveIsClearedAtStart_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first save") << false;
        QTest::newRow("over an earlier save") << true;
    }
    void killedSettingsSaveIsClearedAtStart()
    {
        QFETCH(bool, earlier);
        TestProgramFolder folder;
        const QString app = settingsAppName();
        const QString root = SettingsStore::root();
        const QPair<QString, QString> before = earlier ? qMakePair(QStringLiteral("2"),
                                                                   QStringLiteral("4800,N,8,1"))
                                                       : qMakePair(QStringLiteral("1"),
                                                                   QStringLiteral("9600,N,8,1"));
        const QPair<QString, QString> after{QStringLiteral("4"), QStringLiteral("19200,E,7,2")};
        const auto setUp = [&] {
            QVERIFY(QDir(root).removeRecursively());
            if (earlier) {
                QCOMPARE(SettingsStore::save(app, {{QStringLiteral("Seriale"), QStringLiteral("Porta"),
                                                    before.first},
                                                   {QStringLiteral("Seriale"), QStringLiteral("Settings"),
                                                    before.second}}),
                         0);
            }
        };
        const auto save = [&] {
            prog().PortaSeriale = after.first;
            prog().ImpostazioniSeriale = after.second;
            ScriviImpostazioni(app);
        };
        const QList<KillPoint> points = killPoints([&] {
            setUp();
            SafeWriteSeam::reset();
            save();
        });
        QVERIFY(points.size() >= 7);

        const QString settingsFile = QFileInfo(SettingsStore::fileFor(app)).fileName();
        const QStringList saved{settingsFile};
        killAtEachPointThenStart(points, setUp, save, [&](const QString &where) {
            // Every step comes before the new settings take the file's
            // place: the earlier ones stand, and nothing else.
            const QStringList left = entriesOf(root);
            QVERIFY2(left == (earlier ? saved : QStringList()),
                     qPrintable(where + QStringLiteral(": ") + left.join(QLatin1Char(' '))));
            QCOMPARE(prog().PortaSeriale, before.first);
            QCOMPARE(prog().ImpostazioniSeriale, before.second);
        });
        if (QTest::currentTestFailed())
            return;
        // Not killed, the new settings are read at the next start.
        setUp();
        save();
        startQuietly();
        QCOMPARE(entriesOf(root), saved);
        QCOMPARE(prog().PortaSeriale, after.first);
        QCOMPARE(prog().ImpostazioniSeriale, after.second);
        QLM_VERIFY_SEAMS();
    }

    // The copy of a pipe's index made before the index is rewritten, on a
    // USB stick (no second name for a file there: the copy is written, and
    // the earlier copy goes first), killed at every step, as the first copy
    // or over an earlier one. The next start, which lists the pipe, says
    // nothing, and the pipe holds its index as it was and a whole copy or
    // none.
    void killedIndexCopyOnAStickIsClearedAtStart_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first copy") << false;
        QTest::newRow("over an earlier copy") << true;
    }
    void killedIndexCopyOnAStickIsClearedAtStart()
    {
        QFETCH(bool, earlier);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe(QStringLiteral("Zona1"), QStringLiteral("Tubo1"));
        const QByteArray index = "\"ZID\",\"01/02/2003\",\"\",\"\",\"\",\"3\",\"\",\"\",\"\",\"4\",\"\","
                                 "\"\",\"\",\"\",\"0\",\"\"\r\n";
        const QByteArray earlierCopy = "an earlier copy";
        const QString copy = pipe + QStringLiteral("/q28.bak");
        const auto setUp = [&] {
            writeFileAt(pipe + QStringLiteral("/q28"), index);
            QFile::remove(copy);
            if (earlier)
                writeFileAt(copy, earlierCopy);
        };
        const auto copyIndex = [&] {
            SafeWriteSeam::fatNames(true);
            copyFileSafely(pipe + QStringLiteral("/q28"), copy, index);
        };
        const QList<KillPoint> points = killPoints([&] {
            setUp();
            SafeWriteSeam::reset();
            copyIndex();
        });
        QVERIFY(points.size() >= 5);
        killAtEachPointThenStart(points, setUp, copyIndex, [&](const QString &where) {
            QVERIFY2(leftoverNamesBelow(folder.path()).isEmpty(),
                     qPrintable(where + QStringLiteral(": ")
                                + leftoverNamesBelow(folder.path()).join(QLatin1Char(' '))));
            QCOMPARE(readFileAt(pipe + QStringLiteral("/q28")), index);
            if (QFileInfo::exists(copy)) {
                QVERIFY2(readFileAt(copy) == index || (earlier && readFileAt(copy) == earlierCopy),
                         qPrintable(where));
            }
        });
        if (QTest::currentTestFailed())
            return;
        QLM_VERIFY_SEAMS();
    }

    // The first download from the bottom into a stored measurement (its
    // blank readings, no copy as received yet), killed at every step: the
    // download's scratch file in the program folder, the copy as received
    // made anew beside the readings, the readings turned. The next start,
    // which selects the pipe, says nothing and leaves no leftover: every
    // file is as it was before the download or whole as the download
    // writes it.
    void killedBottomDownloadIsClearedAtStart()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe(QStringLiteral("Zona1"), QStringLiteral("Tubo1"));
        const QByteArray index = "\"ZID\",\"01/02/2003\",\"\",\"\",\"\",\"3\",\"\",\"\",\"\",\"2\","
                                 "\"\",\"\",\"\",\"\",\"1\",\"\"\r\n";
        const QByteArray blank(3 * 20, '\0');
        const QByteArray transmission = "QLM,UNIT01,Tubo1,Zona1,X\r\n2\r\n15/03/2024\r\n"
                                        "PASS1\r\n3\r\n1,2\r\n3,4\r\n5,6\r\n"
                                        "PASS2\r\n3\r\n7,8\r\n9,10\r\n11,12\r\n\x1a";
        ReadoutFiles files;
        files.readings = pipe + QStringLiteral("/00000001.c");
        files.backup = pipe + QStringLiteral("/00000001.bak");
        files.scratch = folder.file(QStringLiteral("temp.txt"));
        const auto setUp = [&] {
            writeFileAt(pipe + QStringLiteral("/q28"), index);
            writeFileAt(files.readings, blank);
            QFile::remove(files.backup);
            QFile::remove(files.scratch);
        };
        const auto download = [&] { return storeReadout(transmission, true, files); };
        setUp();
        const QStringList programFolder = entriesOf(folder.path());
        const QStringList pipeBefore = entriesOf(pipe);

        // Not killed, what the download leaves.
        QVERIFY(download().ok());
        const QByteArray readings = readFileAt(files.readings);
        const QByteArray copy = readFileAt(files.backup);
        const QByteArray scratch = readFileAt(files.scratch);
        QCOMPARE(readings.size(), blank.size());
        QVERIFY(readings != blank);
        QCOMPARE(copy.size(), blank.size());

        const QList<KillPoint> points = killPoints([&] {
            setUp();
            SafeWriteSeam::reset();
            download();
        });
        QVERIFY(points.size() >= 15);
        killAtEachPointThenStart(
            points, setUp, [&] { download(); }, [&](const QString &where) {
                QVERIFY2(leftoverNamesBelow(folder.path()).isEmpty(),
                         qPrintable(where + QStringLiteral(": ")
                                    + leftoverNamesBelow(folder.path()).join(QLatin1Char(' '))));
                QCOMPARE(readFileAt(pipe + QStringLiteral("/q28")), index);
                const QByteArray nowReadings = readFileAt(files.readings);
                QVERIFY2(nowReadings == blank || nowReadings == readings, qPrintable(where));
                QStringList pipeNow = pipeBefore;
                if (QFileInfo::exists(files.backup)) {
                    QVERIFY2(readFileAt(files.backup) == copy, qPrintable(where));
                    pipeNow << QStringLiteral("00000001.bak");
                    pipeNow.sort();
                }
                QCOMPARE(entriesOf(pipe), pipeNow);
                QStringList programNow = programFolder;
                if (QFileInfo::exists(files.scratch)) {
                    QVERIFY2(readFileAt(files.scratch) == scratch, qPrintable(where));
                    programNow << QStringLiteral("temp.txt");
                    programNow.sort();
                }
                QCOMPARE(entriesOf(folder.path()), programNow);
                // The turned readings never stand without the copy as received.
                if (nowReadings == readings)
                    QVERIFY2(QFileInfo::exists(files.backup), qPrintable(where));
            });
        if (QTest::currentTestFailed())
            return;
        QLM_VERIFY_SEAMS();
    }

    // The plain text report written into the export folder its dialog
    // opens on, killed at every step, as a first report or over an
    // earlier one of that name. The next start says nothing, and the
    // folder holds the earlier report whole, or none: never a part file
    // that the start would name as another's.
    void killedReportIsClearedAtStart_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first report") << false;
        QTest::newRow("over an earlier report") << true;
    }
    void killedReportIsClearedAtStart()
    {
        QFETCH(bool, earlier);
        TestProgramFolder folder;
        const QString ascii = folder.file(QStringLiteral("ascii"));
        const QString report = ascii + QStringLiteral("/REP1.TXT");
        const QByteArray earlierReport = "an earlier report\r\n";
        // A measurement of no steps whose results are empty files: the
        // report is its header and the section titles.
        QTemporaryDir sources;
        TextReportData data;
        data.zone = QStringLiteral("Zona1");
        data.pipe = QStringLiteral("Tubo1");
        data.measureNumber = QStringLiteral("1");
        data.date = QStringLiteral("03/07/2024");
        data.readingsFile = sources.filePath(QStringLiteral("00000001.c"));
        data.pointToPointPath = sources.filePath(QStringLiteral("00000001.dp"));
        data.verticalityPath = sources.filePath(QStringLiteral("00000001.s"));
        data.cumulativePath = sources.filePath(QStringLiteral("00000001.ds"));
        for (const QString &source : {data.readingsFile, data.pointToPointPath,
                                      data.verticalityPath, data.cumulativePath})
            writeFileAt(source, QByteArray());
        const auto setUp = [&] {
            QFile::remove(report);
            if (earlier)
                writeFileAt(report, earlierReport);
        };
        const QStringList before = entriesOf(ascii);
        const QList<KillPoint> points = killPoints([&] {
            setUp();
            SafeWriteSeam::reset();
            QCOMPARE(writeTextReport(report, data), 0);
        });
        QVERIFY(points.size() >= 5);
        killAtEachPointThenStart(
            points, setUp, [&] { writeTextReport(report, data); }, [&](const QString &where) {
                QStringList expected = before;
                if (earlier)
                    expected << QFileInfo(report).fileName();
                expected.sort();
                QVERIFY2(entriesOf(ascii) == expected,
                         qPrintable(where + QStringLiteral(": ")
                                    + entriesOf(ascii).join(QLatin1Char(' '))));
                if (earlier)
                    QCOMPARE(readFileAt(report), earlierReport);
            });
        if (QTest::currentTestFailed())
            return;
        // Not killed, the report takes its name, and a start leaves it.
        setUp();
        QCOMPARE(writeTextReport(report, data), 0);
        startQuietly();
        QVERIFY(readFileAt(report).startsWith("Zone: Zona1\r\n"));
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestStartLeftovers)
#include "tst_startleftovers.moc"
