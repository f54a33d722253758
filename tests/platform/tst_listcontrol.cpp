// The list control as the archive window uses it for its zones, pipes and
// measurements: the current line moves with the mouse, the keys and the
// program, each move raising its signal once with the line already
// current; a double-click names its line; a refill lets the current line
// go; a line put in or taken out keeps the current line; typing the start
// of a line finds it; one line at most is selected; the signals keep still
// under a QSignalBlocker.
#include "testmain.h"

#include "platform/listcontrol.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>

#include <memory>

namespace {

const QStringList kLines = {"Alpha", "Beta",  "Bravo", "charlie", "Delta",
                            "Echo",  "Foxtrot", "Golf", "Hotel",   "India"};

// Every signal of the list, as a handler reads the list when it comes:
// "row <row> <current text>" and "double <row> <current row>".
struct SignalLog {
    QStringList lines;
    // Whether every currentRowChanged came with its row already current.
    bool rowIsCurrent = true;
    explicit SignalLog(ListControl &list)
    {
        QObject::connect(&list, &ListControl::currentRowChanged, [this, &list](int row) {
            lines << QStringLiteral("row %1 %2").arg(row).arg(list.currentText());
            rowIsCurrent = rowIsCurrent && row == list.currentRow();
        });
        QObject::connect(&list, &ListControl::rowDoubleClicked, [this, &list](int row) {
            lines << QStringLiteral("double %1 %2").arg(row).arg(list.currentRow());
        });
    }
    QStringList take() { return std::exchange(lines, {}); }
};

// The rows a list shows selected.
QList<int> selectedRows(const ListControl &list)
{
    QList<int> rows;
    for (const QModelIndex &index : list.selectionModel()->selectedIndexes())
        rows << index.row();
    return rows;
}

// A list of kLines without a frame or scroll bars, its viewport exactly
// four lines high, shown on the screen with `current` the current line.
std::unique_ptr<ListControl> fourLinesHigh(int current)
{
    auto list = std::make_unique<ListControl>();
    list->setObjectName(QStringLiteral("List3"));
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItems(kLines);
    list->resize(200, 100);
    list->show();
    QApplication::setActiveWindow(list.get());
    list->activateWindow();
    if (!QTest::qWaitForWindowActive(list.get()))
        qFatal("the list did not come on show");
    const int height = list->rowRect(0).height();
    list->setFixedSize(200, 4 * height);
    QCoreApplication::processEvents();
    list->setCurrentRow(current);
    return list;
}

} // namespace

class TestListControl : public QObject {
    Q_OBJECT

private slots:
    void readsItsLines();
    void clickMakesTheRowCurrent();
    void keysMoveTheCurrentRow_data();
    void keysMoveTheCurrentRow();
    void programMovesTheCurrentRow_data();
    void programMovesTheCurrentRow();
    void doubleClickNamesTheRow();
    void refillLetsTheCurrentRowGo_data();
    void refillLetsTheCurrentRowGo();
    void insertAndRemoveKeepTheCurrentLine_data();
    void insertAndRemoveKeepTheCurrentLine();
    void typingFindsALine_data();
    void typingFindsALine();
    void oneRowSelectedAtMost();
    void rowsAreOneHigh();
    void signalBlockerSilencesTheList();
};

void TestListControl::readsItsLines()
{
    ListControl list;
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.currentRow(), -1);
    list.setItems({"Beta", "ALPHA", "alpha", "Beta"});
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.items(), (QStringList{"Beta", "ALPHA", "alpha", "Beta"}));
    QCOMPARE(list.text(1), QStringLiteral("ALPHA"));
    QCOMPARE(list.text(-1), QString());
    QCOMPARE(list.text(4), QString());
    // The first line of the text, in the letter case rule asked for.
    QCOMPARE(list.findRow(QStringLiteral("Beta")), 0);
    QCOMPARE(list.findRow(QStringLiteral("alpha")), 2);
    QCOMPARE(list.findRow(QStringLiteral("alpha"), Qt::CaseInsensitive), 1);
    QCOMPARE(list.findRow(QStringLiteral("Alp")), -1);
    QCOMPARE(list.findRow(QString()), -1);
    QCOMPARE(list.rowRect(4), QRect());
    QCOMPARE(list.currentText(), QString());
}

void TestListControl::clickMakesTheRowCurrent()
{
    auto list = fourLinesHigh(0);
    SignalLog log(*list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
    QCOMPARE(log.take(), QStringList{"row 2 Bravo"});
    QCOMPARE(selectedRows(*list), QList<int>{2});
    // A click on the current line moves nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
    QCOMPARE(log.take(), QStringList());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(3).center());
    QCOMPARE(log.take(), QStringList{"row 3 charlie"});
    QCOMPARE(selectedRows(*list), QList<int>{3});
    QVERIFY(log.rowIsCurrent);
}

void TestListControl::keysMoveTheCurrentRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to"); // -1: the current line stays, no signal

    // Ten lines, four on show.
    QTest::newRow("Down") << 4 << int(Qt::Key_Down) << 5;
    QTest::newRow("Up") << 4 << int(Qt::Key_Up) << 3;
    QTest::newRow("Down on the last line") << 9 << int(Qt::Key_Down) << -1;
    QTest::newRow("Up on the first line") << 0 << int(Qt::Key_Up) << -1;
    QTest::newRow("Home") << 6 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 2 << int(Qt::Key_End) << 9;
    QTest::newRow("End on the last line") << 9 << int(Qt::Key_End) << -1;
    // A page on from the first line of four on show: the line at the
    // bottom of the page.
    QTest::newRow("PageDown") << 0 << int(Qt::Key_PageDown) << 3;
    QTest::newRow("PageDown near the end") << 8 << int(Qt::Key_PageDown) << 9;
    QTest::newRow("PageUp near the start") << 1 << int(Qt::Key_PageUp) << 0;
}

void TestListControl::keysMoveTheCurrentRow()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    auto list = fourLinesHigh(from);
    QCOMPARE(list->currentRow(), from);
    SignalLog log(*list);
    QTest::keyClick(list.get(), Qt::Key(key));
    if (to < 0) {
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(list->currentRow(), from);
    } else {
        QCOMPARE(log.take(), QStringList{QStringLiteral("row %1 %2").arg(to).arg(kLines.at(to))});
        QCOMPARE(selectedRows(*list), QList<int>{to});
    }
    QVERIFY(log.rowIsCurrent);
}

void TestListControl::programMovesTheCurrentRow_data()
{
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<int>("current");

    // From the second line, "Beta".
    QTest::newRow("another line") << 4 << QStringList{"row 4 Delta"} << 4;
    QTest::newRow("the current line") << 1 << QStringList() << 1;
    QTest::newRow("none") << -1 << QStringList{"row -1 "} << -1;
    QTest::newRow("past the end") << 10 << QStringList{"row -1 "} << -1;
    QTest::newRow("below -1") << -5 << QStringList{"row -1 "} << -1;
}

void TestListControl::programMovesTheCurrentRow()
{
    QFETCH(int, to);
    QFETCH(QStringList, heard);
    QFETCH(int, current);
    auto list = fourLinesHigh(1);
    SignalLog log(*list);
    list->setCurrentRow(to);
    QCOMPARE(log.take(), heard);
    QCOMPARE(list->currentRow(), current);
    QCOMPARE(selectedRows(*list), current < 0 ? QList<int>() : QList<int>{current});
    QCOMPARE(list->currentText(), current < 0 ? QString() : kLines.at(current));
    QVERIFY(log.rowIsCurrent);
}

void TestListControl::doubleClickNamesTheRow()
{
    auto list = fourLinesHigh(0);
    SignalLog log(*list);
    // As the mouse sends it: a click, then the double click.
    const QPoint at = list->rowRect(3).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(log.take(), (QStringList{"row 3 charlie", "double 3 3"}));
    // The lines are shown, never edited: neither the double-click nor F2
    // nor typing opens the line for editing.
    QTest::keyClick(list.get(), Qt::Key_F2);
    QTest::keyClicks(list.get(), QStringLiteral("zz"));
    QTest::keyClick(list.get(), Qt::Key_Return);
    QVERIFY(list->findChildren<QLineEdit *>().isEmpty());
    QCOMPARE(list->items(), kLines);

    // Below the last line, where no line is.
    list->setItems({QStringLiteral("Alpha")});
    list->setCurrentRow(0);
    log.take();
    const QPoint below = list->rowRect(0).center() + QPoint(0, 2 * list->rowRect(0).height());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    QVERIFY2(!log.lines.join(' ').contains(QLatin1String("double")), qPrintable(log.lines.join(" | ")));
}

void TestListControl::refillLetsTheCurrentRowGo_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("refill"); // {"clear"}: cleared
    QTest::addColumn<QStringList>("heard");

    const QStringList shorter{"Zulu", "Yankee"};
    QTest::newRow("new lines") << 4 << shorter << QStringList{"row -1 "};
    QTest::newRow("the same lines") << 4 << kLines << QStringList{"row -1 "};
    QTest::newRow("cleared") << 4 << QStringList{"clear"} << QStringList{"row -1 "};
    QTest::newRow("none current") << -1 << shorter << QStringList();
}

void TestListControl::refillLetsTheCurrentRowGo()
{
    QFETCH(int, current);
    QFETCH(QStringList, refill);
    QFETCH(QStringList, heard);
    auto list = fourLinesHigh(current);
    SignalLog log(*list);
    const bool clear = refill == QStringList{"clear"};
    if (clear)
        list->clear();
    else
        list->setItems(refill);
    QCOMPARE(log.take(), heard);
    QCOMPARE(list->items(), clear ? QStringList() : refill);
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(list->currentText(), QString());
    QCOMPARE(selectedRows(*list), QList<int>());
    QVERIFY(log.rowIsCurrent);
    if (clear)
        return;
    // Nothing of the old current line is kept: the first key starts at the
    // first line.
    QTest::keyClick(list.get(), Qt::Key_Down);
    QCOMPARE(log.take(), QStringList{"row 0 " + refill.first()});
}

void TestListControl::insertAndRemoveKeepTheCurrentLine_data()
{
    QTest::addColumn<QString>("change"); // "+<row>" puts "New" before row, "-<row>" removes it
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("current");

    // Five lines, "Bravo" current in the third.
    const QStringList five{"Alpha", "Beta", "Bravo", "charlie", "Delta"};
    QTest::newRow("put first") << "+0" << QStringList{"New", "Alpha", "Beta", "Bravo", "charlie", "Delta"} << 3;
    QTest::newRow("put before the current") << "+2" << QStringList{"Alpha", "Beta", "New", "Bravo", "charlie", "Delta"} << 3;
    QTest::newRow("put after the current") << "+3" << QStringList{"Alpha", "Beta", "Bravo", "New", "charlie", "Delta"} << 2;
    QTest::newRow("put last") << "+5" << QStringList{"Alpha", "Beta", "Bravo", "charlie", "Delta", "New"} << 2;
    QTest::newRow("put past the end") << "+9" << QStringList{"Alpha", "Beta", "Bravo", "charlie", "Delta", "New"} << 2;
    QTest::newRow("put before the start") << "+-1" << QStringList{"New", "Alpha", "Beta", "Bravo", "charlie", "Delta"} << 3;
    QTest::newRow("remove the first") << "-0" << QStringList{"Beta", "Bravo", "charlie", "Delta"} << 1;
    QTest::newRow("remove the one before") << "-1" << QStringList{"Alpha", "Bravo", "charlie", "Delta"} << 1;
    QTest::newRow("remove the one after") << "-3" << QStringList{"Alpha", "Beta", "Bravo", "Delta"} << 2;
    QTest::newRow("remove the last") << "-4" << QStringList{"Alpha", "Beta", "Bravo", "charlie"} << 2;
    QTest::newRow("remove past the end") << "-5" << five << 2;
    QTest::newRow("remove before the start") << "--1" << five << 2;
}

void TestListControl::insertAndRemoveKeepTheCurrentLine()
{
    QFETCH(QString, change);
    QFETCH(QStringList, lines);
    QFETCH(int, current);
    ListControl list;
    list.setItems({"Alpha", "Beta", "Bravo", "charlie", "Delta"});
    list.setCurrentRow(2);
    SignalLog log(list);
    const int row = change.mid(1).toInt();
    if (change.startsWith('+'))
        list.insertItem(row, QStringLiteral("New"));
    else
        list.removeItem(row);
    QCOMPARE(list.items(), lines);
    QCOMPARE(list.count(), lines.size());
    QCOMPARE(list.currentRow(), current);
    QCOMPARE(list.currentText(), QStringLiteral("Bravo"));
    QCOMPARE(selectedRows(list), QList<int>{current});
    // The current line is the same line: no move to tell.
    QCOMPARE(log.take(), QStringList());
}

void TestListControl::typingFindsALine_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("to"); // -1: the current line stays, no signal

    // kLines: Alpha Beta Bravo charlie Delta Echo Foxtrot Golf Hotel India.
    QTest::newRow("a first letter") << 0 << "d" << 4;
    QTest::newRow("two letters") << 0 << "br" << 2;
    QTest::newRow("letter case aside") << 0 << "CH" << 3;
    QTest::newRow("the next line of the letter") << 1 << "b" << 2;
    QTest::newRow("a start no line has") << 0 << "bz" << 1;
    QTest::newRow("round to the first of the letter") << 2 << "b" << 1;
    QTest::newRow("a whole line") << 0 << "golf" << 7;
    QTest::newRow("no line starts so") << 0 << "x" << -1;
}

void TestListControl::typingFindsALine()
{
    QFETCH(int, from);
    QFETCH(QString, typed);
    QFETCH(int, to);
    // The letters count as one search however slowly a loaded machine
    // delivers them.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(3600 * 1000);
    auto list = fourLinesHigh(from);
    SignalLog log(*list);
    QTest::keyClicks(list.get(), typed);
    QApplication::setKeyboardInputInterval(interval);
    const int now = to < 0 ? from : to;
    QCOMPARE(list->currentRow(), now);
    QCOMPARE(list->currentText(), kLines.at(now));
    QCOMPARE(selectedRows(*list), QList<int>{now});
    if (to < 0)
        QCOMPARE(log.take(), QStringList());
    else
        QCOMPARE(log.lines.last(), QStringLiteral("row %1 %2").arg(to).arg(kLines.at(to)));
    QVERIFY(log.rowIsCurrent);
}

void TestListControl::oneRowSelectedAtMost()
{
    auto list = fourLinesHigh(0);
    QCOMPARE(selectedRows(*list), QList<int>{0});
    // Ctrl and Shift, which widen a selection in other lists, move the one
    // selected line here.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->rowRect(2).center());
    QCOMPARE(selectedRows(*list), QList<int>{2});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, list->rowRect(3).center());
    QCOMPARE(selectedRows(*list), QList<int>{3});
    QTest::keyClick(list.get(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(selectedRows(*list), QList<int>{2});
    QTest::keyClick(list.get(), Qt::Key_A, Qt::ControlModifier);
    list->selectAll();
    QCOMPARE(selectedRows(*list), QList<int>{2});
    QCOMPARE(list->currentRow(), 2);
}

void TestListControl::rowsAreOneHigh()
{
    ListControl list;
    // An empty line and a line of other letters are as high as the first.
    list.setItems({"00000000", QString(), "gjpqy ÀÉ", "00000003"});
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const int height = list.rowRect(0).height();
    QVERIFY(height > 0);
    for (int row = 0; row < list.count(); ++row) {
        QCOMPARE(list.rowRect(row).height(), height);
        QCOMPARE(list.rowRect(row).top(), row * height);
    }
    QVERIFY(list.uniformItemSizes());
}

void TestListControl::signalBlockerSilencesTheList()
{
    auto list = fourLinesHigh(0);
    SignalLog log(*list);
    {
        const QSignalBlocker block(list.get());
        list->setCurrentRow(2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(3).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(3).center());
        QTest::keyClick(list.get(), Qt::Key_Down);
        QCOMPARE(list->currentRow(), 4);
        list->setItems({"Zulu", "Yankee"});
        list->setCurrentRow(1);
    }
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(list->currentText(), QStringLiteral("Yankee"));
    // Heard again once the blocker is gone.
    list->setCurrentRow(0);
    QCOMPARE(log.take(), QStringList{"row 0 Zulu"});
}

QLM_REGISTER_TEST(TestListControl)
#include "tst_listcontrol.moc"
