// The number a new measurement takes, from the numbers of a pipe's
// readings files and index keys.
#include "testmain.h"
#include "testsupport.h"

#include "archive/archivetree.h"
#include "archive/measurementnumbers.h"

#include <QLocale>

class TestMeasurementNumbers : public QObject {
    Q_OBJECT
private slots:
    void nextNumber_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("next");
        QTest::newRow("empty pipe") << QStringList() << QStringList() << 0;
        QTest::newRow("no gaps") << QStringList{"00000000", "00000001", "00000002"}
                                 << QStringList{"0", "1", "2"} << 3;
        QTest::newRow("1 deleted") << QStringList{"00000000", "00000002"} << QStringList{"0", "2"} << 3;
        QTest::newRow("index key above files") << QStringList{"00000000"} << QStringList{"0", "5"} << 6;
        QTest::newRow("grouped key") << QStringList() << QStringList{"1" + QLocale::system().groupSeparator() + "000"} << 1001;
        QTest::newRow("other names ignored") << QStringList{"abc", "00000004"} << QStringList{"x"} << 5;
        QTest::newRow("top taken: lowest free") << QStringList{"00032767", "00000000"} << QStringList() << 1;
    }
    void nextNumber()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, keys);
        QFETCH(int, next);
        MeasurementNumbers numbers;
        numbers.make(files, keys);
        QCOMPARE(numbers.next(), next);
        if (next >= 0)
            QVERIFY(!ArchiveTree::isNumberTaken(next, files, keys));
    }

    // The numbers that the pipe's other files bore when it was listed
    // (results copied in without their readings) are taken by every
    // make() until the pipe is listed again.
    void numbersTheListingShowed()
    {
        MeasurementNumbers numbers;
        numbers.listed({6, 2});
        numbers.make({"00000000", "00000001"}, {"0", "1"});
        QCOMPARE(numbers.next(), 7);
        numbers.forget();
        numbers.make({"00000000"}, {"0"});
        QCOMPARE(numbers.next(), 7);
        numbers.listed({});
        QVERIFY(!numbers.known());
        numbers.make({"00000000"}, {"0"});
        QCOMPARE(numbers.next(), 1);
    }

    void noFreeNumber()
    {
        QStringList all;
        for (int i = 0; i <= 32767; ++i)
            all << QString::number(i);
        MeasurementNumbers numbers;
        numbers.make({}, all);
        QCOMPARE(numbers.next(), -1);
    }
};

QLM_REGISTER_TEST(TestMeasurementNumbers)
#include "tst_measurementnumbers.moc"
