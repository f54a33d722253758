#include "common/writtennames.h"

#include "common/archivenames.h"
#include "common/files.h"

#include <QRegularExpression>

namespace {

// The extension of a measurement's file "<8 digits>.<extension>", in
// lower case, dot included; empty for any other name.
QString measurementExtension(const QString &name)
{
    if (!isMeasurementBaseName(QStringView(name).left(kBaseNameLength)))
        return QString();
    const QString extension = name.mid(kBaseNameLength).toLower();
    for (const QLatin1String e : kMeasurementExts)
        if (extension == e)
            return extension;
    return QString();
}

bool isMeasurementFileName(const QString &name)
{
    return !measurementExtension(name).isEmpty();
}

// "<8 digits>~commit", and the journals of the version before (":commit").
bool isMeasurementJournalName(const QString &name)
{
    if (name.size() <= kBaseNameLength
        || !isMeasurementBaseName(QStringView(name).left(kBaseNameLength)))
        return false;
    const QString base = name.left(kBaseNameLength);
    return name == journalFileName(base, LeftoverMark::Current)
           || name == journalFileName(base, LeftoverMark::Earlier);
}

// A name that ends in suffix, with something before it.
bool endsIn(const QString &name, QLatin1String suffix)
{
    return name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
}

constexpr QLatin1String kReportScratch(".report");

bool isArchiveName(const QString &name)
{
    return name.compare(kIndexName, Qt::CaseInsensitive) == 0
           || name.compare(kIndexCopyName, Qt::CaseInsensitive) == 0
           || name.compare(kConstantsName, Qt::CaseInsensitive) == 0
           || isMeasurementFileName(name) || isMeasurementJournalName(name)
           || isReportScratchName(name);
}

bool isProgramFolderName(const QString &name)
{
    if (name.compare(kHeadlineName, Qt::CaseInsensitive) == 0
        || name.compare(kDownloadScratchName, Qt::CaseInsensitive) == 0
        || isReportScratchName(name))
        return true;
    // What a PDF is drawn into is named after the PDF, whatever name the
    // operator gave a print to a file.
    if (endsIn(name, kDrawingExt))
        return isValidArchiveName(name.chopped(kDrawingExt.size()));
    return endsIn(name, kPdfExt) && isValidArchiveName(name);
}

bool isSettingsName(const QString &name)
{
    static const QRegularExpression settings(
        QStringLiteral("^[A-Za-z0-9._-]+-[0-9a-f]{12}") + QRegularExpression::escape(kSettingsExt)
            + QStringLiteral("(") + QRegularExpression::escape(kSettingsEditExt)
            + QStringLiteral(")?$"),
        QRegularExpression::CaseInsensitiveOption);
    return settings.match(name).hasMatch();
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
    switch (folder) {
    case WrittenFolder::Archive:
        return isArchiveName(name);
    case WrittenFolder::Program:
        return isProgramFolderName(name);
    case WrittenFolder::Settings:
        return isSettingsName(name);
    case WrittenFolder::Zone:
    case WrittenFolder::Other:
        return isReportScratchName(name);
    }
    return false;
}

MadeAnew madeAnew(WrittenFolder folder, const QString &name)
{
    if (folder != WrittenFolder::Settings && isReportScratchName(name))
        return {true, QString()};
    switch (folder) {
    case WrittenFolder::Program:
        return {isWrittenName(WrittenFolder::Program, name), QString()};
    case WrittenFolder::Archive:
        if (name.compare(kIndexCopyName, Qt::CaseInsensitive) == 0)
            return {true, kIndexName};
        if (measurementExtension(name) == kDownloadCopyExt)
            return {true, name.left(kBaseNameLength) + kReadingsExt};
        return {};
    case WrittenFolder::Zone:
    case WrittenFolder::Settings:
    case WrittenFolder::Other:
        break;
    }
    return {};
}

QString reportScratchName(const QString &report)
{
    return report + kReportScratch;
}

bool isReportScratchName(const QString &name)
{
    return endsIn(name, kReportScratch) && NomeFileValido(name.chopped(kReportScratch.size()));
}
