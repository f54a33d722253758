/*
 * Runs this same test executable as a child under strace to count, or make fail, its opens of one
 * file. whyNot does a trial traced run that starts no class and tells whether tracing works on
 * this machine. runProbe starts a probe class through strace and passes it a folder and a report
 * path in two environment variables. Inside the child, probeFolder reads the folder and
 * reportMessages writes the message boxes it saw to the report. Back in the parent, runProbe
 * gathers the exit code, the output, the trace text and those messages into a Run, and opens and
 * injected count within the trace.
 */
#include "tracedrun.h"

#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// runProbe sets these in the child's environment; probeFolder and reportMessages read them there.
const char *const kFolderVariable = "QLM_PROBE_FOLDER";
const char *const kReportVariable = "QLM_PROBE_REPORT";

QString strace()
{
    return QStandardPaths::findExecutable(QStringLiteral("strace"));
}

// The environment of a traced process: windows offscreen, as in the suite,
// and leak checking off, since the leak checker of a sanitized build
// cannot work in a process being traced.
QProcessEnvironment tracedEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Appended after a ':' so sanitizer options already set are kept.
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    if (!asan.isEmpty())
        asan += QLatin1Char(':');
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan + QStringLiteral("detect_leaks=0"));
    return env;
}

// Waits for a process to end; a hang is ended by the suite's own timeout.
void finish(QProcess &p)
{
    p.closeWriteChannel();
    // A timeout of -1 waits without limit.
    p.waitForFinished(-1);
}

} // namespace

namespace Traced {

QString whyNot()
{
    const QString program = strace();
    if (program.isEmpty()) {
        // Marks the current test failed and also returns the reason.
        QTest::qFail("strace is not installed (tools/test installs it)", __FILE__, __LINE__);
        return QStringLiteral("strace is not installed");
    }
    // The trial: this executable, running no test at all, traced.
    QProcess p;
    p.setProcessEnvironment(tracedEnvironment());
    // trace=none still needs ptrace, and a -class that matches no entry runs nothing, so exit code
    // 0 proves that tracing alone works.
    p.start(program, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                      QStringLiteral("/dev/null"), QStringLiteral("-e"), QStringLiteral("trace=none"),
                      QCoreApplication::applicationFilePath(), QStringLiteral("-class"),
                      QStringLiteral("NoClassOfThisName")});
    finish(p);
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // A permission refusal means this machine forbids tracing; it is returned as a reason to skip,
    // while any other failure also fails the test.
    if (err.contains(QLatin1String("ptrace"), Qt::CaseInsensitive)
        || err.contains(QLatin1String("Operation not permitted")))
        return QStringLiteral("strace cannot trace here: ") + err.trimmed();
    QTest::qFail(qPrintable(QStringLiteral("the trial run of strace failed: ") + err), __FILE__,
                 __LINE__);
    return QStringLiteral("the trial run of strace failed");
}

int Run::opens() const
{
    int n = 0;
    // Only calls on the -P path are traced, so each line holding "openat(" is one open of that
    // file, child threads included.
    for (const QString &line : trace.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("openat(")))
            ++n;
    return n;
}

int Run::injected() const
{
    // strace marks every call it made fail with "(INJECTED)".
    return int(trace.count(QLatin1String("(INJECTED)")));
}

Run runProbe(const QString &probeClass, const QString &folder, const QString &file,
             const QString &when)
{
    Run run;
    // The scratch folder is removed on return, after the trace and report are read.
    QTemporaryDir scratch;
    const QString traceFile = scratch.filePath(QStringLiteral("trace"));
    const QString report = scratch.filePath(QStringLiteral("report"));
    QStringList args{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), traceFile,
                     QStringLiteral("-e"), QStringLiteral("trace=openat")};
    // when takes strace's when= syntax: "2" fails only the second open of the file with EIO, and
    // "2+" fails that open and every later one.
    if (!when.isEmpty())
        args << QStringLiteral("-e") << QStringLiteral("inject=openat:error=EIO:when=") + when;
    args << QStringLiteral("-P") << file << QCoreApplication::applicationFilePath()
         << QStringLiteral("-class") << probeClass;
    QProcessEnvironment env = tracedEnvironment();
    env.insert(QLatin1String(kFolderVariable), folder);
    env.insert(QLatin1String(kReportVariable), report);
    QProcess p;
    p.setProcessEnvironment(env);
    // Merged, so output holds both the test's log and its errors.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(strace(), args);
    finish(p);
    // strace passes on the child's exit, so a child that crashed gives -1.
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.output = QString::fromLocal8Bit(p.readAll());
    QFile t(traceFile);
    if (t.open(QIODevice::ReadOnly))
        run.trace = QString::fromLocal8Bit(t.readAll());
    QFile r(report);
    if (r.open(QIODevice::ReadOnly))
        run.messages = QString::fromUtf8(r.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

QString probeFolder()
{
    return qEnvironmentVariable(kFolderVariable);
}

void reportMessages()
{
    QFile r(qEnvironmentVariable(kReportVariable));
    // If the open fails, QVERIFY returns and the report stays absent, so runProbe finds no
    // messages.
    QVERIFY(r.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const MsgBoxSeam::Shown &m : MsgBoxSeam::shown()) {
        QString text = m.text;
        // Newlines are escaped so each message stays one line, since runProbe splits the report on
        // newlines.
        text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        r.write((QString::number(m.style) + QLatin1Char('|') + text + QLatin1Char('\n')).toUtf8());
    }
}

} // namespace Traced
