#include "graphs/setlist.h"

#include "archive/archivetree.h"
#include "archive/calculatedlist.h"
#include "common/errors.h"
#include "common/folderlisting.h"

SetLines setLines(const QString &pipeFolder)
{
    SetLines out;
    QList<CalculatedMeasurement> calculated;
    const int err = calculatedMeasurements(pipeFolder, calculated, &out.refused);
    if (calculated.isEmpty()) {
        // No line and an error other than a missing index: the index could
        // not be read, or the folder could not be listed, which leaves no
        // line whatever it holds. Only a listing tells which; a folder
        // that cannot be listed is said, not shown as a pipe with no
        // calculated measurement.
        if (err && err != Err::FileNotFound && !pipeFolder.isEmpty()) {
            const FolderListing pipe(pipeFolder);
            if (!pipe.ok()) {
                out.error = pipe.error() ? pipe.error() : err;
                out.unlisted = pipeFolder;
            }
        }
        return out;
    }
    if (err) {
        out.error = err;
        out.indexFile = ArchiveTree::indexFile(pipeFolder);
        return out;
    }
    for (const CalculatedMeasurement &m : calculated)
        out.lines << SetLine{originLine(m.base, m.data_mis, m.data_ori), m.base, m.data_mis};
    return out;
}
