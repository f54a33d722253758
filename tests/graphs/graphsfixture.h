#pragma once
// A small pipe calculated by the program's own calculation (once per test
// run), its files put in each test's temporary program folder: zone
// "Frana", pipe "S1", step 0.5 m, one pass, both sensitivities 10000, so a
// reading R gives the sine R / 10000.
//
// Measurement 0, the origin of all three, tilts at step 3 only (sine 0.6
// along X). Measurement 1 tilts as 0 and also at step 2 (sine 0.6 along Y).
// Measurement 2 tilts as 1 and also at step 1 (sine 0.28 along Y).
//
// Worked by hand: a step of sine s has the vertical length
// 0.5 x sqrt(1 - s^2) (0.4 for 0.6, 0.48 for 0.28), the deviation
// length x s (0.24 for 0.6, 0.1344 for 0.28), X along azimuth 0 and Y along
// 90. Depths are the running sums of the vertical lengths; the absolute
// profile ".s" sums the deviations from the bottom, leaving out the bottom
// step; ".ds" is ".s" less the origin's ".s", ".dp" is ".p" less the
// origin's ".p". So, step by step (X, Y in metres):
//
//   m0 depths 0.5 1.0 1.4 1.9    .s (0.24,0) (0.24,0) (0.24,0) (0,0)
//   m1 depths 0.5 0.9 1.3 1.8    .s (0.24,0.24) (0.24,0.24) (0.24,0) (0,0)
//                                .ds (0,0.24) (0,0.24) (0,0) (0,0)
//                                .dp (0,0) (0,0.24) (0,0) (0,0)
//   m2 depths 0.48 0.88 1.28 1.78 .s (0.24,0.3744) (0.24,0.24) (0.24,0) (0,0)
//                                .ds (0,0.3744) (0,0.24) (0,0) (0,0)
//                                .dp (0,0.1344) (0,0.24) (0,0) (0,0)
//
// Index dates: m0 01/03/2024, m1 11/03/2024 (10 days after its origin),
// m2 31/03/2024 (30 days), all with origin date 01/03/2024.
#include "testsupport.h"

#include "archive/insdati.h"
#include "platform/registry.h"

#include "common/graphstate.h"
#include "common/programvalues.h"
#include "common/paths.h"
#include "readings/calculation.h"
#include "readings/recordcam.h"
#include "readings/recordelab.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <cmath>

namespace graphtest {

inline constexpr const char *Zone = "Frana";
inline constexpr const char *Pipe = "S1";

// One survey of four steps: the A1 and B1 readings of each step.
struct Survey {
    int a1[4] = {0, 0, 0, 0};
    int b1[4] = {0, 0, 0, 0};
};

// A result record written by hand: depth and resultant (m), azimuth.
inline RecordElab elabRecord(float depth, float ris, float az = 0)
{
    return resultRecord(depth, 0, 0, ris, az);
}

inline QList<QStringList> surveyRows(const Survey &s)
{
    QList<QStringList> rows;
    for (int i = 0; i < 4; ++i) {
        RecordCAM r;
        r.A1 = int16_t(s.a1[i]);
        r.B1 = int16_t(s.b1[i]);
        rows << camRowTexts(r, CamLayout{1, false});
    }
    return rows;
}

inline CalcParameters surveyParameters()
{
    CalcParameters p;
    p.passes = 1;
    p.slides = Slides::One;
    p.ka = 10000;
    p.kb = 10000;
    p.passo = 0.5;
    return p;
}

inline QByteArray q28Record(const QString &date, const QString &origin, int number)
{
    QStringList f{QStringLiteral("Z-ID"), date, origin, QString(), QStringLiteral("0"),
                  QStringLiteral("4"), QStringLiteral("P1"), QStringLiteral("10000"),
                  QStringLiteral("10000"), QStringLiteral("1"), QString(), QStringLiteral("0"),
                  QStringLiteral("T-ID"), QStringLiteral("Pipe S1"), QString::number(number),
                  QStringLiteral("Landslide")};
    for (QString &x : f)
        x = QLatin1Char('"') + x + QLatin1Char('"');
    return f.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

class CalculatedPipe {
public:
    CalculatedPipe()
    {
        folder = tf.makePipe(QLatin1String(Zone), QLatin1String(Pipe));
        tf.writeFile(rel(QStringLiteral("q28")),
                     q28Record("01/03/2024", "01/03/2024", 0) + q28Record("11/03/2024", "01/03/2024", 1)
                         + q28Record("31/03/2024", "01/03/2024", 2));
        // The calculation runs once per test run; every pipe gets its files.
        const QList<std::pair<QString, QByteArray>> &files = calculatedFiles();
        QVERIFY(!files.isEmpty());
        for (const auto &[name, bytes] : files)
            tf.writeFile(rel(name), bytes);
    }
    ~CalculatedPipe()
    {
        Windows::unload<insdati>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString rel(const QString &name) const
    {
        return QStringLiteral("datiqlm/%1/%2/%3").arg(QLatin1String(Zone), QLatin1String(Pipe), name);
    }
    QString path(int number, const QString &ext) const
    {
        return joinPath(folder, baseName(number) + ext);
    }
    // The readings and the seven result and maxima files of the three
    // measurements, as the program's calculation makes them.
    static const QList<std::pair<QString, QByteArray>> &calculatedFiles()
    {
        static const QList<std::pair<QString, QByteArray>> files = [] {
            QList<std::pair<QString, QByteArray>> out;
            QTemporaryDir dir;
            Survey m0, m1, m2;
            m0.b1[2] = 6000;
            m1 = m0;
            m1.a1[1] = 6000;
            m2 = m1;
            m2.a1[0] = 2800;
            const Survey surveys[3] = {m0, m1, m2};
            for (int n = 0; n < 3; ++n) {
                const QString path = dir.filePath(baseName(n));
                const CalcOutcome e = runCalculation(path, n == 0 ? QString() : dir.filePath(baseName(0)),
                                                     surveyRows(surveys[n]), surveyParameters());
                if (!e.ok())
                    return QList<std::pair<QString, QByteArray>>();
                QByteArray readings;
                for (int i = 0; i < 4; ++i) {
                    RecordCAM r;
                    r.A1 = int16_t(surveys[n].a1[i]);
                    r.B1 = int16_t(surveys[n].b1[i]);
                    readings += r.toBytes();
                }
                out.append({baseName(n) + QStringLiteral(".c"), readings});
                for (const char *ext : {".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"}) {
                    QFile f(path + QLatin1String(ext));
                    if (!f.open(QIODevice::ReadOnly))
                        return QList<std::pair<QString, QByteArray>>();
                    out.append({baseName(n) + QLatin1String(ext), f.readAll()});
                }
            }
            return out;
        }();
        return files;
    }
    // Chooses sets of this pipe, as the set chooser leaves them.
    void choose(const QList<int> &numbers, const QStringList &dates = {}) const
    {
        ChosenSets &s = graphState().Sets;
        s.zona = QLatin1String(Zone);
        s.tubo = QLatin1String(Pipe);
        s.rows.clear();
        for (int i = 0; i < numbers.size(); ++i)
            s.rows << SetRow{baseName(numbers[i]), dates.value(i)};
    }

    // The archive window on this pipe with a measurement selected, as the
    // operator leaves it before opening the graph window.
    insdati &archive(int measurement = 2) const
    {
        Windows::unload<insdati>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        insdati &a = Windows::get<insdati>();
        select(a.List1, QLatin1String(Zone));
        select(a.List2, QLatin1String(Pipe));
        select(a.List3, baseName(measurement));
        return a;
    }
    static void select(QListWidget *list, const QString &text)
    {
        const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchFixedString);
        QVERIFY2(!items.isEmpty(), qPrintable(text));
        if (list->currentItem() != items.first())
            list->setCurrentItem(items.first());
    }

    TestProgramFolder tf;
    QString folder;
};

} // namespace graphtest
