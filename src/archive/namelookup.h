#pragma once
// Looks a name up in a folder whatever its letter case, and finds what a
// listing of the folder finds for it (FolderListing::find: the name as
// written wins; otherwise the one other form of it that is there), without
// listing the folder. A pipe folder may hold a quarter of a million names,
// while the names a header store needs ("q28", "q28.bak", a base name with
// ".c") have a few letters at most: asking for each letter-case form of
// such a name (otherCases() below) costs far less than one listing.
//
// It answers only when the answer is certain, and is Unsure otherwise, for
// the caller to list the folder:
// - on a file system that ignores letter case (FAT and exFAT, a USB stick)
//   the name is found as written whatever its case on disk, which only a
//   listing tells (and a store must keep the name as it stands): a name
//   found as written, and found as well with the case of every letter
//   turned, is such a file system or a second file;
// - with two or more other forms there, which one a listing picks depends
//   on its order;
// - a name of more than four letters, or of letters beyond ASCII, has too
//   many forms (and a name with a path separator is no name of the folder);
// - a look that fails for another reason than a missing name.
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>

// The other forms letter case gives a character of a name, as the archive
// compares names (Qt's case-blind comparison, which every lookup of a name
// in a listing makes): an ASCII letter's other case, and for "k" and "s"
// in either case also the Kelvin sign and the long s, which that
// comparison takes for them; none for any other ASCII character. A name
// looked up without a listing is looked for in these forms, and whether a
// file bears a measurement's number is judged by them, listed or not
// (ArchiveTree::numberBorne()), so that both find what a listing finds.
inline QStringView otherCases(char16_t c)
{
    switch (c) {
    case u's': return u"S\u017F";
    case u'S': return u"s\u017F";
    case u'k': return u"K\u212A";
    case u'K': return u"k\u212A";
    default: break;
    }
    static constexpr std::array<char16_t, 128> flipped = [] {
        std::array<char16_t, 128> t{};
        for (char16_t l = u'a'; l <= u'z'; ++l) {
            t[l] = char16_t(l - u'a' + u'A');
            t[t[l]] = l;
        }
        return t;
    }();
    if (c < flipped.size() && flipped[c])
        return QStringView(&flipped[c], 1);
    return {};
}

// The one form that a character and its other forms by otherCases() share:
// the lower-case letter for a letter of either case, the long s and the
// Kelvin sign; any other character as it is. An ASCII character and c are
// forms of each other exactly when both give the same.
inline char16_t asciiFolded(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c - u'A' + u'a');
    if (c == u'\u017F')
        return u's';
    if (c == u'\u212A')
        return u'k';
    return c;
}

// Whether name is text (ASCII) in any letter case, by otherCases(). A
// pipe's listing asks it of each of its names.
inline bool isInAnyCase(QStringView name, QLatin1String text)
{
    if (name.size() != text.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (asciiFolded(name.at(i).unicode()) != asciiFolded(char16_t(text.at(i).unicode())))
            return false;
    return true;
}

struct NameLookup {
    enum Result { Found, Missing, Unsure };
    Result result = Unsure;
    QString name; // the name as it stands in the folder, when Found
};

NameLookup lookupWithoutListing(const QString &folder, const QString &name);

// Whether an entry of exactly that name is there (on a file system that
// ignores letter case, of that name in any case): Found, Missing, or
// Unsure when the look fails for another reason.
NameLookup::Result entryAsWritten(const QString &folder, const QString &name);
