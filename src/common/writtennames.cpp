#include "common/writtennames.h"

#include "common/archivenames.h"
#include "common/files.h"

#include <QRegularExpression>

namespace {

bool isDigits(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return !text.isEmpty();
}

// "<8 digits>.<extension>" of a measurement's files.
bool isMeasurementFileName(const QString &name)
{
    if (name.size() < 10 || name.at(8) != QLatin1Char('.') || !isDigits(QStringView(name).left(8)))
        return false;
    const QString extension = name.mid(9).toLower();
    for (const char *e : {"c", "p", "s", "dp", "ds", "ms", "mds", "mdp", "bak"})
        if (extension == QLatin1String(e))
            return true;
    return false;
}

// "<8 digits>~commit", and the journals of the version before (":commit").
bool isMeasurementJournalName(const QString &name)
{
    if (name.size() <= 8 || !isDigits(QStringView(name).left(8)))
        return false;
    const QString base = name.left(8);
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
    return name.compare(QLatin1String("q28"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("q28.bak"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("costanti"), Qt::CaseInsensitive) == 0
           || isMeasurementFileName(name) || isMeasurementJournalName(name)
           || isReportScratchName(name);
}

bool isProgramFolderName(const QString &name)
{
    if (name.compare(QLatin1String("int.txt"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("temp.txt"), Qt::CaseInsensitive) == 0
        || isReportScratchName(name))
        return true;
    // What a PDF is drawn into is named after the PDF, whatever name the
    // operator gave a print to a file.
    if (endsIn(name, QLatin1String(".drawing")))
        return isValidArchiveName(name.chopped(8));
    return endsIn(name, QLatin1String(".pdf")) && isValidArchiveName(name);
}

bool isSettingsName(const QString &name)
{
    static const QRegularExpression settings(
        QStringLiteral("^[A-Za-z0-9._-]+-[0-9a-f]{12}\\.ini(\\.edit)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return settings.match(name).hasMatch();
}

} // namespace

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

QString reportScratchName(const QString &report)
{
    return report + kReportScratch;
}

bool isReportScratchName(const QString &name)
{
    return endsIn(name, kReportScratch) && NomeFileValido(name.chopped(kReportScratch.size()));
}
