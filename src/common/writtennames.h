#pragma once
// The names of the files the program writes, by the folder it writes them
// in. What a write cut short leaves is known for the program's own by these
// names (finishInterruptedWrites(), safewrite.h), and a file of any other
// name is never taken for one of the program's, however it ends.
//
// In the archive (the data root, a zone, a pipe): the pipe index "q28", its
// copy "q28.bak", the constants "costanti", the files of a measurement
// "<8 digits>.<extension>" (c, p, s, dp, ds, ms, mds, mdp, and bak, the
// readings as a bottom-referenced download brought them), and the journals
// "<8 digits>~commit" that commit a group of them.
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
// In the program folder and in the folders beside the archive (the export
// folders, where the report's dialog opens): the file the plain text
// report is written through, "<its name>.report". The report itself is
// none of the program's names: its name is one the operator types (a short
// name, at most three characters after its dot), in a folder the operator
// picks, and cannot be told from any other file of the operator's; the
// file it is written through can.
//
// Letter case is not looked at: the archive looks every name up without
// regard to it, and a write keeps the case of the file it replaces ("Q28"
// of an old archive, "TEMP.TXT").
#include <QString>

enum class WrittenFolder {
    Archive,  // the data root, a zone or a pipe
    Program,  // the program folder
    Settings, // the settings store's folder, which every program folder's settings share
};

// Whether the program writes a file of this name in such a folder.
bool isWrittenName(WrittenFolder folder, const QString &name);
// Whether the program writes a file of this name in any of its folders.
bool isWrittenName(const QString &name);

// The name of the file the text report `report` (a name or a path) is
// written through before it takes the report's name, beside it.
QString reportScratchName(const QString &report);
// Whether name is such a file's: a report's short name and ".report".
bool isReportScratchName(const QString &name);
