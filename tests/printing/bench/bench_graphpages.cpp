// Speed of a printed graph page: nine sets of 1,000 steps each, to a PDF
// through the real printer canvas. Not part of the test run.
#include "common/paths.h"
#include "platform/canvasqprinter.h"
#include "printing/graphpageinput.h"
#include "printing/profilepages.h"
#include "readings/recordelab.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

class BenchGraphPages : public QObject {
    Q_OBJECT

private slots:
    void nineSetsOfAThousandSteps();
};

void BenchGraphPages::nineSetsOfAThousandSteps()
{
    QTemporaryDir dir;
    GraphPageInput in;
    in.pipeFolder = dir.path();
    in.selected = GraphOption::Option3;
    in.caption = QStringLiteral("RESULTING (Cumulative Displacement)");
    in.txtUmX = QStringLiteral("mm");
    in.txtUmY = QStringLiteral("m");
    in.scalaX[2] = true;  // 80 mm
    in.scalaY[5] = true;  // 240 m
    for (int set = 0; set < 9; ++set) {
        QList<RecordElab> records;
        for (int j = 1; j <= 1000; ++j) {
            RecordElab r;
            r.Profondita = 0.2f * j;
            r.Ris = float(0.00004 * (1000 - j) * (1 + set) / 9 + 0.0005 * std::sin(j / 7.0));
            r.Azimut = float(std::fmod(j * 0.37 + set * 20, 360.0));
            records << r;
        }
        const QString base = QStringLiteral("%1").arg(set + 1, 8, 10, QLatin1Char('0'));
        QFile f(joinPath(dir.path(), base + QStringLiteral(".ds")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(elabBytes(records));
        in.sets << GraphPageSet{base, QStringLiteral("0%1/01/2021").arg(set + 1)};
        in.maxima[size_t(set)] = MaximaLabels{QStringLiteral("12.3"), QStringLiteral("4.50"), QStringLiteral("123")};
    }
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    QBENCHMARK {
        auto printer = makePdfPrinter(pdf);
        QPrinterCanvas canvas(*printer);
        QVERIFY(StampaGraficiNorm(canvas, in));
    }
    QVERIFY(QFile(pdf).size() > 0);
}

QTEST_MAIN(BenchGraphPages)
#include "bench_graphpages.moc"
