#pragma once
// The current measurement of the whole program (`MisuraCorrente`): the
// zone, pipe and measurement that the archive window shows, with the
// header on show, as one plain value. Every window that works on the
// current measurement (the data window, the calculation, the result
// tables, the printed sheets, the text report, the download, the import,
// the graph window and its printed pages) takes it from
// insdati::current() when it needs it, and never rebuilds it from the
// archive window's boxes.
#include "archive/recordq28.h"

#include <QString>

struct MisuraCorrente {
    QString zona;       // zone folder name
    QString tubo;       // pipe folder name
    QString base;       // the measurement's number as the 8-digit base name of its files
    RecordQ28 header;   // the header on show (field 15 is the number of base)
    QString pipeFolder; // the pipe folder; empty without a zone and a pipe
    int steps = 0;      // the header's step count as a number
    QString passo;      // the pipe's step length in metres, as the step box shows it
    QString prof_p_l;   // the pipe's first-step depth in metres
    // The entry selected in the measurement list: the same as base, except
    // while a new measurement is being entered.
    QString listed;

    // Whether there is a measurement to work on: a pipe and a number.
    bool isValid() const { return !pipeFolder.isEmpty() && !base.isEmpty(); }
    // The measurement's path without extension: pipe folder and base name.
    QString path() const;
    // The measurement's file with ext (".c", ".s" …) as it stands on disk,
    // whatever the letter case of its name (the name the program writes
    // when there is none); empty without a pipe. A calculation of this
    // measurement that was cut short after it committed its results is
    // finished first, so that the file read is never one of a
    // half-replaced set.
    QString file(const QString &ext) const;
    // The passes of the header (4, 2 or 1) and its spiral sensor.
    int passes() const;
    bool spiral() const { return header.spiral == QLatin1String("S"); }
};

// The number of reading steps that a "Step Number" text says: the whole
// number of its text, the thousands separators of the user's locale not
// counting ("1,250" is 1250 in an English locale). An empty or non-numeric
// text gives 0; the result lies in 0 .. 32767, the range of a step number.
int stepsFromText(const QString &numLett);
