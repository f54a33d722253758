// The calculation: absolute profile, displacements and maxima, checked
// against the bytes of the files it writes.
#include "testmain.h"
#include "testsupport.h"

#include "common/fixedrecordfile.h"
#include "common/folderlisting.h"
#include "common/archivenames.h"
#include "common/safewrite.h"
#include "readings/calculation.h"
#include "readings/recordcam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {

quint32 bits(float f)
{
    quint32 u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The grid's rows as the data window shows the records.
QList<QStringList> grid(const QList<RecordCAM> &records, int passes, bool spiral = false)
{
    QList<QStringList> rows;
    for (const RecordCAM &r : records)
        rows << camRowTexts(r, CamLayout{passes, spiral});
    return rows;
}

QList<QStringList> zeroGrid(int steps, int passes = 4)
{
    return grid(QList<RecordCAM>(steps), passes);
}

CalcParameters params(int passes, Slides slides = Slides::Four, double ka = 1000, double kb = 1000,
                        double passo = 1.0)
{
    CalcParameters p;
    p.passes = passes;
    p.slides = passes == 4 ? slides : (passes == 2 && slides != Slides::One ? Slides::Two : slides);
    p.ka = ka;
    p.kb = kb;
    p.passo = passo;
    return p;
}

// The records of a result file decoded straight from its bytes.
QList<RecordElab> records(const QString &path)
{
    const QByteArray b = readFileAt(path);
    QList<RecordElab> out;
    for (int i = 0; i + 20 <= b.size(); i += 20) {
        const QByteArray r = b.mid(i, 20);
        out.append({le::getFloat(r, 0), le::getFloat(r, 4), le::getFloat(r, 8), le::getFloat(r, 12),
                    le::getFloat(r, 16)});
    }
    return out;
}

bool near(double actual, double expected, double tol = 1e-6)
{
    return std::fabs(actual - expected) <= tol * std::max(1.0, std::fabs(expected));
}

const char *const kExtensions[] = {".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"};

QString zerosLineD()
{
    return "\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"0\",\"0\",\"0\"\r\n";
}

} // namespace

class TestCalculation : public QObject {
    Q_OBJECT

private slots:
    // ---- Direction angle -------------------------------------------------

    void direction_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("angle");
        QTest::newRow("+X") << 1.0f << 0.0f << 0.0f;
        QTest::newRow("+Y") << 0.0f << 1.0f << 90.0f;
        QTest::newRow("-X") << -1.0f << 0.0f << 180.0f;
        QTest::newRow("-Y") << 0.0f << -1.0f << 270.0f;
        QTest::newRow("first quadrant") << 1.0f << 1.0f << 45.0f;
        QTest::newRow("second quadrant") << -1.0f << 1.0f << 135.0f;
        QTest::newRow("third quadrant") << -1.0f << -1.0f << 225.0f;
        QTest::newRow("fourth quadrant") << 1.0f << -1.0f << 315.0f;
        QTest::newRow("origin") << 0.0f << 0.0f << 0.0f;
        QTest::newRow("tiny -X") << -1e-30f << 0.0f << 180.0f;
    }
    void direction()
    {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, angle);
        float xx = x;
        const float a = float(directionAngle(xx, y));
        QCOMPARE(a, angle); // as a stored single, the axes and diagonals are exact
        QVERIFY(a >= 0.0f && a <= 360.0f);
        // An x of exactly 0 comes back as the single nearest to 1.7E-17.
        QCOMPARE(bits(xx), bits(x == 0.0f ? float(1.7E-17) : x));
    }

    // ---- Reading modes -----------------------------------------------------
    // One step, L = 1, no corrections: the .p record is v, v*PX, v*PY with
    // v = sqrt(1 - max(PX², PY²)). Readings, in the file's order:
    // A1=300 A2=100 A3=50 A4=-50 B1=200 B2=0 B3=-100 B4=100, so
    // A1-A2=200, A3-A4=100, B1-B2=200, B4-B3=200.

    void readingModes_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("slides");
        QTest::addColumn<double>("ka");
        QTest::addColumn<double>("kb");
        QTest::addColumn<double>("px");
        QTest::addColumn<double>("py");
        const int one = int(Slides::One), two = int(Slides::Two), four = int(Slides::Four),
                  s234 = int(Slides::TwoThreeFour);
        // PX = ((B1-B2)/KB + (A3-A4)/KA)/n, PY = ((A1-A2)/KA + (B4-B3)/KB)/n
        QTest::newRow("4, '4': all, n 4") << 4 << four << 1000.0 << 1000.0 << 0.075 << 0.1;
        QTest::newRow("4, '2-3-4': A3 A4 B3 B4, n 2") << 4 << s234 << 1000.0 << 1000.0 << 0.05 << 0.1;
        QTest::newRow("4, '2': A1 A2 B1 B2, n 2") << 4 << two << 1000.0 << 1000.0 << 0.1 << 0.1;
        QTest::newRow("4, '1': A1 B1, n 1") << 4 << one << 1000.0 << 1000.0 << 0.2 << 0.3;
        QTest::newRow("2, '2'") << 2 << two << 1000.0 << 1000.0 << 0.1 << 0.1;
        QTest::newRow("2, '1'") << 2 << one << 1000.0 << 1000.0 << 0.2 << 0.3;
        QTest::newRow("1 pass") << 1 << one << 1000.0 << 1000.0 << 0.2 << 0.3;
        // KA = 0: the A readings drop out and n is 2 whatever the mode.
        QTest::newRow("KA 0, mode of n 4") << 4 << four << 0.0 << 1000.0 << 0.1 << 0.1;
        QTest::newRow("KA 0, mode of n 1") << 4 << one << 0.0 << 1000.0 << 0.1 << 0.0;
        QTest::newRow("KB 0, mode of n 4") << 4 << four << 1000.0 << 0.0 << 0.05 << 0.1;
        QTest::newRow("KB 0, 1 pass") << 1 << one << 1000.0 << 0.0 << 0.0 << 0.15;
        // Sensitivities are rounded to whole numbers, halves to even:
        // 1234.5 is 1234 and 1235.5 is 1236 (PY = 300/1234 and 300/1236).
        QTest::newRow("KA 1234.5") << 1 << one << 1234.5 << 1000.0 << 0.2 << 300.0 / 1234;
        QTest::newRow("KA 1235.5") << 1 << one << 1235.5 << 1000.0 << 0.2 << 300.0 / 1236;
    }
    void readingModes()
    {
        QFETCH(int, passes);
        QFETCH(int, slides);
        QFETCH(double, ka);
        QFETCH(double, kb);
        QFETCH(double, px);
        QFETCH(double, py);
        const QList<QStringList> rows = grid({camRecord(300, 100, 50, -50, 200, 0, -100, 100)}, passes);
        AbsoluteProfile out;
        const CalcStop e = computeAbsoluteProfile(rows, params(passes, Slides(slides), ka, kb), out);
        QVERIFY2(e.ok(), qPrintable(e.message));
        QCOMPARE(out.p.size(), 1);
        const double v = std::sqrt(1 - std::max(px * px, py * py));
        QVERIFY2(near(out.p[0].Profondita, v), qPrintable(QString::number(out.p[0].Profondita)));
        QVERIFY2(near(out.p[0].X, v * px), qPrintable(QString::number(out.p[0].X)));
        QVERIFY2(near(out.p[0].Y, v * py), qPrintable(QString::number(out.p[0].Y)));
    }

    // A cell the mode does not take is not read at all, so even a value out
    // of range there does no harm; the spiral column is read only with the
    // sensor.
    void cellsOutsideTheModeAreNotRead()
    {
        QList<QStringList> rows = grid({camRecord(300, 0, 0, 0, 200, 0, 0, 0)}, 4);
        rows[0][1] = "99999";  // A2
        rows[0][2] = "abc";    // B3
        rows[0][6] = "-99999"; // A3
        AbsoluteProfile one, reference;
        QVERIFY(computeAbsoluteProfile(rows, params(4, Slides::One), one).ok());
        QVERIFY(computeAbsoluteProfile(grid({camRecord(300, 0, 0, 0, 200, 0, 0, 0)}, 4), params(4, Slides::One),
                                reference).ok());
        QCOMPARE(elabBytes(one.p), elabBytes(reference.p));
        QCOMPARE(computeAbsoluteProfile(rows, params(4, Slides::Four), one).number, 6);
    }

    // A cell holds what was typed or what a spreadsheet brought: its
    // number is read as the save reads it (blanks before it skipped, "." as
    // the decimal point, up to the first character that cannot go on), a
    // reading rounded to the nearest whole number with halves to the even
    // one, the spiral reading with its decimals, to the last bit.
    void cellTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reading");
        QTest::addColumn<double>("spiral");
        QTest::newRow("empty") << "" << 0 << 0.0;
        QTest::newRow("blanks, tab and line feed before") << " \t\n7" << 7 << 7.0;
        QTest::newRow("plus sign") << "+123" << 123 << 123.0;
        QTest::newRow("minus zero") << "  -0" << 0 << -0.0;
        QTest::newRow("letters after") << "3.5abc" << 4 << 3.5;
        QTest::newRow("comma stops") << "12,7" << 12 << 12.0;
        QTest::newRow("12.5 to even 12") << "12.5" << 12 << 12.5;
        QTest::newRow("13.5 to even 14") << "13.5" << 14 << 13.5;
        QTest::newRow("-12.5 to even -12") << "-12.5" << -12 << -12.5;
        QTest::newRow("a spiral reading") << "-1.9" << -2 << -1.9;
        QTest::newRow("exponent") << "25e-1" << 2 << 2.5;
        QTest::newRow("d as exponent letter, point first") << "+.25D1" << 2 << 2.5;
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0662") << 0 << 0.0;
        QTest::newRow("Arabic-Indic digit stops") << QString::fromUtf8("12\u0663") << 12 << 12.0;
        QTest::newRow("top of the range") << "32767.4" << 32767 << 32767.4;
        QTest::newRow("bottom of the range, half to even") << "-32768.5" << -32768 << -32768.5;
        // The number first, then the rounding: 3.4999... with 400 nines is
        // 3.5 as a double, so 4; 2.5000...1 is 2.5, so 2.
        QTest::newRow("400 nines make a half")
            << "3.4" + QString(400, '9') << 4 << 3.5;
        QTest::newRow("a digit 400 places after a half")
            << "2.5" + QString(400, '0') + "1" << 2 << 2.5;
    }
    void cellTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, reading);
        QFETCH(double, spiral);
        CalcParameters par = params(4);
        par.spiral = true;
        QList<StepReadings> read;
        QVERIFY(readGridReadings({QStringList(9, text)}, par, read).ok());
        QCOMPARE(read.size(), 1);
        const StepReadings &r = read.at(0);
        for (const int16_t v : {r.A1, r.A2, r.A3, r.A4, r.B1, r.B2, r.B3, r.B4})
            QCOMPARE(int(v), reading);
        quint64 got, want;
        std::memcpy(&got, &r.spiral, sizeof got);
        std::memcpy(&want, &spiral, sizeof want);
        QCOMPARE(got, want);
    }

    // Differences of two readings go beyond 16 bits without stopping:
    // B1 - B2 = 32767 - (-32768) = 65535; PX = 65535/32767/4 = 0.5000153.
    void widerDifferences()
    {
        AbsoluteProfile out;
        const CalcStop e = computeAbsoluteProfile(grid({camRecord(0, 0, 0, 0, 32767, -32768, 0, 0)}, 4),
                                                params(4, Slides::Four, 1000, 32767), out);
        QVERIFY2(e.ok(), qPrintable(e.message));
        const double px = 65535.0 / 32767 / 4;
        QVERIFY(near(out.p[0].X, std::sqrt(1 - px * px) * px));
    }

    // ---- Azimuth of a step ---------------------------------------------------
    // One pass, B1 = 100, KB = 1000: PX = 0.1, PY = 0, so theta is exactly 0
    // and a = 0 - azimuth correction (+ spiral) + angular correction.

    void stepAzimuth_data()
    {
        QTest::addColumn<double>("azimuthCorrection");
        QTest::addColumn<double>("angularCorrection");
        QTest::addColumn<bool>("spiral");
        QTest::addColumn<QString>("spiralCell");
        QTest::addColumn<float>("azimuth");
        QTest::newRow("370 becomes 10") << 0.0 << 370.0 << false << "" << 10.0f;
        QTest::newRow("360 stays 360") << 0.0 << 360.0 << false << "" << 360.0f;
        QTest::newRow("-20 stays -20") << 20.0 << 0.0 << false << "" << -20.0f;
        QTest::newRow("340") << 0.0 << 340.0 << false << "" << 340.0f;
        QTest::newRow("above 720 reduced once") << 0.0 << 730.0 << false << "" << 370.0f;
        QTest::newRow("spiral added") << 10.0 << 3.0 << true << "2.5" << -4.5f;
        QTest::newRow("spiral column ignored without sensor") << 10.0 << 3.0 << false << "2.5" << -7.0f;
    }
    void stepAzimuth()
    {
        QFETCH(double, azimuthCorrection);
        QFETCH(double, angularCorrection);
        QFETCH(bool, spiral);
        QFETCH(QString, spiralCell);
        QFETCH(float, azimuth);
        QList<QStringList> rows{{"0", "100"}};
        if (!spiralCell.isEmpty())
            rows[0] << spiralCell;
        CalcParameters par = params(1, Slides::One);
        par.spiral = spiral;
        par.azimuthCorrection = azimuthCorrection;
        par.angularCorrection = angularCorrection;
        AbsoluteProfile out;
        QVERIFY(computeAbsoluteProfile(rows, par, out).ok());
        QCOMPARE(out.p[0].Azimut, azimuth);
        // X and Y follow the angle: a = -20 gives the components of 340.
        const double res = out.p[0].Ris;
        const double rad = double(azimuth) * M_PI / 180;
        QVERIFY(near(out.p[0].X, res * std::cos(rad)));
        QVERIFY(near(out.p[0].Y, res * std::sin(rad)));
        // The sums' angle is never negative.
        QVERIFY(out.s[0].Azimut >= 0.0f);
    }

    // A row of zeros: x = y = 0, x becomes 1.7E-17, theta 0, and Ris is
    // 1.7E-17; a = angular correction - azimuth correction.
    void zeroRow()
    {
        CalcParameters par = params(4);
        par.azimuthCorrection = 10;
        par.angularCorrection = 30;
        AbsoluteProfile out;
        QVERIFY(computeAbsoluteProfile(zeroGrid(1), par, out).ok());
        QCOMPARE(bits(out.p[0].Ris), bits(float(1.7E-17)));
        QCOMPARE(out.p[0].Azimut, 20.0f);
        QCOMPARE(out.p[0].Profondita, 1.0f);
    }

    // Steps along the axes: PX < 0 with PY = 0 gives 180; PX = 0 with PY > 0
    // gives 90, with PY < 0 gives 270.
    void stepAxes_data()
    {
        QTest::addColumn<int>("a1");
        QTest::addColumn<int>("b1");
        QTest::addColumn<float>("azimuth");
        QTest::newRow("-X") << 0 << -100 << 180.0f;
        QTest::newRow("+Y") << 100 << 0 << 90.0f;
        QTest::newRow("-Y") << -100 << 0 << 270.0f;
    }
    void stepAxes()
    {
        QFETCH(int, a1);
        QFETCH(int, b1);
        QFETCH(float, azimuth);
        AbsoluteProfile out;
        QVERIFY(computeAbsoluteProfile(QList<QStringList>{{QString::number(a1), QString::number(b1)}},
                                params(1, Slides::One), out).ok());
        QCOMPARE(out.p[0].Azimut, azimuth);
    }

    // ---- Sums and depths -----------------------------------------------------

    void sumsFromTheBottom()
    {
        const QList<RecordCAM> steps{camRecord(120, -80, 0, 0, 35, -20, 0, 0), camRecord(-40, 10, 0, 0, 90, 60, 0, 0),
                                     camRecord(7, 3, 0, 0, -50, 50, 0, 0), camRecord(200, 190, 0, 0, 1, -1, 0, 0),
                                     camRecord(15, -15, 0, 0, 33, 31, 0, 0)};
        CalcParameters par = params(2, Slides::Two, 1000, 1000, 0.5);
        par.azimuthCorrection = 12.5;
        QTemporaryDir dir;
        const QString base = dir.filePath("00000003");
        QVERIFY(runCalculation(base, QString(), grid(steps, 2), par).ok());
        const QList<RecordElab> p = records(base + ".p"), s = records(base + ".s");
        QCOMPARE(p.size(), 5);
        QCOMPARE(s.size(), 5);
        QCOMPARE(readFileAt(base + ".p").size(), 100);
        // The bottom record is the fixed reference.
        QCOMPARE(bits(s[4].X), bits(float(1.7E-17)));
        QCOMPARE(bits(s[4].Y), 0u);
        QCOMPARE(bits(s[4].Ris), 0u);
        QCOMPARE(bits(s[4].Azimut), 0u);
        QCOMPARE(bits(s[4].Profondita), bits(p[4].Profondita));
        // Record N - 1 holds exactly the .p components of that step; each
        // record above adds its own step to the sum below it, in single.
        QCOMPARE(bits(s[3].X), bits(p[3].X));
        QCOMPARE(bits(s[3].Y), bits(p[3].Y));
        for (int i = 2; i >= 0; --i) {
            QCOMPARE(bits(s[i].X), bits(float(double(p[i].X) + s[i + 1].X)));
            QCOMPARE(bits(s[i].Y), bits(float(double(p[i].Y) + s[i + 1].Y)));
            QCOMPARE(bits(s[i].Ris), bits(float(std::sqrt(double(s[i].X) * s[i].X + double(s[i].Y) * s[i].Y))));
            QVERIFY(s[i].Azimut >= 0.0f && s[i].Azimut <= 360.0f);
            QCOMPARE(bits(s[i].Profondita), bits(p[i].Profondita));
        }
    }

    // Depths add the steps' vertical projections in single precision: ten
    // vertical steps of 0.1 m reach 1.0000001 (a double sum would give 1).
    void depthsInSinglePrecision()
    {
        AbsoluteProfile out;
        QVERIFY(computeAbsoluteProfile(zeroGrid(10), params(4, Slides::Four, 1000, 1000, 0.1), out).ok());
        QCOMPARE(bits(out.p[0].Profondita), bits(0.1f));
        QCOMPARE(bits(out.p[9].Profondita), bits(1.0000001192092896f));
        QVERIFY(out.p[9].Profondita != 1.0f);
    }

    // ---- A worked pipe ---------------------------------------------------------
    // Two passes, slides "2", KA = KB = 1000, L = 2 m, no corrections.
    //   step 1: A1 100, A2 -100 -> PX 0,   PY 200/1000/2 = 0.1
    //   step 2: B1 300, B2 -300 -> PX 0.3, PY 0
    //   step 3: all 0           -> PX 0,   PY 0
    // Bottom up:
    //   step 3: v = 2; x = 0 -> 1.7E-17, y = 0, a = 0; Ris = X = 1.7E-17;
    //           sums 0 (.s: 1.7E-17, 0, 0, 0).
    //   step 2: v = 2*sqrt(0.91) = 1.9078784; x = 0.3 v = 0.5723636, y = 0;
    //           a = 0; X = Ris = 0.5723636. SX = 0.5723636, SY = 0, angle 0.
    //   step 1: v = 2*sqrt(0.99) = 1.9899749; x = 0 -> 1.7E-17,
    //           y = 0.1 v = 0.1989975; a = 90; X = 0.1989975*cos(90°) ~ 0,
    //           Y = 0.1989975. SX = 0.5723636, SY = 0.1989975,
    //           RisS = sqrt(0.3276 + 0.0396) = 0.6059703,
    //           angle atan(0.1989975/0.5723636) = 19.17°.
    //   depths: 1.9899749, 3.8978534, 5.8978534.
    // The origin is a vertical pipe (all readings 0) of 1 m steps: its .p X
    // are 1.7E-17, its .s X 3.4E-17, 1.7E-17, 1.7E-17, all Y 0. So:
    //   .ds = .s less ~0: Ris 605.97 mm at 19° (step 1), 572.36 mm at 0°
    //         (step 2), 0 at step 3 (1.7E-17 - 1.7E-17 = 0);
    //   .dp = .p less ~0: Ris 572.36 mm at 0° (step 2), 199.00 mm at 90°
    //         (step 1), 0 at step 3;
    //   depths are the measurement's own (1.99, 3.90), not the origin's.
    void workedPipe()
    {
        QTemporaryDir dir;
        const QString origin = dir.filePath("00000000"), base = dir.filePath("00000001");
        QVERIFY(runCalculation(origin, QString(), zeroGrid(3, 2), params(2, Slides::Two, 1000, 1000, 1.0)).ok());

        const QList<QStringList> rows{{"100", "-100", "0", "0"}, {"0", "0", "300", "-300"}, {"0", "0", "0", "0"}};
        const CalcOutcome outcome = runCalculation(base, origin, rows, params(2, Slides::Two, 1000, 1000, 2.0));
        QVERIFY2(outcome.ok(), qPrintable(outcome.stop.message));
        QVERIFY(!outcome.lengthsDiffer);

        const QList<RecordElab> p = records(base + ".p"), s = records(base + ".s");
        QCOMPARE(p.size(), 3);
        const double expectedP[3][5] = {{1.9899749, 0.0, 0.1989975, 0.1989975, 90.0},
                                        {3.8978534, 0.5723636, 0.0, 0.5723636, 0.0},
                                        {5.8978534, 1.7e-17, 0.0, 1.7e-17, 0.0}};
        const double expectedS[3][5] = {{1.9899749, 0.5723636, 0.1989975, 0.6059703, 19.1713734},
                                        {3.8978534, 0.5723636, 0.0, 0.5723636, 0.0},
                                        {5.8978534, 1.7e-17, 0.0, 0.0, 0.0}};
        for (int i = 0; i < 3; ++i) {
            const float gotP[5] = {p[i].Profondita, p[i].X, p[i].Y, p[i].Ris, p[i].Azimut};
            const float gotS[5] = {s[i].Profondita, s[i].X, s[i].Y, s[i].Ris, s[i].Azimut};
            for (int k = 0; k < 5; ++k) {
                QVERIFY2(near(gotP[k], expectedP[i][k], 1e-6),
                         qPrintable(QString("p %1.%2: %3").arg(i + 1).arg(k).arg(gotP[k])));
                QVERIFY2(near(gotS[k], expectedS[i][k], 1e-6),
                         qPrintable(QString("s %1.%2: %3").arg(i + 1).arg(k).arg(gotS[k])));
            }
        }
        QCOMPARE(readFileAt(base + ".ms"), QByteArray("\"0.6060\",\"19\",\"1.9900\"\r\n"));
        QCOMPARE(readFileAt(base + ".mds"),
                 QByteArray("\"606.0\",\"19\",\"1.99\",\"572.4\",\"0\",\"3.90\",\"0.0\",\"0\",\"0.00\","
                            "\"1\",\"2\",\"0\"\r\n"));
        QCOMPARE(readFileAt(base + ".mdp"),
                 QByteArray("\"572.4\",\"0\",\"3.90\",\"199.0\",\"90\",\"1.99\",\"0.0\",\"0\",\"0.00\","
                            "\"2\",\"1\",\"0\"\r\n"));
        // The same records bit for bit, field by field Profondita X Y Ris
        // Azimut, little-endian singles. Step 1's X is not 0: 90 degrees
        // in radians stored as a single (1.5707963) is a little short of a
        // right angle, so X = 0.1989975 x cos(it) = -8.6984562E-9. The
        // displacements against the vertical origin keep every value: the
        // origin's 1.7E-17 and 3.4E-17 vanish beside them, and the bottom
        // step's 1.7E-17 - 1.7E-17 is the exact 0 stored as 1.7E-17.
        const QByteArray step1P = QByteArray::fromHex("7fb7fe3f 377015b2 ffc54b3e ffc54b3e 0000b442");
        const QByteArray step2 = QByteArray::fromHex("6e767940 6b86123f 00000000 6b86123f 00000000");
        const QByteArray step1S = QByteArray::fromHex("7fb7fe3f 6b86123f ffc54b3e df201b3f f95e9941");
        const QByteArray bottomP = QByteArray::fromHex("37bbbc40 1dcc9c23 00000000 1dcc9c23 00000000");
        const QByteArray bottom = QByteArray::fromHex("37bbbc40 1dcc9c23 00000000 00000000 00000000");
        QCOMPARE(readFileAt(base + ".p"), step1P + step2 + bottomP);
        QCOMPARE(readFileAt(base + ".s"), step1S + step2 + bottom);
        QCOMPARE(readFileAt(base + ".dp"), step1P + step2 + bottom);
        QCOMPARE(readFileAt(base + ".ds"), step1S + step2 + bottom);

        const QList<RecordElab> ds = records(base + ".ds");
        QCOMPARE(ds.size(), 3);
        QCOMPARE(bits(ds[2].X), bits(float(1.7E-17))); // the exact 0 difference
        QCOMPARE(bits(ds[2].Ris), 0u);
        QCOMPARE(bits(ds[0].Profondita), bits(p[0].Profondita));

        // The file operations one by one give the same bytes as the whole
        // command.
        QTemporaryDir other;
        const QString base2 = other.filePath("00000001");
        AbsoluteProfile profile;
        QVERIFY(computeAbsoluteProfile(rows, params(2, Slides::Two, 1000, 1000, 2.0), profile).ok());
        QCOMPARE(writeAbsoluteProfile(base2, profile), 0);
        bool differing = true;
        QCOMPARE(displacementFiles(base2 + ".p", base2 + ".s", origin + ".p", origin + ".s", base2,
                                       &differing),
                 0);
        QVERIFY(!differing);
        QCOMPARE(writeMaxS(base2), 0);
        QCOMPARE(writeMaxDs(base2), 0);
        QCOMPARE(writeMaxDp(base2), 0);
        for (const char *ext : kExtensions)
            QCOMPARE(readFileAt(base2 + ext), readFileAt(base + ext));
    }

    // ---- A measurement against itself -------------------------------------------

    void againstItself_data()
    {
        QTest::addColumn<bool>("ownPath");
        QTest::newRow("blank origin") << false;
        QTest::newRow("own number as origin") << true;
    }
    void againstItself()
    {
        QFETCH(bool, ownPath);
        QTemporaryDir dir;
        const QString base = dir.filePath("00000004");
        // Results of an earlier calculation with other readings: the new
        // run must difference its new results, not these files.
        QVERIFY(runCalculation(base, QString(), grid({camRecord(9, 0, 0, 0, 9, 0, 0, 0)}, 4), params(4)).ok());
        const QList<QStringList> rows =
            grid({camRecord(120, -80, 30, 10, 35, -20, 5, 5), camRecord(1, 2, 3, 4, 5, 6, 7, 8), camRecord(0, 0, 0, 0, 0, 0, 0, 0)}, 4);
        const CalcOutcome outcome = runCalculation(base, ownPath ? base : QString(), rows, params(4));
        QVERIFY(outcome.ok());
        QVERIFY(!outcome.lengthsDiffer);
        const QList<RecordElab> p = records(base + ".p");
        QCOMPARE(p.size(), 3);
        for (const char *ext : {".dp", ".ds"}) {
            const QList<RecordElab> d = records(base + ext);
            QCOMPARE(d.size(), 3);
            for (int i = 0; i < d.size(); ++i) {
                QCOMPARE(bits(d[i].Profondita), bits(p[i].Profondita));
                QCOMPARE(bits(d[i].X), bits(float(1.7E-17)));
                QCOMPARE(bits(d[i].Y), 0u);
                QCOMPARE(bits(d[i].Ris), 0u);
                QCOMPARE(bits(d[i].Azimut), 0u);
            }
        }
        QCOMPARE(QString::fromLatin1(readFileAt(base + ".mdp")), zerosLineD());
        QCOMPARE(QString::fromLatin1(readFileAt(base + ".mds")), zerosLineD());
    }

    // ---- Origins of another length ------------------------------------------------

    void originLength_data()
    {
        QTest::addColumn<int>("originRecords");
        QTest::newRow("fewer") << 2;
        QTest::newRow("same") << 4;
        QTest::newRow("more") << 6;
    }
    void originLength()
    {
        QFETCH(int, originRecords);
        QTemporaryDir dir;
        const QString origin = dir.filePath("00000000"), base = dir.filePath("00000001");
        QList<RecordElab> o;
        for (int i = 0; i < originRecords; ++i)
            o.append({float(i + 1), 0.001f * (i + 1), -0.002f, 0.0f, 0.0f});
        QCOMPARE(writeElab(origin + ".p", o), 0);
        QCOMPARE(writeElab(origin + ".s", o), 0);

        const QList<QStringList> rows = grid({camRecord(10, 0, 0, 0, 20, 0, 0, 0), camRecord(30, 0, 0, 0, -20, 0, 0, 0),
                                              camRecord(-5, 0, 0, 0, 7, 0, 0, 0), camRecord(0, 0, 0, 0, 0, 0, 0, 0)},
                                             1);
        const CalcOutcome outcome = runCalculation(base, origin, rows, params(1, Slides::One));
        QVERIFY(outcome.ok());
        QCOMPARE(outcome.lengthsDiffer, originRecords != 4);
        const QList<RecordElab> p = records(base + ".p"), dp = records(base + ".dp");
        QCOMPARE(dp.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const RecordElab oi = i < originRecords ? o[i] : RecordElab();
            QCOMPARE(bits(dp[i].X), bits(float(double(p[i].X) - oi.X)));
            QCOMPARE(bits(dp[i].Y), bits(float(double(p[i].Y) - oi.Y)));
            QCOMPARE(bits(dp[i].Profondita), bits(p[i].Profondita));
            if (i >= originRecords) { // past the origin's end: the measurement's own values
                QCOMPARE(bits(dp[i].X), bits(p[i].X));
                QCOMPARE(bits(dp[i].Y), bits(p[i].Y));
            }
        }
    }

    // ---- Stops: nothing is written ----------------------------------------------------

    void stops_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("passes");
        QTest::addColumn<double>("ka");
        QTest::addColumn<double>("kb");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("inMessage");

        QList<QStringList> badCell = zeroGrid(4);
        badCell[2][6] = "40000"; // A3 of step 3
        QTest::newRow("reading out of range") << badCell << 4 << 1000.0 << 1000.0 << 6 << 3 << "A3";
        QList<QStringList> pastTheDoubles = zeroGrid(4);
        pastTheDoubles[1][4] = "-1e400"; // B1 of step 2: minus infinity
        QTest::newRow("reading past the double range")
            << pastTheDoubles << 4 << 1000.0 << 1000.0 << 6 << 2 << "B1";
        // One pass, PX = B1/KB: 101/100 is above 1 at step 2.
        QTest::newRow("PX above 1")
            << QList<QStringList>{{"0", "0"}, {"0", "101"}, {"0", "0"}} << 1 << 100.0 << 100.0 << 5 << 2
            << "step 2";
        QTest::newRow("PY below -1")
            << QList<QStringList>{{"-150", "0"}} << 1 << 100.0 << 100.0 << 5 << 1 << "step 1";
        QTest::newRow("no data rows") << QList<QStringList>{} << 4 << 1000.0 << 1000.0 << 5 << 0
                                      << "no reading steps";
        QTest::newRow("KA out of range") << zeroGrid(2) << 4 << 40000.0 << 1000.0 << 6 << 0
                                         << "Sensor A Sensitivity";
        QTest::newRow("KB out of range") << zeroGrid(2) << 4 << 1000.0 << -32768.6 << 6 << 0
                                         << "Sensor B Sensitivity";
        // Neither sensitivity: every tilt would read 0.
        QTest::newRow("both sensitivities 0")
            << zeroGrid(2) << 4 << 0.0 << 0.0 << 5 << 0
            << "the Sensor A Sensitivity and the Sensor B Sensitivity of the measurement are both";
        QTest::newRow("both round to 0, one pass")
            << QList<QStringList>{{"10", "10"}} << 1 << 0.4 << -0.5 << 5 << 0 << "both empty or 0";
    }
    void stops()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, passes);
        QFETCH(double, ka);
        QFETCH(double, kb);
        QFETCH(int, number);
        QFETCH(int, step);
        QFETCH(QString, inMessage);
        QTemporaryDir dir;
        const QString base = dir.filePath("00000002");
        QVERIFY(runCalculation(base, QString(), zeroGrid(2), params(4)).ok());
        QMap<QString, QByteArray> before;
        for (const char *ext : kExtensions)
            before[ext] = readFileAt(base + ext);

        const CalcOutcome outcome =
            runCalculation(base, QString(), rows, params(passes, passes == 1 ? Slides::One : Slides::Four, ka, kb));
        QCOMPARE(outcome.phase, CalcOutcome::Absolute);
        QCOMPARE(outcome.stop.number, number);
        QCOMPARE(outcome.stop.step, step);
        QVERIFY2(outcome.stop.message.contains(inMessage), qPrintable(outcome.stop.message));
        for (const char *ext : kExtensions)
            QCOMPARE(readFileAt(base + ext), before[ext]);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 7);
    }

    // An origin without its ".p" or ".s" stops the displacement with 53;
    // nothing is written, and no file appears in the origin's name.
    void missingOriginFile_data()
    {
        QTest::addColumn<QString>("present");
        QTest::newRow("no .p") << ".s";
        QTest::newRow("no .s") << ".p";
        QTest::newRow("neither") << "";
    }
    void missingOriginFile()
    {
        QFETCH(QString, present);
        QTemporaryDir dir;
        const QString origin = dir.filePath("00000000"), base = dir.filePath("00000001");
        if (!present.isEmpty())
            writeFileAt(origin + present, QByteArray(40, '\0'));
        const CalcOutcome outcome = runCalculation(base, origin, zeroGrid(2), params(4));
        QCOMPARE(outcome.phase, CalcOutcome::Displacement);
        QCOMPARE(outcome.stop.number, 53);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), present.isEmpty() ? 0 : 1);

        bool differing = false;
        QVERIFY(runCalculation(base, QString(), zeroGrid(2), params(4)).ok());
        QCOMPARE(displacementFiles(base + ".p", base + ".s", origin + ".p", origin + ".s", base, &differing),
                 53);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), present.isEmpty() ? 7 : 8);
    }

    // A failure while the files are being replaced leaves all seven files
    // of the earlier calculation as they were.
    void failedWriteKeepsEarlierResults_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a new file cannot be written") << partFileName("00000001.mdp");
        QTest::newRow("the commit cannot be recorded") << journalFileName("00000001");
    }
    void failedWriteKeepsEarlierResults()
    {
        QFETCH(QString, obstacle);
        QTemporaryDir dir;
        const QString base = dir.filePath("00000001");
        QVERIFY(runCalculation(base, QString(), zeroGrid(3), params(4)).ok());
        QMap<QString, QByteArray> before;
        for (const char *ext : kExtensions)
            before[ext] = readFileAt(base + ext);
        // A folder in the way, with something in it so it cannot be removed.
        QVERIFY(QDir().mkpath(dir.filePath(obstacle) + "/x"));

        const CalcOutcome outcome =
            runCalculation(base, QString(), grid({camRecord(100, 0, 0, 0, 50, 0, 0, 0)}, 1), params(1, Slides::One));
        QCOMPARE(outcome.phase, CalcOutcome::Writing);
        QVERIFY(outcome.stop.number != 0);
        for (const char *ext : kExtensions)
            QCOMPARE(readFileAt(base + ext), before[ext]);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 7); // no leftovers
    }

    // The calculation killed between any two renames of its seven files
    // (or at any other step of their writing): once the pipe folder is next
    // used, the seven files are those of one calculation, the earlier or
    // the new, and nothing else is left.
    void killedCalculationIsAllOldOrAllNew()
    {
        const QList<QStringList> newGrid = grid({camRecord(100, 0, 0, 0, 50, 0, 0, 0)}, 1);
        const CalcParameters newParams = params(1, Slides::One);
        QList<QPair<SafeWriteSeam::Step, int>> points;
        QMap<QString, QByteArray> newFiles;
        {
            QTemporaryDir dir;
            const QString base = dir.filePath("00000001");
            QVERIFY(runCalculation(base, QString(), zeroGrid(3), params(4)).ok());
            for (SafeWriteSeam::Step s : {SafeWriteSeam::Step::Rename, SafeWriteSeam::Step::Close,
                                          SafeWriteSeam::Step::Remove}) {
                SafeWriteSeam::reset();
                QVERIFY(runCalculation(base, QString(), newGrid, newParams).ok());
                for (int n = 1; n <= SafeWriteSeam::count(s); ++n)
                    points << qMakePair(s, n);
            }
            for (const char *ext : kExtensions)
                newFiles[ext] = readFileAt(base + ext);
        }
        QVERIFY(points.size() >= 7 + 7 + 1);
        for (const auto &[step, n] : points) {
            QTemporaryDir dir;
            const QString base = dir.filePath("00000001");
            SafeWriteSeam::reset();
            QVERIFY(runCalculation(base, QString(), zeroGrid(3), params(4)).ok());
            QMap<QString, QByteArray> oldFiles;
            for (const char *ext : kExtensions)
                oldFiles[ext] = readFileAt(base + ext);
            SafeWriteSeam::killAt(step, n);
            runCalculation(base, QString(), newGrid, newParams);
            QVERIFY(SafeWriteSeam::killed());
            SafeWriteSeam::reset();

            QCOMPARE(finishInterruptedWrites(FolderListing(dir.path()), WrittenFolder::Archive), 0);
            // A file that is the same in both calculations (the maxima of a
            // measurement against itself) tells nothing.
            int onlyOld = 0, onlyNew = 0;
            for (const char *ext : kExtensions) {
                const QByteArray now = readFileAt(base + ext);
                QVERIFY(now == oldFiles[ext] || now == newFiles[ext]);
                onlyOld += now == oldFiles[ext] && now != newFiles[ext] ? 1 : 0;
                onlyNew += now == newFiles[ext] && now != oldFiles[ext] ? 1 : 0;
            }
            QVERIFY2(onlyOld == 0 || onlyNew == 0,
                     qPrintable(QStringLiteral("step %1 #%2: %3 old, %4 new files")
                                    .arg(int(step)).arg(n).arg(onlyOld).arg(onlyNew)));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 7);
        }
    }

    // Files of an older archive may have their names in capitals: they are
    // replaced, not doubled.
    void existingNamesInCapitals()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath("00000001");
        writeFileAt(base + ".P", "old");
        writeFileAt(base + ".MDS", "old");
        QVERIFY(runCalculation(base, QString(), zeroGrid(2), params(4)).ok());
        const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, (QStringList{"00000001.MDS", "00000001.P", "00000001.dp", "00000001.ds",
                                     "00000001.mdp", "00000001.ms", "00000001.s"}));
        QCOMPARE(readFileAt(base + ".P").size(), 40);
        QCOMPARE(QString::fromLatin1(readFileAt(base + ".MDS")), zerosLineD());
    }

    // The origin's result files are found whatever the letter case of their
    // names: the displacements against an origin whose ".p" and ".s" an
    // older archive named in capitals are those against the same origin
    // under the names the program writes.
    void originNamesInCapitals()
    {
        const QList<QStringList> moved = grid({camRecord(100, 0, 0, 0, 50, 0, 0, 0),
                                               camRecord(0, 0, 0, 0, -30, 0, 0, 0)},
                                              1);
        QMap<QString, QByteArray> asWritten;
        for (const bool capitals : {false, true}) {
            QTemporaryDir dir;
            const QString origin = dir.filePath("00000000"), base = dir.filePath("00000001");
            QVERIFY(runCalculation(origin, QString(), zeroGrid(2, 1), params(1, Slides::One)).ok());
            if (capitals) {
                QVERIFY(QFile::rename(origin + ".p", origin + ".P"));
                QVERIFY(QFile::rename(origin + ".s", origin + ".S"));
            }
            const CalcOutcome outcome = runCalculation(base, origin, moved, params(1, Slides::One));
            QVERIFY2(outcome.ok(), qPrintable(QString::number(outcome.stop.number)));
            QVERIFY(!outcome.lengthsDiffer);
            for (const char *ext : kExtensions) {
                if (!capitals)
                    asWritten[ext] = readFileAt(base + ext);
                else
                    QCOMPARE(readFileAt(base + ext), asWritten[ext]);
            }
        }
        // Against the vertical origin the steps keep their own deviation.
        const QByteArray dp = asWritten[".dp"];
        QCOMPARE(dp.size(), 2 * 20);
        QVERIFY(le::getFloat(dp, 12) > 0.0f);
    }

    // ---- Maxima ------------------------------------------------------------------------
    // Record i (from 1) has the given Ris, Azimut 10 i and depth 0.5 i.

    void maximaD_data()
    {
        QTest::addColumn<QList<float>>("res");
        QTest::addColumn<QString>("line");
        QTest::newRow("all zero") << QList<float>{0, 0, 0} << zerosLineD();
        QTest::newRow("no records") << QList<float>{} << zerosLineD();
        QTest::newRow("equal largest at 5 and 9: the earliest")
            << QList<float>{0.001f, 0.015f, 0, 0, 0.02f, 0, 0.01f, 0.015f, 0.02f, 0.001f}
            << "\"20.0\",\"50\",\"2.50\",\"15.0\",\"20\",\"1.00\",\"10.0\",\"70\",\"3.50\",\"5\",\"2\",\"7\"\r\n";
        QTest::newRow("two distinct values")
            << QList<float>{0.01f, 0.02f, 0.01f}
            << "\"20.0\",\"20\",\"1.00\",\"10.0\",\"10\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"2\",\"1\",\"0\"\r\n";
        QTest::newRow("one record") << QList<float>{0.0123f}
                                    << "\"12.3\",\"10\",\"0.50\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\","
                                       "\"1\",\"0\",\"0\"\r\n";
        QTest::newRow("falling order whatever the records' order")
            << QList<float>{0.003f, 0.001f, 0.004f, 0.002f}
            << "\"4.0\",\"30\",\"1.50\",\"3.0\",\"10\",\"0.50\",\"2.0\",\"40\",\"2.00\",\"3\",\"1\",\"4\"\r\n";
    }
    void maximaD()
    {
        QFETCH(QList<float>, res);
        QFETCH(QString, line);
        QList<RecordElab> d;
        for (int i = 0; i < res.size(); ++i)
            d.append({0.5f * (i + 1), 0.0f, 0.0f, res[i], 10.0f * (i + 1)});
        QCOMPARE(QString::fromLatin1(maxDBytes(largestResultants(d))), line);
    }

    void maximaS_data()
    {
        QTest::addColumn<QList<float>>("res");
        QTest::addColumn<QString>("line");
        QTest::newRow("all zero") << QList<float>{0, 0} << "\"0.0000\",\"0\",\"0.0000\"\r\n";
        QTest::newRow("0.0123 in metres") << QList<float>{0.001f, 0.0123f}
                                          << "\"0.0123\",\"20\",\"1.0000\"\r\n";
        QTest::newRow("equal largest: the earliest") << QList<float>{0.5f, 0.7f, 0.7f}
                                                     << "\"0.7000\",\"20\",\"1.0000\"\r\n";
    }
    void maximaS()
    {
        QFETCH(QList<float>, res);
        QFETCH(QString, line);
        QList<RecordElab> s;
        for (int i = 0; i < res.size(); ++i)
            s.append({0.5f * (i + 1), 0.0f, 0.0f, res[i], 10.0f * (i + 1)});
        QCOMPARE(QString::fromLatin1(maxSBytes(largestResultant(s))), line);
    }

    // Each run rewrites the maxima file whole: an entry that the new file
    // does not fill is zeros, whatever the earlier run found.
    void maximaRewrittenWhole()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath("00000001");
        QCOMPARE(writeElab(base + ".dp", {{1, 0, 0, 0.003f, 5}, {2, 0, 0, 0.002f, 6}, {3, 0, 0, 0.001f, 7}}), 0);
        QCOMPARE(writeMaxDp(base), 0);
        QCOMPARE(writeElab(base + ".dp", {{1, 0, 0, 0.0123f, 45}}), 0);
        QCOMPARE(writeMaxDp(base), 0);
        QCOMPARE(readFileAt(base + ".mdp"),
                 QByteArray("\"12.3\",\"45\",\"1.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"1\",\"0\",\"0\"\r\n"));
        RecordMaxD m;
        QCOMPARE(readMaxD(base + ".mdp", m), 0);
        QCOMPARE(m.RisMax1, 12.3f);
        QCOMPARE(m.LettMax1, 1);
        QCOMPARE(m.LettMax2, 0);
        QCOMPARE(writeMaxS(base), 53); // no ".s": reported, nothing created
        QVERIFY(!QFile::exists(base + ".ms"));
    }

    // A maxima file from elsewhere may hold a record number that no record
    // can have: it reads as 0, no record, never as an undefined conversion.
    void maximaRecordNumbers_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<int>("number");
        QTest::newRow("a record") << QByteArray("17") << 17;
        QTest::newRow("largest 32-bit") << QByteArray("2147483647") << 2147483647;
        QTest::newRow("3E9") << QByteArray("3E9") << 0;
        QTest::newRow("beyond every range") << QByteArray("1e400") << 0;
        QTest::newRow("far below") << QByteArray("-3e9") << 0;
        QTest::newRow("missing") << QByteArray() << 0;
    }
    void maximaRecordNumbers()
    {
        QFETCH(QByteArray, field);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString path = dir.filePath("00000001.mdp");
        QByteArray line = "\"1.0\",\"2\",\"3.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",";
        if (!field.isEmpty())
            line += "\"" + field + "\",\"" + field + "\",\"1\"";
        writeFileAt(path, line + "\r\n");
        RecordMaxD m;
        QCOMPARE(readMaxD(path, m), 0);
        QCOMPARE(m.LettMax1, number);
        QCOMPARE(m.LettMax2, number);
        QCOMPARE(m.RisMax1, 1.0f);
    }
};

QLM_REGISTER_TEST(TestCalculation)
#include "tst_calculation.moc"
