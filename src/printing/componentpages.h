#pragma once
// The single-component pages: the Y or the X component of the cumulative
// or the point-to-point displacement of every set against depth, both
// taken along axes turned by the rotation typed in the graph window, on one
// frame whose zero line stands in the middle.
class PrinterCanvas;
struct GraphPageInput;

// The axes of the single-component pages: the heavy zero line at x 10 and
// top edge, the dashed grid, the depth scale and the displacement scale
// from minus to plus half the range.
void TracciaAssiXY(PrinterCanvas &canvas, const GraphPageInput &in);

bool StampaY(PrinterCanvas &canvas, const GraphPageInput &in);  // "Cumul. Displ Y"
bool StampaX(PrinterCanvas &canvas, const GraphPageInput &in);  // "Cumul. Displ X"
bool StampaPY(PrinterCanvas &canvas, const GraphPageInput &in); // "Point Displ Y"
bool StampaPX(PrinterCanvas &canvas, const GraphPageInput &in); // "Point Displ X"
