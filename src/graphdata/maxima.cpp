/*
 * Turns the chosen sets into rows of maxima labels, one per set in set order, by reading the first
 * quoted line of each set's maxima file; unreadableMaxima then scans those rows for the first
 * failure that is not a plain absence.
 */
#include "graphdata/maxima.h"

#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/quotedrecords.h"
#include "common/writtennames.h"
#include "graphdata/resultfiles.h"

bool MaximaRow::missing() const
{
    return error == Err::FileNotFound || error == Err::PathNotFound;
}

QString maximaExtension(int kind)
{
    switch (kind) {
    case 1: return kCumulativeMaximaExt;
    case 2: return kPointToPointMaximaExt;
    default: return kVerticalityMaximaExt;
    }
}

QList<MaximaRow> maximaRows(const QString &pipeFolder, const QList<SetRow> &sets, int kind)
{
    QList<MaximaRow> rows;
    const FolderListing pipe(pipeFolder);
    for (const SetRow &set : sets) {
        MaximaRow row;
        QString path = measurementFileIn(pipe, set.base, maximaExtension(kind));
        QStringList fields;
        // A name the listing cannot find counts as missing without any read.
        row.error = path.isEmpty() ? int(Err::FileNotFound) : readFirstQuotedLine(path, fields);
        if (!path.isEmpty() && row.error == Err::FileNotFound && !pipe.ok()) {
            row.error = pipe.error();
            path = pipe.folder();
        }
        // The record holds the azimuth second and the depth third, hence the order here; value()
        // gives empty text for a short record.
        if (row.error == 0)
            row.labels = MaximaLabels{true, fields.value(0), fields.value(2), fields.value(1)};
        else
            row.unreadFile = path.isEmpty() ? set.base + maximaExtension(kind) : path;
        rows << row;
    }
    return rows;
}

const MaximaRow *unreadableMaxima(const QList<MaximaRow> &rows)
{
    for (const MaximaRow &row : rows)
        if (row.error && !row.missing())
            return &row;
    return nullptr;
}
