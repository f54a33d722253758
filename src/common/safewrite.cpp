#include "common/safewrite.h"

#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/folderlisting.h"
#include "common/groupjournal.h"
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
    int openErr = fileSeamCheck(Step::Open);
    if (!openErr)
        openErr = fileSeamNameCheck(Step::Open, path);
    if (!openErr) {
        fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            openErr = errno;
        else
            fileSeamDone(Step::Open, path);
    }
    if (openErr)
        return errorFromErrno(openErr, FileCall::MakeFile); // the folder is there (checked before)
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
        else if (!fileSeamSkipsSyncs() && ::fsync(fd) != 0)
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

void syncFolder(const QString &folder)
{
    if (fileSeamCheck(Step::SyncFolder))
        return;
    if (fileSeamSkipsSyncs()) {
        fileSeamDone(Step::SyncFolder, folder);
        return;
    }
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
        fileSeamDone(Step::SyncFolder, folder);
    }
}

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

    const QString folder = folderOf(journal);
    QList<QPair<QString, QByteArrayView>> named;
    bool newFile = false;
    for (const FileContent &f : files) {
        named.append({QFileInfo(f.path).fileName(), f.bytes});
        newFile = newFile || kindOf(f.path) == Kind::None;
    }
    const QByteArray fileLines = journalFileLines(named);

    // The journal names the files before any of them is written: from here
    // on, a kill leaves part files that the journal shows to be the
    // program's own, new files among them (a part file with no file beside
    // it would otherwise say nothing of where it came from).
    if (const int err = writeWhole(journal, journalText(GroupJournal::Pending, fileLines)))
        return err;
    // After a power cut too: the journal's name is on the disk before the
    // part file of a new file is, or that part file could be left alone.
    // A part file beside its file is known for the program's without it.
    if (newFile)
        syncFolder(folder);
    auto dropNew = [&files, &journal, &folder](qsizetype upTo) {
        for (qsizetype i = 0; i < upTo; ++i)
            removeFile(newName(files.at(i).path));
        // The journal goes last, after a power cut too.
        syncFolder(folder);
        removeFile(journal);
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (const int err = writeWhole(newName(files.at(i).path), files.at(i).bytes)) {
            dropNew(i);
            return err;
        }
    }
    // The commit: the journal, replaced whole, says the files are written.
    if (const int err = writeFileSafely(journal, journalText(GroupJournal::Committed, fileLines))) {
        dropNew(files.size());
        return err;
    }
    // The part files' names and the commit are on the disk before any file
    // takes its new content: a power cut may have kept a rename made before
    // without either, and the group would come out mixed. Before this sync
    // a power cut may keep the commit without a part file: the proofs tell
    // (finishJournal()).
    syncFolder(folder);
    // From here the group is committed: what is not done now is done by
    // the next finishGroupWrite().
    int first = 0;
    for (const FileContent &f : files)
        if (const int err = renameFile(newName(f.path), f.path); err && !first)
            first = err;
    if (first)
        return first; // the journal stays, and with it what it names
    // The renames are on the disk before the journal goes.
    syncFolder(folder);
    return removeFile(journal);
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

// Whether the file at path holds the content a journal's proof names;
// 0 or the error number of its read.
int holdsProved(const QString &path, const JournalFile &file, bool *holds)
{
    *holds = false;
    qint64 size = 0;
    if (kindOf(path, &size) != Kind::File || size != file.size)
        return 0;
    QByteArray bytes;
    if (const int err = readWholeFile(path, bytes))
        return err;
    *holds = fitsProof(file, bytes);
    return 0;
}

// Completes or undoes the group of a journal of the program's (a plain
// file named as a journal, which holds a journal's first line), then
// removes the journal. Still being written, its part files go. Committed,
// its part files are renamed over their files; with proofs (groupjournal.h),
// only the part files that fit them are its own, and only when every file
// is found, its part file or the file itself fitting its proof: a file
// found in neither means a power cut kept the commit without that part
// file, before any rename was made (writeFilesTogether()), and the group is
// undone; or the journal was brought back after later writes, whose part
// files it leaves alone. An empty journal, or one cut short before its
// first line ends, names nothing and goes; any other file of that name is
// left as it is. partOf gives the part file of a listed file, and only the
// names that `belongs` accepts are touched.
void finishJournal(const QString &journal, LeftoverMark mark,
                   const std::function<QString(const QString &)> &partOf,
                   const std::function<bool(const QString &)> &belongs, Finished &out)
{
    if (kindOf(journal) != Kind::File)
        return;
    const QString folder = folderOf(journal);
    // A commit cut short before its rename: the journal's own part file,
    // beside the journal it was to replace, which says "being written".
    const QString ownPart = folder + QLatin1Char('/')
                            + partFileName(QFileInfo(journal).fileName(), mark);
    if (kindOf(ownPart) == Kind::File)
        out.done(removeFile(ownPart));
    QByteArray bytes;
    if (const int err = readWholeFile(journal, bytes)) {
        out.keep(err);
        return;
    }
    const GroupJournal read = readJournal(bytes);
    if (read.kind == GroupJournal::CutShort) {
        out.done(removeFile(journal));
        return;
    }
    const bool committed = read.kind == GroupJournal::Committed;
    if (!committed && !(read.kind == GroupJournal::Pending && mark == LeftoverMark::Current))
        return; // not one of the program's: left as it is
    const bool proved = committed && read.proved();

    struct Listed {
        QString target, fresh;
        bool own = true; // the part file, if there is one, is the group's
    };
    QList<Listed> listed;
    bool undo = !committed;
    for (const JournalFile &file : read.files) {
        if (!belongs(file.name))
            continue;
        Listed l;
        l.target = folder + QLatin1Char('/') + file.name;
        l.fresh = partOf(l.target);
        if (proved) {
            bool inPlace = false;
            int err = holdsProved(l.fresh, file, &l.own);
            if (!err && !l.own)
                err = holdsProved(l.target, file, &inPlace);
            if (err) {
                out.keep(err);
                return; // the journal stays, and with it what it names
            }
            undo = undo || (!l.own && !inPlace);
        }
        listed.append(l);
    }
    int first = 0;
    for (const Listed &l : listed) {
        if (!l.own || kindOf(l.fresh) != Kind::File)
            continue; // already in place, never written, or another write's
        const int err = undo ? removeFile(l.fresh) : renameFile(l.fresh, l.target);
        out.done(err);
        if (err && !first)
            first = err;
    }
    if (first) {
        out.keep(first);
        return; // the journal stays, and with it what it names
    }
    // What was done to the part files lasts before the journal goes, so
    // that after a power cut the files are new or the journal is still
    // there to make them so. Its removal needs no sync of its own: the
    // proofs tell a journal that a power cut brings back what is its own.
    // A journal of an earlier version names its files without them, and
    // its removal is made to last, before a later write makes part files
    // of the names it lists.
    syncFolder(folder);
    out.done(removeFile(journal));
    if (committed && !proved)
        syncFolder(folder);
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
    const QByteArray mark = committedMark();
    if (const int err = readRecordAt(journal, 1, int(mark.size()), head)) {
        out.keep(err);
        return;
    }
    if (head != mark)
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

// Whether the file at path holds a journal of the program's, whole or cut
// short.
bool holdsJournal(const QString &path)
{
    QByteArray bytes;
    return readWholeFile(path, bytes) == 0 && readJournal(bytes).kind != GroupJournal::Foreign;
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
            QByteArray bytes;
            const int readErr = readWholeFile(at(name), bytes);
            for (const QByteArray &line : bytes.split('\n'))
                pending.insert(partFileName(
                    QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line), mark));
            if (readErr) {
                out.keep(readErr);
                unread << mark;
            }
        }
    }
    // A part file of a name the program writes in this folder is a write
    // that never took its file's place: beside that file, or holding
    // nothing, or alone where the program makes that file anew; and a
    // journal's that holds a journal of the program's is a commit that
    // never took its journal's place (a power cut kept it without its
    // journal, before any rename). A part folder in a zone is a new pipe's
    // making when it holds nothing more than that. Everything else is left
    // as it is: a name alone says too little, and the same name in another
    // folder nothing at all.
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
                || madeAnewHere(written, target, listing)
                || (isJournalFileName(target) && holdsJournal(path)))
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
