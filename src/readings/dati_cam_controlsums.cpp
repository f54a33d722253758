// The control sums of the data window: the mean sum of every pair of
// readings in the labels, the pairs out of band painted yellow.
#include "readings/dati_cam.h"

#include "archive/insdati.h"
#include "common/numbers.h"
#include "platform/gridcontrol.h"
#include "platform/hourglass.h"
#include "platform/msgbox.h"
#include "readings/controlsums.h"

#include <QColor>
#include <QLabel>
#include <QRadioButton>

void dati_cam::Command1_Click()
{
    Hourglass hourglass;
    const int passes = insdati::current().passes();
    if (passes == 4)
        controlla_dati_4();
    else if (passes == 2)
        controlla_dati_2();
}

void dati_cam::controlla_dati_4()
{
    runControlSums(4);
}

void dati_cam::controlla_dati_2()
{
    runControlSums(2);
}

void dati_cam::runControlSums(int passes)
{
    const ControlSums outcome = ::controlSums(gridRows(), passes);
    if (outcome.errNo != 0) {
        // A reading no record can hold (put there by a spreadsheet import):
        // the check names it and paints nothing.
        MsgBox(QStringLiteral("Error n° %1\n\nRow %2, column %3: \"%4\" is outside -32768 .. 32767.")
                   .arg(outcome.errNo)
                   .arg(outcome.badRow_)
                   .arg(Grid1->textMatrix(0, outcome.badColumn_).trimmed(),
                        Grid1->textMatrix(outcome.badRow_, outcome.badColumn_)),
               vb::vbOKOnly);
        return;
    }
    const QColor white(255, 255, 255);
    const QColor yellow(255, 255, 0);
    for (const CheckPair &pair : outcome.pairs) {
        for (int i = 0; i < pair.outOfBand.size(); ++i) {
            const QColor colour = pair.outOfBand.at(i) ? yellow : white;
            Grid1->setCellBackColor(i + 1, pair.column1, colour);
            Grid1->setCellBackColor(i + 1, pair.column2, colour);
        }
    }
    const QString mask = QStringLiteral("############0.0");
    lblA12->setText(formatMask(outcome.meanA12, mask, Separators::Locale));
    lblB12->setText(formatMask(outcome.meanB12, mask, Separators::Locale));
    if (passes == 4) {
        lblA34->setText(formatMask(outcome.meanA34, mask, Separators::Locale));
        lblB34->setText(formatMask(outcome.meanB34, mask, Separators::Locale));
    } else {
        lblA34->setText(QStringLiteral("0"));
        lblB34->setText(QStringLiteral("0"));
    }
}
