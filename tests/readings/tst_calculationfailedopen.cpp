// "C&alculation" when the origin's result file cannot be opened or read,
// once or for good: through the file seam in this process, and on the
// program run on its own under strace with a real device error injected
// into its opens of the origin's file. Either way the operator is told the
// error's number and the pipe folder stays byte for byte as it was; an
// origin read as empty would have given displacements that look right.
#include "tst_dati_cam_fixture.h"
#include "tracedrun.h"

#include "common/fileseam.h"
#include "readings/openers.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <cerrno>
#include <cstring>

using namespace camtest;
using Step = SafeWriteSeam::Step;

namespace {

const QString PipeDir = QStringLiteral("datiqlm/Zona1/Tubo1/");
constexpr int Steps = 4;

QByteArray le32(float f)
{
    quint32 u;
    std::memcpy(&u, &f, sizeof u);
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((u >> (8 * i)) & 0xFF));
    return b;
}

// A result record written out by hand: depth, X, Y, resultant, azimuth.
QByteArray elab(float depth, float x, float y, float ris, float az)
{
    return le32(depth) + le32(x) + le32(y) + le32(ris) + le32(az);
}

// The pipe worked by hand. Measurement 2 is the origin: its ".p" leans at
// step 3 by X 3 mm, Y -4 mm (5 mm), its ".s" at step 2 by X 6 mm, Y 8 mm
// (10 mm); elsewhere nothing, as the calculation stores a plumb step: X
// 1.7E-17 in ".p", and in ".s" those summed from the step up to the one
// above the bottom (3 x 1.7E-17 at step 1). Measurement 1 reads all zero,
// one pass, with both
// sensitivities 10000 and no corrections: every step stands plumb, 0.5 m
// deep, so its displacements are the origin's leans turned round:
//   ".dp" step 3: (-3, 4) mm, 5.0 mm at 1.50 m, azimuth 180 - 53.13 = 126.87
//   ".ds" step 2: (-6, -8) mm, 10.0 mm at 1.00 m, azimuth 180 + 53.13 = 233.13
// and every other step 0.
void writePipe(const TestProgramFolder &tf)
{
    const float z = 1.7E-17f, z2 = z + z, z3 = z2 + z;
    tf.writeFile(PipeDir + "00000002.p", elab(0.5f, z, 0, 0, 0) + elab(1.0f, z, 0, 0, 0)
                                             + elab(1.5f, 0.003f, -0.004f, 0.005f, 306.87f)
                                             + elab(2.0f, z, 0, 0, 0));
    tf.writeFile(PipeDir + "00000002.s", elab(0.5f, z3, 0, 0, 0)
                                             + elab(1.0f, 0.006f, 0.008f, 0.01f, 53.13f)
                                             + elab(1.5f, z, 0, 0, 0) + elab(2.0f, z, 0, 0, 0));
    tf.writeFile(PipeDir + "00000001.c", QByteArray(Steps * 20, '\0'));
    tf.writeFile(PipeDir + "q28", q28Line(header(QStringLiteral("2"), Steps, 1, false))
                                      + q28Line(header(QStringLiteral("1"), Steps, 1, false)));
}

const QByteArray HandMdp =
    "\"5.0\",\"127\",\"1.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"3\",\"0\",\"0\"\r\n";
const QByteArray HandMds =
    "\"10.0\",\"233\",\"1.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"2\",\"0\",\"0\"\r\n";
const QByteArray Zeros =
    "\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"0\",\"0\",\"0\"\r\n";

const QString Failed = QStringLiteral("Displacement calculation terminated with errors !(57)");

// The data window on measurement 1, the archive window's header as the
// operator leaves it.
dati_cam &openMeasurement(Archive &ar)
{
    insdati &a = ar.archive(1, false, Steps);
    a.corr_a->setText(QStringLiteral("10000"));
    a.corr_b->setText(QStringLiteral("10000"));
    a.corr_azi->setText(QStringLiteral("0"));
    a.corr_ang->setText(QStringLiteral("0"));
    Windows::unload<dati_cam>();
    return Windows::get<dati_cam>();
}

// The origin chooser answered: the line of `origin` and "&Ok" (empty: no
// line, the measurement its own origin).
void chooseOrigin(const QString &origin)
{
    ModalSeam::onOpen(QStringLiteral("sel_mis"), [origin](QWidget *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(list);
        list->clearSelection();
        list->setCurrentItem(nullptr);
        for (int i = 0; i < list->count() && !origin.isEmpty(); ++i)
            if (list->item(i)->text().startsWith(origin))
                list->setCurrentRow(i);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    });
}

// Every file of the pipe folder with its bytes.
QMap<QString, QByteArray> pipeFolder(const TestProgramFolder &tf)
{
    QMap<QString, QByteArray> m;
    const QDir dir(tf.file(PipeDir));
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        m.insert(name, readFileAt(dir.filePath(name)));
    return m;
}

// Measurement 1 calculated as its own origin: the results the failing
// calculation must leave as they are (its maxima all zero).
void earlierResults(Archive &ar)
{
    dati_cam &w = openMeasurement(ar);
    chooseOrigin(QString());
    w.Command2->click();
    QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::shownTexts().join('|')));
    QCOMPARE(ar.tf.readFile(PipeDir + "00000001.mdp"), Zeros);
    MsgBoxSeam::clear();
    ModalSeam::clear();
}

// The hand-worked results of measurement 1 against measurement 2.
void checkHandWorked(const TestProgramFolder &tf)
{
    QCOMPARE(tf.readFile(PipeDir + "00000001.mdp"), HandMdp);
    QCOMPARE(tf.readFile(PipeDir + "00000001.mds"), HandMds);
    // Its own verticality: the largest sum is the 3 x 1.7E-17 of step 1.
    QCOMPARE(tf.readFile(PipeDir + "00000001.ms"), QByteArray("\"0.0000\",\"0\",\"0.5000\"\r\n"));
    const QByteArray dp = tf.readFile(PipeDir + "00000001.dp");
    QCOMPARE(dp.size(), Steps * 20);
    QCOMPARE(dp.mid(40, 12), le32(1.5f) + le32(-0.003f) + le32(0.004f));
}

} // namespace

// Run on its own under strace: "C&alculation" of measurement 1 against
// measurement 2, and what the operator was told.
class CalculationTracedProbe : public QObject {
    Q_OBJECT
private slots:
    void calculate()
    {
        registerReadingsWindows();
        Archive ar{TestProgramFolder::InFolder{Traced::probeFolder()}};
        dati_cam &w = openMeasurement(ar);
        chooseOrigin(QStringLiteral("00000002"));
        w.Command2->click();
        Traced::reportMessages();
    }
};

class TestCalculationFailedOpen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerReadingsWindows(); }
    void cleanup() { SafeWriteSeam::reset(); }

    void originCannotBeRead_data();
    void originCannotBeRead();
    void originCannotBeReadTraced_data();
    void originCannotBeReadTraced();
};

// The origin's ".p" or ".s" whose open or read fails, once or for good: the
// message with the error's number, the pipe folder as it was (not one
// write begun), and once the file reads again the hand-worked results.
// An open that failed is not made again: the operator, told, calculates
// again.
void TestCalculationFailedOpen::originCannotBeRead_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("forGood");
    for (const char *ext : {".p", ".s"})
        for (const Step step : {Step::OpenToRead, Step::Read})
            for (const bool forGood : {false, true})
                QTest::addRow("origin's %s, %s fails %s", ext,
                              step == Step::OpenToRead ? "open" : "read",
                              forGood ? "for good" : "once")
                    << QString::fromLatin1(ext) << int(step) << forGood;
}

void TestCalculationFailedOpen::originCannotBeRead()
{
    QFETCH(QString, ext);
    QFETCH(int, step);
    QFETCH(bool, forGood);
    Archive ar;
    writePipe(ar.tf);
    earlierResults(ar);
    const QMap<QString, QByteArray> before = pipeFolder(ar.tf);
    dati_cam &w = openMeasurement(ar);

    SafeWriteSeam::reset();
    SafeWriteSeam::readsOf(ar.tf.file(PipeDir + "00000002" + ext));
    if (forGood)
        SafeWriteSeam::failFrom(Step(step), EIO);
    else
        SafeWriteSeam::failAt(Step(step), EIO);
    for (int attempt = 0; attempt < (forGood ? 2 : 1); ++attempt) {
        chooseOrigin(QStringLiteral("00000002"));
        MsgBoxSeam::answer(vb::vbOK, Failed);
        w.Command2->click();
        QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{Failed});
        QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbOKOnly));
        QCOMPARE(MsgBoxSeam::shown().first().title, applicationTitle());
        QCOMPARE(pipeFolder(ar.tf), before);
        QCOMPARE(SafeWriteSeam::count(Step::Open), 0);
        QCOMPARE(SafeWriteSeam::count(Step::Rename), 0);
        QLM_VERIFY_SEAMS();
        MsgBoxSeam::clear();
        ModalSeam::clear();
    }

    SafeWriteSeam::reset();
    chooseOrigin(QStringLiteral("00000002"));
    w.Command2->click();
    QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::shownTexts().join('|')));
    checkHandWorked(ar.tf);
    QLM_VERIFY_SEAMS();
}

// The same on the real program: its own process, traced, its opens of the
// origin's ".p" failing with EIO the first time, or every time; and a run
// with nothing failing, which shows that the tracer follows the file the
// calculation opens.
void TestCalculationFailedOpen::originCannotBeReadTraced_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("open fails once") << "1";
    QTest::newRow("open fails for good") << "1+";
    QTest::newRow("nothing fails") << "";
}

void TestCalculationFailedOpen::originCannotBeReadTraced()
{
    QFETCH(QString, when);
    const QString why = Traced::whyNot();
    if (QTest::currentTestFailed())
        return;
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    Archive ar;
    writePipe(ar.tf);
    earlierResults(ar);
    Windows::unload<dati_cam>();
    Windows::unload<insdati>();
    const QMap<QString, QByteArray> before = pipeFolder(ar.tf);

    const Traced::Run run = Traced::runProbe(QStringLiteral("CalculationTracedProbe"), ar.tf.path(),
                                             ar.tf.file(PipeDir + "00000002.p"), when);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(run.opens() >= 1, qPrintable(run.trace + run.output));
    if (when.isEmpty()) {
        QCOMPARE(run.injected(), 0);
        QCOMPARE(run.messages, QStringList());
        checkHandWorked(ar.tf);
    } else {
        QCOMPARE(run.messages, QStringList{QStringLiteral("0|") + Failed});
        QCOMPARE(pipeFolder(ar.tf), before);
        // The calculation opens the origin's ".p" once: it fails, and no
        // second open reads it.
        QCOMPARE(run.opens(), 1);
        QCOMPARE(run.injected(), 1);
    }
}

QLM_REGISTER_TEST(TestCalculationFailedOpen)
QLM_REGISTER_PROBE(CalculationTracedProbe)
#include "tst_calculationfailedopen.moc"
