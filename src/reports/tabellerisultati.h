#pragma once
// The three result tables of a measurement (verticality, cumulative and
// point-to-point displacement): what each shows on screen and on paper, and
// the texts of its cells and printed fields.
#include <QList>
#include <QString>
#include <QStringList>

#include "readings/recordelab.h"

enum class TipoTabella { Verticalita, Cumulativo, PuntoPunto };

// A label of the printed unit row: its x (cm) and text.
struct UnitaStampa {
    double x;
    QString testo;
};

struct DefinizioneTabella {
    // On screen.
    QString titolo;             // the window title that tells the table on show
    QString estensione;         // result file: ".s", ".ds", ".dp"
    QStringList intestazioni;   // headings of grid columns 0 to 5
    QString messaggioMancante;  // the grid filler's missing-file message
    // On paper.
    double xTitolo;             // x of the printed title
    QString intestazioneX;      // X and Y column headings
    QString intestazioneY;
    QList<UnitaStampa> unita;   // depth, X, Y and resultant units
    QString messaggioStampa;    // the table printer's missing-file message
    double piedeUltimaPagina;   // the last page number stands this far above the bottom
};

const DefinizioneTabella &definizioneTabella(TipoTabella tipo);
// The table whose window title is `titolo`, if any.
bool tabellaDaTitolo(const QString &titolo, TipoTabella &tipo);

// A length of a result file in millimetres: the product by 1000 taken in
// single precision, as the tables and the text report show it. A product
// that single precision cannot hold is an overflow (VbError 6).
float inMillimetri(float metri);

// Texts of grid columns 1 to 5 for a record (locale decimal separator).
// Throws VbError(6) when a displacement overflows in millimetres.
QStringList celleTabella(TipoTabella tipo, const RecordElab &r);

// The six printed fields of row `passo`, each right-aligned in its field of
// seven characters: step, depth, X, Y, resultant, azimuth. Throws as above.
QStringList campiStampaTabella(TipoTabella tipo, int passo, const RecordElab &r);
// x (cm) of the six printed fields.
const QList<double> &colonneStampaTabella();

// The printed title: the verticality table names itself by the window's
// title, the displacement tables by their origin.
QString titoloStampaTabella(TipoTabella tipo, const QString &titoloFinestra,
                            const QString &origine);
