#include "common/writtennames.h"

#include "common/archivenames.h"
#include "common/asciidigits.h"
#include "common/files.h"

#include <QCryptographicHash>

namespace {

// Whether name is pattern: letter case as cs says, each "?" of the
// pattern a letter or a digit.
bool fitsPattern(QStringView name, QStringView pattern, Qt::CaseSensitivity cs)
{
    if (name.size() != pattern.size())
        return false;
    if (!pattern.contains(QLatin1Char('?')))
        return name.compare(pattern, cs) == 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = name.at(i);
        if (pattern.at(i) == QLatin1Char('?')) {
            if (!(c.unicode() < 128 && c.isLetterOrNumber()))
                return false;
        } else if (name.mid(i, 1).compare(pattern.mid(i, 1), cs) != 0) {
            return false;
        }
    }
    return true;
}

// Whether name ends in a row's text, with something before it.
bool endsInText(QStringView name, QLatin1String text)
{
    if (name.size() <= text.size())
        return false;
    if (!text.contains(QLatin1Char('?')))
        return name.endsWith(text, Qt::CaseInsensitive);
    return fitsPattern(name.right(text.size()), QString(text), Qt::CaseInsensitive);
}

// The settings store's name of a program folder: a tail of these
// characters, a "-" and so many hexadecimal digits of its hash.
constexpr qsizetype kSettingsHashDigits = 12;
bool isSettingsTailChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')
           || u == '.' || u == '_' || u == '-';
}

bool isSettingsStem(QStringView stem)
{
    const qsizetype tail = stem.size() - kSettingsHashDigits - 1;
    if (tail < 1 || stem.at(tail) != QLatin1Char('-'))
        return false;
    for (const QChar c : stem.first(tail))
        if (!isSettingsTailChar(c))
            return false;
    // The hash is written in lower-case digits alone: a name in capitals
    // is none the program made.
    for (const QChar c : stem.sliced(tail + 1)) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f')))
            return false;
    }
    return true;
}

// Whether name is one of the row's (letter case ignored, as the row's stem
// says).
bool matches(const WrittenName &row, QStringView name)
{
    switch (row.stem) {
    case NameStem::None:
        return name.compare(row.text, Qt::CaseInsensitive) == 0;
    case NameStem::Base:
        return isMeasurementBaseName(name.left(kBaseNameLength))
               && name.mid(kBaseNameLength).toString().toLower() == row.text;
    case NameStem::Journal: {
        if (name.size() <= kBaseNameLength || !isMeasurementBaseName(name.left(kBaseNameLength)))
            return false;
        const QString base = name.left(kBaseNameLength).toString();
        return name == journalFileName(base, LeftoverMark::Current)
               || name == journalFileName(base, LeftoverMark::Earlier);
    }
    case NameStem::Any:
    case NameStem::Named:
    case NameStem::ShortName:
    case NameStem::SettingsName:
        break;
    }
    if (!endsInText(name, row.text))
        return false;
    const QStringView stem = name.chopped(row.text.size());
    switch (row.stem) {
    case NameStem::Any:
        return isValidArchiveName(name.toString());
    case NameStem::Named:
        return isValidArchiveName(stem.toString());
    case NameStem::ShortName:
        return NomeFileValido(stem.toString());
    case NameStem::SettingsName:
        return isSettingsStem(stem);
    case NameStem::None:
    case NameStem::Base:
    case NameStem::Journal:
        break;
    }
    return false;
}

// The row of the folder that name is one of, if any: the table's names
// are such that one row at most is.
const WrittenName *rowOf(WrittenFolder folder, const QString &name)
{
    for (const WrittenName &row : kWrittenNames)
        if ((row.folders & inFolder(folder)) && matches(row, name))
            return &row;
    return nullptr;
}

} // namespace

bool isMeasurementBaseName(QStringView name)
{
    return name.size() == kBaseNameLength && isAsciiNumber(name);
}

bool isWrittenName(WrittenFolder folder, const QString &name)
{
    const WrittenName *row = rowOf(folder, name);
    return row && row->made != Made::ByQSettings;
}

MadeAnew madeAnew(WrittenFolder folder, const QString &name)
{
    const WrittenName *row = rowOf(folder, name);
    if (!row)
        return {};
    switch (row->made) {
    case Made::Anew:
        return {true, QString()};
    case Made::AnewBeside:
        return {true, name.chopped(row->text.size()) + row->beside};
    case Made::Over:
    case Made::Scratch:
    case Made::ByQSettings:
        break;
    }
    return {};
}

bool isLeftBySettingsSave(const QString &stem, const QString &name)
{
    for (const WrittenName &row : kWrittenNames) {
        if (!(row.folders & inFolder(WrittenFolder::Settings)))
            continue;
        const QString own = stem + row.text;
        const bool neverKept = row.made == Made::Scratch || row.made == Made::ByQSettings;
        if (neverKept && fitsPattern(name, own, Qt::CaseSensitive))
            return true;
        if (row.made == Made::Over || row.made == Made::Scratch)
            for (const LeftoverMark mark : {LeftoverMark::Current, LeftoverMark::Earlier})
                if (name == partFileName(own, mark))
                    return true;
    }
    return false;
}

QString settingsFileStem(const QString &appName)
{
    // The application name holds a whole path: the last two of its names
    // make the tail, each character the store's names do not take an "_"
    // (one for a character written in two UTF-16 units too).
    QString path = appName;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString last = path.section(QLatin1Char('/'), -2).replace(QLatin1Char('/'), QLatin1Char('_'));
    QString tail;
    for (qsizetype i = 0; i < last.size(); ++i) {
        const QChar c = last.at(i);
        if (c.isHighSurrogate() && i + 1 < last.size() && last.at(i + 1).isLowSurrogate())
            ++i;
        tail += isSettingsTailChar(c) ? c : QLatin1Char('_');
    }
    const QByteArray hash = QCryptographicHash::hash(appName.toUtf8(), QCryptographicHash::Sha1)
                                .toHex()
                                .left(kSettingsHashDigits);
    return tail + QLatin1Char('-') + QString::fromLatin1(hash);
}

QString reportScratchName(const QString &report)
{
    return report + kReportScratchExt;
}
