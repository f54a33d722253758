#pragma once
// Names found on disk that the archive leaves out because they could lead a
// path outside its folder (a "\" copied from another system, ".." …): the
// operator is told once per name, with the folder that holds it.
#include <QString>
#include <QStringList>

void reportRefusedNames(const QString &folder, const QStringList &names);
