/*
 * Converts reading steps between their 20-byte file records and the data window's grid rows.
 * RecordCAM encodes and decodes fixed little-endian offsets, and CamLayout maps grid columns to
 * fields from the pass count and the spiral flag. camRowTexts and camRecordFromRow go between a
 * record and a row of texts through that mapping. ReadingsFile keeps the whole file in memory as
 * numbered records, and saveReadings first converts every row, then loads the file, overwrites its
 * leading records and saves it.
 */
#include "readings/recordcam.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <cfloat>
#include <cmath>

namespace {

// Grid order under four passes: column 1 is A1, column 3 is B3, column 5 is B1 and column 7 is A3,
// unlike the file order of CamField.
constexpr CamField kFourPasses[] = {CamField::A1, CamField::A2, CamField::B3, CamField::B4,
                                    CamField::B1, CamField::B2, CamField::A3, CamField::A4};
constexpr CamField kTwoPasses[] = {CamField::A1, CamField::A2, CamField::B1, CamField::B2};
constexpr CamField kOnePass[] = {CamField::A1, CamField::B1};

// Any pass count other than 4 or 2 is taken as one pass, giving two reading columns.
int readingColumns(int passes)
{
    return passes == 4 ? 8 : passes == 2 ? 4 : 2;
}

} // namespace

RecordCAM RecordCAM::fromBytes(const QByteArray &bytes)
{
    // A short buffer is padded with zero bytes so that every read below stays inside it; bytes
    // past 20 are ignored.
    QByteArray rec = bytes;
    if (rec.size() < Size)
        rec.append(QByteArray(Size - rec.size(), '\0'));
    RecordCAM r;
    r.A1 = le::getInt16(rec, 0);
    r.A2 = le::getInt16(rec, 2);
    r.A3 = le::getInt16(rec, 4);
    r.A4 = le::getInt16(rec, 6);
    r.B1 = le::getInt16(rec, 8);
    r.B2 = le::getInt16(rec, 10);
    r.B3 = le::getInt16(rec, 12);
    r.B4 = le::getInt16(rec, 14);
    r.Spiralom = le::getFloat(rec, 16);
    return r;
}

QByteArray RecordCAM::toBytes() const
{
    // Starts zeroed; every byte is then overwritten by the nine fields.
    QByteArray rec(Size, '\0');
    le::putInt16(rec, 0, A1);
    le::putInt16(rec, 2, A2);
    le::putInt16(rec, 4, A3);
    le::putInt16(rec, 6, A4);
    le::putInt16(rec, 8, B1);
    le::putInt16(rec, 10, B2);
    le::putInt16(rec, 12, B3);
    le::putInt16(rec, 14, B4);
    le::putFloat(rec, 16, Spiralom);
    return rec;
}

int16_t RecordCAM::reading(CamField f) const
{
    switch (f) {
    case CamField::A1: return A1;
    case CamField::A2: return A2;
    case CamField::A3: return A3;
    case CamField::A4: return A4;
    case CamField::B1: return B1;
    case CamField::B2: return B2;
    case CamField::B3: return B3;
    case CamField::B4: return B4;
    // Spiralom is a float and is not reached through reading() or setReading(); the field is used
    // directly.
    case CamField::Spiralom: break;
    }
    return 0;
}

void RecordCAM::setReading(CamField f, int16_t v)
{
    switch (f) {
    case CamField::A1: A1 = v; break;
    case CamField::A2: A2 = v; break;
    case CamField::A3: A3 = v; break;
    case CamField::A4: A4 = v; break;
    case CamField::B1: B1 = v; break;
    case CamField::B2: B2 = v; break;
    case CamField::B3: B3 = v; break;
    case CamField::B4: B4 = v; break;
    case CamField::Spiralom: break;
    }
}

bool RecordCAM::operator==(const RecordCAM &o) const
{
    // Compares encoded bytes, so Spiralom values compare by bit pattern: 0.0 and -0.0 differ.
    return toBytes() == o.toBytes();
}

int CamLayout::columnCount() const
{
    // Example: two passes with the spiral give 1 + 4 + 1 = 6 columns, with the spiral in column 5.
    return 1 + readingColumns(passes) + (spiral ? 1 : 0);
}

CamField CamLayout::fieldOfColumn(int col) const
{
    const int readings = readingColumns(passes);
    // Any col outside 1 .. readings yields Spiralom, so loops up to columnCount()-1 reach it only
    // when spiral is set.
    if (col >= 1 && col <= readings) {
        if (passes == 4)
            return kFourPasses[col - 1];
        if (passes == 2)
            return kTwoPasses[col - 1];
        return kOnePass[col - 1];
    }
    return CamField::Spiralom;
}

int CamLayout::columnOf(CamField f) const
{
    if (f == CamField::Spiralom)
        return spiralColumn();
    // Searches the grid order; B3 under two passes is not found, so the result is 0.
    for (int col = 1; col <= readingColumns(passes); ++col)
        if (fieldOfColumn(col) == f)
            return col;
    return 0;
}

int CamLayout::spiralColumn() const
{
    return spiral ? readingColumns(passes) + 1 : 0;
}

// The inverse of columnCount(): 6 = 1 + 4 + 1 is two passes with the spiral; 7 and 8 match no
// layout.
std::optional<CamLayout> CamLayout::fromColumnCount(int count)
{
    switch (count) {
    case 3: return CamLayout{1, false};
    case 4: return CamLayout{1, true};
    case 5: return CamLayout{2, false};
    case 6: return CamLayout{2, true};
    case 9: return CamLayout{4, false};
    case 10: return CamLayout{4, true};
    default: return std::nullopt;
    }
}

QString camHeading(CamField f)
{
    static const char *const names[] = {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"};
    if (f == CamField::Spiralom)
        return QStringLiteral("   Spiralom.");
    // The names array is indexed by enum value, which holds because A1 .. B4 are declared first,
    // as 0 .. 7.
    return QStringLiteral("        ") + QLatin1String(names[static_cast<int>(f)]);
}

QString camCellText(const RecordCAM &r, CamField f)
{
    if (f != CamField::Spiralom)
        return QString::number(r.reading(f));
    const float s = r.Spiralom;
    if (s == 0.0f) // also -0, which must not show a sign
        return QStringLiteral("0");
    // Up to seven significant digits with trailing zeros dropped; an exponent shows as "E", so
    // 1.5e+10 becomes "1.5E+10".
    QString text = QString::number(double(s), 'g', 7);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

QStringList camRowTexts(const RecordCAM &r, const CamLayout &layout)
{
    QStringList texts;
    // Starts at 1 to skip the row-number column.
    for (int col = 1; col < layout.columnCount(); ++col)
        texts << camCellText(r, layout.fieldOfColumn(col));
    return texts;
}

int camRecordFromRow(const QStringList &cells, const CamLayout &layout, RecordCAM &out,
                     int *badColumn)
{
    RecordCAM r;
    for (int col = 1; col < layout.columnCount(); ++col) {
        // A row shorter than the layout reads its missing cells as empty text.
        const QString text = col - 1 < cells.size() ? cells.at(col - 1) : QString();
        const double v = Val(text);
        const CamField f = layout.fieldOfColumn(col);
        if (f == CamField::Spiralom) {
            // The spiral value must be finite and within float range: 1e39 is refused rather than
            // stored as infinity.
            if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) {
                if (badColumn)
                    *badColumn = col;
                return Err::Overflow;
            }
            r.Spiralom = float(v);
        } else {
            // A reading outside -32768 .. 32767 stops the row with Err::Overflow, reporting its
            // column.
            const std::optional<int16_t> n = toInt16(v);
            if (!n) {
                if (badColumn)
                    *badColumn = col;
                return Err::Overflow;
            }
            r.setReading(f, *n);
        }
    }
    // out is written only on success, so a refused row leaves the caller's record as it was.
    out = r;
    return 0;
}

int ReadingsFile::load(const QString &path)
{
    if (file_.load(path))
        return 0;
    // When the file object gives no error number of its own, Err::PathFileAccess is returned.
    return file_.error() ? file_.error() : Err::PathFileAccess;
}

int ReadingsFile::save(const QString &path) const
{
    return file_.save(path);
}

RecordCAM ReadingsFile::record(int n) const
{
    return RecordCAM::fromBytes(file_.record(n));
}

void ReadingsFile::setRecord(int n, const RecordCAM &r)
{
    file_.setRecord(n, r.toBytes());
}

int saveReadings(const QString &path, const QList<QStringList> &rows, const CamLayout &layout,
                 int *badRow)
{
    // Every row is turned into its record before the file is touched: a
    // row that no record can hold stops the save with nothing written, so
    // the file never holds half an edit.
    QList<RecordCAM> records;
    records.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        RecordCAM r;
        const int stop = camRecordFromRow(rows.at(i), layout, r);
        if (stop != 0) {
            if (badRow)
                *badRow = i + 1;
            return stop;
        }
        records.append(r);
    }
    ReadingsFile file;
    // Loading first keeps the records past the last row. A missing file starts empty, while any
    // other load error returns before anything is written.
    const int loaded = file.load(path);
    if (loaded != 0 && loaded != Err::FileNotFound)
        return loaded;
    // Records are numbered from 1, so row i goes to record i + 1.
    for (int i = 0; i < records.size(); ++i)
        file.setRecord(i + 1, records.at(i));
    return file.save(path);
}
