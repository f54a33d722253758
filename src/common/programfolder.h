#pragma once
#include <QString>

// The folder that holds the program: every archive path starts here.
// Tests point it at a temporary folder.
QString programFolder();
void setProgramFolder(const QString &folder);
