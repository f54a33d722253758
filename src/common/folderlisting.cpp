#include "common/folderlisting.h"

#include "common/errors.h"
#include "common/fileseam.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {
// A byte sequence that is UTF-8 at pos: its length, 0 when it is none.
int utf8Length(const QByteArray &bytes, qsizetype pos)
{
    const auto lead = static_cast<unsigned char>(bytes.at(pos));
    const int n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0 || pos + n > bytes.size())
        return 0;
    for (int i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(bytes.at(pos + i)) & 0xC0) != 0x80)
            return 0;
    // Overlong forms and surrogates do not come back as the same bytes.
    const QByteArray one = bytes.mid(pos, n);
    return QString::fromUtf8(one).toUtf8() == one ? n : 0;
}
} // namespace

QString readableName(const QByteArray &raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size();) {
        const auto c = static_cast<unsigned char>(raw.at(i));
        if (c < 0x80) {
            out += QLatin1Char(char(c));
            ++i;
        } else if (const int n = utf8Length(raw, i)) {
            out += QString::fromUtf8(raw.mid(i, n));
            i += n;
        } else {
            out += QStringLiteral("\\x") + QString::number(c, 16).toUpper(); // c is 80 to FF
            ++i;
        }
    }
    return out;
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

namespace {
enum class RawName {
    Dots,  // "." or ".."
    Plain, // printable ASCII, a valid archive name that no mark ends
    Ascii, // other ASCII: judged by the name rules
    Other, // not ASCII
};

// What a name read from disk is, judged on its bytes: a pipe folder may
// hold hundreds of thousands of names, nearly all of them plain (8-digit
// base names and extensions), which need no more than this look, one
// lookup a byte. Every leftover mark ends in a "t".
RawName rawName(const char *raw, qsizetype &length)
{
    length = 0;
    if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
        return RawName::Dots;
    // What each byte makes of a name: nothing, no plain name (control
    // characters and the characters no archive name holds), or no ASCII.
    enum : unsigned char { kPlain = 0, kNotPlain = 1, kNotAscii = 2 };
    static constexpr std::array<unsigned char, 256> kByte = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 0x20; ++c)
            t[size_t(c)] = kNotPlain;
        t[0x7F] = kNotPlain;
        for (const char c : {'\\', '/', ':', '*', '?', '"', '<', '>', '|'})
            t[size_t(static_cast<unsigned char>(c))] = kNotPlain;
        for (int c = 0x80; c < 0x100; ++c)
            t[size_t(c)] = kNotAscii;
        return t;
    }();
    unsigned char seen = kPlain;
    const char *p = raw;
    for (; *p; ++p)
        seen |= kByte[static_cast<unsigned char>(*p)];
    length = p - raw;
    if (seen & kNotAscii)
        return RawName::Other;
    const char last = p == raw ? '\0' : p[-1];
    const bool blank = std::all_of(raw, p, [](char c) { return c == ' '; });
    return seen == kPlain && !blank && last != 't' && last != 'T' ? RawName::Plain : RawName::Ascii;
}
} // namespace

FolderListing::FolderListing(const QString &folder) : folder_(folder)
{
    if (folder.isEmpty())
        return;
    if (const int e = fileSeamCheck(SafeWriteSeam::Step::List)) {
        error_ = errorFromErrno(e, FileCall::OpenFolder);
        return;
    }
    const QByteArray native = QFile::encodeName(folder);
    DIR *dir = ::opendir(native.constData());
    if (!dir) {
        error_ = errorFromErrno(errno, FileCall::OpenFolder);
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
        qsizetype length;
        const RawName kind = rawName(raw, length);
        if (kind == RawName::Dots)
            continue;
        QString name = kind != RawName::Other ? QString::fromLatin1(raw, length) : QFile::decodeName(raw);
        if (kind == RawName::Other && QFile::encodeName(name) != QByteArray(raw)) {
            // A name in another encoding (Latin-1 from an old system): as
            // decoded it names no file, so it is left out, and shown as it
            // can be read.
            refused_ << readableName(raw);
            continue;
        }
        bool leftover = false;
        if (kind != RawName::Plain) {
            leftover = isPartFileName(name) || isJournalFileName(name);
            if (!leftover && !isValidArchiveName(name)) {
                refused_ << name;
                continue;
            }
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
        if (leftover)
            leftovers_ << std::move(name);
        else
            note(std::move(name));
    }
    ::closedir(dir);
    if (readError) {
        error_ = errorFromErrno(readError);
        return;
    }
    ok_ = true;
}

namespace {
// The form of a name that letter case does not change; a name of plain
// lower-case ASCII (every base name, every fixed name of the archive) is
// its own.
QString folded(const QString &name)
{
    for (const QChar c : name)
        if (c.unicode() >= 128 || (c.unicode() >= 'A' && c.unicode() <= 'Z'))
            return name.toCaseFolded();
    return name;
}
} // namespace

void FolderListing::note(QString name)
{
    if (hashed_)
        hash(name);
    names_ << std::move(name);
}

void FolderListing::hashAll() const
{
    byFolded_.reserve(names_.size());
    for (const QString &name : names_)
        hash(name);
    hashed_ = true;
}

void FolderListing::hash(const QString &name) const
{
    const QString key = folded(name);
    const auto first = byFolded_.constFind(key);
    if (first == byFolded_.cend()) {
        byFolded_.insert(key, name);
        return;
    }
    QStringList &same = sameFolded_[key];
    if (same.isEmpty())
        same << first.value();
    same << name;
}

void FolderListing::forget(const QString &name)
{
    if (!hashed_)
        return;
    const QString key = folded(name);
    const auto same = sameFolded_.find(key);
    if (same == sameFolded_.end()) {
        if (byFolded_.value(key) == name)
            byFolded_.remove(key);
        return;
    }
    same->removeOne(name);
    byFolded_.insert(key, same->first());
    if (same->size() == 1)
        sameFolded_.erase(same);
}

QString FolderListing::scan(const QString &name) const
{
    // Letter case folds one character to one: only names of the same
    // length can match.
    const qsizetype size = name.size();
    QString first;
    QString lower;
    for (const QString &candidate : names_) {
        if (candidate.size() != size || candidate.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (candidate == name)
            return candidate;
        if (lower.isEmpty() && candidate == candidate.toLower())
            lower = candidate;
        if (first.isEmpty())
            first = candidate;
    }
    return lower.isEmpty() ? first : lower;
}

QString FolderListing::find(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    // A lookup walks the names until walking them again would cost more
    // than hashing them once.
    constexpr int kScansBeforeHashing = 16;
    if (!hashed_ && ++scans_ <= kScansBeforeHashing)
        return scan(name);
    if (!hashed_)
        hashAll();
    const QString key = folded(name);
    const auto same = sameFolded_.constFind(key);
    if (same == sameFolded_.cend())
        return byFolded_.value(key); // the one name of that form, if any
    if (same->contains(name))
        return name;
    // The lower-case form wins over the other forms of the same name.
    for (const QString &n : *same)
        if (n == n.toLower())
            return n;
    return same->first();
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

QStringList FolderListing::takeNames()
{
    byFolded_.clear();
    sameFolded_.clear();
    hashed_ = false;
    scans_ = 0;
    return std::exchange(names_, QStringList());
}

void FolderListing::added(const QString &name)
{
    if (isValidArchiveName(name) && find(name) != name)
        note(name);
}

void FolderListing::removed(const QString &name)
{
    if (names_.removeOne(name))
        forget(name);
    else
        leftovers_.removeOne(name);
    folders_.remove(name);
}
