#include "common/groupjournal.h"

#include <zlib.h>

namespace {

constexpr QLatin1String kCommittedMark("committed files");
constexpr QLatin1String kPendingMark("files being written");
constexpr char kProofMark = ':';
const QByteArray kLineEnd("\r\n");

quint32 checksumOf(QByteArrayView bytes)
{
    return quint32(crc32_z(crc32_z(0, nullptr, 0),
                           reinterpret_cast<const Bytef *>(bytes.data()), z_size_t(bytes.size())));
}

// The size and checksum of a proof line (without its ":"), or false.
bool readProof(QByteArrayView line, JournalFile &file)
{
    const qsizetype blank = line.indexOf(' ');
    if (blank <= 0 || line.size() - blank - 1 != 8)
        return false;
    bool sizeOk = false, sumOk = false;
    const qint64 size = line.first(blank).toLongLong(&sizeOk);
    const quint32 sum = line.sliced(blank + 1).toUInt(&sumOk, 16);
    if (!sizeOk || !sumOk || size < 0)
        return false;
    file.proved = true;
    file.size = size;
    file.checksum = sum;
    return true;
}

} // namespace

bool GroupJournal::proved() const
{
    if (files.isEmpty())
        return false;
    for (const JournalFile &f : files)
        if (!f.proved)
            return false;
    return true;
}

QByteArray journalFileLines(const QList<QPair<QString, QByteArrayView>> &files)
{
    QByteArray out;
    for (const auto &[name, bytes] : files) {
        out += name.toUtf8() + kLineEnd;
        out += kProofMark + QByteArray::number(bytes.size()) + ' '
               + QByteArray::number(checksumOf(bytes), 16).rightJustified(8, '0') + kLineEnd;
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
    lines.removeLast(); // after the last line end: nothing, or a line cut short
    bool first = true;
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (first) {
            first = false;
            if (line == kCommittedMark)
                journal.kind = GroupJournal::Committed;
            else if (line == kPendingMark)
                journal.kind = GroupJournal::Pending;
            else
                return journal;
            continue;
        }
        if (line.startsWith(kProofMark)) {
            if (!journal.files.isEmpty() && !journal.files.last().proved)
                readProof(QByteArrayView(line).sliced(1), journal.files.last());
            continue;
        }
        journal.files.append({QString::fromUtf8(line)});
    }
    return journal;
}

bool fitsProof(const JournalFile &file, QByteArrayView bytes)
{
    return file.proved && bytes.size() == file.size && checksumOf(bytes) == file.checksum;
}
