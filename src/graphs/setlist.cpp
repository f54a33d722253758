#include "graphs/setlist.h"

#include "archive/archivetree.h"
#include "archive/calculatedlist.h"

SetLines setLines(const QString &pipeFolder)
{
    SetLines out;
    QList<CalculatedMeasurement> calculated;
    bool unlisted = false;
    const int err = calculatedMeasurements(pipeFolder, calculated, &out.refused, &unlisted);
    if (unlisted) {
        // A folder that cannot be listed is said, not shown as a pipe with
        // no calculated measurement.
        out.error = err;
        out.unlisted = pipeFolder;
        return out;
    }
    if (calculated.isEmpty())
        return out;
    if (err) {
        out.error = err;
        out.indexFile = ArchiveTree::indexFile(pipeFolder);
        return out;
    }
    for (const CalculatedMeasurement &m : calculated)
        out.lines << SetLine{originLine(m.base, m.data_mis, m.data_ori), m.base, m.data_mis};
    return out;
}
