#pragma once
// One listing of a folder, made once per operation: names are looked up in
// it without regard to letter case, instead of asking the file system for
// each name (a pipe folder may hold a hundred thousand files). The first
// few lookups walk the names (an operation that stores a header looks up a
// handful among hundreds of thousands, and folding and hashing them all
// would cost more than the listing); from then on the names are kept by
// their case-folded form, so that a lookup costs the same in a pipe of
// 5,000 measurements as in one of 50 (a time history looks up thousands).
//
// Names that could lead a path outside the folder, or that no name typed in
// the program could be (path separators, "..", control characters …), are
// left out of the listing and kept apart in refused(), so that no caller
// can ever use them. Names of the form of the program's own part files and
// journals (archivenames.h) are kept apart in leftovers(): whether the
// program made them is for finishInterruptedWrites() (safewrite.h) to
// judge.
#include "common/archivenames.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class FolderListing {
public:
    FolderListing() = default;
    // Lists the entries of folder (files and folders, hidden ones too).
    explicit FolderListing(const QString &folder);

    QString folder() const { return folder_; }
    // Whether the folder could be listed; error() is the error number when
    // not (76 a missing folder).
    bool ok() const { return ok_; }
    int error() const { return error_; }
    // Whether a listed name is a folder (or a link to one).
    bool isFolder(const QString &name) const
    {
        return !folders_.isEmpty() && folders_.contains(name);
    }
    // Every usable name, in the order the file system gave them.
    const QStringList &names() const { return names_; }
    // Names left out because they are not valid archive names, or are not
    // written in the file system's encoding (shown by readableName()).
    const QStringList &refused() const { return refused_; }
    // Names of the exact form of the program's part files and journals
    // (files or folders), in the order the file system gave them.
    const QStringList &leftovers() const { return leftovers_; }
    // Everything left out of names(): refused() and leftovers(), what the
    // operator is told of when the folder is shown.
    QStringList leftOut() const { return refused_ + leftovers_; }

    // The name as it stands on disk matching name whatever its letter case
    // (an exact match wins, then the lower-case form, then the first listed);
    // empty when there is none.
    QString find(const QString &name) const;
    // The path of that entry; folder/name as given when there is none, so
    // that a new file takes the name the program writes.
    QString path(const QString &name) const;
    bool contains(const QString &name) const { return !find(name).isEmpty(); }

    // The entries that are folders (a link to a folder counts as one), and
    // the other entries whose name ends with suffix (letter case ignored),
    // both sorted ignoring letter case.
    QStringList folders() const;
    QStringList filesWithSuffix(const QString &suffix) const;

    // Hands every usable name over, in the order of names(), and keeps
    // none: for an operation that is done with looking names up, which
    // keeps what it wants of them without a copy (a pipe may list a
    // hundred thousand). isFolder(), refused() and leftovers() stay.
    QStringList takeNames();

    // Notes that a name has been made or removed by the operation that
    // holds the listing.
    void added(const QString &name);
    void removed(const QString &name);

private:
    void note(QString name);
    QString scan(const QString &name) const;
    void hash(const QString &name) const;
    void hashAll() const;
    void forget(const QString &name);

    QString folder_;
    bool ok_ = false;
    int error_ = 0;
    QStringList names_;
    QStringList refused_;
    QStringList leftovers_;
    QSet<QString> folders_;
    // Each case-folded form with the first name of that form, and, for the
    // few forms that stand for more than one name, all of them, in the
    // order they were listed. Made once the lookups outnumber a few (most
    // listings serve a list and no lookup), then kept in step with the
    // names.
    mutable int scans_ = 0;
    mutable bool hashed_ = false;
    mutable QHash<QString, QString> byFolded_;
    mutable QHash<QString, QStringList> sameFolded_;
};

// A name read from disk as bytes, readable whatever its encoding: what is
// UTF-8 as its characters, every other byte as "\xE8".
QString readableName(const QByteArray &raw);

// Sorts names ignoring letter case (names equal but for case in byte order).
void sortIgnoringCase(QStringList &names);
