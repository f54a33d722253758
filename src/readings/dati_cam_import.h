#pragma once
// The "Import" button of the data window's "Data Importing" frame.
#include "readings/spreadsheetimport.h"

class GridControl;
class QLineEdit;
class QWidget;

// Over the window's controls: holds the sheet to the grid's layout, fills
// the grid cells, leaves the last value received in Text1 and TEXT2, and
// hides the frame; when the sheet is refused or the import does not end,
// shows the message and leaves the frame shown. Returns whether the import
// ended.
bool importSpreadsheetIntoGrid(SpreadsheetImport &import, GridControl &Grid1,
                               const QLineEdit &Nome_Cartella, QLineEdit &Text1, QLineEdit &TEXT2,
                               QWidget &Frame3, int columns, int steps);
