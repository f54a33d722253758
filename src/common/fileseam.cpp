#include "common/fileseam.h"

#include <cerrno>

using Step = SafeWriteSeam::Step;

namespace {

constexpr int kStepKinds = 10;

struct Seam {
    int failErrno[kStepKinds] = {};
    int failIn[kStepKinds] = {};  // the step fails when this reaches 1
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
    if (s.failIn[k] > 0 && --s.failIn[k] == 0)
        return s.failErrno[k];
    return 0;
}

namespace SafeWriteSeam {
void failAt(Step step, int err, int nth)
{
    seam().failErrno[int(step)] = err;
    seam().failIn[int(step)] = nth;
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
