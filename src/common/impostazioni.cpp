#include "common/impostazioni.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/programvalues.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"

#include <QRegularExpression>

QString settingsAppName()
{
    return programFolder() + QStringLiteral("\\QLM.INI");
}

int LeggiImpostazioni(const QString &appName)
{
    ProgramValues &p = prog();
    // A store that cannot be read stops the reading with its error: the
    // defaults would look like settings the operator chose.
    int err = 0;
    const QString port = SettingsStore::get(appName, "Seriale", "Porta", "1", &err);
    if (err)
        return err;
    p.PortaSeriale = port;
    const QString settings = SettingsStore::get(appName, "Seriale", "Settings", "9600,N,8,1", &err);
    if (err)
        return err;
    p.ImpostazioniSeriale = settings;
    const QString sia = SettingsStore::get(appName, "Letture", "SIA", "0", &err).trimmed();
    if (err)
        return err;
    // Only a number converts; anything else is a type mismatch, a number
    // outside the 16-bit range an overflow.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(sia).hasMatch())
        return Err::TypeMismatch;
    const auto v = toInt16(Val(sia));
    if (!v)
        return Err::Overflow;
    p.LettureScartate = *v;
    return 0;
}

int ScriviImpostazioni(const QString &appName)
{
    // Both in one write: a failure or a kill never leaves the port of one
    // save with the settings of another.
    const ProgramValues &p = prog();
    return SettingsStore::save(appName, {{QStringLiteral("Seriale"), QStringLiteral("Porta"), p.PortaSeriale},
                                         {QStringLiteral("Seriale"), QStringLiteral("Settings"),
                                          p.ImpostazioniSeriale}});
}
