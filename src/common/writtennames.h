#pragma once
// The names of the files the program writes, and the folders it writes each
// in: the names below, each written here once (every writer and reader
// takes its name from here), and one table of them, kWrittenNames, row by
// row with the folders where the program writes the name and how it makes
// the file. What a write cut short leaves is known for the program's own by
// that table alone: by the leftover rule (finishInterruptedWrites(),
// safewrite.h), and by the settings store for what its own save leaves
// (SettingsStore::finishInterruptedSave()). A file of any other name, or of
// one of these names in a folder where the program does not write it, is
// never taken for one of the program's, however it ends.
//
// Letter case is not looked at: the archive looks every name up without
// regard to it, and a write keeps the case of the file it replaces ("Q28"
// of an old archive, "TEMP.TXT").
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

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
// Whether name is a measurement's base name: eight digits.
bool isMeasurementBaseName(QStringView name);

// The program folder's own files: the headline and the download's scratch
// file; a PDF, and what it is drawn into, named by the PDF's whole name
// and this extension; the lock (programlock.h), which is written in place,
// never through a part file, and so stands in no row of the table: a part
// file of its name is none of the program's.
inline constexpr QLatin1String kHeadlineName("int.txt"), kDownloadScratchName("temp.txt");
inline constexpr QLatin1String kPdfExt(".pdf"), kDrawingExt(".drawing");
inline constexpr QLatin1String kLockName("varnok.lock");

// The file a plain text report is written through takes this after the
// report's whole name (reportScratchName()).
inline constexpr QLatin1String kReportScratchExt(".report");

// The settings store's files, after a program folder's name in the store
// (settingsFileStem()): its file, and the copy a save edits it in.
// QSettings, which edits the copy, leaves the last two beside it while it
// writes: its lock, and the new content before it takes the copy's place
// (each "?" a letter or a digit of its choosing).
inline constexpr QLatin1String kSettingsExt(".ini"), kSettingsEditExt(".ini.edit");
inline constexpr QLatin1String kQSettingsLockExt(".ini.edit.lock"),
    kQSettingsNewExt(".ini.edit.??????");
// A program folder's name in the settings store's folder, which the
// settings of every program folder share: a readable tail of its
// application name (letters, digits, ".", "_" and "-"), a "-" and the first
// 12 hexadecimal digits of the name's SHA-1, so that two folders never
// share a file.
QString settingsFileStem(const QString &appName);

// The version before this one committed the results of a calculation
// under the journal "<base name>.commit", each file's new content written
// beside it under its name and this extension; what it left is completed
// (safewrite.h) and is in no row of the table.
inline constexpr QLatin1String kEarlierPartExt(".new");

enum class WrittenFolder {
    Archive,  // a pipe folder, which holds the archive's files
    Zone,     // a zone folder, which holds pipes
    Data,     // the data root, which holds zones
    Program,  // the program folder
    Settings, // the settings store's folder, which every program folder's settings share
    Other,    // the export folders: no file of the program's but a report's
};

// A set of the folders above.
using WrittenFolders = unsigned;
constexpr WrittenFolders inFolder(WrittenFolder folder)
{
    return 1U << unsigned(folder);
}

// What comes before a row's text in a name of that row.
enum class NameStem {
    None,        // nothing: the text is the whole name
    Base,        // a measurement's base name; its extension in any letter case
    Journal,     // a base name and a journal's mark, "~commit" (":commit" of the version
                 // before), as written; the row has no text
    Any,         // anything, the whole name being one the archive takes (a PDF, named by the
                 // operator or after the zone, the pipe and the page)
    Named,       // a name the archive takes (what a PDF is drawn into is named after the
                 // PDF, whatever name the operator gave a print to a file)
    ShortName,   // a short name the operator types for a report (NomeFileValido)
    SettingsName, // a program folder's name in the settings store (settingsFileStem())
};

// How the program makes a file of a row's name.
enum class Made {
    Over,       // written over the file there, or in a group a journal names: its part
                // file, standing alone, need not be the program's
    Anew,       // made anew wherever it stands: its part file, standing alone, can only be
                // what a write of the program left
    AnewBeside, // made anew, but only beside another file (`beside`): there alone its
                // part file, standing alone, is the program's
    Scratch,    // written only while a save runs, and removed by it: never kept
    ByQSettings, // not the program's write but QSettings' own, beside the copy it edits:
                 // never through a part file, and no name of the leftover rule's
};

struct WrittenName {
    WrittenFolders folders; // where the program writes it
    NameStem stem;
    QLatin1String text; // the name after the stem ("?" any letter or digit)
    Made made = Made::Over;
    // Made::AnewBeside: the text, after the same stem, of the file it is
    // made beside.
    QLatin1String beside = {};
};

inline constexpr WrittenFolders kInPipe = inFolder(WrittenFolder::Archive);
inline constexpr WrittenFolders kInProgram = inFolder(WrittenFolder::Program);
inline constexpr WrittenFolders kInSettings = inFolder(WrittenFolder::Settings);
inline constexpr WrittenFolders kInAllButSettings =
    kInPipe | inFolder(WrittenFolder::Zone) | inFolder(WrittenFolder::Data) | kInProgram
    | inFolder(WrittenFolder::Other);

inline constexpr WrittenName kWrittenNames[] = {
    // In a pipe folder: the index, its copy (kept while the index is
    // rewritten, made anew beside it: a folder that takes no second name
    // for a file, a stick, gets it by a write after the earlier copy went)
    // and the constants.
    {kInPipe, NameStem::None, kIndexName},
    {kInPipe, NameStem::None, kIndexCopyName, Made::AnewBeside, kIndexName},
    {kInPipe, NameStem::None, kConstantsName},
    // A measurement's files, written over or in a group a journal names;
    // but the copy a first download from the bottom keeps of the readings
    // is made anew beside them (a download goes into a measurement that
    // has its readings).
    {kInPipe, NameStem::Base, kReadingsExt},
    {kInPipe, NameStem::Base, kDownloadCopyExt, Made::AnewBeside, kReadingsExt},
    {kInPipe, NameStem::Base, kProfileExt},
    {kInPipe, NameStem::Base, kVerticalityExt},
    {kInPipe, NameStem::Base, kPointToPointExt},
    {kInPipe, NameStem::Base, kCumulativeExt},
    {kInPipe, NameStem::Base, kVerticalityMaximaExt},
    {kInPipe, NameStem::Base, kPointToPointMaximaExt},
    {kInPipe, NameStem::Base, kCumulativeMaximaExt},
    // The journal that commits a group of them.
    {kInPipe, NameStem::Journal, {}},
    // In a zone: no file; a new pipe is made there whole in its part folder
    // (archivenames.h), holding what kNewPipeFiles says. In the data root:
    // no file either; a new zone is made there whole in its part folder,
    // holding its first pipe, made as in a zone. In the data root and the
    // export folders ("ascii" and the folders in it): no file but a
    // report's.
    //
    // In the program folder, each made anew: the headline, the download's
    // scratch file, the PDFs that printed documents become (named after
    // the zone, the pipe and the page or file, or as the operator names a
    // print to a file), and the file each is drawn into before it is
    // checked (pdfname.h).
    {kInProgram, NameStem::None, kHeadlineName, Made::Anew},
    {kInProgram, NameStem::None, kDownloadScratchName, Made::Anew},
    {kInProgram, NameStem::Any, kPdfExt, Made::Anew},
    {kInProgram, NameStem::Named, kDrawingExt, Made::Anew},
    // In any folder but the settings store's (the report's dialog opens on
    // the export folder, and the operator may pick any other): the file the
    // plain text report is written through, made anew every time. The
    // report itself is none of the program's names: its name is one the
    // operator types, in a folder the operator picks, and cannot be told
    // from any other file of the operator's; the file it is written
    // through can.
    {kInAllButSettings, NameStem::ShortName, kReportScratchExt, Made::Anew},
    // In the settings store's folder: one file per program folder, the
    // copy a save edits it in, and what QSettings leaves beside the copy.
    {kInSettings, NameStem::SettingsName, kSettingsExt},
    {kInSettings, NameStem::SettingsName, kSettingsEditExt, Made::Scratch},
    {kInSettings, NameStem::SettingsName, kQSettingsLockExt, Made::ByQSettings},
    {kInSettings, NameStem::SettingsName, kQSettingsNewExt, Made::ByQSettings},
};

// The extensions of a measurement's files, as the table gives them.
inline constexpr auto kMeasurementExts = [] {
    constexpr auto isBase = [](const WrittenName &row) { return row.stem == NameStem::Base; };
    std::array<QLatin1String, std::size_t(std::count_if(std::begin(kWrittenNames),
                                                        std::end(kWrittenNames), isBase))>
        exts{};
    std::size_t i = 0;
    for (const WrittenName &row : kWrittenNames)
        if (isBase(row))
            exts[i++] = row.text;
    return exts;
}();

// Whether the program writes a file of this name in such a folder (a row
// of the table, but QSettings' own). There is deliberately no asking it
// of a name alone: a name the program writes in one folder is any other
// file's name in another.
bool isWrittenName(WrittenFolder folder, const QString &name);

// Whether the program makes a file of this name anew in such a folder
// (Made::Anew and Made::AnewBeside in the table), where its part file,
// standing alone, can only be what a write of the program left; and, for
// one made anew only beside another file, that file's name (`beside`):
// only there does a part file of it standing alone tell the program's own.
struct MadeAnew {
    bool anew = false;
    QString beside; // the file it is made beside; empty: wherever it stands
};
MadeAnew madeAnew(WrittenFolder folder, const QString &name);

// Whether name, in the settings store's folder, is what a save of the
// program folder's settings named `stem` (settingsFileStem()) leaves when
// it is cut short, by the rows of that folder: the part file (of this
// version's mark or the earlier one's) of a file the save writes, or a
// file no save keeps. Letter case as written: the store names its own
// files.
bool isLeftBySettingsSave(const QString &stem, const QString &name);

// A zone's pipe being made, in its part folder, holds nothing but what a
// new pipe gets: these files (or their part files), plain files holding
// at most so many bytes and line ends. Anything else in it (readings, a
// filled index, a sub-folder, a link) makes it another's. A zone being
// made, in its part folder in the data root, holds nothing but its first
// pipe, being made or made, which holds no more than that.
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
