#pragma once
// The lines of the set chooser: one per calculated measurement of the pipe,
// with the values a chosen line stands for kept beside its text.
#include <QList>
#include <QString>
#include <QStringList>

struct SetLine {
    QString text; // number, five blanks, date, six blanks, origin date
    QString base; // the measurement's base name
    QString date; // its date as the index holds it; empty without a record
};

struct SetLines {
    int error = 0;          // reading the index failed (53: missing), or listing the folder
    QString indexFile;      // the index, for the message
    QString unlisted;       // the pipe folder, when it is its listing that failed
    QList<SetLine> lines;   // ascending base name; empty after an error
    QStringList refused;    // names on disk left out: they cannot be archive names
};

// The calculated measurements of the pipe folder as chooser lines. A pipe
// with result files and no readable index gives the error and no line; a
// pipe with no result file gives no line and no error; a pipe folder that
// cannot be listed gives the listing's error, the folder and no line.
SetLines setLines(const QString &pipeFolder);
