#pragma once
// Numbers split in two by the "," between fields. A spreadsheet told to
// separate fields with "," and to put no text delimiter around them writes
// a number that holds a "," of its own as two fields: 2615 shown with a
// thousands separator as "2,615", 2615 shown with one decimal where the
// decimal mark is a comma as "2615,0", a spiral reading of 1.5 as "1,5".
// Nothing in one field tells it, and a field the file quotes was not
// split. The lines of readings are read in the ways a spreadsheet may have
// written them, each giving every line one width that a grid layout has:
//  - the fields as they stand;
//  - every number a head and a tail of decimals of one length (a fixed
//    count of decimals), a last field maybe alone (a spiral column written
//    in another format);
//  - the numbers from 1,000 up a thousands head of one or two digits and a
//    group of three (with the decimals of its format); the last number a
//    whole part and its decimals (a spiral column); or both. A line that
//    gives the width in two ways leaves that way nothing to tell.
// Which one the sheet showed is told by the survey's pairs (sheetpairs.h):
// readings hold their sums, a number's halves do not. A field that only
// the part of a split number is (a tail with a 0 first, "(2" or "623)"),
// and every second field all zeros (whole readings written with decimals),
// are no readings as they stand.
#include "readings/sheetcells.h"

struct SheetSplit {
    enum class Verdict {
        Fields,     // the fields are the numbers the sheet showed
        Split,      // numbers of the sheet are split in two fields
        MaybeSplit, // either may be, and nothing tells which
    };
    Verdict verdict = Verdict::Fields;
    // Split and MaybeSplit: the first line, from 1, where fields would be
    // joined.
    int line = 0;
    // Split: every number joined again was split by a thousands
    // separator, none by a decimal mark.
    bool thousands = false;
};

// How the fields of a "," file stand: the fields as they stand when no
// other way of reading them gives readings within a reading's 16 bits, or
// when their own pairs hold better than those of every way of joining
// them (pairsHoldRank: steadily, then within the band or no pair to
// judge, then not at all); split numbers when a way of joining them holds
// better (or the fields as they stand are no readings, lines of several
// widths among them); otherwise nothing tells, both or neither holding
// alike. Fields only for files another separator separates, which no
// number holds.
SheetSplit sheetSplit(const CsvTable &table);
