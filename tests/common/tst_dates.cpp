#include "testmain.h"

#include "common/dates.h"

#include <QTest>

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void normalizzaData_data();
    void normalizzaData();
    void parseDate_data();
    void parseDate();
    void typedDateForIndex_data();
    void typedDateForIndex();
};

void TestDates::normalizzaData_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("result");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("blanks") << "   " << "";
    QTest::newRow("98 is 1998") << "05/11/98" << "05/11/1998";
    QTest::newRow("75 is 1975") << "05/11/75" << "05/11/1975";
    QTest::newRow("74 is 2074") << "05/11/74" << "05/11/2074";
    QTest::newRow("00 is 2000") << "05/11/00" << "05/11/2000";
    QTest::newRow("four-digit year unchanged") << "05/11/2003" << "05/11/2003";
    QTest::newRow("four digits with leading zeros") << "05/11/0075" << "05/11/0075";
    // Short day and month are padded instead of garbled.
    QTest::newRow("one-digit day, four-digit year") << "5/11/2003" << "05/11/2003";
    QTest::newRow("one-digit day and month") << "5/1/75" << "05/01/1975";
    QTest::newRow("one-digit month") << "15/1/03" << "15/01/2003";
    QTest::newRow("surrounding blanks") << " 05/11/98 " << "05/11/1998";
    // A text that is not such a date comes back unchanged.
    QTest::newRow("letters") << "abc" << "abc";
    QTest::newRow("dashes") << "05-11-98" << "05-11-98";
    QTest::newRow("three-digit year") << "05/11/998" << "05/11/998";
    QTest::newRow("one-digit year") << "05/11/8" << "05/11/8";
    QTest::newRow("no year") << "05/11" << "05/11";
    QTest::newRow("three-digit day") << "005/11/98" << "005/11/98";
    QTest::newRow("letters in year") << "05/11/9x" << "05/11/9x";
}

void TestDates::normalizzaData()
{
    QFETCH(QString, date);
    QFETCH(QString, result);
    QCOMPARE(NormalizzaData(date), result);
}

void TestDates::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("two-digit year") << "5/11/98" << QDate(1998, 11, 5);
    QTest::newRow("four-digit year") << "05/11/2003" << QDate(2003, 11, 5);
    QTest::newRow("74 is 2074") << "01/02/74" << QDate(2074, 2, 1);
    QTest::newRow("no such day") << "31/02/2003" << QDate();
    QTest::newRow("month 13") << "01/13/2003" << QDate();
    QTest::newRow("not a date") << "abc" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDates::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(::parseDate(text), date);
    QCOMPARE(IsDate(text), date.isValid());
}

void TestDates::typedDateForIndex_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("short form") << "15/3/24" << "15/03/2024";
    QTest::newRow("one-digit day") << "5/03/2024" << "05/03/2024";
    QTest::newRow("75 is 1975") << "1/1/75" << "01/01/1975";
    QTest::newRow("74 is 2074") << "31/12/74" << "31/12/2074";
    QTest::newRow("already whole") << "15/03/2024" << "15/03/2024";
    QTest::newRow("blanks around") << " 15/3/24 " << "15/03/2024";
    QTest::newRow("year of four digits kept") << "05/11/0075" << "05/11/0075";
    // What is no date is not the index's to mend.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no such day") << "31/02/2003" << "31/02/2003";
    QTest::newRow("letters") << "abc" << "abc";
}

void TestDates::typedDateForIndex()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(::typedDateForIndex(typed), stored);
}

QLM_REGISTER_TEST(TestDates)
#include "tst_dates.moc"
