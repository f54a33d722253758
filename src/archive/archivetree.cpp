#include "archive/archivetree.h"

#include "archive/recordq28.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <filesystem>
#include <system_error>

namespace Archivio {

namespace {
std::filesystem::path fsPath(const QString &p)
{
    return std::filesystem::path(QFile::encodeName(p).toStdString());
}

// Creates one folder; 0 or the error number.
int creaCartella(const QString &path)
{
    std::error_code ec;
    if (std::filesystem::create_directory(fsPath(path), ec))
        return 0;
    return ec ? errorFromErrorCode(ec) : Err::PathFileAccess;
}

// The number of a base name or key made of digits only; -1 otherwise.
qint64 numeroDi(const QString &text)
{
    if (text.isEmpty() || text.size() > 12)
        return -1;
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return -1;
    return text.toLongLong();
}
} // namespace

QStringList zone() { return listFoldersCi(DirDati()); }

QStringList tubi(const QString &zona)
{
    if (zona.isEmpty())
        return {};
    return listFoldersCi(DirZona(zona));
}

QStringList misureIn(const QString &cartella)
{
    if (cartella.isEmpty())
        return {};
    // A pipe may hold thousands of files: names are filtered before any
    // file is looked at, and sorted once.
    QStringList names;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.size() > 2 && name.endsWith(QLatin1String(".c"), Qt::CaseInsensitive))
            names << name.left(name.size() - 2);
    }
    std::sort(names.begin(), names.end(), [](const QString &x, const QString &y) {
        const int c = x.compare(y, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x < y;
    });
    return names;
}

QStringList misure(const QString &zona, const QString &tubo)
{
    return misureIn(cartellaTubo(zona, tubo));
}

QString cartellaTubo(const QString &zona, const QString &tubo)
{
    if (zona.isEmpty() || tubo.isEmpty())
        return QString();
    return DirMisure(zona, tubo);
}

QString fileIndice(const QString &cartella) { return lookupCi(cartella, QStringLiteral("q28")); }
QString fileCopiaIndice(const QString &cartella)
{
    return lookupCi(cartella, QStringLiteral("q28.bak"));
}
QString fileCostanti(const QString &cartella)
{
    return lookupCi(cartella, QStringLiteral("costanti"));
}

bool nomeValido(const QString &name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127 || refused.contains(c))
            return false;
    }
    return true;
}

EsitoCreazione creaTubo(const QString &zona, const QString &tubo, const RecordCostanti &costanti)
{
    EsitoCreazione esito;
    if (!nomeValido(zona)) {
        esito.kind = EsitoCreazione::NomeZonaNonValido;
        return esito;
    }
    if (!nomeValido(tubo)) {
        esito.kind = EsitoCreazione::NomeTuboNonValido;
        return esito;
    }
    auto fallito = [&esito](int err) {
        esito.kind = EsitoCreazione::Errore;
        esito.errore = err ? err : Err::PathFileAccess;
        return esito;
    };

    const QString dati = DirDati();
    if (!QFileInfo(dati).isDir())
        return fallito(Err::PathNotFound);

    // The zone: an existing folder under any letter case is that zone.
    QString cartellaZona = lookupCi(dati, zona);
    bool zonaCreata = false;
    const QFileInfo zonaInfo(cartellaZona);
    if (zonaInfo.exists() && !zonaInfo.isDir())
        return fallito(Err::PathFileAccess);
    if (!zonaInfo.exists()) {
        if (const int err = creaCartella(cartellaZona))
            return fallito(err);
        zonaCreata = true;
    }
    esito.zona = QFileInfo(cartellaZona).fileName();

    auto annulla = [&](const QString &cartellaTubo) {
        if (!cartellaTubo.isEmpty())
            QDir(cartellaTubo).removeRecursively();
        if (zonaCreata)
            QDir(dati).rmdir(QFileInfo(cartellaZona).fileName());
    };

    const QString esistente = lookupCi(cartellaZona, tubo);
    const QFileInfo tuboInfo(esistente);
    if (tuboInfo.exists()) {
        if (tuboInfo.isDir()) {
            esito.kind = EsitoCreazione::TuboEsistente;
            return esito;
        }
        return fallito(Err::PathFileAccess);
    }
    const QString cartella = joinPath(cartellaZona, tubo);
    if (const int err = creaCartella(cartella)) {
        annulla(QString());
        return fallito(err);
    }
    if (const int err = scriviCostanti(joinPath(cartella, QStringLiteral("costanti")), costanti)) {
        annulla(cartella);
        return fallito(err);
    }
    if (const int err = writeFileBytes(joinPath(cartella, QStringLiteral("q28")), QByteArray())) {
        annulla(cartella);
        return fallito(err);
    }
    return esito;
}

EsitoEliminazione eliminaTubo(const QString &zona, const QString &tubo, bool withoutMeasurements)
{
    if (!nomeValido(zona) || !nomeValido(tubo))
        return EsitoEliminazione::NessunTubo;
    const QString cartellaZona = DirZona(zona);
    const QString cartella = lookupCi(cartellaZona, tubo);
    const QFileInfo info(cartella);
    if (info.exists() && !info.isDir())
        return EsitoEliminazione::NessunTubo;

    if (info.isDir()) {
        QDir dir(cartella);
        // Files go only when the pipe has no measurement, judged on disk too.
        if (withoutMeasurements && misureIn(cartella).isEmpty()) {
            const QStringList files =
                dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &f : files)
                dir.remove(f);
        }
        if (!QDir(cartellaZona).rmdir(info.fileName()) && QFileInfo(cartella).exists())
            return EsitoEliminazione::ConMisure;
    }
    // The zone folder goes only when the pipe was its last one.
    const QFileInfo zonaInfo(cartellaZona);
    if (zonaInfo.isDir())
        QDir(DirDati()).rmdir(zonaInfo.fileName());
    return EsitoEliminazione::Eliminato;
}

int prossimoNumero(const QStringList &misure, const QStringList &chiaviIndice)
{
    qint64 highest = -1;
    QSet<qint64> taken;
    auto add = [&](const QString &text) {
        const qint64 n = numeroDi(text);
        if (n < 0)
            return;
        taken.insert(n);
        highest = std::max(highest, n);
    };
    for (const QString &m : misure)
        add(m);
    for (const QString &k : chiaviIndice)
        add(keyOf(k));
    if (highest + 1 <= 32767)
        return int(highest + 1);
    for (int n = 0; n <= 32767; ++n)
        if (!taken.contains(n))
            return n;
    return -1;
}

bool numeroOccupato(int numero, const QStringList &misure, const QStringList &chiaviIndice)
{
    for (const QString &m : misure)
        if (numeroDi(m) == numero)
            return true;
    for (const QString &k : chiaviIndice)
        if (numeroDi(keyOf(k)) == numero)
            return true;
    return false;
}

} // namespace Archivio
