#pragma once
// The names of the files the program writes, by the folder it writes them
// in, each written here once: every writer and reader takes its name from
// here. What a write cut short leaves is known for the program's own by
// these names (finishInterruptedWrites(), safewrite.h), and only in the
// folder where the program writes them: a file of any other name, or of
// one of these names in another folder, is never taken for one of the
// program's, however it ends.
//
// In a pipe folder: the pipe index "q28", its copy "q28.bak", the constants
// "costanti", the files of a measurement "<8 digits>.<extension>" (c, p, s,
// dp, ds, ms, mds, mdp, and bak, the readings as a bottom-referenced
// download brought them), and the journals "<8 digits>~commit" that commit
// a group of them.
//
// In a zone folder: no file; a new pipe is made there whole in its part
// folder (archivenames.h), holding its constants and an empty index. In
// the data root and the export folders ("ascii" and the folders in it): no
// file either.
//
// In the program folder: the printing headline "int.txt", the download's
// scratch file "temp.txt", the PDFs that printed documents become
// ("<name>.pdf": named after the zone, the pipe and the page or file, or as
// the operator names a print to a file) and the file each is drawn into
// before it is checked, "<its name>.drawing" (pdfname.h). The lock file
// "varnok.lock" (programlock.h) is written there too, but in place, never
// through a part file: a part file of its name is none of the program's.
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
#include <QStringView>

// A pipe folder's own files: the index, its copy and the constants.
inline constexpr QLatin1String kIndexName("q28"), kIndexCopyName("q28.bak"),
    kConstantsName("costanti");

// A measurement's files: its base name, eight digits (its number with
// leading zeros), and one of these extensions.
inline constexpr qsizetype kBaseNameLength = 8;
// The readings, and the readings as a download from the bottom brought
// them, before they were turned.
inline constexpr QLatin1String kReadingsExt(".c"), kDownloadCopyExt(".bak");
// The absolute profile step by step, and summed from the bottom (the
// verticality).
inline constexpr QLatin1String kProfileExt(".p"), kVerticalityExt(".s");
// The displacements against the origin step by step (point to point), and
// summed from the bottom (cumulative).
inline constexpr QLatin1String kPointToPointExt(".dp"), kCumulativeExt(".ds");
// The maxima: the largest resultant of the verticality, the three largest
// of each displacement.
inline constexpr QLatin1String kVerticalityMaximaExt(".ms"), kPointToPointMaximaExt(".mdp"),
    kCumulativeMaximaExt(".mds");
inline constexpr QLatin1String kMeasurementExts[] = {
    kReadingsExt,          kDownloadCopyExt,       kProfileExt,
    kVerticalityExt,       kPointToPointExt,       kCumulativeExt,
    kVerticalityMaximaExt, kPointToPointMaximaExt, kCumulativeMaximaExt,
};
// Whether name is a measurement's base name: eight digits.
bool isMeasurementBaseName(QStringView name);

// The program folder's own files: the headline and the download's scratch
// file; a PDF, and what it is drawn into, named by the PDF's whole name
// and this extension; the lock.
inline constexpr QLatin1String kHeadlineName("int.txt"), kDownloadScratchName("temp.txt");
inline constexpr QLatin1String kPdfExt(".pdf"), kDrawingExt(".drawing");
inline constexpr QLatin1String kLockName("varnok.lock");

// The settings store's file ends in the first; the copy it is edited in
// takes the second after the file's whole name.
inline constexpr QLatin1String kSettingsExt(".ini"), kSettingsEditExt(".edit");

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

// Whether the program makes a file of this name anew in such a folder,
// where its part file, standing alone, can only be what a write of the
// program left: a first headline, a download's scratch file, a PDF and
// what it is drawn into; in a pipe, the index copy, which a folder that
// takes no second name for a file (a stick) gets by a write after the
// earlier copy went, and the copy a first download from the bottom keeps
// of a measurement's readings (a download goes into a measurement that has
// them); and the file a text report is written through, every time. No
// other file of a measurement is ever made alone: the program writes it
// over one that is there, or in a group that a journal names. Some are
// made anew only beside another file (`beside`: the index copy beside its
// index, the readings' copy beside the readings), and only there does a
// part file of theirs standing alone tell the program's own.
struct MadeAnew {
    bool anew = false;
    QString beside; // the file it is made beside; empty: wherever it stands
};
MadeAnew madeAnew(WrittenFolder folder, const QString &name);

// A zone's pipe being made, in its part folder, holds nothing but what a
// new pipe gets: these files (or their part files), plain files holding
// at most so many bytes and line ends. Anything else in it (readings, a
// filled index, a sub-folder, a link) makes it another's.
struct NewPipeFile {
    QLatin1String name;
    qint64 maxSize;
    int maxLineEnds; // looked at only in a file that may hold bytes
};
inline constexpr NewPipeFile kNewPipeFiles[] = {
    {kIndexName, 0, 0},       // an empty index
    {kConstantsName, 256, 1}, // the constants: one record
};

// The name of the file the text report `report` (a name or a path) is
// written through before it takes the report's name, beside it.
QString reportScratchName(const QString &report);
// Whether name is such a file's: a report's short name and ".report".
bool isReportScratchName(const QString &name);
