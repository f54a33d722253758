#include "common/fileseam.h"

#include <cerrno>

using Step = SafeWriteSeam::Step;

namespace {

constexpr int kStepKinds = 10;

struct Seam {
    int failErrno[kStepKinds] = {};
    int failIn[kStepKinds] = {};  // the step fails when this reaches 1
    bool failOn[kStepKinds] = {}; // and every later one too
    int killIn[kStepKinds] = {};
    bool killed = false;
    int counts[kStepKinds] = {};
};

Seam &seam()
{
    static Seam s;
    return s;
}

} // namespace

int fileSeamCheck(Step step)
{
    Seam &s = seam();
    const int k = int(step);
    if (s.killed)
        return ECANCELED;
    ++s.counts[k];
    if (s.killIn[k] > 0 && --s.killIn[k] == 0) {
        s.killed = true;
        return ECANCELED;
    }
    if (s.failIn[k] > 0 && --s.failIn[k] == 0) {
        if (s.failOn[k])
            s.failIn[k] = 1;
        return s.failErrno[k];
    }
    return 0;
}

namespace SafeWriteSeam {
void failAt(Step step, int err, int nth)
{
    seam().failErrno[int(step)] = err;
    seam().failIn[int(step)] = nth;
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
void reset()
{
    seam() = Seam();
}
} // namespace SafeWriteSeam
