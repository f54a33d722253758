#include "reports/printedtables.h"

#include "common/errors.h"
#include "platform/printercanvas.h"
#include "reports/headerfit.h"
#include "readings/recordelab.h"

namespace {

constexpr double kFirstRow = 5.1;
constexpr double kRowStep = 0.4;
constexpr double kPageNumberX = 9.5;

void bodyFont(PrinterCanvas &canvas)
{
    canvas.setFont(QStringLiteral("courier new"), 10, false);
}

// The page number stands where a blank would take the sign of a number.
void pageNumber(PrinterCanvas &canvas, double y)
{
    canvas.printAt(kPageNumberX, y, QLatin1Char(' ') + QString::number(canvas.page()));
}

} // namespace

void printTableHeader(PrinterCanvas &canvas, TableKind tipo, const TableHeader &h)
{
    const TableDefinition &d = tableDefinition(tipo);
    printHeaderBlock(canvas, h, 15.4, 17.5);
    canvas.setFontSize(12);
    canvas.printAt(d.titleX, 3.0, printedTableTitle(tipo, h.windowCaption, h.origin));
    canvas.setFontSize(10);
    canvas.printAt(2.1, 4.0, QStringLiteral("N°"));
    canvas.printAt(3.6, 4.0, QStringLiteral("Deepness"));
    canvas.printAt(6.1, 4.0, d.headingX);
    canvas.printAt(10.1, 4.0, d.headingY);
    canvas.printAt(14.1, 4.0, QStringLiteral("Resulting"));
    canvas.printAt(17.1, 4.0, QStringLiteral("Azimut"));
    for (const PrintedUnit &u : d.units)
        canvas.printAt(u.x, 4.3, u.text);
    canvas.printAt(17.5, 4.3, QStringLiteral("(°)"));
}

void printTableDocument(PrinterCanvas &canvas, TableKind tipo, const QString &filei, int rows,
                   const TableHeader &h)
{
    try {
        canvas.setScaleCentimetres();
        canvas.print(); // opens the document and its first page
        printTableHeader(canvas, tipo, h);
        bodyFont(canvas);
        double y = kFirstRow;

        QList<RecordElab> records;
        const int errNo = readElab(filei, records);
        if (errNo != 0)
            throw VbError(errNo);

        const QList<double> &x = printedTableColumns();
        for (int i = 1; i <= rows; ++i) {
            const RecordElab r = i <= records.size() ? records.at(i - 1) : RecordElab{};
            const QStringList fields = printedTableFields(tipo, i, r);
            for (int c = 0; c < fields.size(); ++c)
                canvas.printAt(x.at(c), y, fields.at(c));
            y += kRowStep;
            // The position now lies one body line below the row just printed.
            if (canvas.currentY() > canvas.scaleHeight() - 1) {
                pageNumber(canvas, canvas.scaleHeight() - 0.5);
                canvas.newPage();
                printTableHeader(canvas, tipo, h);
                bodyFont(canvas);
                y = kFirstRow;
            }
        }
        pageNumber(canvas, canvas.scaleHeight() - tableDefinition(tipo).lastPageFoot);
        canvas.endDoc();
    } catch (...) {
        // A document that met an error never stays open for the next one to
        // add its pages to.
        canvas.killDoc();
        throw;
    }
}
