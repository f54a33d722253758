/*
 * Works out the trees a power cut may leave in the program folder and checks that the program's
 * start brings each one to an acceptable state. The program's file steps, recorded by
 * SafeWriteSeam, are replayed on Disk over the tree the folder held before; each change of names
 * is logged, along with each file's bytes as written and as last fsynced. At a chosen moment, cut
 * lists the trees that a loss of power may leave, both with name changes lost (unordered model:
 * only changes covered by a sync of their folder last; ordered model: changes up to the last
 * folder sync last, and of the rest only a leading run) and with unsynced files cut short.
 * judgeEach lays each tree in the folder, runs the start, reads the folder back and lets judge
 * compare it with Rules. VersionBefore writes files through a journal, reporting each step as the
 * program does.
 */
#include "powercut.h"

#include "archive/archivetree.h"
#include "common/folderlisting.h"
#include "common/impostazioni.h"
#include "common/paths.h"
#include "common/safewrite.h"
#include "shell/startupfolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <random>

#include <unistd.h>

using Step = SafeWriteSeam::Step;

namespace PowerCut {

Tree treeBelow(const QString &folder)
{
    // Keys are paths relative to the folder. A folder that holds nothing is keyed with a trailing
    // "/" and empty bytes; a folder that holds anything shows only through the paths below it. A
    // file that cannot be opened holds the bytes "<unread>".
    Tree tree;
    const QDir root(folder);
    QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString path = all.next();
        const QFileInfo info(path);
        const QString rel = root.relativeFilePath(path);
        // A link to a folder is not followed as a folder; it is read as a file.
        if (info.isDir() && !info.isSymLink()) {
            if (QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                                   | QDir::NoDotAndDotDot))
                tree.insert(rel + QLatin1Char('/'), QByteArray());
        } else {
            QFile f(path);
            tree.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unread>"));
        }
    }
    return tree;
}

namespace {
// Every folder a tree holds, those its files stand in included.
QSet<QString> foldersOf(const Tree &tree)
{
    QSet<QString> folders;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const bool folder = it.key().endsWith(QLatin1Char('/'));
        // For "a/b/c.csv" this gives "a/b" and then "a"; the path of "a" is ".", which ends the
        // loop. A key "x/" gives "x" itself.
        QString path = folder ? it.key().chopped(1) : QFileInfo(it.key()).path();
        for (; !path.isEmpty() && path != QLatin1String("."); path = QFileInfo(path).path())
            folders.insert(path);
    }
    return folders;
}

QStringList byLength(const QSet<QString> &paths, bool longestFirst)
{
    // A folder's path is always longer than the paths of the folders it stands in, so longest
    // first removes inner folders before outer ones, and shortest first makes outer folders before
    // inner ones.
    QStringList out = paths.values();
    std::sort(out.begin(), out.end(), [longestFirst](const QString &a, const QString &b) {
        return longestFirst ? a.size() > b.size() : a.size() < b.size();
    });
    return out;
}

// Makes folder, which holds `now`, hold tree: only what differs is
// touched.
void layOver(const QString &folder, const Tree &tree, const Tree &now)
{
    // Order matters: unwanted files go first, so a file standing where a folder is wanted does not
    // block mkpath. Unwanted folders go before any write, so a file can take the place of a
    // folder. Folders are made before the files that go in them are written.
    const QDir root(folder);
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!it.key().endsWith(QLatin1Char('/')) && !tree.contains(it.key()))
            QVERIFY2(QFile::remove(root.filePath(it.key())), qPrintable(it.key()));
    const QSet<QString> want = foldersOf(tree), have = foldersOf(now);
    for (const QString &gone : byLength(have - want, true))
        QDir(root.filePath(gone)).removeRecursively();
    for (const QString &made : byLength(want - have, false))
        QVERIFY2(root.mkpath(made), qPrintable(made));
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        // Files that already hold the wanted bytes are not written again.
        if (it.key().endsWith(QLatin1Char('/'))
            || (now.contains(it.key()) && now.value(it.key()) == it.value()))
            continue;
        QFile f(root.filePath(it.key()));
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(it.key()));
        QCOMPARE(f.write(it.value()), it.value().size());
    }
}
} // namespace

void lay(const QString &folder, const Tree &tree)
{
    // The folder's present content is read first, so that only the differences are laid.
    layOver(folder, tree, treeBelow(folder));
}

namespace {

// A file or a folder of the model disk.
struct Inode {
    // One slot in Disk's inodes_, found by its index there; a name is mapped to that index.
    bool folder = false;
    QByteArray data;    // as the program sees it
    QByteArray synced;  // as its last fsync left it on the disk
    bool dirty = false; // written since
    QMap<QString, int> names; // a folder's, as the program sees them
    // leave starts from first and applies the kept changes in order, so a lost change never shows
    // in a cut state.
    QMap<QString, int> first; // a folder's, as they stood before the first step
};

Inode aFolder()
{
    Inode folder;
    folder.folder = true;
    return folder;
}

// A change of a folder's names: `name` made to stand for an inode, or
// removed (-1); a rename takes `from` away in the same change.
struct NameChange {
    int folder;
    QString name;
    int inode;
    QString from;
    QString what; // for the state's description
};

class Disk {
public:
    // Inode 0 is the root folder. Every inode built from `before` counts as synced and not dirty,
    // and it enters both names and first.
    Disk(const QString &root, const Tree &before) : root_(QDir::cleanPath(root))
    {
        inodes_.append(aFolder());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const bool folder = it.key().endsWith(QLatin1Char('/'));
            // All parts but the last become folders; the last is a folder only when the key ends
            // in "/".
            const QStringList parts = QDir::cleanPath(it.key()).split(QLatin1Char('/'));
            int at = 0;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                const bool last = i == parts.size() - 1;
                int next = inodes_[at].names.value(parts[i], -1);
                if (next < 0) {
                    next = int(inodes_.size());
                    Inode made = !last || folder ? aFolder() : Inode();
                    if (!made.folder)
                        made.data = made.synced = it.value();
                    inodes_.append(made);
                    inodes_[at].names.insert(parts[i], next);
                    inodes_[at].first.insert(parts[i], next);
                }
                at = next;
            }
        }
        // One entry per inode, indexed by inode number; 0 means no change of that folder lasts
        // yet.
        syncedUpTo_.fill(0, inodes_.size());
    }

    // Replays one step as the program saw it; false when its path is not
    // explained.
    bool replay(const SafeWriteSeam::DoneStep &step)
    {
        // Returns false for a path the model cannot place; the caller then fails the test.
        switch (step.step) {
        case Step::Open: {
            const auto [folder, name] = place(step.path);
            if (folder < 0)
                return false;
            // Opening an existing name models a truncation: its bytes are cleared and marked
            // unsynced, but no name change is logged.
            const int there = inodes_[folder].names.value(name, -1);
            if (there >= 0) {
                inodes_[there].data.clear();
                inodes_[there].dirty = true;
                return true;
            }
            Inode made;
            made.dirty = true;
            return change(folder, name, add(made), {}, QStringLiteral("make ") + name);
        }
        case Step::Write:
        case Step::Fsync: {
            const int file = find(step.path);
            if (file < 0 || inodes_[file].folder)
                return false;
            if (step.step == Step::Write) {
                // Writes append, so the bytes of a file are the concatenation of its writes since
                // it was opened.
                inodes_[file].data += step.bytes;
                inodes_[file].dirty = true;
            } else {
                // An fsync makes the present bytes what a cut leaves if the file is not whole.
                inodes_[file].synced = inodes_[file].data;
                inodes_[file].dirty = false;
            }
            return true;
        }
        case Step::Close:
            return find(step.path) >= 0;
        case Step::Rename:
        case Step::Link: {
            const auto [folder, name] = place(step.path);
            const auto [toFolder, to] = place(step.to);
            const int inode = folder < 0 ? -1 : inodes_[folder].names.value(name, -1);
            // A rename or link is explained only within one folder; a move to another folder is
            // not modelled.
            if (inode < 0 || toFolder != folder)
                return false;
            const bool rename = step.step == Step::Rename;
            return change(folder, to, inode, rename ? name : QString(),
                          (rename ? QStringLiteral("rename ") : QStringLiteral("link ")) + name
                              + QStringLiteral(" -> ") + to);
        }
        case Step::Remove:
        case Step::RemoveFolder: {
            const auto [folder, name] = place(step.path);
            if (folder < 0 || !inodes_[folder].names.contains(name))
                return false;
            return change(folder, name, -1, {}, QStringLiteral("remove ") + name);
        }
        case Step::MakeFolder: {
            const auto [folder, name] = place(step.path);
            if (folder < 0 || inodes_[folder].names.contains(name))
                return false;
            // Making a folder fails when the name is already taken.
            return change(folder, name, add(aFolder()), {}, QStringLiteral("make folder ") + name);
        }
        case Step::SyncFolder: {
            const int folder = find(step.path);
            if (folder < 0 || !inodes_[folder].folder)
                return false;
            // A folder sync makes every change logged so far last: for the unordered model only in
            // that folder, and for the ordered model across all folders.
            syncedUpTo_[folder] = int(changes_.size());
            syncedAll_ = int(changes_.size());
            return true;
        }
        default:
            // Any other kind of step is not explained.
            return false;
        }
    }

    // The states a power cut now may leave, added to `out` when new.
    void cut(Model model, const QString &moment, QList<State> &out, QSet<QByteArray> &seen) const
    {
        // Only changes that may still be lost take part; the others are always kept.
        QList<int> pending;
        for (int j = 0; j < changes_.size(); ++j)
            if (!lasts(j, model))
                pending << j;
        QList<QList<bool>> ways; // kept or lost, for each pending change
        const qsizetype n = pending.size();
        // Ordered: a leading run of the pending changes is kept. With n = 3 that gives four ways:
        // none, the first, the first two, and all three.
        if (model == Model::Ordered) {
            for (qsizetype kept = 0; kept <= n; ++kept) {
                QList<bool> way(n, false);
                for (qsizetype i = 0; i < kept; ++i)
                    way[i] = true;
                ways << way;
            }
        } else if (n <= kEveryWayUpTo) {
            for (quint32 bits = 0; bits < (1U << n); ++bits) {
                QList<bool> way(n);
                for (qsizetype i = 0; i < n; ++i)
                    way[i] = (bits >> i) & 1U;
                ways << way;
            }
        } else {
            // Beyond that: all lost, all kept, each one kept alone, each one lost alone, and
            // kDrawn random ways, so 2 + 2n + 24 in all. Repeated trees are dropped in leave.
            ways << QList<bool>(n, false) << QList<bool>(n, true);
            for (qsizetype i = 0; i < n; ++i) {
                QList<bool> alone(n, false), allBut(n, true);
                alone[i] = true;
                allBut[i] = false;
                ways << alone << allBut;
            }
            // The seed depends only on the change counts, so the same steps draw the same ways on
            // every run.
            std::mt19937 random(quint32(kSeed + changes_.size() * 7919 + n));
            for (int k = 0; k < kDrawn; ++k) {
                QList<bool> way(n);
                for (qsizetype i = 0; i < n; ++i)
                    way[i] = random() & 1U;
                ways << way;
            }
        }
        for (const QList<bool> &way : ways) {
            // Changes that are not pending stay kept.
            QList<bool> kept(changes_.size(), true);
            QStringList lost;
            for (qsizetype i = 0; i < n; ++i) {
                kept[pending[i]] = way[i];
                if (!way[i])
                    lost << changes_[pending[i]].what;
            }
            leave(kept, moment, lost, out, seen);
        }
    }

private:
    static constexpr int kEveryWayUpTo = 6;
    static constexpr int kDrawn = 24;
    static constexpr quint32 kSeed = 20261214;

    int add(const Inode &inode)
    {
        inodes_.append(inode);
        syncedUpTo_.append(0);
        return int(inodes_.size() - 1);
    }

    bool change(int folder, const QString &name, int inode, const QString &from, const QString &what)
    {
        changes_.append({folder, name, inode, from, what});
        if (!from.isEmpty())
            inodes_[folder].names.remove(from);
        if (inode < 0)
            inodes_[folder].names.remove(name);
        else
            inodes_[folder].names.insert(name, inode);
        return true;
    }

    bool lasts(int j, Model model) const
    {
        // Ordered: the changes before the last sync of any folder last. Unordered: a change lasts
        // only if its own folder was synced after it.
        return model == Model::Ordered ? j < syncedAll_ : j < syncedUpTo_[changes_[j].folder];
    }

    int find(const QString &path) const
    {
        // A path outside the root gives -1, as does a path whose parts name nothing or go through
        // a file. For root "/p", the path "/p/a/b" walks "a" and then "b".
        const QString clean = QDir::cleanPath(path);
        if (clean == root_)
            return 0;
        if (!clean.startsWith(root_ + QLatin1Char('/')))
            return -1;
        int at = 0;
        for (const QString &part : clean.mid(root_.size() + 1).split(QLatin1Char('/'))) {
            if (at < 0 || !inodes_[at].folder)
                return -1;
            at = inodes_[at].names.value(part, -1);
        }
        return at;
    }

    // The folder a path's last name stands in, and that name.
    std::pair<int, QString> place(const QString &path) const
    {
        const QString clean = QDir::cleanPath(path);
        const int folder = find(QFileInfo(clean).path());
        if (folder < 0 || !inodes_[folder].folder)
            return {-1, QString()};
        return {folder, QFileInfo(clean).fileName()};
    }

    // The tree the kept changes leave, for each way the files not synced
    // may have come out.
    void leave(const QList<bool> &kept, const QString &moment, const QStringList &lost,
               QList<State> &out, QSet<QByteArray> &seen) const
    {
        // Rebuilt from the names before the first step, so the present names, which hold every
        // change, are not used.
        QList<QMap<QString, int>> names(inodes_.size());
        for (qsizetype i = 0; i < inodes_.size(); ++i)
            names[i] = inodes_[i].first;
        for (qsizetype j = 0; j < changes_.size(); ++j) {
            if (!kept[j])
                continue;
            const NameChange &c = changes_[j];
            if (!c.from.isEmpty())
                names[c.folder].remove(c.from);
            if (c.inode < 0)
                names[c.folder].remove(c.name);
            else
                names[c.folder].insert(c.name, c.inode);
        }
        // What stands below the folder, and the files whose bytes are not
        // all on the disk.
        QList<std::pair<QString, int>> files;
        Tree shape;
        QList<int> unsure;
        std::function<void(int, const QString &, int)> walk = [&](int folder, const QString &at,
                                                                 int depth) {
            // An empty folder, except the root, shows in the tree as its path with "/", the way
            // treeBelow keys it.
            if (names[folder].isEmpty() && !at.isEmpty())
                shape.insert(at + QLatin1Char('/'), QByteArray());
            for (auto it = names[folder].cbegin(); it != names[folder].cend(); ++it) {
                const QString path = at.isEmpty() ? it.key() : at + QLatin1Char('/') + it.key();
                const Inode &inode = inodes_[it.value()];
                if (inode.folder) {
                    // The walk goes no deeper than 16 folders.
                    if (depth < 16)
                        walk(it.value(), path, depth + 1);
                } else {
                    files << std::pair{path, it.value()};
                    // A file is unsure when it was written after its last fsync; a file reached by
                    // two names is listed only once.
                    if (inode.dirty && !unsure.contains(it.value()))
                        unsure << it.value();
                }
            }
        };
        walk(0, QString(), 0);
        // Each file not synced: as its last fsync left it, empty, cut short
        // (within its first line, in its middle, before its last byte) or
        // whole; all of them whole, or one of them not.
        QList<QMap<int, QByteArray>> contents{{}};
        for (const int i : unsure) {
            const QByteArray &data = inodes_[i].data;
            // For data "abcdef" with nothing synced: the empty and synced ways are both "", the
            // first 8 bytes equal the data and are skipped, and the half and all-but-one ways give
            // "abc" and "abcde". That makes three variants.
            const QList<QByteArray> ways{inodes_[i].synced, QByteArray(), data.left(8),
                                         data.left(data.size() / 2), data.left(data.size() - 1)};
            QList<QByteArray> taken;
            for (const QByteArray &way : ways) {
                if (way == data || taken.contains(way))
                    continue;
                taken << way;
                contents << QMap<int, QByteArray>{{i, way}};
            }
        }
        for (const QMap<int, QByteArray> &content : contents) {
            Tree tree = shape;
            QStringList shortFiles;
            for (const auto &[path, i] : files) {
                // Files with no variant in this content keep their present bytes.
                tree.insert(path, content.value(i, inodes_[i].data));
                if (content.contains(i))
                    shortFiles << QStringLiteral("%1 holds %2 of %3 bytes")
                                      .arg(path)
                                      .arg(content.value(i).size())
                                      .arg(inodes_[i].data.size());
            }
            // Each entry adds its path, its length and its bytes, with the length marking where
            // the bytes end so that no two trees share a key. seen is shared by every cut of a
            // run, so a tree is reported once, under the first moment that left it.
            QByteArray key;
            for (auto it = tree.cbegin(); it != tree.cend(); ++it)
                key += it.key().toUtf8() + '\0' + QByteArray::number(it.value().size()) + '\0'
                       + it.value();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            QString how = moment;
            if (!lost.isEmpty())
                how += QStringLiteral("; lost: ") + lost.join(QStringLiteral(", "));
            if (!shortFiles.isEmpty())
                how += QStringLiteral("; ") + shortFiles.join(QStringLiteral(", "));
            out << State{tree, how};
        }
    }

    QString root_;
    // Indexed by inode number; inode 0 is the root folder.
    QList<Inode> inodes_;
    // In the order replay logged them; a cut keeps or drops each one by its index.
    QList<NameChange> changes_;
    QList<int> syncedUpTo_; // by folder: its changes before this one last
    int syncedAll_ = 0;     // the ordered model: every change before this one lasts
};

QString stepText(const SafeWriteSeam::DoneStep &step)
{
    // Indexed by the integer value of Step; a value past the end of the table is written as
    // "step".
    static const char *const kinds[] = {"open",          "write", "fsync", "close",
                                        "rename",        "remove", "make folder",
                                        "remove folder", "list",  "link",  "sync folder"};
    const int k = int(step.step);
    QString text = k < int(std::size(kinds)) ? QString::fromLatin1(kinds[k]) : QStringLiteral("step");
    // Only file names are shown, to keep the description short.
    text += QLatin1Char(' ') + QFileInfo(step.path).fileName();
    if (!step.to.isEmpty())
        text += QStringLiteral(" -> ") + QFileInfo(step.to).fileName();
    return text;
}

// Step i replayed on disk; a step the disk cannot explain fails the test.
bool replayed(Disk &disk, const QList<SafeWriteSeam::DoneStep> &steps, qsizetype i)
{
    if (disk.replay(steps[i]))
        return true;
    // qFail records the failure at this place; false makes the callers return no states.
    QTest::qFail(qPrintable(QStringLiteral("step %1 not explained: %2 (%3)")
                                .arg(i + 1)
                                .arg(stepText(steps[i]), steps[i].path)),
                 __FILE__, __LINE__);
    return false;
}

} // namespace

void addModelRows()
{
    // Each test that uses these rows runs under both models.
    QTest::addColumn<Model>("model");
    QTest::newRow("unordered (FAT, exFAT, btrfs)") << Model::Unordered;
    QTest::newRow("ordered (ext4)") << Model::Ordered;
}

QString syncsIn(const QList<SafeWriteSeam::DoneStep> &steps, qsizetype from)
{
    // Counts from index `from` up to the end of the steps.
    int files = 0, folders = 0;
    for (qsizetype i = from; i < steps.size(); ++i) {
        files += steps[i].step == Step::Fsync ? 1 : 0;
        folders += steps[i].step == Step::SyncFolder ? 1 : 0;
    }
    return QStringLiteral("%1 fsyncs, %2 folder syncs").arg(files).arg(folders);
}

QList<State> statesAfterTheLast(const QString &folder, const Tree &before,
                                const QList<SafeWriteSeam::DoneStep> &steps, Model model)
{
    // Every step is replayed first, then a single cut; an unexplained step gives no states, with
    // the failure already recorded.
    Disk disk(folder, before);
    for (qsizetype i = 0; i < steps.size(); ++i)
        if (!replayed(disk, steps, i))
            return {};
    QList<State> out;
    QSet<QByteArray> seen;
    disk.cut(model, QStringLiteral("after the last step"), out, seen);
    return out;
}

QList<State> statesLeft(const QString &folder, const Tree &before,
                        const QList<SafeWriteSeam::DoneStep> &steps, Model model,
                        qsizetype firstCut)
{
    Disk disk(folder, before);
    QList<State> out;
    QSet<QByteArray> seen;
    // A cut before the first step is made only when firstCut is 0. After that, with firstCut 3 for
    // example, the cuts come after steps 3, 4 and onward.
    if (firstCut == 0)
        disk.cut(model, QStringLiteral("before the first step"), out, seen);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!replayed(disk, steps, i))
            return {};
        if (i + 1 >= firstCut)
            disk.cut(model,
                     QStringLiteral("after step %1 (%2)").arg(i + 1).arg(stepText(steps[i])), out,
                     seen);
    }
    return out;
}

namespace {
// Whether `after` holds at path what `version` does (both missing counts).
bool same(const Tree &after, const Tree &version, const QString &path)
{
    // A path missing from both trees counts as the same; a path present in only one never does.
    return after.contains(path) == version.contains(path)
           && after.value(path) == version.value(path);
}
} // namespace

QString judge(const Tree &after, const Rules &rules)
{
    // Gives an empty string when the tree passes, and otherwise the faults found, joined with ";
    // ".
    QStringList wrong;
    const int all = int(rules.versions.size());
    auto fromOne = [&](const QString &path, int from, int to) {
        for (int j = from; j < to; ++j)
            if (same(after, rules.versions[j], path))
                return true;
        return false;
    };
    // Paths from every version and from the tree found, sorted so that the faults come out in the
    // same order every run.
    QSet<QString> paths;
    for (const Tree &v : rules.versions)
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            paths.insert(it.key());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        paths.insert(it.key());
    QStringList sorted = paths.values();
    sorted.sort();
    for (const QString &path : sorted) {
        // A copy may be missing. If present, it must equal the file it copies in some version.
        if (rules.copies.contains(path)) {
            if (!after.contains(path))
                continue;
            const QString of = rules.copies.value(path);
            bool fits = false;
            for (const Tree &v : rules.versions)
                fits = fits || (v.contains(of) && v.value(of) == after.value(path));
            if (!fits)
                wrong << QStringLiteral("%1 (%2 bytes) is no copy of %3")
                             .arg(path)
                             .arg(after.value(path).size())
                             .arg(of);
            continue;
        }
        // Any other path must match one whole version, missing counting as a match, unless it is a
        // folder allowed to be empty.
        if (rules.emptyFolders.contains(path) || fromOne(path, 0, all))
            continue;
        if (!after.contains(path))
            wrong << path + QStringLiteral(" is gone");
        else
            wrong << QStringLiteral("%1 (%2 bytes) is neither whole nor old nor new")
                         .arg(path)
                         .arg(after.value(path).size());
    }
    // Versions before op are the old side and versions from op on are the new one; all the group's
    // files must come from one side. A file with equal bytes on both sides fits either.
    for (const Rules::Group &g : rules.groups) {
        bool allOld = true, allNew = true;
        for (const QString &f : g.files) {
            allOld = allOld && fromOne(f, 0, g.op);
            allNew = allNew && fromOne(f, g.op, all);
        }
        if (!allOld && !allNew)
            wrong << QStringLiteral("the files of write %1 come from both sides of it: %2")
                         .arg(g.op)
                         .arg(g.files.join(QStringLiteral(", ")));
    }
    for (const Rules::Order &o : rules.orders) {
        for (const QString &f : o.then) {
            // A file counts as changed only if it matches a version from op on and none before it;
            // `first` must then show op as well.
            const bool changed = fromOne(f, o.op, all) && !fromOne(f, 0, o.op);
            if (changed && !fromOne(o.first, o.op, all))
                wrong << QStringLiteral("%1 shows operation %2, and %3 does not")
                             .arg(f)
                             .arg(o.op)
                             .arg(o.first);
        }
    }
    return wrong.join(QStringLiteral("; "));
}

namespace {
// The start on the state laid, and what it left; what it said was
// damaged into *damaged.
Tree startOn(const QString &programFolder, const std::function<void()> &start,
             QStringList *damaged)
{
    // Reports from earlier runs are taken and dropped first, so only this start's damaged groups
    // are counted.
    SafeWriteSeam::reset();
    SafeWriteSeam::skipSyncs(true);
    takeDamagedGroups();
    start();
    for (const DamagedGroup &group : takeDamagedGroups())
        *damaged << QStringLiteral("the start says measurement %1 is damaged (%2)")
                        .arg(group.base, group.files.join(QStringLiteral(", ")));
    // The seam is reset again so that reading the folder back is not affected by it.
    SafeWriteSeam::reset();
    SafeWriteSeam::skipSyncs(true);
    return treeBelow(programFolder);
}

void note(Verdict &v, const State &state, const QString &wrong)
{
    // Every broken state is counted; only the first five descriptions are kept. POWERCUT_DUMP
    // prints each one as it is found.
    ++v.broken;
    if (qEnvironmentVariableIsSet("POWERCUT_DUMP"))
        qInfo("%s\n    %s", qPrintable(state.how), qPrintable(wrong));
    if (v.first.size() < 5)
        v.first << state.how + QStringLiteral(":\n    ") + wrong;
}
} // namespace

namespace {
// Each state laid, started on and judged; the states whose start changed
// anything into *busy.
Verdict judgeAll(const QString &programFolder, const QList<State> &states, const Rules &rules,
                 const std::function<void()> &start, QList<const State *> *busy)
{
    Verdict v;
    // `now` always holds what the folder holds, so layOver changes only what differs from one
    // state to the next.
    Tree now = treeBelow(programFolder);
    for (const State &state : states) {
        layOver(programFolder, state.tree, now);
        ++v.states;
        QStringList wrong;
        now = startOn(programFolder, start, &wrong);
        // A state is busy when the start changed anything in it; the pointers point into `states`,
        // which the caller keeps alive.
        if (busy && now != state.tree)
            *busy << &state;
        if (const QString broken = judge(now, rules); !broken.isEmpty())
            wrong.prepend(broken);
        if (!wrong.isEmpty())
            note(v, state, wrong.join(QStringLiteral("; ")));
    }
    return v;
}
} // namespace

Verdict judgeEach(const QString &programFolder, const QList<State> &states, const Rules &rules,
                  const std::function<void()> &start)
{
    return judgeAll(programFolder, states, rules, start, nullptr);
}

Verdict judgeEachWithCutStarts(const QString &programFolder, const QList<State> &states,
                               const Rules &rules, const std::function<void()> &start, Model model,
                               int startsCut)
{
    QList<const State *> busy;
    Verdict v = judgeAll(programFolder, states, rules, start, &busy);
    // A sample of the states whose start does anything, spread over them
    // all: each start recorded, and cut at every moment.
    const qsizetype every = std::max<qsizetype>(1, busy.size() / std::max(1, startsCut));
    for (qsizetype i = 0; i < busy.size(); i += every) {
        const State &state = *busy[i];
        // The state is laid afresh, since the first round left the folder as the start made it.
        lay(programFolder, state.tree);
        SafeWriteSeam::reset();
        SafeWriteSeam::skipSyncs(true);
        SafeWriteSeam::recordSteps(true);
        start();
        const QList<SafeWriteSeam::DoneStep> steps = SafeWriteSeam::recordedSteps();
        SafeWriteSeam::reset();
        SafeWriteSeam::skipSyncs(true);
        // Cut from the state this start began with, at every moment of its recorded steps.
        QList<State> cuts = statesLeft(programFolder, state.tree, steps, model);
        for (State &cut : cuts)
            cut.how = state.how + QStringLiteral("; the start cut ") + cut.how;
        // The cut states are judged by the same rules and the same start; their counts are added,
        // and v.first stays at five entries at most.
        const Verdict more = judgeAll(programFolder, cuts, rules, start, nullptr);
        v.states += more.states;
        v.broken += more.broken;
        for (const QString &first : more.first)
            if (v.first.size() < 5)
                v.first << first;
    }
    return v;
}

namespace VersionBefore {
namespace {
// One step on the disk, recorded as the program's steps are.
void done(Step step, const QString &path, const QString &to = {}, const QByteArray &bytes = {})
{
    fileSeamDone(step, path, to, bytes);
}

void writeSynced(const QString &path, const QByteArray &bytes)
{
    // Each step is reported after it has been done on disk, in the order open, write, fsync,
    // close, so a replay sees the bytes as synced.
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    done(Step::Open, path);
    QCOMPARE(f.write(bytes), bytes.size());
    done(Step::Write, path, {}, bytes);
    f.close();
    done(Step::Fsync, path);
    done(Step::Close, path);
}

void rename(const QString &from, const QString &to)
{
    // Any file with the target name is removed first, since QFile::rename does not replace an
    // existing file; a single Rename step is reported.
    QFile::remove(to);
    QVERIFY2(QFile::rename(from, to), qPrintable(from));
    done(Step::Rename, from, to);
}
} // namespace

void writeGroup(const QString &journal, const QList<FileContent> &files)
{
    // The journal lists file names only, one per CRLF-ended line.
    QByteArray names;
    for (const FileContent &f : files)
        names += QFileInfo(f.path).fileName().toUtf8() + "\r\n";
    // The order is: journal announced, each new file written in full beside its target, commit
    // written and renamed over the journal, files renamed into place, folder synced, journal
    // removed. The removal comes after the sync, so a cut may leave it undone.
    writeSynced(journal, "files being written\r\n" + names);
    for (const FileContent &f : files)
        writeSynced(f.path + QStringLiteral("~part"), f.bytes);
    writeSynced(journal + QStringLiteral("~part"), "committed files\r\n" + names);
    rename(journal + QStringLiteral("~part"), journal);
    for (const FileContent &f : files)
        rename(f.path + QStringLiteral("~part"), f.path);
    done(Step::SyncFolder, QFileInfo(journal).absolutePath());
    remove(journal);
}

void link(const QString &from, const QString &to)
{
    // A hard link made with POSIX link(), reported as one Link step.
    QVERIFY2(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0,
             qPrintable(to));
    done(Step::Link, from, to);
}

void remove(const QString &path)
{
    QVERIFY2(QFile::remove(path), qPrintable(path));
    done(Step::Remove, path);
}
} // namespace VersionBefore

void startAndOpenEveryPipe(const QString &programFolder)
{
    // Interrupted writes are cleared for the whole program folder first; then every pipe's
    // measurement folder in every zone is listed, and the interrupted writes found there are
    // finished as archive writes.
    clearInterruptedWrites(programFolder, settingsAppName());
    for (const QString &zone : ArchiveTree::zones()) {
        for (const QString &pipe : ArchiveTree::pipes(zone)) {
            FolderListing listing(DirMisure(zone, pipe));
            if (hasInterruptedWrites(listing))
                finishInterruptedWritesIn(listing, WrittenFolder::Archive);
        }
    }
}

} // namespace PowerCut
