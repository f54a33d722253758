#include "common/writtennames.h"

#include "common/archivenames.h"
#include "common/files.h"

#include <QRegularExpression>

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

// The row of the same folders whose text is a NameStem::Row row's `of`.
const WrittenName *rowBefore(const WrittenName &row)
{
    for (const WrittenName &r : kWrittenNames)
        if ((r.folders & row.folders) && r.text == row.of)
            return &r;
    return nullptr;
}

bool isSettingsName(QStringView stem)
{
    static const QRegularExpression settings(QStringLiteral("^[A-Za-z0-9._-]+-[0-9a-f]{12}$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return settings.match(stem.toString()).hasMatch();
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
    case NameStem::Row:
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
        return isSettingsName(stem);
    case NameStem::Row: {
        const WrittenName *before = rowBefore(row);
        return before && matches(*before, stem);
    }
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

// The name of a settings row for the store's file `file`, letter case as
// written; empty for a row of no such name.
QString settingsRowName(const WrittenName &row, const QString &file)
{
    switch (row.stem) {
    case NameStem::SettingsName:
        return file;
    case NameStem::Row:
        if (const WrittenName *before = rowBefore(row)) {
            const QString first = settingsRowName(*before, file);
            return first.isEmpty() ? QString() : first + row.text;
        }
        return QString();
    default:
        return QString();
    }
}

} // namespace

bool isMeasurementBaseName(QStringView name)
{
    if (name.size() != kBaseNameLength)
        return false;
    for (const QChar c : name)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return true;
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

bool isLeftBySettingsSave(const QString &file, const QString &name)
{
    for (const WrittenName &row : kWrittenNames) {
        if (!(row.folders & inFolder(WrittenFolder::Settings)))
            continue;
        const QString own = settingsRowName(row, file);
        if (own.isEmpty())
            continue;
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

QString reportScratchName(const QString &report)
{
    return report + kReportScratchExt;
}
