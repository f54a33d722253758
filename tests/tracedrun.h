#pragma once
// A test class of this test executable run again as a process of its own
// under strace, the system-call tracer, which makes the opens of one file
// fail with a device error (EIO): how the real program meets a share or a
// device that fails, with no seam of the program's own in the way. The
// tracer follows that one file only, so which open fails is counted in the
// program's own opens of it, the same on every machine.
//
// The class run that way is a probe (QLM_REGISTER_PROBE): it reads its
// program folder with probeFolder(), does what the operator does, and
// leaves what the operator was told with reportMessages().
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Traced {

// Empty when strace can trace a process here; otherwise why it cannot
// (ptrace not permitted), found by a trial run, for QSKIP. A strace that
// is missing, or a trial that fails for another reason, fails the test.
QString whyNot();

struct Run {
    int exitCode = -1;
    QString output;       // what the probe wrote on stdout and stderr
    QString trace;        // the tracer's lines: the opens of the file
    QStringList messages; // the probe's report: one "style|text" a message
    // Opens of the file the trace shows, and how many of them failed by
    // injection.
    int opens() const;
    int injected() const;
};

// Runs `probeClass` of this executable on the program folder `folder`,
// under strace following the file at `file`: `when` is strace's when= of
// the failing opens ("2": the second open of the file, "2+": the second
// and every later one); empty, none fails.
Run runProbe(const QString &probeClass, const QString &folder, const QString &file,
             const QString &when);

// In the probe: the program folder it was given.
QString probeFolder();
// In the probe: every message shown so far (MsgBoxSeam) into the report.
void reportMessages();

} // namespace Traced
