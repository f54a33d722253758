#pragma once
// The pipe constants file "costanti": one line of three quoted fields, the
// unit code the values were typed in and the step and first-step depth,
// always in metres with "." as decimal point.
#include <QString>

struct RecordCostanti {
    QString UnMis;    // "M" metres, "P" typed in inches (values still metres)
    QString passo_s;  // step length, metres
    QString prof_p_l; // depth of the first reading step, metres
};

// Reads the record. Returns 0, 53 when the file is missing, 62 when it
// holds fewer than three fields, or another file error.
int readConstants(const QString &path, RecordCostanti &out);
// Replaces the file safely with the record. Returns 0 or an error number.
int writeConstants(const QString &path, const RecordCostanti &record);

// A value as the constants store it when formatted: mask "#0.0000", "." as
// decimal point; held as a 32-bit float first when single is set.
QString formatConstant(double value, bool single = true);
// A value typed in inches converted to metres and formatted: 20 gives 0.5080.
QString inchesToMetres(const QString &typed);
// A typed text in the formatted form: its first decimal comma taken as a
// point, read as a number (blank is 0) and formatted.
QString formattedConstant(const QString &typed, bool single = true);
