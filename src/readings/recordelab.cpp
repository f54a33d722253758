#include "readings/recordelab.h"

#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

RecordElab RecordElab::fromBytes(const QByteArray &bytes)
{
    QByteArray rec = bytes;
    if (rec.size() < Size)
        rec.append(QByteArray(Size - rec.size(), '\0'));
    RecordElab r;
    r.Profondita = le::getFloat(rec, 0);
    r.X = le::getFloat(rec, 4);
    r.Y = le::getFloat(rec, 8);
    r.Ris = le::getFloat(rec, 12);
    r.Azimut = le::getFloat(rec, 16);
    return r;
}

QByteArray RecordElab::toBytes() const
{
    QByteArray rec(Size, '\0');
    le::putFloat(rec, 0, Profondita);
    le::putFloat(rec, 4, X);
    le::putFloat(rec, 8, Y);
    le::putFloat(rec, 12, Ris);
    le::putFloat(rec, 16, Azimut);
    return rec;
}

bool RecordElab::operator==(const RecordElab &o) const
{
    return toBytes() == o.toBytes();
}

QList<RecordElab> elabFromBytes(const QByteArray &bytes)
{
    const int count = int(bytes.size() / RecordElab::Size);
    QList<RecordElab> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.append(RecordElab::fromBytes(bytes.mid(i * RecordElab::Size, RecordElab::Size)));
    return records;
}

QByteArray elabBytes(const QList<RecordElab> &records)
{
    QByteArray bytes;
    bytes.reserve(records.size() * RecordElab::Size);
    for (const RecordElab &r : records)
        bytes.append(r.toBytes());
    return bytes;
}

namespace {

// The existing file of a path whatever the letter case of its name.
QString existingName(const QString &path)
{
    const QFileInfo fi(path);
    return lookupCi(fi.path(), fi.fileName());
}

int readWhole(const QString &path, QByteArray &bytes)
{
    const QString real = existingName(path);
    if (!QFileInfo(real).isFile())
        return Err::FileNotFound;
    QFile f(real);
    if (!f.open(QIODevice::ReadOnly))
        return errorFromFileError(f.error(), real);
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return errorFromFileError(f.error(), real);
    return 0;
}

QString quoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString lineOf(const QStringList &fields)
{
    QStringList q;
    for (const QString &f : fields)
        q << quoted(f);
    return q.join(QLatin1Char(','));
}

float numberField(const QStringList &fields, int i)
{
    return i < fields.size() ? float(Val(fields.at(i))) : 0.0f;
}

} // namespace

int readElab(const QString &path, QList<RecordElab> &records)
{
    records.clear();
    QByteArray bytes;
    const int e = readWhole(path, bytes);
    if (e != 0)
        return e;
    records = elabFromBytes(bytes);
    return 0;
}

int writeElab(const QString &path, const QList<RecordElab> &records)
{
    return writeFilesTogether({{existingName(path), elabBytes(records)}});
}

QString RecordMaxS::toLine() const
{
    return lineOf({formatMask(RisMax, QStringLiteral("##0.0000")),
                   formatMask(AzMax, QStringLiteral("##0")),
                   formatMask(ProfMax, QStringLiteral("##0.0000"))});
}

RecordMaxS RecordMaxS::fromFields(const QStringList &fields)
{
    RecordMaxS m;
    m.RisMax = numberField(fields, 0);
    m.AzMax = numberField(fields, 1);
    m.ProfMax = numberField(fields, 2);
    return m;
}

QString RecordMaxD::toLine() const
{
    const QString res = QStringLiteral("###0.0"), az = QStringLiteral("##0"),
                  depth = QStringLiteral("##0.00"), reading = QStringLiteral("#####0");
    return lineOf({formatMask(RisMax1, res), formatMask(AzMax1, az), formatMask(ProfMax1, depth),
                   formatMask(RisMax2, res), formatMask(AzMax2, az), formatMask(ProfMax2, depth),
                   formatMask(RisMax3, res), formatMask(AzMax3, az), formatMask(ProfMax3, depth),
                   formatMask(LettMax1, reading), formatMask(LettMax2, reading),
                   formatMask(LettMax3, reading)});
}

RecordMaxD RecordMaxD::fromFields(const QStringList &fields)
{
    RecordMaxD m;
    m.RisMax1 = numberField(fields, 0);
    m.AzMax1 = numberField(fields, 1);
    m.ProfMax1 = numberField(fields, 2);
    m.RisMax2 = numberField(fields, 3);
    m.AzMax2 = numberField(fields, 4);
    m.ProfMax2 = numberField(fields, 5);
    m.RisMax3 = numberField(fields, 6);
    m.AzMax3 = numberField(fields, 7);
    m.ProfMax3 = numberField(fields, 8);
    m.LettMax1 = int32_t(numberField(fields, 9));
    m.LettMax2 = int32_t(numberField(fields, 10));
    m.LettMax3 = int32_t(numberField(fields, 11));
    return m;
}

QStringList maximaFields(const QString &line)
{
    QStringList fields;
    int i = 0;
    const int n = int(line.size());
    while (i <= n) {
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        QString field;
        if (i < n && line.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line.at(i++);
            }
            while (i < n && line.at(i) != QLatin1Char(','))
                ++i;
        } else {
            const int start = i;
            while (i < n && line.at(i) != QLatin1Char(','))
                ++i;
            field = line.mid(start, i - start).trimmed();
        }
        fields << field;
        if (i >= n)
            break;
        ++i; // the comma
    }
    return fields;
}

int readMaximaFields(const QString &path, QStringList &fields)
{
    fields.clear();
    QByteArray bytes;
    const int e = readWhole(path, bytes);
    if (e != 0)
        return e;
    const QStringList lines = splitLines(fromCp1252(bytes));
    if (!lines.isEmpty())
        fields = maximaFields(lines.first());
    return 0;
}

int readMaxS(const QString &path, RecordMaxS &out)
{
    QStringList fields;
    const int e = readMaximaFields(path, fields);
    if (e == 0)
        out = RecordMaxS::fromFields(fields);
    return e;
}

int readMaxD(const QString &path, RecordMaxD &out)
{
    QStringList fields;
    const int e = readMaximaFields(path, fields);
    if (e == 0)
        out = RecordMaxD::fromFields(fields);
    return e;
}

QByteArray maxSBytes(const RecordMaxS &m)
{
    return toCp1252(m.toLine() + QStringLiteral("\r\n"));
}

QByteArray maxDBytes(const RecordMaxD &m)
{
    return toCp1252(m.toLine() + QStringLiteral("\r\n"));
}

int writeMaxSFile(const QString &path, const RecordMaxS &m)
{
    return writeFilesTogether({{existingName(path), maxSBytes(m)}});
}

int writeMaxDFile(const QString &path, const RecordMaxD &m)
{
    return writeFilesTogether({{existingName(path), maxDBytes(m)}});
}

QString withExtension(const QString &measurementPath, const QString &ext)
{
    return existingName(measurementPath + ext);
}

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

struct Swap {
    QString target;
    QString fresh;   // the new content, written whole first
    QString old; // the old file while the new one moves in
    bool hasOld = false;
    bool swapped = false;
};

// Puts the old files back where a swap had already happened, and removes
// the new files not swapped in.
void rollBack(QList<Swap> &items)
{
    std::error_code ec;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->swapped && !it->hasOld)
            std::filesystem::remove(fsPath(it->target), ec);
        if (it->hasOld)
            std::filesystem::rename(fsPath(it->old), fsPath(it->target), ec);
        if (!it->swapped)
            std::filesystem::remove(fsPath(it->fresh), ec);
    }
}

int writeNew(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return errorFromFileError(f.error(), path);
    if (f.write(bytes) != bytes.size())
        return errorFromFileError(f.error(), path);
    f.close();
    if (f.error() != QFileDevice::NoError)
        return errorFromFileError(f.error(), path);
    return 0;
}

int errorOrAccess(int e)
{
    return e != 0 ? e : Err::PathFileAccess;
}

} // namespace

int writeFilesTogether(const QList<std::pair<QString, QByteArray>> &files)
{
    QList<Swap> items;
    items.reserve(files.size());
    for (const auto &[target, bytes] : files) {
        Swap s;
        s.target = target;
        s.fresh = target + QStringLiteral(".new");
        s.old = target + QStringLiteral(".old");
        items.append(s);
        const int e = writeNew(s.fresh, bytes);
        if (e != 0) {
            rollBack(items);
            return errorOrAccess(e);
        }
    }

    // Every new file is whole: swap them in, keeping each old one aside
    // until all are in place.
    for (Swap &s : items) {
        std::error_code ec;
        std::filesystem::rename(fsPath(s.target), fsPath(s.old), ec);
        if (!ec) {
            s.hasOld = true;
        } else if (ec != std::errc::no_such_file_or_directory) {
            rollBack(items);
            return errorOrAccess(errorFromErrorCode(ec));
        }
        std::filesystem::rename(fsPath(s.fresh), fsPath(s.target), ec);
        if (ec) {
            rollBack(items);
            return errorOrAccess(errorFromErrorCode(ec));
        }
        s.swapped = true;
    }
    std::error_code ec;
    for (const Swap &s : items)
        if (s.hasOld)
            std::filesystem::remove(fsPath(s.old), ec);
    return 0;
}
