// Speed of the archive window, shown on screen, on a pipe of 2,000 and of
// 20,000 measurements: selecting the pipe (lists, constants, header of the
// first measurement) and storing the header of a new measurement. And the
// lookup of names in a pipe folder's listing, which a time history makes
// once per file of every measurement: a thousand lookups at 50 and at
// 5,000 measurements of eight files each. Run by hand:
//   cmake --build <build> --target bench_archive
//   QT_QPA_PLATFORM=offscreen <build>/tests/archive/bench_archive
#include "testmain.h"
#include "testsupport.h"

#include "../archivefixture.h"

#include "archive/insdati.h"
#include "common/folderlisting.h"
#include "common/paths.h"
#include "common/programvalues.h"

class BenchArchive : public QObject {
    Q_OBJECT

    // Pipe "A" holds one measurement; pipe "BIG" holds `count` measurements
    // of 40 steps each, with their index.
    static void fill(TestProgramFolder &folder, int count)
    {
        folder.makePipe("Z", "A");
        folder.writeFile("datiqlm/Z/A/q28", serializeQ28({recordOf(0)}));
        folder.writeFile("datiqlm/Z/A/00000000.c", QByteArray(60, '\0'));
        folder.makePipe("Z", "BIG");
        QList<RecordQ28> records;
        records.reserve(count);
        const QByteArray readings(40 * 20, '\0');
        for (int n = 0; n < count; ++n) {
            RecordQ28 r = recordOf(n);
            r.num_lett = QStringLiteral("40");
            records << r;
            folder.writeFile(QStringLiteral("datiqlm/Z/BIG/") + baseName(n) + QStringLiteral(".c"),
                             readings);
        }
        folder.writeFile("datiqlm/Z/BIG/q28", serializeQ28(records));
    }

    static void sizes()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("2,000 measurements") << 2000;
        QTest::newRow("20,000 measurements") << 20000;
    }

private slots:
    void selectingThePipe_data() { sizes(); }
    void selectingThePipe()
    {
        QFETCH(int, count);
        TestProgramFolder folder;
        fill(folder, count);
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        QCOMPARE(entries(w.List2), (QStringList{"A", "BIG"}));
        // Each round comes from the other pipe, whose header is read in
        // turn, so nothing of the big pipe is still at hand from the round
        // before.
        QBENCHMARK {
            w.List2->setCurrentRow(0);
            w.List2->setCurrentRow(1);
        }
        QCOMPARE(w.List3->count(), count);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE0"));
        QLM_VERIFY_SEAMS();
    }

    void storingANewHeader_data() { sizes(); }
    void storingANewHeader()
    {
        QFETCH(int, count);
        TestProgramFolder folder;
        fill(folder, count);
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        w.List2->setCurrentRow(1);
        QBENCHMARK {
            w.Command6_Click();
            w.sonda_usa->setText(QStringLiteral("NEW"));
            w.num_lett->setText(QStringLiteral("40"));
            MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement ");
            w.CercaQ28();
        }
        QVERIFY(w.List3->count() > count);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("NEW"));
        QVERIFY(!prog().DatiModificati);
        QLM_VERIFY_SEAMS();
    }

    void findingNames_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("50 measurements") << 50;
        QTest::newRow("5,000 measurements") << 5000;
    }
    void findingNames()
    {
        QFETCH(int, count);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        const QStringList extensions{".c", ".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"};
        for (int n = 0; n < count; ++n)
            for (const QString &ext : extensions)
                writeFileAt(pipe + '/' + baseName(n) + ext, QByteArray());
        const FolderListing listing(pipe);
        QCOMPARE(listing.names().size(), count * 8 + 2);
        // Asked in capitals, as a name may stand in an old archive; spread
        // over the whole folder.
        QStringList asked;
        for (int i = 0; i < 1000; ++i)
            asked << (baseName(int(qint64(i) * 7919 % count)) + extensions.at(i % 8)).toUpper();
        int found = 0;
        QBENCHMARK {
            found = 0;
            for (const QString &name : asked)
                found += listing.contains(name) ? 1 : 0;
        }
        QCOMPARE(found, 1000);
    }
};

QLM_REGISTER_TEST(BenchArchive)
#include "bench_archive.moc"
