#include "calculatedpipe.h"

#include "archive/insdati.h"
#include "common/paths.h"
#include "common/quotedrecords.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Files = QList<std::pair<QString, QByteArray>>;

// The readings, the index and the seven result and maxima files of every
// measurement, as the program's calculation makes them.
Files calculate(const PipePlan &plan)
{
    Files out;
    QTemporaryDir dir;
    const CamLayout layout{plan.parameters.passes, plan.parameters.spiral};
    QByteArray index;
    for (int m = 0; m < plan.surveys.size(); ++m) {
        QList<QStringList> rows;
        QByteArray readings;
        for (const RecordCAM &r : plan.surveys.at(m)) {
            rows << camRowTexts(r, layout);
            readings += r.toBytes();
        }
        const QString path = dir.filePath(baseName(m));
        const CalcOutcome e = runCalculation(path, m == 0 ? QString() : dir.filePath(baseName(0)),
                                             rows, plan.parameters);
        if (!e.ok())
            qFatal("the fixture's calculation failed");
        out.append({baseName(m) + QStringLiteral(".c"), readings});
        for (const char *ext : {".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"}) {
            QFile f(path + QLatin1String(ext));
            if (!f.open(QIODevice::ReadOnly))
                qFatal("the fixture's calculation left no %s", ext);
            out.append({baseName(m) + QLatin1String(ext), f.readAll()});
        }
        index += quotedLine(plan.index.value(m)).toLatin1() + "\r\n";
    }
    out.append({QStringLiteral("q28"), index});
    return out;
}

const Files &calculatedFiles(const PipePlan &plan)
{
    static QHash<QString, Files> cache;
    auto it = cache.find(plan.name);
    if (it == cache.end())
        it = cache.insert(plan.name, calculate(plan));
    return *it;
}

} // namespace

QStringList indexRecord(const QString &date, const QString &origin, int number)
{
    return {QStringLiteral("Z-ID"), date, origin, QString(), QStringLiteral("0"),
            QStringLiteral("4"), QStringLiteral("P1"), QStringLiteral("10000"),
            QStringLiteral("10000"), QStringLiteral("1"), QString(), QStringLiteral("0"),
            QStringLiteral("T-ID"), QStringLiteral("Pipe S1"), QString::number(number),
            QStringLiteral("Landslide")};
}

// Worked by hand: step 0.5 m, one pass, both sensitivities 10000, so a
// reading R gives the sine R / 10000. Measurement 0, the origin of all
// three, tilts at step 3 only (sine 0.6 along X). Measurement 1 tilts as 0
// and also at step 2 (sine 0.6 along Y). Measurement 2 tilts as 1 and also
// at step 1 (sine 0.28 along Y).
//
// A step of sine s has the vertical length 0.5 x sqrt(1 - s^2) (0.4 for
// 0.6, 0.48 for 0.28), the deviation length x s (0.24 for 0.6, 0.1344 for
// 0.28), X along azimuth 0 and Y along 90. Depths are the running sums of
// the vertical lengths; the absolute profile ".s" sums the deviations from
// the bottom, leaving out the bottom step; ".ds" is ".s" less the origin's
// ".s", ".dp" is ".p" less the origin's ".p". So, step by step (X, Y in
// metres):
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
PipePlan handWorkedPipe()
{
    PipePlan plan;
    plan.name = QStringLiteral("hand-worked");
    plan.zone = QStringLiteral("Frana");
    plan.pipe = QStringLiteral("S1");
    plan.parameters.passes = 1;
    plan.parameters.slides = Slides::One;
    plan.parameters.ka = 10000;
    plan.parameters.kb = 10000;
    plan.parameters.passo = 0.5;
    QList<RecordCAM> m(4);
    m[2].B1 = 6000;
    plan.surveys << m;
    m[1].A1 = 6000;
    plan.surveys << m;
    m[0].A1 = 2800;
    plan.surveys << m;
    const QString origin = QStringLiteral("01/03/2024");
    plan.index = {indexRecord(origin, origin, 0),
                  indexRecord(QStringLiteral("11/03/2024"), origin, 1),
                  indexRecord(QStringLiteral("31/03/2024"), origin, 2)};
    return plan;
}

PipePlan leaningPipe()
{
    PipePlan plan;
    plan.name = QStringLiteral("leaning");
    plan.zone = QStringLiteral("Zona1");
    plan.pipe = QStringLiteral("Tubo1");
    plan.parameters.passes = 4;
    plan.parameters.slides = Slides::Four;
    plan.parameters.ka = 25000;
    plan.parameters.kb = 25000;
    plan.parameters.azimuthCorrection = 0;
    plan.parameters.angularCorrection = 0;
    plan.parameters.passo = 0.5;
    for (int m = 0; m < 3; ++m) {
        QList<RecordCAM> survey;
        for (int i = 0; i < 6; ++i) {
            const int lean = 40 * m * (6 - i);
            survey << camRecord(300 + lean + 11 * i, -300 - lean, 200 + lean / 2 + 5 * i,
                                -200 - lean / 2, 150 + lean / 3, -150 - lean / 3 - 3 * i,
                                -250 - lean, 250 + lean + 7 * i);
        }
        plan.surveys << survey;
        const QString date = QStringLiteral("10/%1/2020").arg(m + 1, 2, 10, QLatin1Char('0'));
        plan.index << QStringList{QStringLiteral("Z-ID"), date, QStringLiteral("10/01/2020"),
                                  QStringLiteral("1.5"), QStringLiteral("0"), QStringLiteral("6"),
                                  QStringLiteral("PR1"), QStringLiteral("25000"),
                                  QStringLiteral("25000"), QStringLiteral("4"), QString(),
                                  QStringLiteral("0"), QStringLiteral("T-7"),
                                  QStringLiteral("Pipe one"), QString::number(m),
                                  QStringLiteral("North slope")};
    }
    return plan;
}

CalculatedPipe::CalculatedPipe(const PipePlan &p) : plan(p)
{
    folder = tf.makePipe(plan.zone, plan.pipe);
    for (const auto &[name, bytes] : calculatedFiles(plan))
        tf.writeFile(rel(name), bytes);
}

CalculatedPipe::~CalculatedPipe()
{
    Windows::unload<insdati>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString CalculatedPipe::rel(const QString &name) const
{
    return QStringLiteral("datiqlm/%1/%2/%3").arg(plan.zone, plan.pipe, name);
}

QString CalculatedPipe::path(int measurement, const QString &ext) const
{
    return joinPath(folder, baseName(measurement) + ext);
}

QList<RecordElab> CalculatedPipe::records(int measurement, const QString &ext) const
{
    QList<RecordElab> r;
    readElab(path(measurement, ext), r);
    return r;
}

void CalculatedPipe::setRecords(int measurement, const QString &ext,
                                const QList<RecordElab> &records) const
{
    writeFileAt(path(measurement, ext), elabBytes(records));
}

void CalculatedPipe::choose(const QList<int> &numbers, const QStringList &dates) const
{
    ChosenSets &s = graphState().Sets;
    s.zona = plan.zone;
    s.tubo = plan.pipe;
    s.rows.clear();
    for (int i = 0; i < numbers.size(); ++i)
        s.rows << SetRow{baseName(numbers[i]), dates.value(i)};
}

insdati &CalculatedPipe::archive(int measurement) const
{
    Windows::unload<insdati>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    insdati &a = Windows::get<insdati>();
    select(a.List1, plan.zone);
    select(a.List2, plan.pipe);
    select(a.List3, baseName(measurement));
    return a;
}

void CalculatedPipe::select(ListControl *list, const QString &text)
{
    const int row = list->findRow(text, Qt::CaseInsensitive);
    QVERIFY2(row >= 0, qPrintable(text));
    if (list->currentRow() != row)
        list->setCurrentRow(row);
}

void CalculatedPipe::upperCaseNames() const
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        QVERIFY2(dir.rename(name, name.toUpper()), qPrintable(name));
}
