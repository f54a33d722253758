// What the readout unit sends and its storing, without the window: the
// field rules, the values, the date rule, the parsing of a whole
// transmission and the readings file it leaves.
#include "acquisition/readoutdata.h"
#include "common/errors.h"
#include "common/safewrite.h"
#include "readings/recordcam.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>

namespace {

// Day-first locale used by most date rows; the rows set it as the program's default.
const QLocale italian(QLocale::Italian, QLocale::Italy);

// A transmission of the unit: header, passes, counts and readings, lines
// ended by CR LF, then character 26.
QByteArray transmission(const QByteArray &passes, const QByteArray &date,
                        const QList<QList<QPair<int, int>>> &readings)
{
    // Header of five comma-separated fields, then the passes line, the date line, and for each
    // pass a name line, a count line and one "a,b" line per reading.
    QByteArray t = "QLM,UNIT01,TUBO3,ZONA1,X\r\n" + passes + "\r\n" + date + "\r\n";
    for (int p = 0; p < readings.size(); ++p) {
        t += "PASS" + QByteArray::number(p + 1) + "\r\n";
        t += QByteArray::number(readings[p].size()) + "\r\n";
        for (const auto &[a, b] : readings[p])
            t += QByteArray::number(a) + "," + QByteArray::number(b) + "\r\n";
    }
    // No line end follows the end character; lastValueWithoutLineEndIsKept shows EndOfData is the
    // byte 0x1A.
    return t + char(EndOfData);
}

// Records are read from 1 to the file's count, so a file longer than what was stored shows as
// extra records.
QList<RecordCAM> recordsOf(const QString &path)
{
    ReadingsFile f;
    f.load(path);
    QList<RecordCAM> out;
    for (int i = 1; i <= f.count(); ++i)
        out << f.record(i);
    return out;
}

// Values go to A1, A2 and on, and to B1, B2 and on, in order; fields past the lists keep what a
// default RecordCAM holds.
RecordCAM rec(std::initializer_list<int> a, std::initializer_list<int> b)
{
    RecordCAM r;
    const CamField fa[] = {CamField::A1, CamField::A2, CamField::A3, CamField::A4};
    const CamField fb[] = {CamField::B1, CamField::B2, CamField::B3, CamField::B4};
    int i = 0;
    for (int v : a)
        r.setReading(fa[i++], int16_t(v));
    i = 0;
    for (int v : b)
        r.setReading(fb[i++], int16_t(v));
    return r;
}

// A pipe folder with a readings file of ten records of 7s, as an earlier
// longer survey leaves it.
struct Pipe {
    // The copy as received (.bak) sits beside the readings in the pipe folder, while the scratch
    // file temp.txt is in the program folder.
    Pipe()
    {
        const QString dir = folder.makePipe(QStringLiteral("Z1"), QStringLiteral("T1"));
        files.readings = dir + QStringLiteral("/00000003.c");
        files.backup = dir + QStringLiteral("/00000003.bak");
        files.scratch = folder.file(QStringLiteral("temp.txt"));
        ReadingsFile old;
        for (int i = 1; i <= 10; ++i)
            old.setRecord(i, rec({7, 7, 7, 7}, {7, 7, 7, 7}));
        old.save(files.readings);
        // Snapshot the refusal and failure tests compare against.
        before = folder.readFile(QStringLiteral("datiqlm/Z1/T1/00000003.c"));
    }
    QByteArray readings() const { return folder.readFile(QStringLiteral("datiqlm/Z1/T1/00000003.c")); }

    TestProgramFolder folder;
    ReadoutFiles files;
    QByteArray before;
};

} // namespace

class TestReadoutData : public QObject {
    Q_OBJECT
private slots:
    // CR and comma end a field; an LF right after CR adds nothing, but an LF alone throws away the
    // field in progress ("1,2\n3" gives 1 and 3). The end byte closes a nonempty last field, and
    // nothing after it is read. Each byte is one character, so 0xE0 gives à.
    void fields_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("comma and CR LF") << QByteArray("a,b\r\nc\r\n\x1a") << QStringList{"a", "b", "c"};
        QTest::newRow("CR alone") << QByteArray("a\rb\r\x1a") << QStringList{"a", "b"};
        QTest::newRow("LF drops the field in progress") << QByteArray("a\nb,\x1a") << QStringList{"b"};
        QTest::newRow("LF after a value") << QByteArray("1,2\n3\r\n\x1a") << QStringList{"1", "3"};
        // The trailing empty field counts here because CR ends it; before the end byte alone
        // ("a,b,") it is dropped.
        QTest::newRow("empty fields count") << QByteArray("a,,b,\r\x1a") << QStringList{"a", "", "b", ""};
        QTest::newRow("blank line is an empty field") << QByteArray("a\r\n\r\nb\r\n\x1a")
                                                      << QStringList{"a", "", "b"};
        QTest::newRow("end ends the last field") << QByteArray("a,b\x1a") << QStringList{"a", "b"};
        QTest::newRow("nothing after the separator") << QByteArray("a,b,\x1a") << QStringList{"a", "b"};
        QTest::newRow("what follows the end") << QByteArray("a\r\n\x1a" "b,c\r\n") << QStringList{"a"};
        QTest::newRow("blanks stay") << QByteArray(" 4 , x\r\x1a") << QStringList{" 4 ", " x"};
        QTest::newRow("8-bit text") << QByteArray("Citt\xe0\r\x1a") << QStringList{QString::fromUtf8("Città")};
    }
    void fields()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, fields);
        QCOMPARE(splitReadoutFields(bytes), fields);
    }

    // Blanks anywhere are ignored, the leading number is read and anything after it is dropped
    // ("25mm" gives 25, "3,7" gives 3), and halves round to even. No number gives 0, and anything
    // rounding past 9999 or below -9999 is stored as 9999, on either side.
    void values_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::newRow("whole") << "120" << 120;
        QTest::newRow("negative") << "-35" << -35;
        QTest::newRow("blanks anywhere") << " - 1 2 " << -12;
        QTest::newRow("half to even down") << "12.5" << 12;
        QTest::newRow("half to even up") << "13.5" << 14;
        QTest::newRow("negative half") << "-12.5" << -12;
        QTest::newRow("top") << "9999" << 9999;
        QTest::newRow("bottom") << "-9999" << -9999;
        QTest::newRow("just above") << "9999.4" << 9999;
        QTest::newRow("10000") << "10000" << 9999;
        QTest::newRow("12345") << "12345" << 9999;
        QTest::newRow("-10000 gives 9999") << "-10000" << 9999;
        QTest::newRow("just below the bottom") << "-9999.2" << 9999;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("number then text") << "25mm" << 25;
        QTest::newRow("decimal comma stops") << "3,7" << 3;
    }
    void values()
    {
        QFETCH(QString, field);
        QFETCH(int, stored);
        QCOMPARE(int(readoutValue(field)), stored);
    }

    // readoutDate returns 0 or an error and writes the date as dd/mm/yyyy. 1 January 1950 (and 1
    // January 1940) become 2050 and 2040, while 2 January 1950 stays. Two-digit years 24 to 74
    // become 20xx and 75 becomes 1975. Slash, dash, dot or blank separate, and a time after the
    // date is ignored.
    void dates_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("stored");
        QTest::newRow("1 January 1950 moves") << italian << "01/01/1950" << 0 << "01/01/2050";
        QTest::newRow("2 January 1950 stays") << italian << "02/01/1950" << 0 << "02/01/1950";
        QTest::newRow("two-digit 50") << italian << " 01/01/50 " << 0 << "01/01/2050";
        QTest::newRow("two-digit 49") << italian << "31/12/49" << 0 << "31/12/2049";
        QTest::newRow("two-digit 30") << italian << "5/3/30" << 0 << "05/03/2030";
        QTest::newRow("two-digit 24") << italian << "15/03/24 " << 0 << "15/03/2024";
        QTest::newRow("two-digit 74") << italian << "15/03/74" << 0 << "15/03/2074";
        QTest::newRow("two-digit 75") << italian << "15/03/75" << 0 << "15/03/1975";
        QTest::newRow("dashes") << italian << "1-1-1940" << 0 << "01/01/2040";
        QTest::newRow("year first") << italian << "1950-01-01" << 0 << "01/01/2050";
        QTest::newRow("with a time") << italian << "01/01/1950 10:30" << 0 << "01/01/2050";
        QTest::newRow("later with a time") << italian << "03/04/2024 10:30" << 0 << "03/04/2024";
        QTest::newRow("one-digit day and month") << italian << "5/3/2004" << 0 << "05/03/2004";
        // The index holds dd/mm/yyyy; the machine's language settings
        // change nothing: the unit's date is read day first.
        QTest::newRow("month first locale") << QLocale(QLocale::English, QLocale::UnitedStates)
                                            << "12/31/1949" << 0 << "31/12/2049";
        QTest::newRow("1 February 1950 under a month-first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "01/02/1950" << 0 << "01/02/1950";
        QTest::newRow("1 January 1950 under a month-first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "1/1/1950" << 0 << "01/01/2050";
        QTest::newRow("12 January 1950 under a month-first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "12/01/1950" << 0 << "12/01/1950";
        QTest::newRow("month first, later") << QLocale(QLocale::English, QLocale::UnitedStates)
                                            << "03/15/2004" << 0 << "15/03/2004";
        QTest::newRow("month first, time of day") << QLocale(QLocale::English, QLocale::UnitedStates)
                                                  << "3/15/04 10:30 AM" << 0 << "15/03/2004";
        // The C locale (a fresh machine) writes its short dates as "1 Jan
        // 2050": the moved date is still 01/01/2050.
        QTest::newRow("C locale moves") << QLocale::c() << "01/01/1950" << 0 << "01/01/2050";
        QTest::newRow("C locale stays") << QLocale::c() << "15/03/2004" << 0 << "15/03/2004";
        QTest::newRow("C locale two-digit") << QLocale::c() << "1/1/40" << 0 << "01/01/2040";
        // Blanks separate as "/" does; the stored date takes the index's form.
        QTest::newRow("blanks") << italian << "15 03 2004" << 0 << "15/03/2004";
        QTest::newRow("blanks padded") << italian << " 5  3  2004 " << 0 << "05/03/2004";
        QTest::newRow("blanks moved") << italian << "01 01 1950" << 0 << "01/01/2050";
        QTest::newRow("blanks under C") << QLocale::c() << "15 03 2004" << 0 << "15/03/2004";
        QTest::newRow("later with dashes") << italian << "15-03-2004" << 0 << "15/03/2004";
        QTest::newRow("later year first") << italian << "2004-03-15" << 0 << "15/03/2004";
        // Blanks are read as separators only when every separator is a blank; mixing them with a
        // slash is refused.
        QTest::newRow("blanks, no such day") << italian << "31 02 2003" << int(Err::TypeMismatch) << "";
        QTest::newRow("blanks and slash mixed") << italian << "15 03/2004" << int(Err::TypeMismatch) << "";
        QTest::newRow("no such day") << italian << "32/01/2020" << int(Err::TypeMismatch) << "";
        // A year of one or three digits, or a day of three digits, is refused.
        QTest::newRow("three-digit year") << italian << "15/03/204" << int(Err::TypeMismatch) << "";
        QTest::newRow("one-digit year") << italian << "15/03/4" << int(Err::TypeMismatch) << "";
        QTest::newRow("three-digit day") << italian << "015/03/2004" << int(Err::TypeMismatch) << "";
        QTest::newRow("dashes, two-digit year") << italian << "04-03-15" << 0 << "04/03/2015";
        // Day and month that make no date day first are read month first;
        // a date that reads both ways is day first, whatever the locale;
        // one that reads in neither is no date.
        QTest::newRow("month first under a day-first locale") << italian << "12/31/1949" << 0 << "31/12/2049";
        QTest::newRow("day first under a month-first locale") << QLocale(QLocale::English, QLocale::UnitedStates)
                                                              << "15/06/2024" << 0 << "15/06/2024";
        QTest::newRow("day first, two-digit year, month first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "15/6/24" << 0 << "15/06/2024";
        QTest::newRow("day first with a time, month first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "15-06-2024 10:30" << 0 << "15/06/2024";
        QTest::newRow("month first under C") << QLocale::c() << "06/15/2024" << 0 << "15/06/2024";
        QTest::newRow("ambiguous, month first locale") << QLocale(QLocale::English, QLocale::UnitedStates)
                                                       << "03/04/2024" << 0 << "03/04/2024";
        QTest::newRow("ambiguous with blanks, month first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "3 7 2024" << 0 << "03/07/2024";
        QTest::newRow("ambiguous, two-digit year, month first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "12.1.24" << 0 << "12/01/2024";
        QTest::newRow("ambiguous, year first, month first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "2024-07-03" << 0 << "03/07/2024";
        QTest::newRow("ambiguous, day first locale") << italian << "03/04/2024" << 0 << "03/04/2024";
        QTest::newRow("ambiguous under C") << QLocale::c() << "03/04/2024" << 0 << "03/04/2024";
        // Year-first dates read year, month, day ("2024-07-03" gives 03/07/2024); when the middle
        // number cannot be a month, the two are swapped.
        QTest::newRow("year first, day before month") << italian << "2024-15-06" << 0 << "15/06/2024";
        QTest::newRow("no such day either way") << italian << "31/31/2024" << int(Err::TypeMismatch) << "";
        QTest::newRow("no such day either way, month first locale")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "13/13/2024" << int(Err::TypeMismatch) << "";
        QTest::newRow("30 February either way") << QLocale(QLocale::English, QLocale::UnitedStates)
                                                << "02/30/2024" << int(Err::TypeMismatch) << "";
        QTest::newRow("text") << italian << "yesterday" << int(Err::TypeMismatch) << "";
        QTest::newRow("empty") << italian << "" << int(Err::TypeMismatch) << "";
    }
    // The default locale is restored by the scope guard even when a QCOMPARE returns early.
    void dates()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, field);
        QFETCH(int, error);
        QFETCH(QString, stored);
        // The machine's locale is the program's default one.
        QLocale::setDefault(locale);
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        QString out;
        QCOMPARE(readoutDate(field, out), error);
        // The output is checked only on success; on error its content is not compared.
        if (error == 0)
            QCOMPARE(out, stored);
    }

    // parseReadout reports either an error code or, with error 0, a refusal text. Only the passes
    // value 4 after trimming means four passes ("04" and "4.0" mean two). Counts are trimmed and
    // rounded, a negative count reads no values, and blank fields after the last pass are accepted
    // while real values are refused.
    void parsing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("refusal"); // a part of the refusal, empty when accepted
        QTest::addColumn<bool>("four");
        QTest::addColumn<QList<int>>("counts");
        const QByteArray head = "h1,h2,h3,h4,h5\r\n";
        const QString none;
        QTest::newRow("two passes") << head + "2\r\n01/02/2003\r\nP1\r\n1\r\n5,6\r\nP2\r\n2\r\n1,2\r\n3,4\r\n\x1a"
                                    << 0 << none << false << QList<int>{1, 2};
        QTest::newRow("four with blanks") << head + " 4 \r\n01/02/2003\r\nP\r\n1\r\n1,1\r\nP\r\n0\r\nP\r\n0\r\nP\r\n1\r\n2,2\r\n\x1a"
                                          << 0 << none << true << QList<int>{1, 0, 0, 1};
        QTest::newRow("04 means two") << head + "04\r\n01/02/2003\r\nP\r\n0\r\nP\r\n0\r\n\x1a"
                                      << 0 << none << false << QList<int>{0, 0};
        QTest::newRow("4.0 means two") << head + "4.0\r\n01/02/2003\r\nP\r\n0\r\nP\r\n0\r\n\x1a"
                                       << 0 << none << false << QList<int>{0, 0};
        QTest::newRow("count with blanks and decimals") << head + "2\r\n01/02/2003\r\nP\r\n 1 \r\n5,6\r\nP\r\n 1.4 \r\n7,8\r\n\x1a"
                                                        << 0 << none << false << QList<int>{1, 1};
        QTest::newRow("negative count") << head + "2\r\n01/02/2003\r\nP\r\n-3\r\nP\r\n0\r\n\x1a"
                                        << 0 << none << false << QList<int>{0, 0};
        QTest::newRow("blank lines after the last pass") << head + "2\r\n01/02/2003\r\nP\r\n1\r\n5,6\r\nP\r\n0\r\n\r\n \r\n\x1a"
                                                         << 0 << none << false << QList<int>{1, 0};
        // Malformed: nothing of it may be taken for a survey.
        QTest::newRow("count not a number") << head + "2\r\n01/02/2003\r\nP\r\nabc\r\nP\r\n 1.4 \r\n7,8\r\n\x1a"
                                            << 0 << "the count of pass 1 is \"abc\", not a number"
                                            << false << QList<int>{};
        QTest::newRow("empty count") << head + "2\r\n01/02/2003\r\nP\r\n1\r\n5,6\r\nP\r\n\r\n\x1a"
                                     << 0 << "the count of pass 2 is \"\", not a number"
                                     << false << QList<int>{};
        QTest::newRow("values left over") << head + "2\r\n01/02/2003\r\nP\r\n1\r\n5,6\r\nP\r\n1\r\n7,8\r\n9\r\n\x1a"
                                          << 0 << "values are left over after the last pass"
                                          << false << QList<int>{};
        QTest::newRow("header short") << QByteArray("h1,h2\r\n\x1a") << int(Err::InputPastEnd)
                                      << none << false << QList<int>{};
        QTest::newRow("no date") << head + "2\r\n\x1a" << int(Err::InputPastEnd) << none << false << QList<int>{};
        QTest::newRow("bad date") << head + "2\r\n45/45/45\r\nP\r\n0\r\nP\r\n0\r\n\x1a"
                                  << int(Err::TypeMismatch) << none << false << QList<int>{};
        QTest::newRow("empty date") << head + "2\r\n\r\nP\r\n0\r\nP\r\n0\r\n\x1a"
                                    << int(Err::TypeMismatch) << none << false << QList<int>{};
        // 40000 does not fit 16 bits, so the count is Overflow.
        QTest::newRow("count too large") << head + "2\r\n01/02/2003\r\nP\r\n40000\r\n\x1a"
                                         << int(Err::Overflow) << none << false << QList<int>{};
        QTest::newRow("a value missing") << head + "2\r\n01/02/2003\r\nP\r\n2\r\n1,2\r\n3\r\n\x1a"
                                         << int(Err::InputPastEnd) << none << false << QList<int>{};
        // Four passes are announced but only three follow, so reading runs past the fields.
        QTest::newRow("a pass missing") << head + "4\r\n01/02/2003\r\nP\r\n0\r\nP\r\n0\r\nP\r\n0\r\n\x1a"
                                        << int(Err::InputPastEnd) << none << false << QList<int>{};
    }
    void parsing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, error);
        QFETCH(QString, refusal);
        QFETCH(bool, four);
        QFETCH(QList<int>, counts);
        ReadoutSurvey survey;
        const ReadoutCheck check = parseReadout(splitReadoutFields(bytes), survey);
        QCOMPARE(check.error, error);
        if (refusal.isEmpty())
            QCOMPARE(check.refusal, QString());
        else
            QVERIFY2(check.refusal.contains(refusal), qPrintable(check.refusal));
        // The survey is looked at only when the check passes.
        if (!check.ok())
            return;
        QCOMPARE(survey.fourPasses, four);
        QList<int> got;
        for (const auto &pass : survey.passes)
            got << int(pass.size());
        QCOMPARE(got, counts);
    }

    // Record i takes A1 and B1 from pass 1 and A2 and B2 from pass 2. Pass 1 has two readings and
    // pass 2 three, so there are three steps, and record 3's A1 and B1 are 0. The ten old records
    // are replaced by those three.
    void twoPassesReplaceTheReadings()
    {
        Pipe pipe;
        // Pass 2 is longer than pass 1; the file held ten records before.
        const QByteArray t = transmission("2", "15/03/2024", {{{10, -20}, {30, 40}},
                                                              {{-1, -2}, {-3, -4}, {-5, -6}}});
        const ReadoutStored s = storeReadout(t, false, pipe.files);
        QCOMPARE(s.error, 0);
        QCOMPARE(s.steps, 3);
        QCOMPARE(s.fourPasses, false);
        QCOMPARE(s.date, QStringLiteral("15/03/2024"));
        const QList<RecordCAM> expected{rec({10, -1}, {-20, -2}), rec({30, -3}, {40, -4}),
                                        rec({0, -5}, {0, -6})};
        QCOMPARE(recordsOf(pipe.files.readings), expected);
        // A top-first store writes no copy as received.
        QVERIFY(!QFile::exists(pipe.files.backup));
        // The fields as received, one a line, stay in the program folder.
        QCOMPARE(pipe.folder.readFile(QStringLiteral("temp.txt")),
                 QByteArray("QLM\r\nUNIT01\r\nTUBO3\r\nZONA1\r\nX\r\n2\r\n15/03/2024\r\nPASS1\r\n2\r\n"
                            "10\r\n-20\r\n30\r\n40\r\nPASS2\r\n3\r\n-1\r\n-2\r\n-3\r\n-4\r\n-5\r\n-6\r\n"));
    }

    void fourPasses()
    {
        Pipe pipe;
        const QByteArray t = transmission("4", "01/01/1950", {{{1, 2}, {3, 4}},
                                                              {{5, 6}, {7, 8}},
                                                              {{9, 10}, {11, 12}},
                                                              {{13, 14}, {15, 16}}});
        const ReadoutStored s = storeReadout(t, false, pipe.files);
        QCOMPARE(s.error, 0);
        QCOMPARE(s.fourPasses, true);
        // The returned date is the stored form, with 1 January 1950 moved to 2050.
        QCOMPARE(s.date, QStringLiteral("01/01/2050"));
        // Pass k fills Ak and Bk of each record.
        const QList<RecordCAM> expected{rec({1, 5, 9, 13}, {2, 6, 10, 14}),
                                        rec({3, 7, 11, 15}, {4, 8, 12, 16})};
        QCOMPARE(recordsOf(pipe.files.readings), expected);
    }

    // Bottom-first: the copy keeps the records in the order received, and the readings file holds
    // them reversed.
    void fromBottomReversesAndKeepsTheCopy()
    {
        Pipe pipe;
        const QByteArray t = transmission("2", "15/03/2024", {{{1, 2}, {3, 4}, {5, 6}},
                                                              {{7, 8}, {9, 10}, {11, 12}}});
        const ReadoutStored s = storeReadout(t, true, pipe.files);
        QCOMPARE(s.error, 0);
        QCOMPARE(s.steps, 3);
        const QList<RecordCAM> received{rec({1, 7}, {2, 8}), rec({3, 9}, {4, 10}),
                                        rec({5, 11}, {6, 12})};
        QCOMPARE(recordsOf(pipe.files.backup), received);
        QCOMPARE(recordsOf(pipe.files.readings),
                 (QList<RecordCAM>{received[2], received[1], received[0]}));
    }

    void fromBottomOneStep()
    {
        Pipe pipe;
        const QByteArray t = transmission("2", "15/03/2024", {{{1, 2}}, {{3, 4}}});
        QCOMPARE(storeReadout(t, true, pipe.files).error, 0);
        QCOMPARE(recordsOf(pipe.files.readings), QList<RecordCAM>{rec({1, 3}, {2, 4})});
    }

    // The end byte alone ends the last value, so 4 is still stored as B2.
    void lastValueWithoutLineEndIsKept()
    {
        Pipe pipe;
        QByteArray t = transmission("2", "15/03/2024", {{{1, 2}}, {{3, 4}}});
        t.chop(3); // "\r\n" and the end character
        t += char(EndOfData);
        QVERIFY(t.endsWith("3,4\x1a"));
        const ReadoutStored s = storeReadout(t, false, pipe.files);
        QCOMPARE(s.error, 0);
        QCOMPARE(recordsOf(pipe.files.readings), QList<RecordCAM>{rec({1, 3}, {2, 4})});
    }

    // What the unit sent when the transmission went wrong: each is refused
    // with a message, and the readings stored before stay whole.
    void refusedTransmissionsLeaveTheReadings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal");
        // The good transmission used by the rows below.
        const QByteArray good = transmission("2", "15/03/2024", {{{120, -35}, {30, 40}, {50, 60}},
                                                                 {{-11, 21}, {-31, -41}, {-51, -61}}});
        QTest::newRow("no steps") << transmission("2", "15/03/2024", {{}, {}})
                                  << "The transmission holds no readings: nothing has been stored.";
        // Counts that are no numbers: the header, then "P1", "x", "P2", "x".
        QTest::newRow("counts not numbers")
            << QByteArray("QLM,UNIT01,TUBO3,ZONA1,X\r\n2\r\n15/03/2024\r\nP1\r\nx\r\nP2\r\nx\r\n\x1a")
            << "the count of pass 1 is \"x\", not a number";
        // The line broke after 40 bytes and the unit sent the survey again.
        QTest::newRow("broken and sent again") << good.left(40) + good
                                               << "the count of pass 1 is \"UNIT01\", not a number";
        // One reading line with a value too many shifts every later field.
        QTest::newRow("a value too many") << QByteArray(good).replace("120,-35", "120,-35,99")
                                          << "not a number";
        QTest::newRow("a second survey after the first")
            << good.left(good.size() - 1) + good << "values are left over after the last pass";
    }
    void refusedTransmissionsLeaveTheReadings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        // Each direction gets a fresh pipe folder, so the second run does not see files written by
        // the first.
        for (const bool fromBottom : {false, true}) {
            Pipe pipe;
            const ReadoutStored s = storeReadout(bytes, fromBottom, pipe.files);
            QCOMPARE(s.error, 0);
            QVERIFY2(s.refusal.contains(refusal), qPrintable(s.refusal));
            QCOMPARE(pipe.readings(), pipe.before);
            QVERIFY(!QFile::exists(pipe.files.backup));
            // What came stays readable in the scratch file.
            QVERIFY(QFile::exists(pipe.files.scratch));
        }
    }

    // Errors, unlike refusals, carry an error code, and message() shows it with the date named
    // when the date is wrong.
    void failureLeavesTheReadings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fromBottom");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message"); // what the operator is told
        QTest::newRow("field missing") << QByteArray("a,b,c,d,e\r\n2\r\n01/02/2003\r\nP\r\n3\r\n1,2\r\n\x1a")
                                       << true << int(Err::InputPastEnd) << QStringLiteral("Error n° 62");
        // The date sent is named: the operator sees what the unit wrote.
        QTest::newRow("bad date") << QByteArray("a,b,c,d,e\r\n2\r\n not a date \r\nP\r\n0\r\nP\r\n0\r\n\x1a")
                                  << false << int(Err::TypeMismatch)
                                  << QStringLiteral("Error n° 13\n\nThe date sent, \"not a date\", is not "
                                                    "a date: nothing has been stored.");
        // 13/13/2024 is no date day first or month first, so it is refused in either direction.
        QTest::newRow("no date either way") << QByteArray("a,b,c,d,e\r\n2\r\n13/13/2024\r\nP\r\n0\r\nP\r\n0\r\n\x1a")
                                            << true << int(Err::TypeMismatch)
                                            << QStringLiteral("Error n° 13\n\nThe date sent, \"13/13/2024\", "
                                                              "is not a date: nothing has been stored.");
    }
    void failureLeavesTheReadings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fromBottom);
        QFETCH(int, error);
        QFETCH(QString, message);
        Pipe pipe;
        const ReadoutStored s = storeReadout(bytes, fromBottom, pipe.files);
        QCOMPARE(s.error, error);
        QVERIFY(!s.ok());
        QCOMPARE(s.message(), message);
        QCOMPARE(pipe.readings(), pipe.before);
        QVERIFY(!QFile::exists(pipe.files.backup));
        QVERIFY(QFile::exists(pipe.files.scratch));
    }

    // A full disk at any of the three files the storing writes (the
    // scratch file, the copy as received, the readings): the error is told
    // and each file is its old self or whole, never emptied.
    void fullDiskEmptiesNothing_data()
    {
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("scratchNew");
        QTest::addColumn<bool>("backupNew");
        QTest::newRow("temp.txt") << 1 << false << false;
        QTest::newRow("the copy as received") << 2 << true << false;
        QTest::newRow("the readings") << 3 << true << true;
    }
    void fullDiskEmptiesNothing()
    {
        QFETCH(int, nth);
        QFETCH(bool, scratchNew);
        QFETCH(bool, backupNew);
        Pipe pipe;
        pipe.folder.writeFile(QStringLiteral("temp.txt"), "old scratch");
        pipe.folder.writeFile(QStringLiteral("datiqlm/Z1/T1/00000003.bak"), "old copy");
        const QByteArray t = transmission("2", "15/03/2024", {{{1, 2}, {5, 6}}, {{3, 4}, {7, 8}}});
        // The nth close of a file written through the safe-write layer fails with ENOSPC.
        SafeWriteSeam::failAt(SafeWriteSeam::Step::Close, ENOSPC, nth);
        const ReadoutStored s = storeReadout(t, true, pipe.files);
        SafeWriteSeam::reset();
        QCOMPARE(s.error, int(Err::DiskFull));
        QCOMPARE(pipe.readings(), pipe.before);
        const QByteArray scratch = pipe.folder.readFile(QStringLiteral("temp.txt"));
        QCOMPARE(scratch == "old scratch", !scratchNew);
        QVERIFY(scratch.startsWith(scratchNew ? "QLM" : "old"));
        const QByteArray copy = pipe.folder.readFile(QStringLiteral("datiqlm/Z1/T1/00000003.bak"));
        QCOMPARE(copy == "old copy", !backupNew);
        // A new copy holds two records of eight 16-bit readings and one 32-bit float, 2 × 20 = 40
        // bytes; the old one is the 8 bytes of "old copy".
        QCOMPARE(copy.size(), backupNew ? 40 : 8);
    }

    // The readings path points into a pipe folder that does not exist, and the store reports
    // PathNotFound.
    void missingPipeFolderIsReported()
    {
        Pipe pipe;
        ReadoutFiles files = pipe.files;
        files.readings = pipe.folder.file(QStringLiteral("datiqlm/Z1/nopipe/00000003.c"));
        const QByteArray t = transmission("2", "15/03/2024", {{{1, 2}}, {{3, 4}}});
        QCOMPARE(storeReadout(t, false, files).error, int(Err::PathNotFound));
    }
};

QLM_REGISTER_TEST(TestReadoutData)
#include "tst_readoutdata.moc"
