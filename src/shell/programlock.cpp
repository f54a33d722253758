#include "shell/programlock.h"

#include "common/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {
// A lock file that names no program is one whose writing was cut short (a
// power cut leaves it empty); a starting program writes its own within
// this time.
constexpr qint64 unnamedLockSeconds = 10;
} // namespace

ProgramLock::ProgramLock(const QString &programFolder)
    : lock_(joinPath(programFolder, fileName()))
{
    // A program keeps its folder for as long as it runs, however long that
    // is: only a lock whose program is gone is taken over.
    lock_.setStaleLockTime(0);
}

QString ProgramLock::fileName()
{
    return QStringLiteral("varnok.lock");
}

ProgramLock::Outcome ProgramLock::take()
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (lock_.tryLock(0))
            return Outcome::Taken;
        if (lock_.error() != QLockFile::LockFailedError)
            return Outcome::NoLock;
        QString app;
        if (lock_.getLockInfo(&holderPid_, &holderHost_, &app))
            return Outcome::Held;
        const QFileInfo file(lock_.fileName());
        const QDateTime written = file.lastModified();
        if (written.isValid()
            && qAbs(written.secsTo(QDateTime::currentDateTime())) < unnamedLockSeconds)
            break;
        lock_.removeStaleLockFile();
    }
    holderPid_ = 0;
    holderHost_.clear();
    return Outcome::Held;
}

QString archiveOpenMessage(const QString &programFolder, const QString &host, qint64 pid)
{
    const QString who = pid > 0 ? QStringLiteral("on %1, process %2").arg(host).arg(pid)
                                : QStringLiteral("by a program that is starting");
    return QStringLiteral("The archive is already open %1.\n\nOnly one program at a time may work "
                          "on the archive in %2: this one ends.")
        .arg(who, QDir::toNativeSeparators(programFolder));
}
