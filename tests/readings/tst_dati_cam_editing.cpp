// Editing the readings grid through the real grid and edit box, offscreen:
// the first key on a cell, Esc, Enter, and the key filter of each column.
#include "tst_dati_cam_fixture.h"

using namespace camtest;

class TestDatiCamEditing : public QObject {
    Q_OBJECT

private slots:
    void firstKeyOnCell_data();
    void firstKeyOnCell();
    void escInEditBoxRestores();
    void enterMovesOn_data();
    void enterMovesOn();
    void enterInEditBoxReturnsToGrid();
    void editBoxMirrorsCurrentCell();
    void typingAtOpeningEditsInPlace();
    void keyFilterPerColumn_data();
    void keyFilterPerColumn();
};

namespace {

// A one-pass window with the spiral: columns A1, B1 and the spiral; every
// cell of row r holds 123 (readings) and r.5 (spiral).
dati_cam &editWindow(Archive &ar, int steps = 4)
{
    QByteArray bytes;
    for (int n = 1; n <= steps; ++n)
        bytes += record({123, 0, 0, 0, 123, 0, 0, 0}, float(n) + 0.5f);
    ar.writeReadings(bytes);
    return ar.shownWindow(1, true, steps);
}

void typeInGrid(dati_cam &w, Qt::Key key, const QString &text = QString())
{
    w.Grid1->setFocus();
    QTest::keyClick(w.Grid1, key, Qt::NoModifier);
    Q_UNUSED(text);
}

} // namespace

void TestDatiCamEditing::firstKeyOnCell_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("cellAfter");
    QTest::addColumn<bool>("beeps");

    QTest::newRow("digit") << int(Qt::Key_7) << "7" << false;
    QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << false;
    QTest::newRow("letter") << int(Qt::Key_X) << "" << true;
    QTest::newRow("point") << int(Qt::Key_Period) << "" << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << "" << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "" << false;
}

void TestDatiCamEditing::firstKeyOnCell()
{
    QFETCH(int, key);
    QFETCH(QString, cellAfter);
    QFETCH(bool, beeps);

    Archive ar;
    dati_cam &w = editWindow(ar);
    w.Grid1->setRow(2);
    w.Grid1->setCol(2);
    QCOMPARE(w.mis->text(), QStringLiteral("123"));
    typeInGrid(w, Qt::Key(key));

    QCOMPARE(w.Grid1->textMatrix(2, 2), cellAfter);
    QCOMPARE(w.mis->text(), cellAfter);
    QCOMPARE(w.mis->cursorPosition(), int(cellAfter.size()));
    QCOMPARE(MsgBoxSeam::beeps(), beeps ? 1 : 0);
    QVERIFY(w.mis->hasFocus());
    // The current cell did not move.
    QCOMPARE(w.Grid1->row(), 2);
    QCOMPARE(w.Grid1->col(), 2);
    QLM_VERIFY_SEAMS();
}

void TestDatiCamEditing::escInEditBoxRestores()
{
    Archive ar;
    dati_cam &w = editWindow(ar);
    w.Grid1->setRow(3);
    w.Grid1->setCol(1);
    typeInGrid(w, Qt::Key_X); // beeps, empties the cell
    QTest::keyClicks(w.mis, QStringLiteral("45"));
    QCOMPARE(w.Grid1->textMatrix(3, 1), QStringLiteral("45"));
    QTest::keyClick(w.mis, Qt::Key_Escape);
    QCOMPARE(w.mis->text(), QStringLiteral("123"));
    QCOMPARE(w.Grid1->textMatrix(3, 1), QStringLiteral("123"));
    QVERIFY(w.mis->hasFocus());
    // Esc stays in the edit box: the window is still open.
    QVERIFY(w.isVisible());
    QLM_VERIFY_SEAMS();
}

void TestDatiCamEditing::enterMovesOn_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<int>("colAfter");

    QTest::newRow("along the row") << 2 << 1 << 2 << 2;
    QTest::newRow("last column, row 3") << 3 << 3 << 4 << 1;
    QTest::newRow("last column, last row") << 4 << 3 << 4 << 1;
}

void TestDatiCamEditing::enterMovesOn()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, rowAfter);
    QFETCH(int, colAfter);

    Archive ar;
    dati_cam &w = editWindow(ar, 4);
    w.Grid1->setRow(row);
    w.Grid1->setCol(col);
    typeInGrid(w, Qt::Key_Return);
    QCOMPARE(w.Grid1->row(), rowAfter);
    QCOMPARE(w.Grid1->col(), colAfter);
    // The edit box follows the current cell; nothing was edited.
    QCOMPARE(w.mis->text(), w.Grid1->textMatrix(rowAfter, colAfter));
    QVERIFY(!w.hasUnsavedEdits());
    QCOMPARE(MsgBoxSeam::beeps(), 0);
    QVERIFY(w.isVisible());
    QLM_VERIFY_SEAMS();
}

void TestDatiCamEditing::enterInEditBoxReturnsToGrid()
{
    Archive ar;
    dati_cam &w = editWindow(ar, 4);
    w.Grid1->setRow(3);
    w.Grid1->setCol(3);
    typeInGrid(w, Qt::Key_2);
    QTest::keyClick(w.mis, Qt::Key_Period);
    QTest::keyClick(w.mis, Qt::Key_5);
    QTest::keyClick(w.mis, Qt::Key_Return);
    QCOMPARE(w.Grid1->textMatrix(3, 3), QStringLiteral("2.5"));
    QCOMPARE(w.Grid1->row(), 4);
    QCOMPARE(w.Grid1->col(), 1);
    QVERIFY(w.Grid1->hasFocus());
    QCOMPARE(w.mis->text(), QStringLiteral("123"));
    QVERIFY(w.hasUnsavedEdits());
    QLM_VERIFY_SEAMS();
}

void TestDatiCamEditing::editBoxMirrorsCurrentCell()
{
    Archive ar;
    dati_cam &w = editWindow(ar, 4);
    // Arrow keys, the program and the mouse all move the edit box along.
    w.Grid1->setFocus();
    QTest::keyClick(w.Grid1, Qt::Key_Right);
    QTest::keyClick(w.Grid1, Qt::Key_Right);
    QCOMPARE(w.mis->text(), QStringLiteral("1.5"));
    w.Grid1->setRow(4);
    QCOMPARE(w.mis->text(), QStringLiteral("4.5"));
    const QRect cell = w.Grid1->cellRect(2, 1);
    QVERIFY(cell.isValid());
    QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(w.Grid1->row(), 2);
    QCOMPARE(w.Grid1->col(), 1);
    QCOMPARE(w.mis->text(), QStringLiteral("123"));
    // And the cell follows the edit box.
    w.mis->setText(QStringLiteral("-77"));
    QCOMPARE(w.Grid1->textMatrix(2, 1), QStringLiteral("-77"));
    QLM_VERIFY_SEAMS();
}

void TestDatiCamEditing::typingAtOpeningEditsInPlace()
{
    Archive ar;
    dati_cam &w = editWindow(ar, 2);
    // The edit box has the focus and row 1, column 1: keys go on the end of
    // the cell's text, and Esc puts back the remembered text, still empty.
    QVERIFY(w.mis->hasFocus());
    QTest::keyClick(w.mis, Qt::Key_End);
    QTest::keyClick(w.mis, Qt::Key_4);
    QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("1234"));
    QTest::keyClick(w.mis, Qt::Key_Escape);
    QCOMPARE(w.Grid1->textMatrix(1, 1), QString());
    QCOMPARE(w.mis->text(), QString());
    QLM_VERIFY_SEAMS();
}

// Keys typed one by one into a cell of the given column, starting from the
// grid (the first key) and going on in the edit box.
void TestDatiCamEditing::keyFilterPerColumn_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cellAfter");
    QTest::addColumn<int>("beeps");

    QTest::newRow("reading: four digits") << 1 << "98765" << "9876" << 1;
    QTest::newRow("reading: sign and four digits") << 2 << "-12345" << "-1234" << 1;
    QTest::newRow("reading: no point or comma") << 1 << "12.,3" << "123" << 2;
    QTest::newRow("reading: minus only at the start") << 1 << "1-2" << "12" << 1;
    QTest::newRow("spiral: -12.5") << 3 << "-12.5" << "-12.5" << 0;
    QTest::newRow("spiral: second point") << 3 << "1.2.3" << "1.2" << 2;
    QTest::newRow("spiral: second decimal") << 3 << "3.25" << "3.2" << 1;
    QTest::newRow("spiral: comma becomes point") << 3 << "7,5" << "7.5" << 0;
    QTest::newRow("spiral: point first") << 3 << ".5" << "5" << 1;
    QTest::newRow("spiral: fifth integer digit") << 3 << "123456" << "1234" << 2;
}

void TestDatiCamEditing::keyFilterPerColumn()
{
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(QString, cellAfter);
    QFETCH(int, beeps);

    Archive ar;
    dati_cam &w = editWindow(ar, 2);
    w.Grid1->setRow(2);
    w.Grid1->setCol(col);
    w.Grid1->setFocus();
    QTest::keyClicks(w.Grid1, typed.left(1));
    QTest::keyClicks(w.mis, typed.mid(1));
    QCOMPARE(w.Grid1->textMatrix(2, col), cellAfter);
    QCOMPARE(w.mis->text(), cellAfter);
    QCOMPARE(MsgBoxSeam::beeps(), beeps);
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestDatiCamEditing)
#include "tst_dati_cam_editing.moc"
