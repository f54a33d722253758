// The four header labels of the data window, from the pipe index.
#include "readings/dati_cam.h"

#include "archive/insdati.h"
#include "archive/recordq28.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

QString testoSelezionato(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->text() : QString();
}

void mostraErroreIndice(int errore, const QString &indice)
{
    const QString testo = errore == Err::FileNotFound ? QStringLiteral("File not found: ")
                                                      : errorMessage(errore) + QStringLiteral("\n\n");
    MsgBox(testo + QDir::toNativeSeparators(indice), vb::vbCritical);
}

} // namespace

void dati_cam::riempi_intestazione()
{
    const insdati &a = archivio();
    const QString indice =
        lookupCi(DirMisure(testoSelezionato(a.List1), testoSelezionato(a.List2)), QStringLiteral("q28"));
    QByteArray bytes;
    const int errore = readFileBytes(indice, bytes);
    if (errore != 0) {
        // The window opens all the same, with its grid and empty labels.
        mostraErroreIndice(errore, indice);
        return;
    }
    QList<RecordQ28> records;
    // An index whose last record is cut short still names the earlier ones.
    const int letto = parseQ28(bytes, records);
    const QString chiave = chiaveMisura(testoSelezionato(a.List3));
    for (const RecordQ28 &r : records) {
        if (r.num_int != chiave)
            continue;
        // A later record of the same number overwrites an earlier one.
        c_zona->setText(r.Dzona + QLatin1Char(' ') + a.id_sondag->text());
        c_orig->setText(r.data_ori);
        c_lett->setText(r.num_int);
        c_tubo->setText(a.dtubo->text());
    }
    if (letto != 0)
        mostraErroreIndice(letto, indice);
}
