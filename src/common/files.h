#pragma once
#include <QString>

// 1 when the path names an ordinary file (wildcards * and ? allowed),
// 0 when not, 2 for a blank path or a failure of the search.
int EsisteFile(const QString &path);

// Whether name is a valid short file name: at most 12 characters, no blank,
// one to eight characters before the first dot, one to three after it.
bool NomeFileValido(const QString &name);
