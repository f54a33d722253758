#pragma once
// The program's text files: 8-bit Windows-1252 text, lines ended by CR LF.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

QByteArray toCp1252(const QString &text);
QString fromCp1252(const QByteArray &bytes);

// Splits file bytes into lines at CR LF, LF or CR; a last line without an
// end is kept, an empty trailing part is not a line.
QStringList splitLines(const QString &text);

// Reads a text file's lines. Returns 0 or an error number (53 missing);
// no lines then.
int readTextLines(const QString &path, QStringList &lines);
// Reads the raw bytes (readfile.h). Returns 0 or an error number; no bytes
// then.
int readFileBytes(const QString &path, QByteArray &bytes);
// Writes each line followed by CR LF, replacing the file safely
// (writeFileSafely; through the part file `part` when one is given,
// writeFileSafelyThrough). Returns 0 or an error number.
int writeTextLines(const QString &path, const QStringList &lines, const QString &part = QString());
