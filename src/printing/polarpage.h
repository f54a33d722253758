#pragma once
// The polar page: the plan view of the cumulative displacement of every
// set, on six rings scaled by the ring range of the screen's polar graph.
class PrinterCanvas;
struct GraphPageInput;

bool Stampa_Polare_Bis(PrinterCanvas &canvas, const GraphPageInput &in);
