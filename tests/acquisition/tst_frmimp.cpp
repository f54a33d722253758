// The keyed ASCII import ("CNR SIA") against small files: the window's
// labels and file choice, the keys, top- and bottom-first surveys with the
// dropped readings, the line ends, and every refusal leaving the archive
// window and the readings file as they were.
#include "acquisition/frmimp.h"
#include "acquisition/keyedimport.h"
#include "archive/insdati.h"
#include "common/programvalues.h"
#include "common/safewrite.h"
#include "readings/recordcam.h"
#include "platform/listcontrol.h"
#include "platform/registry.h"
#include "testmain.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

#include <cerrno>

namespace {

// The archive window on measurement 3 of Z1/T1, whose readings file holds
// ten records of an earlier survey.
class Import {
public:
    // Builds a pipe Z1/T1 whose readings file 00000003.c holds ten old records, snapshots its
    // bytes, then fills the archive window's boxes. Ten records is more than any import here
    // writes, so a file that was not cut down to the imported count shows up as extra entries in
    // a1b1.
    Import()
    {
        folder.makePipe(QStringLiteral("Z1"), QStringLiteral("T1"));
        ReadingsFile old;
        for (int i = 1; i <= 10; ++i) {
            RecordCAM r;
            // A2, B2 and the spiral reading are never set by an import, so their nonzero values
            // mark every record here as old for a1b1.
            r.A1 = r.A2 = r.B1 = r.B2 = 7;
            r.Spiralom = 1.5f;
            old.setRecord(i, r);
        }
        old.save(readingsPath());
        // Taken after the save and before any import, so verifyUnchanged compares against the
        // survey exactly as written.
        before = readings();

        // The import reads its labels from this window and writes the header back into its boxes;
        // the destructor unloads it again.
        a = &Windows::get<insdati>();
        a->zona->setText(QStringLiteral("Z1"));
        a->tubo->setText(QStringLiteral("T1"));
        // Measurement 3 is the file readingsPath names, and imported readings land there, while
        // lblMisura is taken from List3's current entry (00000002) instead.
        a->Misura->setText(QStringLiteral("00000003"));
        a->Dzona->setText(QStringLiteral("Zona uno"));
        a->id_sondag->setText(QStringLiteral("ZID"));
        a->dtubo->setText(QStringLiteral("Tubo tre"));
        a->sonda_usa->setText(QStringLiteral("old probe"));
        a->data_mis->setText(QStringLiteral("01/01/2001"));
        a->data_ori->setText(QStringLiteral("01/01/2000"));
        a->passo_son->setText(QStringLiteral("0.5"));
        a->num_lett->setText(QStringLiteral("10"));
        // The pass option starts on 2, so headerBoxes ends with "2"; every successful import in
        // these tests leaves it on "1", every refusal keeps "2".
        a->g_2->setChecked(true);
        {
            // Signals are blocked so that filling List3 and selecting its row does not reach the
            // window's handlers and overwrite the boxes typed above.
            const QSignalBlocker block(a->List3);
            a->List3->setItems({QStringLiteral("00000002")});
            a->List3->setCurrentRow(0);
        }
        // Snapshot after every box is set; verifyUnchanged compares the boxes and the pass option
        // against it.
        header = headerBoxes();
    }
    // Unloads the window and processes pending deferred deletions, so the window is destroyed
    // before the next test builds its own fixture.
    ~Import()
    {
        Windows::unload<insdati>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString readingsPath() const { return folder.file(QStringLiteral("datiqlm/Z1/T1/00000003.c")); }
    QByteArray readings() const { return folder.readFile(QStringLiteral("datiqlm/Z1/T1/00000003.c")); }
    // Each call overwrites import.txt in the test folder and returns its full path, ready for the
    // file dialog seam or ImportaFile.
    QString write(const QByteArray &bytes)
    {
        folder.writeFile(QStringLiteral("import.txt"), bytes);
        return folder.file(QStringLiteral("import.txt"));
    }
    // Returns (A1, B1) for every record of the readings file. A record with any other field
    // nonzero gives (-99999, -99999), so an old record (A2 = 7, spiral 1.5) left behind, or a
    // longer file, is visible in the list.
    QList<QPair<int, int>> a1b1() const
    {
        ReadingsFile f;
        f.load(readingsPath());
        QList<QPair<int, int>> out;
        for (int i = 1; i <= f.count(); ++i) {
            const RecordCAM r = f.record(i);
            // Every other field of an imported record is 0.
            if (r.A2 || r.A3 || r.A4 || r.B2 || r.B3 || r.B4 || r.Spiralom != 0.0f)
                out << qMakePair(-99999, -99999);
            else
                out << qMakePair(int(r.A1), int(r.B1));
        }
        return out;
    }
    // The seven header boxes in a fixed order, then the pass option as "1", "2", or "4" when
    // neither g_1 nor g_2 is checked.
    QStringList headerBoxes() const
    {
        return {a->sonda_usa->text(), a->data_mis->text(), a->Dzona->text(), a->dtubo->text(),
                a->passo_son->text(), a->data_ori->text(), a->num_lett->text(),
                a->g_1->isChecked() ? "1" : a->g_2->isChecked() ? "2" : "4"};
    }
    // Nothing changed: readings file, header boxes and pass option.
    void verifyUnchanged() const
    {
        QCOMPARE(readings(), before);
        QCOMPARE(headerBoxes(), header);
    }

    TestProgramFolder folder;
    insdati *a = nullptr;
    QByteArray before;
    QStringList header;
};

// The end is appended after every line, the last one too; the default is CR LF.
QByteArray lines(const QList<QByteArray> &list, const QByteArray &end = "\r\n")
{
    QByteArray out;
    for (const QByteArray &l : list)
        out += l + end;
    return out;
}

// Readings 12.5 and 13.5 round half to even to 12 and 14, and " -7 " reads as -7; the line after
// N_LETTURE is the skipped header line, and the leading blank of the date value is kept.
const QList<QByteArray> fullFile{
    "ID_CENTRALINA:SIA-042",
    "DATA_MISURA: 15/03/2024", // longer than the box's typing limit
    "ZONE:Frana Nord",
    "ID_PIPE:S3",
    "PASSO_LETTURE:0.5",
    "DATA_ORIGINE:01/02/2020",
    "TIPO_MISURA:T",
    "N_LETTURE:3",
    "Prof;A1;B1",
    "0.5;120;-35",
    "1.0;12.5;13.5",
    "1.5; -7 ;8",
};

} // namespace

class TestFrmImp : public QObject {
    Q_OBJECT
private slots:
    // The labels come from the archive window; "&Import" is enabled only once a file is chosen and
    // the pipe has a description.
    void labelsAndFileChoice()
    {
        Import t;
        frmImp w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Import file ascii"));
        QCOMPARE(w.lblZona->text(), QStringLiteral("Zona uno ZID"));
        QCOMPARE(w.lblTubo->text(), QStringLiteral("Tubo tre"));
        QCOMPARE(w.lblMisura->text(), QStringLiteral("00000002"));
        QVERIFY(!w.cmdImp->isEnabled());

        const QString path = t.write(lines(fullFile));
        CommonDialogSeam::answerOpen(path);
        w.cmdFile->click();
        QCOMPARE(w.lblFile->text(), path);
        QVERIFY(w.cmdImp->isEnabled());
        QCOMPARE(w.CDialog->Filter, QStringLiteral("(Tutti i file)|*.*"));

        // An empty answer stands for a cancelled dialog: the chosen file is forgotten and
        // "&Import" is disabled again.
        CommonDialogSeam::answerOpen(QString());
        w.cmdFile->click();
        QCOMPARE(w.lblFile->text(), QString());
        QVERIFY(!w.cmdImp->isEnabled());

        // Without a pipe description nothing can be imported.
        t.a->dtubo->clear();
        // Built after the description is cleared, so this window's file choice still shows the
        // path but leaves "&Import" disabled.
        frmImp noPipe;
        CommonDialogSeam::answerOpen(path);
        noPipe.cmdFile->click();
        QCOMPARE(noPipe.lblFile->text(), path);
        QVERIFY(!noPipe.cmdImp->isEnabled());
        QLM_VERIFY_SEAMS();
    }

    void topFirstImport_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR") << QByteArray("\r");
        QTest::newRow("LF") << QByteArray("\n");
    }
    // Each key fills one box: ID_CENTRALINA the probe, DATA_MISURA the date (leading blank kept),
    // ZONE and ID_PIPE the descriptions, then step, origin date and N_LETTURE, with the pass
    // option set to 1.
    void topFirstImport()
    {
        QFETCH(QByteArray, lineEnd);
        Import t;
        frmImp w;
        w.show();
        CommonDialogSeam::answerOpen(t.write(lines(fullFile, lineEnd)));
        w.cmdFile->click();
        // Queued before the click, because the message box is shown and answered inside the click.
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        w.cmdImp->click();
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbInformation));
        // A successful import closes the window with Accepted.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(t.headerBoxes(),
                 QStringList({"SIA-042", " 15/03/2024", "Frana Nord", "S3", "0.5", "01/02/2020",
                              "3", "1"}));
        // Exactly the three readings, whatever the file held before.
        QCOMPARE(t.a1b1(), (QList<QPair<int, int>>{{120, -35}, {12, 14}, {-7, 8}}));
        QLM_VERIFY_SEAMS();
    }

    // N_LETTURE 50 minus 2 dropped readings gives 48 read, so the two lines after the readings are
    // never parsed and cause no error. The bottom-first survey is stored reversed: the first
    // record holds 48/-48 and the last 1/-1.
    void bottomFirstDropsTheLastReadings()
    {
        Import t;
        // Set on the program values before the import reads them; refusals sets it again for each
        // row.
        prog().LettureScartate = 2;
        QList<QByteArray> file{"TIPO_MISURA:B", "N_LETTURE: 50", "header line"};
        for (int i = 1; i <= 48; ++i)
            file << "x;" + QByteArray::number(i) + ";" + QByteArray::number(-i);
        file << "not;a;reading" << "nor this";
        frmImp w;
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        // ImportaFile runs the import without the Import button and returns true only when it
        // succeeds.
        QVERIFY(w.ImportaFile(t.write(lines(file))));
        QCOMPARE(t.a->num_lett->text(), QStringLiteral("48"));
        const auto got = t.a1b1();
        QCOMPARE(got.size(), 48);
        QCOMPARE(got.first(), qMakePair(48, -48));
        QCOMPARE(got.last(), qMakePair(1, -1));
        // The reversal needs no copy beside the readings.
        QVERIFY(!QFile::exists(t.folder.file(QStringLiteral("datiqlm/Z1/T1/00000003.bak"))));
        QLM_VERIFY_SEAMS();
    }

    // The step count shown is the number of records written, however the
    // file writes it: the data window lays out one row per step.
    void stepCountIsTheReadingsRead_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("numLett");
        QTest::newRow("plain") << QByteArray("3") << "3";
        QTest::newRow("blanks around") << QByteArray(" 3 ") << "3";
        QTest::newRow("sign") << QByteArray("+3") << "3";
        QTest::newRow("fraction up") << QByteArray("2.6") << "3";
        QTest::newRow("half to even") << QByteArray("2.5") << "2";
    }
    void stepCountIsTheReadingsRead()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, numLett);
        Import t;
        frmImp w;
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        // The empty line right after N_LETTURE is the skipped header line, and the three reading
        // lines follow it.
        QVERIFY(w.ImportaFile(t.write(lines({"N_LETTURE:" + value, "", "a;1;2", "b;3;4", "c;5;6"}))));
        QCOMPARE(t.a->num_lett->text(), numLett);
        QCOMPARE(t.a1b1().size(), numLett.toInt());
        QLM_VERIFY_SEAMS();
    }

    // With only N_LETTURE, the other header boxes keep their text, num_lett becomes 2 and the pass
    // option is still set to 1.
    void onlyTheReadings()
    {
        Import t;
        frmImp w;
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        QVERIFY(w.ImportaFile(t.write(lines({"N_LETTURE:2", "", "a;1;2", "b;3;4"}))));
        QCOMPARE(t.headerBoxes(),
                 QStringList({"old probe", "01/01/2001", "Zona uno", "Tubo tre", "0.5", "01/01/2000",
                              "2", "1"}));
        QCOMPARE(t.a1b1(), (QList<QPair<int, int>>{{1, 2}, {3, 4}}));
        QLM_VERIFY_SEAMS();
    }

    // Keys are case-sensitive, are found anywhere in a line, and take everything after the colon
    // with blanks kept; the first matching line wins. Only the exact value "B" makes a survey
    // bottom-first.
    void keys_data()
    {
        QTest::addColumn<QByteArray>("keyLines");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("bottomFirst");
        QTest::newRow("lower case key is not found") << QByteArray("id_centralina:X\r\n") << "old probe" << false;
        QTest::newRow("text before the key") << QByteArray("Unit ID_CENTRALINA:X1 \r\n") << "X1 " << false;
        QTest::newRow("first line wins") << QByteArray("ID_CENTRALINA:A\r\nID_CENTRALINA:B\r\n") << "A" << false;
        QTest::newRow("B") << QByteArray("TIPO_MISURA:B\r\n") << "old probe" << true;
        QTest::newRow("blank before B") << QByteArray("TIPO_MISURA: B\r\n") << "old probe" << false;
        QTest::newRow("blank after B") << QByteArray("TIPO_MISURA:B \r\n") << "old probe" << false;
        QTest::newRow("lower case b") << QByteArray("TIPO_MISURA:b\r\n") << "old probe" << false;
    }
    void keys()
    {
        QFETCH(QByteArray, keyLines);
        QFETCH(QString, probe);
        QFETCH(bool, bottomFirst);
        Import t;
        KeyedSurvey survey;
        // The keys come after the readings and are still found, so the whole file is searched for
        // them.
        const QString path = t.write("N_LETTURE:2\r\nskip\r\n1;10;11\r\n2;20;21\r\n" + keyLines);
        QVERIFY(readKeyedSurvey(path, 0, survey).ok);
        QCOMPARE(survey.bottomFirst, bottomFirst);
        frmImp w;
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        QVERIFY(w.ImportaFile(path));
        QCOMPARE(t.a->sonda_usa->text(), probe);
        // A reversed survey starts with the second reading line (20), a top-first one with the
        // first (10).
        QCOMPARE(t.a1b1().first().first, bottomFirst ? 20 : 10);
        QLM_VERIFY_SEAMS();
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<QString>("message");
        // Three readings are asked for and one good line is given, so each row's second reading
        // line decides the refusal.
        const QByteArray head = "ID_CENTRALINA:NEW\r\nTIPO_MISURA:T\r\nN_LETTURE:3\r\nskip\r\n1;1;1\r\n";
        // The message for a single separator ends with a blank; the one for no separator does not.
        QTest::newRow("one separator") << head + "2;5\r\n3;1;1\r\n" << 0
                                       << "Error in readings measurements ";
        QTest::newRow("no separator") << head + "2 5 6\r\n3;1;1\r\n" << 0
                                      << "Error in readings measurements";
        QTest::newRow("A1 not a number") << head + "2;x;6\r\n3;1;1\r\n" << 0
                                         << "Error in readings measurements A1";
        QTest::newRow("decimal comma A1") << head + "2;1,5;6\r\n3;1;1\r\n" << 0
                                          << "Error in readings measurements A1";
        QTest::newRow("form feed before A1") << head + "2;\f12;6\r\n3;1;1\r\n" << 0
                                             << "Error in readings measurements A1";
        QTest::newRow("vertical tab before B1") << head + "2;12;\v6\r\n3;1;1\r\n" << 0
                                                << "Error in readings measurements B1";
        // The text is 9, then 312 zeros, then e-4: its value is far beyond 16 bits and is refused
        // as Overflow, like 40000.
        QTest::newRow("too large by its value") << head + "2;9" + QByteArray(312, '0') + "e-4;6\r\n3;1;1\r\n"
                                                << 0 << "Error in importing(6)\n\nOverflow";
        // Everything after the second separator is taken as B1, so "6;7" is not a number.
        QTest::newRow("fourth field") << head + "2;5;6;7\r\n3;1;1\r\n" << 0
                                      << "Error in readings measurements B1";
        QTest::newRow("empty B1") << head + "2;5;\r\n3;1;1\r\n" << 0
                                  << "Error in readings measurements B1";
        QTest::newRow("beyond 16 bits") << head + "2;40000;6\r\n3;1;1\r\n" << 0
                                        << "Error in importing(6)\n\nOverflow";
        QTest::newRow("file too short") << head + "2;5;6\r\n" << 0
                                        << "Error in importing(62)\n\nInput past end of file";
        QTest::newRow("count not a number") << QByteArray("N_LETTURE:three\r\nskip\r\n1;1;1\r\n") << 0
                                            << "Error in importing(13)\n\nType mismatch";
        QTest::newRow("count beyond 16 bits") << QByteArray("N_LETTURE:99999\r\nskip\r\n") << 0
                                              << "Error in importing(6)\n\nOverflow";
        QTest::newRow("no step count") << QByteArray("ID_CENTRALINA:NEW\r\n1;2;3\r\n") << 0
                                       << "No readings found in the file: nothing has been imported.";
        QTest::newRow("empty file") << QByteArray() << 0
                                    << "No readings found in the file: nothing has been imported.";
        QTest::newRow("step count 0") << QByteArray("ID_CENTRALINA:NEW\r\nN_LETTURE:0\r\nskip\r\n") << 0
                                      << "The number of readings to import is 0: nothing has been imported.";
        // Two readings minus three dropped gives -1, which the message shows as it is.
        QTest::newRow("all readings dropped")
            << QByteArray("TIPO_MISURA:B\r\nN_LETTURE:2\r\nskip\r\n1;1;1\r\n2;2;2\r\n") << 3
            << "The number of readings to import is -1: nothing has been imported.";
    }
    // Each refusal returns false, shows one critical message, keeps the window open and changes
    // neither the readings file nor the header.
    void refusals()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, dropped);
        QFETCH(QString, message);
        Import t;
        prog().LettureScartate = int16_t(dropped);
        frmImp w;
        w.show();
        MsgBoxSeam::answer(vb::vbOK);
        QVERIFY(!w.ImportaFile(t.write(file)));
        QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{message});
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
        QVERIFY(w.isVisible());
        t.verifyUnchanged();
        QLM_VERIFY_SEAMS();
    }

    // A full disk while the readings are written: told, and the readings
    // file and the header are as they were.
    void fullDiskKeepsTheReadings()
    {
        Import t;
        frmImp w;
        w.show();
        SafeWriteSeam::failAt(SafeWriteSeam::Step::Close, ENOSPC);
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error in importing(61)\n\nDisk full"));
        QVERIFY(!w.ImportaFile(t.write(lines(fullFile))));
        SafeWriteSeam::reset();
        QVERIFY(w.isVisible());
        t.verifyUnchanged();
        QLM_VERIFY_SEAMS();
    }

    // A path that does not exist reports error 53 and leaves the readings and the header as they
    // were.
    void missingFile()
    {
        Import t;
        frmImp w;
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error in importing(53)\n\nFile not found"));
        QVERIFY(!w.ImportaFile(t.folder.file(QStringLiteral("nothere.txt"))));
        t.verifyUnchanged();
        QLM_VERIFY_SEAMS();
    }

    // Under a German default locale the readings still use a decimal point: 12.5 gives 12, -13.5
    // gives -14, 1e2 gives 100 and .5 rounds half to even to 0.
    void readingsIgnoreTheLocale()
    {
        Import t;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        frmImp w;
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        const bool ok = w.ImportaFile(t.write(lines({"N_LETTURE:2", "", "a;12.5;-13.5", "b;1e2;.5"})));
        // Restored before QVERIFY, because a failing check returns at once and would leave the
        // German locale for later tests.
        QLocale::setDefault(QLocale::c());
        QVERIFY(ok);
        QCOMPARE(t.a1b1(), (QList<QPair<int, int>>{{12, -14}, {100, 0}}));
        QLM_VERIFY_SEAMS();
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("whole") << "120" << true;
        QTest::newRow("blanks around") << " -35 " << true;
        QTest::newRow("decimals") << "12.5" << true;
        QTest::newRow("point first") << ".5" << true;
        QTest::newRow("exponent") << "1E3" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("comma") << "1,5" << false;
        QTest::newRow("text after") << "12a" << false;
        QTest::newRow("two points") << "1.2.3" << false;
        // The test takes what the number reader reads, nothing more: a
        // form feed or a vertical tab is no blank to it.
        QTest::newRow("form feed before") << "\f12" << false;
        QTest::newRow("vertical tab before") << "\v12" << false;
        QTest::newRow("carriage return after") << "12\r" << false;
        QTest::newRow("tab and line feed around") << "\t\n12\t" << true;
        // A D before the exponent is accepted like an E.
        QTest::newRow("exponent with D") << "1D3" << true;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        // isKeyedNumber is the same test that decides the A1 and B1 refusals above, such as a form
        // feed before A1.
        QCOMPARE(isKeyedNumber(text), number);
    }
};

QLM_REGISTER_TEST(TestFrmImp)
#include "tst_frmimp.moc"
