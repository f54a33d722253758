#include "common/headline.h"

#include "common/paths.h"
#include "common/textfile.h"
#include "common/programfolder.h"

QString headlineFile()
{
    return lookupCi(programFolder(), QStringLiteral("int.txt"));
}

QString readHeadline()
{
    QStringList lines;
    if (readTextLines(headlineFile(), lines) != 0 || lines.isEmpty())
        return QString();
    return lines.first();
}

int writeHeadline(const QString &text)
{
    return writeTextLines(headlineFile(), {text});
}
