// Each of the fifteen graphs of the window, drawn from result and maxima
// files whose values tell every file apart: which result file it plots,
// which maxima file it reads, its caption, the units it writes in the four
// unit boxes and the readout's label, and the pages "&Print" prints for it,
// alone and with "Print 2 graphs" ticked. The expected values are the
// Parts' (captions, units, files, pages) and the README's (PDF names),
// written out by hand.
#include "graphsfixture.h"
#include "graphwindow.h"
#include "pdfsupport.h"
#include "testmain.h"

#include "common/programvalues.h"
#include "platform/canvasrecording.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace graphtest;

namespace {

// Measurement 2 of the hand-worked pipe (31/03/2024, 30 days after its
// origin) rewritten so that a value names its file: record 1 at 0.5 m,
// record 2 at 1.0 m twice as far. The ".s" is in thousandths of a metre,
// the ".ds" in hundredths, the ".dp" in tenths; azimuths 10 and 20, 30
// and 60, 90 and 180. Measurement 1 (10 days) has the same ".ds" and ".dp".
const QList<RecordElab> S{resultRecord(0.5f, 0.001f, 0.002f, 0.003f, 10),
                          resultRecord(1.0f, 0.002f, 0.004f, 0.006f, 20)};
const QList<RecordElab> Ds{resultRecord(0.5f, 0.01f, 0.02f, 0.03f, 30),
                           resultRecord(1.0f, 0.02f, 0.04f, 0.06f, 60)};
const QList<RecordElab> Dp{resultRecord(0.5f, 0.1f, 0.2f, 0.3f, 90),
                           resultRecord(1.0f, 0.2f, 0.4f, 0.6f, 180)};
// The maxima files as the calculation writes them, but for their steps:
// the ".mds" names step 2, the ".mdp" step 1, so that the step a time
// history reads tells the two apart.
const QByteArray Ms = "\"0.0060\",\"20\",\"1.0000\"\r\n";
const QByteArray Mds = "\"60.0\",\"60\",\"1.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"2\",\"0\",\"0\"\r\n";
const QByteArray Mdp = "\"600.0\",\"180\",\"1.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"1\",\"0\",\"0\"\r\n";

} // namespace

class TestEveryGraph : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        ReportPrinterSeam::setCanvas(nullptr);
        closeWindow();
    }
    void fromItsRow_data();
    void fromItsRow();
};

void TestEveryGraph::fromItsRow_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    // TxtUmX, TxtUmY, UmTVX, UmTVY, then the readout's label.
    QTest::addColumn<QStringList>("units");
    // The first point of the chosen set (a depth graph: value, minus the
    // depth; the plan view: azimuth, resultant in mm), or the last point
    // of a time history (measurement 2: 30 days).
    QTest::addColumn<QPointF>("point");
    // The maximum beside the graph: the maxima label of the set, or the
    // time history's legend maximum.
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("stem");      // the PDF of its page
    QTest::addColumn<QString>("pairStem");  // with "Print 2 graphs": empty for none
    QTest::addColumn<QString>("pairTitle"); // the title that page prints

    const QStringList depth{"mm", "m", "", "", "Displacement(mm):"};
    const QStringList azimuth{"Deg", "m", "", "", "Azimut(°):"};
    // The polar graph and the time histories leave the readout's label as
    // the verticality graph drawn at the opening left it.
    const QStringList plan{"mm", "mm", "", "", "Displacement(mm):"};
    const QStringList displacement{"", "", "day", "mm", "Displacement(mm):"};
    const QStringList velocity{"", "", "day", "10^-2 mm a day", "Displacement(mm):"};
    const QString vertAz = QStringLiteral("Verticality and Azimut");
    const QString cumRisAz = QStringLiteral("Resulting and Azimut (Cumulative Displacement)");
    const QString ptpRisAz = QStringLiteral("Resulting and Azimut (Point to Point Displacement)");
    const QString cumYX = QStringLiteral("Y AND X AXIS (Cumulative Displacement)");
    const QString ptpYX = QStringLiteral("Y AND X AXIS (Point to Point Displacement)");

    // ".s": resultant 3 mm at 0.5 m, azimuth 10; ".ms" 0.0060.
    QTest::newRow("Verticality") << 1 << "RESULTING (VERTICALITY)" << depth << QPointF(3, -0.5)
                                 << "0.0060" << "Verticality" << "VerticalityAzimut" << vertAz;
    QTest::newRow("Azimut verticality")
        << 2 << "AZIMUT (Anticlockwise Angle between Sum and East)" << azimuth << QPointF(10, -0.5)
        << "0.0060" << "AzimutVerticality" << "VerticalityAzimut" << vertAz;
    // ".ds": resultant 30 mm, azimuth 30, X 10 mm, Y 20 mm; ".mds" 60.0.
    QTest::newRow("Cumul. Displacem.")
        << 3 << "RESULTING (Cumulative Displacement)" << depth << QPointF(30, -0.5) << "60.0"
        << "Cumulative" << "CumulativeResultingAzimut" << cumRisAz;
    QTest::newRow("Azimut Cum Displ")
        << 4 << "AZIMUT (Anticlockwise Angle between Sum and East)" << azimuth << QPointF(30, -0.5)
        << "60.0" << "AzimutCumulative" << "CumulativeResultingAzimut" << cumRisAz;
    // ".dp": resultant 300 mm, azimuth 90, X 100 mm, Y 200 mm; ".mdp" 600.0.
    QTest::newRow("Point to Point Displ")
        << 5 << "RESULTING(Point to Point Displacement in respect of origin)" << depth
        << QPointF(300, -0.5) << "600.0" << "PointToPoint" << "PointToPointResultingAzimut"
        << ptpRisAz;
    // Time histories: step 2 of the ".ds" (the ".mds"), step 1 of the
    // ".dp" (the ".mdp"). Displacements 60 and 300 mm with the maxima
    // files' 60.0 and 600.0; velocities over 30 days 200 and 1000, the
    // largest anywhere measurement 1's step 2 over 10 days: 600 and 6000.
    QTest::newRow("Mov./Time Cumul.")
        << 6 << "Cumulative Displacement / Time " << displacement << QPointF(30, 60) << "60"
        << "CumulativeTimeHistory" << "" << "";
    QTest::newRow("Mov./Time Point")
        << 7 << "Point to Point Displacement / Time" << displacement << QPointF(30, 300) << "600"
        << "PointToPointTimeHistory" << "" << "";
    QTest::newRow("Velocity Cumul.")
        << 8 << "Cumulative Velocity in 10^-2 mm a day" << velocity << QPointF(30, 200) << "600"
        << "CumulativeVelocity" << "" << "";
    QTest::newRow("Velocity point")
        << 9 << "Point to Point Velocity in 10^-2 mm a day" << velocity << QPointF(30, 1000)
        << "6000" << "PointToPointVelocity" << "" << "";
    QTest::newRow("Cumul. Displ Y")
        << 10 << "Y AXIS (Cumulative Displacement in respect of origin)" << depth
        << QPointF(20, -0.5) << "60.0" << "CumulativeY" << "CumulativeYandX" << cumYX;
    QTest::newRow("Cumul. Displ X")
        << 11 << "X AXIS(X Displacement in respect of origin)" << depth << QPointF(10, -0.5)
        << "60.0" << "CumulativeX" << "CumulativeYandX" << cumYX;
    QTest::newRow("Polar") << 12 << "Polar Graph(Resulting and Cumulative Displacement)" << plan
                           << QPointF(30, 30) << "60.0" << "Polar" << "" << "";
    QTest::newRow("Point Displ Y")
        << 13 << "Y AXIS(Point to Point Displacement in respect of origin)" << depth
        << QPointF(200, -0.5) << "600.0" << "PointToPointY" << "PointToPointYandX" << ptpYX;
    QTest::newRow("Point Displ X")
        << 14 << "X AXIS (Point to Point Displacement in respect of origin)" << depth
        << QPointF(100, -0.5) << "600.0" << "PointToPointX" << "PointToPointYandX" << ptpYX;
    QTest::newRow("Azimut Point")
        << 15 << "AZIMUT (Anticlockwise Angle between Point to Point Resulting and East)" << azimuth
        << QPointF(90, -0.5) << "600.0" << "AzimutPointToPoint" << "PointToPointResultingAzimut"
        << ptpRisAz;
}

void TestEveryGraph::fromItsRow()
{
    QFETCH(int, option);
    QFETCH(QString, caption);
    QFETCH(QStringList, units);
    QFETCH(QPointF, point);
    QFETCH(QString, maximum);
    QFETCH(QString, stem);
    QFETCH(QString, pairStem);
    QFETCH(QString, pairTitle);

    CalculatedPipe pipe;
    pipe.setRecords(2, QStringLiteral(".s"), S);
    for (const int m : {1, 2}) {
        pipe.setRecords(m, QStringLiteral(".ds"), Ds);
        pipe.setRecords(m, QStringLiteral(".dp"), Dp);
    }
    writeFileAt(pipe.path(2, QStringLiteral(".ms")), Ms);
    writeFileAt(pipe.path(2, QStringLiteral(".mds")), Mds);
    writeFileAt(pipe.path(2, QStringLiteral(".mdp")), Mdp);
    pipe.archive(2);
    PdfProgramPrinter pdf;
    Grafici &w = openGraphWindow(chooser({2}, Close::Ok));
    w.Option(option)->click();
    QCOMPARE(w.selectedGraph(), option);

    QCOMPARE(w.windowTitle(), caption);
    QCOMPARE((QStringList{w.TxtUmX->text(), w.TxtUmY->text(), w.UmTVX->text(), w.UmTVY->text(),
                          w.Sp->text()}),
             units);

    const QList<QPointF> &points = w.chart().DataSets.at(0).points;
    QVERIFY(!points.isEmpty());
    const QPointF shown = option >= 6 && option <= 9 ? points.last() : points.first();
    QVERIFY2(qAbs(shown.x() - point.x()) < 1e-3 && qAbs(shown.y() - point.y()) < 1e-3,
             qPrintable(QStringLiteral("(%1, %2)").arg(shown.x()).arg(shown.y())));
    QCOMPARE(option >= 6 && option <= 9 ? QString::number(graphState().ValoreMaxTV)
                                        : w.Ris[0]->text(),
             maximum);

    // "&Print": the page of the graph, then its pair's page, or nothing.
    RecordingCanvas single;
    QCOMPARE(pressPrint(w, single), pipe.tf.file(QStringLiteral("Frana_S1_") + stem + ".pdf"));
    QCOMPARE(single.jobsEnded(), 1);
    QCOMPARE(textAt(single, 7, 0.5), caption);
    w.Check1->click();
    RecordingCanvas paired;
    const QString proposed = pressPrint(w, paired);
    if (pairStem.isEmpty()) {
        QVERIFY(paired.calls().isEmpty());
    } else {
        QCOMPARE(proposed, pipe.tf.file(QStringLiteral("Frana_S1_") + pairStem + ".pdf"));
        QCOMPARE(paired.jobsEnded(), 1);
        QCOMPARE(textAt(paired, 7, 0.5), pairTitle);
    }
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestEveryGraph)
#include "tst_everygraph.moc"
