// "&Print"'s two tables (the graph on show, alone or with its pair, to a
// page), every row's page printing, and where a page goes: the
// recording printer of a test, or a PDF of its own in the program folder
// that never replaces an earlier one.
#include "pagefixture.h"
#include "pdfsupport.h"

#include "platform/commondialog.h"
#include "printing/graphpages.h"
#include "reports/reportprinter.h"

#include <QDir>
#include <QPrinter>

using namespace pagetest;

Q_DECLARE_METATYPE(GraphOption)
Q_DECLARE_METATYPE(std::optional<GraphPage>)

class TestGraphDispatch : public QObject {
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void printsOnThePrinter();
    void everyRowPrintsItsPage();
    void noSetNoJob();
    void selectionWithoutPageNothing();
    void pdfInTheProgramFolderNeverReplaced();
};

void TestGraphDispatch::tables_data()
{
    QTest::addColumn<GraphOption>("selected");
    QTest::addColumn<bool>("two");
    QTest::addColumn<std::optional<GraphPage>>("page");
    using O = GraphOption;
    using P = GraphPage;
    const std::optional<GraphPage> none;
    const struct {
        O o;
        std::optional<P> single;
        std::optional<P> pair;
    } rows[] = {
        {O::Verticality, P::StampaGraficiNorm, P::Stampa_Vert_Azim},
        {O::AzimuthVerticality, P::StampaGraficiNorm, P::Stampa_Vert_Azim},
        {O::Cumulative, P::StampaGraficiNorm, P::Stampa_RisAzim},
        {O::AzimuthCumulative, P::StampaGraficiNorm, P::Stampa_RisAzim},
        {O::PointToPoint, P::StampaGraficiNorm, P::Stampa_RisAzim_Punti},
        {O::CumulativeTimeHistory, P::StampaGraficiTV, none},
        {O::PointToPointTimeHistory, P::StampaGraficiTV, none},
        {O::CumulativeVelocity, P::StampaGraficiTV, none},
        {O::PointToPointVelocity, P::StampaGraficiTV, none},
        {O::CumulativeY, P::StampaY, P::StampaXY},
        {O::CumulativeX, P::StampaX, P::StampaXY},
        {O::Polar, P::Stampa_Polare_Bis, none},
        {O::PointToPointY, P::StampaPY, P::StampaPXY},
        {O::PointToPointX, P::StampaPX, P::StampaPXY},
        {O::AzimuthPointToPoint, P::StampaAzimutPunti, P::Stampa_RisAzim_Punti},
        {O::None, none, none},
    };
    for (const auto &r : rows) {
        QTest::addRow("Option%d alone", int(r.o)) << r.o << false << r.single;
        QTest::addRow("Option%d with its pair", int(r.o)) << r.o << true << r.pair;
    }
}

void TestGraphDispatch::tables()
{
    QFETCH(GraphOption, selected);
    QFETCH(bool, two);
    QFETCH(std::optional<GraphPage>, page);
    QCOMPARE(pageForGraph(selected, two), page);
}

// With the recording printer of the reports' seam in place of the
// program's printer, the page of the graph on show prints on it.
void TestGraphDispatch::printsOnThePrinter()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    ReportPrinterSeam::setCanvas(&canvas);
    QCOMPARE(printOnShow(pipe.input(GraphOption::Cumulative), false), PrintOutcome::Printed);
    QCOMPARE(printOnShow(pipe.input(GraphOption::Polar), false), PrintOutcome::Printed);
    ReportPrinterSeam::setCanvas(nullptr);
    QCOMPARE(canvas.jobsEnded(), 2);
    QVERIFY(canvas.findText(QStringLiteral("NORTH")));
    QLM_VERIFY_SEAMS();
}

// No row of either table is without its page: each prints one job.
void TestGraphDispatch::everyRowPrintsItsPage()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    ReportPrinterSeam::setCanvas(&canvas);
    int jobs = 0;
    for (const bool two : {false, true}) {
        for (int n = 1; n <= 15; ++n) {
            const std::optional<GraphPage> page = pageForGraph(GraphOption(n), two);
            if (!page)
                continue;
            GraphPageInput in = pipe.input(GraphOption(n), {0, 1, 2}, page);
            // A time history as the graph window works it out: one point.
            in.timeHistory.FondoScalaGiorni = 48;
            in.timeHistory.FondoScalaValore = 4;
            in.timeHistory.points = {{30, 2.0}};
            QCOMPARE(printOnShow(in, two), PrintOutcome::Printed);
            ++jobs;
            QCOMPARE(canvas.jobsEnded(), jobs);
        }
    }
    ReportPrinterSeam::setCanvas(nullptr);
    QCOMPARE(jobs, 25);
    QCOMPARE(canvas.jobsKilled(), 0);
    QLM_VERIFY_SEAMS();
}

void TestGraphDispatch::noSetNoJob()
{
    PagePipe pipe;
    PdfProgramPrinter pdf;
    QCOMPARE(printOnShow(pipe.input(GraphOption::Cumulative, {}), false), PrintOutcome::NoSet);
    QVERIFY(QDir(pipe.tf.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    QLM_VERIFY_SEAMS();
}

void TestGraphDispatch::selectionWithoutPageNothing()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    ReportPrinterSeam::setCanvas(&canvas);
    QCOMPARE(printOnShow(pipe.input(GraphOption::Polar), true), PrintOutcome::NoPage);
    QCOMPARE(printOnShow(pipe.input(GraphOption::None), false), PrintOutcome::NoPage);
    ReportPrinterSeam::setCanvas(nullptr);
    QVERIFY(canvas.calls().isEmpty());
    QLM_VERIFY_SEAMS();
}

// With no printer (PDF output, no file chosen) each page is written as
// "<zone>_<pipe>_<page>.pdf" in the program folder; printing it again, for
// another selection of sets, adds "_2" rather than replace the first.
void TestGraphDispatch::pdfInTheProgramFolderNeverReplaced()
{
    PagePipe pipe;
    PdfProgramPrinter pdf;
    QCOMPARE(printOnShow(pipe.input(GraphOption::Cumulative, {1, 2}), false), PrintOutcome::Printed);
    QCOMPARE(printOnShow(pipe.input(GraphOption::Cumulative, {0}), false), PrintOutcome::Printed);
    QCOMPARE(printOnShow(pipe.input(GraphOption::Polar, {2}), false), PrintOutcome::Printed);
    const QString first = pipe.tf.file(QStringLiteral("Zona1_Tubo1_Cumulative.pdf"));
    const QString second = pipe.tf.file(QStringLiteral("Zona1_Tubo1_Cumulative_2.pdf"));
    const QStringList pdfs = QDir(pipe.tf.path()).entryList({QStringLiteral("*.pdf")});
    QCOMPARE(pdfs, (QStringList{QStringLiteral("Zona1_Tubo1_Cumulative.pdf"),
                                QStringLiteral("Zona1_Tubo1_Cumulative_2.pdf"),
                                QStringLiteral("Zona1_Tubo1_Polar.pdf")}));
    // The legend's dates: the words that stand alone (the footer's date
    // follows "of").
    const auto dates = [](const QString &path) {
        QStringList out;
        const QList<pdfwords::Word> words = pdfwords::read(path);
        for (qsizetype i = 1; i < words.size(); ++i)
            if (words.at(i).text.endsWith(QLatin1String("/2020")) && words.at(i - 1).text != QLatin1String("of"))
                out << words.at(i).text;
        return out;
    };
    QCOMPARE(dates(first), (QStringList{PagePipe::date(2), PagePipe::date(1)}));
    QCOMPARE(dates(second), QStringList{PagePipe::date(0)});
    QCOMPARE(programPrinter().outputFileName(), QString());

    // The graph window's printer dialog proposes the page's next free name,
    // and the page goes there.
    const GraphPageInput again = pipe.input(GraphOption::AzimuthCumulative, {2});
    QCOMPARE(printFileOnShow(again, false), joinPath(pipe.folder, QStringLiteral("AzimutCumulative")));
    QCOMPARE(printFileOnShow(pipe.input(GraphOption::AzimuthCumulative), true),
             joinPath(pipe.folder, QStringLiteral("CumulativeResultingAzimut")));
    QVERIFY(printFileOnShow(pipe.input(GraphOption::Polar), true).isEmpty());
    const GraphPageInput third = pipe.input(GraphOption::Cumulative, {2});
    CommonDialog dialog;
    CommonDialogSeam::answerPrinter(true);
    QCOMPARE(choosePrinterFor(dialog, printFileOnShow(third, false)), 0);
    QCOMPARE(programPrinter().outputFileName(), pipe.tf.file(QStringLiteral("Zona1_Tubo1_Cumulative_3.pdf")));
    QCOMPARE(printOnShow(third, false), PrintOutcome::Printed);
    QCOMPARE(dates(pipe.tf.file(QStringLiteral("Zona1_Tubo1_Cumulative_3.pdf"))), QStringList{PagePipe::date(2)});
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestGraphDispatch)
#include "tst_graphdispatch.moc"
