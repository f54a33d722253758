/*
 * Builds and recognises the names of part files and commit journals under both marks, and decides
 * which names the archive accepts. markOf tries the current mark before the earlier one, through
 * before(), which needs the exact lower-case mark with at least one character ahead of it.
 * isPartFileName and isJournalFileName then require the text before the mark to be a valid archive
 * name. A part file of a journal is also accepted when the journal carries the same mark.
 * isValidArchiveName itself refuses any name ending in a current mark, in any letter case.
 */
#include "common/archivenames.h"

#include <QFileInfo>

namespace {
QLatin1String partMark(LeftoverMark mark)
{
    return mark == LeftoverMark::Current ? QLatin1String("~part") : QLatin1String(":part");
}

QLatin1String journalMark(LeftoverMark mark)
{
    return mark == LeftoverMark::Current ? QLatin1String("~commit") : QLatin1String(":commit");
}

// The name before the mark, when name ends with it exactly; empty otherwise.
QString before(const QString &name, QLatin1String mark)
{
    // The name must be longer than the mark, so "~part" alone gives the empty text, read by markOf
    // as no match; this comparison is case-sensitive.
    if (name.size() <= mark.size() || !name.endsWith(mark))
        return QString();
    return name.left(name.size() - mark.size());
}

// The mark a name ends with, of the two versions, and the name before it.
bool markOf(const QString &name, QLatin1String (*markFor)(LeftoverMark), LeftoverMark *mark,
            QString *base)
{
    for (const LeftoverMark m : {LeftoverMark::Current, LeftoverMark::Earlier}) {
        const QString b = before(name, markFor(m));
        if (!b.isEmpty()) {
            *mark = m;
            *base = b;
            return true;
        }
    }
    return false;
}
} // namespace

bool isValidArchiveName(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // blank stays true only while every character is whitespace, so the empty name is refused too.
    bool blank = true;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Control characters 0 to 31 and DEL.
        if (u < 32 || u == 127)
            return false;
        switch (u) {
        case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return false;
        default:
            break;
        }
        blank = blank && c.isSpace();
    }
    // The marks of the program's own writes.
    return !blank && !endsWithLeftoverMark(name);
}

QString partFileName(const QString &name, LeftoverMark mark)
{
    return name + partMark(mark);
}

QString partFilePath(const QString &path)
{
    const QFileInfo info(path);
    // For a bare file name, QFileInfo::path() is ".", so "a.s" gives "./a.s~part".
    return info.path() + QLatin1Char('/') + partFileName(info.fileName());
}

bool isPartFileName(const QString &name, QString *target, LeftoverMark *mark)
{
    LeftoverMark m;
    QString file;
    if (!markOf(name, partMark, &m, &file))
        return false;
    // The part file of a journal is one too: the journal is written safely.
    LeftoverMark journal;
    // "x~commit~part" passes: "x~commit" is no valid archive name, but it is a journal whose mark
    // is Current, like the part mark. "x:commit~part" is refused, since the journal's mark is
    // Earlier and the part mark is Current.
    if (!isValidArchiveName(file) && !(isJournalFileName(file, &journal) && journal == m))
        return false;
    if (target)
        *target = file;
    if (mark)
        *mark = m;
    return true;
}

QString journalFileName(const QString &base, LeftoverMark mark)
{
    return base + journalMark(mark);
}

bool isJournalFileName(const QString &name, LeftoverMark *mark)
{
    LeftoverMark m;
    QString base;
    if (!markOf(name, journalMark, &m, &base) || !isValidArchiveName(base))
        return false;
    if (mark)
        *mark = m;
    return true;
}

bool endsWithLeftoverMark(const QString &name)
{
    // Only the current marks are checked here; a name ending in ":part" or ":commit" is already
    // refused for its colon.
    return name.endsWith(partMark(LeftoverMark::Current), Qt::CaseInsensitive)
           || name.endsWith(journalMark(LeftoverMark::Current), Qt::CaseInsensitive);
}
