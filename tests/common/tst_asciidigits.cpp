// Numbers written in ASCII digits alone, as base names, index keys, port
// numbers and dates write them.
#include "testmain.h"

#include "common/asciidigits.h"

#include <QTest>

#include <limits>

// Both asciiNumber and isAsciiNumber are checked on the same rows, so the two cannot drift apart
// on what counts as a number.
class TestAsciiDigits : public QObject {
    Q_OBJECT
private slots:
    // A number of -1 marks text that is no number. Any text of ASCII digits alone is a number,
    // whatever its length. Text past the largest 64-bit value is still a number and comes back as
    // that largest value.
    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("number");
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("base name") << "00000012" << qint64(12);
        QTest::newRow("highest measurement") << "32767" << qint64(32767);
        QTest::newRow("eight nines") << "99999999" << qint64(99999999);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("sign") << "-1" << qint64(-1);
        QTest::newRow("plus") << "+1" << qint64(-1);
        QTest::newRow("leading blank") << " 1" << qint64(-1);
        QTest::newRow("trailing blank") << "1 " << qint64(-1);
        QTest::newRow("grouped") << "1,000" << qint64(-1);
        QTest::newRow("decimal") << "1.0" << qint64(-1);
        QTest::newRow("letter") << "12a" << qint64(-1);
        // A character that Unicode counts as a digit, but which is outside ASCII, still makes the
        // text no number.
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << qint64(-1);
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF11)) << qint64(-1);
        QTest::newRow("superscript two") << QString(QChar(0x00B2)) << qint64(-1);
        QTest::newRow("eighteen nines") << QString(18, QLatin1Char('9')) << qint64(999999999999999999);
        QTest::newRow("nineteen digits") << "1000000000000000000" << qint64(1000000000000000000);
        // The same text lengths as the nine-digit rows above, with a letter in the last place, so
        // a long text is still refused.
        QTest::newRow("eighteen characters, a letter last") << "12345678901234567a" << qint64(-1);
        QTest::newRow("nineteen characters, a letter last") << "123456789012345678a" << qint64(-1);
        // 2^63 - 1, the largest a 64-bit number holds, and past it.
        QTest::newRow("largest") << "9223372036854775807" << std::numeric_limits<qint64>::max();
        // 2^63 comes back as 2^63 - 1, not as a wrapped negative value, so isAsciiNumber still
        // holds for it.
        QTest::newRow("one past the largest") << "9223372036854775808"
                                              << std::numeric_limits<qint64>::max();
        QTest::newRow("thirty digits") << QString(30, QLatin1Char('9'))
                                       << std::numeric_limits<qint64>::max();
    }
    void number()
    {
        QFETCH(QString, text);
        QFETCH(qint64, number);
        // The text road works on a QStringView; the byte road below works on a QByteArrayView.
        QCOMPARE(asciiNumber(QStringView(text)), number);
        QCOMPARE(isAsciiNumber(text), number >= 0);
        // The same text as Windows-1252 bytes, where it has them.
        bool latin = true;
        // Only rows whose characters are all below 0x80 are checked as bytes too. The three
        // non-ASCII rows are checked as text alone.
        for (const QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (latin)
            QCOMPARE(asciiNumber(QByteArrayView(text.toLatin1())), number);
    }
};

QLM_REGISTER_TEST(TestAsciiDigits)
#include "tst_asciidigits.moc"
