#pragma once
// Storing, loading and deleting measurement headers in a pipe's index, and
// the blank readings file of a measurement just inserted. Every function
// works on one pipe folder and returns 0 or the error number of the
// failure (53 a missing file).
//
// The operations that write take the pipe folder's listing, made once by
// the operation that calls them; they keep the listing up to date with the
// names they make or remove. Their QString forms list the folder
// themselves, except the header store, which looks up its few names
// without a listing whenever that is certain (namelookup.h).
#include "archive/q28index.h"
#include "archive/recordq28.h"

#include <QList>
#include <QString>

class FolderListing;

namespace PipeIndex {

// Reads the index of a pipe folder, its records read only when asked for
// (q28index.h): what the window needs of a large index is one record.
int load(const QString &pipeFolder, Q28Index &index);
int load(const FolderListing &pipe, Q28Index &index);
// Reads the whole index of a pipe folder, every record.
int read(const QString &pipeFolder, QList<RecordQ28> &records);
int read(const FolderListing &pipe, QList<RecordQ28> &records);
// The keys (field 15) of the records, in index order.
QStringList keys(const QList<RecordQ28> &records);
// Position of the first / last record whose key is key (plain digits on
// both sides), -1 when none.
int first(const QList<RecordQ28> &records, const QString &key);
int last(const QList<RecordQ28> &records, const QString &key);

// The header as the index keeps it: the pipe's first measurement is its
// own origin, so measurement 0 stored without an origin date takes its own
// date as origin date, the date the archive and data windows show for it
// (and the time histories need a date in every record to count days).
RecordQ28 headerAsStored(const RecordQ28 &header);

// Rewrites the index with the header as headerAsStored() keeps it: every
// record of the header's key (field 15) is replaced by it, every other
// record keeps its place and its fields but takes the header's pipe and
// zone descriptions (14 and 16).
// With no record of that key the header is appended and the readings file
// of base is created (as writeBlankReadings makes it): the index and the
// readings file are committed as one group, so that a failure or a kill at
// any moment leaves both as they were or both stored, never a record
// without its readings. "q28.bak" holds the former index while this runs
// and stays after a failure. A group an earlier run left half done that
// concerns the index is finished first. The QString form lists the pipe
// folder only when a name cannot be looked up for certain without a
// listing (a folder on a file system that ignores letter case, a name in
// two other cases) or a write of the index was left half done.
//
// A new measurement is stored only as new: its number is checked against
// the index as the store reads it and the files of the pipe (any file
// that bears that number, ArchiveTree::numberBorne()), so that a number
// another PC's index, surveys or results took since it was given (copied
// into the pipe meanwhile) is never refreshed or written over, nor takes
// another's results for its own. Nothing is written then, and `taken` says
// why.
enum class StoreAs {
    Either,         // the header of a measurement of the pipe, or a new one
    NewMeasurement, // a new measurement only
};
struct HeaderWrite {
    int errNo = 0;
    bool inserted = false;
    bool taken = false;
    Q28Index index; // the index as stored: what reading it again gives
};
HeaderWrite writeHeader(const QString &pipeFolder, const RecordQ28 &header, const QString &base,
                        StoreAs as = StoreAs::Either);
HeaderWrite writeHeader(FolderListing &pipe, const RecordQ28 &header, const QString &base,
                        StoreAs as = StoreAs::Either);

// Whether a new measurement of base would take a number that exists: a
// record of the index (as read) holds its key, or a file of the pipe
// folder bears base's number (ArchiveTree::numberBorne(): readings,
// results, maxima, in any letter case).
bool numberTaken(const QString &pipeFolder, const Q28Index &index, const QString &base);

// Finishes what an interrupted write of the index left in a pipe folder
// (the index's part file beside it), so that the index read next is the
// one that write left; a folder without one is not listed. True when there
// was one: the folder's files may have changed (a measurement completed).
bool finishIndexWrites(const QString &pipeFolder);

// The blank readings file of base: as many 20-byte zero records as the
// step count text says (blank gives an empty file). A readings file that
// exists and holds readings is never touched; an all-zero one is only
// lengthened. A step count beyond 32767 is error 6.
int writeBlankReadings(const QString &pipeFolder, const QString &base, const QString &numLett);
int writeBlankReadings(FolderListing &pipe, const QString &base, const QString &numLett);

// Deletes a measurement: first the index is rewritten without the records
// of base's key, then every file named base, a dot and any extension is
// removed, the readings file last, so that a measurement cut short half way
// is still listed and can be deleted again. A file that cannot be removed
// stops it with its error (and its path in *failedFile). With the index
// missing the files are removed all the same and 53 is returned.
int removeMeasurement(const QString &pipeFolder, const QString &base,
                      QString *failedFile = nullptr);
int removeMeasurement(FolderListing &pipe, const QString &base, QString *failedFile = nullptr);

// The last record of key, when any.
int find(const QString &pipeFolder, const QString &key, RecordQ28 &out, bool &found);

} // namespace PipeIndex
