#include "archive/headerstore.h"

#include "archive/archivetree.h"
#include "archive/namelookup.h"
#include "archive/q28index.h"

#include "common/asciidigits.h"
#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/folderlisting.h"
#include "common/numbers.h"
#include "common/archivenames.h"
#include "common/safewrite.h"
#include "common/textfile.h"
#include "common/writtennames.h"

#include <QFileInfo>

#include <functional>

namespace PipeIndex {

namespace {
constexpr int kRecordSize = 20;

// The last index read or written, kept read: selecting a measurement,
// storing a header and numbering a new one read the same index in turn.
// It is keyed by the file's whole content, so it can never go stale.
struct CachedIndex {
    QString path;
    Q28Index index;
};

CachedIndex &lastRead()
{
    static CachedIndex cache;
    return cache;
}

int parse(const QString &path, const QByteArray &bytes, Q28Index &index)
{
    const CachedIndex &c = lastRead();
    if (c.path == path && c.index.bytes() == bytes) {
        index = c.index;
        return 0;
    }
    if (const int err = index.load(bytes))
        return err;
    lastRead() = {path, index};
    return 0;
}

// Reads the index at path; its bytes() are the file as read, which a
// rewrite keeps in the copy.
int readIndexFile(const QString &path, Q28Index &index)
{
    QByteArray bytes;
    if (const int err = readFileBytes(path, bytes))
        return err;
    return parse(path, bytes, index);
}

// The rule of a new measurement's number: it is taken when a record of the
// index holds it (number: a key, or a base name) or a file of a
// measurement of that number stands in the pipe (fileBearsIt, asked only
// when no record holds it).
bool isTaken(const Q28Index &index, const QString &number, const std::function<bool()> &fileBearsIt)
{
    return index.first(number) >= 0 || fileBearsIt();
}

int writeIndexFile(const QString &path, const Q28Index &index)
{
    if (const int err = writeFileSafely(path, index.bytes()))
        return err;
    // What was written is what the next reader will read.
    lastRead() = {path, index};
    return 0;
}

// The index as the folder holds it, "q28" in whatever letter case; empty
// when there is none.
QString indexPath(const FolderListing &pipe)
{
    const QString name = pipe.find(kIndexName);
    return name.isEmpty() ? QString() : pipe.folder() + QLatin1Char('/') + name;
}

QString readingsName(const QString &base)
{
    return base + kReadingsExt;
}

// The names a store works on, as they stand in the pipe folder: the index
// (whatever its letter case), its copy and the new measurement's readings
// file (empty when there is none); and, for a new measurement, whether a
// file of the pipe bears its number.
struct StoreNames {
    QString index;
    QString copy;
    QString readings;
    bool numbered = false;
};

// What a store changed among the names of the folder, for a listing held
// by the caller to follow.
struct StoreChanges {
    QStringList added;
    QStringList removed;
};

void follow(FolderListing &pipe, const StoreChanges &changes)
{
    for (const QString &name : changes.added)
        pipe.added(name);
    for (const QString &name : changes.removed)
        pipe.removed(name);
}

// Rewrites the index at `path` through `write`, keeping it as it was
// (`bytes`, as read) in "q28.bak" until the rewrite is done. The copy
// replaces a leftover copy of any letter case (`copy`: its name as it
// stands, empty when there is none), and stays after a failure.
int rewriteIndex(const QString &folder, const QString &path, const QByteArray &bytes,
                 const QString &copy, StoreChanges &changes, const std::function<int()> &write)
{
    const QString name = copy.isEmpty() ? QString(kIndexCopyName) : copy;
    const QString copyPath = folder + QLatin1Char('/') + name;
    if (const int err = copyFileSafely(path, copyPath, bytes))
        return err;
    if (copy.isEmpty())
        changes.added << name;
    if (const int err = write())
        return err;
    if (removeFile(copyPath) == 0)
        changes.removed << name;
    return 0;
}

// Whether a file of the pipe bears base's number, by the one rule of
// what bears a number (ArchiveTree::numberBorne()). A folder of such a
// name is none (a folder named as the readings stops a store with its own
// error).
bool numberedFile(const FolderListing &pipe, const QString &base)
{
    return isMeasurementBaseName(base) && ArchiveTree::bearsNumber(pipe, int(asciiNumber(base)));
}

// The same, each name a file of base's number can have looked up by
// itself without listing the folder: every letter-case form of base and
// an extension is such a name. Unsure when only a listing can tell: a
// folder of one such name may stand beside a file of another form of it.
NameLookup::Result numberedFileWithoutListing(const QString &folder, const QString &base)
{
    if (!isMeasurementBaseName(base))
        return NameLookup::Missing;
    for (const QLatin1String extension : kMeasurementExts) {
        const NameLookup found = lookupWithoutListing(folder, base + extension);
        if (found.result == NameLookup::Unsure)
            return NameLookup::Unsure;
        if (found.result == NameLookup::Found)
            return QFileInfo(folder + QLatin1Char('/') + found.name).isDir() ? NameLookup::Unsure
                                                                             : NameLookup::Found;
    }
    return NameLookup::Missing;
}

// What the blank readings file of a new measurement is to hold, and whether
// it is to be written at all: readings already there are the operator's
// work and stay; an all-zero file is only lengthened. `existing` is the
// name of the readings file as it stands, empty when there is none.
struct BlankReadings {
    QString path;
    QByteArray bytes;
    bool write = false;
};

int blankReadings(const QString &folder, const QString &base, const QString &existing,
                  const QString &numLett, BlankReadings &out)
{
    const QString steps = plainDigits(numLett);
    int n = 0;
    if (!steps.isEmpty()) {
        const auto v = toInt16(Val(steps));
        if (!v)
            return Err::Overflow;
        n = std::max<int>(0, *v);
    }
    out.path = folder + QLatin1Char('/') + (existing.isEmpty() ? readingsName(base) : existing);
    out.bytes = QByteArray(qsizetype(n) * kRecordSize, '\0');
    if (!existing.isEmpty()) {
        if (QFileInfo(out.path).isDir())
            return Err::PathFileAccess;
        FixedRecordFile file(kRecordSize);
        if (!file.load(out.path))
            return file.error();
        out.write = file.bytes().count('\0') == file.bytes().size() && file.count() < n;
        return 0;
    }
    out.write = true;
    return 0;
}

// The store itself, on names already looked up.
HeaderWrite store(const QString &folder, const StoreNames &names, const RecordQ28 &given,
                  const QString &base, StoreAs as, StoreChanges &changes)
{
    HeaderWrite outcome;
    const RecordQ28 header = headerAsStored(given);
    const QString path = folder + QLatin1Char('/') + names.index;
    // One read of the index serves the whole store: the check of a new
    // number, the record put in, the copy kept and the index written.
    Q28Index index;
    if ((outcome.errNo = readIndexFile(path, index)))
        return outcome;
    const QByteArray oldBytes = index.bytes();
    // What the pipe holds now, not what it held when the number was given.
    if (as == StoreAs::NewMeasurement
        && isTaken(index, header.num_int, [&names]() { return names.numbered; })) {
        outcome.taken = true;
        return outcome;
    }
    bool found = false;
    const Q28Index stored = index.withHeader(header, &found);

    if (found) {
        outcome.errNo = rewriteIndex(folder, path, oldBytes, names.copy, changes,
                                     [&]() { return writeIndexFile(path, stored); });
        if (outcome.errNo)
            return outcome;
    } else {
        // The new record and its readings file go in together, all or
        // nothing: no record is ever left without its readings.
        BlankReadings blank;
        outcome.errNo = rewriteIndex(folder, path, oldBytes, names.copy, changes, [&]() {
            if (const int err = blankReadings(folder, base, names.readings, header.num_lett, blank))
                return err;
            QList<FileContent> files{{path, stored.bytes()}};
            if (blank.write)
                files << FileContent{blank.path, blank.bytes};
            return writeFilesTogether(folder + QLatin1Char('/') + journalFileName(base), files);
        });
        if (outcome.errNo)
            return outcome;
        lastRead() = {path, stored};
        if (blank.write && names.readings.isEmpty())
            changes.added << readingsName(base);
        outcome.inserted = true;
    }
    outcome.index = stored;
    return outcome;
}

// Whether a part file of the index ("q28" in either case, under this
// version's mark or the earlier one's) may stand in the folder.
bool indexPartFileThere(const QString &folder)
{
    for (const QString &index : {QString(kIndexName), QString(kIndexName).toUpper()})
        for (const LeftoverMark mark : {LeftoverMark::Current, LeftoverMark::Earlier})
            if (entryAsWritten(folder, partFileName(index, mark)) != NameLookup::Missing)
                return true;
    return false;
}

// The names of a store looked up without listing the folder, when that can
// be done with certainty and nothing an interrupted write left concerns
// the index; false otherwise, for the store to list the folder.
bool namesWithoutListing(const QString &folder, const QString &base, StoreAs as,
                         StoreNames &names)
{
    const NameLookup index = lookupWithoutListing(folder, kIndexName);
    if (index.result != NameLookup::Found)
        return false;
    // A group that writes the index leaves its part file until the group is
    // finished: while there is one, the folder's leftovers are finished
    // first, which needs the listing.
    if (indexPartFileThere(folder))
        return false;
    const NameLookup copy = lookupWithoutListing(folder, kIndexCopyName);
    const NameLookup readings = lookupWithoutListing(folder, readingsName(base));
    if (copy.result == NameLookup::Unsure || readings.result == NameLookup::Unsure)
        return false;
    if (as == StoreAs::NewMeasurement) {
        const NameLookup::Result numbered = numberedFileWithoutListing(folder, base);
        if (numbered == NameLookup::Unsure)
            return false;
        names.numbered = numbered == NameLookup::Found;
    }
    names.index = index.name;
    names.copy = copy.name;
    names.readings = readings.name;
    return true;
}
} // namespace

int load(const FolderListing &pipe, Q28Index &index)
{
    index = Q28Index();
    if (!pipe.ok())
        return pipe.error() ? pipe.error() : Err::PathNotFound;
    const QString path = indexPath(pipe);
    if (path.isEmpty())
        return Err::FileNotFound;
    return readIndexFile(path, index);
}

int load(const QString &pipeFolder, Q28Index &index)
{
    index = Q28Index();
    if (pipeFolder.isEmpty())
        return Err::PathNotFound;
    // The index is looked up by itself: selecting a measurement needs no
    // listing of a folder that may hold many thousands of files. It is read
    // under its name as it stands: a stick, which ignores letter case, may
    // answer for "q28" with the index that "Q28" held before it was last
    // replaced.
    const NameLookup name = lookupWithoutListing(pipeFolder, kIndexName);
    if (name.result == NameLookup::Found)
        return readIndexFile(pipeFolder + QLatin1Char('/') + name.name, index);
    return load(FolderListing(pipeFolder), index);
}

int read(const FolderListing &pipe, QList<RecordQ28> &records)
{
    Q28Index index;
    const int err = load(pipe, index);
    records = err ? QList<RecordQ28>() : index.records();
    return err;
}

int read(const QString &pipeFolder, QList<RecordQ28> &records)
{
    Q28Index index;
    const int err = load(pipeFolder, index);
    records = err ? QList<RecordQ28>() : index.records();
    return err;
}

QStringList keys(const QList<RecordQ28> &records)
{
    QStringList out;
    out.reserve(records.size());
    for (const RecordQ28 &r : records)
        out << r.num_int;
    return out;
}

int first(const QList<RecordQ28> &records, const QString &key)
{
    const QString k = keyOf(key);
    for (qsizetype i = 0; i < records.size(); ++i)
        if (keyOf(records[i].num_int) == k)
            return int(i);
    return -1;
}

int last(const QList<RecordQ28> &records, const QString &key)
{
    const QString k = keyOf(key);
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        if (keyOf(records[i].num_int) == k)
            return int(i);
    return -1;
}

RecordQ28 headerAsStored(const RecordQ28 &header)
{
    RecordQ28 r = header;
    if (keyOf(r.num_int) == QLatin1String("0") && r.data_ori.trimmed().isEmpty())
        r.data_ori = r.data_mis;
    return r;
}

HeaderWrite writeHeader(FolderListing &pipe, const RecordQ28 &header, const QString &base,
                        StoreAs as)
{
    HeaderWrite outcome;
    // A group left half done (a new measurement, a calculation) is
    // finished first: the index read below is the one that group left.
    finishInterruptedWritesIn(pipe, WrittenFolder::Archive);
    StoreNames names;
    names.index = pipe.find(kIndexName);
    if (names.index.isEmpty()) {
        outcome.errNo = pipe.ok() ? Err::FileNotFound : pipe.error() ? pipe.error() : Err::PathNotFound;
        return outcome;
    }
    names.copy = pipe.find(kIndexCopyName);
    names.readings = pipe.find(readingsName(base));
    names.numbered = as == StoreAs::NewMeasurement && numberedFile(pipe, base);
    StoreChanges changes;
    outcome = store(pipe.folder(), names, header, base, as, changes);
    follow(pipe, changes);
    return outcome;
}

HeaderWrite writeHeader(const QString &pipeFolder, const RecordQ28 &header, const QString &base,
                        StoreAs as)
{
    StoreNames names;
    if (pipeFolder.isEmpty() || !namesWithoutListing(pipeFolder, base, as, names)) {
        FolderListing pipe(pipeFolder);
        return writeHeader(pipe, header, base, as);
    }
    StoreChanges changes;
    return store(pipeFolder, names, header, base, as, changes);
}

bool numberTaken(const QString &pipeFolder, const Q28Index &index, const QString &base)
{
    return isTaken(index, base, [&pipeFolder, &base]() {
        const NameLookup::Result numbered = numberedFileWithoutListing(pipeFolder, base);
        if (numbered != NameLookup::Unsure)
            return numbered == NameLookup::Found;
        // Found in more than one form (a stick, which ignores letter case),
        // or a look that failed: the listing tells. A folder that cannot be
        // listed is left to the store, which says its error.
        return numberedFile(FolderListing(pipeFolder), base);
    });
}

bool finishIndexWrites(const QString &pipeFolder)
{
    if (pipeFolder.isEmpty() || !indexPartFileThere(pipeFolder))
        return false;
    FolderListing pipe(pipeFolder);
    finishInterruptedWritesIn(pipe, WrittenFolder::Archive);
    return true;
}

int writeBlankReadings(FolderListing &pipe, const QString &base, const QString &numLett)
{
    BlankReadings blank;
    if (const int err = blankReadings(pipe.folder(), base, pipe.find(readingsName(base)), numLett, blank))
        return err;
    if (!blank.write)
        return 0;
    if (const int err = writeFileSafely(blank.path, blank.bytes))
        return err;
    pipe.added(QFileInfo(blank.path).fileName());
    return 0;
}

int writeBlankReadings(const QString &pipeFolder, const QString &base, const QString &numLett)
{
    FolderListing pipe(pipeFolder);
    return writeBlankReadings(pipe, base, numLett);
}

int removeMeasurement(FolderListing &pipe, const QString &base, QString *failedFile)
{
    if (!pipe.ok())
        return pipe.error() ? pipe.error() : Err::PathNotFound;
    if (base.isEmpty())
        return Err::PathNotFound;
    // A group left half done is finished first, so that nothing of the
    // measurement comes back after it is deleted.
    finishInterruptedWritesIn(pipe, WrittenFolder::Archive);

    // The record goes first: a measurement whose files outlive it is still
    // listed and can be deleted again, while a record without files would
    // stand for a measurement that no longer exists. After a power cut too:
    // the index is on the disk before any file goes (its write makes it
    // last before it answers).
    int indexError = 0;
    const QString path = indexPath(pipe);
    if (path.isEmpty()) {
        indexError = Err::FileNotFound;
    } else {
        Q28Index index;
        if (const int err = readIndexFile(path, index))
            return err;
        const QByteArray bytes = index.bytes();
        if (index.first(base) >= 0) {
            StoreChanges changes;
            const QString copy = pipe.find(kIndexCopyName);
            const int err = rewriteIndex(pipe.folder(), path, bytes, copy, changes, [&]() {
                return writeIndexFile(path, index.without(base));
            });
            follow(pipe, changes);
            if (err)
                return err;
        }
    }

    const QString prefix = base + QLatin1Char('.');
    QStringList files;
    QString readings;
    for (const QString &name : pipe.names()) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        if (name.compare(readingsName(base), Qt::CaseInsensitive) == 0)
            readings = name;
        else
            files << name;
    }
    // The readings go last, which keep the measurement listed: after a
    // power cut too, the other files' going is on the disk before theirs.
    if (!readings.isEmpty())
        files << readings;
    for (const QString &name : files) {
        const QString filePath = pipe.folder() + QLatin1Char('/') + name;
        if (QFileInfo(filePath).isDir())
            continue;
        if (name == readings && files.size() > 1)
            syncFolder(pipe.folder());
        if (const int err = removeFile(filePath)) {
            if (failedFile)
                *failedFile = filePath;
            return err;
        }
        pipe.removed(name);
    }
    return indexError;
}

int removeMeasurement(const QString &pipeFolder, const QString &base, QString *failedFile)
{
    FolderListing pipe(pipeFolder);
    return removeMeasurement(pipe, base, failedFile);
}

int find(const QString &pipeFolder, const QString &key, RecordQ28 &out, bool &found)
{
    found = false;
    Q28Index index;
    if (const int err = load(pipeFolder, index))
        return err;
    const int i = index.last(key);
    if (i >= 0) {
        out = index.record(i);
        found = true;
    }
    return 0;
}

} // namespace PipeIndex
