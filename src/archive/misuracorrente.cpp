/*
 * Derives the path, files and pass count of a current measurement, and turns a step-count text
 * into a number.
 */
#include "archive/misuracorrente.h"

#include "common/numbers.h"
#include "common/archivenames.h"
#include "common/paths.h"
#include "common/safewrite.h"

#include <algorithm>
#include <cmath>

QString MisuraCorrente::path() const
{
    return isValid() ? joinPath(pipeFolder, base) : QString();
}

QString MisuraCorrente::file(const QString &ext) const
{
    if (!isValid())
        return QString();
    // Finishes a group write left half done, through the measurement's journal, before the file
    // name is looked up.
    finishGroupWrite(joinPath(pipeFolder, journalFileName(base)));
    return lookupCi(pipeFolder, base + ext);
}

int MisuraCorrente::passes() const
{
    if (header.n_guide == QLatin1String("4"))
        return 4;
    if (header.n_guide == QLatin1String("2"))
        return 2;
    return 1;
}

int stepsFromText(const QString &numLett)
{
    const double v = Val(plainDigits(numLett));
    if (!std::isfinite(v) || v <= 0.0)
        return 0;
    // Fractions are floored and a text of 40000 is capped to 32767.
    return int(std::min(std::floor(v), 32767.0));
}
