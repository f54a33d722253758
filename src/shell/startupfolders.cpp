#include "shell/startupfolders.h"

#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/paths.h"
#include "common/safewrite.h"
#include "common/settingsstore.h"

#include <filesystem>

namespace {
const char *const kFolders[] = {"datiqlm", "ascii", "ascii/Autostra", "ascii/Regione"};
} // namespace

QList<int> ensureStartupFolders(const QString &programFolder)
{
    QList<int> results;
    for (const char *folder : kFolders) {
        const std::filesystem::path path =
            resolveCi(programFolder, QString::fromLatin1(folder)).toStdString();
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (std::filesystem::is_directory(status)) {
            results << 0;
        } else if (std::filesystem::exists(status)) {
            results << Err::PathFileAccess; // a file stands where the folder should be
        } else if (std::filesystem::create_directory(path, ec); ec) {
            results << errorFromErrorCode(ec);
        } else {
            results << 0;
        }
    }
    return results;
}

void clearInterruptedWrites(const QString &programFolder)
{
    QStringList folders{programFolder, SettingsStore::root()};
    for (const char *folder : kFolders)
        folders << resolveCi(programFolder, QString::fromLatin1(folder));
    for (const QString &folder : folders)
        finishInterruptedWrites(FolderListing(folder));
}
