#include "graphdata/maxima.h"

#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/quotedrecords.h"
#include "common/writtennames.h"
#include "graphdata/resultfiles.h"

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
        const QString path = measurementFileIn(pipe, set.base, maximaExtension(kind));
        QStringList fields;
        row.error = path.isEmpty() ? int(Err::FileNotFound) : readFirstQuotedLine(path, fields);
        if (row.error == 0)
            row.labels = MaximaLabels{true, fields.value(0), fields.value(2), fields.value(1)};
        else
            row.missingFile = path.isEmpty() ? set.base + maximaExtension(kind) : path;
        rows << row;
    }
    return rows;
}
