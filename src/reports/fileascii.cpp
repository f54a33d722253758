#include "reports/fileascii.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "readings/recordcam.h"
#include "readings/recordelab.h"
#include "reports/tabellerisultati.h"

#include <QFileInfo>

namespace {

const QString kTitoliRisultati = QStringLiteral("Prof.      X       Y      Ris.  Azimut");

QString campo(double v, const QString &mask)
{
    return fixedField(formatMask(v, mask, Separators::Locale), 7);
}

QString riga(const QStringList &campi)
{
    return campi.join(QStringLiteral("   "));
}

// A section of a result file: its title, its headings and one row per
// whole record. Throws VbError.
void sezione(QStringList &righe, const QString &titolo, const QString &file, bool assoluto)
{
    QList<RecordElab> records;
    const int errore = leggiElab(file, records);
    if (errore != 0)
        throw VbError(errore);
    righe << QString() << titolo << kTitoliRisultati;
    for (const RecordElab &r : records) {
        if (assoluto) {
            const QString m = QStringLiteral("0.00000");
            righe << riga({campo(r.Profondita, QStringLiteral("##0.000")), campo(r.X, m),
                           campo(r.Y, m), campo(r.Ris, m), campo(r.Azimut, m)});
        } else {
            const QString mm = QStringLiteral("##0.0");
            righe << riga({campo(r.Profondita, QStringLiteral("##0.00")),
                           campo(inMillimetri(r.X), mm), campo(inMillimetri(r.Y), mm),
                           campo(inMillimetri(r.Ris), mm),
                           campo(r.Azimut, QStringLiteral("##0.00"))});
        }
    }
}

} // namespace

int righeFileAscii(const DatiFileAscii &dati, QStringList &righe)
{
    righe.clear();
    try {
        righe << QStringLiteral("Zone: ") + dati.zona
              << QStringLiteral("Pipe : ") + dati.tubo
              << QStringLiteral("Misura n.: ") + dati.lettura
              << QStringLiteral("Misura del: ") + dati.dataMisura
              << QStringLiteral("Num. letture: ") + QString::number(dati.righe)
              << QString()
              << QStringLiteral("DATI DI CAMPAGNA")
              << QStringLiteral(
                     "  Num      A1      A2      B3      B4      B1      B2      A3      A4");

        ReadingsFile letture;
        const int errore = letture.load(dati.fileLetture);
        if (errore != 0)
            throw VbError(errore);
        const QString m = QStringLiteral("####0");
        for (int i = 1; i <= dati.righe; ++i) {
            const RecordCAM r = letture.record(i);
            righe << riga({campo(i, m), campo(r.A1, m), campo(r.A2, m), campo(r.B3, m),
                           campo(r.B4, m), campo(r.B1, m), campo(r.B2, m), campo(r.A3, m),
                           campo(r.A4, m)});
        }

        sezione(righe, QStringLiteral("DATI MOVIMENTI PER PUNTI"), dati.filePuntoPunto, false);
        sezione(righe, QStringLiteral("DATI ASSOLUTO"), dati.fileAssoluto, true);
        sezione(righe, QStringLiteral("DATI MOVIMENTI PER SOMMATORIA"), dati.fileCumulativo, false);
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}

int scriviFileAscii(const QString &path, const DatiFileAscii &dati)
{
    QStringList righe;
    const int errore = righeFileAscii(dati, righe);
    // A name typed in other capitals rewrites the file the operator was
    // asked about, not a second one beside it.
    const QFileInfo info(path);
    const QString target = lookupCi(info.path(), info.fileName());
    if (errore != 0) {
        // An earlier report of that name is never traded for a broken one.
        // Without one, the lines made up to the failure are written, so the
        // report shows how far it came; the failure is what is reported.
        if (!QFileInfo::exists(target))
            writeTextLines(target, righe);
        return errore;
    }
    return writeTextLines(target, righe);
}
