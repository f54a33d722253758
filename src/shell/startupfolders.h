#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The archive and export folders the program needs below its folder, in the
// order they are checked: "datiqlm", "ascii", "ascii/Autostra",
// "ascii/Regione". A missing folder is created; each check judges only its
// own folder. Returns, per folder, 0 when it exists or was created,
// otherwise the error number of the failure, and whether that failure was
// the making of a missing folder (not, say, a file standing in its place).
struct StartupFolder {
    int error = 0;
    bool failedToMake = false; // the folder was missing, and making it failed
};
QList<StartupFolder> ensureStartupFolders(const QString &programFolder);

// Clears what interrupted writes left beside the archive: in the program
// folder (the headline, the download's scratch file, printed PDFs and what
// they were drawn into), the data root (a new zone being made, a text
// report being written) and the export folders (a text report being
// written), by the rules of finishInterruptedWrites() (safewrite.h), each
// judged by what the program writes in it, and in the
// settings store's folder what a save of this program folder's settings
// (settingsAppName) left; zone and pipe folders are cleared when they are
// listed.
// Returns, for each folder that holds any, the names that look like the
// program's leftovers but that it may not touch: they stay, and the
// operator is told of them.
struct LeftoverNames {
    QString folder;
    QStringList names;
};
QList<LeftoverNames> clearInterruptedWrites(const QString &programFolder,
                                            const QString &settingsAppName);

// What the start says, once, when the program folder takes no new file (a
// read-only mount, a write-protected stick, a folder this user may not
// write in): why, and that the archive can be looked at and nothing can be
// stored. A read-only file system is named as such: its error number is the
// one of a refused permission.
QString readOnlyFolderMessage(const QString &programFolder, int err, bool readOnlyFileSystem);
