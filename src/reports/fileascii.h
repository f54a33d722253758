#pragma once
// The plain text report of one measurement: a short header, the field
// readings and the three calculated results, each a section of fixed-width
// columns, numbers with the user's decimal separator.
#include <QString>
#include <QStringList>

struct DatiFileAscii {
    QString zona;       // caption of the data window's zone label
    QString tubo;       // caption of the pipe label
    QString lettura;    // caption of the measurement number label
    QString dataMisura; // text of the archive window's measurement date
    int righe = 0;      // field-data rows: the data window's step count
    // Source files of the measurement.
    QString fileLetture;    // ".c"
    QString filePuntoPunto; // ".dp"
    QString fileAssoluto;   // ".s"
    QString fileCumulativo; // ".ds"
};

// The report's lines, in order. A source file that cannot be read (or a
// value that overflows in millimetres) stops it there: `righe` then holds
// the lines made before that point and the error number is returned.
int righeFileAscii(const DatiFileAscii &dati, QStringList &righe);

// Writes the report to `path` (CP-1252, CR LF), replacing a file of that
// name whatever its letter case, safely: on any error a file already there
// stays whole. When a source cannot be read and no file of that name stands
// there, the lines made before that point are written. 0 or the error
// number (the source's, when one could not be read).
int scriviFileAscii(const QString &path, const DatiFileAscii &dati);
