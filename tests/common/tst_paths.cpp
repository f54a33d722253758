/*
 * Tests the path helpers against real folders that TestProgramFolder makes for each test. joinPath
 * puts one forward slash at each seam and turns backslashes into slashes. lookupCi, existsCi and
 * resolveCi find existing names whatever their letter case, and return any missing part as given.
 * FolderListing sorts, filters by suffix and hands its names over. The archive folder helpers
 * resolve under the program folder, and baseName pads numbers to eight digits.
 */
#include "testmain.h"
#include "testsupport.h"

#include "common/folderlisting.h"
#include "common/paths.h"

#include <QDir>
#include <QTest>

class TestPaths : public QObject {
    Q_OBJECT
private slots:
    void joinPath_data();
    void joinPath();
    void joinPathMany();
    void lookupCi_data();
    void lookupCi();
    void resolveCi_data();
    void resolveCi();
    void listings();
    void archiveFolders();
    void baseNames_data();
    void baseNames();
};

void TestPaths::joinPath_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("joined");

    // Each row asks for exactly one slash at the seam, whichever side brings it. An empty side
    // gives the other side back, though its backslashes still become slashes, as in "x\\y" with ""
    // giving "x/y".
    QTest::newRow("plain") << "a" << "b" << "a/b";
    QTest::newRow("separator after a") << "a/" << "b" << "a/b";
    QTest::newRow("separator before b") << "a" << "/b" << "a/b";
    QTest::newRow("separator on both") << "a/" << "/b" << "a/b";
    QTest::newRow("empty a") << "" << "b" << "b";
    QTest::newRow("empty b") << "a" << "" << "a";
    QTest::newRow("backslash after a") << "a\\" << "b" << "a/b";
    QTest::newRow("backslashes on both") << "a\\" << "\\b" << "a/b";
    QTest::newRow("backslashes inside b") << "/p" << "datiqlm\\zona\\tubo" << "/p/datiqlm/zona/tubo";
    // A trailing separator on b survives: "\\datiqlm\\" after "/p" gives "/p/datiqlm/".
    QTest::newRow("trailing backslash kept as separator") << "/p" << "\\datiqlm\\" << "/p/datiqlm/";
    QTest::newRow("backslashes in a alone") << "x\\y" << "" << "x/y";
}

void TestPaths::joinPath()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, joined);
    QCOMPARE(::joinPath(a, b), joined);
}

void TestPaths::joinPathMany()
{
    // With three or four parts, no seam doubles a separator, whether the slash comes from "/p/" or
    // from the backslashes of "\\datiqlm\\".
    QCOMPARE(::joinPath("/p", "datiqlm", "zona"), QStringLiteral("/p/datiqlm/zona"));
    QCOMPARE(::joinPath("/p/", "\\datiqlm\\", "zona", "00000001.c"),
             QStringLiteral("/p/datiqlm/zona/00000001.c"));
}

void TestPaths::lookupCi_data()
{
    // Files "Q28", "both" and "BOTH", folder "Zona1" holding "Tubo" with
    // "00000001.C"; "%P" is the folder looked in.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");

    QTest::newRow("other letter case") << "%P" << "q28" << "%P/Q28";
    QTest::newRow("exact") << "%P" << "Q28" << "%P/Q28";
    // With both "both" and "BOTH" on disk, the exact spelling is chosen over the other case.
    QTest::newRow("exact wins lower") << "%P" << "both" << "%P/both";
    QTest::newRow("exact wins upper") << "%P" << "BOTH" << "%P/BOTH";
    QTest::newRow("folder") << "%P" << "ZONA1" << "%P/Zona1";
    // A name that exists in no letter case comes back appended as given, ready to be created.
    QTest::newRow("missing as given") << "%P" << "New.txt" << "%P/New.txt";
    QTest::newRow("folder ending in separator") << "%P/" << "q28" << "%P/Q28";
    // Each component of a backslashed name is matched on its own: "zona1" finds "Zona1", then
    // "TUBO" finds "Tubo".
    QTest::newRow("name with separators") << "%P" << "zona1\\TUBO\\00000001.c"
                                          << "%P/Zona1/Tubo/00000001.C";
    QTest::newRow("missing folder") << "%P/none" << "q28" << "%P/none/q28";
}

void TestPaths::lookupCi()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, found);
    TestProgramFolder pf(false);
    pf.writeFile(QStringLiteral("Q28"), "");
    pf.writeFile(QStringLiteral("both"), "");
    pf.writeFile(QStringLiteral("BOTH"), "");
    pf.writeFile(QStringLiteral("Zona1/Tubo/00000001.C"), "");
    // The folder's real path is known only at run time, so the rows carry "%P" and it is filled in
    // here.
    folder.replace(QStringLiteral("%P"), pf.path());
    found.replace(QStringLiteral("%P"), pf.path());
    QCOMPARE(::lookupCi(folder, name), found);
    // existsCi must be false for exactly the two rows naming nothing on disk, told apart by
    // "New.txt" and "none".
    QCOMPARE(existsCi(folder, name), !found.contains(QLatin1String("New.txt"))
                                         && !found.contains(QLatin1String("none")));
}

void TestPaths::resolveCi_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("every part") << "datiqlm/zona1/TUBO/q28" << "DatiQLM/Zona1/Tubo/Q28";
    QTest::newRow("backslashes") << "\\DATIQLM\\ZONA1\\" << "DatiQLM/Zona1";
    // Resolution stops at the first missing component, "New"; from there the rest is kept as
    // given.
    QTest::newRow("missing tail as given") << "datiqlm/zona1/New/x.c" << "DatiQLM/Zona1/New/x.c";
    QTest::newRow("empty") << "" << "";
}

void TestPaths::resolveCi()
{
    QFETCH(QString, relative);
    QFETCH(QString, resolved);
    TestProgramFolder pf(false);
    pf.writeFile(QStringLiteral("DatiQLM/Zona1/Tubo/Q28"), "");
    // An empty relative path resolves to the root itself, with no trailing slash.
    const QString expected = resolved.isEmpty() ? pf.path() : pf.path() + '/' + resolved;
    QCOMPARE(::resolveCi(pf.path(), relative), expected);
}

void TestPaths::listings()
{
    TestProgramFolder pf(false);
    QDir d(pf.path());
    // "y.c" is a folder, so the suffix filter below must not count it among the .c files.
    for (const char *name : {"b", "A", "c", "B2", "y.c"})
        d.mkpath(QString::fromLatin1(name));
    for (const char *name : {"00000002.C", "00000001.c", "00000003.p", "x.cc", "Z.txt"})
        pf.writeFile(QString::fromLatin1(name), "");

    const FolderListing listing(pf.path());
    // The folders are sorted without regard to case, so "A" comes before "b" and "b" before "B2".
    QCOMPARE(listing.folders(), (QStringList{"A", "b", "B2", "c", "y.c"}));
    // The suffix matches in any case ("00000002.C") but must end the name, so "x.cc" is left out.
    QCOMPARE(listing.filesWithSuffix(QStringLiteral(".c")),
             (QStringList{"00000001.c", "00000002.C"}));
    QCOMPARE(listing.filesWithSuffix(QStringLiteral(".TXT")), QStringList{"Z.txt"});
    QCOMPARE(FolderListing(pf.file(QStringLiteral("none"))).folders(), QStringList());

    // The names handed over, in their order; the listing keeps none, not
    // even to look one up (after enough lookups to have them hashed), and
    // still knows its folders.
    FolderListing taken(pf.path());
    // "00000001.C" finds the file "00000001.c" on every lookup.
    for (int i = 0; i < 20; ++i)
        QVERIFY(taken.contains(QStringLiteral("00000001.C")));
    const QStringList names = taken.names();
    // 10 names in all: the five folders and the five files.
    QCOMPARE(names.size(), 10);
    QCOMPARE(taken.takeNames(), names);
    QCOMPARE(taken.names(), QStringList());
    QVERIFY(!taken.contains(QStringLiteral("00000001.c")));
    QVERIFY(taken.isFolder(QStringLiteral("y.c")));
}

void TestPaths::archiveFolders()
{
    TestProgramFolder pf(true);
    // Built with true, the archive helpers resolve under this test's folder.
    QCOMPARE(DirDati(), pf.file(QStringLiteral("datiqlm")));
    QCOMPARE(DirAscii(), pf.file(QStringLiteral("ascii")));
    QCOMPARE(DirAutostra(), pf.file(QStringLiteral("ascii/Autostra")));
    QCOMPARE(DirRegione(), pf.file(QStringLiteral("ascii/Regione")));

    pf.writeFile(QStringLiteral("datiqlm/Nord/T1/00000007.C"), "");
    // "NORD" resolves to the "Nord" folder already on disk.
    QCOMPARE(DirZona(QStringLiteral("NORD")), pf.file(QStringLiteral("datiqlm/Nord")));
    QCOMPARE(DirMisure(QStringLiteral("nord"), QStringLiteral("t1")),
             pf.file(QStringLiteral("datiqlm/Nord/T1")));
    QCOMPARE(::lookupCi(DirMisure(QStringLiteral("nord"), QStringLiteral("t1")),
                      baseName(7) + QStringLiteral(".c")),
             pf.file(QStringLiteral("datiqlm/Nord/T1/00000007.C")));
    // No "00000007.p" exists, so it comes back under the existing "Nord/T1" spelled as given.
    QCOMPARE(::lookupCi(DirMisure(QStringLiteral("Nord"), QStringLiteral("T1")),
                      baseName(7) + QStringLiteral(".p")),
             pf.file(QStringLiteral("datiqlm/Nord/T1/00000007.p")));
}

void TestPaths::baseNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "00000000";
    QTest::newRow("7") << 7 << "00000007";
    QTest::newRow("32767") << 32767 << "00032767";
    QTest::newRow("12345678") << 12345678 << "12345678";
    QTest::newRow("99999999") << 99999999 << "99999999";
    // Beyond eight digits a number keeps all of its own.
    QTest::newRow("100000000") << 100000000 << "100000000";
    // A minus sign takes one of the eight places: -7 gives "-0000007".
    QTest::newRow("-7") << -7 << "-0000007";
}

void TestPaths::baseNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(::baseName(number), name);
}

QLM_REGISTER_TEST(TestPaths)
#include "tst_paths.moc"
