#include "archive/archivetree.h"

#include "archive/measurementnumbers.h"
#include "archive/namelookup.h"
#include "archive/recordq28.h"
#include "common/asciidigits.h"
#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/archivenames.h"
#include "common/paths.h"
#include "common/safewrite.h"
#include "common/writtennames.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

namespace ArchiveTree {

namespace {
void appendRefused(QStringList *refused, const FolderListing &listing)
{
    if (refused)
        *refused << listing.leftOut();
}
} // namespace

QStringList zones(QStringList *refused)
{
    const FolderListing root(DirDati());
    appendRefused(refused, root);
    return root.folders();
}

QStringList pipes(const QString &zona, QStringList *refused)
{
    if (zona.isEmpty() || !isValidArchiveName(zona))
        return {};
    FolderListing zone(DirZona(zona));
    // A pipe that a killed program left half made is its part folder.
    finishInterruptedWritesIn(zone, WrittenFolder::Zone);
    appendRefused(refused, zone);
    return zone.folders();
}

namespace {
// Numbers found in a pipe's names, each kept once and handed back
// ascending: those a measurement takes in a bitmap read back a word at a
// time (a pipe of few measurements leaves most words empty), any larger
// one (a name of eight digits all the same) in a list, which is rarely
// filled. A pipe may hold a quarter of a million names: this costs little
// beside listing them, and far less than sorting them.
class AscendingNumbers {
public:
    // Adds a number; false when it was there already.
    bool add(qint64 number)
    {
        if (number > kLastMeasurementNumber) {
            beyond_.push_back(number);
            return true;
        }
        quint64 &word = taken_[size_t(number / kWordBits)];
        const quint64 bit = quint64(1) << (number % kWordBits);
        if (word & bit)
            return false;
        word |= bit;
        ++count_;
        return true;
    }

    // Calls f with each number, ascending.
    template <typename F>
    void forEach(F f)
    {
        std::sort(beyond_.begin(), beyond_.end());
        beyond_.erase(std::unique(beyond_.begin(), beyond_.end()), beyond_.end());
        for (size_t w = 0; w < taken_.size(); ++w)
            for (quint64 bits = taken_[w]; bits; bits &= bits - 1)
                f(qint64(w) * kWordBits + std::countr_zero(bits));
        for (const qint64 number : beyond_)
            f(number);
    }

    qsizetype count() const { return count_ + qsizetype(beyond_.size()); }

    // Whether every number is one a measurement takes, so that place()
    // knows it.
    bool allTaken() const { return beyond_.empty(); }
    // Where a number added stands among them, from 0, once all are added;
    // when allTaken().
    qsizetype place(qint64 number)
    {
        if (!placesCounted_) {
            qsizetype before = 0;
            for (size_t w = 0; w < taken_.size(); ++w) {
                before_[w] = before;
                before += std::popcount(taken_[w]);
            }
            placesCounted_ = true;
        }
        const size_t w = size_t(number / kWordBits);
        const quint64 below = (quint64(1) << (number % kWordBits)) - 1;
        return before_[w] + std::popcount(taken_[w] & below);
    }

private:
    static constexpr int kWordBits = 64;
    static constexpr size_t kWords = (kLastMeasurementNumber + 1) / kWordBits;
    std::array<quint64, kWords> taken_{};
    qsizetype count_ = 0;
    std::vector<qint64> beyond_;
    bool placesCounted_ = false;
    std::array<qsizetype, kWords> before_;
};
} // namespace

QStringList measurementsIn(const FolderListing &pipe)
{
    return measurementsIn(FolderListing(pipe));
}

QStringList measurementsIn(FolderListing &&pipe)
{
    // The names of the readings files become the measurements' names, cut
    // off their extension where they stand: a pipe may list many
    // thousands, none of them copied.
    QStringList names = pipe.takeNames();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString &name = names[i];
        const qsizetype base = name.size() - kReadingsExt.size();
        if (base > 0 && isInAnyCase(QStringView(name).sliced(base), kReadingsExt)
            && !pipe.isFolder(name)) {
            name.truncate(base);
            names[kept++].swap(name);
        }
    }
    names.resize(kept);
    // Base names alone, as nearly always: eight digits each, they sort
    // ignoring letter case exactly as their numbers sort. When no number
    // comes twice (a readings file beside a copy of it in other capitals)
    // and none is beyond a measurement's, as nearly always too, each name
    // goes straight to its number's place, read off a bitmap.
    std::vector<qint64> numberOf;
    numberOf.reserve(size_t(kept));
    AscendingNumbers numbers;
    bool eachOnce = true;
    for (const QString &name : std::as_const(names)) {
        const qint64 number = name.size() == kBaseNameLength ? asciiNumber(name) : -1;
        if (number < 0) {
            sortIgnoringCase(names);
            return names;
        }
        numberOf.push_back(number);
        eachOnce = numbers.add(number) && eachOnce;
    }
    QStringList sorted(kept);
    if (eachOnce && numbers.allTaken()) {
        for (qsizetype i = 0; i < kept; ++i)
            sorted[numbers.place(numberOf[size_t(i)])].swap(names[i]);
        return sorted;
    }
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(kept));
    for (qsizetype i = 0; i < kept; ++i)
        order.emplace_back(numberOf[size_t(i)], i);
    std::sort(order.begin(), order.end());
    for (qsizetype i = 0; i < kept; ++i)
        sorted[i].swap(names[order[size_t(i)].second]);
    return sorted;
}

int numberBorne(QStringView name)
{
    if (name.size() <= kBaseNameLength)
        return -1;
    const qint64 number = asciiNumber(name.first(kBaseNameLength));
    if (number < 0)
        return -1;
    const QStringView extension = name.sliced(kBaseNameLength);
    for (const QLatin1String e : kMeasurementExts)
        if (isInAnyCase(extension, e))
            return int(number);
    return -1;
}

QList<int> numberedIn(const FolderListing &pipe)
{
    // One pass over what may be a quarter of a million names, which must
    // cost little beside the listing itself: each number kept once and
    // handed over as the number it is, never written out as a name again.
    AscendingNumbers numbers;
    for (const QString &name : pipe.names()) {
        const int number = numberBorne(name);
        if (number >= 0 && !pipe.isFolder(name))
            numbers.add(number);
    }
    QList<int> out;
    out.reserve(numbers.count());
    numbers.forEach([&out](qint64 number) { out << int(number); });
    return out;
}

bool bearsNumber(const FolderListing &pipe, int number)
{
    if (number < 0)
        return false;
    for (const QString &name : pipe.names())
        if (numberBorne(name) == number && !pipe.isFolder(name))
            return true;
    return false;
}

bool listedBefore(const QString &a, const QString &b)
{
    if (a == b)
        return false;
    // The very order the listing is sorted in.
    QStringList two{b, a};
    sortIgnoringCase(two);
    return two.first() == a;
}

QStringList measurementsIn(const QString &folder, QStringList *refused)
{
    if (folder.isEmpty())
        return {};
    FolderListing pipe(folder);
    appendRefused(refused, pipe);
    return measurementsIn(std::move(pipe));
}

QStringList measurements(const QString &zona, const QString &tubo, QStringList *refused)
{
    return measurementsIn(pipeFolder(zona, tubo), refused);
}

QString pipeFolder(const QString &zona, const QString &tubo)
{
    if (!isValidArchiveName(zona) || !isValidArchiveName(tubo))
        return QString();
    return DirMisure(zona, tubo);
}

QString indexFile(const QString &folder) { return lookupCi(folder, kIndexName); }
QString constantsFile(const QString &folder) { return lookupCi(folder, kConstantsName); }

bool isValidName(const QString &name)
{
    return isValidArchiveName(name);
}

bool isValidNewName(const QString &name)
{
    return isValidName(name) && !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}

namespace {
PipeCreation refusedAs(PipeCreation::Kind kind)
{
    PipeCreation outcome;
    outcome.kind = kind;
    return outcome;
}

PipeCreation failedWith(int err)
{
    PipeCreation outcome;
    outcome.kind = PipeCreation::Failed;
    outcome.errNo = err ? err : Err::PathFileAccess;
    return outcome;
}

// Makes pipe `tubo` in zoneFolder whole in its part folder, then renames it
// into place: killed at any moment, the program leaves either no pipe or a
// pipe with its constants and its index. After a power cut too: what the
// part folder holds is on the disk before the rename that makes it the
// pipe (its last file's write makes it last), and the rename before
// anything is stored in the pipe (stored in a part folder whose rename was
// lost, it would be left as another's). On a failure nothing of it stays.
int makePipe(const QString &zoneFolder, const QString &tubo, const RecordCostanti &constants)
{
    const QString building = zoneFolder + QLatin1Char('/') + partFileName(tubo);
    if (const int err = makeFolder(building))
        return err;
    int err = writeConstants(building + QLatin1Char('/') + kConstantsName, constants);
    if (!err)
        err = writeFileSafely(building + QLatin1Char('/') + kIndexName, QByteArray());
    if (!err)
        err = renameFile(building, zoneFolder + QLatin1Char('/') + tubo);
    if (err) {
        removePartFolder(building);
        return err;
    }
    syncFolder(zoneFolder);
    return 0;
}

// A new pipe in the zone that the data root lists under zona, in any
// letter case.
PipeCreation createPipeInZone(const FolderListing &root, const QString &zona, const QString &tubo,
                              const RecordCostanti &constants)
{
    if (!root.isFolder(root.find(zona)))
        return failedWith(Err::PathFileAccess);
    const QString zoneFolder = root.path(zona);
    const FolderListing zone(zoneFolder);
    PipeCreation outcome;
    outcome.zona = QFileInfo(zoneFolder).fileName();
    if (zone.contains(tubo)) {
        if (!zone.isFolder(zone.find(tubo)))
            return failedWith(Err::PathFileAccess);
        outcome.kind = PipeCreation::PipeExists;
        return outcome;
    }
    finishInterruptedWrites(zone, WrittenFolder::Zone);
    if (const int err = makePipe(zoneFolder, tubo, constants))
        return failedWith(err);
    return outcome;
}

// A new zone with its first pipe, made whole in the zone's part folder and
// then renamed into place, as a pipe is: a power cut or a kill leaves the
// zone with its pipe or no zone at all, never an empty one. The data
// root's sync makes the zone's name last, and with it the pipe and every
// survey stored in it later: nothing else ever syncs that folder.
PipeCreation createZone(const FolderListing &root, const QString &zona, const QString &tubo,
                        const RecordCostanti &constants)
{
    if (!isValidNewName(zona))
        return refusedAs(PipeCreation::InvalidZoneName);
    const QString building = root.folder() + QLatin1Char('/') + partFileName(zona);
    if (const int err = makeFolder(building))
        return failedWith(err);
    if (const int err = makePipe(building, tubo, constants)) {
        removeFolder(building);
        return failedWith(err);
    }
    if (const int err = renameFile(building, root.path(zona))) {
        removePartFolder(building + QLatin1Char('/') + tubo);
        removeFolder(building);
        return failedWith(err);
    }
    syncFolder(root.folder());
    PipeCreation outcome;
    outcome.zona = zona;
    return outcome;
}
} // namespace

PipeCreation createPipe(const QString &zona, const QString &tubo, const RecordCostanti &constants)
{
    if (!isValidName(zona))
        return refusedAs(PipeCreation::InvalidZoneName);
    if (!isValidNewName(tubo))
        return refusedAs(PipeCreation::InvalidPipeName);
    const FolderListing root(DirDati());
    if (!root.ok())
        return failedWith(Err::PathNotFound);
    // An existing folder under any letter case is that zone.
    return root.contains(zona) ? createPipeInZone(root, zona, tubo, constants)
                               : createZone(root, zona, tubo, constants);
}

PipeRemoval removePipe(const QString &zona, const QString &tubo, bool withoutMeasurements)
{
    if (!isValidName(zona) || !isValidName(tubo))
        return PipeRemoval::NoPipe;
    const FolderListing root(DirDati());
    const QString zoneName = root.find(zona);
    if (zoneName.isEmpty() || !root.isFolder(zoneName))
        return PipeRemoval::NoPipe;
    const QString zoneFolder = root.folder() + QLatin1Char('/') + zoneName;
    // A zone that is a link leads out of the archive: nothing in it is
    // removed from here.
    if (isLink(zoneFolder))
        return PipeRemoval::OutsideArchive;
    const FolderListing zone(zoneFolder);
    const QString pipeName = zone.find(tubo);
    if (pipeName.isEmpty()) {
        removeFolder(zoneFolder); // the zone goes when its last pipe is gone
        return PipeRemoval::Removed;
    }
    if (!zone.isFolder(pipeName))
        return PipeRemoval::NoPipe;
    const QString folder = zoneFolder + QLatin1Char('/') + pipeName;

    if (isLink(folder)) {
        // The link is removed as a link; what it points to is never touched.
        if (!withoutMeasurements || !measurementsIn(folder).isEmpty())
            return PipeRemoval::HoldsMeasurements;
        if (removeFile(folder) != 0)
            return PipeRemoval::HoldsMeasurements;
    } else {
        // Files go only when the pipe has no measurement, judged on disk
        // too, once what interrupted writes left is finished: a committed
        // new measurement counts.
        FolderListing pipe(folder);
        finishInterruptedWritesIn(pipe, WrittenFolder::Archive);
        if (withoutMeasurements && pipe.ok() && measurementsIn(pipe).isEmpty()) {
            for (const QStringList *names : {&pipe.names(), &pipe.leftovers()}) {
                for (const QString &name : *names) {
                    const QString path = folder + QLatin1Char('/') + name;
                    if (!pipe.isFolder(name) || isLink(path))
                        removeFile(path);
                }
            }
        }
        if (removeFolder(folder) != 0 && QFileInfo::exists(folder))
            return PipeRemoval::HoldsMeasurements;
    }
    // The zone folder goes only when the pipe was its last one.
    removeFolder(zoneFolder);
    return PipeRemoval::Removed;
}

bool isNumberTaken(int number, const QStringList &measurements, const QStringList &indexKeys)
{
    for (const QString &m : measurements)
        if (measurementNumberOf(m) == number)
            return true;
    for (const QString &k : indexKeys)
        if (measurementNumberOf(keyOf(k)) == number)
            return true;
    return false;
}

} // namespace ArchiveTree
