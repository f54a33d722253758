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

namespace {
// The record whose 20 bytes start at offset o of bytes.
RecordElab decodeAt(const QByteArray &bytes, int o)
{
    RecordElab r;
    r.Profondita = le::getFloat(bytes, o);
    r.X = le::getFloat(bytes, o + 4);
    r.Y = le::getFloat(bytes, o + 8);
    r.Ris = le::getFloat(bytes, o + 12);
    r.Azimut = le::getFloat(bytes, o + 16);
    return r;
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
    // Decoded where they lie: a copy of every record would cost more than
    // the decoding on the long pipes the graphs read by the hundred.
    for (int i = 0; i < count; ++i)
        records.append(decodeAt(bytes, i * RecordElab::Size));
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
QString esistente(const QString &path)
{
    const QFileInfo fi(path);
    return lookupCi(fi.path(), fi.fileName());
}

int leggiTutto(const QString &path, QByteArray &bytes)
{
    const QString real = esistente(path);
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

QString quotato(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString rigaDi(const QStringList &fields)
{
    QStringList q;
    for (const QString &f : fields)
        q << quotato(f);
    return q.join(QLatin1Char(','));
}

float campo(const QStringList &fields, int i)
{
    return i < fields.size() ? float(Val(fields.at(i))) : 0.0f;
}

} // namespace

int leggiElab(const QString &path, QList<RecordElab> &records)
{
    records.clear();
    QByteArray bytes;
    const int e = leggiTutto(path, bytes);
    if (e != 0)
        return e;
    records = elabFromBytes(bytes);
    return 0;
}

int scriviElab(const QString &path, const QList<RecordElab> &records)
{
    return scriviFileInsieme({{esistente(path), elabBytes(records)}});
}

QString RecordMaxS::riga() const
{
    return rigaDi({formatMask(RisMax, QStringLiteral("##0.0000")),
                   formatMask(AzMax, QStringLiteral("##0")),
                   formatMask(ProfMax, QStringLiteral("##0.0000"))});
}

RecordMaxS RecordMaxS::daCampi(const QStringList &fields)
{
    RecordMaxS m;
    m.RisMax = campo(fields, 0);
    m.AzMax = campo(fields, 1);
    m.ProfMax = campo(fields, 2);
    return m;
}

QString RecordMaxD::riga() const
{
    const QString ris = QStringLiteral("###0.0"), az = QStringLiteral("##0"),
                  prof = QStringLiteral("##0.00"), lett = QStringLiteral("#####0");
    return rigaDi({formatMask(RisMax1, ris), formatMask(AzMax1, az), formatMask(ProfMax1, prof),
                   formatMask(RisMax2, ris), formatMask(AzMax2, az), formatMask(ProfMax2, prof),
                   formatMask(RisMax3, ris), formatMask(AzMax3, az), formatMask(ProfMax3, prof),
                   formatMask(LettMax1, lett), formatMask(LettMax2, lett),
                   formatMask(LettMax3, lett)});
}

RecordMaxD RecordMaxD::daCampi(const QStringList &fields)
{
    RecordMaxD m;
    m.RisMax1 = campo(fields, 0);
    m.AzMax1 = campo(fields, 1);
    m.ProfMax1 = campo(fields, 2);
    m.RisMax2 = campo(fields, 3);
    m.AzMax2 = campo(fields, 4);
    m.ProfMax2 = campo(fields, 5);
    m.RisMax3 = campo(fields, 6);
    m.AzMax3 = campo(fields, 7);
    m.ProfMax3 = campo(fields, 8);
    m.LettMax1 = int32_t(campo(fields, 9));
    m.LettMax2 = int32_t(campo(fields, 10));
    m.LettMax3 = int32_t(campo(fields, 11));
    return m;
}

QStringList campiRiga(const QString &line)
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

int leggiCampiMax(const QString &path, QStringList &fields)
{
    fields.clear();
    QByteArray bytes;
    const int e = leggiTutto(path, bytes);
    if (e != 0)
        return e;
    const QStringList lines = splitLines(fromCp1252(bytes));
    if (!lines.isEmpty())
        fields = campiRiga(lines.first());
    return 0;
}

int leggiMaxS(const QString &path, RecordMaxS &out)
{
    QStringList fields;
    const int e = leggiCampiMax(path, fields);
    if (e == 0)
        out = RecordMaxS::daCampi(fields);
    return e;
}

int leggiMaxD(const QString &path, RecordMaxD &out)
{
    QStringList fields;
    const int e = leggiCampiMax(path, fields);
    if (e == 0)
        out = RecordMaxD::daCampi(fields);
    return e;
}

QByteArray maxSBytes(const RecordMaxS &m)
{
    return toCp1252(m.riga() + QStringLiteral("\r\n"));
}

QByteArray maxDBytes(const RecordMaxD &m)
{
    return toCp1252(m.riga() + QStringLiteral("\r\n"));
}

int scriviMaxS(const QString &path, const RecordMaxS &m)
{
    return scriviFileInsieme({{esistente(path), maxSBytes(m)}});
}

int scriviMaxD(const QString &path, const RecordMaxD &m)
{
    return scriviFileInsieme({{esistente(path), maxDBytes(m)}});
}

QString fileMisura(const QString &percorsoMisura, const QString &ext)
{
    return esistente(percorsoMisura + ext);
}

namespace {

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

struct Sostituzione {
    QString target;
    QString nuovo;   // the new content, written whole first
    QString vecchio; // the old file while the new one moves in
    bool conVecchio = false;
    bool fatto = false;
};

// Puts the old files back where a swap had already happened, and removes
// the new files not swapped in.
void ripristina(QList<Sostituzione> &items)
{
    std::error_code ec;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->fatto && !it->conVecchio)
            std::filesystem::remove(fsPath(it->target), ec);
        if (it->conVecchio)
            std::filesystem::rename(fsPath(it->vecchio), fsPath(it->target), ec);
        if (!it->fatto)
            std::filesystem::remove(fsPath(it->nuovo), ec);
    }
}

int scriviNuovo(const QString &path, const QByteArray &bytes)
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

int numeroErrore(int e)
{
    return e != 0 ? e : Err::PathFileAccess;
}

} // namespace

int scriviFileInsieme(const QList<std::pair<QString, QByteArray>> &files)
{
    QList<Sostituzione> items;
    items.reserve(files.size());
    for (const auto &[target, bytes] : files) {
        Sostituzione s;
        s.target = target;
        s.nuovo = target + QStringLiteral(".new");
        s.vecchio = target + QStringLiteral(".old");
        items.append(s);
        const int e = scriviNuovo(s.nuovo, bytes);
        if (e != 0) {
            ripristina(items);
            return numeroErrore(e);
        }
    }

    // Every new file is whole: swap them in, keeping each old one aside
    // until all are in place.
    for (Sostituzione &s : items) {
        std::error_code ec;
        std::filesystem::rename(fsPath(s.target), fsPath(s.vecchio), ec);
        if (!ec) {
            s.conVecchio = true;
        } else if (ec != std::errc::no_such_file_or_directory) {
            ripristina(items);
            return numeroErrore(errorFromErrorCode(ec));
        }
        std::filesystem::rename(fsPath(s.nuovo), fsPath(s.target), ec);
        if (ec) {
            ripristina(items);
            return numeroErrore(errorFromErrorCode(ec));
        }
        s.fatto = true;
    }
    std::error_code ec;
    for (const Sostituzione &s : items)
        if (s.conVecchio)
            std::filesystem::remove(fsPath(s.vecchio), ec);
    return 0;
}
