#include "common/partfiles.h"

#include "common/folderlisting.h"

#include <QFileInfo>

namespace {
const QLatin1String kPart(":part");
const QLatin1String kJournal(":commit");

// The name before the mark, when name ends with it and what comes before
// is a name the program could have written; empty otherwise.
QString before(const QString &name, QLatin1String mark)
{
    if (name.size() <= mark.size() || !name.endsWith(mark))
        return QString();
    return name.left(name.size() - mark.size());
}
} // namespace

QString partFileName(const QString &name)
{
    return name + kPart;
}

QString partFilePath(const QString &path)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + partFileName(info.fileName());
}

bool isPartFileName(const QString &name, QString *target)
{
    const QString file = before(name, kPart);
    // The part file of a journal is one too: the journal is written safely.
    if (file.isEmpty() || !(isValidArchiveName(file) || isJournalFileName(file)))
        return false;
    if (target)
        *target = file;
    return true;
}

QString journalFileName(const QString &base)
{
    return base + kJournal;
}

bool isJournalFileName(const QString &name)
{
    const QString base = before(name, kJournal);
    return !base.isEmpty() && isValidArchiveName(base);
}
