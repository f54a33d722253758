// The column offset: the value-to-add dialog on its own, and the double
// click on a column of the data window with its question.
#include "tst_dati_cam_fixture.h"

#include "common/programvalues.h"
#include "platform/modal.h"
#include "readings/dati_cam_grid.h"
#include "readings/frmsomma.h"

#include <QLabel>
#include <QPushButton>

using namespace camtest;

namespace {

// Answers the dialog when it opens: types the keys, then presses the button.
void answerDialog(const QString &keys, const QString &button, QString *caption = nullptr)
{
    // Registers a handler that the modal layer runs when a window named frmSomma opens. It records
    // the caption if asked, types the keys into txtVal and clicks the named button. A failing
    // QVERIFY only returns from the handler, but the test is still marked failed. The caption is
    // captured by pointer, so that string must outlive the dialog.
    ModalSeam::onOpen(QStringLiteral("frmSomma"), [=](QWidget *widget) {
        auto *d = qobject_cast<frmSomma *>(widget);
        QVERIFY(d);
        if (caption)
            *caption = d->windowTitle();
        QTest::keyClicks(d->txtVal, keys);
        QPushButton *b = d->findChild<QPushButton *>(button);
        QVERIFY(b);
        b->click();
    });
}

// Column 2 of a two-pass window with the spiral: A2, then B1, B2, spiral.
const QStringList kColumnA2{"12", "", "abc", "3.5"};

// A shown two-pass window with the spiral and four steps. Column 2 (A2) gets kColumnA2 and spiral
// column 5 gets 1.5 on each row. The current cell is left at row 3, column 1, so tests can see the
// double click move it.
dati_cam &offsetWindow(Archive &ar)
{
    dati_cam &w = ar.shownWindow(2, true, 4);
    for (int r = 1; r <= 4; ++r) {
        w.Grid1->setTextMatrix(r, 2, kColumnA2.at(r - 1));
        w.Grid1->setTextMatrix(r, 5, QStringLiteral("1.5"));
    }
    w.Grid1->setRow(3);
    w.Grid1->setCol(1);
    return w;
}

// Texts of one column from row 1 to the last, skipping heading row 0.
QStringList column(const GridControl *g, int col)
{
    QStringList t;
    for (int r = 1; r < g->rows(); ++r)
        t << g->textMatrix(r, col);
    return t;
}

} // namespace

class TestFrmSomma : public QObject {
    Q_OBJECT

private slots:
    void dialogValue_data();
    void dialogValue();
    void dialogRefusesEnterAndEsc();
    void addToColumnRules_data();
    void addToColumnRules();
    void offsetThroughDoubleClick();
    void noChangeWithoutYes_data();
    void noChangeWithoutYes();
    void spiralColumnKeepsDecimals();
    void sumOutOfRangeChangesNothing_data();
    void sumOutOfRangeChangesNothing();
};

void TestFrmSomma::dialogValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("piVal");
    QTest::addColumn<int>("beeps");

    // The box takes at most three digits after an optional leading minus. A fourth digit and a
    // minus inside are refused with one beep each, and each letter beeps, so a5b keeps 5 after two
    // beeps.
    QTest::newRow("999") << "999" << "999" << true << 999 << 0;
    QTest::newRow("-999") << "-999" << "-999" << true << -999 << 0;
    QTest::newRow("fourth digit") << "1234" << "123" << true << 123 << 1;
    QTest::newRow("minus inside") << "1-2" << "12" << true << 12 << 1;
    // An empty box and -0 both give 0. Cancel leaves piVal at 0 even though 42 was typed.
    QTest::newRow("empty") << "" << "" << true << 0 << 0;
    QTest::newRow("-0") << "-0" << "-0" << true << 0 << 0;
    QTest::newRow("letters") << "a5b" << "5" << true << 5 << 2;
    QTest::newRow("cancel") << "42" << "42" << false << 0 << 0;
}

void TestFrmSomma::dialogValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, boxAfter);
    QFETCH(bool, ok);
    QFETCH(int, piVal);
    QFETCH(int, beeps);

    TestProgramFolder tf;
    frmSomma d;
    // setPsCol builds the caption from the column heading passed in.
    d.setPsCol(QStringLiteral("B3"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Column : B3"));
    QCOMPARE(d.Label1->text(), QStringLiteral("Value to sum :"));
    answerDialog(typed, QLatin1String(ok ? "cmdOk" : "cmdAnnulla"));
    // execModal runs the dialog; the handler queued just before types the keys and ends the dialog
    // with the button.
    const int result = execModal(&d);
    QCOMPARE(result, ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(d.txtVal->text(), boxAfter);
    QCOMPARE(int(d.piVal()), piVal);
    QCOMPARE(MsgBoxSeam::beeps(), beeps);
    QLM_VERIFY_SEAMS();
}

void TestFrmSomma::dialogRefusesEnterAndEsc()
{
    TestProgramFolder tf;
    frmSomma d;
    ModalSeam::onOpen(QStringLiteral("frmSomma"), [](QWidget *widget) {
        auto *dlg = qobject_cast<frmSomma *>(widget);
        QTest::keyClicks(dlg->txtVal, QStringLiteral("7"));
        // Return and Esc in the box each beep once, giving the two beeps checked below; Esc on
        // either button adds none.
        QTest::keyClick(dlg->txtVal, Qt::Key_Return);
        QTest::keyClick(dlg->txtVal, Qt::Key_Escape);
        // Nor does Esc on a button: neither is the cancel button.
        for (QWidget *button : {static_cast<QWidget *>(dlg->cmdOk), static_cast<QWidget *>(dlg->cmdAnnulla)}) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Escape);
        }
        // Neither key ended the dialog; only the buttons (or closing it) do.
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->txtVal->text(), QStringLiteral("7"));
        QCOMPARE(MsgBoxSeam::beeps(), 2);
        // Closed by its title bar: nothing to add.
        dlg->close();
    });
    execModal(&d);
    // Closed without a button, the dialog leaves piVal at 0 however much was typed.
    QCOMPARE(int(d.piVal()), 0);
    QLM_VERIFY_SEAMS();
}

void TestFrmSomma::addToColumnRules_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("spiral");
    QTest::addColumn<QStringList>("expected"); // empty: refused
    QTest::addColumn<int>("refusedRow");

    // Each cell is read as in the save. 12-5 gives 7, blank and abc read as 0 and give -5, and 3.5
    // rounds to 4 and gives -1.
    QTest::newRow("readings") << kColumnA2 << -5 << false << QStringList{"7", "-5", "-5", "-1"}
                              << 0;
    // Rounding comes before the sum: 2.5 rounds to 2 and -2.5 to -2, so adding 1 gives 3 and -1.
    QTest::newRow("halves to even") << QStringList{"2.5", "-2.5", "0"} << 1 << false
                                    << QStringList{"3", "-1", "1"} << 0;
    QTest::newRow("zero result") << QStringList{"5"} << -5 << false << QStringList{"0"} << 0;
    QTest::newRow("upper bound") << QStringList{"32760"} << 7 << false << QStringList{"32767"}
                                 << 0;
    // 32760+8 is 32768, one past the top, so the second cell refuses the whole column. The
    // reported row counts from 1 within the list, and texts stay empty.
    QTest::newRow("beyond upper") << QStringList{"1", "32760"} << 8 << false << QStringList{}
                                  << 2;
    QTest::newRow("beyond lower") << QStringList{"-32768"} << -1 << false << QStringList{} << 1;
    // Only the result is checked against the range: 33000 is out of range itself, but 33000-999
    // gives 32001 and is accepted.
    QTest::newRow("back into range") << QStringList{"33000"} << -999 << false
                                     << QStringList{"32001"} << 0;
    // Spiral cells keep their decimals instead of rounding: -0.25+2 gives 1.75, and a blank gives
    // 2.
    QTest::newRow("spiral") << QStringList{"1.5", "", "-0.25"} << 2 << true
                            << QStringList{"3.5", "2", "1.75"} << 0;
    QTest::newRow("spiral to zero") << QStringList{"2"} << -2 << true << QStringList{"0"} << 0;
}

void TestFrmSomma::addToColumnRules()
{
    QFETCH(QStringList, cells);
    QFETCH(int, value);
    QFETCH(bool, spiral);
    QFETCH(QStringList, expected);
    QFETCH(int, refusedRow);

    const ColumnSum outcome = addToColumn(cells, value, spiral);
    if (refusedRow) {
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.row, refusedRow);
        QVERIFY(outcome.texts.isEmpty());
    } else {
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.texts, expected);
    }
}

void TestFrmSomma::offsetThroughDoubleClick()
{
    Archive ar;
    dati_cam &w = offsetWindow(ar);
    QString caption;
    // The double click on row 3 of column 2 opens the dialog on that column, types -5 and accepts.
    // The question then confirms the value before anything changes.
    answerDialog(QStringLiteral("-5"), QStringLiteral("cmdOk"), &caption);
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Value to add: -5?"));
    doubleClickCell(w.Grid1, 3, 2);

    QCOMPARE(caption, QStringLiteral("Column : A2"));
    QCOMPARE(column(w.Grid1, 2), (QStringList{"7", "-5", "-5", "-1"}));
    // Only that column changed.
    QCOMPARE(column(w.Grid1, 5), QStringList(4, QStringLiteral("1.5")));
    // After the sum the current cell is row 1 of the column, and the mis editor shows that cell's
    // new value, 7.
    QCOMPARE(w.Grid1->row(), 1);
    QCOMPARE(w.Grid1->col(), 2);
    QCOMPARE(w.mis->text(), QStringLiteral("7"));
    const MsgBoxSeam::Shown q = MsgBoxSeam::shown().first();
    QCOMPARE(q.text, QStringLiteral("Value to add: -5?"));
    QCOMPARE(q.style, vb::vbYesNo | vb::vbQuestion);
    QCOMPARE(q.title, applicationTitle());
    // The answer to the question is also kept in the program's shared values as RispostaMsg.
    QCOMPARE(int(prog().RispostaMsg), int(vb::vbYes));
    // The offset is an edit of the grid, not of the file.
    QVERIFY(w.hasUnsavedEdits());
    QLM_VERIFY_SEAMS();
}

void TestFrmSomma::noChangeWithoutYes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("asked");

    QTest::newRow("cancel") << "5" << "cmdAnnulla" << false;
    // Cancel, or a value that reads as 0, ends without asking. Only a nonzero value brings the
    // question, and No to it changes nothing.
    QTest::newRow("ok, empty") << "" << "cmdOk" << false;
    QTest::newRow("ok, 0") << "0" << "cmdOk" << false;
    QTest::newRow("ok, -0") << "-0" << "cmdOk" << false;
    QTest::newRow("answered No") << "5" << "cmdOk" << true;
}

void TestFrmSomma::noChangeWithoutYes()
{
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(bool, asked);

    Archive ar;
    dati_cam &w = offsetWindow(ar);
    answerDialog(typed, button);
    if (asked)
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Value to add: 5?"));
    // The double click is on row 2, yet row 1 becomes current and mis shows its text, 12.
    doubleClickCell(w.Grid1, 2, 2);
    QCOMPARE(column(w.Grid1, 2), kColumnA2);
    QCOMPARE(MsgBoxSeam::shown().size(), asked ? 1 : 0);
    // Row 1 of the column is current whatever the dialog ended with.
    QCOMPARE(w.Grid1->row(), 1);
    QCOMPARE(w.Grid1->col(), 2);
    QCOMPARE(w.mis->text(), QStringLiteral("12"));
    QLM_VERIFY_SEAMS();
}

void TestFrmSomma::spiralColumnKeepsDecimals()
{
    Archive ar;
    dati_cam &w = offsetWindow(ar);
    answerDialog(QStringLiteral("2"), QStringLiteral("cmdOk"));
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Value to add: 2?"));
    // Column 5 is the spiral: 1.5+2 gives 3.5 on every row, with the decimal kept.
    doubleClickCell(w.Grid1, 1, 5);
    QCOMPARE(column(w.Grid1, 5), QStringList(4, QStringLiteral("3.5")));
    QLM_VERIFY_SEAMS();
}

void TestFrmSomma::sumOutOfRangeChangesNothing_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("said");
    // 32760+10 is 32770 on row 4. The exclamation box names the row, the column and the result,
    // and no cell of the column changes, not even rows 1 to 3, which would fit.
    QTest::newRow("just beyond") << "32760" << "Row 4 of column A2 would become 32770";
    // Numbers no integer holds, as an import may bring them.
    QTest::newRow("huge") << "1E300" << "Row 4 of column A2 would become 1e+300";
    // 1E400 is beyond a double and is shown as inf; 1E300 is shown as 1e+300.
    QTest::newRow("beyond a double") << "1E400" << "Row 4 of column A2 would become inf";
}

void TestFrmSomma::sumOutOfRangeChangesNothing()
{
    QFETCH(QString, cell);
    QFETCH(QString, said);
    Archive ar;
    dati_cam &w = offsetWindow(ar);
    w.Grid1->setTextMatrix(4, 2, cell);
    const QStringList before = column(w.Grid1, 2);
    answerDialog(QStringLiteral("10"), QStringLiteral("cmdOk"));
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Value to add: 10?"));
    MsgBoxSeam::answer(vb::vbOK, said);
    doubleClickCell(w.Grid1, 1, 2);
    QCOMPARE(column(w.Grid1, 2), before);
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbExclamation));
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestFrmSomma)
#include "tst_frmsomma.moc"
