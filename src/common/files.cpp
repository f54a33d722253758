#include "common/files.h"

#include <QDir>
#include <QFileInfo>

int EsisteFile(const QString &path)
{
    const QString p = path.trimmed();
    if (p.isEmpty())
        return 2;
    const QFileInfo info(QString(p).replace('\\', '/'));
    const QString name = info.fileName();
    QDir dir = info.absoluteDir();
    if (name.isEmpty() || !dir.exists())
        return 2;
    // Ordinary files only, letter case ignored, wildcards honoured.
    dir.setNameFilters({name});
    dir.setFilter(QDir::Files);
    return dir.entryList().isEmpty() ? 0 : 1;
}

bool NomeFileValido(const QString &name)
{
    if (name.size() > 12)
        return false;
    if (name.contains(' '))
        return false;
    const qsizetype dot = name.indexOf('.');
    if (dot < 1 || dot > 8)
        return false;
    const qsizetype after = name.size() - dot - 1;
    return after >= 1 && after <= 3;
}
