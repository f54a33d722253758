/*
 * Tests how q28 index records are written and read: each record is sixteen quoted fields on one
 * line ended by CR LF, in Windows-1252 bytes. quoteField, serializeRecord and serializeQ28 write
 * them; parseQ28 and QuotedFieldReader read them field by field. Q28Index loads a whole index at
 * once and gives records, keys, key numbers and dates; its withHeader and without rewrites are
 * checked against reading every record, changing the list and serializing it all again. A key, the
 * num_int field, is matched by its plain digits, so "12", "0012" and "0000000000000012" are one
 * key.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/q28index.h"
#include "archive/recordq28.h"
#include "common/errors.h"
#include "common/textfile.h"

#include <QLocale>

class TestRecordQ28 : public QObject {
    Q_OBJECT
private slots:
    void quoting_data()
    {
        // Only quotes are doubled; commas and blanks stay as they are inside the surrounding
        // quotes.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "abc" << "\"abc\"";
        QTest::newRow("empty") << "" << "\"\"";
        QTest::newRow("comma unchanged") << "a,b" << "\"a,b\"";
        QTest::newRow("quote doubled") << "say \"hi\"" << "\"say \"\"hi\"\"\"";
        // A lone quote becomes four: the opening quote, the doubled one and the closing quote.
        QTest::newRow("only a quote") << "\"" << "\"\"\"\"";
        QTest::newRow("blanks kept") << " x " << "\" x \"";
    }
    void quoting()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QCOMPARE(quoteField(field), written);
    }

    // The worked line: quotes and commas inside fields, every field quoted,
    // numbers included, CR LF at the end, Windows-1252 bytes.
    void workedLineBytes()
    {
        RecordQ28 r;
        r.id_sondag = QStringLiteral("Frana \"Nord\", lato A");
        r.data_mis = QStringLiteral("05/03/2003");
        r.data_ori = QStringLiteral("01/01/2003");
        r.quota_tubo = QStringLiteral("12.5");
        r.corr_ang = QStringLiteral("-0.25");
        r.num_lett = QStringLiteral("1234");
        r.sonda_usa = QStringLiteral("P-1");
        r.corr_a = QStringLiteral("100");
        r.corr_b = QStringLiteral("-200");
        r.n_guide = QStringLiteral("4");
        r.spiral = QStringLiteral("S");
        r.corr_azi = QStringLiteral("15");
        r.id_tubo = QStringLiteral("T1");
        r.dtubo = QStringLiteral("pipe, d");
        r.num_int = QStringLiteral("1000");
        r.Dzona = QStringLiteral("Zone \"Z\" è");
        // The fields run in record order, id_sondag first and Dzona last.
        const QByteArray expected =
            "\"Frana \"\"Nord\"\", lato A\",\"05/03/2003\",\"01/01/2003\",\"12.5\",\"-0.25\","
            "\"1234\",\"P-1\",\"100\",\"-200\",\"4\",\"S\",\"15\",\"T1\",\"pipe, d\",\"1000\","
            "\"Zone \"\"Z\"\" \xE8\"\r\n";
        QCOMPARE(serializeRecord(r), expected);
        // A whole index is its records' lines end to end, with nothing before, between or after
        // them.
        QCOMPARE(serializeQ28({r, r}), expected + expected);

        QList<RecordQ28> back;
        // Both lines read back to the record they came from, the last field's non-ASCII byte
        // included.
        QCOMPARE(parseQ28(expected + expected, back), 0);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0], r);
        QCOMPARE(back[1].Dzona, QStringLiteral("Zone \"Z\" è"));
    }

    void fieldNumbering()
    {
        RecordQ28 r;
        // field(i) counts from 1 to FieldCount in the order the line is written: 2 is data_mis, 6
        // num_lett, 15 num_int, 16 Dzona.
        for (int i = 1; i <= RecordQ28::FieldCount; ++i)
            r.field(i) = QString::number(i);
        QCOMPARE(r.data_mis, QStringLiteral("2"));
        QCOMPARE(r.num_lett, QStringLiteral("6"));
        QCOMPARE(r.n_guide, QStringLiteral("10"));
        QCOMPARE(r.spiral, QStringLiteral("11"));
        QCOMPARE(r.num_int, QStringLiteral("15"));
        QCOMPARE(r.Dzona, QStringLiteral("16"));
        QCOMPARE(RecordQ28::fromFields(r.fields()), r);
    }

    // Reading: quoted fields run to the next single quote, junk after the
    // closing quote is ignored, unquoted fields are trimmed.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("fields");
        // The fourteen empty fields 3 to 16 and the line end, so each row's first two fields
        // complete a record.
        const QByteArray tail = ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        QTest::newRow("doubled quote and comma")
            << ("\"a \"\"b\"\", c\",\"x\"" + tail)
            << QStringList{"a \"b\", c", "x"};
        // Reading resumes at the comma after the closing quote, so "zz " is dropped.
        QTest::newRow("text after closing quote ignored")
            << ("\"abc\"zz ,\"x\"" + tail) << QStringList{"abc", "x"};
        // Blanks at the ends of an unquoted field are cut; the blank inside "x y" stays.
        QTest::newRow("unquoted trimmed")
            << ("  12 ,  x y  " + tail) << QStringList{"12", "x y"};
        QTest::newRow("blank before quote") << (" \"q\",\"x\"" + tail) << QStringList{"q", "x"};
        // A lone LF ends a record as CR LF does.
        QTest::newRow("LF line end")
            << QByteArray("\"a\",\"b\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n")
            << QStringList{"a", "b"};
        QTest::newRow("windows-1252") << ("\"\x80\xE0\",\"x\"" + tail) << QStringList{"€à", "x"};
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, fields);
        QList<RecordQ28> records;
        QCOMPARE(parseQ28(bytes, records), 0);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].field(1), fields[0]);
        QCOMPARE(records[0].field(2), fields[1]);
        for (int i = 3; i <= 16; ++i)
            QCOMPARE(records[0].field(i), QString());
    }

    void indexShapes()
    {
        QList<RecordQ28> records;
        // Empty bytes give no records and no error.
        QCOMPARE(parseQ28(QByteArray(), records), 0);
        QVERIFY(records.isEmpty());

        RecordQ28 r;
        r.num_int = QStringLiteral("0");
        const QByteArray one = serializeRecord(r);
        // Blank lines between records and a last line without its end.
        QCOMPARE(parseQ28(one + "\r\n\r\n" + one.left(one.size() - 2), records), 0);
        QCOMPARE(records.size(), 2);

        // A last record that lacks some of its fields cannot be read.
        QCOMPARE(parseQ28(one + "\"a\",\"b\",\"c\"\r\n", records), Err::InputPastEnd);
    }

    // A comma or quote survives any number of rewrites.
    void roundTripIsStable()
    {
        RecordQ28 r;
        // Commas and quotes in a field are doubled on each write and undoubled on each read, so
        // every round gives back the same record.
        r.sonda_usa = QStringLiteral("a,\"b\",,\"\"");
        r.num_int = QStringLiteral("7");
        QByteArray bytes = serializeQ28({r});
        for (int i = 0; i < 5; ++i) {
            QList<RecordQ28> back;
            QCOMPARE(parseQ28(bytes, back), 0);
            QCOMPARE(back.value(0), r);
            bytes = serializeQ28(back);
        }
    }

    // The index read at a glance, eight bytes at a time, reads what the
    // field reader reads wherever the bytes end and wherever a quote falls
    // among the eight: fields of every length from 0 to 17 characters, the
    // bytes cut after each of their bytes.
    void readAsTheFieldReaderWhereverCut()
    {
        QByteArray whole;
        for (int length = 0; length <= 17; ++length) {
            QStringList fields;
            for (int i = 1; i <= RecordQ28::FieldCount; ++i)
                fields << QString((length + i) % 18, QLatin1Char('a' + char(i)));
            // Field 15 is the key, here the record's own length.
            fields[14] = QString::number(length);
            whole += serializeRecord(RecordQ28::fromFields(fields));
        }
        // Every prefix of the bytes, from none to the whole.
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            const QByteArray bytes = whole.first(cut);
            QList<RecordQ28> expected;
            bool whole16 = true;
            QuotedFieldReader reader(fromCp1252(bytes));
            // The expected records are those the field reader completes before the first it
            // cannot; whole16 turns false at the first record cut short.
            while (whole16 && !reader.atEnd()) {
                QStringList fields;
                whole16 = reader.read(RecordQ28::FieldCount, fields);
                if (whole16)
                    expected << RecordQ28::fromFields(fields);
            }
            Q28Index index;
            // load reports success exactly when no record is cut, and in either case keeps the
            // whole records read before the cut.
            QCOMPARE(index.load(bytes) == 0, whole16);
            QCOMPARE(index.records(), expected);
        }
    }

    // The index rewritten record by record without reading every field must
    // come out exactly as reading every record, changing it and writing all
    // of them again does, whatever form the records stand in.
    void rewriteLikeReadingEverything_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Record a has a quote and a comma inside the probe field and key "0"; record b has a
        // non-ASCII letter and key "12".
        const QByteArray a = serializeRecord(RecordQ28::fromFields(
            {"Z", "01/02/2003", "", "1.5", "0.5", "3", "PROBE \"7\", x", "100", "-200", "4", "S",
             "15", "PID", "old pipe", "0", "old zone"}));
        const QByteArray b = serializeRecord(RecordQ28::fromFields(
            {"Z", "02/02/2003", "", "", "", "40", QString::fromUtf8("Città"), "", "", "2", "", "",
             "", "other pipe", "12", "other zone"}));
        QTest::newRow("as the program writes") << a + b;
        QTest::newRow("blank lines between") << a + "\r\n  \r\n" + b;
        QTest::newRow("last line without its end") << a + b.left(b.size() - 2);
        // Only a's line end becomes a lone LF; b keeps CR LF.
        QTest::newRow("line feeds alone") << QByteArray(a).replace("\r\n", "\n") + b;
        QTest::newRow("fields without quotes")
            << QByteArray("Z,01/02/2003,, 1.5 ,x,3,p,1,2,4,,15,PID,pipe,7,zone\r\n") + b;
        QTest::newRow("text after a closing quote")
            << QByteArray(a).replace("\"old pipe\"", "\"old pipe\" tail") + b;
        QTest::newRow("blank before a quote") << QByteArray(a).replace(",\"0\",", ", \"0\",") + b;
        // A CR LF inside a quoted field belongs to the field and does not end the record.
        QTest::newRow("line end inside a field")
            << QByteArray(a).replace("\"old zone\"", "\"old\r\nzone\"") + b;
        // From here b comes first, with its key written as another form of 12, as no number, or
        // with a doubled quote in it.
        QTest::newRow("key grouped") << QByteArray(b).replace("\"12\"", "\"0012\"") + a;
        QTest::newRow("key no number") << QByteArray(b).replace("\"12\"", "\"x1\"") + a;
        QTest::newRow("key of sixteen digits")
            << QByteArray(b).replace("\"12\"", "\"0000000000000012\"") + a;
        QTest::newRow("key with a quote") << QByteArray(b).replace("\"12\"", "\"1\"\"2\"") + a;
        QTest::newRow("date with a quote")
            << QByteArray(a).replace("\"01/02/2003\"", "\"01/\"\"02/2003\"") + b;
        QTest::newRow("origin date with a quote")
            << a + QByteArray(b).replace(",\"\",\"\",\"\",\"40\"", ",\"0\"\"1\",\"\",\"\",\"40\"");
        // Every record with the same descriptions, as a pipe's records are
        // after any store: a header with them too adds its record alone.
        const QByteArray a3 = QByteArray(a).replace(",\"0\",", ",\"3\",");
        QTest::newRow("same descriptions") << a + a3;
        QTest::newRow("same descriptions, one not as written")
            << a + QByteArray(a3).replace("\"old pipe\"", " \"old pipe\"");
    }
    void rewriteLikeReadingEverything()
    {
        QFETCH(QByteArray, bytes);
        // Every record read field by field over the whole text.
        QList<RecordQ28> records;
        // The reference reading: every record read field by field, which must succeed for every
        // row.
        QuotedFieldReader reader(fromCp1252(bytes));
        QStringList fields;
        while (!reader.atEnd()) {
            QVERIFY(reader.read(RecordQ28::FieldCount, fields));
            records << RecordQ28::fromFields(fields);
        }
        Q28Index index;
        QCOMPARE(index.load(bytes), 0);
        QCOMPARE(index.count(), records.size());
        for (int i = 0; i < records.size(); ++i) {
            QCOMPARE(index.record(i), records.at(i));
            QCOMPARE(index.key(i), records.at(i).num_int);
            // The dates read by themselves are those of the record read whole.
            QByteArray spare;
            // The two dates, converted from Windows-1252, match those of the record read whole, a
            // doubled quote in either included.
            const Q28Index::Dates dates = index.dates(i, spare);
            QCOMPARE(fromCp1252(dates.data_mis.toByteArray()), records.at(i).data_mis);
            QCOMPARE(fromCp1252(dates.data_ori.toByteArray()), records.at(i).data_ori);
        }

        // New descriptions, and those of the first record.
        const QList<QStringList> descriptions{{"new pipe", "new zone"},
                                              {records.at(0).dtubo, records.at(0).Dzona}};
        for (const QStringList &described : descriptions) {
            // "12" matches b's key in its grouped and sixteen-digit forms, "0" matches a, "5"
            // matches nothing and "x1" only the row whose key is "x1".
            for (const char *number : {"12", "0", "5", "x1"}) {
                RecordQ28 header = RecordQ28::fromFields(
                    {"H", "09/09/2009", "", "", "", "9", "new \"probe\"", "", "", "1", "", "", "",
                     described.at(0), number, described.at(1)});
                QList<RecordQ28> expected = records;
                bool replaced = false;
                // The expected index built by hand: every record with the header's key becomes the
                // header, every other record takes the header's two descriptions, and with no
                // match the header is added at the end.
                for (RecordQ28 &r : expected) {
                    if (keyOf(r.num_int) == keyOf(header.num_int)) {
                        r = header;
                        replaced = true;
                    } else {
                        r.dtubo = header.dtubo;
                        r.Dzona = header.Dzona;
                    }
                }
                if (!replaced)
                    expected << header;
                bool found = true;
                // found tells whether some record had the header's key.
                const Q28Index stored = index.withHeader(header, &found);
                QCOMPARE(stored.bytes(), serializeQ28(expected));
                // The new index knows its records without reading them again.
                QCOMPARE(stored.records(), expected);
                Q28Index reread;
                // The stored bytes read back give the same keys and last positions the new index
                // already holds.
                QCOMPARE(reread.load(stored.bytes()), 0);
                QCOMPARE(stored.keys(), reread.keys());
                QCOMPARE(stored.lastPositions(), reread.lastPositions());
                // A second store on the new index comes out as on the index
                // read back from its bytes.
                RecordQ28 again = header;
                again.dtubo = QStringLiteral("third \"pipe\"");
                again.num_int = QStringLiteral("77");
                // A second store with a new key and new descriptions, then with the same
                // descriptions, must not depend on whether the index came from withHeader or from
                // loading bytes.
                QCOMPARE(stored.withHeader(again).bytes(), reread.withHeader(again).bytes());
                again.dtubo = header.dtubo;
                QCOMPARE(stored.withHeader(again).bytes(), reread.withHeader(again).bytes());
                QCOMPARE(stored.withHeader(again).records(), reread.withHeader(again).records());
                QCOMPARE(stored.without(QStringLiteral("0")).bytes(),
                         reread.without(QStringLiteral("0")).bytes());
                QCOMPARE(found, replaced);

                QList<RecordQ28> kept;
                // without drops every record whose key matches and leaves the others unchanged,
                // descriptions included.
                for (const RecordQ28 &r : records)
                    if (keyOf(r.num_int) != keyOf(number))
                        kept << r;
                const Q28Index left = index.without(number);
                QCOMPARE(left.bytes(), serializeQ28(kept));
                QCOMPARE(left.records(), kept);
            }
        }
    }

    void plainDigitsOfNumberBoxes_data()
    {
        const QString sep = QLocale::system().groupSeparator();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        // Leading zeros go but a lone zero stays, group separators of the system locale and
        // surrounding blanks go, and text that is no number comes back unchanged.
        QTest::newRow("base name") << "00000012" << "12";
        QTest::newRow("zero") << "00000000" << "0";
        QTest::newRow("plain") << "1000" << "1000";
        QTest::newRow("grouped") << ("1" + sep + "234") << "1234";
        QTest::newRow("grouped twice") << ("12" + sep + "345" + sep + "678") << "12345678";
        QTest::newRow("blanks") << " 7 " << "7";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("not a number") << "abc" << "abc";
    }
    void plainDigitsOfNumberBoxes()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(plainDigits(text), plain);
    }

    // A key is found by its plain digits, however it stands in the index
    // and however it is asked for: leading zeros, a key of sixteen digits
    // (read as the number it makes), one that is no number.
    void keysFoundByTheirPlainDigits_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("plain") << "12" << 0 << 4;
        QTest::newRow("base name") << "00000012" << 0 << 4;
        QTest::newRow("sixteen digits") << "0000000000000012" << 0 << 4;
        QTest::newRow("blanks around") << " 12 " << 0 << 4;
        QTest::newRow("no number") << "x1" << 2 << 2;
        QTest::newRow("thousand") << "1000" << 3 << 3;
        QTest::newRow("leading zero") << "07" << 5 << 5;
        QTest::newRow("zero") << "0" << 6 << 6;
        QTest::newRow("none of them") << "13" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
    }
    void keysFoundByTheirPlainDigits()
    {
        QFETCH(QString, asked);
        QFETCH(int, first);
        QFETCH(int, last);
        // At positions 0 to 6: three forms of 12 at 0, 1 and 4, a key that is no number at 2, 1000
        // at 3, 7 at 5 and 0 at 6.
        const QStringList keys{"12", "0012", "x1", "1000", "0000000000000012", "7", "000"};
        Q28Index index;
        QCOMPARE(index.load(q28OfKeys(keys)), 0);
        QCOMPARE(index.keys(), keys);
        // A key that is no number counts as -1.
        QCOMPARE(index.keyNumbers(), (QList<qint64>{12, 12, -1, 1000, 12, 7, 0}));
        // first and last give the first and last position whose key matches, -1 when none does:
        // any form of 12 gives 0 and 4, "07" gives 5.
        QCOMPARE(index.first(asked), first);
        QCOMPARE(index.last(asked), last);
        const QHash<QString, int> positions = index.lastPositions();
        // lastPositions maps each key's plain digits to its last position.
        QCOMPARE(positions.value(plainDigits(asked), -1), last);
        const Q28Index without = index.without(asked);
        // Every matching record goes: three for any form of 12, one for the other keys shown here,
        // none when nothing matches.
        QCOMPARE(without.count(), index.count() - (first < 0 ? 0 : first == last ? 1 : 3));
    }
};

QLM_REGISTER_TEST(TestRecordQ28)
#include "tst_recordq28.moc"
