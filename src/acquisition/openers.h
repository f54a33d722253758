#pragma once
// Wires the windows of the acquisition that the archive window opens by
// name: "Seriale" ("&RS232"), "frmImp" ("CNR &SIA") and "convers"
// ("&Conversion"). Each opens a fresh window modally.
void registerAcquisitionWindows();
