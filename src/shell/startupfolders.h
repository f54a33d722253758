#pragma once
#include <QList>
#include <QString>

// The archive and export folders the program needs below its folder, in the
// order they are checked: "datiqlm", "ascii", "ascii/Autostra",
// "ascii/Regione". A missing folder is created; each check judges only its
// own folder. Returns, per folder, 0 when it exists or was created,
// otherwise the error number of the failure.
QList<int> ensureStartupFolders(const QString &programFolder);

// Clears what interrupted writes left beside the archive: in the program
// folder (the headline, the download's scratch file, printed PDFs), the data
// root, the export folders and the settings store's folder. Only the part
// files and journals of the program's own writes are touched; pipe folders
// are cleared when they are listed.
void clearInterruptedWrites(const QString &programFolder);
