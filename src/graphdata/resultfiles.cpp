/*
 * Finds and reads a pipe's measurement result files, refusing any name isValidArchiveName rejects
 * before a path is built. PipeFiles::read tries the name as written first. Only after a
 * FileNotFound does it build a case-blind FolderListing, once, and retry under another letter
 * case. readSetFiles instead takes its paths from the caller's listing and reads each set's file
 * through readElab. Both tell a missing file apart from one the listing could not check: in that
 * case they give the listing's error, with the folder as the path.
 */
#include "graphdata/resultfiles.h"

#include "archive/recordq28.h"
#include "common/asciidigits.h"
#include "common/errors.h"
#include "common/writtennames.h"
#include "common/folderlisting.h"

#include <QDir>

QString measurementFileIn(const FolderListing &pipe, const QString &base, const QString &ext)
{
    const QString name = base + ext;
    return isValidArchiveName(name) ? pipe.path(name) : QString();
}

PipeFiles::PipeFiles(const QString &folder) : folder_(folder) {}

PipeFiles::~PipeFiles() = default;

int PipeFiles::read(const QString &base, const QString &ext,
                    const std::function<int(const QString &)> &read, QString *path)
{
    const QString name = base + ext;
    if (!isValidArchiveName(name)) {
        if (path)
            path->clear();
        return Err::FileNotFound;
    }
    const QString written = folder_ + QLatin1Char('/') + name;
    if (path)
        *path = written;
    const int err = read(written);
    // Any result but a missing file, success included, is final; the folder is listed only after a
    // miss.
    if (err != Err::FileNotFound)
        return err;
    // The listing is built at the first miss and kept for every later read through this object.
    if (!listing_)
        listing_ = std::make_unique<FolderListing>(folder_);
    // Whether the file stands under another letter case only the listing
    // tells: a listing that failed cannot say the file is missing.
    if (!listing_->ok()) {
        if (path)
            *path = folder_;
        return listing_->error();
    }
    const QString found = listing_->find(name);
    // An empty find, or the same name, means the file stands under no other letter case, so the
    // miss stands.
    if (found.isEmpty() || found == name)
        return err;
    const QString other = folder_ + QLatin1Char('/') + found;
    if (path)
        *path = other;
    return read(other);
}

QString baseOfNumber(const QString &numInt)
{
    const QString key = keyOf(numInt);
    // Plain digits are left-padded with zeros to kBaseNameLength; any other key passes unchanged.
    return isAsciiNumber(key) ? key.rightJustified(kBaseNameLength, QLatin1Char('0')) : key;
}

QList<SetFile> readSetFiles(const FolderListing &pipe, const QList<SetRow> &sets,
                            const QString &ext)
{
    QList<SetFile> files;
    files.reserve(sets.size());
    for (const SetRow &set : sets) {
        // A refused name leaves an empty path, so the set keeps no records and no error.
        SetFile f{set, measurementFileIn(pipe, set.base, ext), {}, 0};
        if (!f.path.isEmpty()) {
            f.error = readElab(f.path, f.records);
            // Not under the name asked for: a survey not calculated, unless
            // the listing that looks under every letter case failed.
            if (f.error == Err::FileNotFound) {
                f.error = pipe.ok() ? 0 : pipe.error();
                if (!pipe.ok())
                    f.path = pipe.folder();
            }
        }
        files << f;
    }
    return files;
}

QString unreadableGraphFile(int error, const QString &path)
{
    return QStringLiteral("Impossible to graph:\n\n") + errorMessage(error) + QStringLiteral("\n\n")
           + QDir::toNativeSeparators(path);
}
