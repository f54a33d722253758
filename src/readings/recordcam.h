#pragma once
// The readings file ".c" of a measurement: one 20-byte RecordCAM per
// reading step, and the data window's grid layouts over its fields.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "common/fixedrecordfile.h"

// The fields of a reading step. The file holds them in this order at
// offsets 0, 2 … 14 and 16; the grid shows them in another order.
enum class CamField { A1, A2, A3, A4, B1, B2, B3, B4, Spiralom };

struct RecordCAM {
    static constexpr int Size = 20;

    int16_t A1 = 0;
    int16_t A2 = 0;
    int16_t A3 = 0;
    int16_t A4 = 0;
    int16_t B1 = 0;
    int16_t B2 = 0;
    int16_t B3 = 0;
    int16_t B4 = 0;
    float Spiralom = 0.0f;

    // Decodes 20 bytes (missing bytes read as zero).
    static RecordCAM fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // A reading field (not Spiralom, which reads as 0 here).
    int16_t reading(CamField f) const;
    void setReading(CamField f, int16_t v);

    bool operator==(const RecordCAM &o) const;
};

// The grid layout chosen by the number of passes and the spiral sensor.
// Column 0 holds the row numbers; columns 1 .. columnCount()-1 the fields.
struct CamLayout {
    int passes = 4; // 4, 2 or 1
    bool spiral = false;

    int columnCount() const;
    // The field of grid column col (1 .. columnCount()-1).
    CamField fieldOfColumn(int col) const;
    // The grid column of a field, 0 when this layout does not show it.
    int columnOf(CamField f) const;
    // The spiral column, 0 without the spiral sensor.
    int spiralColumn() const;
    // The layout that has count columns (3, 4, 5, 6, 9 or 10).
    static std::optional<CamLayout> fromColumnCount(int count);
};

// Heading of a field's column: eight blanks and the name, or "   Spiralom.".
QString camHeading(CamField f);
// Text of a cell: a reading as a plain integer, the spiral reading with up
// to seven significant digits and "." (1.5, 2, 0, -0.25).
QString camCellText(const RecordCAM &r, CamField f);
// Texts of grid columns 1 .. columnCount()-1 for a record.
QStringList camRowTexts(const RecordCAM &r, const CamLayout &layout);
// Reads a grid row (texts of columns 1 .. columnCount()-1) into a record;
// the fields the layout does not show are 0. Returns 0, or 6 when a
// reading lies outside -32768 .. 32767 (its column in *badColumn).
int camRecordFromRow(const QStringList &cells, const CamLayout &layout, RecordCAM &out,
                     int *badColumn = nullptr);

// The readings file in memory: load it whole, read and write records by
// number (from 1; past the end reads as zero, writing past the end
// lengthens), save it whole and safely.
class ReadingsFile {
public:
    // 0, or the error number; a missing file is 53 and leaves no records.
    int load(const QString &path);
    int save(const QString &path) const;
    int count() const { return file_.count(); }
    RecordCAM record(int n) const;
    void setRecord(int n, const RecordCAM &r);

private:
    FixedRecordFile file_{RecordCAM::Size};
};

// Writes grid rows (row i is record i) into the readings file, keeping the
// records after the last row as they are and lengthening a short file; the
// file is replaced safely. A reading out of the 16-bit range writes
// nothing and returns 6 (*badRow is its row, from 1). Otherwise 0 or a file
// error, the file then as it was.
int saveReadings(const QString &path, const QList<QStringList> &rows, const CamLayout &layout,
                 int *badRow = nullptr);
