// The axes of the time-history page for full scales and spans on and off
// their ladders: the value labels, each of six characters, from the top of
// the plot down (M, then M - i x M / 16), and the day labels from the left
// (0, then D - (12 - i) x D / 12, then D). Expected labels worked by hand:
// 3.75 rounds half away from zero to 3.8; 9500 / 16 = 593.75, so 8906.25
// reads 8906.3; 6100 / 12 = 508.33, so the labels read 508, 1017, 1525 …
#include "pagefixture.h"

#include "printing/timehistorypage.h"

using namespace pagetest;

class TestTimeHistoryAxes : public QObject {
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
};

void TestTimeHistoryAxes::labels_data()
{
    QTest::addColumn<float>("fullScale");
    QTest::addColumn<int>("span");
    QTest::addColumn<QStringList>("values"); // top to bottom, then the zero label
    QTest::addColumn<QStringList>("days");   // left to right
    QTest::newRow("4 and 48")
        << 4.0f << 48
        << QStringList{"   4.0", "   3.8", "   3.5", "   3.3", "   3.0", "   2.8", "   2.5",
                       "   2.3", "   2.0", "   1.8", "   1.5", "   1.3", "   1.0", "   0.8",
                       "   0.5", "   0.3", "     0"}
        << QStringList{"     0", "     4", "     8", "    12", "    16", "    20", "    24",
                       "    28", "    32", "    36", "    40", "    44", "    48"};
    QTest::newRow("8000 and 5760")
        << 8000.0f << 5760
        << QStringList{"8000.0", "7500.0", "7000.0", "6500.0", "6000.0", "5500.0", "5000.0",
                       "4500.0", "4000.0", "3500.0", "3000.0", "2500.0", "2000.0", "1500.0",
                       "1000.0", " 500.0", "     0"}
        << QStringList{"     0", "   480", "   960", "  1440", "  1920", "  2400", "  2880",
                       "  3360", "  3840", "  4320", "  4800", "  5280", "  5760"};
    QTest::newRow("9500 and 6100, beyond the ladders")
        << 9500.0f << 6100
        << QStringList{"9500.0", "8906.3", "8312.5", "7718.8", "7125.0", "6531.3", "5937.5",
                       "5343.8", "4750.0", "4156.3", "3562.5", "2968.8", "2375.0", "1781.3",
                       "1187.5", " 593.8", "     0"}
        << QStringList{"     0", "   508", "  1017", "  1525", "  2033", "  2542", "  3050",
                       "  3558", "  4067", "  4575", "  5083", "  5592", "  6100"};
    // Seven characters are cut to their first six.
    QTest::newRow("12000 and 96")
        << 12000.0f << 96
        << QStringList{"12000.", "11250.", "10500.", "9750.0", "9000.0", "8250.0", "7500.0",
                       "6750.0", "6000.0", "5250.0", "4500.0", "3750.0", "3000.0", "2250.0",
                       "1500.0", " 750.0", "     0"}
        << QStringList{"     0", "     8", "    16", "    24", "    32", "    40", "    48",
                       "    56", "    64", "    72", "    80", "    88", "    96"};
}

void TestTimeHistoryAxes::labels()
{
    QFETCH(float, fullScale);
    QFETCH(int, span);
    QFETCH(QStringList, values);
    QFETCH(QStringList, days);
    GraphPageInput in;
    in.timeHistory.FondoScalaValore = fullScale;
    in.timeHistory.FondoScalaGiorni = span;
    RecordingCanvas canvas;
    canvas.setScaleCentimetres();
    canvas.setFont(QStringLiteral("courier new"), 8, true);
    TracciaAssiTV(canvas, in);
    QStringList valueColumn;
    for (const CanvasCall &c : textsAtX(canvas, 0.8))
        valueColumn << c.text;
    QCOMPARE(valueColumn, values);
    QStringList dayRow;
    for (const CanvasCall &c : textsAtY(canvas, 27.2))
        dayRow << c.text;
    QCOMPARE(dayRow, days);
    // The same frame whatever the scales: 2 frame edges, 28 ticks, 28 grid
    // lines, and the pen left solid and 2 wide.
    QCOMPARE(canvas.calls(CanvasCall::Line).size(), 2 + 28 + 28);
    QCOMPARE(dashedLines(canvas, true), 12);
    QCOMPARE(dashedLines(canvas, false), 16);
    QCOMPARE(canvas.drawWidth(), 2);
    QCOMPARE(canvas.drawStyle(), PrinterCanvas::DrawStyle::Solid);
}

QLM_REGISTER_TEST(TestTimeHistoryAxes)
#include "tst_timehistoryaxes.moc"
