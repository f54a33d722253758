/*
 * Checks readHeadline and writeHeadline, which keep a one-line headline in int.txt in the program
 * folder. Each test sets up a TestProgramFolder, writes the file's bytes directly, then calls the
 * functions and compares both the returned text and the bytes on disk. Reading takes the first
 * line, ending at CR LF or at LF alone. The bytes 0xE0 and 0x80 become à and € on reading and go
 * back to the same bytes on writing. SafeWriteSeam injects failures so that a read returns an
 * error number and an empty headline.
 */
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "common/fileseam.h"
#include "common/headline.h"

#include <QDir>
#include <QTest>

#include <cerrno>

namespace {
// The headline as read, failing the test when reading it fails.
QString headlineRead()
{
    // h starts as "stale" so a call that fails to set it would show. On error the helper returns a
    // marked text that cannot match any expected headline.
    QString h = QStringLiteral("stale");
    const int err = readHeadline(h);
    if (err != 0)
        qWarning("reading the headline failed with %d", err);
    return err == 0 ? h : QStringLiteral("<error %1>").arg(err);
}
} // namespace

class TestHeadline : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void readMissing();
    void readFails_data();
    void readFails();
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
    QCOMPARE(headlineRead(), headline);
    // Reading leaves the file as it was.
    QCOMPARE(folder.readFile(QStringLiteral("int.txt")), bytes);
}

void TestHeadline::readMissing()
{
    TestProgramFolder folder(false);
    // A missing file reads as an empty headline with no error, and reading does not create the
    // file.
    QCOMPARE(headlineRead(), QString());
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// A headline file that is there and cannot be read is its error, not an
// empty headline.
void TestHeadline::readFails_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number");
    QTest::newRow("open, device error") << int(SafeWriteSeam::Step::OpenToRead) << EIO << 57;
    QTest::newRow("open, refused") << int(SafeWriteSeam::Step::OpenToRead) << EACCES << 70;
    QTest::newRow("read, device error") << int(SafeWriteSeam::Step::Read) << EIO << 57;
}

void TestHeadline::readFails()
{
    QFETCH(int, step);
    QFETCH(int, err);
    QFETCH(int, number);
    TestProgramFolder folder(false);
    folder.writeFile(QStringLiteral("int.txt"), "Studio Rossi\r\n");
    // failAt makes the chosen step fail with the given errno value. reset runs before the checks,
    // so a failing QCOMPARE cannot leave the injected failure active for later tests.
    SafeWriteSeam::failAt(SafeWriteSeam::Step(step), err);
    QString h = QStringLiteral("stale");
    const int got = readHeadline(h);
    SafeWriteSeam::reset();
    QCOMPARE(got, number);
    // On failure the headline is emptied rather than left as "stale".
    QCOMPARE(h, QString());
    QCOMPARE(folder.readFile(QStringLiteral("int.txt")), QByteArray("Studio Rossi\r\n"));
}

void TestHeadline::write_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("text") << "Studio Rossi" << QByteArray("Studio Rossi\r\n");
    // Even an empty headline is written with a line end, so the file is never zero bytes after a
    // write.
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
    QCOMPARE(headlineRead(), text);
    // headlineFile names the file that was written, here the lower-case int.txt.
    QCOMPARE(headlineFile(), folder.file(QStringLiteral("int.txt")));
}

void TestHeadline::writeReplacesUpperCaseFile()
{
    TestProgramFolder folder(false);
    folder.writeFile(QStringLiteral("INT.TXT"), "Vecchia\r\n");
    QCOMPARE(headlineRead(), QStringLiteral("Vecchia"));
    QCOMPARE(writeHeadline(QStringLiteral("Nuova")), 0);
    // When only INT.TXT exists, reading finds it, and writing replaces it under the same name
    // rather than adding int.txt beside it; the one-entry listing checks both.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"INT.TXT"});
    QCOMPARE(folder.readFile(QStringLiteral("INT.TXT")), QByteArray("Nuova\r\n"));
}

QLM_REGISTER_TEST(TestHeadline)
#include "tst_headline.moc"
