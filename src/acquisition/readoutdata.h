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

// The date the unit's text stands for, whatever the machine's language
// settings: day, month and year, as the archive writes every date, separated
// by "/", "-", "." or blanks, the year of two digits or four (a two-digit
// year as the archive's date box completes it); the year may be left out
// (this year) or come first with four digits (2024-03-15); a time after the
// date is allowed and dropped. Only when day and month make no date in that
// order are they read month first (06/15/2024, a unit set up for the United
// States); a date that reads both ways (03/07/2024) is day first. Invalid
// when the text is no date in either order.
QDate readoutParseDate(const QString &text);
// The survey date as stored: dd/mm/yyyy, as the index and the header hold
// every date, whatever the separators the unit sent; a date on or before
// 1 January 1950 is moved 100 years later. 0, or 13 when the text is no
// date.
int readoutDate(const QString &field, QString &out);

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

// What reading a transmission came to. A transmission that cannot be
// stored fails with an error number; one that does not hold a survey as
// the unit sends it (a pass count that is no number, values left over
// after the last pass, no step at all) is refused, with the reason for the
// operator. Either way nothing is written.
struct ReadoutCheck {
    int error = 0;   // 62 a field missing, 13 a date that is no date, 6 a
                     // count beyond the 16-bit range
    QString detail;  // what the number alone does not tell (the date sent)
    QString refusal; // the message that refuses the transmission

    bool ok() const { return error == 0 && refusal.isEmpty(); }
};

// Reads the fields of a whole transmission and checks that they hold
// exactly one survey: every pass count a number, nothing but blank fields
// after the last pass. A survey without steps reads (its passes are empty);
// the storing refuses it.
ReadoutCheck parseReadout(const QStringList &fields, ReadoutSurvey &out);

struct ReadoutStored {
    int error = 0;      // 0, or the error number that stopped the storing
    QString detail;     // what the number alone does not tell
    QString refusal;    // or the message that refused the transmission
    int steps = 0;      // records of the readings file now
    bool fourPasses = false;
    QString date;

    bool ok() const { return error == 0 && refusal.isEmpty(); }
    // What the operator is told when the transmission was not stored:
    // "Error n° " and the number, with the detail after it, or the refusal.
    QString message() const;
};

struct ReadoutFiles {
    QString readings; // the measurement's ".c"
    QString backup;   // the measurement's ".bak", beside it
    QString scratch;  // "temp.txt" in the program folder
};

// Stores one transmission. The fields go first to the scratch file, one a
// line; then the whole transmission is read and checked (a malformed one,
// or one without steps, is refused), and only then is the readings file
// written anew with exactly the steps received: pass k
// fills the A and B readings of its pass, every other field is 0. From the
// bottom, the steps as received go to the backup file and the readings file
// takes them in reverse order, the last step received becoming record 1.
// On failure or refusal the readings file is as it was.
ReadoutStored storeReadout(const QByteArray &transmission, bool fromBottom,
                           const ReadoutFiles &files);
