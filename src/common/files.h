#pragma once
#include <QFileDevice>
#include <QString>

// 1 when the path names an ordinary file (wildcards * and ? allowed),
// 0 when not, 2 for a blank path or a failure of the search.
int EsisteFile(const QString &path);

// Whether name is a valid short file name: at most 12 characters, no blank,
// one to eight characters before the first dot, one to three after it.
bool NomeFileValido(const QString &name);

// The permissions a file the program creates gets: read and write as the
// user's umask allows (0666 less the umask), as an ordinary new file does.
// For files first made under a private temporary name.
QFileDevice::Permissions newFilePermissions();
