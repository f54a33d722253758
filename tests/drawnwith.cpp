/*
 * Writes and checks the line that opens a drawing record: drawnWith names the running Qt and, for
 * each requested font, the family this machine resolves and the version read from its name table;
 * recordDrawnWith reads a record's first line, and drawnElsewhere compares it with drawnWith's
 * output.
 */
#include "drawnwith.h"

#include "testsupport.h"

#include <QFontInfo>
#include <QRawFont>
#include <QtEndian>

namespace {

constexpr QLatin1StringView Opening("drawn with ");

// The version a font file gives itself (the fifth name of its name table),
// empty where it gives none.
QString versionOf(const QFont &font)
{
    const QByteArray table = QRawFont::fromFont(font).fontTable("name");
    // Reads a big-endian 16-bit value at a byte offset, or 0 past the table's end, so a font with
    // no name table yields a count of 0 and an empty version.
    const auto word = [&table](qsizetype at) -> int {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
    };
    const int count = word(2);
    const int strings = word(4);
    constexpr int VersionName = 5;
    for (int i = 0; i < count; ++i) {
        // Name records follow a 6-byte header and take 12 bytes each, so record 2 starts at byte
        // 30; its name id is at +6, its length at +8 and its offset from the strings area at +10.
        const qsizetype record = 6 + 12 * qsizetype(i);
        if (word(record + 6) != VersionName)
            continue;
        const QByteArray text = table.mid(strings + word(record + 10), word(record + 8));
        const int platform = word(record);
        if (platform == 1) // Macintosh: one byte a letter
            return QString::fromLatin1(text);
        QString version; // Unicode and Windows: UTF-16, big end first
        for (qsizetype at = 0; at + 1 < text.size(); at += 2)
            version += QChar(qFromBigEndian<quint16>(text.constData() + at));
        return version;
    }
    return {};
}

} // namespace

QString drawnWith(const QStringList &fonts)
{
    QStringList parts{QStringLiteral("Qt ") + QString::fromLatin1(qVersion())};
    for (const QString &asked : fonts) {
        const QFont font(asked);
        parts << QStringLiteral("%1: %2 %3").arg(asked, QFontInfo(font).family(), versionOf(font));
    }
    return Opening + parts.join(QStringLiteral("; "));
}

QString recordDrawnWith(const QString &path)
{
    const QByteArray bytes = readFileAt(path);
    // With no newline indexOf gives -1, and left takes the whole file.
    const QString first = QString::fromUtf8(bytes.left(bytes.indexOf('\n')));
    return first.startsWith(Opening) ? first : QString();
}

QString drawnElsewhere(const QString &record, const QString &now)
{
    if (record == now)
        return {};
    return QStringLiteral("the record was %1 and this run is %2: its positions hold for what it "
                          "names; write it again to hold these (README, Checks for developers)")
        .arg(record, now);
}
