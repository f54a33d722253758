// Speed of a printed graph page: nine sets of 1,000 steps each, to a PDF
// through the real printer canvas, beside its floor in the same run: a bare
// A4 QPdfWriter page holding the same polylines, lines and texts, drawn
// straight with a QPainter. Not part of the test run.
#include "common/graphstate.h"
#include "common/paths.h"
#include "graphs/graphprint.h"
#include "platform/canvasqprinter.h"
#include "platform/canvasrecording.h"
#include "printing/graphpageinput.h"
#include "printing/profilepages.h"
#include "readings/recordelab.h"
#include "testmain.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// The cumulative resultant page of nine sets of 1,000 steps down 200 m.
GraphPageInput nineSets(const QString &folder)
{
    GraphPageInput in;
    in.pipeFolder = folder;
    in.selected = GraphOption::Cumulative;
    in.caption = QStringLiteral("RESULTING (Cumulative Displacement)");
    in.txtUmX = QStringLiteral("mm");
    in.txtUmY = QStringLiteral("m");
    in.scalaX = 3; // 80 mm
    in.scalaY = 6; // 240 m
    for (int set = 0; set < 9; ++set) {
        QList<RecordElab> records;
        for (int j = 1; j <= 1000; ++j) {
            RecordElab r;
            r.Profondita = 0.2f * j;
            r.Ris = float(0.00004 * (1000 - j) * (1 + set) / 9 + 0.0005 * std::sin(j / 7.0));
            r.Azimut = float(std::fmod(j * 0.37 + set * 20, 360.0));
            records << r;
        }
        const QString base = baseName(set + 1);
        writeFileAt(joinPath(folder, base + QStringLiteral(".ds")), elabBytes(records));
        in.sets << SetRow{base, QStringLiteral("0%1/01/2021").arg(set + 1)};
        in.maxima[size_t(set)] =
            MaximaLabels{true, QStringLiteral("12.3"), QStringLiteral("4.50"), QStringLiteral("123")};
    }
    readPageData(in, GraphPage::StampaGraficiNorm, graphState());
    return in;
}

// The page's own marks replayed on a bare A4 PDF at the canvas's 600 dpi
// and 5 mm margins: what any program would pay to put them on paper.
void bareCopy(const QList<CanvasCall> &calls, const QString &path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    QPainter p(&pdf);
    const double dots = 600 / 2.54;
    const auto at = [dots](double x, double y) { return QPointF(x * dots, y * dots); };
    for (const CanvasCall &c : calls) {
        p.setPen(QPen(c.colour, c.width));
        switch (c.op) {
        case CanvasCall::Text:
            p.setFont(canvasFont(c.font, c.size, c.bold));
            p.drawText(at(c.x, c.y + 0.3), c.text);
            break;
        case CanvasCall::Line:
            p.drawLine(at(c.x, c.y), at(c.x2, c.y2));
            break;
        case CanvasCall::Polyline: {
            QPolygonF line;
            for (const QPointF &q : c.points)
                line << at(q.x(), q.y());
            p.drawPolyline(line);
            break;
        }
        case CanvasCall::Circle:
            p.drawEllipse(at(c.x, c.y), c.x2 * dots, c.x2 * dots);
            break;
        case CanvasCall::Box:
            p.drawRect(QRectF(at(c.x, c.y), at(c.x2, c.y2)));
            break;
        default:
            break;
        }
    }
}

} // namespace

class BenchGraphPages : public QObject {
    Q_OBJECT

private slots:
    void nineSetsOfAThousandSteps();
    void bareA4PageOfTheSameMarks();

private:
    QTemporaryDir dir_;
};

void BenchGraphPages::nineSetsOfAThousandSteps()
{
    const GraphPageInput in = nineSets(dir_.path());
    const QString pdf = dir_.filePath(QStringLiteral("page.pdf"));
    QBENCHMARK {
        auto printer = makePdfPrinter(pdf);
        QPrinterCanvas canvas(*printer);
        QVERIFY(StampaGraficiNorm(canvas, in));
    }
    qInfo("page PDF: %lld bytes", QFile(pdf).size());
}

void BenchGraphPages::bareA4PageOfTheSameMarks()
{
    const GraphPageInput in = nineSets(dir_.path());
    RecordingCanvas recording;
    QVERIFY(StampaGraficiNorm(recording, in));
    const QString pdf = dir_.filePath(QStringLiteral("bare.pdf"));
    QBENCHMARK {
        bareCopy(recording.calls(), pdf);
    }
    qInfo("bare PDF: %lld bytes", QFile(pdf).size());
}

QLM_REGISTER_TEST(BenchGraphPages)
#include "bench_graphpages.moc"
