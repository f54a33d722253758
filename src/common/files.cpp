#include "common/files.h"

#include "common/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The platform's directory search knows two wildcards only: "*" for any run
// of characters and "?" for one; every other character, brackets included,
// stands for itself, and letter case is ignored. A trailing ".*" also
// matches a name without extension, so "*.*" finds every file.
QRegularExpression wildcardPattern(const QString &pattern)
{
    QString body = pattern;
    QString tail;
    if (body.endsWith(QLatin1String(".*"))) {
        body.chop(2);
        tail = QStringLiteral("(?:\\..*)?");
    }
    QString re;
    for (const QChar c : body) {
        if (c == '*')
            re += QStringLiteral(".*");
        else if (c == '?')
            re += '.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(re + tail),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

// The folder part of a searched path, found without regard to letter case
// like every other name of the archive; empty when it does not exist.
QString existingFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return folder;
    const bool absolute = QDir::isAbsolutePath(folder);
    const QString found = resolveCi(absolute ? QDir::rootPath() : QStringLiteral("."),
                                    absolute ? folder.mid(1) : folder);
    return QFileInfo(found).isDir() ? found : QString();
}
} // namespace

int EsisteFile(const QString &path)
{
    const QString p = path.trimmed();
    if (p.isEmpty())
        return 2;
    const QString norm = QString(p).replace('\\', '/');
    const qsizetype slash = norm.lastIndexOf('/');
    const QString pattern = norm.mid(slash + 1);
    if (pattern.isEmpty())
        return 2;
    const QString folder = existingFolder(slash < 0 ? QStringLiteral(".") : norm.left(slash + 1));
    if (folder.isEmpty())
        return 2;
    const QDir dir(folder);
    if (!dir.isReadable())
        return 2;
    // Ordinary files only: folders, hidden files and special files give 0.
    const QRegularExpression re = wildcardPattern(pattern);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &entry : entries)
        if (re.match(entry).hasMatch())
            return 1;
    return 0;
}

bool NomeFileValido(const QString &name)
{
    if (name.size() > 12)
        return false;
    if (name.contains(' '))
        return false;
    const qsizetype dot = name.indexOf('.');
    if (dot < 1 || dot > 8)
        return false;
    const qsizetype after = name.size() - dot - 1;
    return after >= 1 && after <= 3;
}
