// What the operator sees of the data window's grid: the headings stay in
// view on a long survey, the spiral column shows its heading and readings
// whole, and no empty picture frame stands in the window.
#include "tst_dati_cam_fixture.h"

#include <QAbstractItemDelegate>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QStyleOptionViewItem>

using camtest::Archive;

namespace {

// The width the grid's own cell drawing needs for a cell's text.
int widthNeeded(GridControl *grid, int row, int col)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    option.features |= QStyleOptionViewItem::HasDisplay;
    return grid->itemDelegate()->sizeHint(option, grid->model()->index(row, col)).width();
}

} // namespace

class TestDatiCamView : public QObject {
    Q_OBJECT

private slots:
    void headingsStayInViewAtTheLastStep();
    void spiralColumnShowsItsTextsWhole_data();
    void spiralColumnShowsItsTextsWhole();
    void noEmptyPictureFrame();
};

// A 40-step survey of four passes: Ctrl+End shows the last steps with the
// headings A1 A2 B3 B4 B1 B2 A3 A4 still above them.
void TestDatiCamView::headingsStayInViewAtTheLastStep()
{
    Archive ar;
    QByteArray bytes;
    for (int n = 1; n <= 40; ++n)
        bytes += camtest::distinctRecord(n);
    ar.writeReadings(bytes);
    dati_cam &w = ar.shownWindow(4, false, 40);
    GridControl *grid = w.Grid1;
    const QRect area = grid->viewport()->geometry();
    QVERIFY2(area.height() < grid->rowHeight(1) * 40, "the window shows every step at once");
    const QRect headings(area.left(), area.top(), area.width(), grid->rowHeight(0));
    const QImage headingsAtTop = grid->grab(headings).toImage();

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->row(), 40);
    QCoreApplication::processEvents();
    QCOMPARE(grid->grab(headings).toImage(), headingsAtTop);
    const QRect last = grid->cellRect(40, 8);
    QVERIFY(last.top() >= grid->rowHeight(0));
    QVERIFY(last.bottom() < grid->viewport()->height());
    QCOMPARE(w.mis->text(), QStringLiteral("404")); // A4 of step 40: 10 x 40 + 4
    QLM_VERIFY_SEAMS();
}

void TestDatiCamView::spiralColumnShowsItsTextsWhole_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("spiralColumn");
    QTest::newRow("four passes") << 4 << 9;
    QTest::newRow("two passes") << 2 << 5;
    QTest::newRow("one pass") << 1 << 3;
}

void TestDatiCamView::spiralColumnShowsItsTextsWhole()
{
    QFETCH(int, passes);
    QFETCH(int, spiralColumn);
    Archive ar;
    ar.writeReadings(camtest::record({1, 2, 3, 4, 5, 6, 7, 8}, 12.34567f)
                     + camtest::record({-9999, 0, 0, 0, 0, 0, 0, 0}, -1234.567f));
    dati_cam &w = ar.shownWindow(passes, true, 2);
    GridControl *grid = w.Grid1;
    QCOMPARE(grid->textMatrix(0, spiralColumn), QStringLiteral("   Spiralom."));
    QCOMPARE(grid->textMatrix(1, spiralColumn), QStringLiteral("12.34567"));
    QCOMPARE(grid->textMatrix(2, spiralColumn), QStringLiteral("-1234.567"));
    for (int row = 0; row <= 2; ++row)
        QVERIFY2(widthNeeded(grid, row, spiralColumn) <= grid->columnWidth(spiralColumn),
                 qPrintable(grid->textMatrix(row, spiralColumn)));
    // The reading columns keep their width, and every column is in view.
    QCOMPARE(grid->colWidthTwips(1), 900);
    QVERIFY(grid->colWidthTwips(spiralColumn) > 900);
    if (passes != 1)
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    QLM_VERIFY_SEAMS();
}

void TestDatiCamView::noEmptyPictureFrame()
{
    Archive ar;
    dati_cam &w = ar.shownWindow(2, false, 3);
    QVERIFY(w.Image1->pixmap().isNull());
    QVERIFY(!w.Image1->isVisibleTo(&w));
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestDatiCamView)
#include "tst_dati_cam_view.moc"
