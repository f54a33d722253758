#include "common/safewrite.h"

#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/folderlisting.h"
#include "common/archivenames.h"
#include "common/readfile.h"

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

// Makes a rename in a folder last across a power cut. Best effort: some
// file systems do not sync folders.
void syncFolder(const QString &folder)
{
    if (fileSeamCheck(Step::SyncFolder))
        return;
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
        fileSeamDone(Step::SyncFolder, folder);
    }
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Writes bytes whole into a new file at path (made or emptied: a writer
// takes over the part file of the very file it writes, which only a write
// of that file cut short can have left). Every write, the fsync and the
// close are checked; on failure the file is removed.
int writeWhole(const QString &path, const QByteArray &bytes)
{
    int fd = -1;
    int e = fileSeamCheck(Step::Open);
    if (!e)
        e = fileSeamNameCheck(Step::Open, path);
    if (!e) {
        fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            e = errno;
        else
            fileSeamDone(Step::Open, path);
    }
    if (e)
        return errorFromErrno(e, FileCall::MakeFile); // the folder is there (checked before)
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
        fileSeamDone(Step::Write, path, {}, QByteArrayView(data, n));
        data += n;
        left -= n;
    }
    if (!err) {
        if (const int e = fileSeamCheck(Step::Fsync))
            err = e;
        else if (::fsync(fd) != 0)
            err = errno;
        else
            fileSeamDone(Step::Fsync, path);
    }
    // The close is checked too: some file systems report a failed write
    // only here.
    if (const int e = fileSeamCheck(Step::Close)) {
        ::close(fd);
        if (!err)
            err = e;
    } else if (::close(fd) != 0 && !err) {
        err = errno;
    } else {
        fileSeamDone(Step::Close, path);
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
        return errorFromErrno(err);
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

// A journal's first line: the group it names is committed (its part files
// are to take their files' places), or is still being written (its part
// files are the program's own and go).
constexpr QLatin1String kJournalMark("committed files");
constexpr QLatin1String kPendingMark("files being written");

QByteArray journalText(QLatin1String mark, const QList<FileContent> &files)
{
    QString text = mark + QStringLiteral("\r\n");
    for (const FileContent &f : files)
        text += QFileInfo(f.path).fileName() + QStringLiteral("\r\n");
    return text.toUtf8();
}

// The names a journal lists, one a line (UTF-8), its mark line first;
// empty when it cannot be read, with the error number in *err.
QStringList journalLines(const QString &journal, int *err)
{
    QByteArray bytes;
    *err = readWholeFile(journal, bytes);
    QStringList lines;
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (!l.isEmpty())
            lines << QString::fromUtf8(l);
    }
    return lines;
}

// What a path is, not following a link: -1 nothing there, else its size
// when it is a plain file; *kind says which.
enum class Kind { None, File, Folder, Other };
Kind kindOf(const QString &path, qint64 *size = nullptr)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return Kind::None;
    if (size)
        *size = qint64(st.st_size);
    if (S_ISREG(st.st_mode))
        return Kind::File;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return Kind::Other;
}

} // namespace

int removeFile(const QString &path)
{
    if (const int e = fileSeamCheck(Step::Remove))
        return errorFromErrno(e);
    if (::unlink(native(path).constData()) != 0)
        return errno == ENOENT ? 0 : errorFromErrno(errno);
    fileSeamDone(Step::Remove, path);
    return 0;
}

int renameFile(const QString &from, const QString &to)
{
    int e = fileSeamCheck(Step::Rename);
    if (!e)
        e = fileSeamNameCheck(Step::Rename, to);
    if (e)
        return errorFromErrno(e);
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return errorFromErrno(errno);
    fileSeamDone(Step::Rename, from, to);
    return 0;
}

int makeFolder(const QString &path)
{
    int e = fileSeamCheck(Step::MakeFolder);
    if (!e)
        e = fileSeamNameCheck(Step::MakeFolder, path);
    if (!e && ::mkdir(native(path).constData(), 0777) != 0)
        e = errno;
    if (!e)
        fileSeamDone(Step::MakeFolder, path);
    return e ? errorFromErrno(e, FileCall::MakeFolder) : 0;
}

int removeFolder(const QString &path)
{
    int e = fileSeamCheck(Step::RemoveFolder);
    // rmdir never follows a link: a link is no folder to it.
    if (!e && ::rmdir(native(path).constData()) != 0)
        e = errno;
    if (!e)
        fileSeamDone(Step::RemoveFolder, path);
    return e ? errorFromErrno(e, FileCall::RemoveFolder) : 0;
}

bool isLink(const QString &path)
{
    return QFileInfo(path).isSymLink();
}

int checkFolderTakesFiles(const QString &folder, bool *readOnlyFileSystem)
{
    int e = fileSeamCheck(Step::Access);
    if (!e && ::access(native(folder).constData(), W_OK) != 0)
        e = errno;
    if (readOnlyFileSystem)
        *readOnlyFileSystem = e == EROFS;
    return e ? errorFromErrno(e) : 0;
}

int writeFileSafely(const QString &path, const QByteArray &bytes)
{
    return writeFileSafelyThrough(path, newName(path), bytes);
}

int writeFileSafelyThrough(const QString &path, const QString &fresh, const QByteArray &bytes)
{
    if (const int err = checkTarget(path))
        return err;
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
        return errorFromErrno(e);
    // A file system without second names (FAT, exFAT) gets a copy.
    if (fileSeamNameCheck(Step::Link, to) == 0
        && ::link(native(from).constData(), native(to).constData()) == 0) {
        fileSeamDone(Step::Link, from, to);
        return 0;
    }
    return writeFileSafely(to, bytes);
}

int writeFilesTogether(const QString &journal, const QList<FileContent> &files)
{
    // Under any other name the journal would not be known for one, and
    // the group could not be finished after a kill.
    LeftoverMark mark;
    if (!isJournalFileName(QFileInfo(journal).fileName(), &mark) || mark != LeftoverMark::Current)
        return Err::PathFileAccess;
    for (const FileContent &f : files)
        if (const int err = checkTarget(f.path))
            return err;
    // A group left half done by an earlier run comes first; a file of the
    // journal's name that is none of the program's keeps the name taken.
    if (const int err = finishGroupWrite(journal))
        return err;
    if (kindOf(journal) != Kind::None)
        return Err::PathFileAccess;

    // The journal names the files before any of them is written: from here
    // on, a kill leaves part files that the journal shows to be the
    // program's own, new files among them (a part file with no file beside
    // it would otherwise say nothing of where it came from).
    if (const int err = writeWhole(journal, journalText(kPendingMark, files)))
        return err;
    auto dropNew = [&files, &journal](qsizetype upTo) {
        for (qsizetype i = 0; i < upTo; ++i)
            removeFile(newName(files.at(i).path));
        removeFile(journal);
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (const int err = writeWhole(newName(files.at(i).path), files.at(i).bytes)) {
            dropNew(i);
            return err;
        }
    }
    // The commit: the journal, replaced whole, says the files are written.
    if (const int err = writeFileSafely(journal, journalText(kJournalMark, files))) {
        dropNew(files.size());
        return err;
    }
    // From here the group is committed: what is not done now is done by
    // the next finishGroupWrite().
    return finishGroupWrite(journal);
}

namespace {
// What finishing a folder's leftovers came to: the first failure, and
// whether anything on disk changed.
struct Finished {
    int err = 0;
    bool changed = false;
    void keep(int e)
    {
        if (e && !err)
            err = e;
    }
    void done(int e)
    {
        keep(e);
        changed = changed || e == 0;
    }
};

// Completes or undoes the group of a journal of the program's (a plain
// file named as a journal, which holds a journal's first line):
// committed, its part files are renamed over their files; still being
// written, its part files go; either way the journal goes then. An empty
// journal (cut short before its first line) holds nothing and goes; any
// other file of that name is left as it is. partOf gives the part file of
// a listed file, and only the names that `belongs` accepts are touched.
void finishJournal(const QString &journal, LeftoverMark mark,
                   const std::function<QString(const QString &)> &partOf,
                   const std::function<bool(const QString &)> &belongs, Finished &out)
{
    qint64 size = 0;
    if (kindOf(journal, &size) != Kind::File)
        return;
    const QString folder = folderOf(journal);
    // A commit cut short before its rename: the journal's own part file,
    // beside the journal it was to replace, which says "being written".
    const QString ownPart = folder + QLatin1Char('/')
                            + partFileName(QFileInfo(journal).fileName(), mark);
    if (kindOf(ownPart) == Kind::File)
        out.done(removeFile(ownPart));
    if (size == 0) {
        out.done(removeFile(journal));
        return;
    }
    int readErr = 0;
    const QStringList lines = journalLines(journal, &readErr);
    if (readErr) {
        out.keep(readErr);
        return;
    }
    const bool committed = !lines.isEmpty() && lines.first() == kJournalMark;
    const bool pending = !lines.isEmpty() && lines.first() == kPendingMark
                         && mark == LeftoverMark::Current;
    if (!committed && !pending)
        return; // not one of the program's: left as it is
    int first = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString name = lines.at(i);
        if (!belongs(name))
            continue;
        const QString target = folder + QLatin1Char('/') + name;
        const QString fresh = partOf(target);
        if (kindOf(fresh) != Kind::File)
            continue; // already in place, or never written
        const int err = committed ? renameFile(fresh, target) : removeFile(fresh);
        out.done(err);
        if (err && !first)
            first = err;
    }
    if (first) {
        out.keep(first);
        return; // the journal stays, and with it what it names
    }
    // The renames are made to last before the journal goes, so that after
    // a power cut the files are new or the journal is still there to make
    // them so. Its removal needs no sync of its own: a journal that a power
    // cut brings back names part files that are all gone, and finishing it
    // again only removes it; and the next group's journal, synced before
    // any of its part files is made, takes the removal to disk with it (a
    // file system's journal keeps a folder's changes in their order).
    syncFolder(folder);
    out.done(removeFile(journal));
}

void finishJournal(const QString &journal, LeftoverMark mark, Finished &out)
{
    finishJournal(
        journal, mark,
        [mark](const QString &target) {
            const QFileInfo info(target);
            return info.path() + QLatin1Char('/') + partFileName(info.fileName(), mark);
        },
        [](const QString &name) { return isValidArchiveName(name); }, out);
}

// The journal under which earlier versions of the program committed the
// results of a calculation: "<measurement's base name>.commit", its part
// files named by each file's name and kEarlierPartExt (writtennames.h).
// Only a file that holds the journal's own first line is one, and only the
// files of its measurement are completed.
constexpr QLatin1String kEarlierJournalMark(".commit");

bool isEarlierJournalName(const QString &name)
{
    return name.size() == kBaseNameLength + kEarlierJournalMark.size()
           && name.endsWith(kEarlierJournalMark)
           && isMeasurementBaseName(QStringView(name).chopped(kEarlierJournalMark.size()));
}

void finishEarlierJournal(const QString &journal, Finished &out)
{
    if (kindOf(journal) != Kind::File)
        return;
    const QString base =
        QFileInfo(journal).fileName().chopped(kEarlierJournalMark.size()) + QLatin1Char('.');
    // Under this name an operator's file, of any length, is as likely as a
    // journal: its head alone tells (a shorter file reads as zeros), and
    // only a committed one is touched. One that cannot be read is said,
    // and left as it is.
    QByteArray head;
    if (const int err = readRecordAt(journal, 1, int(kJournalMark.size()), head)) {
        out.keep(err);
        return;
    }
    if (head != QByteArray(kJournalMark.data(), kJournalMark.size()))
        return;
    finishJournal(
        journal, LeftoverMark::Current,
        [](const QString &target) { return target + kEarlierPartExt; },
        [&base](const QString &name) {
            return name.startsWith(base) && name.size() > base.size() && isValidArchiveName(name);
        },
        out);
}

// The file of a new pipe (writtennames.h) that name is, or the part file
// of; none when it is neither.
const NewPipeFile *newPipeFileNamed(const QString &name, LeftoverMark mark)
{
    for (const NewPipeFile &f : kNewPipeFiles)
        if (name == f.name || name == partFileName(f.name, mark))
            return &f;
    return nullptr;
}

// A pipe folder that a new pipe's making left (its part folder): it holds
// nothing but what a new pipe gets, or their part files, all plain files
// (writtennames.h).
bool isPipeBeingMade(const QString &folder, LeftoverMark mark)
{
    const FolderListing inside(folder);
    if (!inside.ok() || !inside.refused().isEmpty())
        return false;
    for (const QStringList *names : {&inside.names(), &inside.leftovers()}) {
        for (const QString &name : *names) {
            qint64 size = 0;
            if (kindOf(folder + QLatin1Char('/') + name, &size) != Kind::File)
                return false;
            const NewPipeFile *f = newPipeFileNamed(name, mark);
            if (!f || size > f->maxSize)
                return false;
            if (f->maxSize > 0) {
                QByteArray bytes;
                if (readWholeFile(folder + QLatin1Char('/') + name, bytes) != 0
                    || bytes.count('\n') > f->maxLineEnds)
                    return false;
            }
        }
    }
    return true;
}

// Whether a listed name is a plain file (found whatever its letter case).
bool holdsFile(const FolderListing &listing, const QString &name)
{
    const QString found = listing.find(name);
    return !found.isEmpty() && kindOf(listing.folder() + QLatin1Char('/') + found) == Kind::File;
}

// Whether the program makes a file of this name anew where it stands
// (writtennames.h): its part file, standing alone, is then the program's.
bool madeAnewHere(WrittenFolder folder, const QString &name, const FolderListing &listing)
{
    const MadeAnew made = madeAnew(folder, name);
    return made.anew && (made.beside.isEmpty() || holdsFile(listing, made.beside));
}

Finished finishLeftovers(const FolderListing &listing, WrittenFolder written)
{
    Finished out;
    if (!hasInterruptedWrites(listing))
        return out;
    const QString folder = listing.folder();
    auto at = [&folder](const QString &name) { return folder + QLatin1Char('/') + name; };

    // Committed groups first: their part files are theirs to finish. The
    // program commits groups in pipe folders only.
    const bool journals = written == WrittenFolder::Archive;
    for (const QString &name : listing.names())
        if (journals && isEarlierJournalName(name) && !listing.isFolder(name))
            finishEarlierJournal(at(name), out);
    QSet<QString> pending;
    QList<LeftoverMark> unread;
    for (const QString &name : listing.leftovers()) {
        LeftoverMark mark;
        if (!journals || !isJournalFileName(name, &mark) || listing.isFolder(name))
            continue;
        Finished one;
        finishJournal(at(name), mark, one);
        out.keep(one.err);
        out.changed = out.changed || one.changed;
        // A journal that stays (it could not be finished, or is none of the
        // program's) keeps the part files it names; one that cannot be
        // read, every part file of its mark, since which it names is not
        // known: a committed group's new files among them.
        if (kindOf(at(name)) == Kind::File) {
            int readErr = 0;
            for (const QString &l : journalLines(at(name), &readErr))
                pending.insert(partFileName(l, mark));
            if (readErr) {
                out.keep(readErr);
                unread << mark;
            }
        }
    }
    // A part file of a name the program writes in this folder is a write
    // that never took its file's place: beside that file, or holding
    // nothing, or alone where the program makes that file anew. A part
    // folder in a zone is a new pipe's making when it holds nothing more
    // than that. Everything else is left as it is: a name alone says too
    // little, and the same name in another folder nothing at all.
    for (const QString &name : listing.leftovers()) {
        LeftoverMark mark;
        QString target;
        if (!isPartFileName(name, &target, &mark) || pending.contains(name)
            || unread.contains(mark))
            continue;
        const QString path = at(name);
        qint64 size = 0;
        const Kind kind = kindOf(path, &size);
        if (kind == Kind::Folder) {
            if (written == WrittenFolder::Zone && isPipeBeingMade(path, mark))
                out.done(removePartFolder(path));
        } else if (kind == Kind::File && written != WrittenFolder::Settings
                   && isWrittenName(written, target)) {
            if (size == 0 || kindOf(at(target)) == Kind::File
                || madeAnewHere(written, target, listing))
                out.done(removeFile(path));
        }
    }
    if (out.changed)
        syncFolder(folder);
    return out;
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
    if (kindOf(journal) == Kind::None)
        return 0;
    LeftoverMark mark;
    if (!isJournalFileName(QFileInfo(journal).fileName(), &mark))
        return 0;
    Finished out;
    finishJournal(journal, mark, out);
    return out.err;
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

int finishInterruptedWrites(const FolderListing &listing, WrittenFolder folder)
{
    return finishLeftovers(listing, folder).err;
}

int finishInterruptedWritesIn(FolderListing &listing, WrittenFolder folder)
{
    const Finished out = finishLeftovers(listing, folder);
    if (out.changed)
        listing = FolderListing(listing.folder());
    return out.err;
}

QStringList untouchedLeftovers(const FolderListing &listing, WrittenFolder folder)
{
    QStringList out;
    for (const QString &name : listing.leftovers()) {
        QString target;
        if (folder == WrittenFolder::Settings && isPartFileName(name, &target)
            && isWrittenName(WrittenFolder::Settings, target))
            continue;
        out << name;
    }
    for (const QString &name : listing.refused())
        if (endsWithLeftoverMark(name))
            out << name;
    return out;
}
