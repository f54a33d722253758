// The texts of the result tables: screen cells and printed fields of each
// kind, under a "." and a "," locale, cut to their field, and the overflow
// of a displacement in millimetres.
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "reports/resulttables.h"

#include <QLocale>
#include <QTest>

#include <functional>

// Registering both types lets QTest data columns hold them and QFETCH read them back in the slots
// below.
Q_DECLARE_METATYPE(TableKind)
Q_DECLARE_METATYPE(RecordElab)

class TestResultTables : public QObject {
    Q_OBJECT

private slots:
    // The default locale is reset to C after each row, because screenCells sets a comma locale as
    // the default and the later rows and slots expect "." separators.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void screenCells_data();
    void screenCells();
    void printedFields_data();
    void printedFields();
    void overflowInMillimetres_data();
    void overflowInMillimetres();
    void titlesTellTheTable();
};

void TestResultTables::screenCells_data()
{
    QTest::addColumn<TableKind>("tipo");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<RecordElab>("record");
    QTest::addColumn<QStringList>("cells");

    // One record is formatted by every table. For example, X is 0.0123 m: verticality shows it in
    // metres with five decimals as "0.01230", while the millimetre tables show 0.0123 × 1000 =
    // 12.3 with one decimal. The azimuth 285.126 is rounded to two decimals, "285.13".
    const RecordElab r = resultRecord(12.5f, 0.0123f, -0.0456f, 0.0471f, 285.126f);
    QTest::newRow("verticality in metres")
        << TableKind::Verticality << QLocale::c() << r
        << QStringList{"12.50", "0.01230", "-0.04560", "0.04710", "285.13"};
    QTest::newRow("cumulative in millimetres")
        << TableKind::Cumulative << QLocale::c() << r
        << QStringList{"12.50", "12.3", "-45.6", "47.1", "285.13"};
    QTest::newRow("point to point, comma locale")
        << TableKind::PointToPoint << QLocale(QLocale::Italian, QLocale::Italy) << r
        << QStringList{"12,50", "12,3", "-45,6", "47,1", "285,13"};
    // A default-constructed record is all zeros, and each cell still keeps its table's count of
    // decimals.
    QTest::newRow("zero record")
        << TableKind::Verticality << QLocale::c() << RecordElab{}
        << QStringList{"0.00", "0.00000", "0.00000", "0.00000", "0.00"};
    // X of 12.3456 m is 12345.6 mm; under the Italian locale the cell must read "12345,6", with
    // the comma decimal but no thousands separator.
    QTest::newRow("no grouping of thousands")
        << TableKind::Cumulative << QLocale(QLocale::Italian, QLocale::Italy)
        << resultRecord(1234.5f, 12.3456f, 0, 0, 0) << QStringList{"1234,50", "12345,6", "0,0", "0,0", "0,00"};
}

void TestResultTables::screenCells()
{
    QFETCH(TableKind, tipo);
    QFETCH(QLocale, locale);
    QFETCH(RecordElab, record);
    QFETCH(QStringList, cells);
    // tableCells formats with the process default locale, so the row's locale is made the default
    // before the call.
    QLocale::setDefault(locale);
    QCOMPARE(tableCells(tipo, record), cells);
}

void TestResultTables::printedFields_data()
{
    QTest::addColumn<TableKind>("tipo");
    QTest::addColumn<int>("step");
    QTest::addColumn<RecordElab>("record");
    QTest::addColumn<QStringList>("fields");

    // Every printed field is seven characters, right-aligned, with the step number first. Here
    // -0.00043 rounds to four decimals as "-0.0004".
    QTest::newRow("verticality, four decimals")
        << TableKind::Verticality << 7 << resultRecord(3.5f, 0.0123f, -0.00043f, 0.0123f, 45)
        << QStringList{"      7", "   3.50", " 0.0123", "-0.0004", " 0.0123", "  45.00"};
    // Cumulative prints millimetres with one decimal: 0.0015 m becomes 1.5 and -0.0123 m becomes
    // -12.3.
    QTest::newRow("cumulative")
        << TableKind::Cumulative << 12 << resultRecord(6, 0.0015f, -0.0123f, 0.0124f, 97.3f)
        << QStringList{"     12", "   6.00", "    1.5", "  -12.3", "   12.4", "  97.30"};
    // A field longer than seven characters keeps its first seven.
    QTest::newRow("displacement of -10 m loses its last digit")
        << TableKind::PointToPoint << 1 << resultRecord(0, -10.0f, 10.0f, 0, 0)
        << QStringList{"      1", "   0.00", "-10000.", "10000.0", "    0.0", "   0.00"};
    // At four decimals, -10 m is "-10.0000", eight characters, so it is printed as "-10.000".
    QTest::newRow("verticality of -10 m loses its last digit")
        << TableKind::Verticality << 1000 << resultRecord(0, -10.0f, 0, 0, 0)
        << QStringList{"   1000", "   0.00", "-10.000", " 0.0000", " 0.0000", "   0.00"};
}

void TestResultTables::printedFields()
{
    QFETCH(TableKind, tipo);
    QFETCH(int, step);
    QFETCH(RecordElab, record);
    QFETCH(QStringList, fields);
    QCOMPARE(printedTableFields(tipo, step, record), fields);
}

void TestResultTables::overflowInMillimetres_data()
{
    QTest::addColumn<TableKind>("tipo");
    QTest::addColumn<int>("error");
    // The millimetre tables must throw a VbError numbered Err::Overflow; 0 stands for no throw at
    // all.
    QTest::newRow("cumulative") << TableKind::Cumulative << int(Err::Overflow);
    QTest::newRow("point to point") << TableKind::PointToPoint << int(Err::Overflow);
    // The verticality table shows metres as stored: nothing to overflow.
    QTest::newRow("verticality") << TableKind::Verticality << 0;
}

void TestResultTables::overflowInMillimetres()
{
    QFETCH(TableKind, tipo);
    QFETCH(int, error);
    // Y of 3.0e36 m times 1000 is 3.0e39, past the largest single-precision value, so only the
    // tables that convert to millimetres can overflow.
    const RecordElab r = resultRecord(1, 0, 3.0e36f, 0, 0);
    // The screen path and the printed path are each run in their own try block, so one throwing
    // never hides the other.
    for (const auto &call : {std::function<void()>([&] { tableCells(tipo, r); }),
                             std::function<void()>([&] { printedTableFields(tipo, 1, r); })}) {
        // thrown stays 0 when the call returns normally, which is what the verticality row
        // expects.
        int thrown = 0;
        try {
            call();
        } catch (const VbError &e) {
            thrown = e.number();
        }
        QCOMPARE(thrown, error);
    }
}

void TestResultTables::titlesTellTheTable()
{
    for (const TableKind t :
         {TableKind::Verticality, TableKind::Cumulative, TableKind::PointToPoint}) {
        // Each table's title must map back to its own kind.
        TableKind found = TableKind::Verticality;
        QVERIFY(tableFromTitle(tableDefinition(t).title, found));
        QCOMPARE(found, t);
    }
    TableKind unused;
    // A title that belongs to no table returns false.
    QVERIFY(!tableFromTitle(QStringLiteral("Calculation"), unused));
    // The two displacement tables differ by one space in their depth heading, so each is pinned.
    QCOMPARE(tableDefinition(TableKind::Cumulative).headings.at(1), QStringLiteral("Depth(m)"));
    QCOMPARE(tableDefinition(TableKind::PointToPoint).headings.at(1), QStringLiteral("Depth (m)"));
}

QLM_REGISTER_TEST(TestResultTables)
#include "tst_resulttables.moc"
