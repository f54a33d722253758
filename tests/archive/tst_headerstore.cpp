/*
 * Checks the pipe index store and the archive's number lookups on real folders under
 * datiqlm/<zone>/<pipe>. Each test builds its own TestProgramFolder and writes a q28 index with
 * q28Of or serializeRecord. It then calls the store and compares the bytes on disk, or the records
 * read back, with what it expects. The checks follow one order of writes: the index is copied to
 * q28.bak, the index is rewritten, the readings file is made, and the copy is removed. Tests break
 * each step in turn to show what a failure leaves behind.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/q28index.h"
#include "common/errors.h"
#include "common/folderlisting.h"

#include <QDir>
#include <QFileInfo>

// The index operations on real pipe folders.
class TestHeaderStore : public QObject {
    Q_OBJECT
private slots:
    // A fresh pipe has no records, so the header is inserted and the index holds exactly its
    // serialized record.
    void firstInsertOnEmptyIndex()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        RecordQ28 h = recordOf(0);
        // The step count sizes the readings file: 5 steps of 20 zero bytes each give the 100 bytes
        // checked below.
        h.num_lett = QStringLiteral("5");
        const auto e = PipeIndex::writeHeader(pipe, h, "00000000");
        QCOMPARE(e.errNo, 0);
        QVERIFY(e.inserted);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), serializeRecord(h));
        QCOMPARE(folder.readFile("datiqlm/Z/P/00000000.c"), QByteArray(5 * 20, '\0'));
        // After a successful rewrite the backup copy is gone.
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
    }

    // A refresh replaces every record of the key in its place; the others
    // keep their fields but take the pipe and zone descriptions.
    void refreshKeepsOrderAndSpreadsDescriptions()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        // Key 3 appears twice, at positions 1 and 3, and both copies must be replaced in place
        // without reordering the list.
        const QList<RecordQ28> before = {recordOf(0), recordOf(3), recordOf(1), recordOf(3)};
        folder.writeFile("datiqlm/Z/P/q28", q28Of(before));
        // A stale backup left by an earlier failed rewrite must neither block this rewrite nor
        // survive it.
        folder.writeFile("datiqlm/Z/P/q28.bak", "leftover of a failed rewrite");
        RecordQ28 h = recordOf(3, "09/09/2009");
        // The comma and quotes in the description must survive the write and the read back, since
        // after[1] is compared field by field with h.
        h.dtubo = QStringLiteral("new, \"pipe\"");
        h.Dzona = QStringLiteral("new zone");
        const auto e = PipeIndex::writeHeader(pipe, h, "00000003");
        QCOMPARE(e.errNo, 0);
        // Refreshing a key that is already present is not an insert, so no readings file is
        // created for it.
        QVERIFY(!e.inserted);
        QVERIFY(!QFileInfo::exists(pipe + "/00000003.c"));
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
        QList<RecordQ28> after;
        QCOMPARE(PipeIndex::read(pipe, after), 0);
        QCOMPARE(after.size(), 4);
        QCOMPARE(PipeIndex::keys(after), (QStringList{"0", "3", "1", "3"}));
        QCOMPARE(after[1], h);
        QCOMPARE(after[3], h);
        // The record with key 1 keeps its own fields and takes only the two descriptions from h.
        RecordQ28 other = before[2];
        other.dtubo = h.dtubo;
        other.Dzona = h.Dzona;
        QCOMPARE(after[2], other);
    }

    void keysMatchAsNumbers()
    {
        // Keys compare by numeric value, so "00000012" matches key 12. first gives the lowest
        // matching position (0) and last gives the highest (2); a key with no record gives -1.
        QList<RecordQ28> records = {recordOf(12), recordOf(1000), recordOf(12, "x")};
        records[1].num_int = QStringLiteral("1000");
        QCOMPARE(PipeIndex::first(records, "00000012"), 0);
        QCOMPARE(PipeIndex::last(records, "00000012"), 2);
        QCOMPARE(PipeIndex::first(records, "00001000"), 1);
        QCOMPARE(PipeIndex::first(records, "00000001"), -1);
    }

    void indexWrittenByHandInUpperCase()
    {
        TestProgramFolder folder;
        QDir(folder.file("datiqlm")).mkpath("Z/P");
        // Unquoted fields, LF line ends, the name in capitals.
        folder.writeFile("datiqlm/Z/P/Q28",
                         "Z1,01/02/03,01/01/03,0,0,3,S1,1,1,2,,0,T,d,0,zz\n"
                         "Z1,05/02/03,01/02/03,0,0,3,S2,1,1,2,S,0,T,d,1,zz\n");
        const QString pipe = ArchiveTree::pipeFolder("Z", "P");
        RecordQ28 r;
        bool found = false;
        // The second line is the match: its sonda_usa is S2 and its spiral is S.
        QCOMPARE(PipeIndex::find(pipe, "00000001", r, found), 0);
        QVERIFY(found);
        QCOMPARE(r.sonda_usa, QStringLiteral("S2"));
        QCOMPARE(r.spiral, QStringLiteral("S"));

        // Rewriting keeps the file's own name.
        r.sonda_usa = QStringLiteral("S2b");
        QCOMPARE(PipeIndex::writeHeader(pipe, r, "00000001").errNo, 0);
        // The rewrite goes into the existing Q28 and creates no separate lowercase q28.
        QVERIFY(!QFileInfo::exists(pipe + "/q28"));
        QList<RecordQ28> back;
        QCOMPARE(PipeIndex::read(pipe, back), 0);
        QCOMPARE(back.size(), 2);
        // Only the record that was refreshed changes; the first record keeps S1.
        QCOMPARE(back[1].sonda_usa, QStringLiteral("S2b"));
        QCOMPARE(back[0].sonda_usa, QStringLiteral("S1"));
    }

    // A copy that cannot be made stops the rewrite before the index changes.
    void failedCopyLeavesIndexWhole()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        const QByteArray index = q28Of({recordOf(0)});
        folder.writeFile("datiqlm/Z/P/q28", index);
        // A folder named q28.bak makes the backup copy impossible, so writeHeader must fail before
        // it touches the index.
        QDir(pipe).mkdir("q28.bak");
        const auto e = PipeIndex::writeHeader(pipe, recordOf(0, "x"), "00000000");
        QVERIFY(e.errNo != 0);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
    }

    // The readings file cannot be made: the index is put back, the copy stays,
    // so that no record is left without its files.
    void failedReadingsFileRollsBack()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        const QByteArray index = q28Of({recordOf(0)});
        folder.writeFile("datiqlm/Z/P/q28", index);
        // A folder occupying 00000001.c blocks the readings file of the new key 1. The store
        // reports PathFileAccess and is not counted as an insert. The index goes back to its old
        // bytes, and q28.bak still holds those same bytes.
        QDir(pipe).mkdir("00000001.c");
        const auto e = PipeIndex::writeHeader(pipe, recordOf(1), "00000001");
        QCOMPARE(e.errNo, Err::PathFileAccess);
        QVERIFY(!e.inserted);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28.bak"), index);
    }

    void blankReadingsFile_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("error");
        // Each row gives a readings file's prior content (if any), the step count, the expected
        // content and the expected error. Three steps give 60 zero bytes; a blank count gives an
        // empty file; "1" plus the system group separator plus "000" is read as 1000 steps, or
        // 20000 bytes.
        QTest::newRow("new, 3 steps") << QByteArray() << false << "3" << QByteArray(60, '\0') << 0;
        QTest::newRow("new, blank step count") << QByteArray() << false << "" << QByteArray() << 0;
        QTest::newRow("new, grouped count") << QByteArray() << false
                                            << ("1" + QLocale::system().groupSeparator() + "000")
                                            << QByteArray(20000, '\0') << 0;
        // A count of 40000 is refused with error 6 and no file is written.
        QTest::newRow("step count too large") << QByteArray() << false << "40000" << QByteArray() << 6;
        QByteArray readings(40, '\0');
        // A file with any non-zero byte counts as real readings and is kept as it is, even though
        // it is shorter than 5 steps.
        readings[3] = 7;
        QTest::newRow("readings kept") << readings << true << "5" << readings << 0;
        // An all-zero file grows to the requested size (2 steps give 40 bytes) but never shrinks:
        // 80 bytes stay 80.
        QTest::newRow("zeros lengthened") << QByteArray(20, '\0') << true << "2" << QByteArray(40, '\0') << 0;
        QTest::newRow("zeros never shortened") << QByteArray(80, '\0') << true << "2" << QByteArray(80, '\0') << 0;
    }
    void blankReadingsFile()
    {
        QFETCH(QByteArray, existing);
        QFETCH(bool, exists);
        QFETCH(QString, steps);
        QFETCH(QByteArray, after);
        QFETCH(int, error);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        // An existing file is written as 00000004.C, and the store keeps that name instead of
        // making a lowercase twin.
        if (exists)
            folder.writeFile("datiqlm/Z/P/00000004.C", existing);
        QCOMPARE(PipeIndex::writeBlankReadings(pipe, "00000004", steps), error);
        const QString name = exists ? "datiqlm/Z/P/00000004.C" : "datiqlm/Z/P/00000004.c";
        if (error == 0)
            QCOMPARE(folder.readFile(name), after);
        if (!exists)
            QCOMPARE(QFileInfo::exists(folder.file(name)), error == 0);
    }

    // A new measurement is stored only as new: a number that a record or a
    // readings file (any letter case) holds as the store runs is taken, and
    // nothing is written. A folder of the readings file's name is no
    // measurement: the store fails on it as any store does.
    void newMeasurementOnlyAsNew_data()
    {
        QTest::addColumn<QString>("inPipe"); // what holds number 2
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("error");
        // A record, or a readings file in either or both letter cases, marks number 2 as taken. A
        // folder of that name does not mark it, but the store then fails with PathFileAccess.
        QTest::newRow("nothing") << "" << false << 0;
        QTest::newRow("a record") << "record" << true << 0;
        QTest::newRow("readings") << "00000002.c" << true << 0;
        QTest::newRow("readings in capitals") << "00000002.C" << true << 0;
        QTest::newRow("readings in both cases") << "00000002.c 00000002.C" << true << 0;
        QTest::newRow("a folder of that name") << "folder" << false << int(Err::PathFileAccess);
    }
    void newMeasurementOnlyAsNew()
    {
        QFETCH(QString, inPipe);
        QFETCH(bool, taken);
        QFETCH(int, error);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        // Records 0 and 1 are always present, so an insert of number 2 goes after them.
        QList<RecordQ28> records{recordOf(0), recordOf(1)};
        if (inPipe == QLatin1String("record"))
            records << recordOf(2, "07/07/2007");
        else if (inPipe == QLatin1String("folder"))
            QVERIFY(QDir(pipe).mkdir("00000002.c"));
        else if (!inPipe.isEmpty())
            for (const QString &name : inPipe.split(' '))
                folder.writeFile("datiqlm/Z/P/" + name, "readings of " + name.toLatin1());
        folder.writeFile("datiqlm/Z/P/q28", q28Of(records));
        // Snapshot of every file's name and bytes in name order, used to prove that a taken number
        // wrote nothing at all.
        const auto filesNow = [&] {
            QList<QByteArray> all;
            for (const QString &name : QDir(pipe).entryList(QDir::Files, QDir::Name))
                all << name.toLatin1() + '=' + readFileAt(pipe + '/' + name);
            return all;
        };
        const QList<QByteArray> before = filesNow();

        Q28Index index;
        QCOMPARE(PipeIndex::load(pipe, index), 0);
        // The check made on a loaded index must agree with the taken flag that writeHeader reports
        // later.
        QCOMPARE(PipeIndex::numberTaken(pipe, index, "00000002"), taken);
        RecordQ28 header = recordOf(2);
        header.sonda_usa = QStringLiteral("NEW");
        const auto e = PipeIndex::writeHeader(pipe, header, "00000002", PipeIndex::StoreAs::NewMeasurement);
        QCOMPARE(e.taken, taken);
        QCOMPARE(e.errNo, error);
        QCOMPARE(e.inserted, !taken && error == 0);
        if (e.inserted) {
            // The new record is appended after the existing ones, and its readings file is 60 zero
            // bytes, three 20-byte steps.
            QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), q28Of(records) + serializeRecord(header));
            QCOMPARE(folder.readFile("datiqlm/Z/P/00000002.c"), QByteArray(60, '\0'));
        } else if (taken) {
            QCOMPARE(filesNow(), before);
        }
    }

    // Whether a file bears a new measurement's number has one answer, the
    // same whether the pipe is listed (the numbering of "New Measure", a
    // number typed, a store that lists the folder) or its names are looked
    // up one by one (the check before the insert question, a store that
    // lists nothing): any file of a measurement's extension in any letter
    // case, as a listing's lookup compares it, and no folder.
    void oneRuleOfWhatBearsANumber_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<bool>("taken"); // number 2
        // U+017F (long s) folds to s and U+212A (Kelvin sign) folds to k under Unicode case
        // folding. Files such as .ſ, .MDſ and .baK therefore count as measurement extensions.
        QTest::newRow("nothing") << QStringList() << QStringList() << false;
        QTest::newRow("results in capitals") << QStringList{"00000002.S"} << QStringList() << true;
        QTest::newRow("maxima in mixed case") << QStringList{"00000002.mDp"} << QStringList() << true;
        QTest::newRow("a long s") << QStringList{QString::fromUtf8("00000002.\u017F")}
                                  << QStringList() << true;
        QTest::newRow("maxima in capitals and a long s")
            << QStringList{QString::fromUtf8("00000002.MD\u017F")} << QStringList() << true;
        QTest::newRow("a download's copy with a Kelvin sign")
            << QStringList{QString::fromUtf8("00000002.ba\u212A")} << QStringList() << true;
        QTest::newRow("a folder as written, the file in capitals")
            << QStringList{"00000002.S"} << QStringList{"00000002.s"} << true;
        QTest::newRow("a folder in capitals, the file as written")
            << QStringList{"00000002.s"} << QStringList{"00000002.S"} << true;
        // Folders never count, even when a file of the same name in the other letter case is
        // present as well.
        QTest::newRow("folders alone") << QStringList() << QStringList{"00000002.s", "00000002.C"}
                                       << false;
        // Only exactly eight digits name a number: nine or seven digits, or 00000020, are not
        // number 2.
        QTest::newRow("other numbers")
            << QStringList{"00000003.s", "00000020.s", "000000002.s", "0000002.s"} << QStringList()
            << false;
        // .txt, .sx, no extension and .s~part are not measurement extensions, so nothing there
        // bears number 2.
        QTest::newRow("no measurement's extension")
            << QStringList{"00000002.txt", "00000002.sx", "00000002", "00000002.s~part"}
            << QStringList() << false;
    }
    void oneRuleOfWhatBearsANumber()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(bool, taken);
        TestProgramFolder folder;
        // Two pipes alike: one stored into as named, one through its listing.
        QStringList pipes;
        // Two identical pipes are built so that each store route starts from the same contents,
        // since an insert into one changes it.
        for (const char *name : {"P", "L"}) {
            const QString pipe = folder.makePipe("Z", QLatin1String(name));
            folder.writeFile("datiqlm/Z/" + QLatin1String(name) + "/q28", q28Of({recordOf(0)}));
            for (const QString &f : files)
                writeFileAt(pipe + '/' + f, "not blank readings");
            for (const QString &f : folders)
                QVERIFY(QDir(pipe).mkdir(f));
            pipes << pipe;
        }
        // The set built from a listing and the single-name lookup must give the same answer.
        QCOMPARE(ArchiveTree::numberedIn(FolderListing(pipes[0])).contains(2), taken);
        QCOMPARE(ArchiveTree::bearsNumber(FolderListing(pipes[0]), 2), taken);
        Q28Index index;
        QCOMPARE(PipeIndex::load(pipes[0], index), 0);
        QCOMPARE(PipeIndex::numberTaken(pipes[0], index, "00000002"), taken);
        RecordQ28 header = recordOf(2);
        // With a blank step count, an insert writes only an empty readings file, as the
        // blankReadingsFile rows show.
        header.num_lett.clear();
        const auto named =
            PipeIndex::writeHeader(pipes[0], header, "00000002", PipeIndex::StoreAs::NewMeasurement);
        QCOMPARE(named.taken, taken);
        FolderListing listed(pipes[1]);
        // This overload stores through a FolderListing of pipe L instead of a path.
        const auto throughListing =
            PipeIndex::writeHeader(listed, header, "00000002", PipeIndex::StoreAs::NewMeasurement);
        QCOMPARE(throughListing.taken, taken);
    }

    void deletingMeasurement()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        // Key 2 appears twice; both records must go. Files of 00000001 and the nine-digit
        // 000000020 must stay.
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0), recordOf(2), recordOf(1), recordOf(2)}));
        // Every listed extension of 00000002, including uppercase .MDP and .bak, is deleted with
        // the measurement.
        for (const char *ext : {".c", ".p", ".s", ".dp", ".ds", ".ms", ".mds", ".MDP", ".bak"})
            folder.writeFile(QStringLiteral("datiqlm/Z/P/00000002") + QLatin1String(ext), "x");
        folder.writeFile("datiqlm/Z/P/00000001.c", "x");
        folder.writeFile("datiqlm/Z/P/000000020.c", "x");

        QCOMPARE(PipeIndex::removeMeasurement(pipe, "00000002"), 0);
        QCOMPARE(QDir(pipe).entryList(QDir::Files, QDir::Name),
                 (QStringList{"00000001.c", "000000020.c", "costanti", "q28"}));
        QList<RecordQ28> after;
        QCOMPARE(PipeIndex::read(pipe, after), 0);
        QCOMPARE(PipeIndex::keys(after), (QStringList{"0", "1"}));

        QCOMPARE(PipeIndex::removeMeasurement(pipe, "00000000"), 0);
        QCOMPARE(PipeIndex::removeMeasurement(pipe, "00000001"), 0);
        // Removing the last records leaves q28 as an empty file instead of deleting it.
        QCOMPARE(QFileInfo(pipe + "/q28").size(), 0);

        // A missing index: the files go all the same, the error is reported.
        folder.writeFile("datiqlm/Z/P/00000005.c", "x");
        QFile::remove(pipe + "/q28");
        // Without an index, removeMeasurement returns FileNotFound but still deletes the
        // measurement's files.
        QCOMPARE(PipeIndex::removeMeasurement(pipe, "00000005"), Err::FileNotFound);
        QVERIFY(!QFileInfo::exists(pipe + "/00000005.c"));
    }
};

QLM_REGISTER_TEST(TestHeaderStore)
#include "tst_headerstore.moc"
