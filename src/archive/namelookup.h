#pragma once
// Looks a name up in a folder whatever its letter case, and finds what a
// listing of the folder finds for it (FolderListing::find: the name as
// written wins; otherwise the one other form of it that is there), without
// listing the folder. A pipe folder may hold a quarter of a million names,
// while the names a header store needs ("q28", "q28.bak", a base name with
// ".c") have a few letters at most: asking for each letter-case form of
// such a name costs far less than one listing.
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
#include <QString>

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
