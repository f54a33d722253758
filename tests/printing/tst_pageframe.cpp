// The page frame on the recording canvas: the calling order of a page, the
// header, footer and unit captions of every page kind, and the one error
// rule: a printer error shows the page's message, any other error "Error
// n° " and its number, and either way the job is abandoned, so nothing of
// a page cut short comes out; a refused colour request falls back to
// monochrome without a word; no set chosen starts no job.
#include "pagefixture.h"

#include "common/errors.h"
#include "printing/pageframe.h"
#include "printing/profilepages.h"

using namespace pagetest;

Q_DECLARE_METATYPE(PageOpening)
Q_DECLARE_METATYPE(GraphPage)
Q_DECLARE_METATYPE(UnitLayout)
Q_DECLARE_METATYPE(GraphOption)
Q_DECLARE_METATYPE(CanvasCall::Op)

namespace {

// An axes routine that marks where it ran: one line from (0, 0) to (1, 1).
void markAxes(PrinterCanvas &canvas, const GraphPageInput &)
{
    canvas.line(0, 0, 1, 1);
}

PageDescription description(PicturePlace picture = PicturePlace::AfterAxes,
                            PageOpening opening = PageOpening::MultiSet)
{
    // A page whose footer always prints.
    return PageDescription{.page = GraphPage::StampaXY,
                           .axes = markAxes,
                           .picture = picture,
                           .opening = opening,
                           .title = {},
                           .pipePrefix = QStringLiteral("Pipe :"),
                           .units = UnitLayout::SingleColumn,
                           .printError = QStringLiteral("Print error !")};
}

// A drawing step that marks itself with a text at (5, 5).
PageSteps marked(const QString &before = QStringLiteral("before"),
                 const QString &after = QString())
{
    PageSteps steps;
    steps.beforeHeader = [before](PageContext &ctx) { ctx.canvas.printAt(5, 5, before); };
    if (!after.isEmpty())
        steps.afterHeader = [after](PageContext &ctx) { ctx.canvas.printAt(5, 6, after); };
    return steps;
}

// Index of the first call matching `pred`, -1 when none.
template <typename Pred> qsizetype indexOf(const RecordingCanvas &canvas, Pred pred)
{
    const QList<CanvasCall> &calls = canvas.calls();
    for (qsizetype i = 0; i < calls.size(); ++i)
        if (pred(calls.at(i)))
            return i;
    return -1;
}

} // namespace

class TestPageFrame : public QObject {
    Q_OBJECT

private slots:
    void multiSetCallingOrder_data();
    void multiSetCallingOrder();
    void timeHistoryCallingOrder();
    void headerBlock_data();
    void headerBlock();
    void footerRule_data();
    void footerRule();
    void unitLayouts_data();
    void unitLayouts();
    void printerErrorAbortsTheJob_data();
    void printerErrorAbortsTheJob();
    void otherErrorAbandonsTheJob();
    void errorInThePageOwnReading();
    void colourRefusedPrintsMonochrome();
    void noSetStartsNoJob();
    void nextPageStartsAFreshJob();
};

// Opening (empty line, colour request, scale, body font, axes and picture
// in the page's order), the page's step, header, footer, units, end.
void TestPageFrame::multiSetCallingOrder_data()
{
    QTest::addColumn<PicturePlace>("picture");
    QTest::newRow("picture after the axes") << PicturePlace::AfterAxes;
    QTest::newRow("picture before the axes") << PicturePlace::BeforeAxes;
}

void TestPageFrame::multiSetCallingOrder()
{
    QFETCH(PicturePlace, picture);
    PagePipe pipe;
    RecordingCanvas canvas;
    const GraphPageInput in = pipe.input(GraphOption::Cumulative);
    QVERIFY(runGraphPage(canvas, description(picture), in, marked()));

    const QList<CanvasCall> &calls = canvas.calls();
    QCOMPARE(calls.first().op, CanvasCall::StartDoc);
    QCOMPARE(calls.at(1).op, CanvasCall::Text);
    QCOMPARE(calls.at(1).text, QString());
    QCOMPARE(calls.at(2).op, CanvasCall::ColorMode);
    QCOMPARE(calls.at(2).colorMode, int(PrinterCanvas::Colour));
    QCOMPARE(calls.at(3).op, CanvasCall::Scale);
    const qsizetype axes = indexOf(canvas, [](const CanvasCall &c) { return isLine(c, 0, 0, 1, 1); });
    const qsizetype pic = indexOfOp(canvas, CanvasCall::Picture);
    QCOMPARE(calls.at(axes).font, QStringLiteral("courier new"));
    QCOMPARE(calls.at(axes).size, 8.0);
    QVERIFY(calls.at(axes).bold);
    if (picture == PicturePlace::AfterAxes)
        QCOMPARE(pic, axes + 1);
    else
        QCOMPARE(axes, pic + 1);
    QVERIFY(std::min(axes, pic) == 4);
    // The picture: 10 pixels at 96 dpi from (1.9, 0.5).
    QVERIFY(near(calls.at(pic).x, 1.9) && near(calls.at(pic).y, 0.5));
    QVERIFY(near(calls.at(pic).x2, 1.9 + 10 / 96.0 * 2.54));
    const qsizetype step = indexOfText(canvas, QStringLiteral("before"));
    const qsizetype headline = indexOfText(canvas, QStringLiteral("Studio Rossi - Monitoring"));
    const qsizetype foot = indexOfText(canvas, QStringLiteral("Processed in respect of origin of 10/01/2020"));
    const qsizetype units = indexOfText(canvas, QStringLiteral("mm"));
    QVERIFY(std::max(axes, pic) < step);
    QVERIFY(step < headline);
    QVERIFY(headline < foot);
    QVERIFY(foot < units);
    QCOMPARE(calls.last().op, CanvasCall::EndDoc);
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(canvas.jobsKilled(), 0);
    QCOMPARE(canvas.calls(CanvasCall::StartDoc).size(), 1);
    QLM_VERIFY_SEAMS();
}

// The time-history opening: the picture is the first output, no empty
// line and no colour request; the legend comes before the header and the
// curve after the unit captions.
void TestPageFrame::timeHistoryCallingOrder()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    GraphPageInput in = pipe.input(GraphOption::CumulativeTimeHistory, {});
    in.umTVY = QStringLiteral("mm");
    in.umTVX = QStringLiteral("day");
    PageDescription page = description(PicturePlace::AfterAxes, PageOpening::TimeHistory);
    page.page = GraphPage::StampaGraficiTV;
    page.units = UnitLayout::TimeHistory;
    QVERIFY(runGraphPage(canvas, page, in, marked(QStringLiteral("legend"), QStringLiteral("curve"))));

    const QList<CanvasCall> &calls = canvas.calls();
    QCOMPARE(calls.at(0).op, CanvasCall::Scale);
    QCOMPARE(calls.at(1).op, CanvasCall::StartDoc);
    QCOMPARE(calls.at(2).op, CanvasCall::Picture);
    QVERIFY(isLine(calls.at(3), 0, 0, 1, 1));
    QCOMPARE(calls.at(3).font, QStringLiteral("courier new"));
    QVERIFY(canvas.calls(CanvasCall::ColorMode).isEmpty());
    QCOMPARE(textAt(canvas, 7, 27.3), noTextAt(7, 27.3));
    QVERIFY(indexOfText(canvas, QStringLiteral("legend")) < indexOfText(canvas, QStringLiteral("Studio Rossi - Monitoring")));
    QVERIFY(indexOfText(canvas, QStringLiteral("day")) < indexOfText(canvas, QStringLiteral("curve")));
    QCOMPARE(calls.last().op, CanvasCall::EndDoc);
    QLM_VERIFY_SEAMS();
}

// The header lines in "arial" 9 bold: headline (2, 0), title (7, 0.5), zone
// (6, 1.3), the pipe prefix character for character (12.5, 1.3), pipe ID
// (15.5, 1.3).
void TestPageFrame::headerBlock_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("printedTitle");
    QTest::addColumn<QString>("printedPipe");
    QTest::newRow("window caption, blank after the colon")
        << QString() << "Pipe : " << "RESULTING (Cumulative Displacement)" << "Pipe : Pipe one";
    QTest::newRow("fixed title, no blank")
        << "Verticality and Azimut" << "Pipe :" << "Verticality and Azimut" << "Pipe :Pipe one";
}

void TestPageFrame::headerBlock()
{
    QFETCH(QString, title);
    QFETCH(QString, prefix);
    QFETCH(QString, printedTitle);
    QFETCH(QString, printedPipe);
    PagePipe pipe;
    RecordingCanvas canvas;
    PageDescription page = description();
    page.title = title;
    page.pipePrefix = prefix;
    QVERIFY(runGraphPage(canvas, page, pipe.input(GraphOption::Cumulative), marked()));

    const struct {
        double x, y;
        QString text;
    } expected[] = {{2, 0, QStringLiteral("Studio Rossi - Monitoring")},
                    {7, 0.5, printedTitle},
                    {6, 1.3, QStringLiteral("Zone : North slope Z-ID")},
                    {12.5, 1.3, printedPipe},
                    {15.5, 1.3, QStringLiteral("Id: T-7")}};
    for (const auto &e : expected) {
        const CanvasCall *c = textCallAt(canvas, e.x, e.y);
        QVERIFY2(c, qPrintable(e.text));
        QCOMPARE(c->text, e.text);
        QCOMPARE(c->font, QStringLiteral("arial"));
        QCOMPARE(c->size, 9.0);
        QVERIFY(c->bold);
    }
}

// The footer by each rule of the pages, with the graph on show.
// The origin footer, by the graph table: the pages of a displacement
// against its origin print it, the verticality and time-history pages do
// not; the page the five profile graphs share follows the graph on show.
void TestPageFrame::footerRule_data()
{
    QTest::addColumn<GraphPage>("page");
    QTest::addColumn<GraphOption>("selected");
    QTest::addColumn<bool>("prints");
    using P = GraphPage;
    using O = GraphOption;
    QTest::newRow("profile page, verticality") << P::StampaGraficiNorm << O::Verticality << false;
    QTest::newRow("profile page, azimut verticality") << P::StampaGraficiNorm << O::AzimuthVerticality << false;
    QTest::newRow("profile page, cumulative") << P::StampaGraficiNorm << O::Cumulative << true;
    QTest::newRow("profile page, cumulative azimut") << P::StampaGraficiNorm << O::AzimuthCumulative << true;
    QTest::newRow("profile page, point to point") << P::StampaGraficiNorm << O::PointToPoint << true;
    QTest::newRow("azimut point page") << P::StampaAzimutPunti << O::AzimuthPointToPoint << true;
    QTest::newRow("component page") << P::StampaPX << O::PointToPointX << true;
    QTest::newRow("polar page") << P::Stampa_Polare_Bis << O::Polar << true;
    QTest::newRow("side-by-side components") << P::StampaXY << O::CumulativeX << true;
    QTest::newRow("resulting and azimut") << P::Stampa_RisAzim_Punti << O::PointToPoint << true;
    QTest::newRow("verticality and azimut") << P::Stampa_Vert_Azim << O::Verticality << false;
    QTest::newRow("time history") << P::StampaGraficiTV << O::CumulativeVelocity << false;
}

void TestPageFrame::footerRule()
{
    QFETCH(GraphPage, page);
    QFETCH(GraphOption, selected);
    QFETCH(bool, prints);
    PagePipe pipe;
    RecordingCanvas canvas;
    PageDescription description = ::description();
    description.page = page;
    GraphPageInput in = pipe.input(GraphOption::Cumulative);
    in.selected = selected;
    QVERIFY(runGraphPage(canvas, description, in, marked()));
    const CanvasCall *c = textCallAt(canvas, 7, 27.3);
    QCOMPARE(c != nullptr, prints);
    if (prints) {
        QCOMPARE(c->text, QStringLiteral("Processed in respect of origin of 10/01/2020"));
        QCOMPARE(c->font, QStringLiteral("arial"));
    }
}

// Each unit layout puts the unit captions where the frame says, "Deg" and
// "mm" compared whole and with letter case.
void TestPageFrame::unitLayouts_data()
{
    QTest::addColumn<UnitLayout>("layout");
    QTest::addColumn<QString>("umX"); // TxtUmX, or UmTVY on the time history
    QTest::addColumn<QStringList>("expected"); // "x;y;text" …
    QTest::newRow("single column, mm") << UnitLayout::SingleColumn << "mm"
                                       << QStringList{"18.4;2.5;mm", "1;25.5;m"};
    QTest::newRow("single column, Deg") << UnitLayout::SingleColumn << "Deg"
                                        << QStringList{"18.5;2.9;Deg", "0.5;25.5;m"};
    QTest::newRow("single column, deg is not Deg") << UnitLayout::SingleColumn << "deg"
                                                   << QStringList{"18.4;2.5;deg", "1;25.5;m"};
    QTest::newRow("single column, trailing blank") << UnitLayout::SingleColumn << "Deg "
                                                   << QStringList{"18.4;2.5;Deg ", "1;25.5;m"};
    QTest::newRow("side-by-side components, mm") << UnitLayout::SideBySideComponents << "mm"
                                                 << QStringList{"18.9;2.5;mm", "0.5;25.5;m"};
    QTest::newRow("side-by-side components, Deg") << UnitLayout::SideBySideComponents << "Deg"
                                                  << QStringList{"18.5;2.9;Deg", "0.5;25.5;m"};
    QTest::newRow("resulting and azimuth") << UnitLayout::ResultingAzimuth << "whatever"
                                           << QStringList{"18.9;3.5;Deg", "9.6;3.5;mm", "0.5;25.5;m"};
    QTest::newRow("polar") << UnitLayout::Polar << "mm" << QStringList{"16.5;10.5;mm", "9;17.5;m"};
    QTest::newRow("time history, displacement") << UnitLayout::TimeHistory << "mm"
                                                << QStringList{"1.1;2.2;mm", "18.5;27;day"};
    QTest::newRow("time history, velocity") << UnitLayout::TimeHistory << "10^-2 mm a day"
                                            << QStringList{"1.1;2.2;10^-2 mm a day", "18.3;27;day"};
}

void TestPageFrame::unitLayouts()
{
    QFETCH(UnitLayout, layout);
    QFETCH(QString, umX);
    QFETCH(QStringList, expected);
    PagePipe pipe;
    RecordingCanvas canvas;
    GraphPageInput in = pipe.input(GraphOption::Cumulative);
    in.txtUmX = umX;
    in.umTVY = umX;
    in.umTVX = QStringLiteral("day");
    PageDescription page = description();
    page.units = layout;
    QVERIFY(runGraphPage(canvas, page, in, marked()));
    // The unit captions are the last texts of the page.
    const QList<CanvasCall> texts = printed(canvas);
    QVERIFY(texts.size() > expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QStringList e = expected.at(i).split(QLatin1Char(';'));
        const CanvasCall &c = texts.at(texts.size() - expected.size() + i);
        QVERIFY2(near(c.x, e.at(0).toDouble()) && near(c.y, e.at(1).toDouble()) && c.text == e.at(2),
                 qPrintable(describe(c) + QStringLiteral(" expected ") + expected.at(i)));
        QCOMPARE(c.font, QStringLiteral("arial"));
        QVERIFY(c.bold);
    }
}

// A printer error anywhere after the opening: the page's message, the
// default pointer, nothing more drawn, and the job aborted (nothing of it
// goes out).
void TestPageFrame::printerErrorAbortsTheJob_data()
{
    QTest::addColumn<CanvasCall::Op>("op");
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("number");
    QTest::newRow("the centimetre scale") << CanvasCall::Scale << 1 << 482;
    QTest::newRow("the axes") << CanvasCall::Line << 1 << 483;
    QTest::newRow("the picture") << CanvasCall::Picture << 1 << 484;
    QTest::newRow("the curves") << CanvasCall::Polyline << 2 << 482;
    QTest::newRow("the header") << CanvasCall::Text << 40 << 396;
}

void TestPageFrame::printerErrorAbortsTheJob()
{
    QFETCH(CanvasCall::Op, op);
    QFETCH(int, nth);
    QFETCH(int, number);
    PagePipe pipe;
    RecordingCanvas canvas;
    canvas.failOn(op, number, nth);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Print Error!"));
    QVERIFY(!StampaGraficiNorm(canvas, pipe.input(GraphOption::Cumulative)));
    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    QCOMPARE(MsgBoxSeam::shown().first().text, QStringLiteral("Print Error!"));
    QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbCritical));
    QCOMPARE(canvas.jobsEnded(), 0);
    QCOMPARE(canvas.jobsKilled(), 1);
    QCOMPARE(canvas.calls().last().op, CanvasCall::KillDoc);
    QVERIFY(!canvas.jobOpen());
    QVERIFY(!QApplication::overrideCursor());
    QLM_VERIFY_SEAMS();
}

// Any other error the printer raises (here in the middle of the curves):
// "Error n° " and the number. The printer has dropped the job that met it,
// and nothing is left open for the next page.
void TestPageFrame::otherErrorAbandonsTheJob()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    canvas.failOn(CanvasCall::Polyline, Err::InvalidProcedureCall, 2);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 5"));
    QVERIFY(!StampaGraficiNorm(canvas, pipe.input(GraphOption::Cumulative)));
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Error n° 5")});
    QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbCritical));
    QVERIFY(!canvas.jobOpen());
    // Nothing after the failing line: no legend, no header.
    QVERIFY(!canvas.findText(QStringLiteral("Date Sets")));
    QVERIFY(!canvas.findText(QStringLiteral("Studio Rossi - Monitoring")));
    QVERIFY(!QApplication::overrideCursor());
    QLM_VERIFY_SEAMS();
}

// An error of the page's own (a result record holding a value no single
// can hold, a damaged file) stops the page with "Error n° 6"; the job is
// abandoned: no half page comes out.
void TestPageFrame::errorInThePageOwnReading()
{
    PagePipe pipe;
    QList<RecordElab> damaged = pipe.records(2, QStringLiteral(".ds"));
    damaged[3].Ris = 3.0e38f;
    pipe.setRecords(2, QStringLiteral(".ds"), damaged);
    RecordingCanvas canvas;
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 6"));
    QVERIFY(!StampaGraficiNorm(canvas, pipe.input(GraphOption::Cumulative)));
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{QStringLiteral("Error n° 6")});
    QCOMPARE(canvas.jobsEnded(), 0);
    QCOMPARE(canvas.jobsKilled(), 1);
    QCOMPARE(canvas.calls().last().op, CanvasCall::KillDoc);
    QVERIFY(!canvas.jobOpen());
    QVERIFY(!canvas.findText(QStringLiteral("Date Sets")));
    QLM_VERIFY_SEAMS();
}

// A printer without colour: the page asks for monochrome instead and
// prints whole, without a message.
void TestPageFrame::colourRefusedPrintsMonochrome()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    canvas.refuseColour(Err::PrinterPropertyNotSet);
    QVERIFY(StampaGraficiNorm(canvas, pipe.input(GraphOption::Cumulative)));
    const QList<CanvasCall> modes = canvas.calls(CanvasCall::ColorMode);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(modes.first().colorMode, int(PrinterCanvas::Monochrome));
    QCOMPARE(canvas.jobsEnded(), 1);
    QVERIFY(MsgBoxSeam::shown().isEmpty());
    QLM_VERIFY_SEAMS();
}

void TestPageFrame::noSetStartsNoJob()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    QVERIFY(!StampaGraficiNorm(canvas, pipe.input(GraphOption::Cumulative, {})));
    QVERIFY(canvas.calls().isEmpty());
    QVERIFY(MsgBoxSeam::shown().isEmpty());
    QLM_VERIFY_SEAMS();
}

// After a page stopped on an error, the next page is a job of its own
// that reads the same result files again.
void TestPageFrame::nextPageStartsAFreshJob()
{
    PagePipe pipe;
    RecordingCanvas canvas;
    canvas.failOn(CanvasCall::Polyline, Err::PrinterError, 2);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Print Error!"));
    QVERIFY(!StampaGraficiNorm(canvas, pipe.input(GraphOption::Cumulative)));
    canvas.clear();
    QVERIFY(StampaGraficiNorm(canvas, pipe.input(GraphOption::Cumulative)));
    QCOMPARE(canvas.calls(CanvasCall::StartDoc).size(), 1);
    QCOMPARE(canvas.jobsEnded(), 1);
    QCOMPARE(curveLines(canvas, QColor(0, 0, 0)).size(), 5); // six records of the last set
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestPageFrame)
#include "tst_pageframe.moc"
