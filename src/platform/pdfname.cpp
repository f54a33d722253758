#include "platform/pdfname.h"

#include "common/archivenames.h"
#include "common/paths.h"
#include "common/writtennames.h"

#include <QFileInfo>

QString freePdfPath(const QString &folder, const QString &stem)
{
    const QString suffix = kPdfExt;
    QString path = joinPath(folder, stem + suffix);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = joinPath(folder, stem + QLatin1Char('_') + QString::number(n) + suffix);
    return path;
}

QString pdfPartPath(const QString &target)
{
    // Not the target's own part file: the safe write of the checked PDF
    // takes that one.
    return partFilePath(target + kDrawingExt);
}
