/*
 * For each chosen set, reads the first record of its maxima file into a row of label texts,
 * keeping the order of the sets.
 */
#include "graphs/maxima.h"

#include "common/folderlisting.h"
#include "common/quotedrecords.h"
#include "graphs/resultfiles.h"

QString maximaExtension(int tipo)
{
    // Any kind other than 1 or 2, including 0, gives ".ms".
    switch (tipo) {
    case 1: return QStringLiteral(".mds");
    case 2: return QStringLiteral(".mdp");
    default: return QStringLiteral(".ms");
    }
}

QList<MaximaRow> maximaRows(const QString &pipeFolder, const QList<SetRow> &sets, int tipo)
{
    QList<MaximaRow> rows;
    const FolderListing pipe(pipeFolder);
    for (const SetRow &set : sets) {
        MaximaRow row;
        const QString path = measurementFileIn(pipe, set.base, maximaExtension(tipo));
        QStringList fields;
        // A result of 0 counts as read. fields.value gives an empty text for any field the line
        // lacks.
        if (readFirstQuotedLine(path, fields) == 0) {
            row.shown = true;
            row.ris = fields.value(0);
            row.az = fields.value(1);
            row.prof = fields.value(2);
        } else {
            // An empty path is replaced by the name that was looked for: base plus extension.
            row.missingFile = path.isEmpty() ? set.base + maximaExtension(tipo) : path;
        }
        rows << row;
    }
    return rows;
}
