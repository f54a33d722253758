#pragma once
// Reading an existing file: every reader of the program reads through
// these, and all but one open through them too (the program's lock, which
// is opened for writing so that it can be held, is read from the
// descriptor it was opened with); the settings store's file is read here
// for its error before QSettings reads it again. A file that cannot be
// opened or read is a failure with the error of the call that failed,
// never an empty or shortened file: the error number comes from that open
// or read itself (errorFromErrno, errors.h), and what is read comes
// through the descriptor that opened it.
#include <QByteArray>
#include <QString>

// Opens the file at path for reading: 0 and fd, or the error number of the
// open's failure and fd -1 (53 when the file does not exist, 76 when its
// folder does not, 57 for a device error, 70 for a refused access …).
int openToRead(const QString &path, int &fd);

// Reads the whole of a file opened by openToRead, as long as it was when
// opened: 0, or the error number of the read that failed (75 for a
// folder), bytes then empty. path is for the test seam only.
int readOpenFile(int fd, const QString &path, QByteArray &bytes);

// Reads up to size bytes at offset of a file opened by openToRead: 0 and
// *got (fewer than size at the end of the file), or the error number.
int readOpenFileAt(int fd, const QString &path, qint64 offset, char *buffer, qint64 size,
                   qint64 &got);

// Opens, reads whole and closes: 0, or the error number (bytes empty).
int readWholeFile(const QString &path, QByteArray &bytes);
