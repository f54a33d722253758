// The archive under faults: a full disk, a killed program, a file that
// cannot be removed, names on disk that could lead outside the archive, a
// pipe that is a link. Every file stays old or new, the operator is told
// which operation failed, and nothing outside the program folder changes.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"
#include "smalldisk.h"

#include "archive/archivetree.h"
#include "archive/costa.h"
#include "archive/headerstore.h"
#include "archive/insdati.h"
#include "common/errors.h"
#include "common/archivenames.h"
#include "common/programvalues.h"
#include "common/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Step = SafeWriteSeam::Step;
Q_DECLARE_METATYPE(SafeWriteSeam::Step)

namespace {
// A pipe "Z"/"P" with measurements 0 and 1, their records and readings.
QString pipeWithTwo(TestProgramFolder &folder)
{
    const QString pipe = folder.makePipe("Z", "P");
    folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0), recordOf(1)}));
    for (const char *base : {"00000000", "00000001"})
        folder.writeFile(QStringLiteral("datiqlm/Z/P/%1.c").arg(QLatin1String(base)),
                         QByteArray(60, '\0'));
    return pipe;
}

// Measurement 2 of pipeWithTwo stored as new, with three blank steps.
PipeIndex::HeaderWrite insertSecond(const QString &pipe)
{
    RecordQ28 r = recordOf(2);
    r.num_lett = QStringLiteral("3");
    return PipeIndex::writeHeader(pipe, r, QStringLiteral("00000002"));
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}
} // namespace

namespace {
// Every step of those kinds that storing measurement 2 takes, by kind and
// number, counted on a pipe of its own.
QList<QPair<SafeWriteSeam::Step, int>> stepsOfInsert(const QList<SafeWriteSeam::Step> &kinds)
{
    QList<QPair<SafeWriteSeam::Step, int>> points;
    for (const SafeWriteSeam::Step s : kinds) {
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        SafeWriteSeam::reset();
        if (insertSecond(pipe).errNo != 0)
            return {};
        for (int n = 1; n <= SafeWriteSeam::count(s); ++n)
            points << qMakePair(s, n);
    }
    SafeWriteSeam::reset();
    return points;
}

// Names a write of the program left half done in a folder.
QStringList halfDone(const QString &folder)
{
    QStringList out;
    for (const QString &name : filesIn(folder))
        if (isPartFileName(name) || isJournalFileName(name) || endsWithLeftoverMark(name))
            out << name;
    return out;
}
} // namespace

class TestArchiveFaults : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    // Storing a header while the disk fills up, at whatever step of the
    // index write: the message says the store failed, the index is whole
    // as it was, its copy stays, and the typed header stays on show.
    void fullDiskStoreKeepsTheIndex_data()
    {
        QTest::addColumn<Step>("step");
        QTest::newRow("in a write") << Step::Write;
        QTest::newRow("at the fsync") << Step::Fsync;
        QTest::newRow("at the close") << Step::Close;
    }
    void fullDiskStoreKeepsTheIndex()
    {
        QFETCH(Step, step);
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        ArchiveWindow a;
        insdati &w = a.w;
        w.Command6_Click();
        w.sonda_usa->setText(QStringLiteral("typed"));
        w.num_lett->setText(QStringLiteral("3"));

        SafeWriteSeam::failAt(step, ENOSPC);
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 2 ?");
        MsgBoxSeam::answer(vb::vbOK, "Error in Q28 !(61)");
        QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Failed);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28.bak"), index);
        QVERIFY(!QFileInfo::exists(pipe + "/00000002.c"));
        QVERIFY(prog().DatiModificati);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("typed"));

        // Room again: the same store goes through and clears the copy.
        SafeWriteSeam::reset();
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 2 ?");
        QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Stored);
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(PipeIndex::keys(records), (QStringList{"0", "1", "2"}));
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
        QLM_VERIFY_SEAMS();
    }

    // The readings file of a new measurement cannot be written: no record
    // is left without its readings.
    void fullDiskAtTheReadingsFile()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        ArchiveWindow a;
        insdati &w = a.w;
        w.Command6_Click();
        w.num_lett->setText(QStringLiteral("3"));
        SafeWriteSeam::failAt(Step::Close, ENOSPC, 2); // the index's close, then the readings'
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 2 ?");
        MsgBoxSeam::answer(vb::vbOK, "Error in Q28 !(61)");
        QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Failed);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QVERIFY(!QFileInfo::exists(pipe + "/00000002.c"));
        QLM_VERIFY_SEAMS();
    }

    // A new measurement killed at any step of its storing: at the next
    // start the pipe holds the index as it was and no readings file of the
    // new measurement, or the new record with its blank readings, and
    // nothing half made.
    void newMeasurementKilledAtAnyStep()
    {
        const auto points = stepsOfInsert({Step::List, Step::Link, Step::Open, Step::Write,
                                           Step::Fsync, Step::Close, Step::Rename, Step::Remove});
        QVERIFY(points.size() >= 16);
        QByteArray oldIndex, newIndex;
        {
            TestProgramFolder folder;
            const QString pipe = pipeWithTwo(folder);
            oldIndex = folder.readFile("datiqlm/Z/P/q28");
            QVERIFY(insertSecond(pipe).inserted);
            newIndex = folder.readFile("datiqlm/Z/P/q28");
        }
        int stored = 0;
        for (const auto &[step, n] : points) {
            const QByteArray where = QStringLiteral("killed at step %1 #%2").arg(int(step)).arg(n).toLatin1();
            TestProgramFolder folder;
            const QString pipe = pipeWithTwo(folder);
            SafeWriteSeam::reset();
            SafeWriteSeam::killAt(step, n);
            insertSecond(pipe);
            QVERIFY2(SafeWriteSeam::killed(), where);
            SafeWriteSeam::reset();

            ArchiveWindow a; // the next start
            const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
            if (index == newIndex) {
                ++stored;
                QVERIFY2(folder.readFile("datiqlm/Z/P/00000002.c") == QByteArray(60, '\0'), where);
                QCOMPARE(entries(a->List3), (QStringList{"00000000", "00000001", "00000002"}));
            } else {
                QVERIFY2(index == oldIndex, where);
                QVERIFY2(!QFileInfo::exists(pipe + "/00000002.c"), where);
                QCOMPARE(entries(a->List3), (QStringList{"00000000", "00000001"}));
            }
            QVERIFY2(halfDone(pipe).isEmpty(), where + ' ' + halfDone(pipe).join(' ').toLatin1());
            QLM_VERIFY_SEAMS();
        }
        // Some kills came after the commit, and those measurements stayed.
        QVERIFY(stored > 0 && stored < points.size());
    }

    // A new measurement on a disk that fills up at any step of its storing
    // and stays full: the store fails, the index is as it was with its copy
    // beside it, no readings file is made, and the next start keeps both.
    void newMeasurementOnAFullDisk()
    {
        const auto points = stepsOfInsert({Step::Open, Step::Write, Step::Fsync, Step::Close});
        QVERIFY(points.size() >= 12);
        for (const auto &[step, n] : points) {
            const QByteArray where = QStringLiteral("full from step %1 #%2").arg(int(step)).arg(n).toLatin1();
            TestProgramFolder folder;
            const QString pipe = pipeWithTwo(folder);
            const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
            SafeWriteSeam::reset();
            SafeWriteSeam::failFrom(step, ENOSPC, n);
            const PipeIndex::HeaderWrite outcome = insertSecond(pipe);
            QVERIFY2(outcome.errNo == Err::DiskFull && !outcome.inserted, where);
            QVERIFY2(folder.readFile("datiqlm/Z/P/q28") == index, where);
            QVERIFY2(folder.readFile("datiqlm/Z/P/q28.bak") == index, where);
            QVERIFY2(!QFileInfo::exists(pipe + "/00000002.c"), where);
            SafeWriteSeam::reset();

            ArchiveWindow a; // the next start
            QVERIFY2(folder.readFile("datiqlm/Z/P/q28") == index, where);
            QVERIFY2(folder.readFile("datiqlm/Z/P/q28.bak") == index, where);
            QVERIFY2(!QFileInfo::exists(pipe + "/00000002.c"), where);
            QVERIFY2(halfDone(pipe).isEmpty(), where);
            QCOMPARE(entries(a->List3), (QStringList{"00000000", "00000001"}));
            QLM_VERIFY_SEAMS();
        }
    }

    // The same on a real full disk: the archive on a small tmpfs (where the
    // machine lets a test mount one).
    void realFullDisk()
    {
        TestProgramFolder folder;
        const SmallDisk data(QStringLiteral("128k"), folder.file("datiqlm"));
        if (!data.mounted())
            QSKIP("No tmpfs can be mounted here; the seam covers the full disk.");
        const QString pipe = pipeWithTwo(folder);
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        data.fill();
        ArchiveWindow a;
        insdati &w = a.w;
        w.List3->setCurrentRow(1);
        // A header longer than the room left.
        w.sonda_usa->setText(QString(4000, 'p'));
        prog().DatiModificati = true;
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 1 ?");
        MsgBoxSeam::answer(vb::vbOK, "Error in Q28 !(61)");
        QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Failed);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QVERIFY(QFileInfo::exists(pipe + "/q28.bak"));
        QLM_VERIFY_SEAMS();
    }

    // A new measurement on a real full disk with room for its index but
    // not for its readings: nothing of it is stored, and the next start
    // finds the index as it was and its copy.
    void realFullDiskNewMeasurement()
    {
        TestProgramFolder folder;
        const SmallDisk data(QStringLiteral("128k"), folder.file("datiqlm"));
        if (!data.mounted())
            QSKIP("No tmpfs can be mounted here; the seam covers the full disk.");
        const QString pipe = pipeWithTwo(folder);
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        // Room for a page or two: an index, not 3,000 steps of readings.
        data.fill(8192);
        {
            ArchiveWindow a;
            insdati &w = a.w;
            w.Command6_Click();
            w.num_lett->setText(QStringLiteral("3000"));
            MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 2 ?");
            MsgBoxSeam::answer(vb::vbOK, "Error in Q28 !(61)");
            QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Failed);
            QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
            QVERIFY(!QFileInfo::exists(pipe + "/00000002.c"));
            QLM_VERIFY_SEAMS();
        }
        ArchiveWindow next;
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28.bak"), index);
        QVERIFY(!QFileInfo::exists(pipe + "/00000002.c"));
        QCOMPARE(entries(next->List3), (QStringList{"00000000", "00000001"}));
        QVERIFY(halfDone(pipe).isEmpty());
        QLM_VERIFY_SEAMS();
    }

    // The pipe constants on a full disk: the dialog says so and stays open,
    // the file and the step box are as they were.
    void fullDiskKeepsTheConstants()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P", "\"M\",\"0.5\",\"1\"\r\n");
        ArchiveWindow a;
        Costa dialog(a.w);
        dialog.passo->setText(QStringLiteral("0.75"));
        SafeWriteSeam::failAt(Step::Write, ENOSPC);
        MsgBoxSeam::answer(vb::vbOK, "Error n° 61");
        dialog.Command1_Click();
        QCOMPARE(folder.readFile("datiqlm/Z/P/costanti"), QByteArray("\"M\",\"0.5\",\"1\"\r\n"));
        QCOMPARE(a->passo_son->text(), QStringLiteral("0.5"));
        QLM_VERIFY_SEAMS();
    }

    // A new pipe killed at any step of its making: at the next listing it
    // either does not exist or exists whole, and a header stores into it.
    void newPipeWholeOrNotAtAll()
    {
        QList<QPair<Step, int>> points;
        for (Step s :
             {Step::MakeFolder, Step::Open, Step::Write, Step::Fsync, Step::Close, Step::Rename}) {
            TestProgramFolder folder;
            folder.makePipe("Z", "OTHER");
            SafeWriteSeam::reset();
            QCOMPARE(ArchiveTree::createPipe("Z", "P", {"M", "0.5", "1"}).kind,
                     ArchiveTree::PipeCreation::Created);
            for (int n = 1; n <= SafeWriteSeam::count(s); ++n)
                points << qMakePair(s, n);
        }
        QVERIFY(points.size() >= 8);
        for (const auto &[step, n] : points) {
            TestProgramFolder folder;
            folder.makePipe("Z", "OTHER");
            SafeWriteSeam::reset();
            SafeWriteSeam::killAt(step, n);
            ArchiveTree::createPipe("Z", "P", {"M", "0.5", "1"});
            QVERIFY(SafeWriteSeam::killed());
            SafeWriteSeam::reset();

            const QStringList pipes = ArchiveTree::pipes("Z");
            QVERIFY2(pipes == QStringList{"OTHER"} || pipes == (QStringList{"OTHER", "P"}),
                     qPrintable(pipes.join(',')));
            // Nothing half made stays in the zone.
            QStringList inZone = filesIn(folder.file("datiqlm/Z"));
            QCOMPARE(inZone, pipes);
            if (pipes.contains("P")) {
                QCOMPARE(folder.readFile("datiqlm/Z/P/costanti"),
                         QByteArray("\"M\",\"0.5\",\"1\"\r\n"));
                QCOMPARE(filesIn(folder.file("datiqlm/Z/P")), (QStringList{"costanti", "q28"}));
                ArchiveWindow a;
                a->List2->setCurrentRow(1);
                a->Command6_Click();
                MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 0 ?");
                QCOMPARE(a->CercaQ28(), insdati::StoreOutcome::Stored);
                QLM_VERIFY_SEAMS();
            }
        }
    }

    // Deleting a measurement: the record goes first; a file that cannot be
    // removed is reported with its name, and the measurement, still listed,
    // is deleted whole the next time.
    void deletionFailureIsReported()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        folder.writeFile("datiqlm/Z/P/00000001.s", "results");
        ArchiveWindow a;
        insdati &w = a.w;
        w.List3->setCurrentRow(1);

        // The first removal is that of the index's copy; the second, of the
        // measurement's first file.
        SafeWriteSeam::failAt(Step::Remove, EIO, 2);
        MsgBoxSeam::answer(vb::vbYes, "Do you want to delete the file : 00000001");
        MsgBoxSeam::answer(vb::vbOK, "Error n° 57\n\n");
        w.List3_DblClick();
        QVERIFY(MsgBoxSeam::shown().last().text.contains(QDir::toNativeSeparators(pipe + "/00000001.s")));
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(PipeIndex::keys(records), QStringList{"0"});
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001"}));

        SafeWriteSeam::reset();
        w.List3->setCurrentRow(1);
        MsgBoxSeam::answer(vb::vbYes, "Do you want to delete the file : 00000001");
        w.List3_DblClick();
        QCOMPARE(entries(w.List3), QStringList{"00000000"});
        QCOMPARE(filesIn(pipe), (QStringList{"00000000.c", "costanti", "q28"}));
        QLM_VERIFY_SEAMS();
    }

    // A folder that cannot be listed is no folder without files: the
    // deletion says so and deletes nothing.
    void deletionWithAFailingListing()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        ArchiveWindow a;
        SafeWriteSeam::failAt(Step::List, EIO);
        MsgBoxSeam::answer(vb::vbYes, "Do you want to delete the file : 00000000");
        MsgBoxSeam::answer(vb::vbOK, "Error n° 57");
        a->List3_DblClick();
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QVERIFY(QFileInfo::exists(pipe + "/00000000.c"));
        QCOMPARE(entries(a->List3), (QStringList{"00000000", "00000001"}));
        QLM_VERIFY_SEAMS();
    }

    // Killed between the index and the files: the measurement has lost its
    // record but is still listed, and deleting it again finishes the job.
    void deletionKilledAfterTheIndex()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        folder.writeFile("datiqlm/Z/P/00000000.p", "p");
        SafeWriteSeam::killAt(Step::Remove, 2); // after the copy of the index went
        PipeIndex::removeMeasurement(pipe, "00000000");
        QVERIFY(SafeWriteSeam::killed());
        SafeWriteSeam::reset();
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(PipeIndex::keys(records), QStringList{"1"});
        QVERIFY(ArchiveTree::measurementsIn(pipe).contains("00000000"));
        QCOMPARE(PipeIndex::removeMeasurement(pipe, "00000000"), 0);
        QCOMPARE(ArchiveTree::measurementsIn(pipe), QStringList{"00000001"});
    }

    // Names on disk that could lead a path outside the archive are neither
    // listed nor used, and the operator is told once, with the name.
    void namesThatLeadOutside()
    {
        TestProgramFolder folder;
        pipeWithTwo(folder);
        const QString escaping = QStringLiteral("..\\..\\..\\..\\escaped.c");
        folder.writeFile("datiqlm/Z/P/" + escaping, QByteArray(60, '\0'));
        QDir(folder.file("datiqlm")).mkdir(QStringLiteral("..\\..\\outzone"));

        MsgBoxSeam::answer(vb::vbOK, "Not valid name in the archive, left out :\n\n");
        MsgBoxSeam::answer(vb::vbOK, "Not valid name in the archive, left out :\n\n");
        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(entries(w.List1), QStringList{"Z"});
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001"}));
        QStringList told;
        for (const auto &m : MsgBoxSeam::shown())
            told << m.text;
        QVERIFY(told.join('|').contains(QStringLiteral("..\\..\\outzone")));
        QVERIFY(told.join('|').contains(escaping));

        // Listed again: not told a second time.
        w.zone_in_directory();
        w.List1->setCurrentRow(0);

        // Working on the pipe writes nothing outside the program folder.
        w.sonda_usa->setText(QStringLiteral("x"));
        prog().DatiModificati = true;
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 0 ?");
        QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Stored);
        // What the names would have reached, above the program folder.
        QCOMPARE(QDir(folder.file("..")).entryList({"escaped*", "outzone*", "q28*"}), QStringList());
        QVERIFY(QFileInfo::exists(folder.file("datiqlm/Z/P/" + escaping)));
        QLM_VERIFY_SEAMS();
    }

    // A zone and a readings file named in Latin-1 (copied from an old
    // system): left out of the lists, named once in the message of names
    // left out, with the byte that is no UTF-8 written out.
    void namesNotInUtf8AreLeftOut()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        const QByteArray data = QFile::encodeName(folder.file("datiqlm"));
        QCOMPARE(::mkdir((data + "/Zona\xE8").constData(), 0755), 0);
        QCOMPARE(::mkdir((data + "/Zona\xE8/P").constData(), 0755), 0);
        const int fd = ::open((data + "/Z/P/Misura\xE8.c").constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QVERIFY(::write(fd, QByteArray(60, '\0').constData(), 60) == 60);
        ::close(fd);

        MsgBoxSeam::answer(vb::vbOK, "Not valid name in the archive, left out :\n\n");
        MsgBoxSeam::answer(vb::vbOK, "Not valid name in the archive, left out :\n\n");
        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(entries(w.List1), QStringList{"Z"});
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001"}));
        QStringList told;
        for (const auto &m : MsgBoxSeam::shown())
            told << m.text;
        QCOMPARE(told.size(), 2);
        QVERIFY(told.filter(QDir::toNativeSeparators(folder.file("datiqlm/Zona\\xE8"))).size() == 1);
        QVERIFY(told.filter(QDir::toNativeSeparators(pipe + "/Misura\\xE8.c")).size() == 1);

        // Listed again: not told a second time.
        w.zone_in_directory();
        w.List1->setCurrentRow(0);
        QCOMPARE(MsgBoxSeam::shown().size(), 2);
        QLM_VERIFY_SEAMS();
    }

    // "&Delete" on a pipe that is a link removes the link, never what it
    // points to; a zone that is a link is refused.
    void deletingALinkNeverFollowsIt()
    {
        TestProgramFolder folder;
        QTemporaryDir outside;
        // A pipe's files, and one more that must survive.
        const QList<QPair<QString, QByteArray>> kept{
            {"q28", ""}, {"costanti", "\"M\",\"0.5\",\"1\"\r\n"}, {"precious.txt", "keep"}};
        for (const auto &[name, bytes] : kept) {
            QFile f(outside.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        folder.makePipe("Z", "A");
        QVERIFY(QFile::link(outside.path(), folder.file("datiqlm/Z/LINK")));
        const QStringList before = filesIn(outside.path());

        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(entries(w.List2), (QStringList{"A", "LINK"}));
        w.List2->setCurrentRow(1);
        MsgBoxSeam::answer(vb::vbYes, "Are you sure to delete the Pipe : LINK !");
        w.Command2_Click();
        QCOMPARE(filesIn(outside.path()), before);
        QVERIFY(!QFileInfo(folder.file("datiqlm/Z/LINK")).isSymLink());
        QCOMPARE(entries(w.List2), QStringList{"A"});

        // A zone that is a link: its pipes are elsewhere.
        QDir(outside.path()).mkdir("P");
        QFile(outside.filePath("P/q28")).open(QIODevice::WriteOnly);
        QFile constants(outside.filePath("P/costanti"));
        QVERIFY(constants.open(QIODevice::WriteOnly));
        constants.write("\"M\",\"0.5\",\"1\"\r\n");
        constants.close();
        QVERIFY(QFile::link(outside.path(), folder.file("datiqlm/ZLINK")));
        w.zone_in_directory();
        w.List1->setCurrentRow(1);
        QCOMPARE(currentEntry(w.List2), QStringLiteral("P"));
        MsgBoxSeam::answer(vb::vbYes, "Are you sure to delete the Pipe : P !");
        MsgBoxSeam::answer(vb::vbOK, "Impossible to delete :\n\nThe zone is a link to a folder outside the archive !");
        w.Command2_Click();
        QVERIFY(QFileInfo::exists(outside.filePath("P/q28")));
        QStringList withP = before + QStringList{"P"};
        std::sort(withP.begin(), withP.end());
        QCOMPARE(filesIn(outside.path()), withP);
        QLM_VERIFY_SEAMS();
    }

    // What interrupted writes left in a pipe folder is cleared when the
    // pipe is next selected: the part files that stand beside the files
    // they were to replace go. Files of the operator's named like the
    // leftovers of earlier versions stay, and so do part files that stand
    // beside nothing and hold something: the operator is told of those,
    // once.
    void leftoversClearedWhenThePipeIsSelected()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithTwo(folder);
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        const QStringList kept{"q28.bak", "q28.Xy12Ab", "00000000.p.new", "00000000.s.old",
                               "notes.commit", "readme.new", "00000001.c.old"};
        for (const QString &name : kept)
            folder.writeFile("datiqlm/Z/P/" + name, "mine");
        folder.writeFile("datiqlm/Z/P/00000000.s", "new s");
        for (const QString &name : {partFileName("q28"), partFileName("00000000.s"),
                                    partFileName("00000001.c")})
            folder.writeFile("datiqlm/Z/P/" + name, "half");
        const QStringList told{partFileName("00000002.c"),
                               partFileName(journalFileName("00000003"))};
        for (const QString &name : told)
            folder.writeFile("datiqlm/Z/P/" + name, "half");
        for (int i = 0; i < told.size(); ++i)
            MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Not valid name in the archive, left out :"));
        ArchiveWindow a;
        QStringList expected = kept + told + QStringList{"00000000.c", "00000000.s", "00000001.c",
                                                         "costanti", "q28"};
        expected.sort();
        QCOMPARE(filesIn(pipe), expected);
        for (const QString &name : kept + told)
            QCOMPARE(folder.readFile("datiqlm/Z/P/" + name), name.endsWith("part") ? QByteArray("half") : QByteArray("mine"));
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QCOMPARE(folder.readFile("datiqlm/Z/P/00000000.s"), QByteArray("new s"));
        QCOMPARE(entries(a->List3), (QStringList{"00000000", "00000001"}));
        QStringList shown = MsgBoxSeam::shownTexts();
        shown.sort();
        QStringList names;
        for (const QString &name : told)
            names << QStringLiteral("Not valid name in the archive, left out :\n\n")
                         + QDir::toNativeSeparators(pipe + '/' + name);
        names.sort();
        QCOMPARE(shown, names);
        QLM_VERIFY_SEAMS();

        // Told once: selecting the pipe again says nothing.
        a->List2->setCurrentRow(-1);
        a->List2->setCurrentRow(0);
        QCOMPARE(MsgBoxSeam::shown().size(), told.size());
        QLM_VERIFY_SEAMS();
    }

    // Pipes named like the leftovers of earlier versions are pipes like any
    // other: listed at start with their index and measurements, selected,
    // and made anew by the new zone and pipe dialog's creation.
    void pipesNamedLikeLeftoversAreKept()
    {
        TestProgramFolder folder;
        const QStringList names{"P1.new", "P2.old", "P3.commit"};
        for (const QString &name : names) {
            folder.makePipe("Z", name);
            folder.writeFile("datiqlm/Z/" + name + "/q28", q28Of({recordOf(0)}));
            folder.writeFile("datiqlm/Z/" + name + "/00000000.c", QByteArray(60, '\0'));
        }
        {
            ArchiveWindow a;
            QCOMPARE(entries(a->List2), names);
            for (int row = 0; row < names.size(); ++row) {
                a->List2->setCurrentRow(row);
                QCOMPARE(entries(a->List3), QStringList{"00000000"});
                QCOMPARE(a->sonda_usa->text(), QStringLiteral("PROBE0"));
            }
        }
        for (const QString &name : names)
            QCOMPARE(filesIn(folder.file("datiqlm/Z/" + name)),
                     (QStringList{"00000000.c", "costanti", "q28"}));
        QCOMPARE(ArchiveTree::createPipe("Z", "P4.new", {"M", "0.5", "1"}).kind,
                 ArchiveTree::PipeCreation::Created);
        QCOMPARE(ArchiveTree::pipes("Z"), names + QStringList{"P4.new"});
        QCOMPARE(filesIn(folder.file("datiqlm/Z/P4.new")), (QStringList{"costanti", "q28"}));
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestArchiveFaults)
#include "tst_archivefaults.moc"
