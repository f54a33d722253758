/*
 * Connects the data window to the calculation: registers calculateMeasurement as the window's
 * Calculation operation, fills CalcParameters from the current measurement's header and the grid's
 * layout and slide buttons, and shows each outcome in a message box. calculateMeasurement asks for
 * an origin with the chooser and runs the whole calculation; the other functions run single stages
 * against the current measurement's path.
 */
#include "readings/calculationcommand.h"

#include "archive/insdati.h"
#include "archive/sel_mis.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/programvalues.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "readings/dati_cam.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// An origin holding this text after the chooser closes ends the command without calculating.
const QString Nessuna = QStringLiteral("Nessuna");

// The first checked of s_1, s_2 and s_234 wins; none checked means Slides::Four.
Slides slidesOf(const dati_cam &window)
{
    if (window.s_1->isChecked())
        return Slides::One;
    if (window.s_2->isChecked())
        return Slides::Two;
    if (window.s_234->isChecked())
        return Slides::TwoThreeFour;
    return Slides::Four;
}

// Plain file errors carry no message, so the text errorMessage gives for their number is shown
// instead.
void showStop(const CalcStop &e)
{
    MsgBox(e.message.isEmpty() ? errorMessage(e.number) : e.message, vb::vbCritical);
}

void showDisplacementError(int number)
{
    MsgBox(QStringLiteral("Displacement calculation terminated with errors !(")
               + QString::number(number) + QLatin1Char(')'),
           vb::vbOKOnly);
}

void showLengthsDiffer()
{
    MsgBox(QStringLiteral("The files to compare have not the same length !"), vb::vbCritical);
}

} // namespace

void registerCalculation()
{
    dati_cam::setOperation(dati_cam::Task::Calculation, calculateMeasurement);
}

CalcParameters calculationParameters(const dati_cam &window)
{
    const MisuraCorrente m = insdati::current();
    // The grid was laid out from the archive window's passes and spiral
    // sensor when the data window loaded; reading its columns by that same
    // layout keeps every reading in its own field.
    const CamLayout layout = window.gridLayout();
    CalcParameters par;
    par.passes = layout.passes;
    par.spiral = layout.spiral;
    par.slides = slidesOf(window);
    // Each constant is the number Val reads from its header text.
    par.ka = Val(m.header.corr_a);
    par.kb = Val(m.header.corr_b);
    par.azimuthCorrection = Val(m.header.corr_azi);
    par.angularCorrection = Val(m.header.corr_ang);
    par.passo = Val(m.passo);
    par.number = m.header.num_int;
    par.date = m.header.data_mis;
    return par;
}

QString currentMeasurementPath()
{
    // Empty without a zone and a pipe, so nothing is ever written above a
    // pipe folder.
    return insdati::current().path();
}

void calculateMeasurement(dati_cam &window)
{
    const MisuraCorrente m = insdati::current();
    const QString measurementPath = m.path();
    if (measurementPath.isEmpty()) {
        showErrorNumber(Err::PathNotFound);
        return;
    }

    sel_mis::openChooser(&window);
    // A reference into the program values, so the blank fallback and the joined path below are
    // written back there too.
    QString &origin = prog().MisuraOrigine;
    if (origin == Nessuna)
        return;
    // A blank choice falls back to the measurement's own base name.
    if (origin.trimmed().isEmpty())
        origin = m.base;
    origin = joinPath(m.pipeFolder, origin.trimmed());

    CalcOutcome outcome;
    {
        // The hourglass lives only while the calculation runs, so it is gone before any message
        // box opens.
        Hourglass hourglass;
        outcome = runCalculation(measurementPath, origin, window.gridRows(),
                              calculationParameters(window));
    }
    switch (outcome.phase) {
    case CalcOutcome::Absolute:
        showStop(outcome.stop);
        return;
    case CalcOutcome::Displacement:
        showDisplacementError(outcome.stop.number);
        return;
    // Writing falls through so the length warning still shows before the write error.
    case CalcOutcome::Writing:
    case CalcOutcome::Done:
        break;
    }
    if (outcome.lengthsDiffer)
        showLengthsDiffer();
    if (outcome.phase == CalcOutcome::Writing)
        showErrorNumber(outcome.stop.number);
}

bool calcolo_assoluto(dati_cam &window)
{
    const QString measurementPath = currentMeasurementPath();
    if (measurementPath.isEmpty()) {
        showErrorNumber(Err::PathNotFound);
        return false;
    }
    AbsoluteProfile profile;
    CalcStop stop;
    int errNo = 0;
    {
        Hourglass hourglass;
        stop = computeAbsoluteProfile(window.gridRows(), calculationParameters(window), profile);
        // The files are written only after the profile calculated; a stop leaves them unwritten.
        if (stop.ok())
            errNo = writeAbsoluteProfile(measurementPath, profile);
    }
    if (!stop.ok()) {
        showStop(stop);
        return false;
    }
    if (errNo != 0) {
        showErrorNumber(errNo);
        return false;
    }
    // True only when both the calculation and the write succeeded.
    return true;
}

int calcolo_differenza(const QString &file_c_p, const QString &file_c_s, const QString &file_s_p,
                       const QString &file_s_s)
{
    const QString measurementPath = currentMeasurementPath();
    if (measurementPath.isEmpty())
        return Err::PathNotFound;
    bool lengthsDiffer = false;
    const int errNo = displacementFiles(file_c_p, file_c_s, file_s_p, file_s_s,
                                             measurementPath, &lengthsDiffer);
    // The length warning is shown here, while the error number goes back to the caller.
    if (lengthsDiffer)
        showLengthsDiffer();
    return errNo;
}

int max_somm(const QString &Nome_file)
{
    return writeMaxS(Nome_file);
}

int max_somm_dp(const QString &Nome_file)
{
    return writeMaxDp(Nome_file);
}

int max_somm_ds(const QString &Nome_file)
{
    return writeMaxDs(Nome_file);
}
