#pragma once
// The per-user settings store: application name, section and key to text.
// Backed by one INI file per application name under the user's
// configuration folder (tests point the root elsewhere).
#include <QList>
#include <QString>

namespace SettingsStore {
// Returns the stored text, or def when the entry is missing. Never creates.
// A store file that is there and cannot be read gives def too, and its
// error number in *error (0 otherwise).
QString get(const QString &appName, const QString &section, const QString &key,
            const QString &def, int *error = nullptr);
struct Entry {
    QString section;
    QString key;
    QString value;
};
// Writes the entries in one go, creating them when needed: the store's file
// is replaced safely (writeFileSafely), so that it holds either every
// entry as it was or every entry as written, never a mix and never less.
// The entries are edited in a copy of the file beside it, "<file>.edit".
// 0 on success, else an error number.
int save(const QString &appName, const QList<Entry> &entries);
int save(const QString &appName, const QString &section, const QString &key,
         const QString &value);
void setRoot(const QString &folder);
QString root();
// The INI file that holds appName's entries.
QString fileFor(const QString &appName);
// Clears what a save of appName's entries cut short left beside its file:
// the file's part file, the copy the entries were being edited in, and
// what that edit left. Only appName's: the store's folder holds the
// settings of every program folder, whose programs may be saving theirs
// (so the start-up clears its own program folder's alone, under its lock).
// 0, or the error number of the first failure.
int finishInterruptedSave(const QString &appName);
} // namespace SettingsStore
