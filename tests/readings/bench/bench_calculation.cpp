// Speed of the calculation of a 1,000-step four-pass measurement: the grid's
// texts in, the seven result and maxima files out. Not part of the test run.
#include "readings/calculation.h"
#include "readings/recordcam.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A plausible survey: readings of a slowly bending pipe with the pair sums
// near a constant offset, and a spiral reading on every step.
QList<QStringList> survey(int steps)
{
    QList<QStringList> rows;
    rows.reserve(steps);
    for (int i = 0; i < steps; ++i) {
        const int a = (i * 37) % 900 - 450, b = (i * 53) % 700 - 350;
        RecordCAM r;
        r.A1 = int16_t(1200 + a);
        r.A2 = int16_t(1200 - a + i % 3);
        r.A3 = int16_t(1190 + a / 2);
        r.A4 = int16_t(1190 - a / 2);
        r.B1 = int16_t(-800 + b);
        r.B2 = int16_t(-800 - b);
        r.B3 = int16_t(-810 + b / 3);
        r.B4 = int16_t(-810 - b / 3 + i % 5);
        r.Spiralom = float((i % 40) * 0.1 - 2.0);
        rows << camRowTexts(r, CamLayout{4, true});
    }
    return rows;
}

CalcParameters params()
{
    CalcParameters p;
    p.passes = 4;
    p.spiral = true;
    p.slides = Slides::Four;
    p.ka = 25000;
    p.kb = 25000;
    p.azimuthCorrection = 12.5;
    p.angularCorrection = 3.2;
    p.passo = 0.5;
    return p;
}

} // namespace

class BenchCalculation : public QObject {
    Q_OBJECT

private slots:
    // The calculation command against an origin: everything the operator
    // waits for after choosing the origin.
    void calculationAndFiles()
    {
        QTemporaryDir dir;
        const QString origin = dir.filePath("00000000"), base = dir.filePath("00000001");
        const QList<QStringList> rows = survey(1000);
        QVERIFY(runCalculation(origin, QString(), rows, params()).ok());
        QBENCHMARK {
            const CalcOutcome e = runCalculation(base, origin, rows, params());
            QVERIFY(e.ok());
        }
    }

    // The computation alone, without files.
    void calculationOnly()
    {
        const QList<QStringList> rows = survey(1000);
        QBENCHMARK {
            AbsoluteProfile profile;
            QVERIFY(computeAbsoluteProfile(rows, params(), profile).ok());
            const QList<RecordElab> dp = computeDisplacement(profile.p, profile.p);
            const QList<RecordElab> ds = computeDisplacement(profile.s, profile.s);
            largestResultant(profile.s);
            largestResultants(dp);
            largestResultants(ds);
        }
    }
};

QTEST_GUILESS_MAIN(BenchCalculation)
#include "bench_calculation.moc"
