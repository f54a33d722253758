#pragma once
// The calculated measurements of a pipe, as the choosers of origins and of
// graph sets list them: every measurement that has an absolute-profile
// result file ".s", with its dates from the pipe index.
#include <QList>
#include <QString>
#include <QStringList>

struct CalculatedMeasurement {
    QString base;     // the base name of its ".s" file
    QString data_mis; // date and origin date of its last index record;
    QString data_ori; // empty when the index holds none
    bool inIndex = false;
};

// The pipe folder's calculated measurements in ascending order of base
// name (letter case ignored). Returns 0, or the error number of reading
// the index (53 when it is missing): the measurements are listed all the
// same, without their dates. Names on disk that cannot be archive names
// are left out and given in *refused, for the caller to report. A folder
// that cannot be listed gives the listing's error, no measurement and
// *unlisted set: nothing is known of what it holds, which is not a pipe
// without calculated measurements.
int calculatedMeasurements(const QString &pipeFolder, QList<CalculatedMeasurement> &out,
                           QStringList *refused = nullptr, bool *unlisted = nullptr);

// A chooser's line: the base name, five blanks, the date, six blanks, the
// origin date.
QString originLine(const QString &measurement, const QString &data, const QString &originDate);
