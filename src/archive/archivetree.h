#pragma once
// The archive folder tree: zones under the data root, pipes under a zone,
// each pipe folder with its index "q28", its constants "costanti" and the
// files of its measurements, named by the 8-digit base name.
#include "archive/costanti.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Archivio {

// Zone folders of the data root and pipe folders of a zone, sorted ignoring
// letter case; files are ignored.
QStringList zone();
QStringList tubi(const QString &zona);
// The measurements of a pipe: every file ending in ".c" (any letter case),
// without its extension, sorted ignoring letter case.
QStringList misure(const QString &zona, const QString &tubo);
// The measurements of a pipe folder given by path.
QStringList misureIn(const QString &cartellaTubo);

// The pipe folder of a selected zone and pipe; empty when either is empty,
// so that no operation on a pipe can fall back on a zone or the data root.
QString cartellaTubo(const QString &zona, const QString &tubo);
// The index, its copy and the constants of a pipe folder (existing names
// are found whatever their letter case).
QString fileIndice(const QString &cartellaTubo);
QString fileCopiaIndice(const QString &cartellaTubo);
QString fileCostanti(const QString &cartellaTubo);

// Whether a zone or pipe name can be a folder name of the archive. Blank names, "." and "..", path separators, \ / : * ? " < > | and
// control characters are refused.
bool nomeValido(const QString &name);

// Creating a pipe from the new zone and pipe dialog.
struct EsitoCreazione {
    enum Kind { Creato, NomeZonaNonValido, NomeTuboNonValido, TuboEsistente, Errore };
    Kind kind = Creato;
    int errore = 0;      // the error number of Errore
    QString zona;        // the zone folder's name as it stands on disk
};
// Creates the zone folder when it is new, the pipe folder, "costanti" with
// the record and an empty "q28". A pipe that exists under any letter case
// is TuboEsistente and nothing is touched. A failure at any step removes
// what this call created and reports the error number.
EsitoCreazione creaTubo(const QString &zona, const QString &tubo, const RecordCostanti &costanti);

// Deleting a pipe folder.
enum class EsitoEliminazione {
    Eliminato,        // the pipe folder is gone (and its zone, when it was the last pipe)
    ConMisure,        // the folder still holds files: nothing was deleted
    NessunTubo,       // no pipe selected: nothing is touched
};
// With withoutMeasurements set (and no readings file on disk) every file of
// the pipe folder is deleted first; then the folder is removed, and the
// zone folder too when it is left empty. Only a pipe folder inside a zone is
// ever touched.
EsitoEliminazione eliminaTubo(const QString &zona, const QString &tubo, bool withoutMeasurements);

// The number a new measurement takes: one more than the highest number
// among the pipe's readings files and the index keys given (0 for an empty
// pipe). When that passes 32767, the lowest number not taken; -1 when none
// is left.
int prossimoNumero(const QStringList &misure, const QStringList &chiaviIndice);
// Whether a number belongs to an existing measurement (readings file or
// index key).
bool numeroOccupato(int numero, const QStringList &misure, const QStringList &chiaviIndice);

} // namespace Archivio
