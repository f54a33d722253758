#include "shell/startupfolders.h"

#include "common/errors.h"
#include "common/paths.h"

#include <filesystem>

QList<int> ensureStartupFolders(const QString &programFolder)
{
    static const char *const folders[] = {"datiqlm", "ascii", "ascii/Autostra", "ascii/Regione"};
    QList<int> results;
    for (const char *folder : folders) {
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
