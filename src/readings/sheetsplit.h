#pragma once
// Numbers split in two by the "," between fields. A spreadsheet told to
// separate fields with "," and to put no text delimiter around them writes
// a number that holds a "," of its own as two fields: 2615 shown with a
// thousands separator as "2,615", 2615 shown with one decimal where the
// decimal mark is a comma as "2615,0". Nothing in one field tells it; two
// witnesses do:
//  - the file's shape: on every line of readings the fields come in pairs
//    whose second is a run of unsigned digits, all of one length over the
//    file, as a fixed count of decimals or a thousands group writes them
//    (a last field may stand alone: a spiral column written without a
//    ",");
//  - the survey's pairs: the two readings of a pair (A1 and A2, B1 and B2
//    …, next to each other in every layout of the grid) add up to nearly
//    the same sum on every step, within the control sums' 40 of it; a
//    number split in two fields puts its own two halves where a pair
//    stands, and their sum follows the readings down the pipe.
// A file of that shape is taken for split numbers when its numbers joined
// again are a survey's readings (whole readings, the columns of a grid
// layout, pairs that hold where the layout has pairs) and its fields as
// they stand are not: their pairs do not hold, or there are more than any
// layout takes. Its fields are read as they stand when their own pairs
// hold (an ordinary "," file whose second readings are all positive and
// of one length), unless the form alone shows split numbers: every second
// field nothing but zeros (whole readings written with decimals), or
// every number a thousands head of one or two digits and a group of
// three (what a reading of 1,000 to 32,767 becomes).
#include "platform/spreadsheetlink.h"

#include <optional>

// The first line, from 1, that shows the file's numbers split by a ","
// between fields, as the two witnesses above tell; nothing when they do
// not, or the fields are not separated by ",".
std::optional<int> sheetSplitNumbers(const CsvTable &table);

// For a "," file whose lines of readings have different widths, which no
// spreadsheet writes of its own: the first line, from 1, whose numbers seem
// split, when joining again what a split number leaves (a thousands head
// of one or two digits and a group of three; at the end of a line wider
// than the others, a whole number and its decimals) gives every line of
// readings one width that a grid layout has; nothing otherwise. Readings
// on both sides of 1,000 written with a thousands separator give lines of
// two widths, and so does a spiral column written with decimals where
// only some are whole.
std::optional<int> sheetSplitSeems(const CsvTable &table);
