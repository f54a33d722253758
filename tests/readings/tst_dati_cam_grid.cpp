// The data window's grid rules without the window: the step count of the
// archive's box, the index key, the check before a save, the spiral text.
#include "testmain.h"

#include "archive/misuracorrente.h"
#include "archive/recordq28.h"
#include "readings/dati_cam_grid.h"

#include <QTest>

class TestDatiCamGrid : public QObject {
    Q_OBJECT

private slots:
    void stepCount_data();
    void stepCount();
    void indexKey_data();
    void indexKey();
    void firstCellThatCannotBeStored_data();
    void firstCellThatCannotBeStored();
    void spiralText_data();
    void spiralText();
};

void TestDatiCamGrid::stepCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("steps");

    // Surrounding blanks are ignored, text that is no number and negative counts give 0, and a
    // count past the largest step number is clamped to 32767.
    QTest::newRow("plain") << "25" << 25;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks") << "  7 " << 7;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("beyond a step number") << "99999999" << 32767;
}

void TestDatiCamGrid::stepCount()
{
    QFETCH(QString, text);
    QFETCH(int, steps);
    QCOMPARE(stepsFromText(text), steps);
}

void TestDatiCamGrid::indexKey_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");

    // The key is the entry's number without its leading zeros, so "00000012" gives "12".
    QTest::newRow("base name") << "00000012" << "12";
    QTest::newRow("zero") << "00000000" << "0";
    QTest::newRow("large") << "00032767" << "32767";
}

void TestDatiCamGrid::indexKey()
{
    QFETCH(QString, entry);
    QFETCH(QString, key);
    QCOMPARE(keyOf(entry), key);
}

void TestDatiCamGrid::firstCellThatCannotBeStored_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<bool>("spiral");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("row"); // 0: all can be stored
    // Columns count from 1 in the row's own order: with two passes A1 A2 B1 B2, then the spiral
    // when it is on.
    QTest::addColumn<int>("col");

    // 32767 and -32768 are the 16-bit bounds of a reading and both can be stored, so no cell is
    // reported; 32767.5 already goes past them.
    QTest::newRow("bounds") << 1 << false << QList<QStringList>{{"32767", "-32768"}} << 0 << 0;
    QTest::newRow("half above the bound") << 1 << false
                                          << QList<QStringList>{{"32767.5", "0"}} << 1 << 1;
    QTest::newRow("second row, B1") << 2 << false
                                    << QList<QStringList>{{"1", "2", "3", "4"},
                                                          {"1", "2", "-32769", "4"}}
                                    << 2 << 3;
    // Row 2 holds 1E9 at column 2 and 99999 at column 4; only the first, scanning left to right,
    // is reported, while 1.5 in row 1's spiral column passes.
    QTest::newRow("first of two bad cells")
        << 2 << true
        << QList<QStringList>{{"0", "0", "0", "0", "1.5"}, {"0", "1E9", "0", "99999", "0"}} << 2
        << 2;
    // Cells that hold no number, empty ones too, are not flagged by this check.
    QTest::newRow("text is no error") << 1 << true << QList<QStringList>{{"abc", "", "x"}} << 0
                                      << 0;
    // 1E39 is larger than the largest float, about 3.4E38, so the spiral in column 3 is flagged.
    QTest::newRow("spiral beyond single precision")
        << 1 << true << QList<QStringList>{{"0", "0", "1E39"}} << 1 << 3;
}

void TestDatiCamGrid::firstCellThatCannotBeStored()
{
    QFETCH(int, passes);
    QFETCH(bool, spiral);
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, row);
    QFETCH(int, col);

    const std::optional<GridCell> cell =
        firstUnstorableCell(rows, CamLayout{passes, spiral});
    // A cell is expected exactly when the row is not 0; only then are its row and column compared.
    QCOMPARE(cell.has_value(), row != 0);
    if (cell) {
        QCOMPARE(cell->row, row);
        QCOMPARE(cell->column, col);
    }
}

void TestDatiCamGrid::spiralText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("1.5") << 1.5 << "1.5";
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero shows with no sign, and a whole value shows with no decimal point.
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("negative") << -0.25 << "-0.25";
    // Seven significant digits are kept, so 12.3456789 rounds to 12.34568.
    QTest::newRow("seven digits") << 12.3456789 << "12.34568";
}

void TestDatiCamGrid::spiralText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(spiralReadingText(value), text);
}

QLM_REGISTER_TEST(TestDatiCamGrid)
#include "tst_dati_cam_grid.moc"
