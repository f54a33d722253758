#pragma once
#include <QString>

// The application name of the settings store: the program folder followed
// by "\QLM.INI", so that two copies of the program keep separate settings.
QString settingsAppName();

// Reads "Seriale"/"Porta", "Seriale"/"Settings" and "Letture"/"SIA" into
// the program values; 0, or the error number of the step that failed (the
// values read before it stay).
int LeggiImpostazioni(const QString &appName);
// Writes PortaSeriale and ImpostazioniSeriale; 0 or the error number.
int ScriviImpostazioni(const QString &appName);
