#pragma once
// The journal of a group write (writeFilesTogether(), safewrite.h): the
// text it is written with, and what a journal read back says.
//
// Its first line says whether the group is still being written ("files
// being written") or committed ("committed files"). Each file of the group
// follows: its name without its folder on a line of its own, then its
// proof on the next, ":", the size of its new content in bytes, a blank
// and the CRC-32 of that content in eight hexadecimal digits. Lines end in
// CR LF, names are UTF-8.
//
// The proof tells the group's own part files from a later write's of the
// same names. A journal whose removal a power cut undid comes back beside
// whatever part files the writes after it left (a header store's "q28~part"
// that is still empty, a second calculation's results): only a part file
// that fits its proof is the group's new content, and a file that fits it
// already holds that content. A proof line holds a ":", which no name in
// the archive may hold.
//
// Earlier versions of the program named their files without proofs. A
// journal that holds no proof line at all is such a journal; one that
// holds proofs but not one well-formed proof after each name (a name
// without its proof, a proof of zeros, a size that is negative or no
// number, a proof without its ":"), or anything else than names and
// proofs, or bytes after its last line end, is a journal of this version
// that a disk damaged, and never an earlier version's.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

struct JournalFile {
    QString name;
    bool proved = false; // a well-formed proof follows the name
    qint64 size = 0;
    quint32 checksum = 0;
};

struct GroupJournal {
    enum Kind {
        Foreign,   // none of the program's: its first line is no journal's
        CutShort,  // empty, or cut short before its first line ends: it names nothing
        Pending,   // the group is being written
        Committed, // the group is committed
    };
    // How its files are named.
    enum Form {
        Proved,  // each name with its proof: a journal of this version
        Names,   // names alone, as earlier versions wrote them
        Damaged, // neither: a journal of this version that a disk damaged
    };
    Kind kind = Foreign;
    Form form = Names;
    QList<JournalFile> files; // the names it could read, in the order written
};

// The lines of a group's files, each name and its proof: the same in the
// journal written first and in the commit.
QByteArray journalFileLines(const QList<QPair<QString, QByteArrayView>> &files);
// The whole journal: its first line, then those lines.
QByteArray journalText(GroupJournal::Kind kind, const QByteArray &fileLines);
// What a journal's bytes say. Only whole lines name files: a line a power
// cut cut short names nothing.
GroupJournal readJournal(const QByteArray &bytes);
// The first line of a committed journal, by which an earlier version's
// journal is known too.
QByteArray committedMark();
// Whether bytes are the content a file's proof names.
bool fitsProof(const JournalFile &file, QByteArrayView bytes);
