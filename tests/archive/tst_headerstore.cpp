#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "common/errors.h"

#include <QDir>
#include <QFileInfo>

// The index operations on real pipe folders.
class TestHeaderStore : public QObject {
    Q_OBJECT
private slots:
    void firstInsertOnEmptyIndex()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        RecordQ28 h = recordDi(0);
        h.num_lett = QStringLiteral("5");
        const auto e = Indice::scriviIntestazione(pipe, h, "00000000");
        QCOMPARE(e.errore, 0);
        QVERIFY(e.inserito);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), serializeRecord(h));
        QCOMPARE(folder.readFile("datiqlm/Z/P/00000000.c"), QByteArray(5 * 20, '\0'));
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
    }

    // A refresh replaces every record of the key in its place; the others
    // keep their fields but take the pipe and zone descriptions.
    void refreshKeepsOrderAndSpreadsDescriptions()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        const QList<RecordQ28> before = {recordDi(0), recordDi(3), recordDi(1), recordDi(3)};
        folder.writeFile("datiqlm/Z/P/q28", q28Di(before));
        folder.writeFile("datiqlm/Z/P/q28.bak", "leftover of a failed rewrite");
        RecordQ28 h = recordDi(3, "09/09/2009");
        h.dtubo = QStringLiteral("new, \"pipe\"");
        h.Dzona = QStringLiteral("new zone");
        const auto e = Indice::scriviIntestazione(pipe, h, "00000003");
        QCOMPARE(e.errore, 0);
        QVERIFY(!e.inserito);
        QVERIFY(!QFileInfo::exists(pipe + "/00000003.c"));
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
        QList<RecordQ28> after;
        QCOMPARE(Indice::leggi(pipe, after), 0);
        QCOMPARE(after.size(), 4);
        QCOMPARE(Indice::chiavi(after), (QStringList{"0", "3", "1", "3"}));
        QCOMPARE(after[1], h);
        QCOMPARE(after[3], h);
        RecordQ28 other = before[2];
        other.dtubo = h.dtubo;
        other.Dzona = h.Dzona;
        QCOMPARE(after[2], other);
    }

    void keysMatchAsNumbers()
    {
        QList<RecordQ28> records = {recordDi(12), recordDi(1000), recordDi(12, "x")};
        records[1].num_int = QStringLiteral("1000");
        QCOMPARE(Indice::primo(records, "00000012"), 0);
        QCOMPARE(Indice::ultimo(records, "00000012"), 2);
        QCOMPARE(Indice::primo(records, "00001000"), 1);
        QCOMPARE(Indice::primo(records, "00000001"), -1);
    }

    void indexWrittenByHandInUpperCase()
    {
        TestProgramFolder folder;
        QDir(folder.file("datiqlm")).mkpath("Z/P");
        // Unquoted fields, LF line ends, the name in capitals.
        folder.writeFile("datiqlm/Z/P/Q28",
                         "Z1,01/02/03,01/01/03,0,0,3,S1,1,1,2,,0,T,d,0,zz\n"
                         "Z1,05/02/03,01/02/03,0,0,3,S2,1,1,2,S,0,T,d,1,zz\n");
        const QString pipe = Archivio::cartellaTubo("Z", "P");
        RecordQ28 r;
        bool found = false;
        QCOMPARE(Indice::cerca(pipe, "00000001", r, found), 0);
        QVERIFY(found);
        QCOMPARE(r.sonda_usa, QStringLiteral("S2"));
        QCOMPARE(r.spiral, QStringLiteral("S"));

        // Rewriting keeps the file's own name.
        r.sonda_usa = QStringLiteral("S2b");
        QCOMPARE(Indice::scriviIntestazione(pipe, r, "00000001").errore, 0);
        QVERIFY(!QFileInfo::exists(pipe + "/q28"));
        QList<RecordQ28> back;
        QCOMPARE(Indice::leggi(pipe, back), 0);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[1].sonda_usa, QStringLiteral("S2b"));
        QCOMPARE(back[0].sonda_usa, QStringLiteral("S1"));
    }

    // A copy that cannot be made stops the rewrite before the index changes.
    void failedCopyLeavesIndexWhole()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        const QByteArray index = q28Di({recordDi(0)});
        folder.writeFile("datiqlm/Z/P/q28", index);
        QDir(pipe).mkdir("q28.bak");
        const auto e = Indice::scriviIntestazione(pipe, recordDi(0, "x"), "00000000");
        QVERIFY(e.errore != 0);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
    }

    // The readings file cannot be made: the index is put back, the copy stays,
    // so that no record is left without its files.
    void failedReadingsFileRollsBack()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        const QByteArray index = q28Di({recordDi(0)});
        folder.writeFile("datiqlm/Z/P/q28", index);
        QDir(pipe).mkdir("00000001.c");
        const auto e = Indice::scriviIntestazione(pipe, recordDi(1), "00000001");
        QCOMPARE(e.errore, Err::PathFileAccess);
        QVERIFY(!e.inserito);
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
        QTest::newRow("new, 3 steps") << QByteArray() << false << "3" << QByteArray(60, '\0') << 0;
        QTest::newRow("new, blank step count") << QByteArray() << false << "" << QByteArray() << 0;
        QTest::newRow("new, grouped count") << QByteArray() << false
                                            << ("1" + QLocale::system().groupSeparator() + "000")
                                            << QByteArray(20000, '\0') << 0;
        QTest::newRow("step count too large") << QByteArray() << false << "40000" << QByteArray() << 6;
        QByteArray readings(40, '\0');
        readings[3] = 7;
        QTest::newRow("readings kept") << readings << true << "5" << readings << 0;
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
        if (exists)
            folder.writeFile("datiqlm/Z/P/00000004.C", existing);
        QCOMPARE(Indice::scriviDatiCamp(pipe, "00000004", steps), error);
        const QString name = exists ? "datiqlm/Z/P/00000004.C" : "datiqlm/Z/P/00000004.c";
        if (error == 0)
            QCOMPARE(folder.readFile(name), after);
        if (!exists)
            QCOMPARE(QFileInfo::exists(folder.file(name)), error == 0);
    }

    void deletingMeasurement()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/q28", q28Di({recordDi(0), recordDi(2), recordDi(1), recordDi(2)}));
        for (const char *ext : {".c", ".p", ".s", ".dp", ".ds", ".ms", ".mds", ".MDP", ".bak"})
            folder.writeFile(QStringLiteral("datiqlm/Z/P/00000002") + QLatin1String(ext), "x");
        folder.writeFile("datiqlm/Z/P/00000001.c", "x");
        folder.writeFile("datiqlm/Z/P/000000020.c", "x");

        QCOMPARE(Indice::eliminaMisura(pipe, "00000002"), 0);
        QCOMPARE(QDir(pipe).entryList(QDir::Files, QDir::Name),
                 (QStringList{"00000001.c", "000000020.c", "costanti", "q28"}));
        QList<RecordQ28> after;
        QCOMPARE(Indice::leggi(pipe, after), 0);
        QCOMPARE(Indice::chiavi(after), (QStringList{"0", "1"}));

        QCOMPARE(Indice::eliminaMisura(pipe, "00000000"), 0);
        QCOMPARE(Indice::eliminaMisura(pipe, "00000001"), 0);
        QCOMPARE(QFileInfo(pipe + "/q28").size(), 0);

        // A missing index: the files go all the same, the error is reported.
        folder.writeFile("datiqlm/Z/P/00000005.c", "x");
        QFile::remove(pipe + "/q28");
        QCOMPARE(Indice::eliminaMisura(pipe, "00000005"), Err::FileNotFound);
        QVERIFY(!QFileInfo::exists(pipe + "/00000005.c"));
    }
};

QLM_REGISTER_TEST(TestHeaderStore)
#include "tst_headerstore.moc"
