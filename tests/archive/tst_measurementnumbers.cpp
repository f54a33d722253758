// The number a new measurement takes, from the numbers of a pipe's files
// and index keys, handed over as numbers.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/archivetree.h"
#include "archive/measurementnumbers.h"
#include "archive/q28index.h"

#include <QLocale>

class TestMeasurementNumbers : public QObject {
    Q_OBJECT
private slots:
    // From the numbers the pipe's files bear, the names of its measurement
    // list and the keys of its index, as the index reads them.
    void nextNumber_data()
    {
        QTest::addColumn<QList<int>>("numbered");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("next");
        QTest::newRow("empty pipe") << QList<int>() << QStringList() << QStringList() << 0;
        QTest::newRow("no gaps") << QList<int>{0, 1, 2}
                                 << QStringList{"00000000", "00000001", "00000002"}
                                 << QStringList{"0", "1", "2"} << 3;
        QTest::newRow("1 deleted") << QList<int>{0, 2} << QStringList{"00000000", "00000002"}
                                   << QStringList{"0", "2"} << 3;
        QTest::newRow("index key above files")
            << QList<int>{0} << QStringList{"00000000"} << QStringList{"0", "5"} << 6;
        QTest::newRow("keys of eight digits")
            << QList<int>{0} << QStringList{"00000000"} << QStringList{"00000000", "00000007"} << 8;
        QTest::newRow("grouped key")
            << QList<int>() << QStringList()
            << QStringList{"1" + QLocale::system().groupSeparator() + "000"} << 1001;
        QTest::newRow("other names ignored")
            << QList<int>{4} << QStringList{"abc", "00000004"} << QStringList{"x", ""} << 5;
        // A readings file copied in under a number that is no base name.
        QTest::newRow("a number that is no base name")
            << QList<int>{0} << QStringList{"00000000", "12"} << QStringList{"0"} << 13;
        QTest::newRow("results alone above the readings")
            << QList<int>{0, 9} << QStringList{"00000000"} << QStringList{"0"} << 10;
        QTest::newRow("top taken: lowest free")
            << QList<int>{0, 32767} << QStringList{"00032767", "00000000"} << QStringList() << 1;
    }
    void nextNumber()
    {
        QFETCH(QList<int>, numbered);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, keys);
        QFETCH(int, next);
        // The keys as an index holds them.
        Q28Index index;
        QCOMPARE(index.load(q28OfKeys(keys)), 0);
        MeasurementNumbers numbers;
        numbers.listed(numbered, listed);
        QVERIFY(!numbers.known());
        numbers.make(index.keyNumbers());
        QVERIFY(numbers.known());
        QCOMPARE(numbers.next(), next);
        if (next >= 0)
            QVERIFY(!ArchiveTree::isNumberTaken(next, listed, keys));
    }

    // The numbers that the pipe's files bore when it was listed are taken
    // by every make() until the pipe is listed again.
    void numbersTheListingShowed()
    {
        MeasurementNumbers numbers;
        numbers.listed({6, 2, 0, 1});
        numbers.make({0, 1});
        QCOMPARE(numbers.next(), 7);
        numbers.forget();
        numbers.make({0});
        QCOMPARE(numbers.next(), 7);
        numbers.listed({0});
        QVERIFY(!numbers.known());
        numbers.make({0});
        QCOMPARE(numbers.next(), 1);
        // Each number stored while they are known is taken.
        numbers.take(QStringLiteral("00000001"));
        QCOMPARE(numbers.next(), 2);
    }

    void noFreeNumber()
    {
        QList<qint64> all;
        for (int i = 0; i <= 32767; ++i)
            all << i;
        MeasurementNumbers numbers;
        numbers.make(all);
        QCOMPARE(numbers.next(), -1);
    }
};

QLM_REGISTER_TEST(TestMeasurementNumbers)
#include "tst_measurementnumbers.moc"
