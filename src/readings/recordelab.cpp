/*
 * Reads and writes the result records of a calculation, five little-endian floats in 20 bytes
 * each, along with the one-line maxima files, and builds the file paths of a measurement. decodeAt
 * and encodeAt hold the field offsets; they serve single-record conversion, whole-file conversion
 * and indexed access into a raw buffer. Maxima records are written as one quoted line in CP1252
 * ending in CRLF, and RecordMaxD is read back from the fields of a file's first quoted line.
 * MeasurementFiles pairs a folder listing with the measurement's file name and forms paths by
 * appending an extension.
 */
#include "readings/recordelab.h"

#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/numbers.h"
#include "common/archivenames.h"
#include "common/quotedrecords.h"
#include "common/safewrite.h"
#include "common/textfile.h"

#include <QFileInfo>

#include <climits>
#include <cmath>

namespace {
// The record whose 20 bytes start at offset o of bytes.
RecordElab decodeAt(const QByteArray &bytes, int o)
{
    // Offsets are Profondita 0, X 4, Y 8, Ris 12 and Azimut 16, so bytes must reach o + 20.
    RecordElab r;
    r.Profondita = le::getFloat(bytes, o);
    r.X = le::getFloat(bytes, o + 4);
    r.Y = le::getFloat(bytes, o + 8);
    r.Ris = le::getFloat(bytes, o + 12);
    r.Azimut = le::getFloat(bytes, o + 16);
    return r;
}

// Writes the record's five fields into the 20 bytes at `at`, each at its
// offset, least significant byte first.
void encodeAt(const RecordElab &r, char *at)
{
    le::putFloat(at, r.Profondita);
    le::putFloat(at + 4, r.X);
    le::putFloat(at + 8, r.Y);
    le::putFloat(at + 12, r.Ris);
    le::putFloat(at + 16, r.Azimut);
}
} // namespace

RecordElab RecordElab::fromBytes(const QByteArray &bytes)
{
    QByteArray rec = bytes;
    if (rec.size() < Size)
        rec.append(QByteArray(Size - rec.size(), '\0'));
    return decodeAt(rec, 0);
}

QByteArray RecordElab::toBytes() const
{
    // Left uninitialized because encodeAt writes all 20 bytes.
    QByteArray rec(Size, Qt::Uninitialized);
    encodeAt(*this, rec.data());
    return rec;
}

bool RecordElab::operator==(const RecordElab &o) const
{
    return toBytes() == o.toBytes();
}

QList<RecordElab> elabFromBytes(const QByteArray &bytes)
{
    // Integer division drops a trailing partial record: 45 bytes give two records.
    const int count = int(bytes.size() / RecordElab::Size);
    QList<RecordElab> records;
    records.reserve(count);
    // Decoded where they lie: a copy of every record would cost more than
    // the decoding on the long pipes the graphs read by the hundred.
    for (int i = 0; i < count; ++i)
        records.append(decodeAt(bytes, i * RecordElab::Size));
    return records;
}

QByteArray elabBytes(const QList<RecordElab> &records)
{
    // The whole file in one buffer, every record written where it lies:
    // a result file of a long pipe has tens of thousands of records.
    QByteArray bytes(records.size() * RecordElab::Size, Qt::Uninitialized);
    char *at = bytes.data();
    for (const RecordElab &r : records) {
        encodeAt(r, at);
        at += RecordElab::Size;
    }
    return bytes;
}

namespace {

float numberField(const QStringList &fields, int i)
{
    // A field past the end of the line reads as 0.
    return i < fields.size() ? float(Val(fields.at(i))) : 0.0f;
}

// A record number read from a maxima file: a value that no record number
// can be (beyond the 32-bit range, not a number) reads as 0, no record.
int32_t recordNumberField(const QStringList &fields, int i)
{
    // Rounded to the nearest integer first; a value such as 3e9 lies beyond the 32-bit range and
    // gives 0.
    const double v = i < fields.size() ? std::nearbyint(Val(fields.at(i))) : 0.0;
    if (!std::isfinite(v) || v < double(INT32_MIN) || v > double(INT32_MAX))
        return 0;
    return int32_t(v);
}

} // namespace

int readElab(const QString &path, QList<RecordElab> &records)
{
    records.clear();
    FixedRecordFile file(RecordElab::Size);
    // On a failed load, records stays empty because it was cleared above.
    if (!file.load(path))
        return file.error() ? file.error() : Err::PathFileAccess;
    records = elabFromBytes(file.bytes());
    return 0;
}

int readElabBytes(const QString &path, QByteArray &bytes)
{
    FixedRecordFile file(RecordElab::Size);
    if (!file.load(path)) {
        bytes.clear();
        return file.error() ? file.error() : Err::PathFileAccess;
    }
    bytes = file.bytes();
    return 0;
}

float elabRisAt(const QByteArray &bytes, qsizetype i)
{
    // Reads only Ris, at offset 12 of record i, without decoding the other four fields. i must be
    // below bytes.size() / 20.
    return le::getFloat(bytes, int(i * RecordElab::Size + 12));
}

RecordElab elabAt(const QByteArray &bytes, qsizetype i)
{
    return decodeAt(bytes, int(i * RecordElab::Size));
}

int readElabRecord(const QString &path, qint64 k, RecordElab &record)
{
    QByteArray bytes;
    const int err = readRecordAt(path, k, RecordElab::Size, bytes);
    record = decodeAt(bytes, 0);
    return err;
}

int writeElab(const QString &path, const QList<RecordElab> &records)
{
    return writeFileSafely(path, elabBytes(records));
}

QString RecordMaxS::toLine() const
{
    // Fields go in the order RisMax, AzMax, ProfMax, each formatted by its mask and then quoted.
    return quotedLine({formatMask(RisMax, QStringLiteral("##0.0000")),
                   formatMask(AzMax, QStringLiteral("##0")),
                   formatMask(ProfMax, QStringLiteral("##0.0000"))});
}

QString RecordMaxD::toLine() const
{
    const QString res = QStringLiteral("###0.0"), az = QStringLiteral("##0"),
                  depth = QStringLiteral("##0.00"), reading = QStringLiteral("#####0");
    // Twelve fields: three groups of RisMax, AzMax and ProfMax, followed by the three LettMax.
    // fromFields reads the same positions, 0 .. 11.
    return quotedLine({formatMask(RisMax1, res), formatMask(AzMax1, az), formatMask(ProfMax1, depth),
                   formatMask(RisMax2, res), formatMask(AzMax2, az), formatMask(ProfMax2, depth),
                   formatMask(RisMax3, res), formatMask(AzMax3, az), formatMask(ProfMax3, depth),
                   formatMask(LettMax1, reading), formatMask(LettMax2, reading),
                   formatMask(LettMax3, reading)});
}

RecordMaxD RecordMaxD::fromFields(const QStringList &fields)
{
    RecordMaxD m;
    // Missing fields read as 0, so a short line gives zeros for the rest.
    m.RisMax1 = numberField(fields, 0);
    m.AzMax1 = numberField(fields, 1);
    m.ProfMax1 = numberField(fields, 2);
    m.RisMax2 = numberField(fields, 3);
    m.AzMax2 = numberField(fields, 4);
    m.ProfMax2 = numberField(fields, 5);
    m.RisMax3 = numberField(fields, 6);
    m.AzMax3 = numberField(fields, 7);
    m.ProfMax3 = numberField(fields, 8);
    m.LettMax1 = recordNumberField(fields, 9);
    m.LettMax2 = recordNumberField(fields, 10);
    m.LettMax3 = recordNumberField(fields, 11);
    return m;
}

int readMaxD(const QString &path, RecordMaxD &out)
{
    QStringList fields;
    const int e = readFirstQuotedLine(path, fields);
    // On an error, out is left as it was.
    if (e == 0)
        out = RecordMaxD::fromFields(fields);
    return e;
}

QByteArray maxSBytes(const RecordMaxS &m)
{
    // The same line form as maxDBytes: CP1252 text ending in CRLF.
    return toCp1252(m.toLine() + QStringLiteral("\r\n"));
}

QByteArray maxDBytes(const RecordMaxD &m)
{
    return toCp1252(m.toLine() + QStringLiteral("\r\n"));
}

int writeMaxSFile(const QString &path, const RecordMaxS &m)
{
    return writeFileSafely(path, maxSBytes(m));
}

int writeMaxDFile(const QString &path, const RecordMaxD &m)
{
    return writeFileSafely(path, maxDBytes(m));
}

// base_ is the full file name with its extension; path() appends further extensions to it.
MeasurementFiles::MeasurementFiles(const QString &measurementPath)
    : listing_(QFileInfo(measurementPath).path()), base_(QFileInfo(measurementPath).fileName())
{
}

MeasurementFiles::MeasurementFiles(const MeasurementFiles &pipe, const QString &measurementPath)
    : base_(QFileInfo(measurementPath).fileName())
{
    const QString folder = QFileInfo(measurementPath).path();
    // Reuses the pipe's listing when the folder is the same, so it is shared instead of built
    // again.
    listing_ = folder == pipe.listing_.folder() ? pipe.listing_ : FolderListing(folder);
}

QString MeasurementFiles::path(const QString &ext) const
{
    return listing_.path(base_ + ext);
}

QString MeasurementFiles::journal() const
{
    // The journal path is formed from the folder directly, not looked up through the listing.
    return listing_.folder() + QLatin1Char('/') + journalFileName(base_);
}
