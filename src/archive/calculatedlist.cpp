/*
 * Lists a pipe folder's files that end in kVerticalityExt and gives each its base name, plus the
 * two dates of the last pipe-index record keyed by that name when there is one. It also builds the
 * text line a chooser shows for such a measurement. The index is read through PipeIndex::load on
 * the same listing, so the folder is listed only once.
 */
#include "archive/calculatedlist.h"

#include "archive/headerstore.h"
#include "archive/q28index.h"
#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/writtennames.h"

int calculatedMeasurements(const QString &pipeFolder, QList<CalculatedMeasurement> &out,
                           QStringList *refused, bool *unlisted)
{
    // Clearing the output first means every early return leaves no stale entries or stale flag.
    out.clear();
    if (unlisted)
        *unlisted = false;
    if (pipeFolder.isEmpty())
        return Err::PathNotFound;
    const FolderListing pipe(pipeFolder);
    if (!pipe.ok()) {
        if (unlisted)
            *unlisted = true;
        // A listing that fails without an error number still returns PathNotFound, so a failure
        // never comes back as 0.
        return pipe.error() ? pipe.error() : Err::PathNotFound;
    }
    if (refused)
        *refused = pipe.leftOut();
    Q28Index index;
    // A load error does not stop the listing: the files are still listed, and this error is what
    // the function returns at the end.
    const int err = PipeIndex::load(pipe, index);
    const QHash<QString, int> last = index.lastPositions();
    for (QString name : pipe.filesWithSuffix(kVerticalityExt)) {
        name.chop(kVerticalityExt.size());
        CalculatedMeasurement m;
        m.base = name;
        // lastPositions() gives the last record's position for each key, and -1 means no record.
        // In that case the dates stay empty and inIndex stays false.
        if (const int i = last.value(keyOf(name), -1); i >= 0) {
            const RecordQ28 r = index.record(i);
            m.data_mis = r.data_mis;
            m.data_ori = r.data_ori;
            m.inIndex = true;
        }
        out << m;
    }
    return err;
}

QString originLine(const QString &measurement, const QString &data, const QString &originDate)
{
    // For example, "00000012", five blanks, the date, six blanks, then the origin date.
    return measurement + QString(5, QLatin1Char(' ')) + data + QString(6, QLatin1Char(' ')) + originDate;
}
