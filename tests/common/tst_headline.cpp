#include "testmain.h"
#include "testsupport.h"

#include "common/headline.h"

#include <QDir>
#include <QTest>

class TestHeadline : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void readMissing();
    void write_data();
    void write();
    void writeReplacesUpperCaseFile();
};

void TestHeadline::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("headline");

    QTest::newRow("one line") << QByteArray("Studio Rossi\r\n") << "Studio Rossi";
    QTest::newRow("first of several") << QByteArray("uno\r\ndue\r\ntre\r\n") << "uno";
    QTest::newRow("no line end") << QByteArray("solo") << "solo";
    QTest::newRow("line feed only") << QByteArray("uno\ndue\n") << "uno";
    QTest::newRow("empty file") << QByteArray() << "";
    QTest::newRow("empty first line") << QByteArray("\r\ndue\r\n") << "";
    QTest::newRow("8-bit characters") << QByteArray("Societ\xe0 \x80\r\n") << QString::fromUtf8("Società €");
}

void TestHeadline::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, headline);
    TestProgramFolder folder(false);
    folder.writeFile(QStringLiteral("int.txt"), bytes);
    QCOMPARE(readHeadline(), headline);
    // Reading leaves the file as it was.
    QCOMPARE(folder.readFile(QStringLiteral("int.txt")), bytes);
}

void TestHeadline::readMissing()
{
    TestProgramFolder folder(false);
    QCOMPARE(readHeadline(), QString());
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

void TestHeadline::write_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("text") << "Studio Rossi" << QByteArray("Studio Rossi\r\n");
    QTest::newRow("empty headline is an empty line") << "" << QByteArray("\r\n");
    QTest::newRow("8-bit characters") << QString::fromUtf8("Società €") << QByteArray("Societ\xe0 \x80\r\n");
}

void TestHeadline::write()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    TestProgramFolder folder(false);
    // An older file of several lines is replaced by the one line.
    folder.writeFile(QStringLiteral("int.txt"), "old\r\nlines\r\n");
    QCOMPARE(writeHeadline(text), 0);
    QCOMPARE(folder.readFile(QStringLiteral("int.txt")), bytes);
    QCOMPARE(readHeadline(), text);
    QCOMPARE(headlineFile(), folder.file(QStringLiteral("int.txt")));
}

void TestHeadline::writeReplacesUpperCaseFile()
{
    TestProgramFolder folder(false);
    folder.writeFile(QStringLiteral("INT.TXT"), "Vecchia\r\n");
    QCOMPARE(readHeadline(), QStringLiteral("Vecchia"));
    QCOMPARE(writeHeadline(QStringLiteral("Nuova")), 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"INT.TXT"});
    QCOMPARE(folder.readFile(QStringLiteral("INT.TXT")), QByteArray("Nuova\r\n"));
}

QLM_REGISTER_TEST(TestHeadline)
#include "tst_headline.moc"
