// The graph window's program-wide state: sets belong to the pipe they were
// chosen in, and a range flag names its range.
#include "testmain.h"

#include "common/graphstate.h"

#include <QTest>

class TestGraphState : public QObject {
    Q_OBJECT
private slots:
    void setsBelongToTheirPipe_data();
    void setsBelongToTheirPipe();
    void rangeOfTheSetFlag();
    void startOfProgram();
};

void TestGraphState::setsBelongToTheirPipe_data()
{
    QTest::addColumn<QString>("zona");
    QTest::addColumn<QString>("tubo");
    QTest::addColumn<int>("rows");
    QTest::newRow("same pipe") << "Frana" << "S1" << 2;
    QTest::newRow("letter case ignored") << "FRANA" << "s1" << 2;
    QTest::newRow("other pipe") << "Frana" << "S2" << 0;
    QTest::newRow("other zone") << "Valle" << "S1" << 0;
    QTest::newRow("no pipe") << "" << "" << 0;
}

void TestGraphState::setsBelongToTheirPipe()
{
    QFETCH(QString, zona);
    QFETCH(QString, tubo);
    QFETCH(int, rows);
    // rowsFor compares zone and pipe without regard to letter case, so "FRANA" and "s1" match
    // "Frana" and "S1"; another pipe, another zone, or empty names give no rows.
    ChosenSets s;
    s.zona = QStringLiteral("Frana");
    s.tubo = QStringLiteral("S1");
    s.rows = {{QStringLiteral("00000000"), QStringLiteral("01/02/2020")},
              {QStringLiteral("00000003"), QStringLiteral("01/03/2020")}};
    QCOMPARE(s.rowsFor(zona, tubo).size(), rows);
    // clear empties the zone name as well as the rows, so a cleared set belongs to no pipe.
    s.clear();
    QVERIFY(s.rowsFor(QStringLiteral("Frana"), QStringLiteral("S1")).isEmpty());
    QVERIFY(s.zona.isEmpty());
}

void TestGraphState::rangeOfTheSetFlag()
{
    GraphState g;
    QCOMPARE(g.rangeX(), 0);
    QCOMPARE(g.rangeY(), 0);
    // Flag 1 is the smallest range, the last flag the largest.
    const int x[] = {0, 16, 32, 80, 160, 320, 800, 1600, 3200, 8000};
    for (int k = 1; k <= 9; ++k) {
        g.ScalaX = k;
        QCOMPARE(g.rangeX(), x[k]);
    }
    const int y[] = {0, 12, 24, 48, 60, 120, 240};
    for (int k = 1; k <= 6; ++k) {
        g.ScalaY = k;
        QCOMPARE(g.rangeY(), y[k]);
    }
    // Flags past the last ones, 10 for X and 7 for Y, give range 0, as does the unset flag 0.
    g.ScalaX = 10;
    g.ScalaY = 7;
    QCOMPARE(g.rangeX(), 0);
    QCOMPARE(g.rangeY(), 0);
}

void TestGraphState::startOfProgram()
{
    // graphState() is shared by the whole program, so the test changes several fields and then
    // checks that resetGraphState returns each of them to its starting value.
    graphState().ScalaX = 3;
    graphState().RaggioPolare = 40;
    graphState().Sets.rows << SetRow{QStringLiteral("00000001"), QStringLiteral("02/02/2020")};
    resetGraphState();
    QCOMPARE(graphState().ScalaX, 0);
    QCOMPARE(graphState().RaggioPolare, 0);
    QVERIFY(graphState().Sets.rows.isEmpty());
    QCOMPARE(graphState().PassoLetture, 0.0);
    QCOMPARE(graphState().Rotazione, 0.0);
}

QLM_REGISTER_TEST(TestGraphState)
#include "tst_graphstate.moc"
