#pragma once
// The outputs of the data window that this folder provides: the printed
// field-data sheet and the plain text report. The data window's buttons
// "P&rint" and "&Create file ASCII..." run them (see openers.h), and the
// graph window's batch print calls stampaCAM.
#include <QString>

class dati_cam;

// Prints the field-data sheet of the readings file `filei` on the current
// printer, without a printer dialog. The data window is loaded (unseen)
// first when it is not open, so that its header labels and step count are
// those of the archive window's current measurement.
void stampaCAM(const QString &filei);

// "P&rint" of the data window: the printer dialog, then the sheet of the
// archive window's current measurement; nothing when the dialog is
// cancelled.
void printFieldSheet(dati_cam &window);

// "&Create file ASCII...": the report file dialog, the question, then the
// report.
void createTextReport(dati_cam &window);

// Writes the text report of the archive window's current measurement to
// `path`; a failure shows the platform's text of the error and leaves an
// earlier file of that name whole.
void Crea_File_Ascii(const QString &path);
