#include "graphdata/resultfiles.h"

#include "archive/recordq28.h"
#include "common/errors.h"
#include "common/folderlisting.h"

QString measurementFileIn(const FolderListing &pipe, const QString &base, const QString &ext)
{
    const QString name = base + ext;
    return isValidArchiveName(name) ? pipe.path(name) : QString();
}

QString baseOfNumber(const QString &numInt)
{
    const QString key = keyOf(numInt);
    bool digits = !key.isEmpty();
    for (const QChar c : key)
        digits = digits && c.unicode() >= '0' && c.unicode() <= '9';
    return digits ? key.rightJustified(8, QLatin1Char('0')) : key;
}

QList<SetFile> readSetFiles(const FolderListing &pipe, const QList<SetRow> &sets,
                            const QString &ext)
{
    QList<SetFile> files;
    files.reserve(sets.size());
    for (const SetRow &set : sets) {
        SetFile f{set, measurementFileIn(pipe, set.base, ext), {}, 0};
        if (!f.path.isEmpty()) {
            f.error = readElab(f.path, f.records);
            if (f.error == Err::FileNotFound)
                f.error = 0;
        }
        files << f;
    }
    return files;
}
