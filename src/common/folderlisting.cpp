#include "common/folderlisting.h"

#include "common/errors.h"
#include "common/fileseam.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

bool isValidArchiveName(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    bool blank = true;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 32 || u == 127)
            return false;
        switch (u) {
        case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return false;
        default:
            break;
        }
        blank = blank && c.isSpace();
    }
    return !blank;
}

void sortIgnoringCase(QStringList &names)
{
    // A pipe may list many thousands of names: each name's folded form is
    // made once, and its first eight characters packed into a number that
    // settles most comparisons (all of them for 8-digit base names).
    struct Keyed {
        quint64 prefix;
        QString folded;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &n = names.at(i);
        bool plain = true; // nothing to fold: the name is its own key
        for (const QChar c : n)
            plain = plain && c.unicode() < 128 && !(c.unicode() >= 'A' && c.unicode() <= 'Z');
        Keyed k{0, plain ? n : n.toCaseFolded(), i};
        for (qsizetype j = 0; j < 8; ++j) {
            const char16_t u = j < k.folded.size() ? k.folded.at(j).unicode() : 0;
            k.prefix = (k.prefix << 8) | std::min<char16_t>(u, 0xFF);
        }
        keyed.push_back(std::move(k));
    }
    std::sort(keyed.begin(), keyed.end(), [&names](const Keyed &x, const Keyed &y) {
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        if (x.folded != y.folded)
            return x.folded < y.folded;
        return names.at(x.index) < names.at(y.index);
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Keyed &k : keyed)
        sorted << names.at(k.index);
    names = sorted;
}

FolderListing::FolderListing(const QString &folder) : folder_(folder)
{
    if (folder.isEmpty())
        return;
    if (const int e = fileSeamCheck(SafeWriteSeam::Step::List)) {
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
        const char *raw = entry->d_name;
        bool ascii = true;
        for (const char *p = raw; *p && ascii; ++p)
            ascii = static_cast<unsigned char>(*p) < 0x80;
        const QString name = ascii ? QString::fromLatin1(raw) : QFile::decodeName(raw);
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
}

QString FolderListing::find(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    // An operation looks up a handful of names in a listing that may hold
    // many thousands: a pass over the names costs less than a table of them.
    if (names_.contains(name))
        return name;
    // The lower-case form wins over the other forms of the same name.
    QString found;
    for (const QString &n : names_) {
        if (n.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (n == n.toLower())
            return n;
        if (found.isEmpty())
            found = n;
    }
    return found;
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
            && (folders_.isEmpty() || !folders_.contains(name)))
            out << name;
    sortIgnoringCase(out);
    return out;
}

void FolderListing::added(const QString &name)
{
    if (isValidArchiveName(name) && !names_.contains(name))
        note(name);
}

void FolderListing::removed(const QString &name)
{
    names_.removeOne(name);
    folders_.remove(name);
}
