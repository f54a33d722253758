// "&Create file ASCII..." when a file the report reads (the readings or a
// result file) cannot be opened or read, once or for good: through the file
// seam in this process, and on the program run on its own under strace
// with a real device error injected into its opens of that file. The
// operator is told the platform's text of the error, the report stops
// where that file was to be read, and the pipe folder stays byte for byte
// as it was; a file read as empty would have given a report without
// readings that looks whole.
#include "reportsfixture.h"
#include "tracedrun.h"

#include "common/fileseam.h"
#include "common/programfolder.h"
#include "readings/filestampa.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>

using reptest::Archive;
using Step = SafeWriteSeam::Step;

namespace {

const QString PipeDir = QStringLiteral("datiqlm/Zona1/Tubo1/");
const QString ReportName = QStringLiteral("REP.TXT");

// The header of measurement 1 with two steps, two steps of readings and
// two records in each result file.
void writeSources(const Archive &ar)
{
    ar.writeIndex(2);
    ar.write(QStringLiteral(".c"), reptest::distinctCam(1) + reptest::distinctCam(2));
    for (const char *ext : {".dp", ".s", ".ds"})
        ar.write(QLatin1String(ext), reptest::distinctElab(2));
}

// The whole report of writeSources, worked out by hand from the fixture's
// values: readings 10n+1 .. 10n+8; results at depth 0.5n of X 0.001n,
// Y -0.002n, resultant 0.0125n metres and azimuth 10n + 0.5 degrees,
// displacements in millimetres, every field 7 wide (a longer text cut).
const QList<QByteArray> &wholeReport()
{
    static const QList<QByteArray> body{
        "      1        11        12        17        18        15        16        13        14",
        "      2        21        22        27        28        25        26        23        24",
        "",
        "DATI MOVIMENTI PER PUNTI",
        "Prof.      X       Y      Ris.  Azimut",
        "   0.50       1.0      -2.0      12.5     10.50",
        "   1.00       2.0      -4.0      25.0     20.50",
        "",
        "DATI ASSOLUTO",
        "Prof.      X       Y      Ris.  Azimut",
        "  0.500   0.00100   -0.0020   0.01250   10.5000",
        "  1.000   0.00200   -0.0040   0.02500   20.5000",
        "",
        "DATI MOVIMENTI PER SOMMATORIA",
        "Prof.      X       Y      Ris.  Azimut",
        "   0.50       1.0      -2.0      12.5     10.50",
        "   1.00       2.0      -4.0      25.0     20.50",
    };
    static const QList<QByteArray> lines =
        reptest::textReportHead(reptest::kZoneLabel, "Pipe one", 1, "05/06/2007", 2) + body;
    return lines;
}

// The report's first `count` lines, each ended by CR LF.
QByteArray reportLines(qsizetype count)
{
    QByteArray b;
    for (qsizetype i = 0; i < count; ++i)
        b += wholeReport().at(i) + "\r\n";
    return b;
}

// How many lines the report holds when the source `ext` fails: those
// written before that file is opened.
int linesBefore(const QString &ext)
{
    return ext == QLatin1String(".c") ? 8 : ext == QLatin1String(".dp") ? 10
                                       : ext == QLatin1String(".s")   ? 15
                                                                      : 20;
}

QString reportPath()
{
    return QDir(programFolder() + QStringLiteral("/ascii")).filePath(ReportName);
}

// "&Create file ASCII...": the report file dialog answered with the
// report's name and "&OK" (and Yes to its two questions when the report is
// there from before), the question with Yes, and the message of a failure,
// when one is awaited, with OK.
void createReport(dati_cam &data, const QString &failure = QString())
{
    if (QFile::exists(reportPath())) {
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral(" already existing!"));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral(" will be rewritten !"));
    }
    ModalSeam::onOpen(QStringLiteral("FileStampa"), [](QWidget *widget) {
        auto *d = qobject_cast<FileStampa *>(widget);
        QVERIFY(d);
        QTest::keyClicks(d->TxtNomeFile, ReportName);
        d->findChild<QPushButton *>(QStringLiteral("CmdOper_1"))->click();
    });
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to create "));
    if (!failure.isEmpty())
        MsgBoxSeam::answer(vb::vbOK, failure);
    data.CmdAscii->click();
}

QByteArray report()
{
    return readFileAt(reportPath());
}

// Every file of the pipe folder with its bytes.
QMap<QString, QByteArray> pipeFolder(const Archive &ar)
{
    QMap<QString, QByteArray> m;
    const QDir dir(ar.tf.file(PipeDir));
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        m.insert(name, readFileAt(dir.filePath(name)));
    return m;
}

const QString DeviceError = QStringLiteral("Device I/O error");

} // namespace

// Run on its own under strace: the data window on measurement 1 and its
// report, and what the operator was told.
class TextReportTracedProbe : public QObject {
    Q_OBJECT
private slots:
    void createReport()
    {
        Archive ar{TestProgramFolder::InFolder{Traced::probeFolder()}};
        ::createReport(ar.dataWindow(2));
        Traced::reportMessages();
    }
};

class TestTextReportFailedOpen : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    void sourceCannotBeRead_data();
    void sourceCannotBeRead();
    void sourceCannotBeReadTraced_data();
    void sourceCannotBeReadTraced();
};

// Each source whose open or read fails, once or for good: the platform's
// text of the error with the critical icon, the report as far as it came,
// nothing in the pipe folder changed. Asked again once the file reads, the
// report is whole.
void TestTextReportFailedOpen::sourceCannotBeRead_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("forGood");
    for (const char *ext : {".c", ".dp", ".s", ".ds"})
        for (const Step step : {Step::OpenToRead, Step::Read})
            for (const bool forGood : {false, true})
                QTest::addRow("%s, %s fails %s", ext, step == Step::OpenToRead ? "open" : "read",
                              forGood ? "for good" : "once")
                    << QString::fromLatin1(ext) << int(step) << forGood;
}

void TestTextReportFailedOpen::sourceCannotBeRead()
{
    QFETCH(QString, ext);
    QFETCH(int, step);
    QFETCH(bool, forGood);
    Archive ar;
    writeSources(ar);
    dati_cam &data = ar.dataWindow(2);
    const QMap<QString, QByteArray> before = pipeFolder(ar);

    // The data window has read the readings already: what fails now is the
    // report's own reading.
    SafeWriteSeam::readsOf(ar.path(ext));
    if (forGood)
        SafeWriteSeam::failFrom(Step(step), EIO);
    else
        SafeWriteSeam::failAt(Step(step), EIO);
    createReport(data, DeviceError);
    QCOMPARE(MsgBoxSeam::shown().size(), 2);
    QCOMPARE(MsgBoxSeam::shown().last().text, DeviceError);
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbCritical));
    QCOMPARE(report(), reportLines(linesBefore(ext)));
    QCOMPARE(pipeFolder(ar), before);
    QLM_VERIFY_SEAMS();

    MsgBoxSeam::clear();
    ModalSeam::clear();
    if (forGood) {
        // Still failing: the report as far as it came stays.
        createReport(data, DeviceError);
        QCOMPARE(MsgBoxSeam::shown().last().text, DeviceError);
        QCOMPARE(report(), reportLines(linesBefore(ext)));
        MsgBoxSeam::clear();
        ModalSeam::clear();
        SafeWriteSeam::reset();
    }
    createReport(data);
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbQuestion | vb::vbYesNo));
    QCOMPARE(report(), reportLines(wholeReport().size()));
    QCOMPARE(pipeFolder(ar), before);
    QLM_VERIFY_SEAMS();
}

// The same on the real program, traced: the opens of the readings file or
// of the point-to-point results failing with EIO. The data window reads the
// readings when it loads; the report's open is the last one the run
// without a failure shows, and that is the one made to fail, once, or from
// then on.
void TestTextReportFailedOpen::sourceCannotBeReadTraced_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<bool>("forGood");
    QTest::newRow("readings, open fails once") << ".c" << false;
    QTest::newRow("readings, open fails for good") << ".c" << true;
    QTest::newRow("point to point, open fails once") << ".dp" << false;
}

void TestTextReportFailedOpen::sourceCannotBeReadTraced()
{
    QFETCH(QString, ext);
    QFETCH(bool, forGood);
    const QString why = Traced::whyNot();
    if (QTest::currentTestFailed())
        return;
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const QString probe = QStringLiteral("TextReportTracedProbe");
    const QString asked = QStringLiteral("36|Do you want to create ");

    // Nothing failing: the whole report, and how many opens of the file.
    int last = 0;
    {
        Archive ar;
        writeSources(ar);
        const QMap<QString, QByteArray> before = pipeFolder(ar);
        const Traced::Run run = Traced::runProbe(probe, ar.tf.path(), ar.path(ext), QString());
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(run.injected(), 0);
        QCOMPARE(run.messages.size(), 1);
        QVERIFY2(run.messages.first().startsWith(asked), qPrintable(run.messages.first()));
        QCOMPARE(report(), reportLines(wholeReport().size()));
        QCOMPARE(pipeFolder(ar), before);
        last = run.opens();
        QVERIFY2(last >= 1, qPrintable(run.trace + run.output));
    }

    Archive ar;
    writeSources(ar);
    const QMap<QString, QByteArray> before = pipeFolder(ar);
    const Traced::Run run = Traced::runProbe(probe, ar.tf.path(), ar.path(ext),
                                             QString::number(last) + (forGood ? "+" : ""));
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QCOMPARE(run.messages.size(), 2);
    QVERIFY2(run.messages.first().startsWith(asked), qPrintable(run.messages.first()));
    QCOMPARE(run.messages.last(), QStringLiteral("16|") + DeviceError);
    QCOMPARE(report(), reportLines(linesBefore(ext)));
    QCOMPARE(pipeFolder(ar), before);
    // The open that failed was the report's, and nothing opened the file
    // again after it.
    QCOMPARE(run.opens(), last);
    QCOMPARE(run.injected(), 1);
}

QLM_REGISTER_TEST(TestTextReportFailedOpen)
QLM_REGISTER_PROBE(TextReportTracedProbe)
#include "tst_textreportfailedopen.moc"
