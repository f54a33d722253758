#pragma once
// A file of fixed-length records numbered from 1 with no header: the
// record count is the length divided by the record size, a record past the
// end reads as all zero, writing past the end lengthens the file. Fields
// are encoded explicitly little-endian.
#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <cstring>

class FixedRecordFile {
public:
    static constexpr int DefaultRecordSize = 20;

    explicit FixedRecordFile(int recordSize = DefaultRecordSize);

    // Reads the whole file; false (and error() set) when it cannot be read.
    // A missing file is error 53 and leaves an empty file in memory.
    bool load(const QString &path);
    // Writes the records to path safely (new file renamed over the old).
    // Returns 0 or an error number.
    int save(const QString &path) const;

    int recordSize() const { return recordSize_; }
    int count() const;
    // Record n (from 1); all zero past the end.
    QByteArray record(int n) const;
    // Writes record n (from 1), lengthening with zero records as needed.
    void setRecord(int n, const QByteArray &bytes);
    void resize(int records);
    const QByteArray &bytes() const { return data_; }
    void setBytes(const QByteArray &b) { data_ = b; }
    int error() const { return error_; }

private:
    int recordSize_;
    QByteArray data_;
    int error_ = 0;
};

// Record n (from 1) of the file at path, read alone without the rest of the
// file: all zero past the end (and for n below 1). 0, or the error number
// of reading it (53 when the file does not exist, out all zero then).
int readRecordAt(const QString &path, qint64 n, int recordSize, QByteArray &out);

// Little-endian field codecs over a record's bytes. getFloat is inline: a
// graph decodes millions of fields of the result files.
namespace le {
int16_t getInt16(const QByteArray &rec, int offset);
int32_t getInt32(const QByteArray &rec, int offset);
inline float getFloat(const QByteArray &rec, int offset)
{
    const quint32 bits = qFromLittleEndian<quint32>(rec.constData() + offset);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
void putInt16(QByteArray &rec, int offset, int16_t v);
void putInt32(QByteArray &rec, int offset, int32_t v);
void putFloat(QByteArray &rec, int offset, float v);
// The same into a buffer the caller holds: a result file is laid out in
// one buffer, every field written where it lies.
inline void putFloat(char *at, float v)
{
    quint32 bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian<quint32>(bits, at);
}
} // namespace le
