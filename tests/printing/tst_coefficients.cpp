// The paper scales as tables of cases: the X and depth coefficients of
// every range flag (the range's paper length divided by the range: 16 cm
// across, 24 cm down), the azimuth coefficient winning over any flag, and
// the ring factor of the polar page with its values, extended past a metre,
// and the time-history page's value and day coefficients.
#include "pagefixture.h"

#include "printing/coefficients.h"

class TestCoefficients : public QObject {
    Q_OBJECT

private slots:
    void coefficientX_data();
    void coefficientX();
    void coefficientY_data();
    void coefficientY();
    void ringFactor_data();
    void ringFactor();
    void timeHistoryValue_data();
    void timeHistoryValue();
    void timeHistoryDays_data();
    void timeHistoryDays();
};

// Flag index (-1: none), azimuth graph, coefficient. The values are 16 cm
// over the range in cm: 16 mm = 1.6 cm gives 10; 8000 mm = 800 cm gives
// 0.02; an azimuth graph puts 360° on 16 cm.
void TestCoefficients::coefficientX_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("azimuth");
    QTest::addColumn<float>("expected");
    const float values[] = {10, 5, 2, 1, 0.5f, 0.2f, 0.1f, 0.05f, 0.02f};
    const int ranges[] = {16, 32, 80, 160, 320, 800, 1600, 3200, 8000};
    for (int i = 0; i < 9; ++i)
        QTest::addRow("%d mm", ranges[i]) << i << false << values[i];
    QTest::newRow("no flag") << -1 << false << 0.0f;
    QTest::newRow("azimuth with 8000 mm") << 8 << true << float(16.0 / 360.0);
    QTest::newRow("azimuth without a flag") << -1 << true << float(16.0 / 360.0);
}

void TestCoefficients::coefficientX()
{
    QFETCH(int, flag);
    QFETCH(bool, azimuth);
    QFETCH(float, expected);
    // The graph state numbers its flags from 1, 0 for none.
    QCOMPARE(RetCoefficienteX(azimuth, flag + 1), expected);
    // The displacement coefficient of the side-by-side pages ignores the
    // graph on show.
    if (!azimuth)
        QCOMPARE(displacementCoefficient(flag + 1), expected);
    else if (flag == 8)
        QCOMPARE(displacementCoefficient(flag + 1), 0.02f);
}

// 24 cm over the depth range in cm: 12 m = 1200 cm gives 0.02, the exact
// single-precision constants of the six scales; a pipe deeper than every
// range drawn first (300 m) gets its own.
void TestCoefficients::coefficientY_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<float>("expected");
    const float values[] = {0.02f, 0.01f, 0.005f, 0.004f, 0.002f, 0.001f};
    const int ranges[] = {12, 24, 48, 60, 120, 240};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("%d m", ranges[i]) << double(ranges[i]) << values[i];
    QTest::newRow("300 m") << 300.0 << 0.0008f;
    QTest::newRow("none") << 0.0 << 0.0f;
}

void TestCoefficients::coefficientY()
{
    QFETCH(double, range);
    QFETCH(float, expected);
    QCOMPARE(RetCoefficienteY(range), expected);
}

// RaggioPolare, factor, the outer ring's value (6000 / factor). Up to 960
// the last test that holds wins; above, the next range of 2000, 5000,
// 10000 … mm at or above RaggioPolare, factor 6000 divided by it.
void TestCoefficients::ringFactor_data()
{
    QTest::addColumn<int>("raggio");
    QTest::addColumn<double>("factor");
    QTest::newRow("960") << 960 << 6.0;
    QTest::newRow("481") << 481 << 6.0;
    QTest::newRow("480") << 480 << 12.0;
    QTest::newRow("240") << 240 << 25.0;
    QTest::newRow("120") << 120 << 50.0;
    QTest::newRow("60") << 60 << 100.0;
    QTest::newRow("30") << 30 << 200.0;
    QTest::newRow("13") << 13 << 200.0;
    QTest::newRow("12") << 12 << 500.0;
    QTest::newRow("0") << 0 << 500.0;
    QTest::newRow("negative") << -40 << 500.0;
    QTest::newRow("970, the next the screen gives") << 970 << 3.0;
    QTest::newRow("2000") << 2000 << 3.0;
    QTest::newRow("2010") << 2010 << 1.2;
    QTest::newRow("5000") << 5000 << 1.2;
    QTest::newRow("9990") << 9990 << 0.6;
    QTest::newRow("10010") << 10010 << 0.3;
    QTest::newRow("32767") << 32767 << 0.12;
    QTest::newRow("400000, a resultant of 400 m") << 400000 << 0.012;
}

void TestCoefficients::ringFactor()
{
    QFETCH(int, raggio);
    QFETCH(double, factor);
    QCOMPARE(::ringFactor(raggio), factor);
}

// The value axis of the time-history page is 24 cm: a full scale M is
// drawn at 240 / M cm per unit over 10, for the ladder's rungs as for a
// full scale beyond it (9500: 240 / 9500), so the curve meets the top
// label; a full scale of 0 or less gives 0.
void TestCoefficients::timeHistoryValue_data()
{
    QTest::addColumn<float>("fullScale");
    QTest::addColumn<float>("coefficient");
    const struct {
        float m;
        float c;
    } rows[] = {{4, 60},     {8, 30},     {16, 15},     {32, 7.5},  {80, 3},
                {160, 1.5},  {320, 0.75}, {800, 0.3},   {1600, 0.15}, {3200, 0.075},
                {8000, 0.03}, {9500, float(240.0 / 9500)}, {8000.5f, float(240.0 / 8000.5)},
                {0, 0},      {-4, 0}};
    for (const auto &r : rows)
        QTest::addRow("%g", double(r.m)) << r.m << r.c;
}

void TestCoefficients::timeHistoryValue()
{
    QFETCH(float, fullScale);
    QFETCH(float, coefficient);
    QCOMPARE(RetCoefficienteValoreTV(fullScale), coefficient);
}

// The day axis is 16 cm: a span D is drawn at 16 / D cm a day, on the
// ladder (48: 1/3 … 5760: 1/360) and beyond it (6000: 16 / 6000); a span
// of 0 or less gives 0.
void TestCoefficients::timeHistoryDays_data()
{
    QTest::addColumn<int>("daySpan");
    QTest::addColumn<float>("coefficient");
    const struct {
        int d;
        double c;
    } rows[] = {{48, 1.0 / 3},   {96, 1.0 / 6},    {180, 4.0 / 45},  {360, 2.0 / 45},
                {720, 1.0 / 45}, {1440, 1.0 / 90}, {2880, 1.0 / 180}, {5760, 1.0 / 360},
                {6000, 16.0 / 6000}, {0, 0}, {-24, 0}};
    for (const auto &r : rows)
        QTest::addRow("%d", r.d) << r.d << float(r.c);
}

void TestCoefficients::timeHistoryDays()
{
    QFETCH(int, daySpan);
    QFETCH(float, coefficient);
    QCOMPARE(RetCoefficienteTempoTV(daySpan), coefficient);
}

QLM_REGISTER_TEST(TestCoefficients)
#include "tst_coefficients.moc"
