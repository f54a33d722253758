#pragma once
// The three result tables of a measurement (verticality, cumulative and
// point-to-point displacement): what each shows on screen and on paper, and
// the texts of its cells and printed fields.
#include <QList>
#include <QString>
#include <QStringList>

#include "readings/recordelab.h"

enum class TableKind { Verticality, Cumulative, PointToPoint };

// A label of the printed unit row: its x (cm) and text.
struct PrintedUnit {
    double x;
    QString text;
};

struct TableDefinition {
    // On screen.
    QString title;             // the window title that tells the table on show
    QString extension;         // result file: ".s", ".ds", ".dp"
    QStringList headings;   // headings of grid columns 0 to 5
    QString missingMessage;  // the grid filler's missing-file message
    // On paper.
    double titleX;             // x of the printed title
    QString headingX;      // X and Y column headings
    QString headingY;
    QList<PrintedUnit> units;   // depth, X, Y and resultant units
    QString printMissingMessage;    // the table printer's missing-file message
    double lastPageFoot;   // the last page number stands this far above the bottom
};

const TableDefinition &tableDefinition(TableKind tipo);
// The table whose window title is `titolo`, if any.
bool tableFromTitle(const QString &title, TableKind &tipo);

// A length of a result file in millimetres: the product by 1000 taken in
// single precision, as the tables and the text report show it. A product
// that single precision cannot hold is an overflow (VbError 6).
float toMillimetres(float metres);

// Texts of grid columns 1 to 5 for a record (locale decimal separator).
// Throws VbError(6) when a displacement overflows in millimetres.
QStringList tableCells(TableKind tipo, const RecordElab &r);

// The six printed fields of row `passo`, each right-aligned in its field of
// seven characters: step, depth, X, Y, resultant, azimuth. Throws as above.
QStringList printedTableFields(TableKind tipo, int passo, const RecordElab &r);
// x (cm) of the six printed fields.
const QList<double> &printedTableColumns();

// The printed title: the verticality table names itself by the window's
// title, the displacement tables by their origin.
QString printedTableTitle(TableKind tipo, const QString &windowCaption,
                            const QString &origin);
