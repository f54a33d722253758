#pragma once
// The archive folder tree: zones under the data root, pipes under a zone,
// each pipe folder with its index "q28", its constants "costanti" and the
// files of its measurements, named by the 8-digit base name.
#include "archive/costanti.h"

class FolderListing;

#include <QList>
#include <QString>
#include <QStringList>

namespace ArchiveTree {

// Zone folders of the data root and pipe folders of a zone, sorted ignoring
// letter case; files are ignored. Names that are no valid archive names
// (they could lead outside the archive) are left out and added to
// *refused. A pipe that a killed program left half made is thrown away.
QStringList zones(QStringList *refused = nullptr);
QStringList pipes(const QString &zona, QStringList *refused = nullptr);
// The measurements of a pipe: every file ending in ".c" (any letter case),
// without its extension, sorted ignoring letter case.
QStringList measurements(const QString &zona, const QString &tubo, QStringList *refused = nullptr);
// The measurements of a pipe folder given by path, or by its listing.
QStringList measurementsIn(const QString &pipeFolder, QStringList *refused = nullptr);
QStringList measurementsIn(const FolderListing &pipe);
// The same of a listing that the caller is done with looking names up in:
// the measurements' names are the listing's own, which it takes
// (FolderListing::takeNames()).
QStringList measurementsIn(FolderListing &&pipe);
// The number a file of a measurement bears by its name: a base name
// followed by any of a measurement's extensions (writtennames.h: readings,
// results, maxima, a download's copy) in any letter case (otherCases(),
// namelookup.h); -1 for any other name. This is the one rule of what
// bears a number, whether a pipe is listed or its names looked up one by
// one (PipeIndex::numberTaken()).
int numberBorne(QStringView name);
// The numbers that the files of a pipe's measurements bear, ascending,
// each once; a folder of such a name bears none. A number one of them
// bears is taken even when no readings file or index record goes with it
// (another PC's results copied in alone): a new measurement of that
// number would show them as its own.
QList<int> numberedIn(const FolderListing &pipe);
// Whether a file of the pipe bears that number, as numberedIn() finds.
bool bearsNumber(const FolderListing &pipe, int number);
// Whether measurement a comes before b in the order of measurementsIn()
// (letter case ignored), so that a new measurement can be put into a list
// where listing the folder again would put it.
bool listedBefore(const QString &a, const QString &b);

// The pipe folder of a selected zone and pipe; empty when either is empty
// or no valid name, so that no operation on a pipe can fall back on a zone
// or the data root, or leave the archive.
QString pipeFolder(const QString &zona, const QString &tubo);
// The index and the constants of a pipe folder (existing names are found
// whatever their letter case).
QString indexFile(const QString &pipeFolder);
QString constantsFile(const QString &pipeFolder);

// Whether a zone or pipe name can be a folder name of the archive
// (isValidArchiveName: blank names, "." and "..", \ / : * ? " < > | and
// control characters are refused).
bool isValidName(const QString &name);
// Whether a name typed for a new zone or pipe folder can be one: a valid
// name that does not end in a dot or a blank. FAT and exFAT (a USB stick)
// and Windows drop those and store another name than the one typed.
bool isValidNewName(const QString &name);

// Creating a pipe from the new zone and pipe dialog.
struct PipeCreation {
    enum Kind { Created, InvalidZoneName, InvalidPipeName, PipeExists, Failed };
    Kind kind = Created;
    int errNo = 0;      // the error number of Failed
    QString zona;        // the zone folder's name as it stands on disk
};
// Creates the zone folder when it is new, the pipe folder, "costanti" with
// the record and an empty "q28"; a new pipe, and a new zone with it, are
// made whole under a part-file name and then take their names, so that a
// kill or a power cut leaves them whole or not at all. A new zone, and the
// pipe, need names that isValidNewName() accepts. A pipe that exists under
// any letter case is PipeExists and nothing is touched. A failure at any
// step removes what this call created and reports the error number.
PipeCreation createPipe(const QString &zona, const QString &tubo, const RecordCostanti &constants);

// Deleting a pipe folder.
enum class PipeRemoval {
    Removed,        // the pipe folder is gone (and its zone, when it was the last pipe)
    HoldsMeasurements, // the folder still holds files: nothing was deleted
    NoPipe,            // no pipe selected: nothing is touched
    OutsideArchive,    // the zone is a link to a folder elsewhere: nothing is touched
};
// With withoutMeasurements set (and no readings file on disk) every file of
// the pipe folder is deleted first; then the folder is removed, and the
// zone folder too when it is left empty. Only a pipe folder inside a zone is
// ever touched, and no link is followed: a pipe that is a link is removed
// as a link.
PipeRemoval removePipe(const QString &zona, const QString &tubo, bool withoutMeasurements);

// Whether a number belongs to an existing measurement (readings file or
// index key).
bool isNumberTaken(int number, const QStringList &measurements, const QStringList &indexKeys);

} // namespace ArchiveTree
