#include "common/fixedrecordfile.h"

#include "common/errors.h"
#include "common/safewrite.h"
#include "common/textfile.h"

#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a file of records with the system's own calls: a time history
// reads one record, or the whole, of every survey's file of a pipe, and a
// QFile asks each file's size twice and reads through a buffer of its own.
// -1 when it cannot be opened, `err` then the reason (53 missing, 76 its
// folder missing, 75 …), asked only then.
int openRecords(const QString &path, int &err)
{
    err = 0;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        QFile f;
        err = openForReading(f, path);
    }
    return fd;
}

int readError(int errnoValue)
{
    return errnoValue == EISDIR ? Err::PathFileAccess : errorFromErrno(errnoValue);
}

} // namespace

FixedRecordFile::FixedRecordFile(int recordSize) : recordSize_(recordSize) {}

bool FixedRecordFile::load(const QString &path)
{
    data_.clear();
    const int fd = openRecords(path, error_);
    if (fd < 0)
        return error_ == 0;
    struct stat st;
    const bool stated = ::fstat(fd, &st) == 0;
    if (!stated || S_ISDIR(st.st_mode)) {
        error_ = stated ? Err::PathFileAccess : readError(errno);
        ::close(fd);
        return false;
    }
    // The file as it stands when opened: its length from fstat, read at
    // once; a file the system gives no length of is read to its end.
    qsizetype want = st.st_size > 0 ? qsizetype(st.st_size) : 64 * 1024;
    data_.resize(want);
    qsizetype got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, data_.data() + got, size_t(want - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = readError(errno);
            data_.clear();
            ::close(fd);
            return false;
        }
        got += n;
        if (n == 0 || (st.st_size > 0 && got == want))
            break;
        if (got == want)
            data_.resize(want *= 2);
    }
    data_.resize(got);
    ::close(fd);
    return true;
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
    int err = 0;
    const int fd = openRecords(path, err);
    if (fd < 0)
        return err;
    QByteArray rec(recordSize, '\0');
    ssize_t got = 0;
    if (n >= 1)
        do
            got = ::pread(fd, rec.data(), size_t(recordSize), off_t((n - 1) * recordSize));
        while (got < 0 && errno == EINTR);
    const int readErrno = errno;
    ::close(fd);
    if (got < 0)
        return readError(readErrno);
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
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian<quint32>(bits, rec.data() + offset);
}
} // namespace le
