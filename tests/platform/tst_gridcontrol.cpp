#include "testmain.h"

#include "platform/gridcontrol.h"

#include <QStyle>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Writes down every event of the grid, with the current cell as the handler
// would read it at that moment.
struct EventLog {
    QStringList lines;
    explicit EventLog(GridControl &grid)
    {
        auto at = [&grid](const char *what) {
            return QStringLiteral("%1 %2,%3")
                .arg(QLatin1String(what))
                .arg(grid.row())
                .arg(grid.col());
        };
        QObject::connect(&grid, &GridControl::leaveCell, [this, at] { lines << at("leave"); });
        QObject::connect(&grid, &GridControl::enterCell, [this, at] { lines << at("enter"); });
        QObject::connect(&grid, &GridControl::rowColChange, [this, at] { lines << at("change"); });
        QObject::connect(&grid, &GridControl::click, [this, at] { lines << at("click"); });
        QObject::connect(&grid, &GridControl::dblClick, [this, at] { lines << at("dblclick"); });
        QObject::connect(&grid, &GridControl::keyPress,
                         [this](int &key) { lines << QStringLiteral("key %1").arg(key); });
    }
    // The three events of one move, from one cell to another.
    static QStringList move(int fromRow, int fromCol, int toRow, int toCol)
    {
        return {QStringLiteral("leave %1,%2").arg(fromRow).arg(fromCol),
                QStringLiteral("enter %1,%2").arg(toRow).arg(toCol),
                QStringLiteral("change %1,%2").arg(toRow).arg(toCol)};
    }
};

// A grid laid out as the data window lays out its readings: a heading row,
// a row-number column, every cell holding "r,c".
std::unique_ptr<GridControl> makeGrid(int rows, int cols)
{
    auto grid = std::make_unique<GridControl>();
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setRows(rows);
    grid->setCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    grid->resize(600, 400);
    return grid;
}

} // namespace

class TestGridControl : public QObject {
    Q_OBJECT

private slots:
    void startsWithOneHeadingRowAndColumn();
    void textMatrixRoundTrip();
    void outsideTheGridIsHarmless();
    void clearCellsKeepsTheLayout();
    void programMovesRaiseEvents();
    void navigation_data();
    void navigation();
    void characterKeysGoToTheWindow_data();
    void characterKeysGoToTheWindow();
    void enterWalksRowsThroughTheKeyHandler();
    void mouseMovesTheCurrentCell();
    void doubleClickPicksTheColumn();
    void shrinkingMovesTheCurrentCell();
    void destroyingRaisesNoEvent_data();
    void destroyingRaisesNoEvent();
    void sizesInTwips();
    void headingsWidenTheirColumns_data();
    void headingsWidenTheirColumns();
    void columnAlignment_data();
    void columnAlignment();
    void cellColours();
    void coloursAreDrawn();
    void headingRowStaysInViewScrollingDown();
    void rowNumbersStayInViewScrollingAcross();
    void clicksOnTheBandsReachTheHeadings();
};

void TestGridControl::startsWithOneHeadingRowAndColumn()
{
    GridControl grid;
    QCOMPARE(grid.rows(), 2);
    QCOMPARE(grid.cols(), 2);
    QCOMPARE(grid.fixedRows(), 1);
    QCOMPARE(grid.fixedCols(), 1);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.col(), 1);
    QVERIFY(grid.isFixedCell(0, 1));
    QVERIFY(grid.isFixedCell(1, 0));
    QVERIFY(!grid.isFixedCell(1, 1));
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestGridControl::textMatrixRoundTrip()
{
    auto grid = makeGrid(11, 10);
    // Headings and row numbers are cells like the others.
    grid->setTextMatrix(0, 9, QStringLiteral("   Spiralom."));
    grid->setTextMatrix(0, 1, QStringLiteral("        A1"));
    grid->setTextMatrix(10, 0, QStringLiteral("10"));
    QCOMPARE(grid->textMatrix(0, 9), QStringLiteral("   Spiralom."));
    QCOMPARE(grid->textMatrix(0, 1), QStringLiteral("        A1"));
    QCOMPARE(grid->textMatrix(10, 0), QStringLiteral("10"));
    QCOMPARE(grid->textMatrix(0, 0), QStringLiteral("0,0"));
    QCOMPARE(grid->textMatrix(7, 3), QStringLiteral("7,3"));

    // The current cell's text is the same cell as seen through textMatrix.
    grid->setRow(4);
    grid->setCol(2);
    QCOMPARE(grid->text(), QStringLiteral("4,2"));
    grid->setText(QStringLiteral("-12"));
    QCOMPARE(grid->textMatrix(4, 2), QStringLiteral("-12"));
    grid->setText(QString());
    QCOMPARE(grid->textMatrix(4, 2), QString());
    grid->setRow(0);
    grid->setText(QStringLiteral("        B3"));
    QCOMPARE(grid->textMatrix(0, 2), QStringLiteral("        B3"));

    // A cell never written reads empty.
    GridControl fresh;
    fresh.setRows(3);
    QCOMPARE(fresh.textMatrix(2, 1), QString());
}

void TestGridControl::outsideTheGridIsHarmless()
{
    auto grid = makeGrid(4, 3);
    grid->setRow(2);
    grid->setCol(2);
    EventLog log(*grid);
    grid->setTextMatrix(4, 0, QStringLiteral("x"));
    grid->setTextMatrix(-1, 1, QStringLiteral("x"));
    grid->setTextMatrix(1, 3, QStringLiteral("x"));
    QCOMPARE(grid->textMatrix(4, 0), QString());
    QCOMPARE(grid->textMatrix(1, -1), QString());
    grid->setRow(4);
    grid->setRow(-1);
    grid->setCol(3);
    grid->setColWidthTwips(7, 900);
    grid->setRowHeightTwips(9, 200);
    grid->setColAlignment(5, GridControl::AlignLeftBottom);
    grid->setCellBackColor(8, 8, Qt::yellow);
    QCOMPARE(grid->cellBackColor(8, 8), QColor());
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->cols(), 3);
    QCOMPARE(grid->row(), 2);
    QCOMPARE(grid->col(), 2);
    QVERIFY(log.lines.isEmpty());
}

void TestGridControl::clearCellsKeepsTheLayout()
{
    auto grid = makeGrid(5, 4);
    grid->setColWidthTwips(2, 900);
    grid->setColAlignment(2, GridControl::AlignLeftBottom);
    grid->setRow(3);
    grid->setCol(2);
    grid->setCellBackColor(Qt::yellow);
    EventLog log(*grid);
    grid->clearCells();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(grid->textMatrix(r, c), QString());
    QCOMPARE(grid->cellBackColor(3, 2), QColor(Qt::white));
    QCOMPARE(grid->rows(), 5);
    QCOMPARE(grid->cols(), 4);
    QCOMPARE(grid->colWidthTwips(2), 900);
    QCOMPARE(grid->colAlignment(2), int(GridControl::AlignLeftBottom));
    QCOMPARE(grid->row(), 3);
    QCOMPARE(grid->col(), 2);
    QVERIFY(log.lines.isEmpty());
    // The grid still takes texts where it did.
    grid->setText(QStringLiteral("5"));
    QCOMPARE(grid->textMatrix(3, 2), QStringLiteral("5"));

    // Emptied through the table's own clear, which resets its model, the
    // grid keeps its current cell and moves on from it.
    static_cast<QTableWidget *>(grid.get())->clear();
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(grid->currentColumn(), 2);
    grid->moveDown();
    QCOMPARE(log.lines, EventLog::move(3, 2, 4, 2));
}

void TestGridControl::programMovesRaiseEvents()
{
    auto grid = makeGrid(6, 5);
    EventLog log(*grid);

    grid->setRow(3);
    QCOMPARE(log.lines, EventLog::move(1, 1, 3, 1));
    log.lines.clear();
    grid->setCol(4);
    QCOMPARE(log.lines, EventLog::move(3, 1, 3, 4));
    log.lines.clear();

    // Setting the cell that is already current is no change.
    grid->setRow(3);
    grid->setCol(4);
    QVERIFY(log.lines.isEmpty());

    // The program may make a heading cell current (the conversion window
    // walks column 0); it is not marked as selected.
    grid->setCol(0);
    QCOMPARE(log.lines, EventLog::move(3, 4, 3, 0));
    QVERIFY(grid->selectedItems().isEmpty());
    log.lines.clear();

    // A handler that moves the cell again is heard too: the window's edit
    // box must follow the last move.
    QObject::connect(grid.get(), &GridControl::rowColChange, grid.get(), [&grid] {
        if (grid->col() == 2)
            grid->setCol(1);
    });
    grid->setCol(2);
    QCOMPARE(grid->col(), 1);
    QCOMPARE(log.lines.last(), QStringLiteral("change 3,1"));

    // The data cell made current is the one marked.
    const auto selected = grid->selectedItems();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->row(), 3);
    QCOMPARE(selected.first()->column(), 1);
}

void TestGridControl::navigation_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("startCol");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("endRow");
    QTest::addColumn<int>("endCol");

    // Grid of 6 rows and 5 columns: data cells are rows 1-5, columns 1-4.
    QTest::newRow("down key") << 2 << 2 << "Down" << 3 << 2;
    QTest::newRow("down key at last row") << 5 << 2 << "Down" << 5 << 2;
    QTest::newRow("injected down") << 2 << 2 << "moveDown" << 3 << 2;
    QTest::newRow("injected down at last row") << 5 << 4 << "moveDown" << 5 << 4;
    QTest::newRow("right key") << 2 << 2 << "Right" << 2 << 3;
    QTest::newRow("right key at last column") << 2 << 4 << "Right" << 2 << 4;
    QTest::newRow("injected right") << 2 << 3 << "moveRight" << 2 << 4;
    QTest::newRow("injected right at last column") << 3 << 4 << "moveRight" << 3 << 4;
    QTest::newRow("up key stops below the headings") << 1 << 2 << "Up" << 1 << 2;
    QTest::newRow("left key stops right of the row numbers") << 2 << 1 << "Left" << 2 << 1;
    QTest::newRow("up key") << 3 << 2 << "Up" << 2 << 2;
    QTest::newRow("left key") << 3 << 2 << "Left" << 3 << 1;
    QTest::newRow("right from the row-number column") << 2 << 0 << "moveRight" << 2 << 1;
    QTest::newRow("left from the row-number column") << 2 << 0 << "Left" << 2 << 0;
    QTest::newRow("down from the heading row") << 0 << 3 << "Down" << 1 << 3;
    QTest::newRow("home") << 3 << 3 << "Home" << 3 << 1;
    QTest::newRow("end") << 3 << 2 << "End" << 3 << 4;
    QTest::newRow("ctrl+home") << 4 << 3 << "CtrlHome" << 1 << 1;
    QTest::newRow("ctrl+end") << 2 << 2 << "CtrlEnd" << 5 << 4;
    QTest::newRow("page down stops at the last row") << 2 << 2 << "PageDown" << 5 << 2;
    QTest::newRow("page up stops at the first data row") << 4 << 2 << "PageUp" << 1 << 2;
}

void TestGridControl::navigation()
{
    QFETCH(int, startRow);
    QFETCH(int, startCol);
    QFETCH(QString, action);
    QFETCH(int, endRow);
    QFETCH(int, endCol);

    auto grid = makeGrid(6, 5);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setRow(startRow);
    grid->setCol(startCol);
    EventLog log(*grid);

    if (action == QLatin1String("moveDown"))
        grid->moveDown();
    else if (action == QLatin1String("moveRight"))
        grid->moveRight();
    else if (action == QLatin1String("CtrlHome"))
        QTest::keyClick(grid.get(), Qt::Key_Home, Qt::ControlModifier);
    else if (action == QLatin1String("CtrlEnd"))
        QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    else {
        static const QHash<QString, Qt::Key> keys = {
            {QStringLiteral("Down"), Qt::Key_Down},
            {QStringLiteral("Up"), Qt::Key_Up},
            {QStringLiteral("Left"), Qt::Key_Left},
            {QStringLiteral("Right"), Qt::Key_Right},
            {QStringLiteral("Home"), Qt::Key_Home},
            {QStringLiteral("End"), Qt::Key_End},
            {QStringLiteral("PageUp"), Qt::Key_PageUp},
            {QStringLiteral("PageDown"), Qt::Key_PageDown},
        };
        QVERIFY(keys.contains(action));
        QTest::keyClick(grid.get(), keys.value(action));
    }

    QCOMPARE(grid->row(), endRow);
    QCOMPARE(grid->col(), endCol);
    // A move raises its events once; staying at the edge raises none.
    const QStringList expected = endRow == startRow && endCol == startCol
                                     ? QStringList()
                                     : EventLog::move(startRow, startCol, endRow, endCol);
    QCOMPARE(log.lines, expected);
}

void TestGridControl::characterKeysGoToTheWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    QTest::newRow("digit") << int(Qt::Key_7) << "7" << int('7');
    QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << int('-');
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << int('a');
    QTest::newRow("comma") << int(Qt::Key_Comma) << "," << int(',');
    QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << 13;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r" << 13;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << 27;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << 8;
    // Keys that type no character raise no key event.
    QTest::newRow("arrow") << int(Qt::Key_Down) << "" << -1;
    QTest::newRow("function key") << int(Qt::Key_F2) << "" << -1;
    QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f" << -1;
}

void TestGridControl::characterKeysGoToTheWindow()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, code);

    auto grid = makeGrid(4, 4);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setFocus();
    grid->setRow(2);
    grid->setCol(2);
    grid->setText(QStringLiteral("123"));
    QList<int> codes;
    connect(grid.get(), &GridControl::keyPress, this, [&codes](int &k) {
        codes << k;
        k = 0; // the window consumes it
    });

    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(grid.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(grid.get(), &release);

    QCOMPARE(codes, code < 0 ? QList<int>() : QList<int>{code});
    // The grid never types into a cell nor opens an editor of its own.
    if (key != Qt::Key_Down)
        QCOMPARE(grid->text(), QStringLiteral("123"));
    QVERIFY(!grid->findChild<QLineEdit *>());
}

// The data window's Enter: in the last column go to column 1 and send
// "{DOWN}", otherwise send "{RIGHT}". Its handler runs inside the grid's
// key event, and the moves it makes must each be heard.
void TestGridControl::enterWalksRowsThroughTheKeyHandler()
{
    auto grid = makeGrid(4, 3); // data rows 1-3, columns 1-2
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    connect(grid.get(), &GridControl::keyPress, this, [&grid](int &key) {
        if (key != 13)
            return;
        key = 0;
        if (grid->col() == grid->cols() - 1) {
            grid->setCol(1);
            grid->moveDown();
        } else {
            grid->moveRight();
        }
    });
    QStringList visited;
    connect(grid.get(), &GridControl::rowColChange, this, [&] {
        visited << QStringLiteral("%1,%2").arg(grid->row()).arg(grid->col());
    });

    for (int i = 0; i < 6; ++i)
        QTest::keyClick(grid.get(), Qt::Key_Return);
    // Row 3 is the last: Enter in its last column goes back to column 1
    // and stays in the row.
    const QStringList expected = {"1,2", "1,1", "2,1", "2,2", "2,1", "3,1", "3,2", "3,1"};
    QCOMPARE(visited, expected);
    QCOMPARE(grid->row(), 3);
    QCOMPARE(grid->col(), 1);
}

void TestGridControl::mouseMovesTheCurrentCell()
{
    auto grid = makeGrid(6, 5);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    EventLog log(*grid);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(4, 3).center());
    QCOMPARE(grid->row(), 4);
    QCOMPARE(grid->col(), 3);
    QCOMPARE(grid->mouseRow(), 4);
    QCOMPARE(grid->mouseCol(), 3);
    QCOMPARE(log.lines, EventLog::move(1, 1, 4, 3) << QStringLiteral("click 4,3"));
    log.lines.clear();

    // A click on the row-number column picks the row's first data cell.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 0).center());
    QCOMPARE(grid->row(), 2);
    QCOMPARE(grid->col(), 1);
    QCOMPARE(grid->mouseRow(), 2);
    QCOMPARE(grid->mouseCol(), 0);
    log.lines.clear();

    // A click on the current cell is a click and no move.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
    QCOMPARE(log.lines, QStringList{QStringLiteral("click 2,1")});
    log.lines.clear();

    // Below the last row there is no cell: a click, no move.
    const QPoint below(grid->cellRect(5, 2).center().x(), grid->cellRect(5, 2).bottom() + 20);
    QVERIFY(below.y() < grid->viewport()->height());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(log.lines, QStringList{QStringLiteral("click 2,1")});
    QCOMPARE(grid->mouseRow(), -1);
}

void TestGridControl::doubleClickPicksTheColumn()
{
    auto grid = makeGrid(6, 5);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    EventLog log(*grid);

    // The events of the operator's double click: press, release, press,
    // double click, release. The first press has already made the cell
    // current, and the last release is no second click.
    const QPoint cell = grid->cellRect(3, 4).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(log.lines, EventLog::move(1, 1, 3, 4)
                            << QStringLiteral("click 3,4") << QStringLiteral("dblclick 3,4"));
    QVERIFY(!grid->findChild<QLineEdit *>());
    QCOMPARE(grid->textMatrix(3, 4), QStringLiteral("3,4"));
    log.lines.clear();

    // A double click on a column heading makes that column current, from
    // its first data row, before the handler runs.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(0, 2).center());
    QCOMPARE(log.lines, EventLog::move(3, 4, 1, 2) << QStringLiteral("dblclick 1,2"));
    QCOMPARE(grid->mouseRow(), 0);
    QCOMPARE(grid->mouseCol(), 2);
}

void TestGridControl::shrinkingMovesTheCurrentCell()
{
    auto grid = makeGrid(11, 10);
    grid->setRow(8);
    grid->setCol(9);
    EventLog log(*grid);

    grid->setRows(6);
    QCOMPARE(log.lines, EventLog::move(8, 9, 5, 9));
    log.lines.clear();
    grid->setCols(5);
    QCOMPARE(log.lines, EventLog::move(5, 9, 5, 4));
    log.lines.clear();
    // Growing keeps the current cell and the texts.
    grid->setRows(20);
    grid->setCols(10);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(grid->textMatrix(5, 4), QStringLiteral("5,4"));
    QCOMPARE(grid->textMatrix(19, 9), QString());

    // A grid of headings only (a measurement of no steps): the heading row
    // becomes current, no data cell can be reached, nothing breaks.
    grid->setRows(1);
    QCOMPARE(grid->row(), 0);
    QCOMPARE(grid->fixedRows(), 1);
    log.lines.clear();
    grid->setRow(1);
    grid->moveDown();
    QTest::keyClick(grid.get(), Qt::Key_Down);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(grid->row(), 0);

    // No rows at all: no current cell; filled again, the headings are kept
    // and the first data cell is current.
    grid->setRows(0);
    QCOMPARE(grid->row(), -1);
    QCOMPARE(grid->col(), -1);
    QCOMPARE(grid->text(), QString());
    grid->setText(QStringLiteral("x"));
    grid->moveRight();
    grid->setRows(4);
    QCOMPARE(grid->fixedRows(), 1);
    QCOMPARE(grid->row(), 1);
    QCOMPARE(grid->col(), 1);
    QVERIFY(grid->isFixedCell(0, 3));
}

// A window's grid is destroyed with the window, after the window's own part
// of it: an event raised then would run the window's handler on a window
// already half gone.
void TestGridControl::destroyingRaisesNoEvent_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("rows");
    QTest::newRow("hidden") << false << 6;
    QTest::newRow("shown") << true << 6;
    QTest::newRow("headings only") << true << 1;
}

void TestGridControl::destroyingRaisesNoEvent()
{
    QFETCH(bool, shown);
    QFETCH(int, rows);
    auto grid = makeGrid(rows, 4);
    grid->setRow(rows - 1);
    grid->setCol(2);
    if (shown) {
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }
    QStringList events;
    QObject handler; // outlives the grid, as a handler that is still there would
    const auto record = [&events](const char *what) {
        return [&events, what] { events << QLatin1String(what); };
    };
    connect(grid.get(), &GridControl::leaveCell, &handler, record("leave"));
    connect(grid.get(), &GridControl::enterCell, &handler, record("enter"));
    connect(grid.get(), &GridControl::rowColChange, &handler, record("change"));
    connect(grid.get(), &GridControl::click, &handler, record("click"));
    // Nor does it move or mark its current cell.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, &handler,
            record("current"));
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, &handler,
            record("mark"));
    grid.reset();
    QCOMPARE(events, QStringList());
}

void TestGridControl::sizesInTwips()
{
    auto grid = makeGrid(11, 10);
    // No heading wider than a column: each column is as wide as its twips.
    grid->clearCells();
    const int dpiX = grid->logicalDpiX();
    const int dpiY = grid->logicalDpiY();

    grid->setColWidthTwips(0, 350);
    for (int c = 1; c < grid->cols(); ++c)
        grid->setColWidthTwips(c, 900);
    QCOMPARE(grid->colWidthTwips(0), 350);
    QCOMPARE(grid->colWidthTwips(9), 900);
    QCOMPARE(grid->columnWidth(0), GridControl::twipsToPixels(350, dpiX));
    QCOMPARE(grid->columnWidth(5), GridControl::twipsToPixels(900, dpiX));

    // Rows keep the height asked for, and are drawn at least a line high.
    for (int r = 1; r < grid->rows(); ++r)
        grid->setRowHeightTwips(r, 200);
    QCOMPARE(grid->rowHeightTwips(7), 200);
    QVERIFY(grid->rowHeight(7) >= GridControl::twipsToPixels(200, dpiY));
    QVERIFY(grid->rowHeight(7) >= grid->fontMetrics().height());
    grid->setRowHeightTwips(3, 1440);
    QCOMPARE(grid->rowHeight(3), dpiY);

    // The heading row keeps the grid's own height, read back in twips.
    QCOMPARE(grid->rowHeightTwips(0), GridControl::pixelsToTwips(grid->rowHeight(0), dpiY));

    grid->setWidthTwips(7970);
    QCOMPARE(grid->widthTwips(), 7970);
    QCOMPARE(grid->width(), GridControl::twipsToPixels(7970, dpiX));

    QCOMPARE(GridControl::twipsToPixels(1440, 96), 96);
    QCOMPARE(GridControl::twipsToPixels(900, 96), 60);
    QCOMPARE(GridControl::pixelsToTwips(60, 96), 900);
}

// A heading or row number wider than its column, in the grid's font,
// widens the column to show it whole and the control by as much; the
// twips given stay as they were, and the column narrows again when the
// wide text goes.
void TestGridControl::headingsWidenTheirColumns_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::newRow("heading") << 0 << 3 << QStringLiteral("Displacement X (mm)");
    QTest::newRow("row number") << 7 << 0 << QStringLiteral("1234");
}

void TestGridControl::headingsWidenTheirColumns()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, text);
    auto grid = makeGrid(11, 6);
    grid->clearCells();
    const int dpiX = grid->logicalDpiX();
    grid->setColWidthTwips(0, 300);
    for (int c = 1; c < grid->cols(); ++c)
        grid->setColWidthTwips(c, 600);
    grid->setWidthTwips(300 + 5 * 600 + 420);
    const int given = GridControl::twipsToPixels(col == 0 ? 300 : 600, dpiX);
    const int control = grid->width();
    QCOMPARE(control, GridControl::twipsToPixels(3720, dpiX));
    // The text does not fit the width given.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid.get()) + 1;
    const int needs = int(std::ceil(QFontMetricsF(grid->font()).horizontalAdvance(text))) + 2 * margin + 1;
    QVERIFY(needs > given);

    grid->setTextMatrix(row, col, text);
    QCOMPARE(grid->columnWidth(col), needs);
    QCOMPARE(grid->colWidthTwips(col), col == 0 ? 300 : 600);
    QCOMPARE(grid->width(), control + needs - given);
    QCOMPARE(grid->widthTwips(), 3720);
    // A cell that is no heading widens nothing.
    grid->setTextMatrix(row + 1, col + 1, text + text);
    QCOMPARE(grid->columnWidth(col + 1), GridControl::twipsToPixels(600, dpiX));

    grid->setTextMatrix(row, col, QStringLiteral("1"));
    QCOMPARE(grid->columnWidth(col), given);
    QCOMPARE(grid->width(), control);
}

void TestGridControl::columnAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("left bottom") << 2 << "123" << int(Qt::AlignLeft | Qt::AlignBottom);
    QTest::newRow("left top") << 0 << "abc" << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("centre centre") << 4 << "abc" << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("right bottom") << 8 << "abc" << int(Qt::AlignRight | Qt::AlignBottom);
    QTest::newRow("general number") << 9 << "-12.5" << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("general text") << 9 << "        A1" << int(Qt::AlignLeft | Qt::AlignVCenter);
}

void TestGridControl::columnAlignment()
{
    QFETCH(int, alignment);
    QFETCH(QString, text);
    QFETCH(int, expected);

    auto grid = makeGrid(3, 4);
    QCOMPARE(grid->colAlignment(2), int(GridControl::AlignGeneral));
    grid->setColAlignment(2, alignment);
    QCOMPARE(grid->colAlignment(2), alignment);
    QCOMPARE(grid->colAlignment(3), int(GridControl::AlignGeneral));
    grid->setTextMatrix(1, 2, text);
    grid->setTextMatrix(0, 2, text);
    // The heading cell of the column follows the column's alignment too.
    QCOMPARE(int(grid->cellAlignment(1, 2)), expected);
    QCOMPARE(int(grid->cellAlignment(0, 2)), expected);

    // Values that are no alignment are refused.
    grid->setColAlignment(2, 10);
    grid->setColAlignment(2, -1);
    QCOMPARE(grid->colAlignment(2), alignment);
}

void TestGridControl::cellColours()
{
    auto grid = makeGrid(6, 5);
    const QColor white(255, 255, 255);
    const QColor yellow(255, 255, 0);

    // Painting goes to the current cell, as the control-sum check does it.
    grid->setRow(2);
    grid->setCol(3);
    grid->setCellBackColor(yellow);
    QCOMPARE(grid->cellBackColor(), yellow);
    QCOMPARE(grid->cellBackColor(2, 3), yellow);
    QCOMPARE(grid->cellBackColor(2, 4), white);
    QCOMPARE(grid->cellBackColor(0, 3), GridControl::fixedBackColor());
    QCOMPARE(grid->cellBackColor(2, 0), GridControl::fixedBackColor());

    // Moving on keeps the colour where it was put; painting white again
    // takes it away.
    grid->setRow(4);
    QCOMPARE(grid->cellBackColor(2, 3), yellow);
    QCOMPARE(grid->cellBackColor(), white);
    grid->setCellBackColor(2, 3, white);
    QCOMPARE(grid->cellBackColor(2, 3), white);

    grid->setCellForeColor(Qt::red);
    QCOMPARE(grid->cellForeColor(4, 3), QColor(Qt::red));
    QCOMPARE(grid->cellForeColor(4, 2), grid->palette().color(QPalette::Text));
    // Colours leave the texts alone.
    QCOMPARE(grid->textMatrix(2, 3), QStringLiteral("2,3"));
    QCOMPARE(grid->textMatrix(4, 3), QStringLiteral("4,3"));
}

// What the operator sees: grey headings, painted cells in their colour.
void TestGridControl::coloursAreDrawn()
{
    auto grid = makeGrid(6, 5);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setCellBackColor(3, 2, QColor(255, 255, 0));

    const QImage image = grid->viewport()->grab().toImage();
    auto colourAt = [&](int r, int c) {
        // Inside the cell, away from its text and its grid lines.
        const QRect rect = grid->cellRect(r, c);
        return QColor(image.pixel(rect.left() + 2, rect.top() + 2));
    };
    QCOMPARE(colourAt(0, 2), GridControl::fixedBackColor());
    QCOMPARE(colourAt(3, 0), GridControl::fixedBackColor());
    QCOMPARE(colourAt(3, 2), QColor(255, 255, 0));
    QCOMPARE(colourAt(4, 3), grid->palette().color(QPalette::Base));
}

namespace {
// What the operator sees of a strip of the grid.
QImage strip(GridControl &grid, const QRect &rect)
{
    return grid.grab(rect).toImage();
}
} // namespace

// A long survey scrolled to its last row: the heading row still names the
// columns, exactly as it did at the top, and the last row shows under it.
void TestGridControl::headingRowStaysInViewScrollingDown()
{
    auto grid = makeGrid(41, 10);
    for (int c = 0; c < 10; ++c)
        grid->setColWidthTwips(c, c == 0 ? 600 : 900);
    grid->setRowHeightTwips(40, 400);
    // Row 40 with its number as the whole survey shows it, unscrolled.
    const auto numberOf40 = [&grid] {
        const QRect cell = grid->cellRect(40, 0).translated(grid->viewport()->pos());
        return strip(*grid, cell);
    };
    grid->resize(700, 1400);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    // As the grid itself draws it under its bands.
    const QImage row40Number =
        grid->viewport()->grab(grid->cellRect(40, 0)).toImage();
    grid->resize(700, 220);
    QCoreApplication::processEvents();
    grid->setFocus();
    const QRect viewport = grid->viewport()->geometry();
    const QRect headings(viewport.left(), viewport.top(), viewport.width(), grid->rowHeight(0));
    const QRect data(viewport.left(), viewport.top() + grid->rowHeight(0) + 2, viewport.width(),
                     grid->rowHeight(1) * 3);
    const QImage headingsAtTop = strip(*grid, headings);
    const QImage dataAtTop = strip(*grid, data);

    QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->row(), 40);
    QCOMPARE(grid->col(), 9);
    QCoreApplication::processEvents();
    QVERIFY(strip(*grid, data) != dataAtTop); // the data scrolled
    QCOMPARE(strip(*grid, headings), headingsAtTop);
    // The last row is wholly in view, below the headings.
    const QRect last = grid->cellRect(40, 9);
    QVERIFY(last.top() >= grid->rowHeight(0));
    QVERIFY(last.bottom() < grid->viewport()->height());
    // Its number stands beside it, as unscrolled.
    QCOMPARE(numberOf40(), row40Number);

    // Back up, one row at a time: the row the cell moves to comes out from
    // under the headings.
    grid->setRow(40);
    for (int i = 0; i < 35; ++i)
        QTest::keyClick(grid.get(), Qt::Key_Up);
    QCOMPARE(grid->row(), 5);
    QVERIFY(grid->cellRect(5, 9).top() >= grid->rowHeight(0));
    QCOMPARE(strip(*grid, headings), headingsAtTop);
}

// A table wider than its window scrolled to its last column: the row
// numbers stay beside their rows.
void TestGridControl::rowNumbersStayInViewScrollingAcross()
{
    auto grid = makeGrid(8, 30);
    grid->resize(320, 300);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setFocus();
    const QRect viewport = grid->viewport()->geometry();
    const QRect numbers(viewport.left(), viewport.top(), grid->columnWidth(0),
                        grid->rowHeight(0) * 6);
    const QImage numbersAtLeft = strip(*grid, numbers);

    QTest::keyClick(grid.get(), Qt::Key_End);
    QCOMPARE(grid->col(), 29);
    QCoreApplication::processEvents();
    QCOMPARE(strip(*grid, numbers), numbersAtLeft);
    QVERIFY(grid->cellRect(1, 29).left() >= grid->columnWidth(0));
    QVERIFY(grid->cellRect(1, 29).right() < grid->viewport()->width());
}

// A heading seen on its band picks its column, scrolled or not.
void TestGridControl::clicksOnTheBandsReachTheHeadings()
{
    auto grid = makeGrid(41, 4);
    grid->resize(400, 200);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    grid->setRow(40);
    QCoreApplication::processEvents();
    const QRect heading = grid->cellRect(0, 2);
    QCOMPARE(heading.top(), 0);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, heading.center());
    QCOMPARE(grid->mouseRow(), 0);
    QCOMPARE(grid->mouseCol(), 2);
    QCOMPARE(grid->row(), 1);
    QCOMPARE(grid->col(), 2);
}

QLM_REGISTER_TEST(TestGridControl)
#include "tst_gridcontrol.moc"
