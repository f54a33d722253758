#pragma once
// Paths of the archive. Folders and names are joined with one helper, and
// every name in the archive is looked up without regard to letter case.
#include <QString>
#include <QStringList>

// Joins path parts with the separator, without doubling it.
QString joinPath(const QString &a, const QString &b);
QString joinPath(const QString &a, const QString &b, const QString &c);
QString joinPath(const QString &a, const QString &b, const QString &c, const QString &d);

// The existing entry of folder whose name equals name ignoring letter case
// (an exact match wins); when none exists, folder/name as given.
QString lookupCi(const QString &folder, const QString &name);
// Resolves every component of a relative path below base case-insensitively.
QString resolveCi(const QString &base, const QString &relative);
bool existsCi(const QString &folder, const QString &name);


// Archive folder tree below the program folder.
QString DirDati();                                        // <program>/datiqlm
QString DirZona(const QString &zona);                     // DirDati/zona
QString DirMisure(const QString &zona, const QString &tubo); // DirZona/tubo
QString DirAscii();
QString DirAutostra();
QString DirRegione();
// A measurement number as the 8-digit base name of its files.
QString baseName(int number);
