#pragma once
#include <QString>

// The printing headline file "int.txt" in the program folder.
QString headlineFile();
// The first line of "int.txt" into headline: 0, or the error number of a
// file that is there and cannot be read. A missing or empty file gives an
// empty headline.
int readHeadline(QString &headline);
// Stores text as the only line of "int.txt"; 0 or an error number.
int writeHeadline(const QString &text);
