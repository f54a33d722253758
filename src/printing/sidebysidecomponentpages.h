#pragma once
// The side-by-side component pages: the rotated Y component of every set
// in the left frame and the rotated X component in the right frame, of the
// cumulative or of the point-to-point displacement.
class PrinterCanvas;
struct GraphPageInput;

// The two frames: centre lines at x 5.5 and 14.5, 8 cm across and 24 cm
// down, dashed 1 cm grids, depth and displacement scales.
void TracciaAssiXY_Affiancati(PrinterCanvas &canvas, const GraphPageInput &in);

bool StampaXY(PrinterCanvas &canvas, const GraphPageInput &in);  // cumulative
bool StampaPXY(PrinterCanvas &canvas, const GraphPageInput &in); // point to point
