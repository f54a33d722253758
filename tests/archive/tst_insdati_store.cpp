/*
 * Drives the archive window's header store through its real buttons and checks the pipe folder on
 * disk after each step. Each test builds a throwaway program folder with one zone and pipe, fills
 * its index and readings files, opens an ArchiveWindow and reaches its insdati form as a.w or
 * through a->. Message boxes are answered in advance through MsgBoxSeam, in the order the window
 * will ask. Child windows such as Seriale, dati_cam, convers and frmImp are replaced by FakeWindow
 * counters, so a test can tell whether a button went on after its question. Each test ends by
 * checking the seams.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/headerstore.h"
#include "archive/insdati.h"
#include "common/fileseam.h"
#include "common/folderlisting.h"
#include "common/programvalues.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QCheckBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Button pattern, as buttonStates reports it, of a pipe that shows its measurements with nothing
// being edited.
const QString kWithMeasurements = QStringLiteral("111111001");
// Button pattern while a new measurement is open and not yet stored.
const QString kNewMeasurement = QStringLiteral("000010110");

// Replaces the box's text by real key presses, so the window's own change handlers run as they
// would for a user.
void typeInto(QLineEdit *box, const QString &text)
{
    // Without the clear the keystrokes would be appended to whatever the box already held.
    box->clear();
    QTest::keyClicks(box, text);
}

// A pipe with the listed measurements given, each with its record.
QString pipeWithMeasurements(TestProgramFolder &folder, const QList<int> &numbers)
{
    // Every test that uses this helper works in zone "Z", pipe "P", so the index is always at
    // datiqlm/Z/P/q28.
    const QString pipe = folder.makePipe("Z", "P");
    QList<RecordQ28> records;
    for (int n : numbers) {
        records << recordOf(n);
        // Names the readings file by the number padded to eight digits, so 5 gives "00000005.c".
        // The 60 zero bytes only have to exist, not to match the header.
        folder.writeFile(QStringLiteral("datiqlm/Z/P/%1.c").arg(n, 8, 10, QLatin1Char('0')),
                         QByteArray(60, '\0'));
    }
    // The index holds the records in the order given, and an empty list gives an index with no
    // records.
    folder.writeFile("datiqlm/Z/P/q28", q28Of(records));
    return pipe;
}
} // namespace

// Storing, loading and deleting headers through the real window, the files
// on disk checked after each step.
class TestInsdatiStore : public QObject {
    Q_OBJECT
private slots:
    // ScriviQ28 is what CercaQ28 runs: it appends the header on show with
    // its blank readings file; with the index gone it returns 53 and
    // writes nothing.
    void scriviQ28WritesTheHeaderOnShow()
    {
        // A blank readings file takes 20 bytes per reading. Two readings give 40 zero bytes, which
        // the check at the end of the first half relies on.
        TestProgramFolder folder;
        const QString pipe = pipeWithMeasurements(folder, {0});
        ArchiveWindow a;
        insdati &w = a.w;
        // "New Measure" must run first so ScriviQ28 has a new number (1, after the one record) to
        // append.
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        w.num_lett->setText(QStringLiteral("2"));
        w.sonda_usa->setText(QStringLiteral("S1"));
        QCOMPARE(w.ScriviQ28(), 0);
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.last().num_int, QStringLiteral("1"));
        QCOMPARE(records.last().sonda_usa, QStringLiteral("S1"));
        QCOMPARE(folder.readFile("datiqlm/Z/P/00000001.c"), QByteArray(40, '\0'));

        // With the index gone, ScriviQ28 has to fail before touching the disk. Neither the
        // readings file of 00000002 nor a fresh index may appear.
        QVERIFY(QFile::remove(pipe + "/q28"));
        w.Misura->setText(QStringLiteral("00000002"));
        QCOMPARE(w.ScriviQ28(), 53);
        QVERIFY(!QFileInfo::exists(pipe + "/00000002.c"));
        QVERIFY(!QFileInfo::exists(pipe + "/q28"));
        QLM_VERIFY_SEAMS();
    }

    // The road of a new measurement: New Measure, the header typed, "&RS232"
    // inserts it, the download runs, the refresh stores what it filled in.
    void newMeasurementThroughRs232()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        ArchiveWindow a;
        insdati &w = a.w;
        // The window must be shown and active for the focus check after "New Measure" to mean
        // anything.
        QVERIFY(showActive(w));

        QTest::mouseClick(w.Command6, Qt::LeftButton);
        // An empty pipe starts numbering at 0. Misura shows the same number padded to eight
        // digits.
        QCOMPARE(w.num_int->text(), QStringLiteral("0"));
        QCOMPARE(w.Misura->text(), QStringLiteral("00000000"));
        QCOMPARE(w.lblMsg->text(), QStringLiteral("INSERT DATA OF A NEW MEASURE"));
        QCOMPARE(buttonStates(w), kNewMeasurement);
        QVERIFY(listsLocked(w));
        // Starting a new measurement counts as an unsaved change before anything is typed.
        QVERIFY(prog().DatiModificati);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.data_mis));

        typeInto(w.data_mis, "05/03/2003");
        typeInto(w.data_ori, "05/03/2003");
        // A comma and quotes in a value check that the index line quotes the field and doubles the
        // inner quotes.
        typeInto(w.sonda_usa, "Probe, \"7\"");
        typeInto(w.num_lett, "3");
        typeInto(w.corr_a, "-120");
        typeInto(w.dtubo, "pipe d");
        typeInto(w.Dzona, "zone d");

        // Stays at -1 if the download window never opens, so the size check fails instead of
        // passing by chance.
        qint64 sizeAtDownload = -1;
        // The callback runs when Seriale opens. It records the readings file's size at that
        // moment, proving the file exists before the download, then changes two header fields as a
        // download would.
        FakeWindow serial("Seriale", [&](const QString &) {
            sizeAtDownload = QFileInfo(pipe + "/00000000.c").size();
            // The download fills some header fields.
            w.num_lett->setText(QStringLiteral("4"));
            w.g_4->setChecked(true);
        });
        // Two answers queued in the order asked: the insert before the download, then the refresh
        // after it.
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 0 ?");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 0 ?");
        QTest::mouseClick(w.Command7, Qt::LeftButton);

        QCOMPARE(serial.opened, 1);
        // The file was sized from the 3 typed readings (3 × 20 = 60), not from the 4 the download
        // set afterwards.
        QCOMPARE(sizeAtDownload, 3 * 20);
        // One CRLF-ended line with every field quoted. "Probe, \"7\"" comes back with its quotes
        // doubled, and the fields the download changed hold 4, so the refresh stored them.
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"),
                 QByteArray("\"\",\"05/03/2003\",\"05/03/2003\",\"\",\"\",\"4\",\"Probe, \"\"7\"\"\","
                            "\"-120\",\"\",\"4\",\"\",\"\",\"\",\"pipe d\",\"0\",\"zone d\"\r\n"));
        // A store that succeeds leaves no backup of the index behind.
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
        QCOMPARE(entries(w.List3), QStringList{"00000000"});
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000000"));
        QCOMPARE(w.lblMsg->text(), QString());
        QVERIFY(listsEnabled(w));
        QVERIFY(!prog().DatiModificati);
        QCOMPARE(buttonStates(w), kWithMeasurements);
        QLM_VERIFY_SEAMS();
    }

    void rs232InsertAnsweredNo()
    {
        TestProgramFolder folder;
        pipeWithMeasurements(folder, {0, 1, 2});
        ArchiveWindow a;
        // Pipe with 0, 1 and 2, so the new measurement is 3.
        a->Command6_Click();
        FakeWindow serial("Seriale");
        MsgBoxSeam::answer(vb::vbNo, "Do you want to insert measurement 3 ?");
        QTest::mouseClick(a->Command7, Qt::LeftButton);
        // A No to the insert question stops the download, and the window goes back to showing the
        // pipe's measurements.
        QCOMPARE(serial.opened, 0);
        QVERIFY(listsEnabled(a.w));
        QCOMPARE(buttonStates(a.w), kWithMeasurements);
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/Z/P/00000003.c")));
        QLM_VERIFY_SEAMS();
    }

    void insertAnsweredNo()
    {
        TestProgramFolder folder;
        pipeWithMeasurements(folder, {0, 1, 2});
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        ArchiveWindow a;
        insdati &w = a.w;
        // Selecting the third record first shows which fields "New Measure" copies from the
        // selected header.
        w.List3->setCurrentRow(2);
        w.Command6_Click();
        QCOMPARE(w.num_int->text(), QStringLiteral("3"));
        QCOMPARE(w.Misura->text(), QStringLiteral("00000003"));
        // Site fields carry over, survey fields start empty.
        QCOMPARE(w.id_tubo->text(), QStringLiteral("PID"));
        QCOMPARE(w.Dzona->text(), QStringLiteral("zone d"));
        // num_lett carries over with the site fields. recordOf gives 3 readings, as does every
        // fixture record.
        QCOMPARE(w.num_lett->text(), QStringLiteral("3"));
        QCOMPARE(w.sonda_usa->text(), QString());
        QCOMPARE(w.data_mis->text(), QString());

        FakeWindow dataWindow("dati_cam");
        MsgBoxSeam::answer(vb::vbNo, "Do you want to insert measurement 3 ?");
        // Command3 is "&Data/Calc.", which asks to insert before opening dati_cam.
        w.Command3_Click();
        QCOMPARE(dataWindow.opened, 0);
        // The index is compared byte for byte, so even a rewrite with the same records would fail
        // here.
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/Z/P/00000003.c")));
        // Refusing the insert drops the new measurement and goes back to the first entry, not to
        // the row selected before.
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000000"));
        QCOMPARE(w.Misura->text(), QStringLiteral("00000000"));
        QVERIFY(!prog().DatiModificati);
        QVERIFY(listsEnabled(w));
        QCOMPARE(buttonStates(w), kWithMeasurements);
        // RispostaQ28 keeps the last answer to the store question.
        QCOMPARE(w.RispostaQ28(), int(vb::vbNo));
        QLM_VERIFY_SEAMS();
    }

    void refreshAnsweredNoThenYes()
    {
        TestProgramFolder folder;
        pipeWithMeasurements(folder, {0, 1});
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        ArchiveWindow a;
        insdati &w = a.w;
        w.List3->setCurrentRow(1);
        typeInto(w.sonda_usa, "changed");
        // Any edit locks the lists until it is stored or dropped.
        QVERIFY(listsLocked(w));

        FakeWindow convers("convers");
        MsgBoxSeam::answer(vb::vbNo, "Do you want to refresh measurement 1 ?");
        // Refusing the refresh does not stop the button, so convers still opens, but the index
        // stays unchanged and the edit counts as dropped.
        w.Command1_Click();
        QCOMPARE(convers.opened, 1);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QVERIFY(!prog().DatiModificati);
        QVERIFY(listsEnabled(w));

        // The pipe description changed on one measurement goes into every record.
        typeInto(w.dtubo, "new");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 1 ?");
        w.Command5_Click();
        QList<RecordQ28> after;
        QCOMPARE(PipeIndex::read(w.pipeFolder(), after), 0);
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[0].dtubo, QStringLiteral("new"));
        QCOMPARE(after[1].dtubo, QStringLiteral("new"));
        // A survey field such as sonda_usa goes only into the selected record, while dtubo went
        // into both.
        QCOMPARE(after[1].sonda_usa, QStringLiteral("changed"));
        QCOMPARE(after[0].sonda_usa, QStringLiteral("PROBE0"));
        QLM_VERIFY_SEAMS();
    }

    // Measurement 1000 is stored as 1000, never grouped, and found again.
    void numberAboveThousand()
    {
        TestProgramFolder folder;
        pipeWithMeasurements(folder, {999});
        ArchiveWindow a;
        insdati &w = a.w;
        // The focus moves below only trigger the leave-field formatting on a shown, active window.
        QVERIFY(showActive(w));
        w.Command6_Click();
        QCOMPARE(w.Misura->text(), QStringLiteral("00001000"));
        typeInto(w.num_lett, "2");
        // Leaving num_int formats it with the system locale's group separator. With a comma
        // separator the box reads "1,000".
        moveFocus(w.num_int);
        moveFocus(w.sonda_usa);
        QCOMPARE(w.num_int->text(), "1" + QLocale::system().groupSeparator() + "000");
        FakeWindow dataWindow("dati_cam");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 1000 ?");
        w.Command3_Click();
        QCOMPARE(dataWindow.opened, 1);
        QList<RecordQ28> after;
        QCOMPARE(PipeIndex::read(w.pipeFolder(), after), 0);
        // The index keeps the plain number whatever the box shows. The readings file is 2 × 20 =
        // 40 bytes.
        QCOMPARE(after.last().num_int, QStringLiteral("1000"));
        QCOMPARE(folder.readFile("datiqlm/Z/P/00001000.c"), QByteArray(40, '\0'));

        typeInto(w.sonda_usa, "x");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 1000 ?");
        // A second "&Data/Calc." finds record 1000 again from the grouped display and refreshes it
        // instead of inserting.
        w.Command3_Click();
        QCOMPARE(dataWindow.opened, 2);
        QLM_VERIFY_SEAMS();
    }

    // A new measurement never takes the number of one that exists.
    void newNumberAfterDeletion_data()
    {
        QTest::addColumn<QList<int>>("files");
        QTest::addColumn<QList<int>>("records");
        QTest::addColumn<QString>("number");
        // Each row expects one above the highest number in the index. A gap left by a deletion is
        // never refilled, so {0, 2} gives 3, not 1.
        QTest::newRow("no gaps: the count") << QList<int>{0, 1, 2} << QList<int>{0, 1, 2} << "3";
        QTest::newRow("1 deleted") << QList<int>{0, 2} << QList<int>{0, 2} << "3";
        // Only 0 has files but the index names 5, so the next number is 6.
        QTest::newRow("record without files") << QList<int>{0} << QList<int>{0, 5} << "6";
    }
    void newNumberAfterDeletion()
    {
        QFETCH(QList<int>, files);
        QFETCH(QList<int>, records);
        QFETCH(QString, number);
        TestProgramFolder folder;
        pipeWithMeasurements(folder, files);
        QList<RecordQ28> r;
        for (int n : records)
            r << recordOf(n);
        // Overwrites the helper's index, so the index and the readings files can list different
        // numbers.
        folder.writeFile("datiqlm/Z/P/q28", q28Of(r));
        ArchiveWindow a;
        a->Command6_Click();
        QCOMPARE(a->num_int->text(), number);
        // Misura must hold the same number as num_int, in its padded form.
        QCOMPARE(keyOf(a->Misura->text()), number);
        QLM_VERIFY_SEAMS();
    }

    // A store that fails is a No: the header stays typed and unsaved, the
    // new measurement stays open, and the button goes no further.
    void failedInsertKeepsNewMeasurement()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithMeasurements(folder, {0});
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        ArchiveWindow a;
        insdati &w = a.w;
        w.Command6_Click();
        typeInto(w.sonda_usa, "typed");
        typeInto(w.num_lett, "2");
        // A folder named like the new readings file keeps the store from creating it, so the write
        // fails partway.
        QDir(pipe).mkdir("00000001.c");

        FakeWindow serial("Seriale");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 1 ?");
        // The failure is reported in a message box. The error number 75 comes from the blocked
        // file.
        MsgBoxSeam::answer(vb::vbOK, "Error in Q28 !(75)");
        w.Command7_Click();
        // The mask keeps only the icon bits of the message box style, which must show the critical
        // icon.
        QCOMPARE(MsgBoxSeam::shown().last().style & 0x70, int(vb::vbCritical));
        QCOMPARE(serial.opened, 0);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        // After this failure the index backup stays on disk beside the unchanged index.
        QVERIFY(QFileInfo::exists(pipe + "/q28.bak"));
        QVERIFY(prog().DatiModificati);
        QVERIFY(w.isNewMeasurement());
        QCOMPARE(buttonStates(w), kNewMeasurement);
        QVERIFY(listsLocked(w));
        QCOMPARE(w.lblMsg->text(), QStringLiteral("INSERT DATA OF A NEW MEASURE"));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("typed"));
        QCOMPARE(w.Misura->text(), QStringLiteral("00000001"));

        // Once the way is clear the same measurement is stored.
        QDir(pipe).rmdir("00000001.c");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 1 ?");
        // Refusing the refresh after the download still leaves the inserted header and its 40-byte
        // readings file.
        MsgBoxSeam::answer(vb::vbNo, "Do you want to refresh measurement 1 ?");
        w.Command7_Click();
        QCOMPARE(serial.opened, 1);
        QCOMPARE(folder.readFile("datiqlm/Z/P/00000001.c"), QByteArray(40, '\0'));
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000001"));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("typed"));
        QLM_VERIFY_SEAMS();
    }

    void failedRefreshKeepsEdit()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithMeasurements(folder, {0});
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        ArchiveWindow a;
        insdati &w = a.w;
        typeInto(w.sonda_usa, "typed");
        // A folder in the place of the index backup makes the refresh fail before the index is
        // rewritten.
        QDir(pipe).mkdir("q28.bak");
        FakeWindow dataWindow("dati_cam");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 0 ?");
        MsgBoxSeam::answer(vb::vbOK, "Error in Q28 !(");
        w.Command3_Click();
        // After a failed refresh dati_cam is not opened, and the edit stays pending with the lists
        // locked.
        QCOMPARE(dataWindow.opened, 0);
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QVERIFY(prog().DatiModificati);
        QVERIFY(listsLocked(w));
        QLM_VERIFY_SEAMS();
    }

    // The end of the insert question sets the buttons by its own table:
    // with a pipe selected everything but the acquisitions is enabled, also
    // when the pipe has no measurement yet. "&Data/Calc." then sets the
    // pipe's own state.
    void buttonsAfterInsertQuestion_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("buttons");
        QTest::newRow("rs232, pipe with measurements") << QList<int>{0, 1} << "Command7" << "111111001";
        // Rows with an empty pipe check that the table enables the buttons as though the pipe had
        // measurements.
        QTest::newRow("rs232, empty pipe") << QList<int>{} << "Command7" << "111111001";
        QTest::newRow("import, empty pipe") << QList<int>{} << "cmdImp" << "111111001";
        // Only here does the final pattern differ, because "&Data/Calc." then applies the empty
        // pipe's own state.
        QTest::newRow("data, empty pipe") << QList<int>{} << "Command3" << "111100001";
        QTest::newRow("data, pipe with measurements") << QList<int>{0} << "Command3" << "111111001";
    }
    void buttonsAfterInsertQuestion()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QString, button);
        QFETCH(QString, buttons);
        TestProgramFolder folder;
        pipeWithMeasurements(folder, numbers);
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        ArchiveWindow a;
        a->Command6_Click();
        QCOMPARE(buttonStates(a.w), kNewMeasurement);
        // The import asks only with the pipe's description typed.
        a->dtubo->setText(QStringLiteral("pipe d"));
        // Each row clicks one button. The sum of the three counters shows that nothing opened,
        // whichever button was clicked.
        FakeWindow serial("Seriale"), imp("frmImp"), dataWindow("dati_cam");
        MsgBoxSeam::answer(vb::vbNo, "Do you want to insert measurement ");
        // Finds the button by its object name, taken from the data row.
        QTest::mouseClick(a->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(serial.opened + imp.opened + dataWindow.opened, 0);
        QCOMPARE(buttonStates(a.w), buttons);
        // Command5, "&Close", stays enabled in every row.
        QVERIFY(a->Command5->isEnabled());
        QVERIFY(listsEnabled(a.w));
        QCOMPARE(a->lblMsg->text(), QString());
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QLM_VERIFY_SEAMS();
    }

    // "&Close" after a store that failed still asks the main window's
    // question; the typed header stays until the program ends.
    void closeAfterFailedStore()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithMeasurements(folder, {0});
        QWidget main;
        main.show();
        // Registers a shown widget as the main window, so the archive window's close can work on
        // it.
        Windows::setMainWindow(&main);
        {
            // The inner scope destroys the archive window while the main window is still
            // registered.
            ArchiveWindow a;
            a->Command6_Click();
            typeInto(a->sonda_usa, "typed");
            // A folder in the place of the backup makes the store started by "&Close" fail.
            QDir(pipe).mkdir("q28.bak");
            MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 1 ?");
            MsgBoxSeam::answer(vb::vbOK, "Error in Q28 !(");
            a->Command5_Click();
            // Even after the failed store, closing went on and left the main window hidden.
            QVERIFY(!main.isVisible());
            QVERIFY(prog().DatiModificati);
            QVERIFY(a->isNewMeasurement());
            QCOMPARE(a->sonda_usa->text(), QStringLiteral("typed"));
        }
        // Clears the registration before the local main widget is destroyed, so no later test
        // reaches it.
        Windows::setMainWindow(nullptr);
        QLM_VERIFY_SEAMS();
    }

    // An archive as the earlier program left it: index and constants named
    // in capitals, readings files ending ".C". It opens and lists as it is,
    // and storing and deleting keep the files' own names.
    void archiveOfTheEarlierProgram()
    {
        TestProgramFolder folder;
        QDir(folder.file("datiqlm")).mkpath("ZONA/TUBO1");
        // The pipe's constants file supplies passo_son, read back as "0.5".
        folder.writeFile("datiqlm/ZONA/TUBO1/COSTANTI", "\"M\",\"0.5\",\"1\"\r\n");
        // Two legacy index lines with two-digit years and a comma inside a quoted value.
        folder.writeFile("datiqlm/ZONA/TUBO1/Q28",
                         "\"Z1\",\"01/02/03\",\"01/01/03\",\"12.\",\"0\",\"2\",\"S,1\",\"100\",\"100\",\"2\",\"\",\"0\",\"T\",\"d\",\"0\",\"zz\"\r\n"
                         "\"Z1\",\"05/02/03\",\"01/01/03\",\"12.\",\"0\",\"2\",\"S2\",\"100\",\"100\",\"4\",\"S\",\"0\",\"T\",\"d\",\"1\",\"zz\"\r\n");
        folder.writeFile("datiqlm/ZONA/TUBO1/00000000.C", QByteArray(40, '\0'));
        folder.writeFile("datiqlm/ZONA/TUBO1/00000001.C", QByteArray(40, '\1'));
        // An extra file of measurement 1 with another extension, which deletion must remove as
        // well.
        folder.writeFile("datiqlm/ZONA/TUBO1/00000001.S", "x");
        const QString pipe = folder.file("datiqlm/ZONA/TUBO1");

        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001"}));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("S,1"));
        // The two-digit year from the index is shown with four digits.
        QCOMPARE(w.data_mis->text(), QStringLiteral("01/02/2003"));
        QCOMPARE(w.passo_son->text(), QStringLiteral("0.5"));
        w.List3->setCurrentRow(1);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("S2"));
        QVERIFY(w.g_4->isChecked());
        QVERIFY(w.spiral->isChecked());

        typeInto(w.corr_b, "-7");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 1 ?");
        w.Command5_Click();
        // The refresh rewrites the existing "Q28" in place. No lowercase index or other file
        // appears.
        QCOMPARE(QDir(pipe).entryList(QDir::Files, QDir::Name),
                 (QStringList{"00000000.C", "00000001.C", "00000001.S", "COSTANTI", "Q28"}));
        QList<RecordQ28> after;
        QCOMPARE(PipeIndex::read(pipe, after), 0);
        QCOMPARE(after.size(), 2);
        QCOMPARE(after[0].sonda_usa, QStringLiteral("S,1"));
        QCOMPARE(after[1].corr_b, QStringLiteral("-7"));

        // A new measurement: the next number, its readings file beside the others.
        w.Command6_Click();
        QCOMPARE(w.num_int->text(), QStringLiteral("2"));
        typeInto(w.num_lett, "2");
        FakeWindow dataWindow("dati_cam");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 2 ?");
        w.Command3_Click();
        QCOMPARE(dataWindow.opened, 1);
        // A new readings file gets the lowercase ".c" next to the legacy ".C" ones.
        QCOMPARE(folder.readFile("datiqlm/ZONA/TUBO1/00000002.c"), QByteArray(40, '\0'));
        // Storing the new header also wrote into "Q28" and created no second, lowercase index.
        QVERIFY(!QFileInfo::exists(pipe + "/q28"));

        // Deleting measurement 1 takes its files whatever their case.
        w.List3->setCurrentRow(1);
        MsgBoxSeam::answer(vb::vbYes, "Do you want to delete the file : 00000001");
        // A double-click on the list asks before deleting the selected measurement.
        w.List3_DblClick();
        // Both 00000001.C and 00000001.S are gone. Only the other files keep their names.
        QCOMPARE(QDir(pipe).entryList(QDir::Files, QDir::Name),
                 (QStringList{"00000000.C", "00000002.c", "COSTANTI", "Q28"}));
        QCOMPARE(PipeIndex::read(pipe, after), 0);
        QCOMPARE(PipeIndex::keys(after), (QStringList{"0", "2"}));
        QLM_VERIFY_SEAMS();
    }

    // A missing index when a header is to be stored ends the program.
    void missingIndexEndsProgram()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithMeasurements(folder, {0});
        ArchiveWindow a;
        a->Command6_Click();
        // The index disappears between "New Measure" and the store, so the store finds no archive.
        QFile::remove(pipe + "/q28");
        FakeWindow serial("Seriale");
        MsgBoxSeam::answer(vb::vbOK, "Not valid archive !");
        a->Command7_Click();
        // After the "Not valid archive !" message the program is ended, and no download starts.
        QVERIFY(ProgramEnd::ended());
        QCOMPARE(serial.opened, 0);
        QLM_VERIFY_SEAMS();
    }

    // An orphan readings file keeps its readings when its header is stored.
    void existingReadingsAreNeverOverwritten()
    {
        TestProgramFolder folder;
        pipeWithMeasurements(folder, {0});
        QByteArray readings(60, '\0');
        // A nonzero first byte makes any rewrite of the file show up in the comparison.
        readings[0] = 5;
        folder.writeFile("datiqlm/Z/P/00000003.c", readings);
        ArchiveWindow a;
        insdati &w = a.w;
        // The readings file without a record still appears as the second entry and selects as
        // measurement 3.
        w.List3->setCurrentRow(1);
        QCOMPARE(w.num_int->text(), QStringLiteral("3"));
        // Nine readings would give a 180-byte blank file. The existing 60 bytes must survive
        // unchanged.
        typeInto(w.num_lett, "9");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 3 ?");
        // Storing the orphan's header is an insert, so the question names insert, not refresh.
        w.Command5_Click();
        QCOMPARE(folder.readFile("datiqlm/Z/P/00000003.c"), readings);
        QList<RecordQ28> after;
        QCOMPARE(PipeIndex::read(w.pipeFolder(), after), 0);
        QCOMPARE(PipeIndex::keys(after), (QStringList{"0", "3"}));
        QLM_VERIFY_SEAMS();
    }

    // A new measurement's store reads the index as the question is asked
    // and again as it writes (another PC may copy an index in meanwhile),
    // and no more: the measurement is then shown from the index as the
    // store wrote it.
    void storeReadsTheIndexAtTheQuestionAndAtTheWrite()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWithMeasurements(folder, {0, 1});
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        FakeWindow dataWindow("dati_cam");
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.num_int->text(), QStringLiteral("2"));
        typeInto(w.data_mis, "07/08/2009");
        typeInto(w.sonda_usa, "NEW");
        typeInto(w.num_lett, "2");

        using SafeWriteSeam::Step;
        // Counts only opens for reading of this index. The baseline below excludes reads made
        // while the window loaded.
        SafeWriteSeam::readsOf(pipe + "/q28");
        const int before = SafeWriteSeam::count(Step::OpenToRead);
        int atQuestion = -1;
        // The callback runs when the question is shown and records how many reads the store has
        // made by then.
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 2 ?",
                           [&]() { atQuestion = SafeWriteSeam::count(Step::OpenToRead) - before; });
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, 1);
        // Exactly one read before the question and one more at the write, two in all.
        QCOMPARE(atQuestion, 1);
        QCOMPARE(SafeWriteSeam::count(Step::OpenToRead) - before, 2);

        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(PipeIndex::keys(records), (QStringList{"0", "1", "2"}));
        QCOMPARE(records.last().sonda_usa, QStringLiteral("NEW"));
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000002"));
        QCOMPARE(w.Misura->text(), QStringLiteral("00000002"));
        // The header shown afterwards is the record the store wrote, not a reread of the form.
        QCOMPARE(w.headerRecord(), records.last());
        QVERIFY(!prog().DatiModificati);
        QLM_VERIFY_SEAMS();
    }

    // "New Measure" with unsaved edits offers to store them first.
    void newMeasureWithPendingEdits()
    {
        TestProgramFolder folder;
        pipeWithMeasurements(folder, {0});
        ArchiveWindow a;
        typeInto(a->sonda_usa, "edit");
        // The pending edit to measurement 0 is stored before the new measurement opens with number
        // 1.
        MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 0 ?");
        a->Command6_Click();
        QCOMPARE(a->num_int->text(), QStringLiteral("1"));
        QVERIFY(a->isNewMeasurement());
        QCOMPARE(buttonStates(a.w), kNewMeasurement);
        RecordQ28 r;
        bool found = false;
        // Reads record 0 back from the index to prove the edit reached the disk.
        PipeIndex::find(a->pipeFolder(), "0", r, found);
        QCOMPARE(r.sonda_usa, QStringLiteral("edit"));
        QLM_VERIFY_SEAMS();
    }

    // Typing into the header of a zone without pipes has nowhere to go.
    void editWithoutPipeIsDropped()
    {
        TestProgramFolder folder;
        // Zone Z exists with no pipe folder, so the window has no pipe to store into.
        QDir(folder.file("datiqlm")).mkpath("Z");
        ArchiveWindow a;
        typeInto(a->sonda_usa, "x");
        QVERIFY(prog().DatiModificati);
        FakeWindow convers("convers");
        // The edit is dropped without storing: convers still opens, the flag clears, and the
        // program keeps running.
        a->Command1_Click();
        QCOMPARE(convers.opened, 1);
        QVERIFY(!prog().DatiModificati);
        QVERIFY(listsEnabled(a.w));
        QVERIFY(!ProgramEnd::ended());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestInsdatiStore)
#include "tst_insdati_store.moc"
