#pragma once
// The result files of a calculation (".p", ".s", ".dp", ".ds": 20-byte
// RecordElab records) and its maxima files (".ms": RecordMaxS; ".mdp",
// ".mds": RecordMaxD; one line of quoted fields each).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

#include "common/folderlisting.h"

struct RecordElab {
    static constexpr int Size = 20;

    float Profondita = 0.0f; // metres below the top of the pipe
    float X = 0.0f;          // metres, towards azimuth 0
    float Y = 0.0f;          // metres, towards azimuth 90
    float Ris = 0.0f;        // metres
    float Azimut = 0.0f;     // degrees, anticlockwise from X

    // Decodes 20 bytes (missing bytes read as zero).
    static RecordElab fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;
    // Equal bit for bit.
    bool operator==(const RecordElab &o) const;
};

// The records of a result file's bytes: whole 20-byte records only.
QList<RecordElab> elabFromBytes(const QByteArray &bytes);
QByteArray elabBytes(const QList<RecordElab> &records);
// Reads a result file through the fixed-record layer, without ever
// creating it: 0, or the error number (53 when it does not exist, records
// left empty). A trailing part shorter than a record is no record.
int readElab(const QString &path, QList<RecordElab> &records);
// Record k (from 1) of a result file alone: all zero past its end. 0, or
// the error number (53 when the file does not exist).
int readElabRecord(const QString &path, qint64 k, RecordElab &record);
// A result file's bytes, for a reader that walks every record but needs
// few of their fields (elabRisAt, elabAt): 0, or the error number as
// readElab gives it.
int readElabBytes(const QString &path, QByteArray &bytes);
// The resultant of record i (from 0) of such bytes, and the whole record;
// i below bytes.size() / RecordElab::Size.
float elabRisAt(const QByteArray &bytes, qsizetype i);
RecordElab elabAt(const QByteArray &bytes, qsizetype i);
// Replaces a result file safely with exactly these records.
int writeElab(const QString &path, const QList<RecordElab> &records);

// ".ms": the largest resultant of ".s", in metres as stored.
struct RecordMaxS {
    float RisMax = 0.0f;  // metres, "##0.0000"
    float AzMax = 0.0f;   // degrees, "##0"
    float ProfMax = 0.0f; // metres, "##0.0000"

    // The line without its CR LF: "0.0123","45","12.5000".
    QString toLine() const;
};

// ".mdp" and ".mds": the three largest distinct resultants; RisMax1..3 in
// millimetres (metres x 1000, taken in single precision).
struct RecordMaxD {
    float RisMax1 = 0.0f, AzMax1 = 0.0f, ProfMax1 = 0.0f;
    float RisMax2 = 0.0f, AzMax2 = 0.0f, ProfMax2 = 0.0f;
    float RisMax3 = 0.0f, AzMax3 = 0.0f, ProfMax3 = 0.0f;
    int32_t LettMax1 = 0, LettMax2 = 0, LettMax3 = 0; // record numbers, from 1

    QString toLine() const;
    static RecordMaxD fromFields(const QStringList &fields);
};

// Read the first line of a maxima file (common/quotedrecords.h): 0, or the
// error number (53 when missing). Fields the line lacks read as 0; a record
// number that no record can have reads as 0.
int readMaxD(const QString &path, RecordMaxD &out);
// Writes the one line and its CR LF, replacing the file safely.
int writeMaxSFile(const QString &path, const RecordMaxS &m);
int writeMaxDFile(const QString &path, const RecordMaxD &m);
QByteArray maxSBytes(const RecordMaxS &m);
QByteArray maxDBytes(const RecordMaxD &m);

// The files of one measurement (its path without extension: the pipe
// folder and the 8-digit base name), looked up in one listing of the pipe
// folder whatever the letter case of their names. The calculation's seven
// files are replaced together under the journal named here.
class MeasurementFiles {
public:
    explicit MeasurementFiles(const QString &measurementPath);
    // Another measurement's files, looked up in the listing `pipe` holds
    // when it lies in the same folder (an origin and the measurement
    // calculated against it), else in a listing of its own folder.
    MeasurementFiles(const MeasurementFiles &pipe, const QString &measurementPath);
    // The file with that extension as it stands on disk, or the name the
    // program writes when there is none.
    QString path(const QString &ext) const;
    QString journal() const;

private:
    FolderListing listing_;
    QString base_;
};
