#pragma once
// The single depth-profile pages: one graph 16 cm across and 24 cm down,
// one curve per set, for the resultant or the azimuth of the absolute
// profile, of the cumulative and of the point-to-point displacement.
class PrinterCanvas;
struct GraphPageInput;

// The axes of the single depth-profile page: heavy left and top edges, the
// dashed grid, the depth scale and, along the top, the displacement scale
// or the five compass labels of an azimuth graph.
void TracciaAssiNorm(PrinterCanvas &canvas, const GraphPageInput &in);

// The page of "&Verticality", "&Azimut verticality", "Cumul. Displacem.",
// "Azimut Cum Displ" or "Point to Point Displ", whichever is selected.
// True when the page went out whole.
bool StampaGraficiNorm(PrinterCanvas &canvas, const GraphPageInput &in);

// The page of "Azimut Point": the point-to-point azimuth of every set.
bool StampaAzimutPunti(PrinterCanvas &canvas, const GraphPageInput &in);
