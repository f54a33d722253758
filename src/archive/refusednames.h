#pragma once
// What the archive finds on disk and leaves as it is, told to the operator:
// names that could lead a path outside its folder (a "\" copied from
// another system, ".." …), once per name with the folder that holds it;
// and the files of a measurement that a power cut left damaged on a disk
// that lost what it said it had written (takeDamagedGroups(), safewrite.h),
// once each, with what to do.
#include <QString>
#include <QStringList>

void reportRefusedNames(const QString &folder, const QStringList &names);
// Tells of every damaged group found since the last call.
void reportDamagedGroups();
