/*
 * Runs a spreadsheet import against the data window's controls. It builds the sheet survey from
 * the grid's column count, the step count and the pipe depths, then feeds each imported cell
 * straight into the grid through a callback. The two letter boxes are passed in and written back
 * whatever the outcome. A refusal is reported before an error, and the frame is hidden only on
 * success.
 */
#include "readings/dati_cam_import.h"

#include "platform/gridcontrol.h"
#include "platform/msgbox.h"

#include <QLineEdit>
#include <QWidget>

bool importSpreadsheetIntoGrid(SpreadsheetImport &import, GridControl &Grid1,
                               const QLineEdit &Nome_Cartella, QLineEdit &Text1, QLineEdit &TEXT2,
                               QWidget &Frame3, int columns, int steps, const PipeDepths &depths)
{
    SheetSurvey survey;
    survey.steps = steps;
    // The layout comes from the grid's current column count, so the sheet is checked against the
    // columns the grid actually has.
    survey.layout = CamLayout::fromColumnCount(Grid1.cols());
    survey.firstDepth = depths.first;
    survey.stepLength = depths.step;
    // These are copies because run may change them; they are written back at once after it
    // returns.
    QString rowLetter = Text1.text();
    QString colLetter = TEXT2.text();
    const SheetImportResult result =
        import.run(Nome_Cartella.text(), rowLetter, colLetter, columns, survey,
                   [&Grid1](int row, int col, const QString &text) {
                       // Each cell goes into the grid as run delivers it.
                       Grid1.setTextMatrix(row, col, text);
                   });
    Text1.setText(rowLetter);
    TEXT2.setText(colLetter);
    // A refusal message takes precedence over an error code.
    if (!result.refusal.isEmpty()) {
        MsgBox(result.refusal, vb::vbExclamation, QStringLiteral("Attention"));
        return false;
    }
    if (result.error != 0) {
        MsgBox(result.failure, vb::vbInformation, QStringLiteral("Attention"));
        return false;
    }
    // The frame stays shown after any failure, so the operator can correct the letters and retry.
    Frame3.hide();
    return true;
}
