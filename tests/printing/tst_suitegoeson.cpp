// The test executable itself: a page text that is missing fails one
// comparison and the classes after it still run; a crash ends the
// executable at once with one report, also when it comes in a class after
// the first. Each runs this executable again as a child on classes made to
// fail or crash, which run only when named.
#include "pagefixture.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace pagetest;

namespace {

// A class that passes, before and after the others.
class ProbeFirst : public QObject {
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
};

// The legend's first date looked for 0.01 cm below where the page prints
// it: the comparison fails, naming the place, and the class goes on.
class ProbeMissingText : public QObject {
    Q_OBJECT
private slots:
    void legendDate()
    {
        PagePipe pipe;
        RecordingCanvas canvas;
        QVERIFY(pageProcedure(GraphPage::StampaGraficiNorm)(canvas, pipe.input(GraphOption::Cumulative)));
        QCOMPARE(textAt(canvas, 11.0, 24.8), PagePipe::date(2));
        QCOMPARE(textAt(canvas, 11.0, 24.81), PagePipe::date(2));
    }
    void nextFunction() { QVERIFY(true); }
};

// A read through an address no object has, as a missing text once was.
class ProbeCrash : public QObject {
    Q_OBJECT
private slots:
    void crashes()
    {
        volatile quintptr nowhere = 0x38;
        const int value = *reinterpret_cast<const volatile int *>(nowhere);
        QCOMPARE(value, 0);
    }
};

class ProbeLast : public QObject {
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
};

struct Run {
    bool finished = false;
    bool crashed = false;
    int exitCode = 0;
    QString output;
};

// This executable on the named classes, stdout and stderr together; a run
// that has not ended within two minutes is killed.
Run runClasses(const QStringList &classes)
{
    QStringList args;
    for (const QString &c : classes)
        args << QStringLiteral("-class") << c;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), args);
    Run run;
    run.finished = child.waitForStarted() && child.waitForFinished(120000);
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.crashed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAll());
    return run;
}

} // namespace

class TestSuiteGoesOn : public QObject {
    Q_OBJECT

private slots:
    void missingTextFailsOneComparison();
    void crashEndsTheRunAtOnce();
};

void TestSuiteGoesOn::missingTextFailsOneComparison()
{
    const Run run = runClasses({QStringLiteral("ProbeFirst"), QStringLiteral("ProbeMissingText"),
                                QStringLiteral("ProbeLast")});
    QVERIFY2(run.finished && !run.crashed, qPrintable(run.output));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output.count(QLatin1String("FAIL!  :")), 1);
    QVERIFY2(run.output.contains(QLatin1String("FAIL!  : ProbeMissingText::legendDate()")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QLatin1String("<no text at (11, 24.81)>")), qPrintable(run.output));
    QVERIFY2(run.output.contains(QLatin1String("PASS   : ProbeMissingText::nextFunction()")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QLatin1String("PASS   : ProbeLast::passes()")),
             qPrintable(run.output));
    QCOMPARE(run.output.count(QLatin1String("Totals:")), 3);
}

void TestSuiteGoesOn::crashEndsTheRunAtOnce()
{
    const Run run = runClasses(
        {QStringLiteral("ProbeFirst"), QStringLiteral("ProbeCrash"), QStringLiteral("ProbeLast")});
    QVERIFY2(run.finished, "the crashed run was still going after two minutes");
    QVERIFY2(run.crashed || run.exitCode != 0, qPrintable(run.output));
    QVERIFY2(run.output.contains(QLatin1String("PASS   : ProbeFirst::passes()")),
             qPrintable(run.output));
    // One report of the signal, naming the test function it hit.
    QCOMPARE(run.output.count(QLatin1String("Received signal 11")), 1);
    QVERIFY2(run.output.contains(QLatin1String("crashes function time")), qPrintable(run.output));
    QVERIFY(!run.output.contains(QLatin1String("ProbeLast")));
}

QLM_REGISTER_PROBE(ProbeFirst)
QLM_REGISTER_PROBE(ProbeMissingText)
QLM_REGISTER_PROBE(ProbeCrash)
QLM_REGISTER_PROBE(ProbeLast)
QLM_REGISTER_TEST(TestSuiteGoesOn)
#include "tst_suitegoeson.moc"
