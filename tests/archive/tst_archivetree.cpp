/*
 * Tests the functions that list zones, pipes and measurements under the datiqlm folder, check
 * names typed for a new zone or pipe, and create and remove pipes. Each slot makes its own
 * TestProgramFolder, lays files and folders in it, then compares what the functions return and
 * what is left on disk. The listing tests pin down sorting that ignores letter case and which file
 * names count as measurements. The creation tests show that a zone or pipe typed in another letter
 * case finds the folder already there, and that a creation failed at any disk step through
 * SafeWriteSeam leaves nothing. Removal refuses a pipe whose disk still holds readings files.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archive/archivetree.h"
#include "common/errors.h"
#include "common/fileseam.h"
#include "common/folderlisting.h"
#include "common/paths.h"

#include <QDir>
#include <QFileInfo>

using namespace ArchiveTree;

class TestArchiveTree : public QObject {
    Q_OBJECT
private slots:
    void listing()
    {
        TestProgramFolder folder;
        for (const char *z : {"beta", "Alpha", "gamma"})
            QDir(folder.file("datiqlm")).mkpath(QString::fromLatin1(z));
        // A plain file among the zone folders is not listed as a zone.
        folder.writeFile("datiqlm/afile", "x");
        // The zones were made as beta, Alpha, gamma; zones() sorts them ignoring letter case.
        QCOMPARE(zones(), (QStringList{"Alpha", "beta", "gamma"}));

        folder.makePipe("beta", "P2");
        folder.makePipe("beta", "p1");
        folder.writeFile("datiqlm/beta/notapipe", "x");
        // p1 comes before P2 ignoring case, and the file notapipe is left out.
        QCOMPARE(pipes("beta"), (QStringList{"p1", "P2"}));
        // An empty zone name yields no pipes rather than the folders of datiqlm itself.
        QCOMPARE(pipes(QString()), QStringList());

        // Readings files of 10, 0 and 2, extensions in any letter case; the
        // other files of the pipe are no measurements.
        folder.writeFile("datiqlm/beta/p1/00000010.c", "");
        // A capital C extension still makes 00000000 a measurement.
        folder.writeFile("datiqlm/beta/p1/00000000.C", "");
        folder.writeFile("datiqlm/beta/p1/00000002.c", "");
        // The .s and .cx files add nothing, so 00000002 is listed once, from its .c file.
        folder.writeFile("datiqlm/beta/p1/00000002.s", "");
        folder.writeFile("datiqlm/beta/p1/00000002.cx", "");
        QCOMPARE(measurements("beta", "p1"), (QStringList{"00000000", "00000002", "00000010"}));
        // No pipe selected: nothing, never the zone folder's files.
        folder.writeFile("datiqlm/beta/00000009.c", "");
        QCOMPARE(measurements("beta", QString()), QStringList());
        // An empty pipe name also gives an empty folder, not the zone's.
        QCOMPARE(pipeFolder("beta", QString()), QString());
    }

    // The measurement list is in the order of its names ignoring letter
    // case, a readings file in two letter cases listed twice; base names
    // come in the order of their numbers.
    void measurementsInTheirOrder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");
        // 00000010.c and 00000010.C are both listed, so 00000010 appears twice; 00000003.s is not
        // listed, having no readings file.
        QTest::newRow("base names")
            << QStringList{"00000010.c", "00000000.C", "00000002.c", "99999999.c", "00032767.c",
                           "00000010.C", "00000003.s"}
            << QStringList{"00000000", "00000002", "00000010", "00000010", "00032767", "99999999"};
        QTest::newRow("base names each once")
            << QStringList{"00000064.c", "00032767.c", "00000063.C", "00000000.c", "00000065.c",
                           "00000001.c", "00000128.c", "00000003.p"}
            << QStringList{"00000000", "00000001", "00000063", "00000064", "00000065", "00000128",
                           "00032767"};
        QTest::newRow("base names, one in two letter cases")
            << QStringList{"00000012.C", "00000003.c", "00000012.c", "00000000.c", "00000012.s"}
            << QStringList{"00000000", "00000003", "00000012", "00000012"};
        // Names not of eight digits are listed too, sorted as text ignoring case: "0000002"
        // follows "00000010" because its seventh character '2' is above '1', and "A" precedes "b".
        QTest::newRow("other names among them")
            << QStringList{"00000010.c", "b.c", "A.c", "0000002.c", "00000002.C"}
            << QStringList{"00000002", "00000010", "0000002", "A", "b"};
    }
    void measurementsInTheirOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        for (const QString &f : files)
            writeFileAt(pipe + '/' + f, "x");
        // From a listing kept, which keeps its names, and from one handed
        // over.
        const FolderListing kept(pipe);
        QCOMPARE(measurementsIn(kept), listed);
        // After measurementsIn() has read it, the kept listing still holds every name: the files
        // written plus two more.
        QCOMPARE(kept.names().size(), files.size() + 2);
        QCOMPARE(measurementsIn(FolderListing(pipe)), listed);
    }

    // The numbers a pipe's files bear: a file of any of a measurement's
    // extensions, in any letter case; no other name, and no folder.
    void numbersTheFilesBear_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("numbered");
        QTest::newRow("readings") << QStringList{"00000003.c"} << QStringList() << QStringList{"00000003"};
        QTest::newRow("results alone, in capitals")
            << QStringList{"00000006.S", "00000006.P"} << QStringList() << QStringList{"00000006"};
        QTest::newRow("every extension")
            << QStringList{"00000001.bak", "00000002.p", "00000003.s", "00000004.dp", "00000005.ds",
                           "00000006.ms", "00000007.mds", "00000008.mdp", "00000009.C"}
            << QStringList()
            << QStringList{"00000001", "00000002", "00000003", "00000004", "00000005", "00000006",
                           "00000007", "00000008", "00000009"};
        QTest::newRow("maxima in mixed case") << QStringList{"00000012.mDs"} << QStringList()
                                              << QStringList{"00000012"};
        // Under Unicode case folding the long s folds to s and the Kelvin sign to k, so these
        // names count as the .s, .mds and .bak extensions.
        QTest::newRow("a long s and a Kelvin sign")
            << QStringList{QString::fromUtf8("00000006.\u017F"), QString::fromUtf8("00000007.MD\u017F"),
                           QString::fromUtf8("00000008.BA\u212A")}
            << QStringList() << QStringList{"00000006", "00000007", "00000008"};
        // Numbers above 32767 still count; the result comes in the order of the numbers.
        QTest::newRow("numbers beyond a measurement's")
            << QStringList{"99999999.C", "00040000.s", "00040000.p", "00032767.ms"} << QStringList()
            << QStringList{"00032767", "00040000", "99999999"};
        // Each name fails one way: another extension, seven or nine digits, a letter among the
        // digits, no extension, an empty one, an unknown one, the ~part mark, or no digits at all.
        QTest::newRow("no measurement's names")
            << QStringList{"00000006.txt", "0000006.s", "000000006.s", "0000000a.s", "00000006",
                           "00000006.", "00000006.sx", "00000006.s~part", "q28", "costanti"}
            << QStringList() << QStringList();
        // Folders bear no number, even under a measurement's file name.
        QTest::newRow("a folder of such a name")
            << QStringList() << QStringList{"00000006.s", "00000007.C"} << QStringList();
    }
    void numbersTheFilesBear()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, numbered);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        for (const QString &f : files)
            writeFileAt(pipe + '/' + f, "x");
        for (const QString &f : folders)
            QVERIFY(QDir(pipe).mkdir(f));
        QStringList got;
        // numberedIn() gives integers; baseName() pads each back to eight digits, 6 becoming
        // "00000006", so the comparison is between names.
        for (const int number : numberedIn(FolderListing(pipe)))
            got << baseName(number);
        QCOMPARE(got, numbered);
    }

    void upperCaseNamesAreFound()
    {
        TestProgramFolder folder;
        QDir(folder.file("datiqlm")).mkpath("Z/P");
        folder.writeFile("datiqlm/Z/P/Q28", "");
        folder.writeFile("datiqlm/Z/P/COSTANTI", "");
        // The folder is found as Z/P although typed as z and p.
        const QString dir = pipeFolder("z", "p");
        // The index and constants files are found under their names as on disk, in capitals.
        QCOMPARE(QFileInfo(indexFile(dir)).fileName(), QStringLiteral("Q28"));
        QCOMPARE(QFileInfo(constantsFile(dir)).fileName(), QStringLiteral("COSTANTI"));
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Zona 1" << true;
        QTest::newRow("accented") << "Città" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        // Each of these characters makes a name invalid, tried in the middle as in "a:b".
        for (const char *c : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
            QTest::newRow(qPrintable(QStringLiteral("with %1").arg(QLatin1String(c))))
                << QStringLiteral("a%1b").arg(QLatin1String(c)) << false;
        QTest::newRow("control character") << QStringLiteral("a\tb") << false;
        QTest::newRow("dots inside") << "a.b" << true;
        QTest::newRow("leftover mark") << "S1~part" << false;
        // The journal mark is refused even in capitals.
        QTest::newRow("journal mark") << "S1~COMMIT" << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(isValidName(name), valid);
    }

    // A name typed for a new zone or pipe must stand on a USB stick as
    // typed: FAT and exFAT drop a trailing dot or blank. A zone already
    // there under such a name (on a Linux disk) takes new pipes all the
    // same.
    void newNamesAsAStickKeepsThem_data()
    {
        QTest::addColumn<QString>("zona");
        QTest::addColumn<QString>("tubo");
        QTest::addColumn<int>("kind");
        QTest::newRow("plain") << "Z" << "P" << int(PipeCreation::Created);
        QTest::newRow("pipe ends in a dot") << "Z" << "P." << int(PipeCreation::InvalidPipeName);
        QTest::newRow("pipe ends in a blank") << "Z" << "P " << int(PipeCreation::InvalidPipeName);
        QTest::newRow("new zone ends in a dot") << "Y." << "P" << int(PipeCreation::InvalidZoneName);
        QTest::newRow("new zone ends in a blank") << "Y " << "P" << int(PipeCreation::InvalidZoneName);
        QTest::newRow("zone there ends in a dot") << "X." << "P" << int(PipeCreation::Created);
        QTest::newRow("dot inside") << "Z.1" << "P.1" << int(PipeCreation::Created);
    }
    void newNamesAsAStickKeepsThem()
    {
        QFETCH(QString, zona);
        QFETCH(QString, tubo);
        QFETCH(int, kind);
        TestProgramFolder folder;
        // Every row starts with a zone "X." on disk, to show a zone already there under a trailing
        // dot still takes a new pipe.
        QVERIFY(QDir(folder.file("datiqlm")).mkdir("X."));
        QCOMPARE(int(createPipe(zona, tubo, {"M", "0.5", "1"}).kind), kind);
        QStringList made{"X."};
        // The zones expected: always X., plus the zone typed when the pipe was created and the
        // zone is not X. itself.
        if (kind == int(PipeCreation::Created) && zona != "X.")
            made << zona;
        made.sort();
        QCOMPARE(zones(), made);
        // A refused creation leaves the zone without any pipe, and a refused new zone is not made
        // at all.
        QCOMPARE(pipes(zona), kind == int(PipeCreation::Created) ? QStringList{tubo} : QStringList());
    }

    void creatingPipes()
    {
        TestProgramFolder folder;
        const RecordCostanti metres{"M", "0.5", "1"};
        PipeCreation e = createPipe("Z1", "P1", metres);
        QCOMPARE(e.kind, PipeCreation::Created);
        // The constants are stored as three quoted fields separated by commas and ended by CR LF;
        // the index starts empty.
        QCOMPARE(folder.readFile("datiqlm/Z1/P1/costanti"), QByteArray("\"M\",\"0.5\",\"1\"\r\n"));
        QVERIFY(QFileInfo(folder.file("datiqlm/Z1/P1/q28")).isFile());
        QCOMPARE(QFileInfo(folder.file("datiqlm/Z1/P1/q28")).size(), 0);

        // Same zone, another pipe, the zone typed in another letter case.
        folder.writeFile("datiqlm/Z1/P1/q28", "keep");
        e = createPipe("z1", "P2", metres);
        QCOMPARE(e.kind, PipeCreation::Created);
        // The result names the zone as on disk, Z1, not as typed.
        QCOMPARE(e.zona, QStringLiteral("Z1"));
        QVERIFY(QFileInfo(folder.file("datiqlm/Z1/P2/q28")).isFile());
        // No second zone folder in lowercase is made beside Z1.
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/z1")));

        // The same pipe under any letter case exists; nothing is touched.
        e = createPipe("Z1", "p1", {"P", "9", "9"});
        QCOMPARE(e.kind, PipeCreation::PipeExists);
        QCOMPARE(folder.readFile("datiqlm/Z1/P1/q28"), QByteArray("keep"));
        QCOMPARE(folder.readFile("datiqlm/Z1/P1/costanti"), QByteArray("\"M\",\"0.5\",\"1\"\r\n"));
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/Z1/p1")));

        QCOMPARE(createPipe("..", "P", metres).kind, PipeCreation::InvalidZoneName);
        QCOMPARE(createPipe("Z", "a/b", metres).kind, PipeCreation::InvalidPipeName);
        // The invalid names made no zone, so Z1 is still the only one.
        QCOMPARE(zones(), QStringList{"Z1"});
    }

    // A failure after the zone folder was made removes it again.
    void failedCreationLeavesNothing()
    {
        TestProgramFolder folder;
        // A pipe name of 300 characters makes the creation fail with an error number, and the NEW
        // zone is not left behind.
        const PipeCreation e = createPipe("NEW", QString(300, 'p'), {"M", "1", "1"});
        QCOMPARE(e.kind, PipeCreation::Failed);
        QVERIFY(e.errNo != 0);
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/NEW")));

        // A zone name taken by a file.
        folder.writeFile("datiqlm/FILEZONE", "x");
        const PipeCreation f = createPipe("FILEZONE", "P", {"M", "1", "1"});
        QCOMPARE(f.kind, PipeCreation::Failed);
        // A file already bearing the zone's name fails the creation with Err::PathFileAccess and
        // keeps its content.
        QCOMPARE(f.errNo, Err::PathFileAccess);
        QCOMPARE(folder.readFile("datiqlm/FILEZONE"), QByteArray("x"));
    }

    // A new zone and its pipe whose making fails at any step that changes
    // the disk: nothing of either is left.
    void failedNewZoneLeavesNothing()
    {
        using Step = SafeWriteSeam::Step;
        // The first loop counts how often each disk step happens in a successful creation; the
        // second fails each of those occurrences in turn with EIO.
        QList<QPair<Step, int>> points;
        for (const Step step : {Step::MakeFolder, Step::Open, Step::Write, Step::Fsync,
                                Step::Close, Step::Rename}) {
            TestProgramFolder counted;
            SafeWriteSeam::reset();
            QCOMPARE(createPipe("NEW", "P", {"M", "1", "1"}).kind, PipeCreation::Created);
            for (int n = 1; n <= SafeWriteSeam::count(step); ++n)
                points << qMakePair(step, n);
        }
        // The successful creation must have counted at least 12 occurrences across the steps.
        QVERIFY(points.size() >= 12);
        for (const auto &[step, n] : points) {
            TestProgramFolder failing;
            SafeWriteSeam::reset();
            SafeWriteSeam::failAt(step, EIO, n);
            QCOMPARE(createPipe("NEW", "P", {"M", "1", "1"}).kind, PipeCreation::Failed);
            SafeWriteSeam::reset();
            // Neither the NEW zone nor its pipe may remain after any of the failures.
            QVERIFY2(QDir(failing.file("datiqlm")).isEmpty(),
                     qPrintable(QStringLiteral("step %1, #%2").arg(int(step)).arg(n)));
        }
    }

    void deletingPipes()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "A");
        folder.makePipe("Z", "B");
        folder.writeFile("datiqlm/Z/A/00000000.p", "x");
        folder.writeFile("datiqlm/Z/B/00000000.c", "x");

        // No pipe selected: nothing happens, whatever the zone holds.
        QCOMPARE(removePipe("Z", QString(), true), PipeRemoval::NoPipe);
        QCOMPARE(removePipe(QString(), QString(), true), PipeRemoval::NoPipe);
        QCOMPARE(removePipe("..", "..", true), PipeRemoval::NoPipe);
        QVERIFY(QFileInfo(folder.file("datiqlm/Z/A/q28")).isFile());

        // A pipe with measurements is kept whole.
        QCOMPARE(removePipe("Z", "B", false), PipeRemoval::HoldsMeasurements);
        // Even when the caller believed it had none: the disk says otherwise.
        QCOMPARE(removePipe("Z", "B", true), PipeRemoval::HoldsMeasurements);
        QVERIFY(QFileInfo(folder.file("datiqlm/Z/B/00000000.c")).isFile());
        QVERIFY(QFileInfo(folder.file("datiqlm/Z/B/q28")).isFile());

        // Without measurements every file goes; the zone stays for B.
        QCOMPARE(removePipe("Z", "a", true), PipeRemoval::Removed);
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/Z/A")));
        QVERIFY(QFileInfo(folder.file("datiqlm/Z")).isDir());

        QFile::remove(folder.file("datiqlm/Z/B/00000000.c"));
        // Once B's only readings file is gone, B is removed, and the emptied zone Z with it, while
        // datiqlm stays.
        QCOMPARE(removePipe("Z", "B", true), PipeRemoval::Removed);
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/Z")));
        QVERIFY(QFileInfo(folder.file("datiqlm")).isDir());
    }
};

QLM_REGISTER_TEST(TestArchiveTree)
#include "tst_archivetree.moc"
