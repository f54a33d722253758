/*
 * Checks the date helpers row by row. NormalizzaData pads day and month and widens two-digit
 * years, and parseDate with IsDate reads a date and judges it. parseDateBytes reads an index's
 * bytes and must agree with parseDate of the same bytes decoded from Windows-1252.
 * typedDateForIndex stores a typed date in the index's form. Across all of them a two-digit year
 * of 75 to 99 is 19xx and one of 00 to 74 is 20xx, while a four-digit year is kept as written.
 */
#include "testmain.h"

#include "common/dates.h"
#include "common/textfile.h"

#include <QTest>

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void normalizzaData_data();
    void normalizzaData();
    void parseDate_data();
    void parseDate();
    void parseDateBytes_data();
    void parseDateBytes();
    void typedDateForIndex_data();
    void typedDateForIndex();
};

// Only two- and four-digit years are changed. Blank-only text gives an empty result, and any other
// text that is no such date comes back untouched.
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
    // Four digits are taken as the year as written, so 0075 stays 0075 and is not moved to 1975.
    QTest::newRow("four digits with leading zeros") << "05/11/0075" << "05/11/0075";
    // Short day and month are padded instead of garbled.
    QTest::newRow("one-digit day, four-digit year") << "5/11/2003" << "05/11/2003";
    QTest::newRow("one-digit day and month") << "5/1/75" << "05/01/1975";
    QTest::newRow("one-digit month") << "15/1/03" << "15/01/2003";
    // The blanks are trimmed before the check, so they do not make the text fail as a date.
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

// A text that reads as dd/mm/yy(yy) but names no real day gives a null QDate, like text that is no
// date at all.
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
    // IsDate must be true exactly when parseDate gives a valid date.
    QCOMPARE(IsDate(text), date.isValid());
}

// A date's bytes as an index holds them: the form the program writes,
// which is read straight from the bytes, and every near form, which is
// read as its text. Both roads give the date worked out by hand.
void TestDates::parseDateBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QDate>("date");

    // dd/mm/yyyy exactly.
    QTest::newRow("as written") << QByteArray("15/03/2024") << QDate(2024, 3, 15);
    // The leap-year rule is checked at both ends: 2024 and 2000 have a 29 February, while 2023 and
    // 1900 do not.
    QTest::newRow("29/02 of a leap year") << QByteArray("29/02/2024") << QDate(2024, 2, 29);
    QTest::newRow("29/02 of another year") << QByteArray("29/02/2023") << QDate();
    QTest::newRow("29/02/2000, a leap century") << QByteArray("29/02/2000") << QDate(2000, 2, 29);
    QTest::newRow("29/02/1900, no leap century") << QByteArray("29/02/1900") << QDate();
    QTest::newRow("30/04") << QByteArray("30/04/2024") << QDate(2024, 4, 30);
    QTest::newRow("31/04") << QByteArray("31/04/2024") << QDate();
    QTest::newRow("31/12") << QByteArray("31/12/1999") << QDate(1999, 12, 31);
    QTest::newRow("32/01") << QByteArray("32/01/2024") << QDate();
    QTest::newRow("day 00") << QByteArray("00/01/2024") << QDate();
    QTest::newRow("month 00") << QByteArray("01/00/2024") << QDate();
    QTest::newRow("month 13") << QByteArray("01/13/2024") << QDate();
    // QDate has no year 0, so 0000 is invalid. 0001 and 0075 are taken as those years themselves.
    QTest::newRow("year 0000") << QByteArray("01/01/0000") << QDate();
    QTest::newRow("year 0001") << QByteArray("01/01/0001") << QDate(1, 1, 1);
    QTest::newRow("year 0075 as written") << QByteArray("01/01/0075") << QDate(75, 1, 1);
    QTest::newRow("year 9999") << QByteArray("31/12/9999") << QDate(9999, 12, 31);
    // Two-digit years, short days and months, blanks: read as text.
    QTest::newRow("two-digit year 24") << QByteArray("15/03/24") << QDate(2024, 3, 15);
    QTest::newRow("two-digit year 75") << QByteArray("15/03/75") << QDate(1975, 3, 15);
    QTest::newRow("two-digit year 74") << QByteArray("15/03/74") << QDate(2074, 3, 15);
    // 00 becomes 2000, a leap year, so 29/02 is valid. 99 becomes 1999, which is not.
    QTest::newRow("29/02/00") << QByteArray("29/02/00") << QDate(2000, 2, 29);
    QTest::newRow("29/02/99") << QByteArray("29/02/99") << QDate();
    QTest::newRow("short day and month") << QByteArray("5/3/2024") << QDate(2024, 3, 5);
    // These are ten bytes long, like the written form, but the "/" is not in the third place, so
    // they take the text road and are trimmed there.
    QTest::newRow("short day, ten bytes with a blank after")
        << QByteArray("5/03/2024 ") << QDate(2024, 3, 5);
    QTest::newRow("short day, ten bytes with a blank before")
        << QByteArray(" 5/03/2024") << QDate(2024, 3, 5);
    QTest::newRow("tab before") << QByteArray("\t15/03/2024") << QDate(2024, 3, 15);
    QTest::newRow("line end after") << QByteArray("15/03/2024\r\n") << QDate(2024, 3, 15);
    // Ten bytes with "/" in their places that are no date.
    QTest::newRow("blank in the year") << QByteArray("15/03/20 4") << QDate();
    QTest::newRow("letter O for a zero") << QByteArray("15/O3/2024") << QDate();
    QTest::newRow("sign in the year") << QByteArray("15/03/+024") << QDate();
    QTest::newRow("three-digit day") << QByteArray("150/3/2024") << QDate();
    // Other separators.
    QTest::newRow("dashes") << QByteArray("15-03-2024") << QDate();
    QTest::newRow("dots") << QByteArray("15.03.2024") << QDate();
    QTest::newRow("a dash and a slash") << QByteArray("15/03-2024") << QDate();
    QTest::newRow("five-digit year") << QByteArray("15/03/02024") << QDate();
    // Byte 0xA0 is not taken as a blank, so the date with it in front is refused.
    QTest::newRow("no-break space before") << QByteArray("\xA0" "15/03/2024") << QDate();
    QTest::newRow("empty") << QByteArray() << QDate();
}

// Both roads must give the same date for every row, whether it is valid or null.
void TestDates::parseDateBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QDate, date);
    QCOMPARE(::parseDateBytes(bytes), date);
    QCOMPARE(::parseDate(fromCp1252(bytes)), date);
}

// Index dates are stored as dd/mm/yyyy. A typed text that is no valid date is stored exactly as
// typed, with no attempt to mend it.
void TestDates::typedDateForIndex_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("short form") << "15/3/24" << "15/03/2024";
    QTest::newRow("one-digit day") << "5/03/2024" << "05/03/2024";
    QTest::newRow("75 is 1975") << "1/1/75" << "01/01/1975";
    QTest::newRow("74 is 2074") << "31/12/74" << "31/12/2074";
    QTest::newRow("already whole") << "15/03/2024" << "15/03/2024";
    // The blanks go and the short form is widened: " 15/3/24 " becomes "15/03/2024".
    QTest::newRow("blanks around") << " 15/3/24 " << "15/03/2024";
    QTest::newRow("year of four digits kept") << "05/11/0075" << "05/11/0075";
    // What is no date is not the index's to mend.
    QTest::newRow("empty") << "" << "";
    // 31 February is no day, so even its whole dd/mm/yyyy form is kept just as typed.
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
