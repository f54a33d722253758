#include "common/settingsstore.h"

#include "common/errors.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString &rootOverride()
{
    static QString root;
    return root;
}

QString keyOf(const QString &section, const QString &key)
{
    return section + '/' + key;
}
} // namespace

namespace SettingsStore {

QString root()
{
    if (!rootOverride().isEmpty())
        return rootOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Varnok");
}

void setRoot(const QString &folder)
{
    rootOverride() = folder;
}

QString fileFor(const QString &appName)
{
    // The application name holds a whole path; the file keeps a readable
    // tail and a hash of the whole so that two folders never share it.
    QString tail = appName;
    tail.replace('\\', '/');
    tail = tail.section('/', -2).replace('/', '_');
    tail.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    const QByteArray hash =
        QCryptographicHash::hash(appName.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return root() + '/' + tail + '-' + QString::fromLatin1(hash) + QStringLiteral(".ini");
}

QString get(const QString &appName, const QString &section, const QString &key,
            const QString &def)
{
    const QString file = fileFor(appName);
    if (!QFile::exists(file))
        return def;
    QSettings s(file, QSettings::IniFormat);
    const QVariant v = s.value(keyOf(section, key), def);
    // An unquoted value holding commas ("9600,N,8,1" typed into the file
    // by hand) comes back as a list; the store holds text.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(',');
    return v.toString();
}

int save(const QString &appName, const QString &section, const QString &key,
         const QString &value)
{
    if (!QDir().mkpath(root()))
        return Err::PathNotFound;
    QSettings s(fileFor(appName), QSettings::IniFormat);
    s.setValue(keyOf(section, key), value);
    s.sync();
    switch (s.status()) {
    case QSettings::NoError:
        return 0;
    case QSettings::AccessError:
        return Err::PermissionDenied;
    case QSettings::FormatError:
        return Err::PathFileAccess;
    }
    return Err::PathFileAccess;
}

} // namespace SettingsStore
