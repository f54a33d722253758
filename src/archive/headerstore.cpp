#include "archive/headerstore.h"

#include "archive/archivetree.h"
#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Indice {

using namespace Archivio;

namespace {
constexpr int kRecordSize = 20;

// Keeps the index as it was in "q28.bak", replacing a leftover copy of any
// case. The copy is written from the bytes just read, which are the index.
int copiaIndice(const QString &cartella, const QByteArray &bytes)
{
    const QString vecchia = fileCopiaIndice(cartella);
    if (QFileInfo(vecchia).isDir())
        return Err::PathFileAccess;
    if (QFileInfo::exists(vecchia) && !QFile::remove(vecchia))
        return Err::PermissionDenied;
    const QString copia = joinPath(cartella, QStringLiteral("q28.bak"));
    QFile f(copia);
    if (!f.open(QIODevice::WriteOnly))
        return errorFromFileError(f.error(), copia) ? errorFromFileError(f.error(), copia)
                                                    : Err::PathFileAccess;
    if (f.write(bytes) != bytes.size()) {
        const int err = errorFromFileError(f.error(), copia);
        return err ? err : Err::PathFileAccess;
    }
    return 0;
}

void rimuoviCopia(const QString &cartella)
{
    QFile::remove(fileCopiaIndice(cartella));
}

// The last index read or written, kept parsed: selecting a measurement,
// storing a header and numbering a new one read the same index in turn.
// It is keyed by the file's whole content, so it can never go stale.
struct IndiceLetto {
    QString path;
    QByteArray bytes;
    QList<RecordQ28> records;
};

IndiceLetto &ultimoLetto()
{
    static IndiceLetto cache;
    return cache;
}

void ricorda(const QString &indice, const QByteArray &bytes, const QList<RecordQ28> &records)
{
    ultimoLetto() = {indice, bytes, records};
}

int leggiFile(const QString &indice, QByteArray &bytes, QList<RecordQ28> &records)
{
    if (const int err = readFileBytes(indice, bytes))
        return err;
    const IndiceLetto &c = ultimoLetto();
    if (c.path == indice && c.bytes == bytes) {
        records = c.records;
        return 0;
    }
    if (const int err = parseQ28(bytes, records))
        return err;
    ricorda(indice, bytes, records);
    return 0;
}

int scriviFile(const QString &indice, const QList<RecordQ28> &records)
{
    const QByteArray bytes = serializeQ28(records);
    if (const int err = writeFileBytes(indice, bytes))
        return err;
    ricorda(indice, bytes, records);
    return 0;
}
} // namespace

int leggi(const QString &cartella, QList<RecordQ28> &records)
{
    records.clear();
    if (cartella.isEmpty())
        return Err::PathNotFound;
    QByteArray bytes;
    return leggiFile(fileIndice(cartella), bytes, records);
}

QStringList chiavi(const QList<RecordQ28> &records)
{
    QStringList out;
    out.reserve(records.size());
    for (const RecordQ28 &r : records)
        out << r.num_int;
    return out;
}

int primo(const QList<RecordQ28> &records, const QString &key)
{
    const QString k = keyOf(key);
    for (qsizetype i = 0; i < records.size(); ++i)
        if (keyOf(records[i].num_int) == k)
            return int(i);
    return -1;
}

int ultimo(const QList<RecordQ28> &records, const QString &key)
{
    const QString k = keyOf(key);
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        if (keyOf(records[i].num_int) == k)
            return int(i);
    return -1;
}

EsitoScrittura scriviIntestazione(const QString &cartella, const RecordQ28 &header,
                                  const QString &base)
{
    EsitoScrittura esito;
    const QString indice = fileIndice(cartella);
    if (!QFileInfo::exists(indice)) {
        esito.errore = Err::FileNotFound;
        return esito;
    }
    QByteArray vecchio;
    QList<RecordQ28> records;
    if ((esito.errore = readFileBytes(indice, vecchio)))
        return esito;
    if ((esito.errore = copiaIndice(cartella, vecchio)))
        return esito;
    if ((esito.errore = leggiFile(indice, vecchio, records)))
        return esito;

    const QString key = keyOf(header.num_int);
    bool trovato = false;
    for (RecordQ28 &r : records) {
        if (keyOf(r.num_int) == key) {
            r = header;
            trovato = true;
        } else {
            r.dtubo = header.dtubo;
            r.Dzona = header.Dzona;
        }
    }
    if (!trovato)
        records << header;
    if ((esito.errore = scriviFile(indice, records)))
        return esito;

    if (!trovato) {
        if (const int err = scriviDatiCamp(cartella, base, header.num_lett)) {
            // No record may stay without its readings file.
            writeFileBytes(indice, vecchio);
            esito.errore = err;
            return esito;
        }
        esito.inserito = true;
    }
    rimuoviCopia(cartella);
    return esito;
}

int scriviDatiCamp(const QString &cartella, const QString &base, const QString &numLett)
{
    const QString passi = plainDigits(numLett);
    int n = 0;
    if (!passi.isEmpty()) {
        const auto v = toInt16(Val(passi));
        if (!v)
            return Err::Overflow;
        n = std::max<int>(0, *v);
    }
    const QString path = lookupCi(cartella, base + QStringLiteral(".c"));
    const QFileInfo info(path);
    if (info.isDir())
        return Err::PathFileAccess;
    if (info.exists()) {
        FixedRecordFile esistente(kRecordSize);
        if (!esistente.load(path))
            return esistente.error();
        // Readings already there are the operator's work: leave them.
        if (esistente.bytes().count('\0') != esistente.bytes().size())
            return 0;
        if (esistente.count() >= n)
            return 0;
        esistente.resize(n);
        return esistente.save(path);
    }
    FixedRecordFile nuovo(kRecordSize);
    nuovo.resize(n);
    return nuovo.save(path);
}

int eliminaMisura(const QString &cartella, const QString &base)
{
    if (cartella.isEmpty() || base.isEmpty())
        return Err::PathNotFound;
    QDir dir(cartella);
    const QString prefisso = base + QLatin1Char('.');
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : files)
        if (f.startsWith(prefisso, Qt::CaseInsensitive))
            dir.remove(f);

    const QString indice = fileIndice(cartella);
    if (!QFileInfo::exists(indice))
        return Err::FileNotFound;
    QByteArray bytes;
    QList<RecordQ28> records;
    if (const int err = readFileBytes(indice, bytes))
        return err;
    if (const int err = copiaIndice(cartella, bytes))
        return err;
    if (const int err = leggiFile(indice, bytes, records))
        return err;
    const QString key = keyOf(base);
    QList<RecordQ28> restano;
    restano.reserve(records.size());
    for (const RecordQ28 &r : records)
        if (keyOf(r.num_int) != key)
            restano << r;
    if (restano.size() != records.size()) {
        if (const int err = scriviFile(indice, restano))
            return err;
    }
    rimuoviCopia(cartella);
    return 0;
}

int cerca(const QString &cartella, const QString &key, RecordQ28 &out, bool &trovato)
{
    trovato = false;
    QList<RecordQ28> records;
    if (const int err = leggi(cartella, records))
        return err;
    const int i = ultimo(records, key);
    if (i >= 0) {
        out = records[i];
        trovato = true;
    }
    return 0;
}

} // namespace Indice
