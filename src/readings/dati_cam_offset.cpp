// The column offset: a double click on a column adds one constant to every
// reading of it, in the grid only.
#include "readings/dati_cam.h"

#include "common/programvalues.h"
#include "platform/gridcontrol.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "readings/frmsomma.h"

#include <QLineEdit>

void dati_cam::Grid1_DblClick()
{
    const int col = Grid1->col();
    if (col < 1 || stepCount() < 1)
        return;
    const ScopedDialog dialog(new frmSomma(this));
    dialog->setPsCol(Grid1->textMatrix(0, col).trimmed());
    execModal(dialog.get());
    const int16_t value = dialog ? dialog->piVal() : int16_t(0);
    if (value != 0) {
        prog().RispostaMsg = int16_t(MsgBox(
            QStringLiteral("Value to add: ") + QString::number(value) + QLatin1Char('?'),
            vb::vbYesNo | vb::vbQuestion));
        if (prog().RispostaMsg == vb::vbYes)
            somma_colonna(value);
    }
    // Whatever the dialog or the question ended with, row 1 of the column
    // is current and the edit box shows it.
    Grid1->setRow(1);
    Grid1->setCol(col);
    Grid1_RowColChange();
}

bool dati_cam::somma_colonna(int16_t value)
{
    const int col = Grid1->col();
    if (col < 1)
        return false;
    QStringList cells;
    for (int i = 1; i < Grid1->rows(); ++i)
        cells << Grid1->textMatrix(i, col);
    const ColumnSum outcome = addToColumn(cells, value, isSpiralColumn(col));
    if (!outcome.ok) {
        // A reading that a record cannot hold would be refused by the save:
        // the column stays as it was.
        MsgBox(QStringLiteral("Value to add: %1\n\nRow %2 of column %3 would become %4, outside "
                              "-32768 .. 32767.\nNo cell has been changed.")
                   .arg(value)
                   .arg(outcome.row)
                   .arg(Grid1->textMatrix(0, col).trimmed())
                   // A cell brought in by an import can hold any number:
                   // the sum is shown, never converted to an integer.
                   .arg(QString::number(outcome.sum, 'g', 15)),
               vb::vbExclamation);
        return false;
    }
    for (int i = 1; i < Grid1->rows(); ++i)
        Grid1->setTextMatrix(i, col, outcome.texts.at(i - 1));
    Grid1->setRow(1);
    Grid1_RowColChange();
    return true;
}
