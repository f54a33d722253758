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
    QString unreadFile; // the file that could not be read (missing, or there and unreadable)
    int error = 0;      // why: 53 when it is missing, or the error of reading it
    // The file is not there (a survey not calculated): its row stays empty
    // and the graph is drawn. Any other error means a file that is there
    // and cannot be read, or cannot be told missing.
    bool missing() const;
};

// The maxima file of a kind: 1 ".mds", 2 ".mdp", 3 ".ms".
QString maximaExtension(int kind);
// One row per set, in the order of the sets. A file not under the name
// asked for, in a pipe whose listing failed, is the listing's error, with
// the folder as its file: whether it stands in another letter case cannot
// be told.
QList<MaximaRow> maximaRows(const QString &pipeFolder, const QList<SetRow> &sets, int kind);
// The first row whose file is there and cannot be read; none when every
// file was read or is missing. A graph that shows these maxima stops on it,
// as on a result file that cannot be read: an empty row would pass for a
// survey whose file is missing.
const MaximaRow *unreadableMaxima(const QList<MaximaRow> &rows);
