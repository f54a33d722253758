#include "common/folderlisting.h"

#include "common/errors.h"
#include "common/safewrite.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

bool isValidArchiveName(const QString &name)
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

void sortIgnoringCase(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &x, const QString &y) {
        const int c = x.compare(y, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : x < y;
    });
}

FolderListing::FolderListing(const QString &folder) : folder_(folder)
{
    if (folder.isEmpty())
        return;
    if (const int e = checkListing()) {
        error_ = errorFromErrno(e);
        return;
    }
    const QByteArray native = QFile::encodeName(folder);
    DIR *dir = ::opendir(native.constData());
    if (!dir) {
        error_ = errno == ENOENT || errno == ENOTDIR ? Err::PathNotFound : errorFromErrno(errno);
        return;
    }
    int readError = 0;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            readError = errno;
            break;
        }
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (!isValidArchiveName(name)) {
            refused_ << name;
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            // What a link points to decides, as for every other reader.
            struct stat st;
            const QByteArray path = native + '/' + entry->d_name;
            isFolder = ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
        }
        if (isFolder)
            folders_.insert(name);
        note(name);
    }
    ::closedir(dir);
    if (readError) {
        error_ = errorFromErrno(readError);
        return;
    }
    ok_ = true;
}

void FolderListing::note(const QString &name)
{
    names_ << name;
    exact_.insert(name);
    // The lower-case name wins over names that differ from it in letter case.
    const QString lower = name.toLower();
    if (name == lower || !byLower_.contains(lower))
        byLower_.insert(lower, name);
}

QString FolderListing::find(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    if (exact_.contains(name))
        return name;
    return byLower_.value(name.toLower());
}

QString FolderListing::path(const QString &name) const
{
    const QString found = find(name);
    return folder_ + QLatin1Char('/') + (found.isEmpty() ? name : found);
}

QStringList FolderListing::folders() const
{
    QStringList out;
    for (const QString &name : names_)
        if (folders_.contains(name))
            out << name;
    sortIgnoringCase(out);
    return out;
}

QStringList FolderListing::filesWithSuffix(const QString &suffix) const
{
    QStringList out;
    for (const QString &name : names_)
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive)
            && !folders_.contains(name))
            out << name;
    sortIgnoringCase(out);
    return out;
}

void FolderListing::added(const QString &name)
{
    if (isValidArchiveName(name) && !exact_.contains(name))
        note(name);
}

void FolderListing::removed(const QString &name)
{
    if (!exact_.remove(name))
        return;
    names_.removeAll(name);
    folders_.remove(name);
    const QString lower = name.toLower();
    if (byLower_.value(lower) != name)
        return;
    byLower_.remove(lower);
    for (const QString &other : std::as_const(names_))
        if (other.toLower() == lower) {
            byLower_.insert(lower, other);
            break;
        }
}
