#pragma once
// The keyed ASCII file of one survey, as the "CNR SIA" import reads it:
// lines (ended by CR, LF or CR LF) of which some carry a key, matched
// exactly and anywhere in the line, whose value is all the text after it.
// The line after the "N_LETTURE:" line is skipped; the reading lines follow,
// one per step from step 1: a first field not used, ";", the A1 reading,
// ";", the B1 reading.
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

struct KeyedReading {
    int16_t a1 = 0;
    int16_t b1 = 0;
};

struct KeyedSurvey {
    // Values of the header keys; empty when the file has no such key.
    std::optional<QString> unitId; // "ID_CENTRALINA:"  probe identifier
    std::optional<QString> surveyDate;   // "DATA_MISURA:"    survey date
    std::optional<QString> zone;         // "ZONE:"           zone description
    std::optional<QString> idPipe;       // "ID_PIPE:"        pipe description
    std::optional<QString> stepLength; // "PASSO_LETTURE:"  step length
    std::optional<QString> originDate;  // "DATA_ORIGINE:"   origin date
    bool bottomFirst = false;            // "TIPO_MISURA:" is "B"
    QString numLett;                     // the step count the header shows
    QList<KeyedReading> readings;        // in the order of the file's lines
};

struct KeyedImportResult {
    bool ok = false;
    // When not ok: the message for the operator.
    QString message;
};

// Whether a text is a number: blanks around it, an optional sign, digits
// with an optional "." and decimals, an optional exponent ("E" or "D"),
// exactly what the number reader (Val) reads in full. The same "."
// reading whatever the locale.
bool isKeyedNumber(const QString &text);

// Reads and checks the whole file. dropped is the number of readings left
// out of a bottom-first survey. A bottom-first survey reads the step count
// less the dropped readings, a top-first one the step count; the number of
// readings read becomes the step count shown.
// Refused: a file that cannot be read, no "N_LETTURE:" line, a step count
// that is no whole number or would be 0 or less, a malformed reading line,
// a reading beyond the 16-bit range, a file that ends before the readings.
KeyedImportResult readKeyedSurvey(const QString &path, int16_t dropped, KeyedSurvey &out);

// Writes the readings file anew with exactly the survey's readings (A1 and
// B1, every other field 0), in reverse order for a bottom-first survey so
// that the first reading line becomes the last record.
KeyedImportResult storeKeyedSurvey(const KeyedSurvey &survey, const QString &readingsPath);

// The message of any failure other than a malformed reading line.
QString keyedImportError(int number);
