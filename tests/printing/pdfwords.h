#pragma once
// The words of a PDF with their boxes, read with pdftotext -bbox, in
// centimetres from the top-left of the printable area of makePdfPrinter()
// (A4, 5 mm margins).
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdfwords {

struct Word {
    int page = 0;
    double x = 0; // left edge
    double y = 0; // top edge
    QString text;
};

inline QList<Word> read(const QString &path, int *pages = nullptr)
{
    constexpr double PointsPerCm = 72.0 / 2.54;
    constexpr double MarginCm = 0.5;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QList<Word> words;
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return words;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words << Word{page, m.captured(1).toDouble() / PointsPerCm - MarginCm,
                      m.captured(2).toDouble() / PointsPerCm - MarginCm, m.captured(3)};
    }
    if (pages)
        *pages = page;
    return words;
}

// Whether `text` stands on page 1 with its top-left corner within
// `tolerance` cm of (x, y).
inline bool has(const QList<Word> &words, const QString &text, double x, double y,
                double tolerance = 0.1)
{
    for (const Word &w : words)
        if (w.page == 1 && w.text == text && qAbs(w.x - x) < tolerance && qAbs(w.y - y) < tolerance)
            return true;
    return false;
}

inline QString where(const QList<Word> &words, const QString &text)
{
    QStringList found;
    for (const Word &w : words)
        if (w.text == text)
            found << QStringLiteral("p%1 (%2, %3)").arg(w.page).arg(w.x).arg(w.y);
    return text + QStringLiteral(" at ") + (found.isEmpty() ? QStringLiteral("nowhere") : found.join(QStringLiteral(", ")));
}

} // namespace pdfwords

#define VERIFY_PDF_WORD(words, text, x, y)                                                        \
    QVERIFY2(pdfwords::has(words, QStringLiteral(text), x, y),                                    \
             qPrintable(pdfwords::where(words, QStringLiteral(text))))
