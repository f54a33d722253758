#pragma once
// Wires this folder's windows and operations into the lower folders that
// use them: the data window's "&Watch Calc." opens "vis_calc", its "P&rint"
// prints the field-data sheet and its "&Create file ASCII..." writes the
// text report. Called once at start-up, after the readings folder's own.
void registerReportsWindows();
