#pragma once
// Wires the windows that lower folders open by name (the archive window
// opens the data window, the download, the import …).
void registerWindows();
