#include "pdfsupport.h"

#include "platform/commondialog.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

PdfProgramPrinter::PdfProgramPrinter()
    : format_(programPrinter().outputFormat()), name_(programPrinter().outputFileName())
{
    programPrinter().setOutputFileName(QString());
    programPrinter().setOutputFormat(QPrinter::PdfFormat);
}

PdfProgramPrinter::~PdfProgramPrinter()
{
    programPrinter().setOutputFileName(name_);
    programPrinter().setOutputFormat(format_);
}

namespace pdfwords {

QList<Word> read(const QString &path, int *pages)
{
    constexpr double PointsPerCm = 72.0 / 2.54;
    constexpr double MarginCm = 0.5;
    if (pages)
        *pages = 0;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << "pdftotext" << path << process.readAllStandardError();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const auto cm = [](const QString &points) { return points.toDouble() / PointsPerCm - MarginCm; };
    QList<Word> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words << Word{page, cm(m.captured(1)), cm(m.captured(2)), cm(m.captured(3)),
                      cm(m.captured(4)), m.captured(5)};
    }
    if (pages)
        *pages = page;
    return words;
}

const Word *find(const QList<Word> &words, const QString &text)
{
    for (const Word &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

bool has(const QList<Word> &words, const QString &text, double x, double y, double tolerance)
{
    for (const Word &w : words)
        if (w.page == 1 && w.text == text && qAbs(w.x - x) < tolerance && qAbs(w.y - y) < tolerance)
            return true;
    return false;
}

QString where(const QList<Word> &words, const QString &text)
{
    QStringList found;
    for (const Word &w : words)
        if (w.text == text)
            found << QStringLiteral("p%1 (%2..%3, %4)").arg(w.page).arg(w.x).arg(w.right).arg(w.y);
    return text + QStringLiteral(" at ")
           + (found.isEmpty() ? QStringLiteral("nowhere") : found.join(QStringLiteral(", ")));
}

} // namespace pdfwords
