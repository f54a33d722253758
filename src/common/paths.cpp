/*
 * Joins path pieces with "/" and finds archive entries whatever the letter case of their names on
 * disk. Each archive folder function chains lookupCi from programFolder, one component per call,
 * so a component missing on disk keeps the spelling given, and so does everything below it.
 */
#include "common/paths.h"

#include "common/programfolder.h"
#include "common/writtennames.h"

#include <QDir>
#include <QFileInfo>

// Where both sides carry a separator only one is dropped: "a/" and "/b" give "a/b", as do "a" and
// "b"; an empty side gives the other side unchanged.
QString joinPath(const QString &a, const QString &b)
{
    // Paths are often put together from pieces written with "\"; they all
    // become "/" so that no file name ever holds a backslash.
    const QString x = QString(a).replace('\\', '/');
    const QString y = QString(b).replace('\\', '/');
    if (x.isEmpty())
        return y;
    if (y.isEmpty())
        return x;
    const bool xSep = x.endsWith('/');
    const bool ySep = y.startsWith('/');
    if (xSep && ySep)
        return x + y.mid(1);
    if (xSep || ySep)
        return x + y;
    return x + '/' + y;
}

QString joinPath(const QString &a, const QString &b, const QString &c)
{
    return joinPath(joinPath(a, b), c);
}

QString joinPath(const QString &a, const QString &b, const QString &c, const QString &d)
{
    return joinPath(joinPath(a, b, c), d);
}

QString lookupCi(const QString &folder, const QString &name)
{
    if (name.contains('/') || name.contains('\\'))
        return resolveCi(folder, name);
    // The exact name is tried first, so the folder is listed only when that name is absent; an
    // empty name gives the folder itself.
    const QString exact = joinPath(folder, name);
    if (name.isEmpty() || QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The first entry in listing order that matches ignoring case wins; with none, the given
    // spelling comes back, so a caller can make the file under it.
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinPath(folder, entry);
    return exact;
}

QString resolveCi(const QString &base, const QString &relative)
{
    QString path = base;
    // Empty components are dropped, so doubled or leading separators change nothing; each
    // component is looked up in the folder the previous one gave.
    const QStringList parts = QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    for (const QString &part : parts)
        path = lookupCi(path, part);
    return path;
}

bool existsCi(const QString &folder, const QString &name)
{
    return QFileInfo::exists(lookupCi(folder, name));
}

QString DirDati() { return lookupCi(programFolder(), QStringLiteral("datiqlm")); }
QString DirZona(const QString &zona) { return lookupCi(DirDati(), zona); }
QString DirMisure(const QString &zona, const QString &tubo) { return lookupCi(DirZona(zona), tubo); }
QString DirAscii() { return lookupCi(programFolder(), QStringLiteral("ascii")); }
QString DirAutostra() { return lookupCi(DirAscii(), QStringLiteral("Autostra")); }
QString DirRegione() { return lookupCi(DirAscii(), QStringLiteral("Regione")); }

QString baseName(int number)
{
    return QStringLiteral("%1").arg(number, int(kBaseNameLength), 10, QLatin1Char('0'));
}
