#include "common/settingsstore.h"

#include "common/errors.h"
#include "common/folderlisting.h"
#include "common/safewrite.h"
#include "common/textfile.h"
#include "common/writtennames.h"

#include <QFile>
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

// The copy of a store's file that a save edits (QSettings writes only to a
// file): replaced whole at every save, it is never read as the store.
QString scratchFor(const QString &appName)
{
    return SettingsStore::root() + QLatin1Char('/') + settingsFileStem(appName) + kSettingsEditExt;
}

// Whether INI text holds a line for every entry's key under its section.
bool holdsEntries(const QByteArray &bytes, const QList<SettingsStore::Entry> &entries)
{
    const QStringList lines = splitLines(QString::fromUtf8(bytes));
    for (const SettingsStore::Entry &e : entries) {
        bool inSection = false;
        bool found = false;
        for (const QString &line : lines) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1Char('[')))
                inSection = t == QLatin1Char('[') + e.section + QLatin1Char(']');
            else if (inSection && t.startsWith(e.key + QLatin1Char('=')))
                found = true;
        }
        if (!found)
            return false;
    }
    return true;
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
    return root() + QLatin1Char('/') + settingsFileStem(appName) + kSettingsExt;
}

QString get(const QString &appName, const QString &section, const QString &key,
            const QString &def, int *error)
{
    if (error)
        *error = 0;
    const QString file = fileFor(appName);
    // Read first for its error: QSettings takes a file it cannot read for
    // an empty one, and says no more than that it could not read it.
    QByteArray bytes;
    int err = readFileBytes(file, bytes);
    // No file, or not even the store's folder yet: no entries.
    if (err == Err::FileNotFound || err == Err::PathNotFound)
        return def;
    QSettings s(file, QSettings::IniFormat);
    if (!err && s.status() == QSettings::AccessError)
        err = Err::PathFileAccess;
    if (err) {
        if (error)
            *error = err;
        return def;
    }
    const QVariant v = s.value(keyOf(section, key), def);
    // An unquoted value holding commas ("9600,N,8,1" typed into the file
    // by hand) comes back as a list; the store holds text.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(',');
    return v.toString();
}

int save(const QString &appName, const QList<Entry> &entries)
{
    if (!QDir().mkpath(root()))
        return Err::PathNotFound;
    const QString file = fileFor(appName);
    // QSettings writes the new content into a scratch copy of the file; the
    // store's own file is then replaced by that content with every write
    // checked, so that a full disk never leaves it emptied.
    const QString scratch = scratchFor(appName);
    QByteArray old;
    const int readErr = readFileBytes(file, old);
    if (readErr && readErr != Err::FileNotFound)
        return readErr;
    if (const int err = readErr ? removeFile(scratch) : writeFileSafely(scratch, old))
        return err;
    int err = 0;
    {
        QSettings s(scratch, QSettings::IniFormat);
        for (const Entry &e : entries)
            s.setValue(keyOf(e.section, e.key), e.value);
        s.sync();
        switch (s.status()) {
        case QSettings::NoError:
            break;
        case QSettings::AccessError:
            err = Err::PermissionDenied;
            break;
        case QSettings::FormatError:
            err = Err::PathFileAccess;
            break;
        }
    }
    QByteArray bytes;
    if (!err)
        err = readFileBytes(scratch, bytes);
    // The scratch file was written by QSettings, which may not notice a
    // full disk: every entry must stand in it before it goes any further.
    if (!err && !holdsEntries(bytes, entries))
        err = Err::DiskFull;
    removeFile(scratch);
    if (err)
        return err;
    return writeFileSafely(file, bytes);
}

int save(const QString &appName, const QString &section, const QString &key,
         const QString &value)
{
    return save(appName, QList<Entry>{{section, key, value}});
}

int finishInterruptedSave(const QString &appName)
{
    const FolderListing listing(root());
    if (!listing.ok())
        return listing.error() == Err::PathNotFound ? 0 : listing.error();
    // What a save leaves, by the names the program writes in the store's
    // folder (writtennames.h): the part files of the file and of the copy
    // it is edited in, the copy, and what QSettings leaves beside it.
    const QString stem = settingsFileStem(appName);
    int first = 0;
    for (const QStringList *names : {&listing.names(), &listing.leftovers()}) {
        for (const QString &name : *names) {
            if (!isLeftBySettingsSave(stem, name) || listing.isFolder(name))
                continue;
            const int err = removeFile(root() + QLatin1Char('/') + name);
            if (err && !first)
                first = err;
        }
    }
    return first;
}

} // namespace SettingsStore
