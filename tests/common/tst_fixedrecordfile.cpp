/*
 * Checks FixedRecordFile, which holds a byte buffer read and written as numbered records of a
 * fixed length. The default length is 20 bytes, as the count table shows. It also checks the
 * little-endian field helpers in le and the free function readRecordAt. Most tests build the
 * buffer in memory with setBytes or setRecord and then inspect bytes(), count() and record(); the
 * file tests write through a TestProgramFolder, then load or save and compare the raw bytes on
 * disk. Records are numbered from 1, reads outside the buffer give zero-filled records, writes
 * past the end lengthen the buffer with zero records, and load reports failure through its result
 * and error().
 */
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "common/fixedrecordfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {
// Builds n bytes of c; with the default n this is exactly one default-size record, so filled('a')
// + filled('b') is a two-record buffer of 40 bytes.
QByteArray filled(char c, int n = FixedRecordFile::DefaultRecordSize)
{
    return QByteArray(n, c);
}
} // namespace

class TestFixedRecordFile : public QObject {
    Q_OBJECT
private slots:
    void count_data();
    void count();
    void recordPastEnd();
    void partialTail();
    void setRecordLengthens();
    void setRecordPadsAndCuts();
    void resize();
    void fields_data();
    void fields();
    void saveLoadRoundTrip();
    void loadMissing();
    void saveIntoMissingFolder();
    void saveReplacesWhole();
    void readOneRecord_data();
    void readOneRecord();
};

// count is the length divided by 20, rounded down: 19 bytes hold no whole record, and 45 bytes
// give 2 because the 5 trailing bytes are not counted.
void TestFixedRecordFile::count_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("short of one") << 19 << 0;
    QTest::newRow("one") << 20 << 1;
    QTest::newRow("two") << 40 << 2;
    QTest::newRow("partial tail ignored") << 45 << 2;
}

void TestFixedRecordFile::count()
{
    QFETCH(int, length);
    QFETCH(int, count);
    TestProgramFolder folder(false);
    // Each row writes a fresh file of length bytes of 'x', so the count can depend only on the
    // length.
    folder.writeFile(QStringLiteral("f"), filled('x', length));
    FixedRecordFile f;
    QVERIFY(f.load(folder.file(QStringLiteral("f"))));
    // Loading a present file succeeds and leaves error() at 0, even when the file is empty.
    QCOMPARE(f.error(), 0);
    QCOMPARE(f.count(), count);
}

void TestFixedRecordFile::recordPastEnd()
{
    FixedRecordFile f;
    f.setBytes(filled('a') + filled('b'));
    QCOMPARE(f.record(1), filled('a'));
    QCOMPARE(f.record(2), filled('b'));
    // Record 3 lies wholly past the 40 bytes, so it comes back as 20 zero bytes rather than an
    // empty array. The far record 1000 and the numbers 0 and -1, which are below the first record,
    // read the same way.
    QCOMPARE(f.record(3), filled('\0'));
    QCOMPARE(f.record(1000), filled('\0'));
    QCOMPARE(f.record(0), filled('\0'));
    QCOMPARE(f.record(-1), filled('\0'));
    // Reading never changes the records.
    QCOMPARE(f.bytes().size(), 40);
}

void TestFixedRecordFile::partialTail()
{
    // A torn last record reads as the bytes that are there, zero after.
    FixedRecordFile f;
    // 20 + 5 = 25 bytes: one whole record followed by a torn second one of 5 bytes.
    f.setBytes(filled('a') + "12345");
    QCOMPARE(f.count(), 1);
    // Record 2 covers bytes 21 to 40; only bytes 21 to 25 exist, so the record is those five bytes
    // followed by 15 zeros.
    QCOMPARE(f.record(2), QByteArray("12345") + filled('\0', 15));
    // Writing the record after it keeps the torn bytes and zero-fills the rest.
    f.setRecord(3, filled('c'));
    // The buffer grows from 25 to 60 bytes: 15 zeros first close record 2, then record 3's 20
    // bytes follow, so every record still starts at a multiple of 20.
    QCOMPARE(f.count(), 3);
    QCOMPARE(f.record(2), QByteArray("12345") + filled('\0', 15));
    QCOMPARE(f.record(3), filled('c'));
}

void TestFixedRecordFile::setRecordLengthens()
{
    FixedRecordFile f;
    // On an empty buffer, record 3 goes to bytes 41 to 60 and records 1 and 2 become zeros, so the
    // size jumps from 0 to 3 × 20 = 60.
    f.setRecord(3, filled('c'));
    QCOMPARE(f.bytes().size(), 60);
    QCOMPARE(f.count(), 3);
    QCOMPARE(f.record(1), filled('\0'));
    QCOMPARE(f.record(2), filled('\0'));
    QCOMPARE(f.record(3), filled('c'));
    // Overwriting inside the file does not lengthen it.
    f.setRecord(2, filled('b'));
    QCOMPARE(f.bytes().size(), 60);
    QCOMPARE(f.record(2), filled('b'));
    QCOMPARE(f.record(3), filled('c'));
    // Record numbers below 1 write nothing.
    f.setRecord(0, filled('z'));
    // The whole buffer is compared, so a write of record 0 that changed or appended even one byte
    // would show here.
    QCOMPARE(f.bytes(), filled('\0') + filled('b') + filled('c'));
}

void TestFixedRecordFile::setRecordPadsAndCuts()
{
    FixedRecordFile f;
    f.setBytes(filled('x') + filled('y'));
    // Each stored record is kept at exactly the record size: "abc" is padded with 17 zeros, and
    // the 25 'q' bytes are cut to 20, so record 2 is untouched and the size stays 40.
    f.setRecord(1, "abc");
    QCOMPARE(f.record(1), QByteArray("abc") + filled('\0', 17));
    f.setRecord(1, filled('q', 25));
    QCOMPARE(f.record(1), filled('q'));
    QCOMPARE(f.record(2), filled('y'));
    QCOMPARE(f.bytes().size(), 40);

    // The record size is a constructor argument. At 8 bytes, record 2 starts at byte 9, the
    // 11-byte value is cut to its first 8 bytes, and record 1 is zero-filled, giving 16 bytes.
    FixedRecordFile other(8);
    other.setRecord(2, "12345678XYZ");
    QCOMPARE(other.bytes(), filled('\0', 8) + "12345678");
}

void TestFixedRecordFile::resize()
{
    FixedRecordFile f;
    // 44 bytes: two records and a 4-byte tail. resize(1) keeps only the first 20 bytes and drops
    // the tail along with record 2.
    f.setBytes(filled('a') + filled('b') + "tail");
    f.resize(1);
    QCOMPARE(f.bytes(), filled('a'));
    // Growing to 3 records appends 40 zeros; the dropped 'b' record does not come back.
    f.resize(3);
    QCOMPARE(f.bytes(), filled('a') + filled('\0', 40));
    f.resize(0);
    QVERIFY(f.bytes().isEmpty());
    // A negative count acts like 0 and leaves the buffer empty rather than failing.
    f.resize(-1);
    QVERIFY(f.bytes().isEmpty());
}

// Each row pairs a value with the bytes the le helpers must write, lowest byte first. For example,
// 258 is 0x0102 and is stored as 02 01, and -1 in 16 bits is all ones, ff ff.
void TestFixedRecordFile::fields_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("float 1.5") << "float" << 1.5 << QByteArray::fromHex("0000c03f");
    QTest::newRow("float -2") << "float" << -2.0 << QByteArray::fromHex("000000c0");
    QTest::newRow("float 0.1") << "float" << double(0.1f) << QByteArray::fromHex("cdcccc3d");
    QTest::newRow("int16 -1") << "int16" << -1.0 << QByteArray::fromHex("ffff");
    QTest::newRow("int16 258") << "int16" << 258.0 << QByteArray::fromHex("0201");
    QTest::newRow("int16 -32768") << "int16" << -32768.0 << QByteArray::fromHex("0080");
    QTest::newRow("int32 -2") << "int32" << -2.0 << QByteArray::fromHex("feffffff");
    QTest::newRow("int32 16909060") << "int32" << 16909060.0 << QByteArray::fromHex("04030201");
}

void TestFixedRecordFile::fields()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(QByteArray, bytes);

    // At an odd offset inside a record, with its neighbours untouched.
    const int at = 3;
    // Filling the record with 0x55 makes any byte the helper writes outside its field show up as a
    // changed byte.
    QByteArray rec = filled('\x55');
    if (kind == QLatin1String("float"))
        le::putFloat(rec, at, float(value));
    else if (kind == QLatin1String("int16"))
        le::putInt16(rec, at, int16_t(value));
    else
        le::putInt32(rec, at, int32_t(value));
    QCOMPARE(rec.mid(at, bytes.size()), bytes);
    QCOMPARE(rec.left(at), filled('\x55', at));
    // The right-hand part runs from at + size to the end of the 20-byte record: for an int32 at 3
    // that is 20 - 3 - 4 = 13 bytes, which must still be 0x55.
    QCOMPARE(rec.mid(at + bytes.size()), filled('\x55', 20 - at - int(bytes.size())));

    // Reading back at the same offset must give the value written; the integers are widened first,
    // so signed results such as -32768 are compared as numbers.
    if (kind == QLatin1String("float"))
        QCOMPARE(le::getFloat(rec, at), float(value));
    else if (kind == QLatin1String("int16"))
        QCOMPARE(int(le::getInt16(rec, at)), int(value));
    else
        QCOMPARE(qint64(le::getInt32(rec, at)), qint64(value));
}

void TestFixedRecordFile::saveLoadRoundTrip()
{
    TestProgramFolder folder(false);
    const QString path = folder.file(QStringLiteral("00000001.c"));
    FixedRecordFile f;
    // The record is built field by field: a float at byte 0 and an int16 at byte 4, with the rest
    // zero.
    QByteArray rec(20, '\0');
    le::putFloat(rec, 0, 1.5f);
    le::putInt16(rec, 4, -1);
    f.setRecord(2, rec);
    QCOMPARE(f.save(path), 0);
    // Setting only record 2 makes the saved file 40 bytes long, a zero record 1 followed by rec,
    // byte for byte.
    QCOMPARE(folder.readFile(QStringLiteral("00000001.c")), QByteArray(20, '\0') + rec);

    FixedRecordFile back;
    QVERIFY(back.load(path));
    // The reloaded buffer has two records with the same fields, so save wrote nothing beyond the
    // records' bytes.
    QCOMPARE(back.count(), 2);
    QCOMPARE(le::getFloat(back.record(2), 0), 1.5f);
    QCOMPARE(int(le::getInt16(back.record(2), 4)), -1);
}

void TestFixedRecordFile::loadMissing()
{
    TestProgramFolder folder(false);
    FixedRecordFile f;
    // Content is set before the failed load; the count of 0 afterwards shows that a failed load
    // empties the buffer.
    f.setBytes(filled('a'));
    QVERIFY(!f.load(folder.file(QStringLiteral("missing.c"))));
    QCOMPARE(f.error(), Err::FileNotFound);
    QCOMPARE(f.count(), 0);
    // A failed load must not create the file it looked for.
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("missing.c"))));

    // When the folder itself is missing, the error is PathNotFound rather than FileNotFound, and
    // the folder is not created either.
    QVERIFY(!f.load(folder.file(QStringLiteral("nofolder/missing.c"))));
    QCOMPARE(f.error(), Err::PathNotFound);
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("nofolder"))));

    // A successful load after a failed one clears the error.
    folder.writeFile(QStringLiteral("there.c"), filled('t'));
    QVERIFY(f.load(folder.file(QStringLiteral("there.c"))));
    QCOMPARE(f.error(), 0);
}

void TestFixedRecordFile::saveIntoMissingFolder()
{
    TestProgramFolder folder(false);
    FixedRecordFile f;
    f.setRecord(1, filled('a'));
    // Saving into a folder that does not exist returns PathNotFound and does not create the
    // folder.
    QCOMPARE(f.save(folder.file(QStringLiteral("nofolder/00000001.c"))), Err::PathNotFound);
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("nofolder"))));
    // The listing includes hidden entries and filters on the name, so it catches any leftover
    // entry whose name contains nofolder, not only the folder itself.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                 .filter(QStringLiteral("nofolder")),
             QStringList());
}

void TestFixedRecordFile::saveReplacesWhole()
{
    TestProgramFolder folder(false);
    // A 100-byte file of five records is replaced by the single 20-byte record, so save truncates
    // rather than overwriting in place.
    folder.writeFile(QStringLiteral("f.c"), filled('o', 100));
    FixedRecordFile f;
    f.setRecord(1, filled('n'));
    QCOMPARE(f.save(folder.file(QStringLiteral("f.c"))), 0);
    QCOMPARE(folder.readFile(QStringLiteral("f.c")), filled('n'));
    // Saving over a folder fails and leaves the folder alone.
    QDir(folder.path()).mkpath(QStringLiteral("dir.c"));
    // A folder at the target path is reported as PathFileAccess.
    QCOMPARE(f.save(folder.file(QStringLiteral("dir.c"))), Err::PathFileAccess);
    QVERIFY(QFileInfo(folder.file(QStringLiteral("dir.c"))).isDir());
    // No temporary file is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.c"});
}

void TestFixedRecordFile::readOneRecord_data()
{
    // readRecordAt reads one record straight from a file, given its number and size. n is 64-bit,
    // so a record far past any file, such as 1000000000, can be asked for.
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QByteArray>("record");
    // Three records of 4 bytes and a tail of 2: "aaaa" "bbbb" "cccc" "dd".
    QTest::newRow("first") << qint64(1) << QByteArray("aaaa");
    QTest::newRow("last whole") << qint64(3) << QByteArray("cccc");
    // Record 4 would be bytes 13 to 16, but the file has only 14 bytes, so the 2-byte tail is not
    // returned and the whole record comes back as zeros.
    QTest::newRow("the tail is no record") << qint64(4) << QByteArray(4, '\0');
    QTest::newRow("past the end") << qint64(1000000000) << QByteArray(4, '\0');
    QTest::newRow("record 0") << qint64(0) << QByteArray(4, '\0');
}

void TestFixedRecordFile::readOneRecord()
{
    QFETCH(qint64, n);
    QFETCH(QByteArray, record);
    TestProgramFolder folder;
    folder.writeFile(QStringLiteral("r.bin"), "aaaabbbbccccdd");
    // out starts as "x", which shows that each call replaces it with exactly 4 bytes, even when
    // nothing is read.
    QByteArray out("x");
    QCOMPARE(readRecordAt(folder.file(QStringLiteral("r.bin")), n, 4, out), 0);
    QCOMPARE(out, record);
    // A missing file reads nothing and is not made.
    QCOMPARE(readRecordAt(folder.file(QStringLiteral("none.bin")), n, 4, out), 53);
    QCOMPARE(out, QByteArray(4, '\0'));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("none.bin"))));
}

QLM_REGISTER_TEST(TestFixedRecordFile)
#include "tst_fixedrecordfile.moc"
