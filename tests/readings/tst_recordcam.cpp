// The readings file: byte layout of a record, the grid layouts over its
// fields, and loading/saving against files built byte by byte.
#include "testmain.h"
#include "testsupport.h"

#include "readings/recordcam.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One record spelled out byte by byte: A1=1, A2=2, A3=3, A4=4, B1=5, B2=6,
// B3=7, B4=8 (little-endian 16-bit) and Spiralom 1.5 (00 00 C0 3F).
QByteArray handRecord()
{
    return QByteArray::fromHex("0100 0200 0300 0400 0500 0600 0700 0800 0000c03f");
}

RecordCAM distinctRecord()
{
    RecordCAM r;
    r.A1 = 1;
    r.A2 = 2;
    r.A3 = 3;
    r.A4 = 4;
    r.B1 = 5;
    r.B2 = 6;
    r.B3 = 7;
    r.B4 = 8;
    r.Spiralom = 1.5f;
    return r;
}

} // namespace

class TestRecordCam : public QObject {
    Q_OBJECT

private slots:
    void recordBytes()
    {
        QCOMPARE(distinctRecord().toBytes(), handRecord());
        QCOMPARE(RecordCAM::fromBytes(handRecord()), distinctRecord());
    }

    void readingLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("value");
        QTest::newRow("FF FF is -1") << QByteArray::fromHex("ffff") << -1;
        QTest::newRow("largest") << QByteArray::fromHex("ff7f") << 32767;
        QTest::newRow("smallest") << QByteArray::fromHex("0080") << -32768;
    }
    void readingLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, value);
        // The same two bytes as every reading field in turn.
        for (int field = 0; field < 8; ++field) {
            QByteArray rec(20, '\0');
            rec.replace(field * 2, 2, bytes);
            const RecordCAM r = RecordCAM::fromBytes(rec);
            QCOMPARE(int(r.reading(CamField(field))), value);
            QCOMPARE(r.toBytes(), rec);
        }
    }

    void layouts_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("spiral");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("texts"); // columns 1.. of distinctRecord()
        QTest::newRow("4 passes") << 4 << false << 9
                                  << QStringList{"1", "2", "7", "8", "5", "6", "3", "4"};
        QTest::newRow("4 passes, spiral")
            << 4 << true << 10 << QStringList{"1", "2", "7", "8", "5", "6", "3", "4", "1.5"};
        QTest::newRow("2 passes") << 2 << false << 5 << QStringList{"1", "2", "5", "6"};
        QTest::newRow("2 passes, spiral") << 2 << true << 6 << QStringList{"1", "2", "5", "6", "1.5"};
        QTest::newRow("1 pass") << 1 << false << 3 << QStringList{"1", "5"};
        QTest::newRow("1 pass, spiral") << 1 << true << 4 << QStringList{"1", "5", "1.5"};
    }
    void layouts()
    {
        QFETCH(int, passes);
        QFETCH(bool, spiral);
        QFETCH(int, columns);
        QFETCH(QStringList, texts);
        const CamLayout layout{passes, spiral};
        QCOMPARE(layout.columnCount(), columns);
        QCOMPARE(layout.spiralColumn(), spiral ? columns - 1 : 0);
        QCOMPARE(camRowTexts(distinctRecord(), layout), texts);
        const auto back = CamLayout::fromColumnCount(columns);
        QVERIFY(back.has_value());
        QCOMPARE(back->passes, passes);
        QCOMPARE(back->spiral, spiral);
        for (int col = 1; col < columns; ++col)
            QCOMPARE(layout.columnOf(layout.fieldOfColumn(col)), col);

        // A row read back fills exactly the shown fields; the others are 0.
        RecordCAM r;
        QCOMPARE(camRecordFromRow(texts, layout, r), 0);
        RecordCAM expected;
        for (int col = 1; col < columns; ++col) {
            const CamField f = layout.fieldOfColumn(col);
            if (f == CamField::Spiralom)
                expected.Spiralom = 1.5f;
            else
                expected.setReading(f, distinctRecord().reading(f));
        }
        QCOMPARE(r, expected);
    }

    void headings()
    {
        const CamLayout layout{4, true};
        QStringList h;
        for (int col = 1; col < layout.columnCount(); ++col)
            h << camHeading(layout.fieldOfColumn(col));
        QCOMPARE(h, (QStringList{"        A1", "        A2", "        B3", "        B4", "        B1",
                                 "        B2", "        A3", "        A4", "   Spiralom."}));
        QVERIFY(!CamLayout::fromColumnCount(7).has_value());
    }

    void spiralText_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.5") << 1.5f << "1.5";
        QTest::newRow("whole") << 2.0f << "2";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("negative zero") << -0.0f << "0";
        QTest::newRow("negative") << -0.25f << "-0.25";
        QTest::newRow("seven digits") << 0.1f << "0.1";
        QTest::newRow("typed -12.5") << -12.5f << "-12.5";
    }
    void spiralText()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        RecordCAM r;
        r.Spiralom = value;
        QCOMPARE(camCellText(r, CamField::Spiralom), text);
    }

    void cellConversion_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("value");
        QTest::newRow("blank") << "" << 0 << 0;
        QTest::newRow("12.5 halves to even") << "12.5" << 0 << 12;
        QTest::newRow("13.5 halves to even") << "13.5" << 0 << 14;
        QTest::newRow("digit then letters") << "7abc" << 0 << 7;
        QTest::newRow("not a number") << "abc" << 0 << 0;
        QTest::newRow("leading blanks, sign") << "  -345" << 0 << -345;
        QTest::newRow("largest") << "32767" << 0 << 32767;
        QTest::newRow("smallest") << "-32768" << 0 << -32768;
        QTest::newRow("above range") << "32768" << 6 << 0;
        QTest::newRow("below range") << "-32769" << 6 << 0;
    }
    void cellConversion()
    {
        QFETCH(QString, cell);
        QFETCH(int, error);
        QFETCH(int, value);
        RecordCAM r;
        int badColumn = 0;
        QCOMPARE(camRecordFromRow({"0", cell}, CamLayout{1, false}, r, &badColumn), error);
        if (error) {
            QCOMPARE(badColumn, 2);
        } else {
            QCOMPARE(int(r.B1), value);
        }
    }

    // A file of 60 bytes has three records; the fourth reads as zero.
    void shortFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("00000005.c");
        writeFileAt(path, handRecord() + handRecord() + handRecord());
        ReadingsFile file;
        QCOMPARE(file.load(path), 0);
        QCOMPARE(file.count(), 3);
        QCOMPARE(file.record(3), distinctRecord());
        QCOMPARE(file.record(4), RecordCAM());
        QCOMPARE(file.record(4).toBytes(), QByteArray(20, '\0'));
    }

    void missingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("00000005.c");
        ReadingsFile file;
        QCOMPARE(file.load(path), 53);
        QCOMPARE(file.count(), 0);
        QCOMPARE(file.record(1), RecordCAM());
        QVERIFY(!QFile::exists(path)); // reading never creates the file
    }

    // Saving the grid: the file grows to the step count, the records past
    // it survive, and every field is put at its own offset whatever the
    // grid's column order.
    void saveRows_data()
    {
        QTest::addColumn<int>("recordsBefore");
        QTest::newRow("missing file") << -1;
        QTest::newRow("short file") << 1;
        QTest::newRow("exact file") << 2;
        QTest::newRow("long file") << 4;
    }
    void saveRows()
    {
        QFETCH(int, recordsBefore);
        QTemporaryDir dir;
        const QString path = dir.filePath("00000005.c");
        // Old records: every byte 0xAB, so whatever is kept shows.
        const QByteArray old(20, char(0xAB));
        if (recordsBefore >= 0)
            writeFileAt(path, old.repeated(recordsBefore));

        const CamLayout layout{4, true};
        const QList<QStringList> rows{camRowTexts(distinctRecord(), layout),
                                      {"-1", "", "32767", "-32768", "0", "0", "0", "0", "-0.25"}};
        int badRow = -1;
        QCOMPARE(saveReadings(path, rows, layout, &badRow), 0);
        QCOMPARE(badRow, -1);

        // Row 2 spelled out: A1=-1 (ff ff), A2=0, A3=0, A4=0, B1=0, B2=0,
        // B3=32767 (ff 7f, grid column 3), B4=-32768 (00 80, column 4),
        // Spiralom -0.25 (00 00 80 be).
        QByteArray expected = handRecord() +
            QByteArray::fromHex("ffff 0000 0000 0000 0000 0000 ff7f 0080 000080be");
        for (int i = 2; i < recordsBefore; ++i)
            expected += old;
        QCOMPARE(readFileAt(path), expected);
    }

    // The two-pass layout writes the fields it does not show as 0, also
    // where the file held something.
    void saveTwoPassesClearsHiddenFields()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("00000005.c");
        writeFileAt(path, handRecord());
        QCOMPARE(saveReadings(path, {{"10", "20", "30", "40"}}, CamLayout{2, false}), 0);
        QCOMPARE(readFileAt(path), QByteArray::fromHex("0a00 1400 0000 0000 1e00 2800 0000 0000 00000000"));
    }

    // A row that no record can hold stops the save before anything is
    // written: the rows before it and after it stay as the file held them,
    // and so does a missing file stay missing.
    void saveStopsAtOutOfRange_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("badRow");
        QTest::newRow("middle row") << QList<QStringList>{{"1", "2"}, {"40000", "2"}, {"3", "4"}} << 2;
        QTest::newRow("last row") << QList<QStringList>{{"1", "2"}, {"3", "4"}, {"5", "-32769"}} << 3;
        QTest::newRow("first row, spiral beyond a single")
            << QList<QStringList>{{"1", "2", "1E39"}, {"3", "4", "0"}} << 1;
    }
    void saveStopsAtOutOfRange()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, badRow);
        const CamLayout layout{1, rows.first().size() == 3};
        QTemporaryDir dir;
        const QString path = dir.filePath("00000005.c");
        const QByteArray old(20, char(0xAB));
        writeFileAt(path, old.repeated(2));
        int row = 0;
        QCOMPARE(saveReadings(path, rows, layout, &row), 6);
        QCOMPARE(row, badRow);
        QCOMPARE(readFileAt(path), old.repeated(2));

        const QString missing = dir.filePath("00000006.c");
        QCOMPARE(saveReadings(missing, rows, layout), 6);
        QVERIFY(!QFile::exists(missing));
    }
};

QLM_REGISTER_TEST(TestRecordCam)
#include "tst_recordcam.moc"
