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
// Reads a result file without ever creating it: 0, or the error number
// (53 when it does not exist, records left empty).
int readElab(const QString &path, QList<RecordElab> &records);
// Replaces a result file safely with exactly these records.
int writeElab(const QString &path, const QList<RecordElab> &records);

// ".ms": the largest resultant of ".s", in metres as stored.
struct RecordMaxS {
    float RisMax = 0.0f;  // metres, "##0.0000"
    float AzMax = 0.0f;   // degrees, "##0"
    float ProfMax = 0.0f; // metres, "##0.0000"

    // The line without its CR LF: "0.0123","45","12.5000".
    QString toLine() const;
    // The record of a line's fields read as numbers ("." decimals).
    static RecordMaxS fromFields(const QStringList &fields);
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

// Fields of a maxima line: texts between double quotes separated by commas
// (a doubled quote inside a field reads as one).
QStringList maximaFields(const QString &line);
// Reads the first line of a maxima file into its fields: 0, or the error
// number (53 when missing).
int readMaximaFields(const QString &path, QStringList &fields);
int readMaxS(const QString &path, RecordMaxS &out);
int readMaxD(const QString &path, RecordMaxD &out);
// Writes the one line and its CR LF, replacing the file safely.
int writeMaxSFile(const QString &path, const RecordMaxS &m);
int writeMaxDFile(const QString &path, const RecordMaxD &m);
QByteArray maxSBytes(const RecordMaxS &m);
QByteArray maxDBytes(const RecordMaxD &m);

// The file of a measurement: measurementPath (its path without extension)
// followed by the extension, matching an existing name whatever its
// letter case.
QString withExtension(const QString &measurementPath, const QString &ext);

// Replaces several files as one: every new content is first written whole
// beside its file, and only then are the files swapped in; on any failure
// every file keeps its old content (or stays absent). 0 or the error number.
int writeFilesTogether(const QList<std::pair<QString, QByteArray>> &files);
