// Speed of the archive window on a pipe of 2,000 measurements: selecting
// the pipe (lists, constants, header of the first measurement) and storing
// the header of a new measurement. Run by hand:
//   cmake --build <build> --target bench_archive
//   QT_QPA_PLATFORM=offscreen <build>/tests/archive/bench_archive
#include "testmain.h"
#include "testsupport.h"

#include "../archivefixture.h"

#include "archive/insdati.h"
#include "common/paths.h"
#include "common/programvalues.h"

#include <QElapsedTimer>

class BenchArchive : public QObject {
    Q_OBJECT
    static constexpr int kMeasurements = 2000;

    void fill(TestProgramFolder &folder)
    {
        folder.makePipe("Z", "A");
        folder.makePipe("Z", "BIG");
        QList<RecordQ28> records;
        records.reserve(kMeasurements);
        const QByteArray readings(40 * 20, '\0');
        for (int n = 0; n < kMeasurements; ++n) {
            RecordQ28 r = recordOf(n);
            r.num_lett = QStringLiteral("40");
            records << r;
            folder.writeFile(QStringLiteral("datiqlm/Z/BIG/") + baseName(n) + QStringLiteral(".c"),
                             readings);
        }
        folder.writeFile("datiqlm/Z/BIG/q28", serializeQ28(records));
    }

private slots:
    void selectingThePipe()
    {
        TestProgramFolder folder;
        fill(folder);
        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(entries(w.List2), (QStringList{"A", "BIG"}));
        {
            const QSignalBlocker b(w.List2);
            w.List2->setCurrentRow(1);
        }
        QBENCHMARK {
            w.List2_Click();
        }
        QCOMPARE(w.List3->count(), kMeasurements);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("PROBE0"));
        QLM_VERIFY_SEAMS();
    }

    void storingANewHeader()
    {
        TestProgramFolder folder;
        fill(folder);
        ArchiveWindow a;
        insdati &w = a.w;
        w.List2->setCurrentRow(1);
        QBENCHMARK {
            w.Command6_Click();
            w.sonda_usa->setText(QStringLiteral("NEW"));
            w.num_lett->setText(QStringLiteral("40"));
            MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement ");
            w.CercaQ28();
        }
        QVERIFY(w.List3->count() > kMeasurements);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("NEW"));
        QVERIFY(!prog().DatiModificati);
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(BenchArchive)
#include "bench_archive.moc"
