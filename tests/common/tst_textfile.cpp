/*
 * Tests the text-file helpers: conversion between QString and the Windows-1252 character set,
 * splitting text into lines at any kind of line end, and reading and writing whole files of lines.
 * Write tests check both the bytes left on disk and that readTextLines gives the same lines back.
 * Error tests check which Err code each failure maps to and that nothing is created. The last test
 * lowers the process's file size limit so that a write fails part way, and puts the limit back
 * before it checks the result.
 */
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "common/safewrite.h"
#include "common/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void cp1252_data();
    void cp1252();
    void cp1252EveryByte();
    void splitLines_data();
    void splitLines();
    void writeCrLf();
    void readLines();
    void readErrors();
    void writeIntoMissingFolder();
    void writeWhereNoFileCanBeMade();
    void failedWriteKeepsOldFile();
};

void TestTextFile::cp1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("back");

    QTest::newRow("euro and accents") << QString::fromUtf8("€àè") << QByteArray("\x80\xe0\xe8")
                                      << QString::fromUtf8("€àè");
    QTest::newRow("degree and quotes") << QString::fromUtf8("12° “a” – b")
                                       << QByteArray("12\xb0 \x93" "a\x94 \x96 b")
                                       << QString::fromUtf8("12° “a” – b");
    QTest::newRow("plain ASCII") << "Zona 1, \"q28\"" << QByteArray("Zona 1, \"q28\"")
                                 << "Zona 1, \"q28\"";
    // A character with no byte in the set is written as "?", and reading gives "?" back, so this
    // round trip loses the character.
    QTest::newRow("outside the character set") << QString::fromUtf8("Ωx") << QByteArray("?x")
                                               << "?x";
    // Such a character is two UTF-16 units in the QString but still becomes a single "?", so
    // "a\U0001F600b" gives three bytes, not four.
    QTest::newRow("outside 16 bits is one character")
        << QString::fromUtf8("a\U0001F600b") << QByteArray("a?b") << "a?b";
}

void TestTextFile::cp1252()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, back);
    QCOMPARE(toCp1252(text), bytes);
    QCOMPARE(fromCp1252(bytes), back);
}

void TestTextFile::cp1252EveryByte()
{
    // Every byte reads as one character and writes back as the same byte,
    // the five bytes the character set leaves undefined included.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1252(all);
    // A size of 256 shows that no byte is dropped and none turns into two units.
    QCOMPARE(text.size(), 256);
    QCOMPARE(toCp1252(text), all);
}

void TestTextFile::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // Empty text gives no lines, not one empty line.
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("LF") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("mixed") << "a\r\nb\nc\rd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("last line without end") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("empty lines kept") << "a\r\n\r\n\nb" << QStringList{"a", "", "", "b"};
    // A lone line end closes one empty line and opens no further line.
    QTest::newRow("one empty line") << "\r\n" << QStringList{""};
    // CR LF counts as one end, but LF followed by CR counts as two, which leaves an empty line
    // between a and b.
    QTest::newRow("LF CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
}

void TestTextFile::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(::splitLines(text), lines);
}

void TestTextFile::writeCrLf()
{
    TestProgramFolder folder(false);
    const QString path = folder.file(QStringLiteral("report.txt"));
    // Every line gets CR LF, the last one included, and the null QString is written as an empty
    // line.
    QCOMPARE(writeTextLines(path, {QString::fromUtf8("€àè"), QString(), "x"}), 0);
    QCOMPARE(folder.readFile(QStringLiteral("report.txt")), QByteArray("\x80\xe0\xe8\r\n\r\nx\r\n"));
    QStringList back;
    QCOMPARE(readTextLines(path, back), 0);
    QCOMPARE(back, (QStringList{QString::fromUtf8("€àè"), QString(), "x"}));

    // No lines: an empty file, which replaces the old one.
    QCOMPARE(writeTextLines(path, {}), 0);
    QCOMPARE(folder.readFile(QStringLiteral("report.txt")), QByteArray());
}

void TestTextFile::readLines()
{
    TestProgramFolder folder(false);
    // The text mixes all three line ends and has a last line with no end; its single high byte
    // must come back as one character.
    folder.writeFile(QStringLiteral("t.txt"), "uno\rdue\ntre\r\n\xe8");
    QStringList lines;
    QCOMPARE(readTextLines(folder.file(QStringLiteral("t.txt")), lines), 0);
    QCOMPARE(lines, (QStringList{"uno", "due", "tre", QString::fromUtf8("è")}));

    QByteArray bytes;
    QCOMPARE(readFileBytes(folder.file(QStringLiteral("t.txt")), bytes), 0);
    QCOMPARE(bytes, QByteArray("uno\rdue\ntre\r\n\xe8"));
}

void TestTextFile::readErrors()
{
    TestProgramFolder folder(false);
    QDir(folder.path()).mkpath(QStringLiteral("sub"));
    // The list starts out non-empty to show that a failed read clears it.
    QStringList lines{"stale"};
    QCOMPARE(readTextLines(folder.file(QStringLiteral("missing.txt")), lines), Err::FileNotFound);
    QVERIFY(lines.isEmpty());
    // A missing folder in the path gives a different code from a missing file in a folder that
    // exists.
    QCOMPARE(readTextLines(folder.file(QStringLiteral("nofolder/x.txt")), lines), Err::PathNotFound);
    // A folder opened as a file is an access error.
    QCOMPARE(readTextLines(folder.file(QStringLiteral("sub")), lines), Err::PathFileAccess);
    // A reader creates nothing.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                 .filter(QRegularExpression(QStringLiteral("missing|nofolder"))),
             QStringList());
}

void TestTextFile::writeIntoMissingFolder()
{
    TestProgramFolder folder(false);
    QCOMPARE(writeTextLines(folder.file(QStringLiteral("nofolder/x.txt")), {"a"}), Err::PathNotFound);
    // The writer does not create the missing folder.
    QVERIFY(!QDir(folder.file(QStringLiteral("nofolder"))).exists());
}

void TestTextFile::writeWhereNoFileCanBeMade()
{
    // The folder is there but takes no new file (as a read-only folder,
    // even for the superuser): an access error, not "file not found".
    const QString path = QStringLiteral("/proc/qlm-no-such-file.txt");
    QCOMPARE(writeTextLines(path, {"a"}), Err::PathFileAccess);
    // writeFileSafely maps this case to the same code as writeTextLines.
    QCOMPARE(writeFileSafely(path, QByteArray("a")), Err::PathFileAccess);
    QVERIFY(!QFileInfo::exists(path));
}

void TestTextFile::failedWriteKeepsOldFile()
{
    TestProgramFolder folder(false);
    const QByteArray old("old line\r\n");
    folder.writeFile(QStringLiteral("int.txt"), old);

    // Files may not grow past 4 KiB while the long text is written: the
    // write fails part way, as on a full disk.
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the saved limits can be put back without extra rights.
    small.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 100000 characters are far more than 4096 bytes, so the write must stop part way.
    const int err = writeTextLines(folder.file(QStringLiteral("int.txt")),
                                   {QString(100000, 'x'), QStringLiteral("end")});
    // The limit and the handler are restored before the checks, because a failing check returns at
    // once and would leave them set for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(err != 0);
    QCOMPARE(folder.readFile(QStringLiteral("int.txt")), old);
    // Only int.txt remains, so the failed write left no other file behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"int.txt"});
}

QLM_REGISTER_TEST(TestTextFile)
#include "tst_textfile.moc"
