#pragma once
// The machine's drives, for the folder choosers: the list of them, and a
// look at one of them when the operator picks it.
//
// Neither may freeze a window. Asking a mount point anything (its size,
// its folders, whether it is there) can block in the kernel for good when
// it is a network share or a FUSE mount whose server no longer answers,
// and no signal ends such a wait. So the list is the text of the mount
// table, which the kernel writes without asking the mounts; and a drive is
// looked at in another process while the window waits a short while, its
// event loop running.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace Drives {

// The drives of a mount table in the form of /proc/self/mounts (a line per
// mount: device, mount point, type, options, two numbers; a blank, tab,
// line feed or backslash in a name written as "\040", "\011", "\012",
// "\134"): the mount points, without the kernel's own file systems
// (proc, sysfs, cgroup …), read-only images (squashfs) and the system's
// runtime folders (/proc, /sys, /dev, /run but /run/media). Each once,
// sorted without regard to letter case, with "/" always among them.
QStringList fromMountTable(const QByteArray &table);

// The drives of this machine, from its mount table; no drive is touched.
QStringList list();

// The drive of `drives` that holds `folder` (an absolute path): the
// longest one above it or equal to it; "/" when none is.
QString driveOf(const QString &folder, const QStringList &drives);

// How long a window waits for a drive to answer.
inline constexpr std::chrono::milliseconds kAnswerWait{2000};

// Whether `folder` is a folder that can be read. The calling thread's
// event loop runs while it waits, for `wait` at most: a drive that has
// not answered by then counts as one that cannot be read, and its look is
// left behind.
bool answers(const QString &folder, std::chrono::milliseconds wait = kAnswerWait);

// A look at a folder: calls `done` on the calling thread with whether the
// folder can be read, or never, when the look never ends.
using Done = std::function<void(bool readable)>;
using Look = std::function<void(const QString &folder, Done done)>;

// The real look, in a child process (see drives.cpp for why).
void lookInChild(const QString &folder, Done done);

} // namespace Drives

namespace DrivesSeam {
// While scripted, list() gives the drives set here ({"/"} at first) and
// answers() looks through the look set here (at first one that looks at
// the folder at once, in this process): no test depends on the machine's
// mounts. unscript() gives back the mount table and lookInChild.
void script();
void unscript();
void setDrives(const QStringList &drives);
void setLook(Drives::Look look);
} // namespace DrivesSeam
