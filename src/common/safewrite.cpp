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
#include <map>
#include <utility>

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

void syncBeforeFirstFile(const QString &folder);

// Writes bytes whole into a new file at path (made or emptied: a writer
// takes over the part file of the very file it writes, which only a write
// of that file cut short can have left). Every write, the fsync and the
// close are checked; on failure the file is removed.
int writeWhole(const QString &path, const QByteArray &bytes)
{
    syncBeforeFirstFile(folderOf(path));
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

// What this run of the program knows of a folder's names on the disk
// (the rules of safewrite.h).
struct FolderMemory {
    int run = -1;         // the run it was learnt in (fileSeamRun())
    bool synced = false;  // the folder was synced, or made, in this run
    QStringList gone;     // the files of committed journals removed since
                          // the folder's last sync, in lower case
};

QString folderKey(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// By folder, in order: no string is hashed here. Qt's hash of a long
// string runs wide vector code that leaves the processor's registers in a
// state that slows the floating-point code after it: on a processor with
// AVX-512 a calculation that followed a write took twice as long.
std::map<QString, FolderMemory> &memory()
{
    static std::map<QString, FolderMemory> folders;
    return folders;
}

FolderMemory &memoryOf(const QString &folder)
{
    FolderMemory &m = memory()[folderKey(folder)];
    if (m.run != fileSeamRun())
        m = FolderMemory{fileSeamRun(), false, {}};
    return m;
}

// Rule 6: before the first file this run makes in a folder, what earlier
// runs left unsynced there (an earlier version's journal removals) is
// taken to the disk.
void syncBeforeFirstFile(const QString &folder)
{
    if (!memoryOf(folder).synced)
        syncFolder(folder);
}

// Rule 7: before a file that a committed journal removed since the
// folder's last sync names is renamed over or removed, that removal is
// taken to the disk.
void syncBeforeChanging(const QString &path)
{
    const QFileInfo info(path);
    const FolderMemory &m = memoryOf(info.absolutePath());
    if (!m.gone.isEmpty() && m.gone.contains(info.fileName().toLower()))
        syncFolder(info.absolutePath());
}

// A committed journal naming these files was removed from folder, and its
// removal is not synced.
void noteJournalGone(const QString &folder, const QStringList &names)
{
    FolderMemory &m = memoryOf(folder);
    for (const QString &name : names)
        m.gone << name.toLower();
}

// The groups whose damage a start found and could not undo, until they
// are taken to be told.
QList<DamagedGroup> &damageFound()
{
    static QList<DamagedGroup> found;
    return found;
}

} // namespace

void syncFolder(const QString &folder)
{
    if (fileSeamCheck(Step::SyncFolder))
        return;
    if (!fileSeamSkipsSyncs()) {
        const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return;
        // A file system that syncs no folder says so here, every time: it
        // is taken for done, since asking again changes nothing.
        ::fsync(fd);
        ::close(fd);
    }
    fileSeamDone(Step::SyncFolder, folder);
    FolderMemory &m = memoryOf(folder);
    m.synced = true;
    m.gone.clear();
}

int removeFile(const QString &path)
{
    syncBeforeChanging(path);
    if (const int e = fileSeamCheck(Step::Remove))
        return errorFromErrno(e);
    if (::unlink(native(path).constData()) != 0)
        return errno == ENOENT ? 0 : errorFromErrno(errno);
    fileSeamDone(Step::Remove, path);
    return 0;
}

int renameFile(const QString &from, const QString &to)
{
    syncBeforeChanging(to);
    int e = fileSeamCheck(Step::Rename);
    if (!e)
        e = fileSeamNameCheck(Step::Rename, to);
    if (e)
        return errorFromErrno(e);
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return errorFromErrno(errno);
    fileSeamDone(Step::Rename, from, to);
    // A folder renamed (a new pipe or zone taking its name) is known under
    // its new name, and so are the folders in it.
    if (const QString fromKey = folderKey(from); memory().count(fromKey)) {
        const QString toKey = folderKey(to), inside = fromKey + QLatin1Char('/');
        std::map<QString, FolderMemory> moved;
        for (auto it = memory().begin(); it != memory().end();) {
            if (it->first == fromKey || it->first.startsWith(inside)) {
                moved[toKey + it->first.mid(fromKey.size())] = it->second;
                it = memory().erase(it);
            } else {
                ++it;
            }
        }
        memory().merge(moved);
    }
    return 0;
}

int makeFolder(const QString &path)
{
    int e = fileSeamCheck(Step::MakeFolder);
    if (!e)
        e = fileSeamNameCheck(Step::MakeFolder, path);
    if (!e && ::mkdir(native(path).constData(), 0777) != 0)
        e = errno;
    if (e)
        return errorFromErrno(e, FileCall::MakeFolder);
    fileSeamDone(Step::MakeFolder, path);
    // A folder this run made holds nothing an earlier run left (rule 6).
    memoryOf(path).synced = true;
    return 0;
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

namespace {
// Writes bytes whole into the part file `fresh` and renames it over path;
// the rename is made to last by the caller.
int replaceWhole(const QString &path, const QString &fresh, const QByteArray &bytes)
{
    if (const int err = checkTarget(path))
        return err;
    if (const int err = writeWhole(fresh, bytes))
        return err;
    // The new content is on disk before the rename (rule 1): whatever
    // happens, the name stands for the old file or for the whole new one.
    if (const int err = renameFile(fresh, path)) {
        removeFile(fresh);
        return err;
    }
    return 0;
}
} // namespace

int writeFileSafelyThrough(const QString &path, const QString &fresh, const QByteArray &bytes)
{
    if (const int err = replaceWhole(path, fresh, bytes))
        return err;
    // Rule 2: what the caller now says is stored is on the disk, its name
    // included.
    syncFolder(folderOf(path));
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
    // A copy kept while another file is rewritten: a power cut may take it
    // back, and nothing is said stored of it.
    return replaceWhole(to, newName(to), bytes);
}

int writeFilesTogether(const QString &journal, const QList<FileContent> &files)
{
    // Under any other name the journal would not be known for one, and
    // the group could not be finished after a kill.
    const QString journalName = QFileInfo(journal).fileName();
    LeftoverMark mark;
    if (!isJournalFileName(journalName, &mark) || mark != LeftoverMark::Current
        || !isWrittenName(WrittenFolder::Archive, journalName))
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
    QStringList names;
    bool newFile = false;
    for (const FileContent &f : files) {
        names << QFileInfo(f.path).fileName();
        named.append({names.last(), f.bytes});
        newFile = newFile || kindOf(f.path) == Kind::None;
    }
    const QByteArray fileLines = journalFileLines(named);

    // Rule 3: the part file of a new file, kept alone, would say nothing
    // of where it came from: the journal names the files first, and its
    // name is on the disk before that part file's. A part file beside its
    // file is known for the program's without it, and a group of such
    // files writes none.
    if (newFile) {
        if (const int err = writeWhole(journal, journalText(GroupJournal::Pending, fileLines)))
            return err;
        syncFolder(folder);
    }
    auto dropNew = [&files, &journal, &folder, newFile](qsizetype upTo) {
        for (qsizetype i = 0; i < upTo; ++i)
            removeFile(newName(files.at(i).path));
        if (newFile) {
            // The journal goes last, after a power cut too.
            syncFolder(folder);
            removeFile(journal);
        }
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (const int err = writeWhole(newName(files.at(i).path), files.at(i).bytes)) {
            dropNew(i);
            return err;
        }
    }
    // The commit: the journal, replaced whole (or made), says the files
    // are written.
    if (const int err =
            replaceWhole(journal, newName(journal), journalText(GroupJournal::Committed, fileLines))) {
        dropNew(files.size());
        return err;
    }
    // Rule 4: the part files' names and the commit are on the disk before
    // any file takes its new content: a power cut may have kept a rename
    // made before without either, and the group would come out mixed.
    // Before this sync a power cut may keep the commit without a part
    // file: the proofs tell (finishJournal()).
    syncFolder(folder);
    // From here the group is committed: what is not done now is done by
    // the next finishGroupWrite().
    int first = 0;
    for (const FileContent &f : files)
        if (const int err = renameFile(newName(f.path), f.path); err && !first)
            first = err;
    if (first)
        return first; // the journal stays, and with it what it names
    // Rule 5: the renames are on the disk before the journal goes; its
    // removal is not synced (rule 7 takes it to the disk when it matters).
    syncFolder(folder);
    if (const int err = removeFile(journal))
        return err;
    noteJournalGone(folder, names);
    return 0;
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

// A file a journal names, as the start finds it.
struct Listed {
    const JournalFile *file;
    QString target, fresh;
    bool partThere = false; // its part file stands, a plain file
    bool own = false;       // that part file is the group's
    bool inPlace = false;   // the file itself fits its proof
};

// How a file a journal names stands: its part file and, where a committed
// journal proves it, whether the part file or the file fits the proof; 0
// or the error number of a read.
int findListed(Listed &l, const GroupJournal &journal)
{
    const GroupJournal::Form form = journal.form;
    l.partThere = kindOf(l.fresh) == Kind::File;
    if (journal.kind != GroupJournal::Committed || !l.file->proved) {
        // A group still being written, whose part files all go, however
        // far written; an earlier version's journal, or a damaged one: its
        // part file is the only one there can be of that name.
        l.own = l.partThere;
        return 0;
    }
    if (const int err = holdsProved(l.fresh, *l.file, &l.own))
        return err;
    if (!l.own && form != GroupJournal::Proved)
        l.own = l.partThere; // a damaged journal is undone, with every part file it names
    return l.own ? 0 : holdsProved(l.target, *l.file, &l.inPlace);
}

// The files of a committed group that hold neither what they held nor
// what was written: each whose part file is gone and that does not fit its
// proof, once some file shows a rename made (it fits its proof, its part
// file gone). That is a disk that lost what it said it had written: the
// group, undone, leaves them so, and the operator is to be told. Without
// such a rename, a file found in neither is one whose part file a power
// cut lost before any rename, and holds what it held. A journal that a
// disk damaged proves too little to tell: each file of it whose part file
// is gone and that it does not prove in place may have been renamed.
QStringList notAsWritten(const QList<Listed> &listed, GroupJournal::Form form)
{
    QStringList damaged;
    bool renamed = false;
    for (const Listed &l : listed) {
        renamed = renamed || (l.inPlace && !l.partThere);
        if (!l.partThere && !l.inPlace)
            damaged << QFileInfo(l.target).fileName();
    }
    return renamed || form == GroupJournal::Damaged ? damaged : QStringList();
}

// Completes or undoes the group of a journal of the program's, then
// removes the journal. A journal of the program's is a plain file named
// as one (its base a measurement's, writtennames.h) whose first line is a
// journal's and that names files the program writes in that folder, and
// nothing else (`written`): any other name makes it another's, left as it
// is with all it names. Still being written, its part files go.
// Committed:
// - with proofs (groupjournal.h), only the part files that fit them are
//   its own, and the group is finished only when every file is found, its
//   part file or the file itself fitting its proof. A file found in
//   neither means a power cut kept the commit without that part file,
//   before any rename was made (writeFilesTogether()), and the group is
//   undone; or a disk lost what it said it had written, which the
//   operator is told of (notAsWritten()). A journal brought back after
//   later writes takes none of their part files for its own.
// - an earlier version's, which names its files alone, is finished by
//   their names: rule 6 of safewrite.h has taken its removal to the disk
//   before this version made any part file there, so that no part file of
//   this version's can stand under its names.
// - a journal of this version that a disk damaged is undone, never
//   finished by names.
// An empty journal, or one cut short before its first line ends, names
// nothing and goes. partOf gives the part file of a listed file, and only
// the names that ofGroup accepts are touched.
void finishJournal(const QString &journal, LeftoverMark mark, WrittenFolder written,
                   const std::function<QString(const QString &)> &partOf,
                   const std::function<bool(const QString &)> &ofGroup, Finished &out)
{
    if (kindOf(journal) != Kind::File)
        return;
    const QString folder = folderOf(journal);
    const QString journalName = QFileInfo(journal).fileName();
    // A commit cut short before its rename: the journal's own part file,
    // beside the journal it was to replace.
    const QString ownPart = folder + QLatin1Char('/') + partFileName(journalName, mark);
    auto dropOwnPart = [&]() {
        if (kindOf(ownPart) == Kind::File)
            out.done(removeFile(ownPart));
    };
    QByteArray bytes;
    if (const int err = readWholeFile(journal, bytes)) {
        out.keep(err);
        return;
    }
    const GroupJournal read = readJournal(bytes);
    if (read.kind == GroupJournal::CutShort) {
        dropOwnPart();
        out.done(removeFile(journal));
        return;
    }
    const bool committed = read.kind == GroupJournal::Committed;
    if (!committed && !(read.kind == GroupJournal::Pending && mark == LeftoverMark::Current))
        return; // not one of the program's: left as it is
    for (const JournalFile &file : read.files)
        if (!isWrittenName(written, file.name) || isJournalFileName(file.name))
            return; // names that are not the program's: none of its journals
    dropOwnPart();

    QList<Listed> listed;
    for (const JournalFile &file : read.files) {
        if (!ofGroup(file.name))
            continue;
        Listed l{&file, folder + QLatin1Char('/') + file.name, {}};
        l.fresh = partOf(l.target);
        if (const int err = findListed(l, read)) {
            out.keep(err);
            return; // the journal stays, and with it what it names
        }
        listed.append(l);
    }
    bool undo = !committed || read.form == GroupJournal::Damaged;
    for (const Listed &l : listed)
        undo = undo || (read.form == GroupJournal::Proved && !l.own && !l.inPlace);
    const QStringList damaged = committed ? notAsWritten(listed, read.form) : QStringList();

    int first = 0;
    QStringList names;
    for (const Listed &l : listed) {
        names << QFileInfo(l.target).fileName();
        if (!l.own)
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
    if (!damaged.isEmpty())
        damageFound().append({folder, journalName.left(kBaseNameLength), damaged});
    // What was done to the part files lasts before the journal goes, so
    // that after a power cut the files are new or the journal is still
    // there to make them so (rule 5).
    syncFolder(folder);
    out.done(removeFile(journal));
    if (committed && read.form == GroupJournal::Names)
        syncFolder(folder); // rule 6: an earlier version's journal never comes back
    else if (committed)
        noteJournalGone(folder, names);
}

// A journal of this version's name, or of the one before it.
void finishJournal(const QString &journal, LeftoverMark mark, WrittenFolder written,
                   Finished &out)
{
    finishJournal(
        journal, mark, written,
        [mark](const QString &target) {
            const QFileInfo info(target);
            return info.path() + QLatin1Char('/') + partFileName(info.fileName(), mark);
        },
        [](const QString &) { return true; }, out);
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
        journal, LeftoverMark::Current, WrittenFolder::Archive,
        [](const QString &target) { return target + kEarlierPartExt; },
        [&base](const QString &name) { return name.startsWith(base); }, out);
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

// A zone folder that a new zone's making left (its part folder, this
// version's: the version before made zones in place): it holds nothing, or
// its first pipe, being made or made, that holds nothing but what a new
// pipe gets (writtennames.h; a start cut while it removed them may have
// left less); that pipe's folder into *pipe.
bool isZoneBeingMade(const QString &folder, LeftoverMark mark, QString *pipe)
{
    const FolderListing inside(folder);
    if (mark != LeftoverMark::Current || !inside.ok() || !inside.refused().isEmpty())
        return false;
    const QStringList all = inside.names() + inside.leftovers();
    if (all.isEmpty())
        return true;
    const QString path = folder + QLatin1Char('/') + all.first();
    LeftoverMark pipeMark = mark;
    isPartFileName(all.first(), nullptr, &pipeMark);
    if (all.size() > 1 || kindOf(path) != Kind::Folder || pipeMark != mark
        || !isPipeBeingMade(path, mark))
        return false;
    *pipe = path;
    return true;
}

// Removes a zone's part folder that isZoneBeingMade() found, with the
// pipe in it.
int removeZoneBeingMade(const QString &folder, const QString &pipe)
{
    if (!pipe.isEmpty())
        if (const int err = removePartFolder(pipe))
            return err;
    return removeFolder(folder);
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
    // program commits groups in pipe folders only, under a journal named
    // by a measurement's base name: a file of any other name that reads
    // like a journal ("plan~commit") is another's.
    const bool journals = written == WrittenFolder::Archive;
    for (const QString &name : listing.names())
        if (journals && isEarlierJournalName(name) && !listing.isFolder(name))
            finishEarlierJournal(at(name), out);
    QSet<QString> pending;
    QList<LeftoverMark> unread;
    for (const QString &name : listing.leftovers()) {
        LeftoverMark mark;
        if (!journals || !isJournalFileName(name, &mark) || !isWrittenName(written, name)
            || listing.isFolder(name))
            continue;
        Finished one;
        finishJournal(at(name), mark, written, one);
        out.keep(one.err);
        out.changed = out.changed || one.changed;
        // A journal that stays (it could not be finished, or is none of the
        // program's) keeps its own part file and the part files it names;
        // one that cannot be read, every part file of its mark, since which
        // it names is not known: a committed group's new files among them.
        if (kindOf(at(name)) == Kind::File) {
            pending.insert(partFileName(name, mark));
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
    // making when it holds nothing more than that, and one in the data root
    // a new zone's when it holds nothing more than its first pipe. Everything else is left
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
            QString pipe;
            if (written == WrittenFolder::Zone && isPipeBeingMade(path, mark))
                out.done(removePartFolder(path));
            else if (written == WrittenFolder::Data && isZoneBeingMade(path, mark, &pipe))
                out.done(removeZoneBeingMade(path, pipe));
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
    // The program writes journals in pipe folders only (writtennames.h).
    const QString name = QFileInfo(journal).fileName();
    LeftoverMark mark;
    if (!isJournalFileName(name, &mark) || !isWrittenName(WrittenFolder::Archive, name))
        return 0;
    Finished out;
    finishJournal(journal, mark, WrittenFolder::Archive, out);
    return out.err;
}

QList<DamagedGroup> takeDamagedGroups()
{
    return std::exchange(damageFound(), {});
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
