// The download window over a real serial line: a socat pseudo-terminal
// pair, the test playing the readout unit on the far end, the window storing
// into a temporary archive and filling the real archive window.
#include "acquisition/configscrn.h"
#include "acquisition/openers.h"
#include "acquisition/readoutdata.h"
#include "acquisition/seriale.h"
#include "archive/insdati.h"
#include "archive/programend.h"
#include "common/impostazioni.h"
#include "common/programvalues.h"
#include "platform/serialcontrol.h"
#include "platform/serialdevices.h"
#include "common/settingsstore.h"
#include "ptypair.h"
#include "readings/recordcam.h"
#include "platform/registry.h"
#include "testmain.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {

// Builds a transmission as the readout unit sends it. The layout is a fixed header line, the pass
// count, the date, and for each pass a "PASSn" line, its reading count and one "a,b" line per
// reading, all ended by CRLF, then the EndOfData byte. For example, survey("1", {{{1, 2}}}) gives
// the header, "1", the date, "PASS1", "1", "1,2", then the end byte.
QByteArray survey(const QByteArray &passes, const QList<QList<QPair<int, int>>> &readings,
                  const QByteArray &date = "15/03/2024")
{
    // The pass count is written exactly as given and is not checked against readings.size(). This
    // lets a test build a survey whose passes disagree with its announced count.
    QByteArray t = "QLM,UNIT01,TUBO3,ZONA1,X\r\n" + passes + "\r\n" + date + "\r\n";
    for (int p = 0; p < readings.size(); ++p) {
        // Passes are numbered from 1. The count line is the number of readings actually listed,
        // which is why storingFailureLeavesEverythingAndReceptionGoesOn can rewrite it to announce
        // more steps than follow.
        t += "PASS" + QByteArray::number(p + 1) + "\r\n" + QByteArray::number(readings[p].size())
             + "\r\n";
        // Each reading becomes one comma-separated pair, so "30,40" is the line the "a value too
        // many" row turns into "30,40,99".
        for (const auto &[a, b] : readings[p])
            t += QByteArray::number(a) + "," + QByteArray::number(b) + "\r\n";
    }
    // The end byte follows the last reading's CRLF directly. lastValueWithoutLineEnd removes that
    // CRLF too, to show the final value still counts.
    return t + char(EndOfData);
}

// The example transmissions: two passes of three steps, four passes of two.
const QByteArray twoPasses = survey("2", {{{10, -20}, {30, 40}, {50, 60}},
                                          {{-11, 21}, {-31, -41}, {-51, -61}}});
// Each of the four passes has two steps, so the stored file should hold two records. The second
// step of each pass carries A values 3, 7, 11, 15 and B values 4, 8, 12, 16. The tests expect the
// date sent as 01/01/1950 to reach the archive as 01/01/2050.
const QByteArray fourPasses = survey("4", {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}},
                                           {{9, 10}, {11, 12}}, {{13, 14}, {15, 16}}},
                                     "01/01/1950");

QString appName()
{
    // The tests read stored settings back under this name to see what the window saved.
    return settingsAppName();
}

// A temporary archive with zone Z1, pipe T1 and measurement 3 whose blank
// readings file has ten records, the archive window on it, and the serial
// port 1 standing for one end of a pty pair.
class Download {
public:
    // Every test starts from the same archive state. The header shows ten steps, a non-date in the
    // date box and four passes chosen. A download that is stored must change all three; a refused
    // one must leave all three.
    Download()
    {
        // The date box of the archive window is filled under this default locale. The destructor
        // puts the C locale back so the next test starts neutral.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        folder.makePipe(QStringLiteral("Z1"), QStringLiteral("T1"));
        // The 200 bytes are ten zero records of 20 bytes, matching num_lett "10". Tests compare
        // these bytes before and after to show a refused transmission wrote nothing.
        folder.writeFile(QStringLiteral("datiqlm/Z1/T1/00000003.c"), QByteArray(200, '\0'));
        // With port 1 mapped to the pty's port end, a Seriale window opened with the default COM1
        // setting opens this line.
        SerialControl::setDeviceForPort(1, line.portEnd());
        // The download fills this same archive window instance, so its boxes are where the tests
        // read what was stored.
        archive = &Windows::get<insdati>();
        archive->zona->setText(QStringLiteral("Z1"));
        archive->tubo->setText(QStringLiteral("T1"));
        // The measurement number matches the readings file name 00000003.c, so the download writes
        // into the file made above.
        archive->Misura->setText(QStringLiteral("00000003"));
        archive->num_lett->setText(QStringLiteral("10"));
        // The text is deliberately not a date: a refused transmission must leave it exactly as it
        // is.
        archive->data_mis->setText(QStringLiteral("old date"));
        // Four passes are chosen beforehand so a two-pass download has to switch to g_2, and a
        // refusal has to leave g_4 checked.
        archive->g_4->setChecked(true);
    }
    ~Download()
    {
        // Ports 1 to 4 are cleared because tests map ports 2 and 3 as well. A stale mapping would
        // send the next test's window to a device that is gone.
        for (int port = 1; port <= 4; ++port)
            SerialControl::setDeviceForPort(port, QString());
        // The window is unloaded and its deferred deletion delivered at once. The next test's
        // Windows::get then builds a fresh window rather than reusing this one with its filled
        // boxes.
        Windows::unload<insdati>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::c());
    }

    // Loads the readings file and returns records 1 through count(), in file order; record
    // numbering starts at 1. After a stored download, count() equals the steps sent (three for
    // twoPasses), not the ten blank records.
    QList<RecordCAM> records() const
    {
        ReadingsFile f;
        f.load(folder.file(QStringLiteral("datiqlm/Z1/T1/00000003.c")));
        QList<RecordCAM> out;
        for (int i = 1; i <= f.count(); ++i)
            out << f.record(i);
        return out;
    }
    // Returns the raw bytes, for byte-for-byte comparisons where records() would hide a change
    // outside the records.
    QByteArray readings() const { return folder.readFile(QStringLiteral("datiqlm/Z1/T1/00000003.c")); }

    // Sends bytes in pieces of size with a pause between them.
    void sendInPieces(const QByteArray &bytes, int size, int pauseMs)
    {
        // The last piece may be shorter than size, since mid() stops at the end. For fourPasses in
        // 7-byte pieces, the end byte arrives alone or with a few bytes before it.
        for (qsizetype i = 0; i < bytes.size(); i += size) {
            QVERIFY(line.send(bytes.mid(i, size)));
            // The pause lets the event loop run the window's read handler between pieces, so one
            // transmission reaches it over many reads instead of one.
            QTest::qWait(pauseMs);
        }
    }

    // The folder is declared before the line, so it is built first and destroyed last. The line
    // can therefore name its port end inside the folder, and that name disappears with the line.
    TestProgramFolder folder;
    // The port end has a name of the test's own, gone with the line: a
    // test that loses the line and presses "OK" again must not open the
    // terminal the system numbers the same next.
    PtyPair line{folder.file(QStringLiteral("ttyS0"))};
    // The pointer does not own the window: Windows holds it, and the destructor unloads it.
    insdati *archive = nullptr;
};

// Builds the record two-pass surveys should produce: A1/B1 from pass 1 and A2/B2 from pass 2.
// Every other field keeps its default, so comparisons also catch stray values in the fields for
// passes 3 and 4.
RecordCAM twoPass(int a1, int b1, int a2, int b2)
{
    RecordCAM r;
    r.A1 = int16_t(a1);
    r.B1 = int16_t(b1);
    r.A2 = int16_t(a2);
    r.B2 = int16_t(b2);
    return r;
}

// Record i pairs step i of pass 1 with step i of pass 2. For example, step 1 gives A1=10, B1=-20,
// A2=-11, B2=21.
const QList<RecordCAM> twoPassRecords{twoPass(10, -20, -11, 21), twoPass(30, 40, -31, -41),
                                      twoPass(50, 60, -51, -61)};

// Skips the test with the pty pair's own error when the pair could not be made, instead of
// failing. The do/while(0) wrapper makes the macro act as a single statement.
#define REQUIRE_LINE(d)                                                                           \
    do {                                                                                          \
        if (!(d).line.isValid())                                                                  \
            QSKIP(qPrintable((d).line.errorString()));                                            \
    } while (0)

} // namespace

class TestSeriale : public QObject {
    Q_OBJECT
private slots:
    // The window opens the port in its constructor, before show(). It does so on the device mapped
    // to COM1 and with the default line settings.
    void opensWithTheStoredSettings()
    {
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Dowloading from RS232"));
        QCOMPARE(w.SSStato->text(), QStringLiteral("Waiting...."));
        QCOMPARE(w.SSCom->text(), QStringLiteral("COM1"));
        QCOMPARE(w.SSSett->text(), QStringLiteral("9600,N,8,1"));
        // The first reading-order option is chosen by default. The other one, OptTipoLett[1],
        // reverses the stored records.
        QVERIFY(w.OptTipoLett[0]->isChecked());
        QVERIFY(w.MSComm1->portOpen());
        QCOMPARE(w.MSComm1->devicePath(), d.line.portEnd());
        QLM_VERIFY_SEAMS();
    }

    // The whole transmission goes in one write, so one read can hold both the data and the end
    // byte.
    void twoPassesInOnePiece()
    {
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        QVERIFY(d.line.send(twoPasses));
        // QTRY_COMPARE keeps processing events until the end byte has been handled and the status
        // changes, or the wait times out.
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        // The blank file of ten records holds exactly the three steps sent.
        QCOMPARE(d.records(), twoPassRecords);
        // The header now holds what was received: step count 3, the sent date, and two passes
        // chosen in place of four.
        QCOMPARE(d.archive->num_lett->text(), QStringLiteral("3"));
        QCOMPARE(d.archive->data_mis->text(), QStringLiteral("15/03/2024"));
        QVERIFY(d.archive->g_2->isChecked());
        QVERIFY(w.Text1->toPlainText().contains(QStringLiteral("PASS2")));
        // The log of the received text ends with a line of thirty '=' characters.
        QVERIFY(w.Text1->toPlainText().endsWith(QString(30, QLatin1Char('=')) + QLatin1Char('\n')));
        // The receive buffer is emptied once a transmission is stored, so the next one starts
        // clean.
        QVERIFY(w.BufferRicezione.isEmpty());
        // One beep marks each stored transmission; eachTransmissionIsStoredOnItsOwn expects two
        // after two.
        QCOMPARE(MsgBoxSeam::beeps(), 1);
        // temp.txt holds the received text with the comma-separated header split onto separate
        // CRLF lines.
        QVERIFY(d.folder.readFile(QStringLiteral("temp.txt")).startsWith("QLM\r\nUNIT01\r\n"));
        QLM_VERIFY_SEAMS();
    }

    void fourPassesInSmallPiecesWithPauses()
    {
        Download d;
        REQUIRE_LINE(d);
        // Two passes are chosen first, so the test can see the four-pass survey switch the option
        // to g_4.
        d.archive->g_2->setChecked(true);
        Seriale w;
        w.show();
        // Sends 7-byte pieces 15 ms apart, so the data, and even the end byte, arrive in separate
        // reads.
        d.sendInPieces(fourPasses, 7, 15);
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        const QList<RecordCAM> records = d.records();
        QCOMPARE(records.size(), 2);
        // Record 2 holds the second step of every pass. Its A fields take the first values (3, 7,
        // 11, 15) and its B fields the second values (4, 8, 12, 16).
        QCOMPARE((QList<int>{records[1].A1, records[1].A2, records[1].A3, records[1].A4,
                             records[1].B1, records[1].B2, records[1].B3, records[1].B4}),
                 (QList<int>{3, 7, 11, 15, 4, 8, 12, 16}));
        QVERIFY(d.archive->g_4->isChecked());
        QCOMPARE(d.archive->num_lett->text(), QStringLiteral("2"));
        QCOMPARE(d.archive->data_mis->text(), QStringLiteral("01/01/2050"));
        QLM_VERIFY_SEAMS();
    }

    void fromBottomChosenWhileReceiving()
    {
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        // Splitting at half keeps the end byte in the second part, so the order option can change
        // while reception is under way.
        const qsizetype half = twoPasses.size() / 2;
        QVERIFY(d.line.send(twoPasses.left(half)));
        // Waiting for "Receiving..." makes sure the first half has been read before the choice
        // changes.
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Receiving..."));
        // The choice in force when the end comes applies.
        w.OptTipoLett[1]->click();
        QVERIFY(d.line.send(twoPasses.mid(half)));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        // With bottom order, record 1 holds the last step sent and record 3 the first.
        QCOMPARE(d.records(),
                 (QList<RecordCAM>{twoPassRecords[2], twoPassRecords[1], twoPassRecords[0]}));
        // The .bak file holds the three steps in the order they were sent: its first record is
        // step 1. load() returns 0 when the file reads.
        ReadingsFile backup;
        QCOMPARE(backup.load(d.folder.file(QStringLiteral("datiqlm/Z1/T1/00000003.bak"))), 0);
        QCOMPARE(backup.count(), 3);
        QCOMPARE(backup.record(1), twoPassRecords[0]);
        QLM_VERIFY_SEAMS();
    }

    void eachTransmissionIsStoredOnItsOwn()
    {
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        // What already waits behind the end goes with it.
        QVERIFY(d.line.send(fourPasses + "JUNK,"));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        // An empty buffer shows the bytes after the end byte were dropped, not kept as the start
        // of the next transmission.
        QVERIFY(w.BufferRicezione.isEmpty());
        QCOMPARE(d.records().size(), 2);

        // The second transmission replaces the first: the file ends up holding its three records,
        // not the first survey's two.
        QVERIFY(d.line.send(twoPasses));
        // The status already reads "Fine Dati" from the first transmission, so the test waits on
        // the step count, which only the second one changes.
        QTRY_COMPARE(d.archive->num_lett->text(), QStringLiteral("3"));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        QCOMPARE(MsgBoxSeam::beeps(), 2);
        QLM_VERIFY_SEAMS();
    }

    void lastValueWithoutLineEnd()
    {
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        // Copying keeps the shared twoPasses untouched for the other tests.
        QByteArray t = twoPasses;
        // Dropping three bytes removes the end byte and the last CRLF. After the end byte is put
        // back, "-61" runs straight into it, and the last value must still be read.
        t.chop(3);
        QVERIFY(d.line.send(t + char(EndOfData)));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        QLM_VERIFY_SEAMS();
    }

    void transmissionWithoutItsEndIsNotStored()
    {
        Download d;
        REQUIRE_LINE(d);
        const QByteArray before = d.readings();
        Seriale w;
        w.show();
        QByteArray t = twoPasses;
        // Only the end byte is removed, so every reading arrives but the transmission never ends.
        t.chop(1);
        QVERIFY(d.line.send(t));
        // The buffer holds all the bytes sent. The status stays "Receiving..." and the log stays
        // empty, because the log is written only when the end arrives.
        QTRY_COMPARE(w.BufferRicezione, t);
        QCOMPARE(w.SSStato->text(), QStringLiteral("Receiving..."));
        QVERIFY(w.Text1->toPlainText().isEmpty());
        // Closing the window with data still pending must store nothing: the file bytes and the
        // step count stay as they were.
        w.Command2->click();
        QCOMPARE(d.readings(), before);
        QCOMPARE(d.archive->num_lett->text(), QStringLiteral("10"));
        QLM_VERIFY_SEAMS();
    }

    void storingFailureLeavesEverythingAndReceptionGoesOn()
    {
        Download d;
        REQUIRE_LINE(d);
        const QByteArray before = d.readings();
        Seriale w;
        w.show();
        // With bottom order, a stored transmission also writes the .bak file (as
        // fromBottomChosenWhileReceiving shows). Its absence below therefore shows storing never
        // went ahead.
        w.OptTipoLett[1]->setChecked(true);
        // Pass 2 announces three steps and sends two.
        const QByteArray shortSurvey = survey("2", {{{1, 2}}, {{3, 4}, {5, 6}}}).replace("PASS2\r\n2", "PASS2\r\n3");
        // The answer is queued before sending, because the message box comes up while the read is
        // being handled.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 62"));
        QVERIFY(d.line.send(shortSurvey));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Data not stored"));
        // The first message shown uses the critical style.
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
        QCOMPARE(d.readings(), before);
        QVERIFY(!QFile::exists(d.folder.file(QStringLiteral("datiqlm/Z1/T1/00000003.bak"))));
        QCOMPARE(d.archive->num_lett->text(), QStringLiteral("10"));
        QCOMPARE(d.archive->data_mis->text(), QStringLiteral("old date"));
        QVERIFY(d.archive->g_4->isChecked());

        // After the failure, top order is chosen again and the same window stores the next
        // transmission normally: reception was not stopped.
        w.OptTipoLett[0]->setChecked(true);
        QVERIFY(d.line.send(twoPasses));
        QTRY_COMPARE(d.archive->num_lett->text(), QStringLiteral("3"));
        QCOMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        QLM_VERIFY_SEAMS();
    }

    // A transmission that went wrong after a good survey was stored: it is
    // refused with a message, the survey, the step count and the date stay,
    // and the window takes the next transmission.
    void refusedTransmissionKeepsTheStoredSurvey_data()
    {
        // Each row sends bytes the window must refuse after a good survey has already been stored.
        // The message column is the text the critical box is expected to show.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("counts not numbers")
            << QByteArray("QLM,UNIT01,TUBO3,ZONA1,X\r\n2\r\n15/03/2024\r\nP1\r\nx\r\nP2\r\nx\r\n\x1a")
            << "Malformed transmission";
        QTest::newRow("no steps") << survey("2", {{}, {}})
                                  << "The transmission holds no readings: nothing has been stored.";
        // The first 40 bytes hold no end byte. The full survey that follows then continues the
        // same transmission, which is refused as malformed.
        QTest::newRow("line broke and the survey came again")
            << twoPasses.left(40) + twoPasses << "Malformed transmission";
        QTest::newRow("a value too many")
            << QByteArray(twoPasses).replace("30,40", "30,40,99") << "Malformed transmission";
    }
    void refusedTransmissionKeepsTheStoredSurvey()
    {
        // A good survey is stored first, so the test can show a refusal does not undo or touch it.
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        QVERIFY(d.line.send(twoPasses));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        const QByteArray stored = d.readings();
        QCOMPARE(d.records(), twoPassRecords);
        // Four passes are set back by hand after the two-pass store checked g_2. A refusal that
        // applied its own pass count would show up here.
        d.archive->g_4->setChecked(true);

        MsgBoxSeam::answer(vb::vbOK, message);
        QVERIFY(d.line.send(bytes));
        // QTRY waits for the message box, which appears only when the window reads the bytes.
        QTRY_COMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
        // Refused bytes are discarded, so the buffer empties even though nothing was stored.
        QTRY_VERIFY(w.BufferRicezione.isEmpty());
        QCOMPARE(w.SSStato->text(), QStringLiteral("Data not stored"));
        QCOMPARE(d.readings(), stored);
        QCOMPARE(d.archive->num_lett->text(), QStringLiteral("3"));
        QCOMPARE(d.archive->data_mis->text(), QStringLiteral("15/03/2024"));
        QVERIFY(d.archive->g_4->isChecked());

        // Ready for the survey sent again.
        QVERIFY(d.line.send(fourPasses));
        QTRY_COMPARE(d.archive->num_lett->text(), QStringLiteral("2"));
        QCOMPARE(d.archive->data_mis->text(), QStringLiteral("01/01/2050"));
        QCOMPARE(d.records().size(), 2);
        QLM_VERIFY_SEAMS();
    }

    // The operator's road: a new measurement, its header typed, "&RS232"
    // stores the header and opens the download, the unit sends, the window
    // is closed, and the refreshed header holds what the download filled.
    // The index holds the date as dd/mm/yyyy whatever the machine's
    // language settings (en_US, it_IT, or the C locale of a fresh machine):
    // the unit's date is read day first, as the archive reads every date,
    // whatever separates its parts; month first only when day first gives
    // no date. A time after it is dropped, and a two-digit year is completed
    // as the date box completes it. A date that reads in neither order
    // stores nothing (stored empty): the refreshed header keeps what was
    // typed.
    void newMeasurementThroughTheRs232Button_data()
    {
        // Each row names the default locale in force, the date the unit sends and the date
        // expected in the index and the date box. An empty stored value means the date is refused.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("stored");
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        // Row fields: the row name, the locale set as default, the date sent in the survey, and
        // the date expected, or empty for a refusal.
        const struct {
            const char *name;
            QLocale locale;
            const char *sent;
            const char *stored;
        } rows[] = {
            {"Italian", italian, "15/03/2024", "15/03/2024"},
            {"C locale, date moved", QLocale::c(), "01/01/1950", "01/01/2050"},
            {"C locale, blanks", QLocale::c(), "15 03 2004", "15/03/2004"},
            {"Italian, blanks", italian, " 15 03 2004 ", "15/03/2004"},
            {"American, slashes", american, "03/15/2004", "15/03/2004"},
            {"American, blanks", american, "03 15 2004", "15/03/2004"},
            {"American, dashes and a time", american, "3-15-2004 10:30 AM", "15/03/2004"},
            {"American, two-digit year", american, "3/15/04", "15/03/2004"},
            {"Italian, one-digit day and month", italian, "5/3/2004", "05/03/2004"},
            {"British, one-digit day and month", british, "5/3/2004", "05/03/2004"},
            {"Italian, two-digit year", italian, "15/03/04", "15/03/2004"},
            {"British, two-digit year", british, "15/03/04", "15/03/2004"},
            {"Italian, 74 is 2074", italian, "15/03/74", "15/03/2074"},
            {"Italian, 75 is 1975", italian, "15/03/75", "15/03/1975"},
            {"Italian, a time", italian, "15/03/2004 10:30", "15/03/2004"},
            {"British, a time with seconds", british, "15/03/2004 10:30:15", "15/03/2004"},
            {"Italian, points", italian, "15.03.2004", "15/03/2004"},
            {"British, dashes", british, "15-03-2004", "15/03/2004"},
            {"American, year first", american, "2004-03-15", "15/03/2004"},
            // The same surveys under each locale: a day from 1 to 12 (3
            // July, 12 January, 1 December), a day from 13 to 31, a unit
            // set to month first, and a date that reads in neither order.
            {"en_US, day 3", american, "03/07/2024", "03/07/2024"},
            {"en_US, day 12", american, "12/01/2024", "12/01/2024"},
            {"en_US, day 1 of December, a time", american, "1-12-2024 08:15", "01/12/2024"},
            {"en_US, day 15", american, "15/06/2024", "15/06/2024"},
            {"en_US, day 31", american, "31/12/2023", "31/12/2023"},
            {"en_US, month first", american, "06/15/2024", "15/06/2024"},
            {"en_US, unreadable", american, "15/15/2024", ""},
            {"it_IT, day 3", italian, "03/07/2024", "03/07/2024"},
            {"it_IT, day 12", italian, "12/01/2024", "12/01/2024"},
            {"it_IT, day 1 of December, a time", italian, "1-12-2024 08:15", "01/12/2024"},
            {"it_IT, day 15", italian, "15/06/2024", "15/06/2024"},
            {"it_IT, day 31", italian, "31/12/2023", "31/12/2023"},
            {"it_IT, month first", italian, "06/15/2024", "15/06/2024"},
            {"it_IT, unreadable", italian, "31/31/2024", ""},
            {"C, day 3", QLocale::c(), "03/07/2024", "03/07/2024"},
            {"C, day 12", QLocale::c(), "12/01/2024", "12/01/2024"},
            {"C, day 1 of December, a time", QLocale::c(), "1-12-2024 08:15", "01/12/2024"},
            {"C, day 15", QLocale::c(), "15/06/2024", "15/06/2024"},
            {"C, day 31", QLocale::c(), "31/12/2023", "31/12/2023"},
            {"C, month first", QLocale::c(), "06/15/2024", "15/06/2024"},
            {"C, unreadable", QLocale::c(), "30/02/2024", ""},
        };
        // Rows are added in the order listed, each under its own name.
        for (const auto &row : rows)
            QTest::newRow(row.name) << row.locale << QByteArray(row.sent) << QByteArray(row.stored);
    }
    void newMeasurementThroughTheRs232Button()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, stored);
        // Unlike the Download fixture, this test uses a fresh folder with no measurement. The
        // measurement is made through the archive window, as an operator would.
        TestProgramFolder folder;
        // The line here is not tied to the folder, since the test never presses "OK" after losing
        // it.
        PtyPair line;
        if (!line.isValid())
            QSKIP(qPrintable(line.errorString()));
        QLocale::setDefault(locale);
        ProgramEnd::script();
        // The guard runs on every return, including an early return from a failing QVERIFY, so the
        // port mapping, window, script and locale never leak into the next test.
        const auto cleanup = qScopeGuard([] {
            SerialControl::setDeviceForPort(1, QString());
            Windows::unload<insdati>();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ProgramEnd::unscript();
            QLocale::setDefault(QLocale::c());
        });
        folder.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
        SerialControl::setDeviceForPort(1, line.portEnd());
        // Registering the acquisition windows lets the archive window open Seriale. ModalSeam then
        // finds it by that name.
        registerAcquisitionWindows();
        insdati &a = Windows::get<insdati>();
        // Command6 starts a new measurement; in an empty pipe its number is 00000000.
        a.Command6->click();
        QCOMPARE(a.Misura->text(), QStringLiteral("00000000"));
        // The typed header: ten steps, a pipe description and four passes. The refused-date path
        // checks these typed values reach the index.
        a.num_lett->setText(QStringLiteral("10"));
        a.dtubo->setText(QStringLiteral("pipe d"));
        a.g_4->setChecked(true);

        // The values stay at their sentinels unless the download window actually opened and the
        // callback ran.
        qint64 blankSize = -1;
        QString boxAfterDownload = QStringLiteral("not read");
        const QByteArray transmission = survey("2", {{{10, -20}, {30, 40}, {50, 60}},
                                                     {{-11, 21}, {-31, -41}, {-51, -61}}},
                                               sent);
        // The callback runs while Seriale is open modally. It records the blank file size, plays
        // the unit, waits for the outcome, reads the date box, and closes the window with Command2
        // so the archive window can go on.
        ModalSeam::onOpen(QStringLiteral("Seriale"), [&](QWidget *window) {
            auto *w = qobject_cast<Seriale *>(window);
            // The size is taken before anything is sent, to show the header was stored as a blank
            // readings file before the download opened.
            blankSize = QFileInfo(folder.file(QStringLiteral("datiqlm/Z/P/00000000.c"))).size();
            QVERIFY(line.send(transmission));
            QTRY_COMPARE(w->SSStato->text(), stored.isEmpty() ? QStringLiteral("Data not stored")
                                                              : QStringLiteral("Fine Dati"));
            boxAfterDownload = a.data_mis->text();
            w->Command2->click();
        });
        // Answers are queued in the order the questions come: insert the measurement, then (only
        // for a refused date) the error naming the date sent, then refresh the measurement.
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement 0 ?"));
        if (stored.isEmpty())
            MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 13\n\nThe date sent, \"")
                                             + QString::fromLatin1(sent) + QLatin1Char('"'));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to refresh measurement 0 ?"));
        // Command7 triggers the whole sequence: the insert question, the download window, and then
        // the refresh question.
        a.Command7->click();

        // Ten steps of 20 bytes each give 200 bytes.
        QCOMPARE(blankSize, 10 * 20);
        // The date box as the download left it, before the refresh question.
        QCOMPARE(boxAfterDownload, QString::fromLatin1(stored));
        // A refused date leaves the blank readings file and the typed header in the index: empty
        // date fields, "10" steps, "4" passes and the typed description.
        if (stored.isEmpty()) {
            // The blank readings and the typed header stay.
            QCOMPARE(folder.readFile(QStringLiteral("datiqlm/Z/P/00000000.c")), QByteArray(200, '\0'));
            const QByteArray index = folder.readFile(QStringLiteral("datiqlm/Z/P/q28"));
            QVERIFY2(index.startsWith("\"\",\"\",\"\",\"\",\"\",\"10\","), index.constData());
            QVERIFY2(index.contains(",\"4\",\"\",\"\",\"\",\"pipe d\",\"0\","), index.constData());
            // The date box is empty here, as typed, since nothing was filled in.
            QCOMPARE(a.data_mis->text(), QString());
            QLM_VERIFY_SEAMS();
            return;
        }
        ReadingsFile f;
        // load() returns 0 when the file reads.
        QCOMPARE(f.load(folder.file(QStringLiteral("datiqlm/Z/P/00000000.c"))), 0);
        QCOMPARE(f.count(), 3);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(f.record(i), twoPassRecords[i - 1]);
        // The refreshed header record: date, step count and two passes; the
        // first measurement, stored without an origin date, is its own origin.
        const QByteArray index = folder.readFile(QStringLiteral("datiqlm/Z/P/q28"));
        // The index starts with an empty field, the stored date twice, two empty fields and the
        // step count 3.
        QVERIFY2(index.startsWith("\"\",\"" + stored + "\",\"" + stored + "\",\"\",\"\",\"3\","),
                 index.constData());
        QCOMPARE(a.data_mis->text(), QString::fromLatin1(stored));
        // The refreshed header holds two passes in place of the four typed.
        QVERIFY2(index.contains(",\"2\",\"\",\"\",\"\",\"pipe d\",\"0\","), index.constData());
        QLM_VERIFY_SEAMS();
    }

    // A date that does not read as one in either day and month order
    // refuses the whole transmission: the message names the date sent,
    // nothing of it is stored, the status does not say the data ended well,
    // and the header keeps its date, step count and passes.
    void dateThatIsNoDateStoresNothing_data()
    {
        // Each row pairs a default locale with a date that reads as no date, either day first or
        // month first.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("sent");
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("American, no month 13 either way") << american << QByteArray("13/13/2004");
        QTest::newRow("Italian, no month 15 either way") << italian << QByteArray("15/15/2004");
        QTest::newRow("British, no such day") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                              << QByteArray("31/02/2004");
        QTest::newRow("three-digit year") << italian << QByteArray("15/03/204");
        QTest::newRow("separators mixed") << italian << QByteArray("15-03/2004");
        QTest::newRow("words") << italian << QByteArray("15 marzo 2004");
        // An empty date is refused like a malformed one.
        QTest::newRow("empty") << italian << QByteArray("");
    }
    void dateThatIsNoDateStoresNothing()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, sent);
        Download d;
        REQUIRE_LINE(d);
        // The locale is set after the fixture, which had set Italian. This overrides it for the
        // window under test, and the destructor restores C.
        QLocale::setDefault(locale);
        const QByteArray before = d.readings();
        Seriale w;
        w.show();
        // Bottom order is chosen so that the missing .bak below shows storing never began.
        w.OptTipoLett[1]->setChecked(true);
        // The expected message names the date exactly as sent, inside quotes.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 13\n\nThe date sent, \"")
                                         + QString::fromLatin1(sent) + QStringLiteral("\", is not a date"));
        QVERIFY(d.line.send(survey("2", {{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}}}, sent)));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Data not stored"));
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
        QCOMPARE(d.readings(), before);
        QVERIFY(!QFile::exists(d.folder.file(QStringLiteral("datiqlm/Z1/T1/00000003.bak"))));
        // The header keeps "old date", ten steps and four passes: nothing from the refused
        // transmission reaches it.
        QCOMPARE(d.archive->data_mis->text(), QStringLiteral("old date"));
        QCOMPARE(d.archive->num_lett->text(), QStringLiteral("10"));
        QVERIFY(d.archive->g_4->isChecked());
        QLM_VERIFY_SEAMS();
    }

    void communicationEvents_data()
    {
        // Each row maps an event code to the status text eventText returns. An empty text marks a
        // code that leaves the status as it is.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("1001") << 1001 << "Ricevuto un segnale di interruzione";
        QTest::newRow("1002") << 1002 << "Timeout CTS";
        QTest::newRow("1003") << 1003 << "Timeout DSR";
        QTest::newRow("1004") << 1004 << "Errore di frame";
        QTest::newRow("1005 changes nothing") << 1005 << "";
        QTest::newRow("1006") << 1006 << "Perdita di dati";
        QTest::newRow("1007") << 1007 << "Timeout CD (RLSD)";
        QTest::newRow("1008") << 1008 << "Overflow buffer di ricezione";
        QTest::newRow("1009") << 1009 << QString::fromUtf8("Errore di parità");
        QTest::newRow("1010") << 1010 << "Buffer di trasmissione pieno";
        QTest::newRow("1011 changes nothing") << 1011 << "";
        QTest::newRow("send changes nothing") << 1 << "";
    }
    void communicationEvents()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        // eventText is static, so no window or port is needed.
        QCOMPARE(Seriale::eventText(code), text);
    }

    void afterAnEventNothingIsReceivedUntilTheSettingsClose()
    {
        Download d;
        REQUIRE_LINE(d);
        const QByteArray before = d.readings();
        Seriale w;
        w.show();
        // A short wait gives the event loop a turn after show(), before the fault event is
        // emitted.
        QTest::qWait(20);
        // Emitting the control's signal directly plays a line fault without a real serial error.
        emit w.MSComm1->onComm(SerialControl::comEventRxParity);
        QCOMPARE(w.SSStato->text(), QString::fromUtf8("Errore di parità"));
        // ErroreRicezione stays set while the line is faulted; reception ignores data until it is
        // cleared.
        QVERIFY(w.ErroreRicezione);

        QVERIFY(d.line.send(twoPasses));
        // A fixed wait is used because nothing must change, so there is no condition QTRY could
        // wait for.
        QTest::qWait(300);
        QVERIFY(w.BufferRicezione.isEmpty());
        QCOMPARE(w.SSStato->text(), QString::fromUtf8("Errore di parità"));
        QCOMPARE(d.readings(), before);

        // A notification that is no line fault leaves the state as it is.
        emit w.MSComm1->onComm(1005);
        QVERIFY(w.ErroreRicezione);

        // Closing the settings dialog, even with Cancel, clears the fault flag, and reception
        // starts again on the open port.
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [](QWidget *dialog) {
            qobject_cast<ConfigScrn *>(dialog)->CancelButton->click();
        });
        w.Command1->click();
        QVERIFY(!w.ErroreRicezione);
        QVERIFY(d.line.send(twoPasses));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        QLM_VERIFY_SEAMS();
    }

    void lineLostUnderTheOpenPort()
    {
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        // A partial header puts the window in "Receiving..." before the line goes away.
        QVERIFY(d.line.send("QLM,"));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Receiving..."));
        // Stopping the pair makes the port fail under the open control. The window reports the
        // event text plus what to do, and closes the port.
        d.line.stop();
        // The event's text, and what to do while the port is closed.
        QTRY_COMPARE(w.SSStato->text(),
                     QStringLiteral("Perdita di dati - port closed: press Settings, then OK"));
        QVERIFY(w.ErroreRicezione);
        QVERIFY(!w.MSComm1->portOpen());

        // The device comes back; "&Settings" and "OK" open the port again
        // and the window receives.
        PtyPair back;
        QVERIFY(back.isValid());
        SerialControl::setDeviceForPort(1, back.portEnd());
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [](QWidget *dialog) {
            qobject_cast<ConfigScrn *>(dialog)->OKButton->click();
        });
        // "OK" reopens port 1 on the new device path. The status returns to "Waiting...." and a
        // full transmission is stored.
        w.Command1->click();
        QVERIFY(w.MSComm1->portOpen());
        QCOMPARE(w.MSComm1->devicePath(), back.portEnd());
        QCOMPARE(w.SSStato->text(), QStringLiteral("Waiting...."));
        QVERIFY(back.send(twoPasses));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        QLM_VERIFY_SEAMS();
    }

    // The device is still away (its name is gone, as an unplugged
    // adapter's is): "OK" says why the port cannot open and stays; "Cancel"
    // leaves the status saying what to do.
    void lineLostAndTheDeviceStillAway()
    {
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        QTest::qWait(20);
        // The line is stopped before anything is sent, so only the lost port remains to handle.
        d.line.stop();
        QTRY_VERIFY(!w.MSComm1->portOpen());
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [](QWidget *dialog) {
            auto *c = qobject_cast<ConfigScrn *>(dialog);
            // The answer is queued before "OK", because the failed open shows its exclamation box
            // at once.
            MsgBoxSeam::answer(vb::vbOK);
            c->OKButton->click();
            // The dialog stays open after the failed open, so the operator can pick another port
            // or cancel.
            QVERIFY(c->isVisible());
            QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbExclamation));
            c->CancelButton->click();
        });
        w.Command1->click();
        QVERIFY(!w.MSComm1->portOpen());
        // After Cancel, the port stays closed and the status still tells the operator what to do.
        QCOMPARE(w.SSStato->text(),
                 QStringLiteral("Perdita di dati - port closed: press Settings, then OK"));
        QLM_VERIFY_SEAMS();
    }

    // A USB adapter: the dialog offers the devices present beside Com1 to
    // Com4, keeps the chosen one as its path, and the window receives from it.
    void settingsOfferTheDevicesPresent()
    {
        Download d;
        REQUIRE_LINE(d);
        PtyPair adapter;
        QVERIFY(adapter.isValid());
        // The adapter under a device-like name.
        const QString usb = d.folder.file(QStringLiteral("ttyUSB0"));
        // A symbolic link gives the adapter a device-like name inside the test folder.
        QVERIFY(QFile::link(adapter.portEnd(), usb));
        // The devices seam lists port 2's own device and the linked adapter. The dialog is
        // expected to offer only the adapter, because port 2 is already a numbered choice.
        SerialDevicesSeam::set({{SerialControl::deviceForPort(2), QStringLiteral("16550A")},
                                {usb, QStringLiteral("FT232R USB UART")}});
        const auto cleanup = qScopeGuard([] { SerialDevicesSeam::clear(); });
        Seriale w;
        w.show();
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [&](QWidget *dialog) {
            auto *c = qobject_cast<ConfigScrn *>(dialog);
            // Com2's own device is not offered twice.
            QCOMPARE(c->ComDevice.size(), 1);
            QRadioButton *device = c->ComDevice.value(0);
            QVERIFY(device->text().startsWith(usb));
            QVERIFY(device->text().contains(QStringLiteral("FT232R USB UART")));
            QVERIFY(device->isVisibleTo(c));
            // The current port, COM1, is checked when the dialog opens.
            QVERIFY(c->ComPort[1]->isChecked());
            device->click();
            c->OKButton->click();
        });
        w.Command1->click();
        QVERIFY(w.MSComm1->portOpen());
        // The chosen device path becomes the port. It is shown in the status bar and stored as the
        // Porta setting and in prog().PortaSeriale.
        QCOMPARE(w.MSComm1->devicePath(), usb);
        QCOMPARE(w.SSCom->text(), usb);
        QCOMPARE(prog().PortaSeriale, usb);
        QCOMPARE(SettingsStore::get(appName(), "Seriale", "Porta", "-"), usb);
        QVERIFY(adapter.send(twoPasses));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        w.Command2->click();

        // The next window opens the adapter; its dialog shows it chosen,
        // also when it is unplugged, and "Com1" takes the numbered port back.
        SerialDevicesSeam::set({});
        Seriale again;
        QVERIFY(again.MSComm1->portOpen());
        QCOMPARE(again.MSComm1->devicePath(), usb);
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [&](QWidget *dialog) {
            auto *c = qobject_cast<ConfigScrn *>(dialog);
            QCOMPARE(c->ComDevice.size(), 1);
            QVERIFY(c->ComDevice.value(0)->isChecked());
            // Choosing ComPort[1] returns to the numbered port: the device mapped to port 1 is
            // opened and the setting stored as "1".
            c->ComPort[1]->click();
            c->OKButton->click();
        });
        again.Command1->click();
        QCOMPARE(again.MSComm1->devicePath(), d.line.portEnd());
        QCOMPARE(SettingsStore::get(appName(), "Seriale", "Porta", "-"), QStringLiteral("1"));
        QLM_VERIFY_SEAMS();
    }

    void settingsShowTheControlAndOkReappliesOnTheLivePort()
    {
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        const qsizetype half = twoPasses.size() / 2;
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [&](QWidget *dialog) {
            auto *c = qobject_cast<ConfigScrn *>(dialog);
            QCOMPARE(c->windowTitle(), QStringLiteral("Communication Settings"));
            // The dialog shows the current port and line settings checked: 9600 baud, no parity, 8
            // data bits, 1 stop bit, no flow control, echo off.
            for (QRadioButton *b : {c->ComPort[1], c->Baud96, c->NoParity, c->Data8, c->Stop1,
                                    c->NoFlow, c->EchoOff})
                QVERIFY2(b->isChecked(), qPrintable(b->objectName()));
            // Nothing is read while the dialog is open; what arrives waits.
            QVERIFY(d.line.send(twoPasses.left(half)));
            // Data arriving while the dialog is open waits in the control's input buffer and is
            // not read.
            QTRY_VERIFY(w.MSComm1->inBufferCount() > 0);
            c->OKButton->click();
        });
        w.Command1->click();
        // The port stayed open: what waited is part of the transmission.
        QVERIFY(w.MSComm1->portOpen());
        QVERIFY(d.line.send(twoPasses.mid(half)));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        // "OK" stores the port and line settings even when they did not change.
        QCOMPARE(SettingsStore::get(appName(), "Seriale", "Porta", "-"), QStringLiteral("1"));
        QCOMPARE(SettingsStore::get(appName(), "Seriale", "Settings", "-"), QStringLiteral("9600,N,8,1"));
        QLM_VERIFY_SEAMS();
    }

    void settingsMoveToAnotherPort()
    {
        Download d;
        REQUIRE_LINE(d);
        PtyPair second;
        // The second pair is mapped to port 2, so choosing COM2 opens it.
        SerialControl::setDeviceForPort(2, second.portEnd());
        Seriale w;
        w.show();
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [](QWidget *dialog) {
            auto *c = qobject_cast<ConfigScrn *>(dialog);
            c->ComPort[2]->click();
            c->Baud48->click();
            c->RTSFlow->click();
            c->OKButton->click();
        });
        w.Command1->click();
        QCOMPARE(w.SSCom->text(), QStringLiteral("COM2"));
        QCOMPARE(w.SSSett->text(), QStringLiteral("4800,N,8,1"));
        QVERIFY(w.MSComm1->portOpen());
        QCOMPARE(w.MSComm1->devicePath(), second.portEnd());
        // The new line settings and RTS handshaking are applied to the reopened port.
        QCOMPARE(w.MSComm1->lineSettings().baudRate, 4800);
        QCOMPARE(w.MSComm1->handshaking(), int(SerialControl::comRTS));
        QCOMPARE(prog().PortaSeriale, QStringLiteral("2"));
        QCOMPARE(SettingsStore::get(appName(), "Seriale", "Porta", "-"), QStringLiteral("2"));
        QCOMPARE(SettingsStore::get(appName(), "Seriale", "Settings", "-"), QStringLiteral("4800,N,8,1"));

        QVERIFY(second.send(twoPasses));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        w.Command2->click();

        // A window opened later starts from the stored settings, and with
        // the control's own handshaking.
        Seriale again;
        QCOMPARE(again.MSComm1->commPort(), 2);
        QCOMPARE(again.MSComm1->settings(), QStringLiteral("4800,N,8,1"));
        QCOMPARE(again.MSComm1->handshaking(), int(SerialControl::comNone));
        QLM_VERIFY_SEAMS();
    }

    void settingsWithAPortThatDoesNotExist()
    {
        Download d;
        REQUIRE_LINE(d);
        // Port 3 is mapped to a path that does not exist, so opening it fails.
        SerialControl::setDeviceForPort(3, d.folder.file(QStringLiteral("no-such-tty")));
        Seriale w;
        w.show();
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [&](QWidget *dialog) {
            auto *c = qobject_cast<ConfigScrn *>(dialog);
            c->ComPort[3]->click();
            MsgBoxSeam::answer(vb::vbOK);
            c->OKButton->click();
            QVERIFY(c->isVisible());
            QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbExclamation));
            QVERIFY(!MsgBoxSeam::shown().value(0).text.isEmpty());
            c->CancelButton->click();
        });
        w.Command1->click();
        // After the failed open and Cancel, the control still names port 1 but the port is left
        // closed. Nothing is stored, so get() returns the "-" default.
        QCOMPARE(w.MSComm1->commPort(), 1);
        QVERIFY(!w.MSComm1->portOpen());
        QCOMPARE(SettingsStore::get(appName(), "Seriale", "Porta", "-"), QStringLiteral("-"));
        QCOMPARE(w.SSCom->text(), QStringLiteral("COM1"));
        QLM_VERIFY_SEAMS();
    }

    void settingsCancelLeavesThePort()
    {
        Download d;
        REQUIRE_LINE(d);
        // A lower-case parity letter selects the same option.
        SettingsStore::save(appName(), "Seriale", "Settings", "2400,n,8,1");
        Seriale w;
        w.show();
        ModalSeam::onOpen(QStringLiteral("ConfigScrn"), [](QWidget *dialog) {
            auto *c = qobject_cast<ConfigScrn *>(dialog);
            for (QRadioButton *b : {c->Baud24, c->NoParity, c->Data8, c->Stop1})
                QVERIFY2(b->isChecked(), qPrintable(b->objectName()));
            // These changes are made and then discarded by Cancel.
            c->Baud96->click();
            c->BothFlow->click();
            c->ComPort[4]->click();
            c->CancelButton->click();
        });
        w.Command1->click();
        // Cancel leaves the port open with the stored settings exactly as written, lower-case
        // parity included, and with no handshaking.
        QVERIFY(w.MSComm1->portOpen());
        QCOMPARE(w.MSComm1->commPort(), 1);
        QCOMPARE(w.MSComm1->settings(), QStringLiteral("2400,n,8,1"));
        QCOMPARE(w.MSComm1->handshaking(), int(SerialControl::comNone));
        QCOMPARE(SettingsStore::get(appName(), "Seriale", "Porta", "-"), QStringLiteral("-"));
        QLM_VERIFY_SEAMS();
    }

    void aDevicePathIsUsedAsItStands()
    {
        Download d;
        REQUIRE_LINE(d);
        // With port 1 unmapped, only the stored path can reach the line, showing a Porta value
        // that is a path is opened as given.
        SerialControl::setDeviceForPort(1, QString());
        SettingsStore::save(appName(), "Seriale", "Porta", d.line.portEnd());
        Seriale w;
        w.show();
        QCOMPARE(w.SSCom->text(), d.line.portEnd());
        QVERIFY(w.MSComm1->portOpen());
        QVERIFY(d.line.send(twoPasses));
        QTRY_COMPARE(w.SSStato->text(), QStringLiteral("Fine Dati"));
        QCOMPARE(d.records(), twoPassRecords);
        QLM_VERIFY_SEAMS();
    }

    void aPortThatCannotOpenIsToldOnce()
    {
        Download d;
        REQUIRE_LINE(d);
        // Port 7 is mapped to a missing device so that the constructor's open fails.
        SettingsStore::save(appName(), "Seriale", "Porta", "7");
        SerialControl::setDeviceForPort(7, d.folder.file(QStringLiteral("no-such-tty")));
        MsgBoxSeam::answer(vb::vbOK);
        Seriale w;
        // The critical message comes once, from the constructor, before show().
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
        w.show();
        QCOMPARE(w.SSCom->text(), QStringLiteral("COM7"));
        QVERIFY(!w.MSComm1->portOpen());
        QCOMPARE(w.SSStato->text(), QStringLiteral("Port closed: press Settings, then OK"));
        // The closed port reports an empty input buffer.
        QCOMPARE(w.MSComm1->inBufferCount(), 0);
        // Command2 closes the window without a further message even though the port never opened.
        w.Command2->click();
        QVERIFY(!w.isVisible());
        // The destructor clears only ports 1 to 4, so port 7 is cleared here.
        SerialControl::setDeviceForPort(7, QString());
        QLM_VERIFY_SEAMS();
    }

    void unreadableSettingsAreReported()
    {
        Download d;
        REQUIRE_LINE(d);
        // An unreadable value under Letture/SIA brings up the queued error message. The window
        // still opens the port with the default line settings.
        SettingsStore::save(appName(), "Letture", "SIA", "abc");
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 13"));
        Seriale w;
        QVERIFY(w.MSComm1->portOpen());
        QCOMPARE(w.SSSett->text(), QStringLiteral("9600,N,8,1"));
        QLM_VERIFY_SEAMS();
    }

    void closingEndsReceptionAndClosesThePort_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Close button") << false;
        QTest::newRow("title bar") << true;
    }
    void closingEndsReceptionAndClosesThePort()
    {
        QFETCH(bool, titleBar);
        Download d;
        REQUIRE_LINE(d);
        Seriale w;
        w.show();
        // A partial header is sent so reception is under way when the window closes.
        QVERIFY(d.line.send("QLM,UNIT"));
        QTRY_VERIFY(!w.BufferRicezione.isEmpty());
        if (titleBar)
            w.close();
        else
            w.Command2->click();
        // Closing through either path sets FineRicezione, closes the port and hides the window.
        QVERIFY(w.FineRicezione);
        QVERIFY(!w.MSComm1->portOpen());
        QVERIFY(!w.isVisible());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestSeriale)
#include "tst_seriale.moc"
