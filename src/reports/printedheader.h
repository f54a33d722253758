#pragma once
// The first lines of every page of the printed result tables and of the
// printed field-data sheet: the printing headline, then the zone, the pipe
// and the measurement date on one line, in "arial" 10 bold.
#include <QString>

class PrinterCanvas;

struct PrintedHeader {
    QString headline; // the printing headline
    QString zone;     // zone description and zone ID (the data window's label)
    QString pipe;     // pipe description
    QString date;     // the measurement date
};

// Puts the canvas in centimetres and the header font, and prints the block:
// "Measure of :" at measureOfX and the date at dateX. Each value keeps to
// the room before the next label of its line (headerfit.h); with a label
// after the date (nextLabelX not 0) the date also keeps a blank after its
// own label. Leaves the canvas in the header font.
void printHeaderBlock(PrinterCanvas &canvas, const PrintedHeader &h, double measureOfX,
                      double dateX, double nextLabelX = 0);
