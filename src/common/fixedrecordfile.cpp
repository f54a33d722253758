#include "common/fixedrecordfile.h"

#include "common/readfile.h"
#include "common/safewrite.h"

#include <QtEndian>
#include <cstring>
#include <unistd.h>

// Files of records are read with the system's own calls (readfile.h): a
// time history reads one record, or the whole, of every survey's file of a
// pipe, and a QFile asks each file's size twice and reads through a buffer
// of its own.

FixedRecordFile::FixedRecordFile(int recordSize) : recordSize_(recordSize) {}

bool FixedRecordFile::load(const QString &path)
{
    error_ = readWholeFile(path, data_);
    return error_ == 0;
}

int FixedRecordFile::save(const QString &path) const
{
    return writeFileSafely(path, data_);
}

int FixedRecordFile::count() const
{
    return int(data_.size() / recordSize_);
}

QByteArray FixedRecordFile::record(int n) const
{
    QByteArray rec(recordSize_, '\0');
    if (n < 1)
        return rec;
    const qsizetype offset = qsizetype(n - 1) * recordSize_;
    if (offset >= data_.size())
        return rec;
    const qsizetype avail = std::min<qsizetype>(recordSize_, data_.size() - offset);
    std::memcpy(rec.data(), data_.constData() + offset, size_t(avail));
    return rec;
}

void FixedRecordFile::setRecord(int n, const QByteArray &bytes)
{
    if (n < 1)
        return;
    const qsizetype offset = qsizetype(n - 1) * recordSize_;
    if (data_.size() < offset + recordSize_)
        data_.append(QByteArray(offset + recordSize_ - data_.size(), '\0'));
    QByteArray rec = bytes.left(recordSize_);
    rec.append(QByteArray(recordSize_ - rec.size(), '\0'));
    std::memcpy(data_.data() + offset, rec.constData(), size_t(recordSize_));
}

void FixedRecordFile::resize(int records)
{
    const qsizetype size = qsizetype(std::max(records, 0)) * recordSize_;
    if (size < data_.size())
        data_.truncate(size);
    else
        data_.append(QByteArray(size - data_.size(), '\0'));
}

int readRecordAt(const QString &path, qint64 n, int recordSize, QByteArray &out)
{
    out = QByteArray(recordSize, '\0');
    int fd = -1;
    if (const int err = openToRead(path, fd))
        return err;
    QByteArray rec(recordSize, '\0');
    qint64 got = 0;
    int err = 0;
    if (n >= 1)
        err = readOpenFileAt(fd, path, (n - 1) * recordSize, rec.data(), recordSize, got);
    ::close(fd);
    if (err)
        return err;
    // Past the end, and a last part shorter than a record, read as zero.
    if (got == recordSize)
        out = rec;
    return 0;
}

namespace le {
int16_t getInt16(const QByteArray &rec, int offset)
{
    return qFromLittleEndian<qint16>(rec.constData() + offset);
}
int32_t getInt32(const QByteArray &rec, int offset)
{
    return qFromLittleEndian<qint32>(rec.constData() + offset);
}
void putInt16(QByteArray &rec, int offset, int16_t v)
{
    qToLittleEndian<qint16>(v, rec.data() + offset);
}
void putInt32(QByteArray &rec, int offset, int32_t v)
{
    qToLittleEndian<qint32>(v, rec.data() + offset);
}
void putFloat(QByteArray &rec, int offset, float v)
{
    putFloat(rec.data() + offset, v);
}
} // namespace le
