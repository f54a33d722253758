/*
 * Holds the fixed texts and positions of the three result tables, and turns a RecordElab into
 * screen cells or printed fields. tableDefinition builds each definition once in a function-local
 * static and returns references that last until the program ends. tableFromTitle maps a window
 * title back to its kind by comparing it with those definitions. Verticality values stay in
 * metres. The two displacement tables pass X, Y and the resultant through toMillimetres, which
 * throws on overflow. printedTableTitle and printedTableColumns supply the printed page's title
 * and field positions.
 */
#include "reports/resulttables.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/writtennames.h"

#include <cmath>

namespace {

const QString kDegrees = QStringLiteral("Azimut (°)");

TableDefinition verticality()
{
    TableDefinition d;
    d.title = QStringLiteral("Verticality");
    d.extension = kVerticalityExt;
    d.headings = {QStringLiteral("N°"),        QStringLiteral("Depth (m)"),
                      QStringLiteral("Sum X (m)"), QStringLiteral("Sum Y (m)"),
                      QStringLiteral("Resulting (m)"), kDegrees};
    d.missingMessage = QStringLiteral("Calculation not found !");
    d.titleX = 4.9;
    d.headingX = QStringLiteral("Sum Axis X");
    d.headingY = QStringLiteral("Sum Axis Y");
    d.units = {{4.4, QStringLiteral("m")},
               {7.1, QStringLiteral("m")},
               {11.1, QStringLiteral("m")},
               {14.8, QStringLiteral("m")}};
    d.printMissingMessage = QStringLiteral("Calculation not found !");
    d.lastPageFoot = 1.0;
    return d;
}

// Both displacement tables are built here. Only the title, extension, depth heading, screen
// missing-file message and title x differ; the units are millimetres except for depth.
TableDefinition displacements(const QString &title, const QString &extension,
                               const QString &depth, const QString &missing, double titleX)
{
    TableDefinition d;
    d.title = title;
    d.extension = extension;
    d.headings = {QStringLiteral("N°"), depth, QStringLiteral("Displacement X (mm)"),
                      QStringLiteral("Displacement Y (mm)"), QStringLiteral("Resulting (mm)"),
                      kDegrees};
    d.missingMessage = missing;
    d.titleX = titleX;
    d.headingX = QStringLiteral("Displacement X");
    d.headingY = QStringLiteral("Displacement Y");
    d.units = {{4.2, QStringLiteral("m")},
               {6.9, QStringLiteral("mm")},
               {10.9, QStringLiteral("mm")},
               {14.6, QStringLiteral("mm")}};
    d.printMissingMessage = QStringLiteral("Calculation not found!");
    d.lastPageFoot = 0.5;
    return d;
}

// Formats by the mask with the locale's separator, then fits the text to seven characters; with a
// point separator, 12.5 and "##0.00" give "12.50".
QString field(double v, const QString &mask)
{
    return fixedField(formatMask(v, mask, Separators::Locale), 7);
}

} // namespace

// The statics are initialised once, on the first call. Any kind that is neither Verticality nor
// Cumulative falls through to the point-to-point definition.
const TableDefinition &tableDefinition(TableKind tipo)
{
    static const TableDefinition s = verticality();
    static const TableDefinition ds =
        displacements(QStringLiteral("Displacement(Cumulative)"), kCumulativeExt,
                    QStringLiteral("Depth(m)"), QStringLiteral("Calculation not found!"), 4.0);
    static const TableDefinition dp =
        displacements(QStringLiteral("Point to Point Displacement"), kPointToPointExt,
                    QStringLiteral("Depth (m)"), QStringLiteral("Calcolus not found !"), 4.5);
    switch (tipo) {
    case TableKind::Verticality:
        return s;
    case TableKind::Cumulative:
        return ds;
    case TableKind::PointToPoint:
        break;
    }
    return dp;
}

// Titles must match exactly, and the first match in enum order wins. On false, tipo is left as it
// was.
bool tableFromTitle(const QString &title, TableKind &tipo)
{
    for (const TableKind t :
         {TableKind::Verticality, TableKind::Cumulative, TableKind::PointToPoint}) {
        if (tableDefinition(t).title == title) {
            tipo = t;
            return true;
        }
    }
    return false;
}

float toMillimetres(float metres)
{
    const float mm = metres * 1000.0f;
    // Only a finite value that becomes infinite after the multiplication counts as overflow:
    // 3.5e35f metres gives 3.5e38, beyond the float maximum of about 3.4e38, and throws. An
    // infinite input passes through unchanged.
    if (std::isinf(mm) && !std::isinf(metres))
        throw VbError(Err::Overflow);
    return mm;
}

QStringList tableCells(TableKind tipo, const RecordElab &r)
{
    const QString depth = formatMask(r.Profondita, QStringLiteral("##0.00"), Separators::Locale);
    const QString azimuth = formatMask(r.Azimut, QStringLiteral("##0.00"), Separators::Locale);
    if (tipo == TableKind::Verticality) {
        // Screen cells show five decimals of metres, while the printed fields show four.
        const QString m = QStringLiteral("#0.00000");
        return {depth, formatMask(r.X, m, Separators::Locale),
                formatMask(r.Y, m, Separators::Locale), formatMask(r.Ris, m, Separators::Locale),
                azimuth};
    }
    const QString mm = QStringLiteral("##0.0");
    // For example, X = 0.01234 m becomes 12.34 mm and shows as "12.3".
    return {depth, formatMask(toMillimetres(r.X), mm, Separators::Locale),
            formatMask(toMillimetres(r.Y), mm, Separators::Locale),
            formatMask(toMillimetres(r.Ris), mm, Separators::Locale), azimuth};
}

QStringList printedTableFields(TableKind tipo, int passo, const RecordElab &r)
{
    // The step number is formatted as a double with an integer mask, so step 7 gives "7". Depth
    // takes two decimals in every kind.
    QStringList fields{field(passo, QStringLiteral("##0")),
                      field(r.Profondita, QStringLiteral("##0.00"))};
    if (tipo == TableKind::Verticality) {
        const QString m = QStringLiteral("#0.0000");
        fields << field(r.X, m) << field(r.Y, m) << field(r.Ris, m);
    } else {
        const QString mm = QStringLiteral("##0.0");
        fields << field(toMillimetres(r.X), mm) << field(toMillimetres(r.Y), mm)
              << field(toMillimetres(r.Ris), mm);
    }
    fields << field(r.Azimut, QStringLiteral("##0.00"));
    return fields;
}

const QList<double> &printedTableColumns()
{
    // There are six positions, one per printed field, read by index alongside printedTableFields.
    static const QList<double> x{1.0, 3.5, 6.5, 10.5, 14.1, 16.8};
    return x;
}

// Any kind other than Verticality or Cumulative gets the point-to-point title. An empty origin
// leaves the title ending after the colon.
QString printedTableTitle(TableKind tipo, const QString &windowCaption,
                            const QString &origin)
{
    switch (tipo) {
    case TableKind::Verticality:
        return windowCaption + QStringLiteral(" (Absolute Processing from Bottom)");
    case TableKind::Cumulative:
        return QStringLiteral("Cumulative displacement in respect of origin of : ") + origin;
    case TableKind::PointToPoint:
        break;
    }
    return QStringLiteral("Point to Point Displacement in respect of measure of : ") + origin;
}
