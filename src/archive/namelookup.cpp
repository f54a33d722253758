#include "archive/namelookup.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <sys/stat.h>

namespace {
constexpr int kMaxLetters = 4;

// 0 when an entry of that name is there (a link counts as itself, as in a
// listing), otherwise the errno value of the look.
int entry(const QByteArray &path, struct stat &st)
{
    return ::lstat(path.constData(), &st) == 0 ? 0 : errno;
}

char flipped(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c - 'A' + 'a');
}
} // namespace

NameLookup lookupWithoutListing(const QString &folder, const QString &name)
{
    NameLookup out;
    if (folder.isEmpty() || name.isEmpty())
        return out;
    QList<qsizetype> letters;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        if (u >= 128 || u == 0 || u == '/')
            return out;
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            letters << i;
    }
    if (letters.size() > kMaxLetters)
        return out;

    const QByteArray dir = QFile::encodeName(folder) + '/';
    const QByteArray written = name.toLatin1();
    struct stat asWritten;
    const int e = entry(dir + written, asWritten);
    if (e == 0) {
        if (letters.isEmpty()) {
            out.result = NameLookup::Found;
            out.name = name;
            return out;
        }
        // The name with the case of every letter turned is there too on a
        // file system that ignores letter case (whatever inode number it
        // gives, which a FUSE file system makes up per name): the name on
        // disk is then unknown. On one that keeps case it is there only as
        // a second file, which a listing sorts out as well.
        QByteArray other = written;
        for (const qsizetype i : letters)
            other[i] = flipped(other.at(i));
        struct stat st;
        if (entry(dir + other, st) != ENOENT)
            return out;
        out.result = NameLookup::Found;
        out.name = name;
        return out;
    }
    if (e != ENOENT)
        return out;

    // Not there as written: every other form, each by itself.
    int there = 0;
    QByteArray found;
    for (int mask = 1; mask < (1 << letters.size()); ++mask) {
        QByteArray form = written;
        for (int b = 0; b < letters.size(); ++b)
            if (mask & (1 << b))
                form[letters.at(b)] = flipped(form.at(letters.at(b)));
        struct stat st;
        const int ef = entry(dir + form, st);
        if (ef == 0) {
            ++there;
            found = form;
        } else if (ef != ENOENT) {
            return out;
        }
    }
    if (there > 1)
        return out;
    out.result = there == 1 ? NameLookup::Found : NameLookup::Missing;
    out.name = QString::fromLatin1(found);
    return out;
}

NameLookup::Result entryAsWritten(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return NameLookup::Unsure;
    struct stat st;
    const int e = entry(QFile::encodeName(folder + QLatin1Char('/') + name), st);
    return e == 0 ? NameLookup::Found : e == ENOENT ? NameLookup::Missing : NameLookup::Unsure;
}
