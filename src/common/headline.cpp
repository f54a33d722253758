/*
 * Reads and writes the headline file, whose path lookupCi gives for kHeadlineName in the program
 * folder. Only the file's first line is used.
 */
#include "common/headline.h"

#include "common/errors.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "common/programfolder.h"
#include "common/writtennames.h"

QString headlineFile()
{
    return lookupCi(programFolder(), kHeadlineName);
}

int readHeadline(QString &headline)
{
    headline.clear();
    QStringList lines;
    const int err = readTextLines(headlineFile(), lines);
    // A missing file is no error: the headline stays empty and 0 is returned.
    if (err == Err::FileNotFound)
        return 0;
    if (err == 0 && !lines.isEmpty())
        headline = lines.first();
    return err;
}

int writeHeadline(const QString &text)
{
    return writeTextLines(headlineFile(), {text});
}
