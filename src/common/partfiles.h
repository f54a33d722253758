#pragma once
// The names of the files the program makes while it writes: a file's new
// content is written whole under its part-file name and then renamed over
// the file; a group of files is committed by a journal.
//
// Both names carry a ":". No name typed in the program can hold one (the
// name rules, isValidArchiveName and NomeFileValido, refuse it) and Windows
// allows none in a file name, so neither an operator's file nor an archive
// brought from an older installation can carry such a name: a name of this
// form was begun by the program, and these are the only names the program
// clears when it finds them left by an interrupted write. Linux file
// systems take them; a FAT or NTFS volume mounted with Windows' name rules
// does not, and the program folder cannot live on one.
#include <QString>

// "<name>:part", name being a file name without its folder.
QString partFileName(const QString &name);
// The part file of the file at path, in the same folder.
QString partFilePath(const QString &path);
// Whether name is the name of a part file; the name of the file it stands
// for goes into *target.
bool isPartFileName(const QString &name, QString *target = nullptr);

// "<base>:commit": the journal that commits the files of one group.
QString journalFileName(const QString &base);
bool isJournalFileName(const QString &name);
