#pragma once
// The maxima labels beside a graph, and on its printed page: for each
// chosen set the first three fields of its maxima file, exactly as stored.
#include "common/graphstate.h"

#include <QList>
#include <QString>

struct MaximaLabels {
    bool shown = false; // false when the maxima file is missing
    QString ris;        // field 1: the largest resultant
    QString prof;       // field 3: its depth
    QString az;         // field 2: its azimuth
};

// A row of labels read from a set's maxima file.
struct MaximaRow {
    MaximaLabels labels;
    QString missingFile; // the file that could not be read, when not shown
    int error = 0;       // why: 53 when it is missing, or the error of reading it
};

// The maxima file of a kind: 1 ".mds", 2 ".mdp", 3 ".ms".
QString maximaExtension(int kind);
// One row per set, in the order of the sets.
QList<MaximaRow> maximaRows(const QString &pipeFolder, const QList<SetRow> &sets, int kind);
