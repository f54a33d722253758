// Every graph of the hand-worked pipe as the window shows it and as its
// page prints it, alone and with "Print 2 graphs" ticked, against what the
// program drew and printed before the window and the pages were filled
// from one reading of the archive (tests/fixtures/graphsdrawn.txt). Only
// the polar page's ring values (now rounded) and its "NORTH" differ from
// that record: every other position, text, pen and chart point is as it
// was.
//
// After a change meant to alter a graph, write the record again with
// QLM_RECORD_GRAPHS_DRAWN=<file> and read the difference before keeping it.
// Its first line names the Qt and the fonts that printed it, which place
// the page's texts: a record printed with others holds where it was made,
// and a difference from it here is said and skipped.
#include "drawnwith.h"
#include "graphsfixture.h"
#include "graphwindow.h"
#include "pdfsupport.h"
#include "testmain.h"

#include "common/programvalues.h"
#include "platform/canvasrecording.h"
#include "reports/reportprinter.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

using namespace graphtest;

namespace {

QString num(double v)
{
    return QString::number(std::round(v * 1000) / 1000, 'f', 3);
}

// A text on one line of the record.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// The page's marks, one line each, sorted: the order in which a page
// draws its marks is not what it prints. A polyline is its segments.
QStringList pageLines(const RecordingCanvas &canvas)
{
    QStringList out;
    const auto line = [](QPointF a, QPointF b) {
        return QStringLiteral("L %1 %2 %3 %4").arg(num(a.x()), num(a.y()), num(b.x()), num(b.y()));
    };
    for (const CanvasCall &c : canvas.calls()) {
        const QString pen = QStringLiteral(" p%1 w%2 s%3 %4")
                                .arg(c.page)
                                .arg(c.width)
                                .arg(int(c.style))
                                .arg(c.colour.name());
        switch (c.op) {
        case CanvasCall::Text:
            out << QStringLiteral("T %1 %2 [%3] %4 %5 %6")
                           .arg(num(c.x), num(c.y), oneLine(c.text), c.font)
                           .arg(c.size)
                           .arg(c.bold)
                       + pen;
            break;
        case CanvasCall::Line:
            out << line({c.x, c.y}, {c.x2, c.y2}) + pen;
            break;
        case CanvasCall::Polyline:
            for (qsizetype i = 1; i < c.points.size(); ++i)
                out << line(c.points.at(i - 1), c.points.at(i)) + pen;
            break;
        case CanvasCall::Box:
            out << QStringLiteral("B %1 %2 %3 %4 %5")
                           .arg(num(c.x), num(c.y), num(c.x2), num(c.y2))
                           .arg(c.filled)
                       + pen;
            break;
        case CanvasCall::Circle:
            out << QStringLiteral("C %1 %2 %3").arg(num(c.x), num(c.y), num(c.x2)) + pen;
            break;
        case CanvasCall::Picture:
            out << QStringLiteral("P %1 %2 %3 %4").arg(num(c.x), num(c.y), num(c.x2), num(c.y2));
            break;
        case CanvasCall::NewPage:
            out << QStringLiteral("NEWPAGE");
            break;
        case CanvasCall::EndDoc:
            out << QStringLiteral("ENDDOC");
            break;
        case CanvasCall::KillDoc:
            out << QStringLiteral("KILLDOC");
            break;
        default:
            break;
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList chartLines(const Grafici &w)
{
    const ChartModel &m = w.chart();
    QStringList out;
    out << QStringLiteral("caption [%1] render %2 kind %3 [%4|%5|%6]")
               .arg(oneLine(w.windowTitle()))
               .arg(m.RenderAction)
               .arg(m.ChartKind)
               .arg(oneLine(m.MainTitle), oneLine(m.SubTitle), oneLine(m.SideTitle));
    out << QStringLiteral("axes %1 %2 %3 %4 ticks %5 %6")
               .arg(num(m.XMin), num(m.XMax), num(m.YMin), num(m.YMax))
               .arg(m.XTicks)
               .arg(m.YTicks);
    for (const ChartDataSet &d : m.DataSets) {
        out << QStringLiteral("set %1 %2 [%3]").arg(d.SetColour).arg(d.SetPattern).arg(oneLine(d.SetLegend));
        for (const QPointF &p : d.points)
            out << QStringLiteral("  %1 %2").arg(num(p.x()), num(p.y()));
    }
    return out;
}

// Two lines alike: the same words, numbers within 0.002 (a value on the
// edge of its third decimal may print either way).
bool alike(const QString &a, const QString &b)
{
    const QStringList wa = a.split(QLatin1Char(' '));
    const QStringList wb = b.split(QLatin1Char(' '));
    if (wa.size() != wb.size())
        return false;
    for (qsizetype i = 0; i < wa.size(); ++i) {
        if (wa.at(i) == wb.at(i))
            continue;
        bool okA = false, okB = false;
        const double x = wa.at(i).toDouble(&okA), y = wb.at(i).toDouble(&okB);
        if (!okA || !okB || std::abs(x - y) > 0.002)
            return false;
    }
    return true;
}

} // namespace

class TestDrawnAsBefore : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ReportPrinterSeam::setCanvas(nullptr);
        closeWindow();
    }
    void everyGraphOnScreenAndPage();
};

void TestDrawnAsBefore::everyGraphOnScreenAndPage()
{
    QMap<QString, QStringList> drawn;
    QStringList fonts; // that the pages name
    for (int option = 1; option <= 15; ++option) {
        for (const bool two : {false, true}) {
            CalculatedPipe pipe;
            pipe.archive(2);
            prog().IntestazioneStampa = QStringLiteral("Studio Geo - monitoring");
            PdfProgramPrinter pdf;
            Grafici &w = openGraphWindow(chooser({0, 1, 2}, Close::Ok));
            w.Option(option)->click();
            const QString number = QStringLiteral("%1").arg(option, 2, 10, QLatin1Char('0'));
            if (!two)
                drawn[QStringLiteral("chart ") + number] = chartLines(w);
            else
                w.Check1->click();
            RecordingCanvas canvas;
            pressPrint(w, canvas);
            QLM_VERIFY_SEAMS();
            drawn[QStringLiteral("page %1 %2").arg(number, two ? "paired" : "single")] = pageLines(canvas);
            for (const CanvasCall &c : canvas.calls())
                if (c.op == CanvasCall::Text && !fonts.contains(c.font))
                    fonts << c.font;
            closeWindow();
        }
    }

    std::sort(fonts.begin(), fonts.end());
    const QString now = drawnWith(fonts);
    if (const QString out = qEnvironmentVariable("QLM_RECORD_GRAPHS_DRAWN"); !out.isEmpty()) {
        QFile f(out);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write((now + QLatin1Char('\n')).toUtf8());
        for (auto it = drawn.cbegin(); it != drawn.cend(); ++it)
            f.write(QStringLiteral("# %1\n%2\n").arg(it.key(), it.value().join(QLatin1Char('\n'))).toUtf8());
        QSKIP("the record was written again");
    }
    const QString recordPath = QFINDTESTDATA("../fixtures/graphsdrawn.txt");
    const QString recordedWith = recordDrawnWith(recordPath);
    QVERIFY2(!recordedWith.isEmpty(), "the record names no Qt and no font: write it again (README)");
    const QMap<QString, QStringList> record = readRecordSections(recordPath);
    QCOMPARE(record.keys(), drawn.keys());
    for (auto it = drawn.cbegin(); it != drawn.cend(); ++it) {
        const QStringList &was = record.value(it.key());
        const QStringList &is = it.value();
        for (qsizetype i = 0; i < std::max(was.size(), is.size()); ++i) {
            const QString a = is.value(i, QStringLiteral("<nothing>"));
            const QString b = was.value(i, QStringLiteral("<nothing>"));
            if (alike(a, b))
                continue;
            // Where the pages measure their texts, other fonts print them
            // elsewhere.
            if (const QString elsewhere = drawnElsewhere(recordedWith, now); !elsewhere.isEmpty())
                QSKIP(qPrintable(elsewhere));
            QCOMPARE(it.key() + QStringLiteral(": ") + a, it.key() + QStringLiteral(": ") + b);
        }
    }
}

QLM_REGISTER_TEST(TestDrawnAsBefore)
#include "tst_drawnasbefore.moc"
