// Writing files safely: a write that fails at any step, or a program
// killed at any step, leaves every file old or new, never short, and the
// next use of the folder clears what was left.
#include "testmain.h"
#include "smalldisk.h"
#include "testsupport.h"

#include "common/errors.h"
#include "common/fixedrecordfile.h"
#include "common/folderlisting.h"
#include "common/archivenames.h"
#include "common/safewrite.h"
#include "common/textfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Step = SafeWriteSeam::Step;
Q_DECLARE_METATYPE(SafeWriteSeam::Step)
using Tree = QMap<QString, QByteArray>;
Q_DECLARE_METATYPE(Tree)
Q_DECLARE_METATYPE(WrittenFolder)

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file at a path below dir, its folders made.
void put(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(dir.filePath(name)).path()));
    writeFileAt(dir.filePath(name), bytes);
}

// Plants a tree: a path and its bytes; "dir/" an empty folder, "->x" a
// link to x.
void plant(const QTemporaryDir &dir, const QMap<QString, QByteArray> &tree)
{
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        if (it.key().endsWith('/')) {
            QVERIFY(QDir().mkpath(dir.filePath(it.key())));
        } else if (it.value().startsWith("->")) {
            QVERIFY(QDir().mkpath(QFileInfo(dir.filePath(it.key())).path()));
            QVERIFY(QFile::link(QString::fromUtf8(it.value().mid(2)), dir.filePath(it.key())));
        } else {
            put(dir, it.key(), it.value());
        }
    }
}

// The tree below dir in the form plant() takes (a folder that holds
// anything is known by what it holds).
QMap<QString, QByteArray> treeOf(const QTemporaryDir &dir)
{
    QMap<QString, QByteArray> tree;
    QDirIterator all(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    const QDir root(dir.path());
    while (all.hasNext()) {
        const QString path = all.next();
        const QFileInfo info(path);
        const QString rel = root.relativeFilePath(path);
        if (info.isSymLink())
            tree.insert(rel, "->" + QByteArray::fromStdString(
                                        std::filesystem::read_symlink(path.toStdString()).string()));
        else if (info.isDir() && QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            tree.insert(rel + '/', QByteArray());
        else if (info.isFile())
            tree.insert(rel, readAll(path));
    }
    return tree;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestSafeWrite : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    // A write that fails at any step, with a full disk or an I/O error:
    // the old file stays whole, the error is the caller's, nothing is left.
    void failureKeepsTheOldFile_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("number");
        QTest::newRow("full disk in a write") << Step::Write << ENOSPC << int(Err::DiskFull);
        QTest::newRow("I/O error in a write") << Step::Write << EIO << int(Err::DeviceIO);
        QTest::newRow("full disk at the fsync") << Step::Fsync << ENOSPC << int(Err::DiskFull);
        QTest::newRow("I/O error at the fsync") << Step::Fsync << EIO << int(Err::DeviceIO);
        QTest::newRow("full disk at the close") << Step::Close << ENOSPC << int(Err::DiskFull);
        QTest::newRow("quota at the close") << Step::Close << EDQUOT << int(Err::DiskFull);
        QTest::newRow("no room for the new file") << Step::Open << ENOSPC << int(Err::DiskFull);
        QTest::newRow("rename refused") << Step::Rename << EIO << int(Err::DeviceIO);
    }
    void failureKeepsTheOldFile()
    {
        QFETCH(Step, step);
        QFETCH(int, err);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("q28"));
        writeAll(path, "old content\r\n");

        SafeWriteSeam::failAt(step, err);
        QCOMPARE(writeFileSafely(path, QByteArray(100000, 'n')), number);
        QCOMPARE(readAll(path), QByteArray("old content\r\n"));
        QCOMPARE(entries(dir.path()), QStringList{"q28"});

        // The same through the text and record writers.
        SafeWriteSeam::failAt(step, err);
        QCOMPARE(writeTextLines(path, {"new"}), number);
        FixedRecordFile records;
        records.resize(3);
        SafeWriteSeam::failAt(step, err);
        QCOMPARE(records.save(path), number);
        QCOMPARE(readAll(path), QByteArray("old content\r\n"));
        QCOMPARE(entries(dir.path()), QStringList{"q28"});

        // With the fault gone the new content goes in whole.
        SafeWriteSeam::reset();
        QCOMPARE(writeFileSafely(path, QByteArray(100000, 'n')), 0);
        QCOMPARE(readAll(path), QByteArray(100000, 'n'));
        QCOMPARE(entries(dir.path()), QStringList{"q28"});
    }

    // A disk that stays full: from the nth write on, every write fails,
    // until the seam is reset.
    void seamKeepsFailing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("q28"));
        SafeWriteSeam::failFrom(Step::Fsync, ENOSPC, 2);
        QCOMPARE(writeFileSafely(path, "first"), 0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(writeFileSafely(path, "later"), int(Err::DiskFull));
        QCOMPARE(readAll(path), QByteArray("first"));
        // A single failure, set afterwards, fails once.
        SafeWriteSeam::failAt(Step::Fsync, EIO);
        QCOMPARE(writeFileSafely(path, "later"), int(Err::DeviceIO));
        QCOMPARE(writeFileSafely(path, "last"), 0);
        SafeWriteSeam::failFrom(Step::Fsync, ENOSPC);
        QCOMPARE(writeFileSafely(path, "later"), int(Err::DiskFull));
        SafeWriteSeam::reset();
        QCOMPARE(writeFileSafely(path, "room again"), 0);
        QCOMPARE(readAll(path), QByteArray("room again"));
        QCOMPARE(entries(dir.path()), QStringList{"q28"});
    }

    // Killed at any step of a write, the file is the old one or the new
    // one; what the kill left is cleared by the next use of the folder.
    void killAtAnyStep()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("costanti"));
        const QByteArray old("\"M\",\"0.5\",\"1\"\r\n"), fresh("\"M\",\"1.0000\",\"2.0000\"\r\n");
        writeAll(path, old);
        SafeWriteSeam::reset();
        QCOMPARE(writeFileSafely(path, fresh), 0);
        int steps = 0;
        for (Step s : {Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename})
            steps += SafeWriteSeam::count(s);
        QVERIFY(steps >= 5);

        for (Step s : {Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename}) {
            writeAll(path, old);
            SafeWriteSeam::reset();
            SafeWriteSeam::killAt(s);
            writeFileSafely(path, fresh);
            QVERIFY(SafeWriteSeam::killed());
            SafeWriteSeam::reset();
            QCOMPARE(readAll(path), old);
            QVERIFY(finishInterruptedWrites(FolderListing(dir.path()), WrittenFolder::Archive) == 0);
            QCOMPARE(entries(dir.path()), QStringList{"costanti"});
            QCOMPARE(readAll(path), old);
        }
    }

    // The seven files of a calculation, killed between any two steps of
    // their replacement: after the next use of the folder they are all old
    // or all new, and nothing else is left.
    void groupAllOldOrAllNew()
    {
        QTemporaryDir dir;
        const QStringList exts{".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"};
        auto files = [&](const QByteArray &tag) {
            QList<FileContent> out;
            for (const QString &e : exts)
                out << FileContent{dir.filePath("00000001" + e), tag + e.toLatin1()};
            return out;
        };
        const QString journal = dir.filePath(journalFileName("00000001"));
        auto state = [&]() {
            QSet<QByteArray> tags;
            for (const QString &e : exts)
                tags.insert(readAll(dir.filePath("00000001" + e)).chopped(e.size()));
            return tags;
        };

        // Count the steps of one group write.
        SafeWriteSeam::reset();
        QCOMPARE(writeFilesTogether(journal, files("old")), 0);
        QCOMPARE(state(), QSet<QByteArray>{"old"});
        QList<QPair<Step, int>> points;
        for (Step s : {Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename, Step::Remove,
                       Step::SyncFolder}) {
            SafeWriteSeam::reset();
            QCOMPARE(writeFilesTogether(journal, files("old")), 0);
            for (int n = 1; n <= SafeWriteSeam::count(s); ++n)
                points << qMakePair(s, n);
        }
        QVERIFY(points.size() > 30);

        int allNew = 0;
        for (const auto &[step, n] : points) {
            SafeWriteSeam::reset();
            QCOMPARE(writeFilesTogether(journal, files("old")), 0);
            // The write killed is the first of its run, as the one counted.
            SafeWriteSeam::newRun();
            SafeWriteSeam::killAt(step, n);
            writeFilesTogether(journal, files("new"));
            QVERIFY(SafeWriteSeam::killed());
            SafeWriteSeam::reset();

            // The next read of the measurement, or the next listing of
            // its folder, finishes or clears the group.
            if (n % 2)
                QCOMPARE(finishGroupWrite(journal), 0);
            QCOMPARE(finishInterruptedWrites(FolderListing(dir.path()), WrittenFolder::Archive), 0);
            const QSet<QByteArray> tags = state();
            QVERIFY2(tags.size() == 1, qPrintable(QStringLiteral("killed at step %1 #%2")
                                                      .arg(int(step)).arg(n)));
            allNew += tags.contains("new") ? 1 : 0;
            QCOMPARE(entries(dir.path()).size(), exts.size());
        }
        // Some kills came after the commit, and those groups came out new.
        QVERIFY(allNew > 0 && allNew < points.size());
    }

    // The journal names each file of the group and proves its new content
    // by its size and checksum, the same before the commit and in it.
    void journalProvesEachFile()
    {
        // The test's own checksum gives CRC-32's published check value.
        QCOMPARE(journalProof("123456789"), QByteArray(":9 cbf43926"));
        QTemporaryDir dir;
        writeAll(dir.filePath("q28"), "old");
        const QString journal = dir.filePath(journalFileName("00000002"));
        const QList<FileContent> group{{dir.filePath("q28"), "new index"},
                                       {dir.filePath("00000002.c"), QByteArray(60, '\0')}};
        const QByteArray files = "q28\r\n" + journalProof("new index") + "\r\n00000002.c\r\n"
                                 + journalProof(QByteArray(60, '\0')) + "\r\n";
        // Killed as the first part file is made, and as the first file
        // takes its new content.
        SafeWriteSeam::killAt(Step::Open, 2);
        writeFilesTogether(journal, group);
        SafeWriteSeam::reset();
        QCOMPARE(readAll(journal), "files being written\r\n" + files);
        QCOMPARE(finishGroupWrite(journal), 0);
        SafeWriteSeam::killAt(Step::Rename, 2);
        writeFilesTogether(journal, group);
        SafeWriteSeam::reset();
        QCOMPARE(readAll(journal), "committed files\r\n" + files);
        QCOMPARE(finishGroupWrite(journal), 0);
        QCOMPARE(readAll(dir.filePath("q28")), QByteArray("new index"));
        QCOMPARE(entries(dir.path()), (QStringList{"00000002.c", "q28"}));
    }

    // A failure before the commit leaves the old group and no leftover.
    void groupFailureKeepsOldFiles()
    {
        QTemporaryDir dir;
        const QString journal = dir.filePath(journalFileName("00000001"));
        QList<FileContent> old{{dir.filePath("00000001.p"), "old p"}, {dir.filePath("00000001.s"), "old s"}};
        QCOMPARE(writeFilesTogether(journal, old), 0);
        for (Step s : {Step::Write, Step::Fsync, Step::Close}) {
            SafeWriteSeam::reset();
            SafeWriteSeam::failAt(s, ENOSPC, 2);
            QCOMPARE(writeFilesTogether(journal, {{dir.filePath("00000001.p"), "new p"},
                                                  {dir.filePath("00000001.s"), "new s"}}),
                     int(Err::DiskFull));
            QCOMPARE(readAll(dir.filePath("00000001.p")), QByteArray("old p"));
            QCOMPARE(readAll(dir.filePath("00000001.s")), QByteArray("old s"));
            QCOMPARE(entries(dir.path()), (QStringList{"00000001.p", "00000001.s"}));
        }
    }

    // What interrupted writes left is finished or cleared only where the
    // program can tell it made it: a journal of its own with the part files
    // it names, a new pipe's part folder that holds no more than a new pipe
    // gets, and the part file of a name the program writes beside the file
    // it was to replace (or an empty one, or one alone where the program
    // makes that file anew: in the program folder, and the index copy
    // beside its index). Everything else that looks like a leftover stays
    // as it is, files and folders alike, and is given back to be named; in
    // the settings folder, other program folders' settings are theirs to
    // clear, and not named. Planted and left: a path and its bytes; "dir/"
    // an empty folder, "->x" a link to x.
    void onlyWhatTheProgramMadeIsCleared_data()
    {
        using Tree = QMap<QString, QByteArray>;
        QTest::addColumn<Tree>("planted");
        QTest::addColumn<Tree>("left");
        QTest::addColumn<QStringList>("untouched");
        QTest::addColumn<WrittenFolder>("folder");
        const QByteArray pending = "files being written\r\nq28\r\n00000002.c\r\n";
        const QByteArray committed = "committed files\r\nq28\r\n00000002.c\r\n";
        const QByteArray constants = "\"M\",\"0.5\",\"1\"\r\n";
        const QByteArray record = "\"ZID\",\"01/02/2003\",\"\",\"\",\"\",\"3\",\"\",\"\",\"\",\"4\",\"\","
                                  "\"\",\"\",\"\",\"0\",\"\"\r\n";

        QTest::newRow("part beside its file")
            << Tree{{"q28", "index"}, {"q28~part", "half"}} << Tree{{"q28", "index"}} << QStringList()
            << WrittenFolder::Archive;
        QTest::newRow("part of a new file")
            << Tree{{"temp.txt~part", "half"}} << Tree{{"temp.txt~part", "half"}}
            << QStringList{"temp.txt~part"} << WrittenFolder::Archive;
        QTest::newRow("empty part of a new file") << Tree{{"00000004.p~part", ""}} << Tree() << QStringList()
            << WrittenFolder::Archive;
        QTest::newRow("part beside a folder of its name")
            << Tree{{"P/q28", "x"}, {"P~part", "half"}} << Tree{{"P/q28", "x"}, {"P~part", "half"}}
            << QStringList{"P~part"} << WrittenFolder::Archive;
        QTest::newRow("group being written")
            << Tree{{"00000002~commit", pending}, {"q28", "old"}, {"q28~part", "new"},
                    {"00000002.c~part", "readings"}}
            << Tree{{"q28", "old"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("group committed")
            << Tree{{"00000002~commit", committed}, {"q28", "old"}, {"q28~part", "new"},
                    {"00000002.c~part", "readings"}}
            << Tree{{"q28", "new"}, {"00000002.c", "readings"}} << QStringList()
            << WrittenFolder::Archive;
        QTest::newRow("commit cut short before its rename")
            << Tree{{"00000002~commit", pending}, {"00000002~commit~part", committed},
                    {"q28", "old"}, {"q28~part", "new"}, {"00000002.c~part", "readings"}}
            << Tree{{"q28", "old"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("journal cut short before its first line")
            << Tree{{"00000008~commit", ""}} << Tree() << QStringList() << WrittenFolder::Archive;
        QTest::newRow("journal cut short within its first line")
            << Tree{{"00000008~commit", "files be"}, {"q28", "old"}} << Tree{{"q28", "old"}}
            << QStringList() << WrittenFolder::Archive;
        // A journal of this version proves each file's new content by its
        // size and checksum. Brought back by a power cut after its removal,
        // it takes no part file of a later write for its own; and one
        // whose commit a power cut kept without a part file undoes its
        // group, which no rename had touched yet.
        const QByteArray proved = "committed files\r\nq28\r\n" + journalProof("new")
                                  + "\r\n00000002.c\r\n" + journalProof("readings") + "\r\n";
        QTest::newRow("proved group committed")
            << Tree{{"00000002~commit", proved}, {"q28", "old"}, {"q28~part", "new"},
                    {"00000002.c~part", "readings"}}
            << Tree{{"q28", "new"}, {"00000002.c", "readings"}} << QStringList()
            << WrittenFolder::Archive;
        QTest::newRow("proved group brought back beside a later write's empty part")
            << Tree{{"00000002~commit", proved}, {"q28", "new"}, {"q28~part", ""},
                    {"00000002.c", "readings"}}
            << Tree{{"q28", "new"}, {"00000002.c", "readings"}} << QStringList()
            << WrittenFolder::Archive;
        QTest::newRow("proved group brought back after a later write of the same size")
            << Tree{{"00000002~commit", proved}, {"q28", "two"}, {"q28~part", "one"},
                    {"00000002.c", "readings"}}
            << Tree{{"q28", "two"}, {"00000002.c", "readings"}} << QStringList()
            << WrittenFolder::Archive;
        QTest::newRow("proved group committed without one of its part files")
            << Tree{{"00000002~commit", proved}, {"q28", "old"}, {"q28~part", "new"}}
            << Tree{{"q28", "old"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("commit record whose journal a power cut lost")
            << Tree{{"00000002~commit~part", proved}, {"q28", "old"}, {"q28~part", "new"}}
            << Tree{{"q28", "old"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("journal named file of another's")
            << Tree{{"00000008~commit", "notes\r\nq28\r\n"}, {"q28", "old"}, {"q28~part", "mine"}}
            << Tree{{"00000008~commit", "notes\r\nq28\r\n"}, {"q28", "old"}, {"q28~part", "mine"}}
            << QStringList{"00000008~commit", "q28~part"} << WrittenFolder::Archive;
        // A journal names only files the program writes in its folder: one
        // that names any other file, or a file of another folder, with or
        // without proofs, committed or not, is none of the program's, and
        // nothing it names is touched. Nor is a file named like a journal
        // but not after a measurement, whatever it holds.
        const Tree operatorsFiles{{"notes.txt", "mine"}, {"notes.txt~part", "my draft"},
                                  {"plan.pdf~part", "plan"}, {"memo~part", "memo"}};
        for (const auto &[row, text] :
             {std::pair{"journal naming the operator's files",
                        QByteArray("committed files\r\nnotes.txt\r\nplan.pdf\r\nmemo\r\n")},
              std::pair{"journal proving the operator's files",
                        "committed files\r\nnotes.txt\r\n" + journalProof("my draft")
                            + "\r\nplan.pdf\r\n" + journalProof("plan") + "\r\nmemo\r\n"
                            + journalProof("memo") + "\r\n"},
              std::pair{"journal being written naming the operator's files",
                        QByteArray("files being written\r\nnotes.txt\r\nplan.pdf\r\nmemo\r\n")}}) {
            Tree planted = operatorsFiles;
            planted.insert("00000003~commit", text);
            QTest::newRow(row) << planted << planted
                               << QStringList{"00000003~commit", "memo~part", "notes.txt~part",
                                              "plan.pdf~part"}
                               << WrittenFolder::Archive;
        }
        const QByteArray withNotes = "committed files\r\nq28\r\n" + journalProof("new")
                                     + "\r\nnotes.txt\r\n" + journalProof("my draft") + "\r\n";
        QTest::newRow("journal naming the index and the operator's file")
            << Tree{{"00000003~commit", withNotes}, {"q28", "old"}, {"q28~part", "new"},
                    {"notes.txt", "mine"}, {"notes.txt~part", "my draft"}}
            << Tree{{"00000003~commit", withNotes}, {"q28", "old"}, {"q28~part", "new"},
                    {"notes.txt", "mine"}, {"notes.txt~part", "my draft"}}
            << QStringList{"00000003~commit", "notes.txt~part", "q28~part"} << WrittenFolder::Archive;
        const QByteArray otherFolders =
            "committed files\r\nint.txt\r\ntemp.txt\r\nVarnok_QLM.INI-0123456789ab.ini\r\n"
            "00000001~commit\r\n";
        QTest::newRow("journal naming other folders' files")
            << Tree{{"00000003~commit", otherFolders}, {"int.txt~part", "headline"}}
            << Tree{{"00000003~commit", otherFolders}, {"int.txt~part", "headline"}}
            << QStringList{"00000003~commit", "int.txt~part"} << WrittenFolder::Archive;
        QTest::newRow("the operator's files named like journals")
            << Tree{{"plan~commit", committed}, {"memo~commit", ""}, {"q28", "old"},
                    {"q28~part", "new"}, {"00000002.c~part", "readings"}}
            << Tree{{"plan~commit", committed}, {"memo~commit", ""}, {"q28", "old"},
                    {"00000002.c~part", "readings"}}
            << QStringList{"00000002.c~part", "memo~commit", "plan~commit"}
            << WrittenFolder::Archive;
        // A journal of this version that a disk damaged is undone, never
        // finished by the names it holds: a name without its proof, a
        // proof of zeros, a size that is negative or no number, a proof
        // without its ":", a last line cut short.
        const QByteArray indexProof = journalProof("new"), readingsProof = journalProof("");
        QByteArray zeros = readingsProof;
        zeros.fill('\0');
        const struct {
            const char *row;
            QByteArray files;
        } damaged[] = {
            {"a name without its proof", "q28\r\n" + indexProof + "\r\n00000002.c\r\n"},
            {"a name without its proof before another",
             "q28\r\n00000002.c\r\n" + readingsProof + "\r\n"},
            {"a proof of zeros", "q28\r\n" + indexProof + "\r\n00000002.c\r\n" + zeros + "\r\n"},
            {"a negative size", "q28\r\n" + indexProof + "\r\n00000002.c\r\n:-1 00000000\r\n"},
            {"a size that is no number",
             "q28\r\n" + indexProof + "\r\n00000002.c\r\n:O 00000000\r\n"},
            {"a checksum that is no number",
             "q28\r\n" + indexProof + "\r\n00000002.c\r\n:0 0000000g\r\n"},
            {"a proof without its colon",
             "q28\r\n" + indexProof + "\r\n00000002.c\r\n" + readingsProof.mid(1) + "\r\n"},
            {"every proof without its colon",
             "q28\r\n" + indexProof.mid(1) + "\r\n00000002.c\r\n" + readingsProof.mid(1) + "\r\n"},
            {"every proof of zeros", "q28\r\n" + zeros + "\r\n00000002.c\r\n" + zeros + "\r\n"},
            {"a last line cut short",
             "q28\r\n" + indexProof + "\r\n00000002.c\r\n" + readingsProof},
        };
        for (const auto &d : damaged)
            QTest::addRow("damaged journal: %s", d.row)
                << Tree{{"00000002~commit", "committed files\r\n" + d.files}, {"q28", "old"},
                        {"q28~part", "new"}, {"00000002.c~part", ""}}
                << Tree{{"q28", "old"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("pipe being made")
            << Tree{{"P2~part/costanti", constants}, {"P2~part/q28", ""}} << Tree() << QStringList()
            << WrittenFolder::Zone;
        QTest::newRow("pipe being made, its constants half written")
            << Tree{{"P2~part/costanti~part", "\"M\",\"0."}} << Tree() << QStringList()
            << WrittenFolder::Zone;
        QTest::newRow("empty part folder") << Tree{{"P3~part/", ""}} << Tree() << QStringList()
            << WrittenFolder::Zone;
        QTest::newRow("pipe folder with its survey")
            << Tree{{"S1~part/costanti", constants}, {"S1~part/q28", record},
                    {"S1~part/00000000.c", QByteArray(60, '\1')}}
            << Tree{{"S1~part/costanti", constants}, {"S1~part/q28", record},
                    {"S1~part/00000000.c", QByteArray(60, '\1')}}
            << QStringList{"S1~part"} << WrittenFolder::Zone;
        QTest::newRow("part folder with a folder in it")
            << Tree{{"S2~part/q28", ""}, {"S2~part/sub/x", "x"}}
            << Tree{{"S2~part/q28", ""}, {"S2~part/sub/x", "x"}} << QStringList{"S2~part"}
            << WrittenFolder::Zone;
        QTest::newRow("part folder with a link in it")
            << Tree{{"S3~part/q28", "->../elsewhere"}, {"elsewhere", ""}}
            << Tree{{"S3~part/q28", "->../elsewhere"}, {"elsewhere", ""}} << QStringList{"S3~part"}
            << WrittenFolder::Zone;
        // A new pipe gets its constants, one record of a few dozen bytes,
        // and an empty index: more than that in a part folder is another's.
        QTest::newRow("part folder whose index holds a record")
            << Tree{{"S4~part/costanti", constants}, {"S4~part/q28", record}}
            << Tree{{"S4~part/costanti", constants}, {"S4~part/q28", record}}
            << QStringList{"S4~part"} << WrittenFolder::Zone;
        QTest::newRow("part folder whose constants hold two records")
            << Tree{{"S5~part/costanti", constants + constants}, {"S5~part/q28", ""}}
            << Tree{{"S5~part/costanti", constants + constants}, {"S5~part/q28", ""}}
            << QStringList{"S5~part"} << WrittenFolder::Zone;
        QTest::newRow("part folder whose constants are longer than a record")
            << Tree{{"S6~part/costanti", QByteArray(257, 'M')}}
            << Tree{{"S6~part/costanti", QByteArray(257, 'M')}} << QStringList{"S6~part"}
            << WrittenFolder::Zone;
        QTest::newRow("link named like a part")
            << Tree{{"q28", "index"}, {"q28~part", "->q28"}}
            << Tree{{"q28", "index"}, {"q28~part", "->q28"}} << QStringList{"q28~part"}
            << WrittenFolder::Archive;
        QTest::newRow("mark in capitals")
            << Tree{{"q28", "index"}, {"q28~PART", "half"}}
            << Tree{{"q28", "index"}, {"q28~PART", "half"}} << QStringList{"q28~PART"}
            << WrittenFolder::Archive;
        QTest::newRow("version before: part beside its file")
            << Tree{{"q28", "index"}, {"q28:part", "half"}} << Tree{{"q28", "index"}} << QStringList()
            << WrittenFolder::Archive;
        QTest::newRow("version before: part of a new file")
            << Tree{{"temp.txt:part", "half"}} << Tree{{"temp.txt:part", "half"}}
            << QStringList{"temp.txt:part"} << WrittenFolder::Archive;
        QTest::newRow("version before: group committed")
            << Tree{{"00000001:commit", "committed files\r\n00000001.p\r\n"}, {"00000001.p", "old"},
                    {"00000001.p:part", "new"}}
            << Tree{{"00000001.p", "new"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("version before: pipe being made")
            << Tree{{"P:part/costanti", constants}, {"P:part/q28", ""}} << Tree() << QStringList()
            << WrittenFolder::Zone;
        QTest::newRow("version before: pipe folder with its survey")
            << Tree{{"S1:part/q28", record}, {"S1:part/00000000.c", "r"}}
            << Tree{{"S1:part/q28", record}, {"S1:part/00000000.c", "r"}} << QStringList{"S1:part"}
            << WrittenFolder::Zone;
        // Names an operator may have given files, and the names earlier
        // versions of the program wrote under.
        const Tree operators{{"q28.bak", "copy"},       {"q28.aB3xY9", "x"},        {"00000001.s.old", "x"},
                             {"00000001.p.new", "notes"}, {"notes.new", "kept"},   {"notes.commit", "kept"},
                             {"00000007.commit", "notes"}, {"report.pdf.new", "x"}, {"P1.new/q28", "kept"},
                             {"a:b", "kept"}};
        QTest::newRow("names of the operator's") << operators << operators << QStringList()
                                                 << WrittenFolder::Archive;

        // The part file of a name the program does not write is none of
        // its own, beside its file or not, empty or not.
        QTest::newRow("the operator's part beside its file")
            << Tree{{"notes.txt", "mine"}, {"notes.txt~part", "my draft"}}
            << Tree{{"notes.txt", "mine"}, {"notes.txt~part", "my draft"}}
            << QStringList{"notes.txt~part"} << WrittenFolder::Archive;
        QTest::newRow("the operator's empty part")
            << Tree{{"notes.txt~part", ""}} << Tree{{"notes.txt~part", ""}}
            << QStringList{"notes.txt~part"} << WrittenFolder::Archive;
        QTest::newRow("a report's part beside it")
            << Tree{{"REPORT.TXT", "earlier"}, {"REPORT.TXT~part", "cut short"}}
            << Tree{{"REPORT.TXT", "earlier"}, {"REPORT.TXT~part", "cut short"}}
            << QStringList{"REPORT.TXT~part"} << WrittenFolder::Archive;
        // The report is written through "<its name>.report", a name the
        // operator's short report names cannot take: what that write left
        // goes, beside an earlier report or alone, in the export folders
        // and the program folder alike.
        QTest::newRow("a report being written over an earlier one")
            << Tree{{"REPORT.TXT", "earlier"}, {"REPORT.TXT.report~part", "cut short"}}
            << Tree{{"REPORT.TXT", "earlier"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("a first report being written")
            << Tree{{"rep.txt.report~part", "cut short"}} << Tree() << QStringList()
            << WrittenFolder::Archive;
        QTest::newRow("program folder: a report being written")
            << Tree{{"R1.TXT.REPORT~part", "cut short"}} << Tree() << QStringList()
            << WrittenFolder::Program;
        QTest::newRow("no report's name before the mark")
            << Tree{{"notes.report~part", "x"}, {"long name.txt.report~part", "x"}}
            << Tree{{"notes.report~part", "x"}, {"long name.txt.report~part", "x"}}
            << QStringList{"long name.txt.report~part", "notes.report~part"}
            << WrittenFolder::Archive;
        // The index copy, which a stick gets by a write after the earlier
        // copy went, beside its index; and nothing else alone.
        QTest::newRow("index copy beside its index")
            << Tree{{"q28", "index"}, {"q28.bak~part", "half"}} << Tree{{"q28", "index"}}
            << QStringList() << WrittenFolder::Archive;
        QTest::newRow("index copy of an old archive's index")
            << Tree{{"Q28", "index"}, {"Q28.BAK~part", "half"}} << Tree{{"Q28", "index"}}
            << QStringList() << WrittenFolder::Archive;
        QTest::newRow("index copy without its index")
            << Tree{{"q28.bak~part", "half"}} << Tree{{"q28.bak~part", "half"}}
            << QStringList{"q28.bak~part"} << WrittenFolder::Archive;
        QTest::newRow("readings alone")
            << Tree{{"00000004.c~part", "readings"}} << Tree{{"00000004.c~part", "readings"}}
            << QStringList{"00000004.c~part"} << WrittenFolder::Archive;
        // The readings as a first download from the bottom brought them,
        // beside the measurement's readings, which that download turns
        // next; and no other file of a measurement alone.
        QTest::newRow("a first download's copy beside its readings")
            << Tree{{"00000004.c", "readings"}, {"00000004.bak~part", "as received"}}
            << Tree{{"00000004.c", "readings"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("a first download's copy beside readings of an old archive")
            << Tree{{"00000004.C", "readings"}, {"00000004.BAK~part", "as received"}}
            << Tree{{"00000004.C", "readings"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("version before: a first download's copy")
            << Tree{{"00000004.c", "readings"}, {"00000004.bak:part", "as received"}}
            << Tree{{"00000004.c", "readings"}} << QStringList() << WrittenFolder::Archive;
        QTest::newRow("a download's copy without its readings")
            << Tree{{"00000005.c", "readings"}, {"00000004.bak~part", "as received"}}
            << Tree{{"00000005.c", "readings"}, {"00000004.bak~part", "as received"}}
            << QStringList{"00000004.bak~part"} << WrittenFolder::Archive;
        QTest::newRow("a download's copy beside a folder of the readings' name")
            << Tree{{"00000004.c/", ""}, {"00000004.bak~part", "as received"}}
            << Tree{{"00000004.c/", ""}, {"00000004.bak~part", "as received"}}
            << QStringList{"00000004.bak~part"} << WrittenFolder::Archive;
        QTest::newRow("results alone beside the readings")
            << Tree{{"00000004.c", "readings"}, {"00000004.p~part", "results"},
                    {"00000004.mds~part", "maxima"}}
            << Tree{{"00000004.c", "readings"}, {"00000004.p~part", "results"},
                    {"00000004.mds~part", "maxima"}}
            << QStringList{"00000004.mds~part", "00000004.p~part"} << WrittenFolder::Archive;
        // Names the program writes in other folders than a pipe, which it
        // never writes there.
        QTest::newRow("names of other folders in a pipe")
            << Tree{{"plan.pdf", "mine"}, {"plan.pdf~part", "my draft"}, {"int.txt~part", ""},
                    {"temp.txt~part", ""}, {"plan.pdf.drawing~part", ""},
                    {"Varnok_QLM.INI-0123456789ab.ini", "[Seriale]\r\n"},
                    {"Varnok_QLM.INI-0123456789ab.ini~part", "[Seriale]\r\n"}}
            << Tree{{"plan.pdf", "mine"}, {"plan.pdf~part", "my draft"}, {"int.txt~part", ""},
                    {"temp.txt~part", ""}, {"plan.pdf.drawing~part", ""},
                    {"Varnok_QLM.INI-0123456789ab.ini", "[Seriale]\r\n"},
                    {"Varnok_QLM.INI-0123456789ab.ini~part", "[Seriale]\r\n"}}
            << QStringList{"Varnok_QLM.INI-0123456789ab.ini~part", "int.txt~part",
                           "plan.pdf.drawing~part", "plan.pdf~part", "temp.txt~part"}
            << WrittenFolder::Archive;
        QTest::newRow("a part folder in a pipe")
            << Tree{{"P2~part/costanti", constants}, {"P2~part/q28", ""}}
            << Tree{{"P2~part/costanti", constants}, {"P2~part/q28", ""}}
            << QStringList{"P2~part"} << WrittenFolder::Archive;
        // A zone holds pipes and no file of the program's; the data root
        // and the export folders no file of the program's either; in all
        // of them, only what a report is written through is its own.
        for (const WrittenFolder folder :
             {WrittenFolder::Zone, WrittenFolder::Data, WrittenFolder::Other}) {
            const char *where = folder == WrittenFolder::Zone   ? "zone"
                                : folder == WrittenFolder::Data ? "data root"
                                                                : "other folder";
            QTest::addRow("%s: names of other folders", where)
                << Tree{{"q28", "mine"}, {"q28~part", "my draft"}, {"costanti~part", ""},
                        {"00000001.c", "mine"}, {"00000001.c~part", ""},
                        {"00000001.bak~part", "x"}, {"summary.pdf", "mine"},
                        {"summary.pdf~part", "x"}, {"int.txt~part", ""}}
                << Tree{{"q28", "mine"}, {"q28~part", "my draft"}, {"costanti~part", ""},
                        {"00000001.c", "mine"}, {"00000001.c~part", ""},
                        {"00000001.bak~part", "x"}, {"summary.pdf", "mine"},
                        {"summary.pdf~part", "x"}, {"int.txt~part", ""}}
                << QStringList{"00000001.bak~part", "00000001.c~part", "costanti~part",
                               "int.txt~part", "q28~part", "summary.pdf~part"}
                << folder;
            QTest::addRow("%s: journals", where)
                << Tree{{"00000001~commit", ""}, {"00000002~commit", committed},
                        {"q28", "old"}, {"q28~part", "new"}, {"00000003.commit", "committed files\r\n00000003.p\r\n"},
                        {"00000003.p.new", "mine"}}
                << Tree{{"00000001~commit", ""}, {"00000002~commit", committed},
                        {"q28", "old"}, {"q28~part", "new"}, {"00000003.commit", "committed files\r\n00000003.p\r\n"},
                        {"00000003.p.new", "mine"}}
                << QStringList{"00000001~commit", "00000002~commit", "q28~part"} << folder;
            QTest::addRow("%s: a report being written", where)
                << Tree{{"REP.TXT", "earlier"}, {"REP.TXT.report~part", "cut short"},
                        {"R2.CSV.REPORT~part", ""}}
                << Tree{{"REP.TXT", "earlier"}} << QStringList() << folder;
        }
        QTest::newRow("other folder: a part folder as a new pipe's")
            << Tree{{"P2~part/costanti", constants}, {"P2~part/q28", ""}, {"P3~part/", ""}}
            << Tree{{"P2~part/costanti", constants}, {"P2~part/q28", ""}, {"P3~part/", ""}}
            << QStringList{"P2~part", "P3~part"} << WrittenFolder::Other;
        // The data root: a new zone is made there whole in its part
        // folder, with its first pipe, being made or made; a part folder
        // holding more is another's.
        QTest::newRow("data root: a zone being made")
            << Tree{{"Z1~part/", ""}, {"Z2~part/P~part/costanti~part", "\"M\",\"0."},
                    {"Z3~part/P~part/costanti", constants}, {"Z3~part/P~part/q28", ""},
                    {"Z4~part/P/costanti", constants}, {"Z4~part/P/q28", ""}}
            << Tree() << QStringList() << WrittenFolder::Data;
        const Tree notZonesBeingMade{{"Z5~part/P/costanti", constants}, {"Z5~part/P/q28", record},
                                     {"Z6~part/P/q28", ""}, {"Z6~part/Q/q28", ""},
                                     {"Z7~part/q28", ""}, {"Z8~part/P:part/q28", ""},
                                     {"Z9:part/P/q28", ""}};
        QTest::newRow("data root: part folders holding more")
            << notZonesBeingMade << notZonesBeingMade
            << QStringList{"Z5~part", "Z6~part", "Z7~part", "Z8~part", "Z9:part"}
            << WrittenFolder::Data;
        QTest::newRow("other folder: a part folder as a new zone's")
            << Tree{{"Z1~part/", ""}, {"Z4~part/P/costanti", constants}, {"Z4~part/P/q28", ""}}
            << Tree{{"Z1~part/", ""}, {"Z4~part/P/costanti", constants}, {"Z4~part/P/q28", ""}}
            << QStringList{"Z1~part", "Z4~part"} << WrittenFolder::Other;
        QTest::newRow("a PDF alone in the archive")
            << Tree{{"Zona1_Tubo1_Polar.pdf~part", "%PDF-1.4"}}
            << Tree{{"Zona1_Tubo1_Polar.pdf~part", "%PDF-1.4"}}
            << QStringList{"Zona1_Tubo1_Polar.pdf~part"} << WrittenFolder::Archive;
        // The program folder: the headline, the download's scratch file and
        // the PDFs are made anew there, and what was being drawn into goes.
        QTest::newRow("program folder: a first headline")
            << Tree{{"int.txt~part", "Studio"}} << Tree() << QStringList()
            << WrittenFolder::Program;
        QTest::newRow("program folder: the download's scratch file")
            << Tree{{"TEMP.TXT~part", "1,2,3"}} << Tree() << QStringList()
            << WrittenFolder::Program;
        QTest::newRow("program folder: a first print")
            << Tree{{"Zona1_Tubo1_Polar.pdf~part", "%PDF-1.4 cut short"},
                    {"Tabella_2.pdf~part", "%PDF-1.4"}}
            << Tree() << QStringList() << WrittenFolder::Program;
        QTest::newRow("program folder: a PDF being drawn")
            << Tree{{"Zona1_Tubo1_Polar.pdf.drawing~part", "%PDF-1.4 drawing"},
                    {"Zona1_Tubo1_Polar_2.pdf.drawing~part", ""}}
            << Tree() << QStringList() << WrittenFolder::Program;
        QTest::newRow("program folder: the version before's print")
            << Tree{{"Zona1_Tubo1_Polar.pdf:part", "%PDF-1.4"}} << Tree() << QStringList()
            << WrittenFolder::Program;
        QTest::newRow("program folder: the operator's parts")
            << Tree{{"notes.txt", "mine"}, {"notes.txt~part", "my draft"}, {"notes~part", "x"},
                    {"int.txt~PART", "draft"}, {"q28.bak~part", "copy"}}
            << Tree{{"notes.txt", "mine"}, {"notes.txt~part", "my draft"}, {"notes~part", "x"},
                    {"int.txt~PART", "draft"}, {"q28.bak~part", "copy"}}
            << QStringList{"int.txt~PART", "notes.txt~part", "notes~part", "q28.bak~part"}
            << WrittenFolder::Program;
        QTest::newRow("program folder: names of other folders")
            << Tree{{"q28", "mine"}, {"q28~part", "my draft"}, {"costanti~part", ""},
                    {"00000001.c~part", ""}, {"00000001.bak~part", "x"},
                    {"Varnok_QLM.INI-0123456789ab.ini~part", ""}, {"P2~part/", ""}}
            << Tree{{"q28", "mine"}, {"q28~part", "my draft"}, {"costanti~part", ""},
                    {"00000001.c~part", ""}, {"00000001.bak~part", "x"},
                    {"Varnok_QLM.INI-0123456789ab.ini~part", ""}, {"P2~part/", ""}}
            << QStringList{"00000001.bak~part", "00000001.c~part", "P2~part",
                           "Varnok_QLM.INI-0123456789ab.ini~part", "costanti~part", "q28~part"}
            << WrittenFolder::Program;
        // A journal is none of the program's there: what it names is
        // judged by itself (the headline's part, beside it, is the
        // program's).
        QTest::newRow("program folder: journals")
            << Tree{{"00000001~commit", "committed files\r\nint.txt\r\n"}, {"int.txt", "old"},
                    {"int.txt~part", "new"}, {"00000002~commit", ""}}
            << Tree{{"00000001~commit", "committed files\r\nint.txt\r\n"}, {"int.txt", "old"},
                    {"00000002~commit", ""}}
            << QStringList{"00000001~commit", "00000002~commit"} << WrittenFolder::Program;
        // The settings folder: what a save of another program folder's
        // settings left is that program's.
        const Tree others{{"opt_QLM.INI-0123456789ab.ini", "[Seriale]\r\n"},
                          {"opt_QLM.INI-0123456789ab.ini~part", "[Seriale]\r\nPorta=2\r\n"},
                          {"opt_QLM.INI-0123456789ab.ini.edit", "[Seriale]\r\n"},
                          {"opt_QLM.INI-0123456789ab.ini.edit~part", ""},
                          {"srv_QLM.INI-ba9876543210.ini~part", "[Seriale]\r\n"}};
        QTest::newRow("settings folder: other program folders' saves")
            << others << others << QStringList() << WrittenFolder::Settings;
        QTest::newRow("settings folder: the operator's part")
            << Tree{{"notes.txt~part", "x"}} << Tree{{"notes.txt~part", "x"}}
            << QStringList{"notes.txt~part"} << WrittenFolder::Settings;
        QTest::newRow("settings folder: names of other folders")
            << Tree{{"q28", "mine"}, {"q28~part", "x"}, {"int.txt~part", ""},
                    {"00000001~commit", ""}, {"REP.TXT.report~part", ""}, {"P2~part/", ""}}
            << Tree{{"q28", "mine"}, {"q28~part", "x"}, {"int.txt~part", ""},
                    {"00000001~commit", ""}, {"REP.TXT.report~part", ""}, {"P2~part/", ""}}
            << QStringList{"00000001~commit", "P2~part", "REP.TXT.report~part", "int.txt~part",
                           "q28~part"}
            << WrittenFolder::Settings;
    }

    void onlyWhatTheProgramMadeIsCleared()
    {
        using Tree = QMap<QString, QByteArray>;
        QFETCH(Tree, planted);
        QFETCH(Tree, left);
        QFETCH(QStringList, untouched);
        QFETCH(WrittenFolder, folder);
        QTemporaryDir dir;
        plant(dir, planted);

        FolderListing listing(dir.path());
        QCOMPARE(finishInterruptedWritesIn(listing, folder), 0);
        QStringList told = untouchedLeftovers(listing, folder);
        told.sort();
        QCOMPARE(told, untouched);
        QCOMPARE(treeOf(dir), left);
        // Nothing more happens the next time, and the same names are told.
        FolderListing again(dir.path());
        QCOMPARE(finishInterruptedWritesIn(again, folder), 0);
        told = untouchedLeftovers(again, folder);
        told.sort();
        QCOMPARE(told, untouched);
        QCOMPARE(treeOf(dir), left);
    }

    // A committed group whose proofs show a file renamed that does not
    // hold what was written (a disk that lost what it said it had
    // written): what can be undone is, and the measurement's files that
    // hold neither their old content nor the new are handed over to be
    // told, once. Where no rename shows, the group is undone without a
    // word: a power cut kept the commit without a part file, which no
    // disk that keeps its word can tell from it.
    void damageIsToldWhereTheProofsShowIt_data()
    {
        QTest::addColumn<Tree>("planted");
        QTest::addColumn<Tree>("left");
        QTest::addColumn<QStringList>("damaged");
        const QByteArray p("new p"), s("new s"), ds("new ds");
        const QByteArray proved = "committed files\r\n00000001.p\r\n" + journalProof(p)
                                  + "\r\n00000001.s\r\n" + journalProof(s)
                                  + "\r\n00000001.ds\r\n" + journalProof(ds) + "\r\n";
        const Tree old{{"00000001.p", "old p"}, {"00000001.s", "old s"}, {"00000001.ds", "old ds"}};
        auto with = [](Tree tree, const Tree &more) {
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                tree.insert(it.key(), it.value());
            return tree;
        };
        QTest::newRow("the commit kept without a part file")
            << with(old, {{"00000001~commit", proved}, {"00000001.p~part", p},
                          {"00000001.ds~part", ds}})
            << old << QStringList();
        QTest::newRow("a file renamed, its bytes lost")
            << with(old, {{"00000001~commit", proved}, {"00000001.p", ""}, {"00000001.s", s},
                          {"00000001.ds~part", ds}})
            << with(old, {{"00000001.p", ""}, {"00000001.s", s}}) << QStringList{"00000001.p"};
        QTest::newRow("files renamed, one cut short")
            << with(old, {{"00000001~commit", proved}, {"00000001.p", p}, {"00000001.s", "new"},
                          {"00000001.ds", ds}})
            << with(old, {{"00000001.p", p}, {"00000001.s", "new"}, {"00000001.ds", ds}})
            << QStringList{"00000001.s"};
        QTest::newRow("brought back after a later write")
            << with(old, {{"00000001~commit", proved}, {"00000001.p", "later p"},
                          {"00000001.s", "later s"}, {"00000001.ds", "later ds"},
                          {"00000001.p~part", "later"}})
            << with(old, {{"00000001.p", "later p"}, {"00000001.s", "later s"},
                          {"00000001.ds", "later ds"}})
            << QStringList();
        QByteArray zeros = journalProof(p);
        zeros.fill('\0');
        const QByteArray damaged = "committed files\r\n00000001.p\r\n" + zeros
                                   + "\r\n00000001.s\r\n" + journalProof(s) + "\r\n";
        QTest::newRow("a damaged journal, a file renamed")
            << with(old, {{"00000001~commit", damaged}, {"00000001.p", "?"},
                          {"00000001.s~part", s}})
            << with(old, {{"00000001.p", "?"}}) << QStringList{"00000001.p"};
        QTest::newRow("a damaged journal, nothing renamed")
            << with(old, {{"00000001~commit", damaged}, {"00000001.p~part", p},
                          {"00000001.s~part", s}})
            << old << QStringList();
        QTest::newRow("a group being written")
            << with(old, {{"00000001~commit", "files being written" + proved.mid(15)},
                          {"00000001.p", ""}, {"00000001.s~part", s}})
            << with(old, {{"00000001.p", ""}}) << QStringList();
    }
    void damageIsToldWhereTheProofsShowIt()
    {
        QFETCH(Tree, planted);
        QFETCH(Tree, left);
        QFETCH(QStringList, damaged);
        QTemporaryDir dir;
        plant(dir, planted);
        takeDamagedGroups();
        FolderListing listing(dir.path());
        QCOMPARE(finishInterruptedWritesIn(listing, WrittenFolder::Archive), 0);
        QCOMPARE(treeOf(dir), left);
        const QList<DamagedGroup> told = takeDamagedGroups();
        QCOMPARE(told.size(), damaged.isEmpty() ? 0 : 1);
        if (!damaged.isEmpty()) {
            QCOMPARE(told[0].folder, QFileInfo(dir.path()).absoluteFilePath());
            QCOMPARE(told[0].base, QStringLiteral("00000001"));
            QCOMPARE(told[0].files, damaged);
        }
        FolderListing again(dir.path());
        QCOMPARE(finishInterruptedWritesIn(again, WrittenFolder::Archive), 0);
        QCOMPARE(takeDamagedGroups().size(), 0);
    }

    // A folder with a USB stick's name rules (the seam): what FAT32 and
    // exFAT refuse is refused at every step that gives a name, and the
    // program's own names all pass.
    void stickNameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        for (const char *name : {"q28", "00000001.mdp", "Zona con spazi", "Zona~1",
                                 "00000001.mdp~part", "00000001~commit", "00000001~commit~part",
                                 "P1~part", "Zona1_Tubo1_Polar.pdf.drawing~part"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        for (const char *name : {"q28:part", "00000001:commit", "a\"b", "a*b", "a<b", "a>b", "a?b",
                                 "a\\b", "a|b", "tab\there", "ends in a dot.", "ends in a blank "})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
    void stickNameRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        enum { Write, MakeFolder, Rename };
        for (const int step : {Write, MakeFolder, Rename}) {
            QTemporaryDir dir;
            writeAll(dir.filePath("old"), "old");
            SafeWriteSeam::fatNames(true);
            const int err = step == Write        ? writeFileSafely(dir.filePath(name), "new")
                            : step == MakeFolder ? makeFolder(dir.filePath(name))
                                                 : renameFile(dir.filePath("old"), dir.filePath(name));
            SafeWriteSeam::reset();
            QCOMPARE(err, taken ? 0 : int(Err::PathFileAccess));
            QStringList expected{step == Rename && taken ? name : QStringLiteral("old")};
            if (taken && step != Rename)
                expected << name;
            expected.sort();
            QStringList made = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            made.sort();
            QCOMPARE(made, expected);
        }
    }

    // A stick gives a file no second name: the index copy is a copy there,
    // and a second name elsewhere.
    void copyOnAStick_data()
    {
        QTest::addColumn<bool>("stick");
        QTest::newRow("Linux file system") << false;
        QTest::newRow("stick") << true;
    }
    void copyOnAStick()
    {
        QFETCH(bool, stick);
        QTemporaryDir dir;
        writeAll(dir.filePath("q28"), "index");
        writeAll(dir.filePath("q28.bak"), "older copy");
        SafeWriteSeam::fatNames(stick);
        QCOMPARE(copyFileSafely(dir.filePath("q28"), dir.filePath("q28.bak"), "index"), 0);
        SafeWriteSeam::reset();
        QCOMPARE(readAll(dir.filePath("q28.bak")), QByteArray("index"));
        QCOMPARE(QFileInfo(dir.filePath("q28")).size(), 5);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(dir.filePath("q28")).constData(), &st), 0);
        QCOMPARE(st.st_nlink, nlink_t(stick ? 1 : 2));
        QCOMPARE(entries(dir.path()), (QStringList{"q28", "q28.bak"}));
    }

    // A group that an earlier version of the program committed under its
    // former journal name ("<base>.commit", part files "<name>.new") is
    // completed, and only with the files of its own measurement.
    void groupOfAnEarlierVersionIsCompleted()
    {
        QTemporaryDir dir;
        const QMap<QString, QByteArray> before{
            {"00000005.commit", "committed files\r\n00000005.p\r\n00000005.s\r\n00000001.s\r\n"},
            {"00000005.p", "old p"}, {"00000005.p.new", "new p"}, {"00000005.s", "new s"},
            {"00000001.s", "s of 1"}, {"00000001.s.new", "kept"}};
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            put(dir, it.key(), it.value());
        QCOMPARE(finishInterruptedWrites(FolderListing(dir.path()), WrittenFolder::Archive), 0);
        QCOMPARE(entries(dir.path()),
                 (QStringList{"00000001.s", "00000001.s.new", "00000005.p", "00000005.s"}));
        QCOMPARE(readAll(dir.filePath("00000005.p")), QByteArray("new p"));
        QCOMPARE(readAll(dir.filePath("00000005.s")), QByteArray("new s"));
        QCOMPARE(readAll(dir.filePath("00000001.s")), QByteArray("s of 1"));
    }

    // What a leftover is can only be told from what it holds: a journal,
    // of this version or of the one before, or the constants of a new
    // pipe's part folder, whose open or read fails (once, or for good)
    // is never taken for an empty file. What it may concern stays as it
    // was, a journal's failure is said, and once the file reads again the
    // next use of the folder finishes what was left. A journal that stays
    // unread keeps every part file of its mark, even one that is plainly
    // a single write's, since which it names is not known; read at the
    // second look, it keeps those it names.
    void unreadableLeftoversStay_data()
    {
        QTest::addColumn<Tree>("planted");
        QTest::addColumn<QString>("unreadable");
        QTest::addColumn<WrittenFolder>("folder");
        QTest::addColumn<int>("number");
        QTest::addColumn<Tree>("finished");
        QTest::addColumn<Tree>("left");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("forGood");
        const QByteArray committed = "committed files\r\nq28\r\n00000002.c\r\n";
        const QByteArray constants = "\"M\",\"0.5\",\"1\"\r\n";
        const struct {
            const char *name;
            Tree planted;
            QString unreadable;
            WrittenFolder folder;
            int number;
            Tree finished;
            QString single; // a single write's part file, beside its file
        } rows[] = {
            {"committed group",
             Tree{{"00000002~commit", committed}, {"q28", "old"}, {"q28~part", "new"},
                  {"00000002.c~part", "readings"}, {"costanti", "c"}, {"costanti~part", "half"}},
             "00000002~commit", WrittenFolder::Archive, int(Err::DeviceIO),
             Tree{{"q28", "new"}, {"00000002.c", "readings"}, {"costanti", "c"}}, "costanti~part"},
            {"version before: committed group",
             Tree{{"00000005.commit", "committed files\r\n00000005.p\r\n"}, {"00000005.p", "old"},
                  {"00000005.p.new", "new"}},
             "00000005.commit", WrittenFolder::Archive, int(Err::DeviceIO),
             Tree{{"00000005.p", "new"}}, {}},
            {"pipe being made", Tree{{"P2~part/costanti", constants}, {"P2~part/q28", ""}},
             "P2~part/costanti", WrittenFolder::Zone, 0, Tree(), {}},
        };
        for (const auto &r : rows)
            for (const Step step : {Step::OpenToRead, Step::Read})
                for (const bool forGood : {false, true}) {
                    Tree left = r.planted;
                    if (!forGood)
                        left.remove(r.single);
                    QTest::addRow("%s, %s fails %s", r.name,
                                  step == Step::OpenToRead ? "its open" : "a read",
                                  forGood ? "for good" : "once")
                        << r.planted << r.unreadable << r.folder << r.number << r.finished
                        << left << int(step) << forGood;
                }
    }
    void unreadableLeftoversStay()
    {
        QFETCH(Tree, planted);
        QFETCH(QString, unreadable);
        QFETCH(WrittenFolder, folder);
        QFETCH(int, number);
        QFETCH(Tree, finished);
        QFETCH(Tree, left);
        QFETCH(int, step);
        QFETCH(bool, forGood);
        QTemporaryDir dir;
        plant(dir, planted);

        SafeWriteSeam::readsOf(dir.filePath(unreadable));
        if (forGood)
            SafeWriteSeam::failFrom(Step(step), EIO);
        else
            SafeWriteSeam::failAt(Step(step), EIO);
        FolderListing listing(dir.path());
        QCOMPARE(finishInterruptedWritesIn(listing, folder), number);
        QCOMPARE(treeOf(dir), left);
        QVERIFY(SafeWriteSeam::count(Step(step)) >= 1);

        SafeWriteSeam::reset();
        FolderListing again(dir.path());
        QCOMPARE(finishInterruptedWritesIn(again, folder), 0);
        QCOMPARE(treeOf(dir), finished);
    }

    // A journal under a name the program does not recognise as one would
    // leave the group unfinishable after a kill: it is refused.
    void groupNeedsAJournalName()
    {
        QTemporaryDir dir;
        QCOMPARE(writeFilesTogether(dir.filePath("00000001.commit"),
                                    {{dir.filePath("00000001.p"), "p"}}),
                 int(Err::PathFileAccess));
        QCOMPARE(entries(dir.path()), QStringList());
    }

    // A real full disk: a small tmpfs, filled. Skipped where the machine
    // does not let a test mount one.
    void realFullDisk()
    {
        SmallDisk disk(QStringLiteral("256k"));
        if (!disk.mounted())
            QSKIP("No tmpfs can be mounted here; the seam tests cover the faults.");
        const QString path = disk.path() + QStringLiteral("/q28");
        const QByteArray old = QByteArray(20000, 'o');
        writeAll(path, old);
        const QString settings = disk.path() + QStringLiteral("/int.txt");
        writeAll(settings, "headline\r\n");
        disk.fill(4096);

        QCOMPARE(writeFileSafely(path, QByteArray(60000, 'n')), int(Err::DiskFull));
        QCOMPARE(readAll(path), old);
        QCOMPARE(writeTextLines(settings, {QString(50000, 'x')}), int(Err::DiskFull));
        QCOMPARE(readAll(settings), QByteArray("headline\r\n"));
        FixedRecordFile records;
        records.resize(5000);
        QCOMPARE(records.save(path), int(Err::DiskFull));
        QCOMPARE(readAll(path), old);
        QCOMPARE(entries(disk.path()), (QStringList{"filler", "int.txt", "q28"}));

        // A write that fits still goes in.
        QCOMPARE(writeFileSafely(path, "small"), 0);
        QCOMPARE(readAll(path), QByteArray("small"));
    }

    // A folder that cannot be listed says so; it never passes for empty.
    void listingFailureIsReported()
    {
        QTemporaryDir dir;
        writeAll(dir.filePath("a"), "x");
        SafeWriteSeam::failAt(Step::List, EIO);
        const FolderListing failed(dir.path());
        QVERIFY(!failed.ok());
        QCOMPARE(failed.error(), int(Err::DeviceIO));
        SafeWriteSeam::reset();
        const FolderListing listed(dir.path());
        QVERIFY(listed.ok());
        QCOMPARE(listed.names(), QStringList{"a"});
        QCOMPARE(FolderListing(dir.filePath("none")).error(), int(Err::PathNotFound));
    }

    // A name is found whatever its letter case: the name as asked wins,
    // then its lower-case form, then the first listed; names made or
    // removed by the operation that holds the listing are found or not.
    void findIgnoresLetterCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("found"); // what may be found, the first listed of them
        QTest::addColumn<int>("before");        // lookups made before, of a name not there
        const QList<QPair<const char *, QPair<QString, QStringList>>> rows{
            {"exact upper", {"Q28", {"Q28"}}},
            {"exact lower", {"q28", {"q28"}}},
            {"lower wins", {"Q28.BAK", {"q28.bak"}}},
            {"first listed", {"costanti", {"Costanti", "COSTANTI"}}},
            {"extension in capitals", {"00000001.c", {"00000001.C"}}},
            {"accented", {QString::fromUtf8("\xC3\x80rea"), {QString::fromUtf8("\xC3\xA0rea")}}},
            {"none", {"00000002.c", {}}},
            {"blank", {"", {}}}};
        // The first lookups walk the names, later ones find them hashed:
        // both find the same.
        for (const int before : {0, 40})
            for (const auto &[tag, row] : rows)
                QTest::addRow("%s%s", tag, before ? ", after many lookups" : "")
                    << row.first << row.second << before;
    }
    void findIgnoresLetterCase()
    {
        QFETCH(QString, asked);
        QFETCH(QStringList, found);
        QTemporaryDir dir;
        for (const char *name : {"Q28", "q28", "Q28.Bak", "q28.bak", "Costanti", "COSTANTI",
                                 "00000001.C", "notes", "\xC3\xA0rea"})
            writeAll(dir.filePath(QString::fromUtf8(name)), "x");
        FolderListing listing(dir.path());
        QFETCH(int, before);
        for (int i = 0; i < before; ++i)
            QVERIFY(!listing.contains(QStringLiteral("absent")));
        QString first;
        for (const QString &name : listing.names())
            if (found.contains(name) && first.isEmpty())
                first = name;
        QCOMPARE(listing.find(asked), first);
        QCOMPARE(listing.contains(asked), !first.isEmpty());
        QCOMPARE(listing.path(asked), dir.path() + '/' + (first.isEmpty() ? asked : first));

        // Kept in step: what the operation removes is no longer found, what
        // it makes is.
        if (!first.isEmpty()) {
            listing.removed(first);
            QVERIFY(listing.find(asked) != first);
            QVERIFY(!listing.names().contains(first));
            listing.added(first);
            listing.added(first);
            QCOMPARE(listing.names().count(first), 1);
            if (found.size() == 1)
                QCOMPARE(listing.find(asked), first);
        }
        listing.added(asked.toLower() + QStringLiteral(".new"));
        QCOMPARE(listing.find(asked.toUpper() + QStringLiteral(".NEW")),
                 asked.isEmpty() ? QStringLiteral(".new") : asked.toLower() + QStringLiteral(".new"));
    }

    // Names in another encoding than the file system's (Latin-1 from an
    // old system) name no file once decoded: they are kept apart, shown
    // with their undecodable bytes escaped; UTF-8 names are listed.
    void namesNotInTheFileSystemsEncoding_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("refused");
        QTest::newRow("Latin-1 zone") << QByteArray("Zona\xE8") << QString() << "Zona\\xE8";
        QTest::newRow("Latin-1 readings") << QByteArray("Misura\xE8.c") << QString()
                                          << "Misura\\xE8.c";
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9.c") << QString::fromUtf8("caf\xC3\xA9.c")
                               << QString();
        QTest::newRow("both") << QByteArray("\xC3\xA9t\xE9") << QString()
                              << QString::fromUtf8("\xC3\xA9t\\xE9");
        QTest::newRow("overlong") << QByteArray("a\xC0\xAF") << QString() << "a\\xC0\\xAF";
        QTest::newRow("surrogate") << QByteArray("a\xED\xA0\x80") << QString()
                                   << "a\\xED\\xA0\\x80";
        QTest::newRow("cut short") << QByteArray("a\xE2\x82") << QString() << "a\\xE2\\x82";
    }
    void namesNotInTheFileSystemsEncoding()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, listed);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + raw;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        const FolderListing listing(dir.path());
        QCOMPARE(listing.names(), listed.isEmpty() ? QStringList() : QStringList{listed});
        QCOMPARE(listing.refused(), refused.isEmpty() ? QStringList() : QStringList{refused});
        QCOMPARE(listing.filesWithSuffix(QStringLiteral(".c")).size(), listed.isEmpty() ? 0 : 1);
    }

    // Names read from disk that could lead a path elsewhere are kept apart.
    void namesThatCouldLeaveTheFolder()
    {
        QTemporaryDir dir;
        for (const char *name : {"00000001.c", "..\\..\\escaped.c", "a:b", "tab\there", "ok dir"})
            writeAll(dir.filePath(QString::fromLatin1(name)), "x");
        const FolderListing listing(dir.path());
        QCOMPARE(listing.filesWithSuffix(QStringLiteral(".c")), QStringList{"00000001.c"});
        QStringList refused = listing.refused();
        std::sort(refused.begin(), refused.end());
        QCOMPARE(refused, (QStringList{"..\\..\\escaped.c", "a:b", "tab\there"}));
        QVERIFY(!listing.contains(QStringLiteral("..\\..\\escaped.c")));
    }
};

QLM_REGISTER_TEST(TestSafeWrite)
#include "tst_safewrite.moc"
