#include "shell/startupfolders.h"

#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/paths.h"
#include "common/safewrite.h"
#include "common/settingsstore.h"

#include <QDir>

#include <filesystem>

namespace {
const char *const kFolders[] = {"datiqlm", "ascii", "ascii/Autostra", "ascii/Regione"};
} // namespace

QList<StartupFolder> ensureStartupFolders(const QString &programFolder)
{
    QList<StartupFolder> results;
    for (const char *folder : kFolders) {
        const QString path = resolveCi(programFolder, QString::fromLatin1(folder));
        std::error_code ec;
        const auto status = std::filesystem::status(path.toStdString(), ec);
        if (std::filesystem::is_directory(status))
            results << StartupFolder{};
        else if (std::filesystem::exists(status))
            results << StartupFolder{.error = Err::PathFileAccess}; // a file stands in its place
        else if (const int err = makeFolder(path))
            results << StartupFolder{.error = err, .failedToMake = true};
        else
            results << StartupFolder{};
    }
    return results;
}

QList<LeftoverNames> clearInterruptedWrites(const QString &programFolder,
                                            const QString &settingsAppName)
{
    // The settings store's folder is every program folder's: only this
    // one's settings are its to clear. What cannot be cleared now stays
    // for the next start (the next save takes it over meanwhile).
    SettingsStore::finishInterruptedSave(settingsAppName);
    QList<QPair<QString, WrittenFolder>> folders{{programFolder, WrittenFolder::Program},
                                                 {SettingsStore::root(), WrittenFolder::Settings}};
    // The data root holds zones (a new one made there whole, under its
    // part-file name) and the export folders what the operator exports:
    // the program writes no file of its own in either.
    for (const char *folder : kFolders)
        folders.append({resolveCi(programFolder, QString::fromLatin1(folder)),
                        folder == kFolders[0] ? WrittenFolder::Data : WrittenFolder::Other});
    QList<LeftoverNames> untouched;
    for (const auto &[folder, written] : folders) {
        FolderListing listing(folder);
        finishInterruptedWritesIn(listing, written);
        const QStringList names = untouchedLeftovers(listing, written);
        if (!names.isEmpty())
            untouched << LeftoverNames{folder, names};
    }
    return untouched;
}

QString readOnlyFolderMessage(const QString &programFolder, int err, bool readOnlyFileSystem)
{
    const QString why =
        readOnlyFileSystem ? QStringLiteral("Read-only file system") : errorText(err);
    return QStringLiteral("Nothing can be written in the program folder (%1):\n\n%2\n\nThe archive "
                          "can be looked at, but nothing can be stored.")
        .arg(why, QDir::toNativeSeparators(programFolder));
}
