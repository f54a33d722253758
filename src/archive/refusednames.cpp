/*
 * Tells the operator, in message boxes, of archive names the listing left out and of groups of
 * measurement files found damaged. reportRefusedNames keeps a set, for the whole run, of the full
 * paths already shown, so each name is reported once however often its folder is listed.
 * reportDamagedGroups takes the groups collected since the last call and shows one message per
 * group. Its advice depends on whether any file in the group is one that a calculation writes.
 */
#include "archive/refusednames.h"

#include "common/asciidigits.h"
#include "common/safewrite.h"
#include "common/writtennames.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QSet>

namespace {
QString pathIn(const QString &folder, const QString &name)
{
    return QDir::toNativeSeparators(folder) + QDir::separator() + name;
}

// What writes the files again: a calculation writes the results and
// maxima, a store the index and the readings of a new measure.
bool writtenByACalculation(const QString &file)
{
    // Any file other than the index and a readings file counts as written by a calculation; both
    // comparisons ignore letter case.
    return file.compare(QLatin1String(kIndexName), Qt::CaseInsensitive) != 0
           && !file.endsWith(kReadingsExt, Qt::CaseInsensitive);
}
} // namespace

void reportRefusedNames(const QString &folder, const QStringList &names)
{
    // Static and never cleared, so a path is told once until the program exits.
    static QSet<QString> told;
    for (const QString &name : names) {
        const QString where = pathIn(folder, name);
        if (told.contains(where))
            continue;
        told.insert(where);
        MsgBox(QStringLiteral("Not valid name in the archive, left out :") + QChar(10) + QChar(10)
                   + where,
               vb::vbExclamation);
    }
}

void reportDamagedGroups()
{
    for (const DamagedGroup &group : takeDamagedGroups()) {
        QStringList paths;
        bool calculated = false;
        for (const QString &file : group.files) {
            paths << pathIn(group.folder, file);
            // One calculation-written file is enough for the advice to calculate again; otherwise
            // the group is to be stored again.
            calculated = calculated || writtenByACalculation(file);
        }
        // The base is shown as a number, so leading zeros are dropped: base "00000012" is shown as
        // "Measure 12".
        MsgBox(QStringLiteral("Measure ") + QString::number(asciiNumber(group.base))
                   + QStringLiteral(" was not restored whole after a power loss: these files hold "
                                    "neither what they held before nor what was written :")
                   + QChar(10) + QChar(10) + paths.join(QChar(10)) + QChar(10) + QChar(10)
                   + (calculated ? QStringLiteral("Calculate the measure again.")
                                 : QStringLiteral("Store the measure again.")),
               vb::vbExclamation);
    }
}
