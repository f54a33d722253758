#pragma once
// The names the archive takes, and the marks of the program's own writes
// that no such name may end in.
//
// A name in the archive (a zone, a pipe, a file) is not blank, not "." or
// "..", holds no path separator, none of : * ? " < > | and no control
// character, and does not end in a mark of the program's own writes. The
// same rule serves the names typed for a new zone or pipe and the names
// read from disk (folderlisting.h), so that nothing the archive lists can
// lead a path outside its folder.
//
// The marks are those of the files the program makes while it writes: a
// file's new content is written whole under its part-file name
// "<name>~part" beside it and then renamed over the file; a group of files
// is committed by a journal "<base>~commit"; a new pipe is made whole in
// the folder "<pipe>~part" and then renamed into place.
//
// Why these marks. Archives travel between office and field on USB sticks
// (FAT32, exFAT), and the program folder may live on one. Those file
// systems refuse " * / : < > ? \ | and control characters, drop trailing
// dots and blanks, and ignore letter case; a "~" followed by lower-case
// letters at the end of a name passes all of that unchanged, on Linux and
// on Windows alike. No name typed in the program can take one: the name
// rule of zones and pipes (isValidArchiveName) refuses every name that ends
// in either mark, in any letter case (a stick does not keep "~PART" apart
// from "~part"); and the short-name rule of the report file (NomeFileValido)
// refuses them already, since it allows at most three characters after the
// dot and a mark is longer. A name of that form that an archive from an
// older installation holds is named in the refused-names message and left
// as it is.
//
// A name alone never makes a file the program's own: what it takes before
// anything is finished or removed is said in safewrite.h
// (finishInterruptedWrites), with the names the program writes
// (writtennames.h).
//
// The version before this one marked its names with ":" (":part",
// ":commit"), which FAT and exFAT refuse; what it left is recognised, by the
// same rules, under those marks (LeftoverMark::Earlier).
#include <QString>

// Whether a name can stand in the archive, by the rule above.
bool isValidArchiveName(const QString &name);

enum class LeftoverMark {
    Current, // "~part", "~commit"
    Earlier, // ":part", ":commit", written by the version before
};

// "<name>~part", name being a file name without its folder.
QString partFileName(const QString &name, LeftoverMark mark = LeftoverMark::Current);
// The part file of the file at path, in the same folder.
QString partFilePath(const QString &path);
// Whether name is exactly the name of a part file (of a file, or of a
// journal) as the program writes it; the name of the file it stands for
// goes into *target and its mark into *mark.
bool isPartFileName(const QString &name, QString *target = nullptr, LeftoverMark *mark = nullptr);

// "<base>~commit": the journal that commits the files of one group.
QString journalFileName(const QString &base, LeftoverMark mark = LeftoverMark::Current);
bool isJournalFileName(const QString &name, LeftoverMark *mark = nullptr);

// Whether a name ends in one of this version's marks, in any letter case:
// no name in the archive and no name typed in the program may.
bool endsWithLeftoverMark(const QString &name);
