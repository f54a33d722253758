#pragma once
// The plain text report of one measurement: a short header, the field
// readings and the three calculated results, each a section of fixed-width
// columns, numbers with the user's decimal separator.
#include <QString>
#include <QStringList>

struct TextReportData {
    QString zone;       // caption of the data window's zone label
    QString pipe;       // caption of the pipe label
    QString measureNumber;    // caption of the measurement number label
    QString date; // text of the archive window's measurement date
    int rows = 0;      // field-data rows: the data window's step count
    // Source files of the measurement.
    QString readingsFile;    // ".c"
    QString pointToPointPath; // ".dp"
    QString verticalityPath;   // ".s"
    QString cumulativePath; // ".ds"
};

// The report's lines, in order. A source file that cannot be read (or a
// value that overflows in millimetres) stops it there: `rows` then holds
// the lines made before that point and the error number is returned.
int textReportLines(const TextReportData &data, QStringList &rows);

// Writes the report to `path` (CP-1252, CR LF), replacing a file of that
// name whatever its letter case, safely: on any error a file already there
// stays whole. When a source cannot be read and no file of that name stands
// there, the lines made before that point are written. 0 or the error
// number (the source's, when one could not be read).
int writeTextReport(const QString &path, const TextReportData &data);
