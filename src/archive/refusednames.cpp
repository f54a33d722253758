#include "archive/refusednames.h"

#include "platform/msgbox.h"

#include <QDir>
#include <QSet>

void reportRefusedNames(const QString &folder, const QStringList &names)
{
    static QSet<QString> told;
    for (const QString &name : names) {
        const QString where = QDir::toNativeSeparators(folder) + QDir::separator() + name;
        if (told.contains(where))
            continue;
        told.insert(where);
        MsgBox(QStringLiteral("Not valid name in the archive, left out :") + QChar(10) + QChar(10)
                   + where,
               vb::vbExclamation);
    }
}
