#pragma once
// The calculation of a measurement: absolute profile (".p", ".s"),
// displacements against an origin (".dp", ".ds") and their maxima (".ms",
// ".mds", ".mdp"). The computations are functions of plain values; the
// file operations at the end gather and write the files.
//
// Precision: every quantity the results are made of (PX, PY, v, x, y, a,
// X, Y, Ris, the sums, the depths) is a single-precision float; each
// formula is evaluated in double precision and rounded once when its
// result is stored, so the files come out bit for bit the same however
// often they are recomputed.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "readings/recordelab.h"

// The data window's "Slides" option.
enum class Slides {
    One,          // s_1 "1"
    Two,          // s_2 "2"
    Four,         // s_4 "4"
    TwoThreeFour, // s_234 "2-3-4"
};

struct CalcParameters {
    int passes = 4;        // the archive window's passes: 4, 2 or 1
    bool spiral = false;   // "Spiral Sensor" ticked
    Slides slides = Slides::Four;
    double ka = 0.0;       // "Sensor A Sensitivity", the number of its text
    double kb = 0.0;       // "Sensor B Sensitivity"
    double azimuthCorrection = 0.0;  // "Azimuth Correction (from North)", degrees
    double angularCorrection = 0.0;  // "Probe Angular Correction", degrees
    double passo = 0.0;    // step length L, metres
    // The survey these are the constants of, as its header holds it: its
    // number and its date, for the operator's messages.
    QString number;
    QString date;
};

// The readings of one step that the reading mode takes (the others 0).
struct StepReadings {
    int16_t A1 = 0, A2 = 0, A3 = 0, A4 = 0;
    int16_t B1 = 0, B2 = 0, B3 = 0, B4 = 0;
    double spiral = 0.0; // the spiral cell's number, with its decimals
};

// Why a calculation stopped. number 0 means it did not.
struct CalcStop {
    int number = 0;  // error number (6 overflow, 5 impossible reading, file errors)
    int step = 0;    // the reading step concerned, from 1; 0 when none
    QString message; // a text for the operator; empty for a plain file error
    bool ok() const { return number == 0; }
};

struct AbsoluteProfile {
    QList<RecordElab> p; // per step
    QList<RecordElab> s; // summed from the bottom (verticality)
};

// The value that stands for an X of exactly 0, so the direction angle
// never divides by zero.
constexpr float ZeroX = 1.7E-17f;

// Direction of (x, y) in degrees, 0 to 360 anticlockwise from X. An x of
// exactly 0 is replaced by ZeroX, in the caller's variable too.
double directionAngle(float &x, float y);

// The readings each mode takes and its divisor n (before the rule that
// makes n 2 when a sensitivity is 0).
struct ReadingMode {
    bool A1, A2, A3, A4, B1, B2, B3, B4;
    int n;
};
ReadingMode readingMode(int passes, Slides slides);

// Reads the grid's data rows (texts of columns 1 .. of the layout the
// passes and the spiral give): only the cells the mode takes are read;
// a reading outside the 16-bit range stops with 6 naming the step.
CalcStop readGridReadings(const QList<QStringList> &rows, const CalcParameters &par,
                           QList<StepReadings> &out);

// The absolute profile of the steps, top to bottom. Stops (files untouched
// by the callers) on a sensitivity outside 16 bits, on both sensitivities
// 0 (or empty), |PX| or |PY| above 1, or no steps.
CalcStop computeAbsoluteProfile(const QList<StepReadings> &steps, const CalcParameters &par,
                              AbsoluteProfile &out);
CalcStop computeAbsoluteProfile(const QList<QStringList> &rows, const CalcParameters &par,
                              AbsoluteProfile &out);

// Record by record difference of a measurement's results and its origin's
// (".p" against ".p" gives ".dp", ".s" against ".s" gives ".ds"); one
// record per record of the measurement, an origin record past its end
// reading as zero.
QList<RecordElab> computeDisplacement(const QList<RecordElab> &measurement,
                                    const QList<RecordElab> &origin);

// Largest resultant of ".s" (strictly greater wins, so the earliest of
// equal ones); zeros when no Ris is above 0.
RecordMaxS largestResultant(const QList<RecordElab> &s);
// Three largest distinct resultants of ".dp" or ".ds".
RecordMaxD largestResultants(const QList<RecordElab> &d);

// ---- Operations on the measurement's files -------------------------------
// measurementPath is a measurement's path without extension (DirMisure and
// the 8-digit number); names are matched whatever their letter case.

// Writes ".p" and ".s" together. 0 or the error number.
int writeAbsoluteProfile(const QString &measurementPath, const AbsoluteProfile &profile);

// Differences the measurement's ".p" and ".s" files against the origin's
// and writes ".dp" and ".ds" of measurementPath together. A missing file is
// 53 and nothing is written. *lengthsDiffer tells that the two ".p"
// files have different record counts ("The files to compare have not the
// same length !"), which does not stop it. 0 or the error number.
int displacementFiles(const QString &fileCP, const QString &fileCS, const QString &fileSP,
                          const QString &fileSS, const QString &measurementPath,
                          bool *lengthsDiffer = nullptr);

// Maxima of ".s" into ".ms", of ".dp" into ".mdp", of ".ds" into ".mds".
// 0 or the error number (53 when the result file is missing).
int writeMaxS(const QString &fileName_);
int writeMaxDp(const QString &fileName_);
int writeMaxDs(const QString &fileName_);

// The whole calculation command: absolute profile of the grid's rows,
// displacements against the origin, maxima; the seven files are replaced
// together only when all of them could be computed, so a failure leaves
// every earlier result as it was.
struct CalcOutcome {
    enum Phase {
        Done,   // all seven files written
        Absolute,   // the absolute profile stopped: errore.message names why
        Displacement, // the computeDisplacement stopped (an origin file missing or unreadable)
        Writing,  // the files could not be written
    };
    Phase phase = Done;
    CalcStop stop;
    bool lengthsDiffer = false; // the two ".p" differ in record count
    bool ok() const { return phase == Done; }
};

// originPath is the origin's path without extension; empty, or the
// measurement's own path, makes the measurement its own origin (its new
// results, not the files of an earlier run).
CalcOutcome runCalculation(const QString &measurementPath, const QString &originPath,
                           const QList<QStringList> &rows, const CalcParameters &par);
