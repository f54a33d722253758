#include "common/safewrite.h"

#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/partfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

using Step = SafeWriteSeam::Step;

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

int failure(int err)
{
    const int n = errorFromErrno(err);
    return n ? n : Err::PathFileAccess;
}

// Makes a rename in a folder last across a power cut. Best effort: some
// file systems do not sync folders.
void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Writes bytes whole into a new file at path (made or emptied). Every write,
// the fsync and the close are checked; on failure the file is removed.
int writeWhole(const QString &path, const QByteArray &bytes)
{
    int fd = -1;
    int e = fileSeamCheck(Step::Open);
    if (!e) {
        fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            e = errno;
    }
    if (e) {
        // The folder is there (checked before): a file that cannot be made
        // in it is an access failure, unless the disk is full.
        return e == ENOSPC || e == EDQUOT ? failure(e) : Err::PathFileAccess;
    }
    int err = 0;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0 && !err) {
        if (const int e = fileSeamCheck(Step::Write)) {
            err = e;
            break;
        }
        const auto n = ::write(fd, data, size_t(std::min<qsizetype>(left, 1 << 20)));
        if (n < 0) {
            if (errno != EINTR)
                err = errno;
            continue;
        }
        if (n == 0) {
            err = ENOSPC;
            break;
        }
        data += n;
        left -= n;
    }
    if (!err) {
        if (const int e = fileSeamCheck(Step::Fsync))
            err = e;
        else if (::fsync(fd) != 0)
            err = errno;
    }
    // The close is checked too: some file systems report a failed write
    // only here.
    if (const int e = fileSeamCheck(Step::Close)) {
        ::close(fd);
        if (!err)
            err = e;
    } else if (::close(fd) != 0 && !err) {
        err = errno;
    }
    if (!err) {
        // Belt and braces: a file shorter than what was written never
        // takes the place of another.
        struct stat st;
        if (::stat(native(path).constData(), &st) != 0 || qint64(st.st_size) != bytes.size())
            err = ENOSPC;
    }
    if (err) {
        removeFile(path);
        return failure(err);
    }
    return 0;
}

QString newName(const QString &path)
{
    return partFilePath(path);
}

// The checks every writer makes before it writes: the folder exists and
// the name is not a folder.
int checkTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return Err::PathNotFound;
    if (info.isDir())
        return Err::PathFileAccess;
    return 0;
}

constexpr QLatin1String kJournalMark("committed files");

// The names a journal lists, one a line (UTF-8); empty when it cannot be
// read, with the error number in *err.
QStringList journalLines(const QString &journal, int *err = nullptr)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) {
        if (err)
            *err = errorFromFileError(f.error(), journal);
        return {};
    }
    QStringList lines;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (!l.isEmpty())
            lines << QString::fromUtf8(l);
    }
    if (err)
        *err = f.error() == QFileDevice::NoError ? 0 : errorFromFileError(f.error(), journal);
    return lines;
}

} // namespace

int removeFile(const QString &path)
{
    if (const int e = fileSeamCheck(Step::Remove))
        return failure(e);
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        return failure(errno);
    return 0;
}

int renameFile(const QString &from, const QString &to)
{
    if (const int e = fileSeamCheck(Step::Rename))
        return failure(e);
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return failure(errno);
    return 0;
}

int makeFolder(const QString &path)
{
    if (const int e = fileSeamCheck(Step::MakeFolder))
        return failure(e);
    if (::mkdir(native(path).constData(), 0777) != 0)
        return errno == EEXIST ? Err::PathFileAccess : failure(errno);
    return 0;
}

int removeFolder(const QString &path)
{
    if (const int e = fileSeamCheck(Step::RemoveFolder))
        return failure(e);
    // rmdir never follows a link: a link is no folder to it.
    if (::rmdir(native(path).constData()) != 0)
        return errno == ENOTEMPTY || errno == EEXIST ? Err::PathFileAccess : failure(errno);
    return 0;
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

int writeFileSafely(const QString &path, const QByteArray &bytes)
{
    if (const int err = checkTarget(path))
        return err;
    const QString fresh = newName(path);
    if (const int err = writeWhole(fresh, bytes))
        return err;
    // The new content is on disk before the rename: whatever happens, the
    // name stands for the old file or for the whole new one.
    if (const int err = renameFile(fresh, path)) {
        removeFile(fresh);
        return err;
    }
    return 0;
}

int copyFileSafely(const QString &from, const QString &to, const QByteArray &bytes)
{
    if (const int err = checkTarget(to))
        return err;
    if (QFileInfo::exists(to))
        if (const int err = removeFile(to))
            return err;
    if (const int e = fileSeamCheck(Step::Link))
        return failure(e);
    if (::link(native(from).constData(), native(to).constData()) == 0)
        return 0;
    return writeFileSafely(to, bytes);
}

int writeFilesTogether(const QString &journal, const QList<FileContent> &files)
{
    // Under any other name the journal would not be known for one, and
    // the group could not be finished after a kill.
    if (!isJournalFileName(QFileInfo(journal).fileName()))
        return Err::PathFileAccess;
    for (const FileContent &f : files)
        if (const int err = checkTarget(f.path))
            return err;
    // A group left half done by an earlier run comes first.
    if (const int err = finishGroupWrite(journal))
        return err;

    auto dropNew = [&files](qsizetype upTo) {
        for (qsizetype i = 0; i < upTo; ++i)
            removeFile(newName(files.at(i).path));
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (const int err = writeWhole(newName(files.at(i).path), files.at(i).bytes)) {
            dropNew(i);
            return err;
        }
    }
    // The commit: the journal names the files, by name in their folder.
    QStringList lines{kJournalMark};
    for (const FileContent &f : files)
        lines << QFileInfo(f.path).fileName();
    QString text;
    for (const QString &l : lines)
        text += l + QStringLiteral("\r\n");
    if (const int err = writeFileSafely(journal, text.toUtf8())) {
        dropNew(files.size());
        return err;
    }
    // From here the group is committed: what is not done now is done by
    // the next finishGroupWrite().
    return finishGroupWrite(journal);
}

namespace {
// Renames the part files of the files a journal lists over those files, and
// removes the journal. partOf gives the part file of a listed file, and
// only the names that `belongs` accepts are touched.
int finishJournal(const QString &journal, const std::function<QString(const QString &)> &partOf,
                  const std::function<bool(const QString &)> &belongs)
{
    int readErr = 0;
    const QStringList lines = journalLines(journal, &readErr);
    if (readErr)
        return readErr;
    if (lines.isEmpty() || lines.first() != kJournalMark) {
        // Nothing to finish. A journal's name is the program's own, and
        // such a file goes; under any other name it is left alone.
        return isJournalFileName(QFileInfo(journal).fileName()) ? removeFile(journal) : 0;
    }
    const QString folder = folderOf(journal);
    int first = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString name = lines.at(i);
        if (!belongs(name))
            continue;
        const QString target = folder + QLatin1Char('/') + name;
        const QString fresh = partOf(target);
        if (!QFileInfo::exists(fresh))
            continue; // already in place
        if (const int err = renameFile(fresh, target); err && !first)
            first = err;
    }
    if (first)
        return first;
    syncFolder(folder);
    if (const int err = removeFile(journal))
        return err;
    syncFolder(folder);
    return 0;
}

// The journal under which earlier versions of the program committed the
// results of a calculation: "<8-digit base name>.commit", its part files
// "<name>.new". Only a file that holds the journal's own first line is one,
// and only the files of its measurement are completed.
bool isEarlierJournalName(const QString &name)
{
    if (name.size() != 15 || !name.endsWith(QLatin1String(".commit")))
        return false;
    for (qsizetype i = 0; i < 8; ++i)
        if (name.at(i).unicode() < '0' || name.at(i).unicode() > '9')
            return false;
    return true;
}

int finishEarlierJournal(const QString &journal)
{
    const QString base = QFileInfo(journal).fileName().left(8) + QLatin1Char('.');
    return finishJournal(
        journal, [](const QString &target) { return target + QStringLiteral(".new"); },
        [&base](const QString &name) {
            return name.startsWith(base) && name.size() > base.size() && isValidArchiveName(name);
        });
}

} // namespace

int removePartFolder(const QString &folder)
{
    const FolderListing inside(folder);
    if (!inside.ok())
        return inside.error();
    for (const QStringList *names : {&inside.names(), &inside.leftovers()}) {
        for (const QString &name : *names) {
            const QString path = folder + QLatin1Char('/') + name;
            if (inside.isFolder(name) && !isLink(path))
                continue;
            if (const int err = removeFile(path))
                return err;
        }
    }
    return removeFolder(folder);
}

int finishGroupWrite(const QString &journal)
{
    if (!QFileInfo::exists(journal))
        return 0;
    return finishJournal(journal, newName,
                         [](const QString &name) { return isValidArchiveName(name); });
}

bool hasInterruptedWrites(const FolderListing &listing)
{
    if (!listing.leftovers().isEmpty())
        return true;
    // A pipe folder may hold many thousands of names: the test looks at
    // the length first.
    for (const QString &name : listing.names())
        if (isEarlierJournalName(name))
            return true;
    return false;
}

int finishInterruptedWrites(const FolderListing &listing)
{
    if (!hasInterruptedWrites(listing))
        return 0;
    const QString folder = listing.folder();
    auto at = [&folder](const QString &name) { return folder + QLatin1Char('/') + name; };
    int first = 0;
    auto keep = [&first](int err) {
        if (err && !first)
            first = err;
    };

    // Committed groups first: their part files are theirs to finish.
    for (const QString &name : listing.names())
        if (isEarlierJournalName(name) && !listing.isFolder(name))
            keep(finishEarlierJournal(at(name)));
    QSet<QString> pending;
    for (const QString &name : listing.leftovers()) {
        if (!isJournalFileName(name) || listing.isFolder(name))
            continue;
        const int err = finishGroupWrite(at(name));
        keep(err);
        // A journal that could not be finished stays, and so do its files.
        if (err)
            for (const QString &l : journalLines(at(name)))
                pending.insert(partFileName(l));
    }
    // Every other part file is a write that never took its file's place.
    for (const QString &name : listing.leftovers()) {
        if (!isPartFileName(name) || pending.contains(name))
            continue;
        const QString path = at(name);
        if (listing.isFolder(name) && !isLink(path))
            keep(removePartFolder(path));
        else
            keep(removeFile(path));
    }
    syncFolder(folder);
    return first;
}

int finishInterruptedWritesIn(FolderListing &listing)
{
    if (!hasInterruptedWrites(listing))
        return 0;
    const int err = finishInterruptedWrites(listing);
    listing = FolderListing(listing.folder());
    return err;
}
