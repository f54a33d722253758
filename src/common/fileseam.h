#pragma once
// The test seam of the program's file-system steps (safewrite.h,
// folderlisting.h): a step that fails with a given errno value, or a
// program killed just before a step. The steps ask it before they run.
namespace SafeWriteSeam {
enum class Step { Open, Write, Fsync, Close, Rename, Remove, MakeFolder, RemoveFolder, List, Link };
// The nth step of that kind from now fails with the errno value err.
void failAt(Step step, int err, int nth = 1);
// The nth step of that kind from now and every later one fail with err, as
// on a disk that stays full.
void failFrom(Step step, int err, int nth = 1);
// The program is killed just before the nth step of that kind from now:
// that step and every later step are not done, and nothing is cleaned up,
// as after a kill -9. The failing calls return error 75.
void killAt(Step step, int nth = 1);
// Whether the kill set by killAt() has happened.
bool killed();
// How many steps of that kind have run since the last reset (to walk every
// kill point of an operation).
int count(Step step);
void reset();
} // namespace SafeWriteSeam

// Run by each step before it is taken: 0 to go on, or the errno value the
// step fails with (ECANCELED once the program counts as killed).
int fileSeamCheck(SafeWriteSeam::Step step);
