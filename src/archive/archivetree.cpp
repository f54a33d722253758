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

namespace ArchiveTree {

namespace {
std::filesystem::path fsPath(const QString &p)
{
    return std::filesystem::path(QFile::encodeName(p).toStdString());
}

// Creates one folder; 0 or the error number.
int makeFolder(const QString &path)
{
    std::error_code ec;
    if (std::filesystem::create_directory(fsPath(path), ec))
        return 0;
    return ec ? errorFromErrorCode(ec) : Err::PathFileAccess;
}

// The number of a base name or key made of digits only; -1 otherwise.
qint64 numberOf(const QString &text)
{
    if (text.isEmpty() || text.size() > 12)
        return -1;
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return -1;
    return text.toLongLong();
}
} // namespace

QStringList zones() { return listFoldersCi(DirDati()); }

QStringList pipes(const QString &zona)
{
    if (zona.isEmpty())
        return {};
    return listFoldersCi(DirZona(zona));
}

QStringList measurementsIn(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    // A pipe may hold thousands of files: names are filtered before any
    // file is looked at, and sorted once.
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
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

QStringList measurements(const QString &zona, const QString &tubo)
{
    return measurementsIn(pipeFolder(zona, tubo));
}

QString pipeFolder(const QString &zona, const QString &tubo)
{
    if (zona.isEmpty() || tubo.isEmpty())
        return QString();
    return DirMisure(zona, tubo);
}

QString indexFile(const QString &folder) { return lookupCi(folder, QStringLiteral("q28")); }
QString indexCopyFile(const QString &folder)
{
    return lookupCi(folder, QStringLiteral("q28.bak"));
}
QString constantsFile(const QString &folder)
{
    return lookupCi(folder, QStringLiteral("costanti"));
}

bool isValidName(const QString &name)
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

PipeCreation createPipe(const QString &zona, const QString &tubo, const RecordCostanti &constants)
{
    PipeCreation outcome;
    if (!isValidName(zona)) {
        outcome.kind = PipeCreation::InvalidZoneName;
        return outcome;
    }
    if (!isValidName(tubo)) {
        outcome.kind = PipeCreation::InvalidPipeName;
        return outcome;
    }
    auto failed = [&outcome](int err) {
        outcome.kind = PipeCreation::Failed;
        outcome.errNo = err ? err : Err::PathFileAccess;
        return outcome;
    };

    const QString dataRoot = DirDati();
    if (!QFileInfo(dataRoot).isDir())
        return failed(Err::PathNotFound);

    // The zone: an existing folder under any letter case is that zone.
    QString zoneFolder = lookupCi(dataRoot, zona);
    bool zoneCreated = false;
    const QFileInfo zoneInfo(zoneFolder);
    if (zoneInfo.exists() && !zoneInfo.isDir())
        return failed(Err::PathFileAccess);
    if (!zoneInfo.exists()) {
        if (const int err = makeFolder(zoneFolder))
            return failed(err);
        zoneCreated = true;
    }
    outcome.zona = QFileInfo(zoneFolder).fileName();

    auto undo = [&](const QString &pipeFolder) {
        if (!pipeFolder.isEmpty())
            QDir(pipeFolder).removeRecursively();
        if (zoneCreated)
            QDir(dataRoot).rmdir(QFileInfo(zoneFolder).fileName());
    };

    const QString existingName = lookupCi(zoneFolder, tubo);
    const QFileInfo pipeInfo(existingName);
    if (pipeInfo.exists()) {
        if (pipeInfo.isDir()) {
            outcome.kind = PipeCreation::PipeExists;
            return outcome;
        }
        return failed(Err::PathFileAccess);
    }
    const QString folder = joinPath(zoneFolder, tubo);
    if (const int err = makeFolder(folder)) {
        undo(QString());
        return failed(err);
    }
    if (const int err = writeConstants(joinPath(folder, QStringLiteral("costanti")), constants)) {
        undo(folder);
        return failed(err);
    }
    if (const int err = writeFileBytes(joinPath(folder, QStringLiteral("q28")), QByteArray())) {
        undo(folder);
        return failed(err);
    }
    return outcome;
}

PipeRemoval removePipe(const QString &zona, const QString &tubo, bool withoutMeasurements)
{
    if (!isValidName(zona) || !isValidName(tubo))
        return PipeRemoval::NoPipe;
    const QString zoneFolder = DirZona(zona);
    const QString folder = lookupCi(zoneFolder, tubo);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return PipeRemoval::NoPipe;

    if (info.isDir()) {
        QDir dir(folder);
        // Files go only when the pipe has no measurement, judged on disk too.
        if (withoutMeasurements && measurementsIn(folder).isEmpty()) {
            const QStringList files =
                dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &f : files)
                dir.remove(f);
        }
        if (!QDir(zoneFolder).rmdir(info.fileName()) && QFileInfo(folder).exists())
            return PipeRemoval::HoldsMeasurements;
    }
    // The zone folder goes only when the pipe was its last one.
    const QFileInfo zoneInfo(zoneFolder);
    if (zoneInfo.isDir())
        QDir(DirDati()).rmdir(zoneInfo.fileName());
    return PipeRemoval::Removed;
}

int nextFreeNumber(const QStringList &measurements, const QStringList &indexKeys)
{
    qint64 highest = -1;
    QSet<qint64> taken;
    auto add = [&](const QString &text) {
        const qint64 n = numberOf(text);
        if (n < 0)
            return;
        taken.insert(n);
        highest = std::max(highest, n);
    };
    for (const QString &m : measurements)
        add(m);
    for (const QString &k : indexKeys)
        add(keyOf(k));
    if (highest + 1 <= 32767)
        return int(highest + 1);
    for (int n = 0; n <= 32767; ++n)
        if (!taken.contains(n))
            return n;
    return -1;
}

bool isNumberTaken(int number, const QStringList &measurements, const QStringList &indexKeys)
{
    for (const QString &m : measurements)
        if (numberOf(m) == number)
            return true;
    for (const QString &k : indexKeys)
        if (numberOf(keyOf(k)) == number)
            return true;
    return false;
}

} // namespace ArchiveTree
