#include "common/groupjournal.h"

#include "common/archivenames.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr QLatin1String kCommittedMark("committed files");
constexpr QLatin1String kPendingMark("files being written");
constexpr char kProofMark = ':';
const QByteArray kLineEnd("\r\n");
constexpr qsizetype kChecksumDigits = 8;

quint32 checksumOf(QByteArrayView bytes)
{
    return quint32(crc32_z(crc32_z(0, nullptr, 0),
                           reinterpret_cast<const Bytef *>(bytes.data()), z_size_t(bytes.size())));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether a proof's fields (the line without its ":") have the form the
// program writes, a size and a checksum, the size's sign allowed when
// `signedSize`.
bool hasProofForm(QByteArrayView fields, bool signedSize)
{
    const qsizetype blank = fields.indexOf(' ');
    if (blank < 0 || fields.size() - blank - 1 != kChecksumDigits)
        return false;
    QByteArrayView size = fields.first(blank);
    if (signedSize && size.startsWith('-'))
        size = size.sliced(1);
    return !size.isEmpty() && std::all_of(size.begin(), size.end(), isDigit)
           && std::all_of(fields.begin() + blank + 1, fields.end(), isHexDigit);
}

// The size and checksum of a well-formed proof (the line without its
// ":") into file; false for any other line.
bool readProof(QByteArrayView fields, JournalFile &file)
{
    if (!hasProofForm(fields, false))
        return false;
    const qsizetype blank = fields.indexOf(' ');
    bool sizeOk = false, sumOk = false;
    const qint64 size = fields.first(blank).toLongLong(&sizeOk);
    const quint32 sum = fields.sliced(blank + 1).toUInt(&sumOk, 16);
    if (!sizeOk || !sumOk)
        return false; // a size beyond any file's
    file.proved = true;
    file.size = size;
    file.checksum = sum;
    return true;
}

// The name a line holds, when it holds one a journal may name: no proof,
// and a name the archive takes.
bool readName(const QByteArray &line, QString *name)
{
    *name = QString::fromUtf8(line);
    return !line.startsWith(kProofMark) && isValidArchiveName(*name);
}

// The files of a journal's lines after its first, and how they are named.
void readFiles(const QList<QByteArray> &body, bool damaged, GroupJournal &journal)
{
    QString name;
    const bool anyProof = std::any_of(body.begin(), body.end(), [](const QByteArray &line) {
        return line.startsWith(kProofMark);
    });
    if (!anyProof) {
        // Names alone, as earlier versions wrote them; unless each proof
        // lost its ":".
        for (const QByteArray &line : body) {
            if (!hasProofForm(line, true) && readName(line, &name))
                journal.files.append({name});
            else
                damaged = true;
        }
        journal.form = damaged ? GroupJournal::Damaged : GroupJournal::Names;
        return;
    }
    // Each name, then its proof.
    for (qsizetype i = 0; i < body.size();) {
        if (!readName(body[i++], &name)) {
            damaged = true;
            continue;
        }
        JournalFile file{name};
        if (i < body.size() && body[i].startsWith(kProofMark)) {
            damaged = !readProof(QByteArrayView(body[i]).sliced(1), file) || damaged;
            ++i;
        } else {
            damaged = true;
            // A proof that lost its ":" stands in its place; a name there
            // is the next file's.
            if (i < body.size() && hasProofForm(body[i], true))
                ++i;
        }
        journal.files.append(file);
    }
    journal.form = damaged ? GroupJournal::Damaged : GroupJournal::Proved;
}

} // namespace

QByteArray journalFileLines(const QList<QPair<QString, QByteArrayView>> &files)
{
    QByteArray out;
    for (const auto &[name, bytes] : files) {
        out += name.toUtf8() + kLineEnd;
        out += kProofMark + QByteArray::number(bytes.size()) + ' '
               + QByteArray::number(checksumOf(bytes), 16).rightJustified(kChecksumDigits, '0')
               + kLineEnd;
    }
    return out;
}

QByteArray journalText(GroupJournal::Kind kind, const QByteArray &fileLines)
{
    const QLatin1String mark = kind == GroupJournal::Committed ? kCommittedMark : kPendingMark;
    return QByteArray(mark.data(), mark.size()) + kLineEnd + fileLines;
}

QByteArray committedMark()
{
    return QByteArray(kCommittedMark.data(), kCommittedMark.size());
}

GroupJournal readJournal(const QByteArray &bytes)
{
    GroupJournal journal;
    // A first line that a power cut cut short: the beginning of a mark.
    for (const QLatin1String mark : {kCommittedMark, kPendingMark}) {
        const QByteArray line = QByteArray(mark.data(), mark.size()) + kLineEnd;
        if (line.startsWith(bytes)) {
            journal.kind = GroupJournal::CutShort;
            return journal;
        }
    }
    QList<QByteArray> lines = bytes.split('\n');
    // After the last line end: nothing, as the program writes a journal,
    // or what a disk left of a line.
    const bool tail = !lines.takeLast().isEmpty();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.isEmpty())
        return journal;
    if (lines.first() == kCommittedMark)
        journal.kind = GroupJournal::Committed;
    else if (lines.first() == kPendingMark)
        journal.kind = GroupJournal::Pending;
    else
        return journal;
    readFiles(lines.mid(1), tail, journal);
    return journal;
}

bool fitsProof(const JournalFile &file, QByteArrayView bytes)
{
    return file.proved && bytes.size() == file.size && checksumOf(bytes) == file.checksum;
}
