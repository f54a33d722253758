// Control sums of the readings grid against hand-computed tables.
#include "testmain.h"

#include "readings/controlsums.h"

#include <QTest>

using Flags = QList<bool>;

class TestControlSums : public QObject {
    Q_OBJECT

private slots:
    void table_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("means");
        QTest::addColumn<QList<Flags>>("out");

        // Four passes, grid columns A1 A2 | B3 B4 | B1 B2 | A3 A4.
        //  A1+A2: 1000 1000 1040 960 1000 -> mean 1000, band 960..1040:
        //         both bounds stay in band.
        //  B3+B4: 0 0 0 0 205 -> mean 41, band 1..81: the wrong reading of
        //         row 5 moves the mean so far that every row is out.
        //  B1+B2: 40000 x4, 40100 -> summed beyond 16 bits, mean 40020,
        //         band 39980..40060: row 5 out.
        //  A3+A4: 100 x4 (50.5 and 49.5 round to 50 and 50), 300 -> mean
        //         140, band 100..180: rows 1-4 on the lower bound, row 5 out.
        QTest::newRow("four passes")
            << 4
            << QList<QStringList>{{"500", "500", "10", "-10", "20000", "20000", "50.5", "49.5"},
                                  {"400", "600", "0", "0", "20000", "20000", "50", "50"},
                                  {"520", "520", "0", "0", "20000", "20000", "50", "50"},
                                  {"480", "480", "0", "0", "20000", "20000", "50", "50"},
                                  {"1000", "0", "200", "5", "20000", "20100", "150", "150"}}
            << QStringList{"A1 + A2", "B3 + B4", "B1 + B2", "A3 + A4"}
            << QList<double>{1000, 41, 40020, 140}
            << QList<Flags>{{false, false, false, false, false},
                            {true, true, true, true, true},
                            {false, false, false, false, true},
                            {false, false, false, false, true}};

        // Two passes, grid columns A1 A2 | B1 B2 and the spiral: the spiral
        // column is never read (an out-of-range value there is no error).
        //  A1+A2: 200 260 200 -> mean 220, band 180..260: 260 on the bound.
        //  B1+B2: 0 0 90 -> mean 30, band -10..70: row 3 out.
        QTest::newRow("two passes")
            << 2
            << QList<QStringList>{{"100", "100", "-5", "5", "99999"},
                                  {"100", "160", "0", "0", "1.5"},
                                  {" 100", "100x", "45", "45", ""}}
            << QStringList{"A1 + A2", "B1 + B2"} << QList<double>{220, 30}
            << QList<Flags>{{false, false, false}, {false, false, true}};

        QTest::newRow("no data rows") << 4 << QList<QStringList>{}
                                      << QStringList{"A1 + A2", "B3 + B4", "B1 + B2", "A3 + A4"}
                                      << QList<double>{0, 0, 0, 0}
                                      << QList<Flags>{{}, {}, {}, {}};
    }
    void table()
    {
        QFETCH(int, passes);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, means);
        QFETCH(QList<Flags>, out);
        const ControlSums c = controlSums(rows, passes);
        QCOMPARE(c.errNo, 0);
        QCOMPARE(c.pairs.size(), names.size());
        for (int k = 0; k < names.size(); ++k) {
            QCOMPARE(c.pairs[k].name, names[k]);
            QCOMPARE(c.pairs[k].column1, 2 * k + 1);
            QCOMPARE(c.pairs[k].column2, 2 * k + 2);
            QCOMPARE(c.pairs[k].mean, means[k]);
            QCOMPARE(c.pairs[k].outOfBand, out[k]);
        }
        // The labels' means by pair name; A3 + A4 and B3 + B4 are 0 with
        // two passes.
        auto meanOf = [&](const char *name) {
            const int k = int(names.indexOf(QLatin1String(name)));
            return k < 0 ? 0.0 : means[k];
        };
        QCOMPARE(c.meanA12, meanOf("A1 + A2"));
        QCOMPARE(c.meanB12, meanOf("B1 + B2"));
        QCOMPARE(c.meanA34, meanOf("A3 + A4"));
        QCOMPARE(c.meanB34, meanOf("B3 + B4"));
    }

    // A mean that is not whole: the band is judged against it exactly.
    void fractionalMean()
    {
        // A1+A2: 0 0 121 -> mean 40.333..., band 0.333..80.333: the rows of
        // 0 lie just below it, 121 above.
        const ControlSums c = controlSums({{"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"121", "0", "0", "0"}}, 2);
        QCOMPARE(c.pairs[0].mean, 121.0 / 3);
        QCOMPARE(c.pairs[0].outOfBand, (Flags{true, true, true}));
        QCOMPARE(c.pairs[1].outOfBand, (Flags{false, false, false}));
    }

    void readingOutOfRange()
    {
        const ControlSums c = controlSums({{"1", "2", "3", "4"}, {"1", "2", "40000", "4"}}, 2);
        QCOMPARE(c.errNo, 6);
        QCOMPARE(c.badRow_, 2);
        QCOMPARE(c.badColumn_, 3);
    }
};

QLM_REGISTER_TEST(TestControlSums)
#include "tst_controlsums.moc"
