#pragma once
// Wires the windows of the readings folder that lower folders open by name
// (the archive window's "&Data/Calc." opens "dati_cam"). Called once at
// start-up.
void registerReadingsWindows();
