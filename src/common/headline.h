#pragma once
#include <QString>

// The printing headline file "int.txt" in the program folder.
QString headlineFile();
// The first line of "int.txt", empty when it is missing or empty.
QString readHeadline();
// Stores text as the only line of "int.txt"; 0 or an error number.
int writeHeadline(const QString &text);
