#pragma once
// The data window's calculation: "C&alculation" asks for the origin
// measurement and writes the seven result and maxima files of the current
// measurement; calcolo_assoluto, calcolo_differenza and the maxima
// operations are its steps on their own. They gather what they need from
// the data window's grid and "Slides" options and from the archive window's
// header, and leave the work to the calculation functions of calculation.h.
#include <QString>

#include "readings/calculation.h"

class dati_cam;

// Installs "C&alculation" into the data window (once, at start-up).
void registerCalculation();

// The constants and the reading mode as the windows hold them now: the
// grid's layout (laid out from the archive window's passes and spiral
// sensor), the set "Slides" option, and the numbers of the archive window's
// sensitivity, correction and step texts.
CalcParameters calculationParameters(const dati_cam &window);

// The archive window's current measurement as a path without extension
// (its pipe folder and 8-digit number); empty when no measurement is
// current.
QString currentMeasurementPath();

// "C&alculation": the origin chooser, then the absolute profile, the
// displacements against the origin and the maxima, written together; a
// failure at any step shows why and leaves every earlier result whole.
void calculateMeasurement(dati_cam &window);

// ".p" and ".s" of the current measurement from the grid, saved or not.
// A stop shows its message and writes nothing. True when both were written.
bool calcolo_assoluto(dati_cam &window);

// ".dp" and ".ds" of the current measurement from the measurement's ".p"
// and ".s" (file_c_*) against the origin's (file_s_*). Origin files of
// another length than the measurement's are said in a message and the
// calculation goes on. 0, or the number of the error that stopped it
// (nothing written then).
int calcolo_differenza(const QString &file_c_p, const QString &file_c_s, const QString &file_s_p,
                       const QString &file_s_s);

// Maxima of Nome_file's ".s" into ".ms", ".dp" into ".mdp", ".ds" into
// ".mds" (Nome_file: the measurement's path without extension). 0 or the
// error number; no message of their own.
int max_somm(const QString &Nome_file);
int max_somm_dp(const QString &Nome_file);
int max_somm_ds(const QString &Nome_file);
