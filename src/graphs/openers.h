#pragma once
// Wires the graph window to the name the archive and data windows open it by.
void registerGraphsWindows();
