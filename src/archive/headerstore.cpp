#include "archive/headerstore.h"

#include "archive/archivetree.h"
#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PipeIndex {

using namespace ArchiveTree;

namespace {
constexpr int kRecordSize = 20;

// Keeps the index as it was in "q28.bak", replacing a leftover copy of any
// case. The copy is written from the bytes just read, which are the index.
int copyIndex(const QString &folder, const QByteArray &bytes)
{
    const QString oldCopy = indexCopyFile(folder);
    if (QFileInfo(oldCopy).isDir())
        return Err::PathFileAccess;
    if (QFileInfo::exists(oldCopy) && !QFile::remove(oldCopy))
        return Err::PermissionDenied;
    const QString copy = joinPath(folder, QStringLiteral("q28.bak"));
    QFile f(copy);
    if (!f.open(QIODevice::WriteOnly))
        return errorFromFileError(f.error(), copy) ? errorFromFileError(f.error(), copy)
                                                    : Err::PathFileAccess;
    if (f.write(bytes) != bytes.size()) {
        const int err = errorFromFileError(f.error(), copy);
        return err ? err : Err::PathFileAccess;
    }
    return 0;
}

void removeCopy(const QString &folder)
{
    QFile::remove(indexCopyFile(folder));
}

// The last index read or written, kept parsed: selecting a measurement,
// storing a header and numbering a new one read the same index in turn.
// It is keyed by the file's whole content, so it can never go stale.
struct ParsedIndex {
    QString path;
    QByteArray bytes;
    QList<RecordQ28> records;
};

ParsedIndex &lastParsed()
{
    static ParsedIndex cache;
    return cache;
}

void remember(const QString &index, const QByteArray &bytes, const QList<RecordQ28> &records)
{
    lastParsed() = {index, bytes, records};
}

int readIndexFile(const QString &index, QByteArray &bytes, QList<RecordQ28> &records)
{
    if (const int err = readFileBytes(index, bytes))
        return err;
    const ParsedIndex &c = lastParsed();
    if (c.path == index && c.bytes == bytes) {
        records = c.records;
        return 0;
    }
    if (const int err = parseQ28(bytes, records))
        return err;
    remember(index, bytes, records);
    return 0;
}

int writeIndexFile(const QString &index, const QList<RecordQ28> &records)
{
    const QByteArray bytes = serializeQ28(records);
    if (const int err = writeFileBytes(index, bytes))
        return err;
    remember(index, bytes, records);
    return 0;
}
} // namespace

int read(const QString &folder, QList<RecordQ28> &records)
{
    records.clear();
    if (folder.isEmpty())
        return Err::PathNotFound;
    QByteArray bytes;
    return readIndexFile(indexFile(folder), bytes, records);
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

HeaderWrite writeHeader(const QString &folder, const RecordQ28 &header,
                                  const QString &base)
{
    HeaderWrite outcome;
    const QString index = indexFile(folder);
    if (!QFileInfo::exists(index)) {
        outcome.errNo = Err::FileNotFound;
        return outcome;
    }
    QByteArray oldBytes;
    QList<RecordQ28> records;
    if ((outcome.errNo = readFileBytes(index, oldBytes)))
        return outcome;
    if ((outcome.errNo = copyIndex(folder, oldBytes)))
        return outcome;
    if ((outcome.errNo = readIndexFile(index, oldBytes, records)))
        return outcome;

    const QString key = keyOf(header.num_int);
    bool found = false;
    for (RecordQ28 &r : records) {
        if (keyOf(r.num_int) == key) {
            r = header;
            found = true;
        } else {
            r.dtubo = header.dtubo;
            r.Dzona = header.Dzona;
        }
    }
    if (!found)
        records << header;
    if ((outcome.errNo = writeIndexFile(index, records)))
        return outcome;

    if (!found) {
        if (const int err = writeBlankReadings(folder, base, header.num_lett)) {
            // No record may stay without its readings file.
            writeFileBytes(index, oldBytes);
            outcome.errNo = err;
            return outcome;
        }
        outcome.inserted = true;
    }
    removeCopy(folder);
    return outcome;
}

int writeBlankReadings(const QString &folder, const QString &base, const QString &numLett)
{
    const QString steps = plainDigits(numLett);
    int n = 0;
    if (!steps.isEmpty()) {
        const auto v = toInt16(Val(steps));
        if (!v)
            return Err::Overflow;
        n = std::max<int>(0, *v);
    }
    const QString path = lookupCi(folder, base + QStringLiteral(".c"));
    const QFileInfo info(path);
    if (info.isDir())
        return Err::PathFileAccess;
    if (info.exists()) {
        FixedRecordFile existingName(kRecordSize);
        if (!existingName.load(path))
            return existingName.error();
        // Readings already there are the operator's work: leave them.
        if (existingName.bytes().count('\0') != existingName.bytes().size())
            return 0;
        if (existingName.count() >= n)
            return 0;
        existingName.resize(n);
        return existingName.save(path);
    }
    FixedRecordFile fresh(kRecordSize);
    fresh.resize(n);
    return fresh.save(path);
}

int removeMeasurement(const QString &folder, const QString &base)
{
    if (folder.isEmpty() || base.isEmpty())
        return Err::PathNotFound;
    QDir dir(folder);
    const QString prefix = base + QLatin1Char('.');
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : files)
        if (f.startsWith(prefix, Qt::CaseInsensitive))
            dir.remove(f);

    const QString index = indexFile(folder);
    if (!QFileInfo::exists(index))
        return Err::FileNotFound;
    QByteArray bytes;
    QList<RecordQ28> records;
    if (const int err = readFileBytes(index, bytes))
        return err;
    if (const int err = copyIndex(folder, bytes))
        return err;
    if (const int err = readIndexFile(index, bytes, records))
        return err;
    const QString key = keyOf(base);
    QList<RecordQ28> kept;
    kept.reserve(records.size());
    for (const RecordQ28 &r : records)
        if (keyOf(r.num_int) != key)
            kept << r;
    if (kept.size() != records.size()) {
        if (const int err = writeIndexFile(index, kept))
            return err;
    }
    removeCopy(folder);
    return 0;
}

int find(const QString &folder, const QString &key, RecordQ28 &out, bool &found)
{
    found = false;
    QList<RecordQ28> records;
    if (const int err = read(folder, records))
        return err;
    const int i = last(records, key);
    if (i >= 0) {
        out = records[i];
        found = true;
    }
    return 0;
}

} // namespace PipeIndex
