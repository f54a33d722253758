// The four header labels of the data window, from the pipe index.
#include "readings/dati_cam.h"

#include "archive/archivetree.h"
#include "archive/insdati.h"
#include "archive/q28index.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "common/writtennames.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

void showIndexError(int errNo, const QString &index)
{
    const QString text = errNo == Err::FileNotFound ? QStringLiteral("File not found: ")
                                                      : errorMessage(errNo) + QStringLiteral("\n\n");
    MsgBox(text + QDir::toNativeSeparators(index), vb::vbCritical);
}

} // namespace

void dati_cam::riempi_intestazione()
{
    const MisuraCorrente m = insdati::current();
    const QString index = m.pipeFolder.isEmpty() ? QString(kIndexName)
                                                 : ArchiveTree::indexFile(m.pipeFolder);
    QByteArray bytes;
    const int errNo = readFileBytes(index, bytes);
    if (errNo != 0) {
        // The window opens all the same, with its grid and empty labels.
        showIndexError(errNo, index);
        return;
    }
    Q28Index records;
    // An index whose last record is cut short still names the earlier ones.
    const int parsed = records.load(bytes);
    const QString key = keyOf(m.base);
    for (int i = 0; i < records.count(); ++i) {
        if (records.key(i) != key)
            continue;
        const RecordQ28 r = records.record(i);
        // A later record of the same number overwrites an earlier one.
        c_zona->setText(r.Dzona + QLatin1Char(' ') + m.header.id_sondag);
        // The first measurement is its own origin, as the archive window
        // shows it: its origin date is its own date, whatever the index
        // holds (nothing, until its header is stored a second time).
        c_orig->setText(Val(r.num_int) != 0 ? r.data_ori : NormalizzaData(r.data_mis));
        c_lett->setText(r.num_int);
        c_tubo->setText(m.header.dtubo);
    }
    if (parsed != 0)
        showIndexError(parsed, index);
}
