#pragma once
// The side-by-side resulting and azimuth pages: the resultant of every set
// in the left graph and its azimuth in the right graph, of the cumulative
// displacement, of the point-to-point displacement or of the absolute
// profile (verticality).
class PrinterCanvas;
struct GraphPageInput;

// The two graphs: the resultant from x 1.5 (0) to 9.5 (the displacement
// range), the azimuth from x 10.5 (0°) to 18.5 (360°), 24 cm down.
void TracciaAssi_Ris_Azim_Affiancati(PrinterCanvas &canvas, const GraphPageInput &in);

bool Stampa_RisAzim(PrinterCanvas &canvas, const GraphPageInput &in);       // cumulative
bool Stampa_RisAzim_Punti(PrinterCanvas &canvas, const GraphPageInput &in); // point to point
bool Stampa_Vert_Azim(PrinterCanvas &canvas, const GraphPageInput &in);     // verticality
