#pragma once
// What the data window says of a sheet it does not import: what is wrong
// with the file, where, and what to change so that the file imports. Each
// message ends by saying that nothing has been imported.
#include "readings/readingsheet.h"

#include <QString>

// The message of a sheet that is no table of readings of the survey.
QString spreadsheetRefused(const SheetRefusal &refusal, const SheetSurvey &survey);

// The message of a sheet saved anew while its cells were being read.
QString spreadsheetChanged();
