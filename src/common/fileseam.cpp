/*
 * Keeps one process-wide Seam of faults, kill points, step counts, name rules and done steps: the
 * SafeWriteSeam functions set it, and the file-system steps query it through fileSeamCheck,
 * fileSeamReadCheck and fileSeamNameCheck and report to it through fileSeamDone. A kill latches:
 * once set, every later fileSeamCheck returns ECANCELED without counting. The run number lives
 * outside the Seam, so reset() can replace the whole state and still advance it.
 */
#include "common/fileseam.h"

#include <QDir>

#include <cerrno>

using Step = SafeWriteSeam::Step;

namespace {

// Read must stay the last Step: every array below holds one slot per kind up to it.
constexpr int kStepKinds = int(Step::Read) + 1;

struct Seam {
    int failErrno[kStepKinds] = {};
    int failIn[kStepKinds] = {};  // the step fails when this reaches 1
    bool failOn[kStepKinds] = {}; // and every later one too
    int killIn[kStepKinds] = {};
    bool killed = false;
    int counts[kStepKinds] = {};
    bool fat = false;
    QString readsOf; // cleaned; empty: every file
    bool recording = false;
    bool skipSyncs = false;
    QList<SafeWriteSeam::DoneStep> done;
};

Seam &seam()
{
    static Seam s;
    return s;
}

// Kept apart from the seam's state, which reset() makes anew.
int &run()
{
    static int r = 0;
    return r;
}

// A fault set for the step (counted already): its errno value, or 0.
int faultOf(Seam &s, int k)
{
    // failIn counts down and 0 means no fault: failAt(Open, err, 3) goes 3→2, 2→1, then 1→0 on the
    // third open, which fails with err; under failFrom it is set back to 1, so the next decrement
    // hits 0 again and every later step fails.
    if (s.failIn[k] > 0 && --s.failIn[k] == 0) {
        if (s.failOn[k])
            s.failIn[k] = 1;
        return s.failErrno[k];
    }
    return 0;
}

} // namespace

int fileSeamCheck(Step step)
{
    Seam &s = seam();
    const int k = int(step);
    if (s.killed)
        return ECANCELED;
    // Counted before the kill test, so count() includes the killed step but no later one.
    ++s.counts[k];
    if (s.killIn[k] > 0 && --s.killIn[k] == 0) {
        s.killed = true;
        return ECANCELED;
    }
    return faultOf(s, k);
}

int fileSeamReadCheck(Step step, const QString &path)
{
    Seam &s = seam();
    // Opens and reads of any other file are neither counted nor faulted.
    if (!s.readsOf.isEmpty() && QDir::cleanPath(path) != s.readsOf)
        return 0;
    ++s.counts[int(step)];
    return faultOf(s, int(step));
}

void fileSeamDone(Step step, const QString &path, const QString &to, QByteArrayView bytes)
{
    Seam &s = seam();
    if (s.recording)
        s.done.append({step, path, to, bytes.toByteArray()});
}

bool fileSeamSkipsSyncs()
{
    return seam().skipSyncs;
}

int fileSeamRun()
{
    return run();
}

int fileSeamNameCheck(Step step, const QString &path)
{
    if (!seam().fat)
        return 0;
    // Under FAT rules a second name is refused outright, before its name is looked at.
    if (step == Step::Link)
        return EPERM;
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A path ending in '/' leaves an empty last name.
    if (name.isEmpty())
        return EINVAL;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127)
            return EINVAL;
        switch (u) {
        case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
            return EINVAL;
        default:
            break;
        }
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return EINVAL;
    return 0;
}

namespace SafeWriteSeam {
void fatNames(bool on)
{
    seam().fat = on;
}
void failAt(Step step, int err, int nth)
{
    seam().failErrno[int(step)] = err;
    seam().failIn[int(step)] = nth;
    // Clears a failOn left by an earlier failFrom, so the fault fires once.
    seam().failOn[int(step)] = false;
}
void failFrom(Step step, int err, int nth)
{
    failAt(step, err, nth);
    seam().failOn[int(step)] = true;
}
void killAt(Step step, int nth)
{
    seam().killIn[int(step)] = nth;
}
bool killed()
{
    return seam().killed;
}
int count(Step step)
{
    return seam().counts[int(step)];
}
void readsOf(const QString &path)
{
    seam().readsOf = path.isEmpty() ? QString() : QDir::cleanPath(path);
}
void recordSteps(bool on)
{
    seam().recording = on;
}
QList<DoneStep> recordedSteps()
{
    return seam().done;
}
void skipSyncs(bool on)
{
    seam().skipSyncs = on;
}
void newRun()
{
    ++run();
}
void reset()
{
    // The fresh Seam drops all state, while run(), kept outside it, still advances.
    seam() = Seam();
    newRun();
}
} // namespace SafeWriteSeam
