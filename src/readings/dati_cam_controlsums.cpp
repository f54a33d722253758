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
    Hourglass clessidra;
    const insdati &a = archivio();
    if (a.g_4->isChecked())
        controlla_dati_4();
    else if (a.g_2->isChecked())
        controlla_dati_2();
}

void dati_cam::controlla_dati_4()
{
    eseguiControllo(4);
}

void dati_cam::controlla_dati_2()
{
    eseguiControllo(2);
}

void dati_cam::eseguiControllo(int passes)
{
    const ControlloDati esito = ::controllaDati(righeGriglia(), passes);
    if (esito.errore != 0) {
        // A reading no record can hold (put there by a spreadsheet import):
        // the check names it and paints nothing.
        MsgBox(QStringLiteral("Error n° %1\n\nRow %2, column %3: \"%4\" is outside -32768 .. 32767.")
                   .arg(esito.errore)
                   .arg(esito.rigaErrore)
                   .arg(Grid1->textMatrix(0, esito.colonnaErrore).trimmed(),
                        Grid1->textMatrix(esito.rigaErrore, esito.colonnaErrore)),
               vb::vbOKOnly);
        return;
    }
    const QColor bianco(255, 255, 255);
    const QColor giallo(255, 255, 0);
    for (const CoppiaControllo &coppia : esito.coppie) {
        for (int i = 0; i < coppia.fuori.size(); ++i) {
            const QColor colore = coppia.fuori.at(i) ? giallo : bianco;
            Grid1->setCellBackColor(i + 1, coppia.colonna1, colore);
            Grid1->setCellBackColor(i + 1, coppia.colonna2, colore);
        }
    }
    const QString maschera = QStringLiteral("############0.0");
    lblA12->setText(formatMask(esito.mediaA12, maschera, Separators::Locale));
    lblB12->setText(formatMask(esito.mediaB12, maschera, Separators::Locale));
    if (passes == 4) {
        lblA34->setText(formatMask(esito.mediaA34, maschera, Separators::Locale));
        lblB34->setText(formatMask(esito.mediaB34, maschera, Separators::Locale));
    } else {
        lblA34->setText(QStringLiteral("0"));
        lblB34->setText(QStringLiteral("0"));
    }
}
