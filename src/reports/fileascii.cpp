#include "reports/fileascii.h"

#include "common/archivenames.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "common/writtennames.h"
#include "readings/recordcam.h"
#include "readings/recordelab.h"
#include "reports/resulttables.h"

#include <QFileInfo>

namespace {

const QString kResultHeadings = QStringLiteral("Prof.      X       Y      Ris.  Azimut");

QString field(double v, const QString &mask)
{
    return fixedField(formatMask(v, mask, Separators::Locale), 7);
}

QString line(const QStringList &fields)
{
    return fields.join(QStringLiteral("   "));
}

// A section of a result file: its title, its headings and one row per
// whole record. Throws VbError.
void section(QStringList &rows, const QString &title, const QString &file, bool absolute)
{
    QList<RecordElab> records;
    const int errNo = readElab(file, records);
    if (errNo != 0)
        throw VbError(errNo);
    rows << QString() << title << kResultHeadings;
    for (const RecordElab &r : records) {
        if (absolute) {
            const QString m = QStringLiteral("0.00000");
            rows << line({field(r.Profondita, QStringLiteral("##0.000")), field(r.X, m),
                           field(r.Y, m), field(r.Ris, m), field(r.Azimut, m)});
        } else {
            const QString mm = QStringLiteral("##0.0");
            rows << line({field(r.Profondita, QStringLiteral("##0.00")),
                           field(toMillimetres(r.X), mm), field(toMillimetres(r.Y), mm),
                           field(toMillimetres(r.Ris), mm),
                           field(r.Azimut, QStringLiteral("##0.00"))});
        }
    }
}

} // namespace

int textReportLines(const TextReportData &data, QStringList &rows)
{
    rows.clear();
    try {
        rows << QStringLiteral("Zone: ") + data.zone
              << QStringLiteral("Pipe : ") + data.pipe
              << QStringLiteral("Misura n.: ") + data.measureNumber
              << QStringLiteral("Misura del: ") + data.date
              << QStringLiteral("Num. letture: ") + QString::number(data.rows)
              << QString()
              << QStringLiteral("DATI DI CAMPAGNA")
              << QStringLiteral(
                     "  Num      A1      A2      B3      B4      B1      B2      A3      A4");

        ReadingsFile readings;
        const int errNo = readings.load(data.readingsFile);
        if (errNo != 0)
            throw VbError(errNo);
        const QString m = QStringLiteral("####0");
        for (int i = 1; i <= data.rows; ++i) {
            const RecordCAM r = readings.record(i);
            rows << line({field(i, m), field(r.A1, m), field(r.A2, m), field(r.B3, m),
                           field(r.B4, m), field(r.B1, m), field(r.B2, m), field(r.A3, m),
                           field(r.A4, m)});
        }

        section(rows, QStringLiteral("DATI MOVIMENTI PER PUNTI"), data.pointToPointPath, false);
        section(rows, QStringLiteral("DATI ASSOLUTO"), data.verticalityPath, true);
        section(rows, QStringLiteral("DATI MOVIMENTI PER SOMMATORIA"), data.cumulativePath, false);
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

int writeTextReport(const QString &path, const TextReportData &data)
{
    QStringList rows;
    const int errNo = textReportLines(data, rows);
    // A name typed in other capitals rewrites the file the operator was
    // asked about, not a second one beside it.
    const QFileInfo info(path);
    const QString target = lookupCi(info.path(), info.fileName());
    // Through a file named as the program's own, so that what a kill leaves
    // is cleared at the next start instead of being taken for the
    // operator's (the report's own name cannot tell).
    const QString part = partFilePath(reportScratchName(target));
    if (errNo != 0) {
        // An earlier report of that name is never traded for a broken one.
        // Without one, the lines made up to the failure are written, so the
        // report shows how far it came; the failure is what is reported.
        if (!QFileInfo::exists(target))
            writeTextLines(target, rows, part);
        return errNo;
    }
    return writeTextLines(target, rows, part);
}
