#pragma once
// What the readout unit sends for one survey over the serial line, and its
// storing as the readings of a measurement.
//
// A transmission is 8-bit text: fields ended by "," or carriage return; a
// line feed throws away what was gathered since the last separator (so CR
// LF ends one field); character 26 ends the data, and a field in progress
// then ends with it. Fields: five header fields (not used), the number of
// passes ("4" is four passes, anything else two), the survey date, then for
// each pass a label, the count N of steps and 2 x N values, the A and the B
// reading of each step.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

// The end-of-data character.
constexpr char EndOfData = 26;

// The fields of a transmission, up to its first end-of-data character (or
// its end when it has none).
QStringList splitReadoutFields(const QByteArray &transmission);

// A reading as stored: the number the field starts with, blanks anywhere
// ignored, "." as decimal separator (0 when there is none); from -9999 to
// 9999 the nearest integer, a half going to the even neighbour; anything
// else 9999.
int16_t readoutValue(const QString &field);

// The date a text reads as under a locale: day, month and year in the
// locale's order, separated by "/", "-", "." or blanks; a two-digit year
// lies between 1930 and 2029; without a year the current year; an optional
// time after the date is allowed. Invalid when the text is no date.
QDate readoutParseDate(const QString &text, const QLocale &locale);
// The survey date as stored: a date on or before 1 January 1950 is moved
// 100 years later and written in the locale's short form (with a four-digit
// year); a later one stays as the trimmed text. 0, or 13 when the text is
// no date.
int readoutDate(const QString &field, const QLocale &locale, QString &out);

struct ReadoutStep {
    int16_t a = 0;
    int16_t b = 0;
};

struct ReadoutSurvey {
    bool fourPasses = false;
    QString date;                        // as stored
    QList<QList<ReadoutStep>> passes;    // 2 or 4 passes, steps from the top as sent

    // Steps of the survey: the longest pass.
    int steps() const;
};

// Reads the fields of a whole transmission. 0, or the error number of the
// first fault: 62 a field missing, 13 a date that is no date, 6 a count
// beyond the 16-bit range.
int parseReadout(const QStringList &fields, const QLocale &locale, ReadoutSurvey &out);

struct ReadoutStored {
    int error = 0;      // 0, or the error number that stopped the storing
    int steps = 0;      // records of the readings file now
    bool fourPasses = false;
    QString date;
};

struct ReadoutFiles {
    QString readings; // the measurement's ".c"
    QString backup;   // the measurement's ".bak", beside it
    QString scratch;  // "temp.txt" in the program folder
};

// Stores one transmission. The fields go first to the scratch file, one a
// line; then the whole transmission is read and checked, and only then is
// the readings file written anew with exactly the steps received: pass k
// fills the A and B readings of its pass, every other field is 0. From the
// bottom, the steps as received go to the backup file and the readings file
// takes them in reverse order, the last step received becoming record 1.
// On failure the readings file is as it was.
ReadoutStored storeReadout(const QByteArray &transmission, bool fromBottom,
                           const ReadoutFiles &files, const QLocale &locale = QLocale());
