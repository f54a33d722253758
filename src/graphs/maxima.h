#pragma once
// The texts of the maxima labels beside a graph: for each chosen set the
// first three fields of its maxima file, exactly as stored.
#include "common/graphstate.h"

#include <QList>
#include <QString>

struct MaximaRow {
    bool shown = false; // false when the maxima file is missing
    QString ris;        // field 1: the largest resultant
    QString az;         // field 2: its azimuth
    QString prof;       // field 3: its depth
    QString missingFile; // the file that could not be read, when not shown
};

// The maxima file of a kind: 1 ".mds", 2 ".mdp", 3 ".ms".
QString maximaExtension(int tipo);
// One row per set, in the order of the sets.
QList<MaximaRow> maximaRows(const QString &pipeFolder, const QList<SetRow> &sets, int tipo);
