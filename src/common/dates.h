#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>

// Completes a date with a two-digit year: dd/mm/yy becomes dd/mm/19yy for
// yy from 75 up, dd/mm/20yy otherwise; one- or two-digit day and month are
// padded to two digits; a blank text gives the empty text; a text that is
// not such a date comes back unchanged.
QString NormalizzaData(const QString &date);

// The year a year field stands for: two digits as NormalizzaData completes
// them (75 to 99 in the 1900s, 00 to 74 in the 2000s), more as written.
int fullYear(const QString &digits);

// Whether a text reads as a date: day, month and an optional year of two or
// four digits separated by "/", a valid calendar date.
bool IsDate(const QString &text);
// The date a text reads as (two-digit years as NormalizzaData); invalid
// when it does not read as one.
QDate parseDate(const QString &text);
// The date the bytes of a date text (Windows-1252) read as, the same as
// parseDate() of their text: dd/mm/yyyy, the form the program writes,
// straight from the bytes (an index of thousands of records has two dates
// in each), any other form through parseDate() itself.
QDate parseDateBytes(QByteArrayView bytes);

// A date as the header and the index hold every date: dd/mm/yyyy.
QString indexDateText(const QDate &date);
// A date typed into a date box as the index keeps it: dd/mm/yyyy when it
// reads as a date (15/3/24 is 15/03/2024, 15/03 is this year's), so that
// every line and legend built from the index lines up; any other text, the
// empty one included, as it stands.
QString typedDateForIndex(const QString &typed);
