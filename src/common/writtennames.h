#pragma once
// The names of the files the program writes, by the folder it writes them
// in. What a write cut short leaves is known for the program's own by these
// names (finishInterruptedWrites(), safewrite.h), and only in the folder
// where the program writes them: a file of any other name, or of one of
// these names in another folder, is never taken for one of the program's,
// however it ends.
//
// In a pipe folder: the pipe index "q28", its copy "q28.bak", the constants
// "costanti", the files of a measurement "<8 digits>.<extension>" (c, p, s,
// dp, ds, ms, mds, mdp, and bak, the readings as a bottom-referenced
// download brought them), and the journals "<8 digits>~commit" that commit
// a group of them.
//
// In a zone folder: no file; a new pipe is made there whole in its part
// folder (archivenames.h). In the data root and the export folders
// ("ascii" and the folders in it): no file either.
//
// In the program folder: the printing headline "int.txt", the download's
// scratch file "temp.txt", the PDFs that printed documents become
// ("<name>.pdf": named after the zone, the pipe and the page or file, or as
// the operator names a print to a file) and the file each is drawn into
// before it is checked, "<its name>.drawing" (pdfname.h).
//
// In the settings store's folder: one file per program folder,
// "<name>-<12 hexadecimal digits>.ini", and the copy it is edited in,
// "<that>.edit" (settingsstore.h).
//
// In any folder but the settings store's (the report's dialog opens on the
// export folder, and the operator may pick any other): the file the plain
// text report is written through, "<its name>.report". The report itself
// is none of the program's names: its name is one the operator types (a
// short name, at most three characters after its dot), in a folder the
// operator picks, and cannot be told from any other file of the
// operator's; the file it is written through can.
//
// Letter case is not looked at: the archive looks every name up without
// regard to it, and a write keeps the case of the file it replaces ("Q28"
// of an old archive, "TEMP.TXT").
#include <QString>

enum class WrittenFolder {
    Archive,  // a pipe folder, which holds the archive's files
    Zone,     // a zone folder, which holds pipes
    Program,  // the program folder
    Settings, // the settings store's folder, which every program folder's settings share
    Other,    // the data root, the export folders: no file of the program's but a report's
};

// Whether the program writes a file of this name in such a folder. There
// is deliberately no asking it of a name alone: a name the program writes
// in one folder is any other file's name in another.
bool isWrittenName(WrittenFolder folder, const QString &name);

// The name of the file the text report `report` (a name or a path) is
// written through before it takes the report's name, beside it.
QString reportScratchName(const QString &report);
// Whether name is such a file's: a report's short name and ".report".
bool isReportScratchName(const QString &name);
