#pragma once
// The time-history page: the displacement or velocity history of the pipe
// worked out just before the page (GraphPageInput::timeHistory), on a value
// axis of 16 steps from 0 up to its full scale and a day axis of 12 steps
// from 0 to its span, with a one-row legend of the maximum.
class PrinterCanvas;
struct GraphPageInput;
struct PageContext;

// The frame, the dashed grid and both axes with their labels; the pen is
// left solid and 2 wide.
void TracciaAssiTV(PrinterCanvas &canvas, const GraphPageInput &in);

// The curve: one black polyline through the history's points in the order
// of the pipe index, at the pen the page leaves.
void TracciaCurvaTV(PageContext &ctx);

// The page of "Mov./&Time Cumul.", "Mov./Time Point", "Ve&locity Cumul." or
// "V&elocity point", whichever is selected. A history that could not be
// worked out is told to the operator, and no job starts. True when the page
// went out whole.
bool StampaGraficiTV(PrinterCanvas &canvas, const GraphPageInput &in);
