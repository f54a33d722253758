#pragma once
// The "Import" button of the data window's "Data Importing" frame.
#include "readings/spreadsheetimport.h"

class GridControl;
class QLineEdit;
class QWidget;

// The pipe's depths: of step 1, and between two steps (0: not known).
struct PipeDepths {
    double first = 0.0;
    double step = 0.0;
};

// Over the window's controls: holds the sheet to the grid's layout and to
// the pipe's depths (a first column of them is no reading), fills the grid
// cells, leaves the last value received in Text1 and TEXT2 (the letters
// again when nothing of a sheet checked whole reached the grid), and hides
// the frame; when the sheet is refused or the import does not end, shows
// the message and leaves the frame shown. Returns whether the import
// ended.
bool importSpreadsheetIntoGrid(SpreadsheetImport &import, GridControl &Grid1,
                               const QLineEdit &Nome_Cartella, QLineEdit &Text1, QLineEdit &TEXT2,
                               QWidget &Frame3, int columns, int steps,
                               const PipeDepths &depths = {});
