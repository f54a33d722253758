/*
 * Reads a pipe's measurement result files as lists of fixed-size RecordElab records, finding each
 * file by the path lookupCi gives for base + ext in the pipe folder. One function reads every
 * record, and another seeks to a single record. A third turns an index number into the base name
 * of its files.
 */
#include "graphs/resultfiles.h"

#include "archive/recordq28.h"
#include "common/paths.h"

#include <QFile>

QList<RecordElab> readResultFile(const QString &pipeFolder, const QString &base, const QString &ext)
{
    QList<RecordElab> records;
    leggiElab(lookupCi(pipeFolder, base + ext), records);
    return records;
}

RecordElab readResultRecord(const QString &pipeFolder, const QString &base, const QString &ext,
                            qint64 k)
{
    // Records count from 1, and record k starts at byte (k - 1) * Size: for k = 3 the seek goes to
    // 2 * Size, and the file must hold at least 3 * Size bytes.
    if (k < 1)
        return {};
    QFile f(lookupCi(pipeFolder, base + ext));
    if (!f.open(QIODevice::ReadOnly) || f.size() < k * RecordElab::Size
        || !f.seek((k - 1) * RecordElab::Size))
        return {};
    const QByteArray bytes = f.read(RecordElab::Size);
    // A short read gives a default record, not a partial one.
    return bytes.size() == RecordElab::Size ? RecordElab::fromBytes(bytes) : RecordElab();
}

QString baseOfNumber(const QString &numInt)
{
    const QString key = keyOf(numInt);
    bool digits = !key.isEmpty();
    for (const QChar c : key)
        digits = digits && c.unicode() >= '0' && c.unicode() <= '9';
    // For example, "123" becomes "00000123", while "12a" and an empty key come back unchanged.
    return digits ? key.rightJustified(8, QLatin1Char('0')) : key;
}
