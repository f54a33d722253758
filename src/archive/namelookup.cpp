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
} // namespace

NameLookup lookupWithoutListing(const QString &folder, const QString &name)
{
    NameLookup out;
    if (folder.isEmpty() || name.isEmpty())
        return out;
    // The letters of the name, each with the other forms letter case
    // gives it.
    QList<qsizetype> letters;
    QList<QStringView> forms;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        if (u >= 128 || u == 0 || u == '/')
            return out;
        if (const QStringView other = otherCases(u); !other.isEmpty()) {
            letters << i;
            forms << other;
        }
    }
    if (letters.size() > kMaxLetters)
        return out;

    const QByteArray dir = QFile::encodeName(folder) + '/';
    struct stat asWritten;
    const int e = entry(dir + name.toLatin1(), asWritten);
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
        QString other = name;
        for (qsizetype b = 0; b < letters.size(); ++b)
            other[letters.at(b)] = forms.at(b).at(0);
        struct stat st;
        if (entry(dir + QFile::encodeName(other), st) != ENOENT)
            return out;
        out.result = NameLookup::Found;
        out.name = name;
        return out;
    }
    if (e != ENOENT)
        return out;

    // Not there as written: every other form, each by itself, counted
    // through with each letter's forms as its digits (0 as written).
    int there = 0;
    QString found;
    QList<qsizetype> choice(letters.size(), 0);
    for (;;) {
        qsizetype b = 0;
        while (b < letters.size() && ++choice[b] > forms.at(b).size())
            choice[b++] = 0;
        if (b == letters.size())
            break;
        QString form = name;
        for (qsizetype l = 0; l < letters.size(); ++l)
            if (choice.at(l) > 0)
                form[letters.at(l)] = forms.at(l).at(choice.at(l) - 1);
        struct stat st;
        const int ef = entry(dir + QFile::encodeName(form), st);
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
    out.name = found;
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
