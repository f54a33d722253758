// Saving the grid into the readings file, and the ways of closing the
// window, against files built byte by byte.
#include "tst_dati_cam_fixture.h"

#include "common/safewrite.h"

#include <QDir>
#include <QPushButton>

#include <cerrno>

using namespace camtest;

namespace {
// The save and close questions differ only in the spacing around "!" and "?". The answers queued
// with MsgBoxSeam and the shown texts compared below use these exact strings, so each must match
// the window's own text character for character.
const QString kSaveQuestion = QStringLiteral("Remember to remake calculation !\n\nDo you want to save data ?");
const QString kCloseQuestion =
    QStringLiteral("Remember to remake calculation  !\n\nDo you want to save data?");

// Fills columns 1 to texts.size() of one grid row from the list, in order, and leaves column 0
// alone. With nine texts on a four-pass spiral window, the ninth lands in spiral column 9.
void setRow(dati_cam &w, int row, const QStringList &texts)
{
    for (int c = 1; c <= texts.size(); ++c)
        w.Grid1->setTextMatrix(row, c, texts.at(c - 1));
}
} // namespace

// Each test builds its readings file through Archive and opens the data window on it. After saving
// or closing, it checks the file's bytes and the message boxes that were queued and shown.
class TestDatiCamSave : public QObject {
    Q_OBJECT

private slots:
    void saveWritesFieldsByOffset_data();
    void saveWritesFieldsByOffset();
    void cellTextsToReadings_data();
    void cellTextsToReadings();
    void longFileKeepsLaterRecords();
    void shortFileGrowsToSteps();
    void saveQuestions();
    void outOfRangeCellWritesNothing();
    void fileErrorWritesNothing();
    void fullDiskWritesNothing();
    void closeAnsweredNoWritesNothing();
    void closeWithFailedSaveStaysOpen();
    void closingOtherwiseAsksWhenEdited();
    void closingOtherwiseWithoutEditsAsksNothing();
    void escOnAButtonClosesNothing();
};

// Every layout writes each grid column into its field's offset, and the
// fields it does not show as 0 whatever the file held.
void TestDatiCamSave::saveWritesFieldsByOffset_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<bool>("spiral");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("4 passes, spiral")
        << 4 << true << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "1.5"}
        // grid order A1 A2 B3 B4 B1 B2 A3 A4 -> file order A1 A2 A3 A4 B1 B2 B3 B4
        << record({1, 2, 7, 8, 5, 6, 3, 4}, 1.5f);
    QTest::newRow("4 passes") << 4 << false << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
                              << record({1, 2, 7, 8, 5, 6, 3, 4}, 0.0f);
    // With two passes the grid shows A1 A2 B1 B2 and then the spiral. Cells 1 to 4 therefore go to
    // file fields 1, 2, 5 and 6, and A3 A4 B3 B4 are written as 0 whatever the file held.
    QTest::newRow("2 passes, spiral") << 2 << true << QStringList{"1", "2", "3", "4", "-0.5"}
                                      << record({1, 2, 0, 0, 3, 4, 0, 0}, -0.5f);
    QTest::newRow("2 passes") << 2 << false << QStringList{"1", "2", "3", "4"}
                              << record({1, 2, 0, 0, 3, 4, 0, 0}, 0.0f);
    // One pass shows only A1 and B1. The 32767 and -32768 in the next row are the two ends of the
    // range a reading may take, and they are saved as they stand.
    QTest::newRow("1 pass, spiral") << 1 << true << QStringList{"-1", "-2", "2"}
                                    << record({-1, 0, 0, 0, -2, 0, 0, 0}, 2.0f);
    QTest::newRow("1 pass") << 1 << false << QStringList{"32767", "-32768"}
                            << record({32767, 0, 0, 0, -32768, 0, 0, 0}, 0.0f);
}

void TestDatiCamSave::saveWritesFieldsByOffset()
{
    QFETCH(int, passes);
    QFETCH(bool, spiral);
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, expected);

    Archive ar;
    // The file holds a value in every field, the ones the layout hides too.
    ar.writeReadings(record({-9, -9, -9, -9, -9, -9, -9, -9}, 9.0f).repeated(2));
    // Two steps, so both records are rewritten and compared. setRow overwrites every shown column,
    // so before the save only the hidden fields still carry the file's -9 and 9.0.
    dati_cam &w = ar.window(passes, spiral, 2);
    setRow(w, 1, cells);
    setRow(w, 2, cells);
    // SalvaDatiCAM returns 0 on success and an error number otherwise; the out-of-range test below
    // gets 6.
    QCOMPARE(w.SalvaDatiCAM(), 0);
    QCOMPARE(ar.readings(), expected + expected);
    // A successful save clears the edited state that the close question depends on.
    QVERIFY(!w.hasUnsavedEdits());
    QLM_VERIFY_SEAMS();
}

void TestDatiCamSave::cellTextsToReadings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reading");

    // Cell text is read as its leading number. Blank or no number gives 0, trailing letters are
    // dropped, leading blanks and an exponent are accepted, and halves round to the even
    // neighbour, so 12.5 gives 12 and 13.5 gives 14.
    QTest::newRow("blank") << "" << 0;
    QTest::newRow("12.5 to even") << "12.5" << 12;
    QTest::newRow("13.5 to even") << "13.5" << 14;
    QTest::newRow("-2.5 to even") << "-2.5" << -2;
    QTest::newRow("7 and letters") << "7abc" << 7;
    QTest::newRow("leading blanks") << "  42" << 42;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("exponent") << "1.2E3" << 1200;
}

void TestDatiCamSave::cellTextsToReadings()
{
    QFETCH(QString, text);
    QFETCH(int, reading);

    Archive ar;
    dati_cam &w = ar.window(1, false, 1);
    // In a one-pass window column 2 is B1, so the reading lands in the fifth field of the single
    // record and every other field is 0.
    w.Grid1->setTextMatrix(1, 2, text);
    QCOMPARE(w.SalvaDatiCAM(), 0);
    QCOMPARE(ar.readings(), record({0, 0, 0, 0, reading, 0, 0, 0}));
}

void TestDatiCamSave::longFileKeepsLaterRecords()
{
    Archive ar;
    // Records 3 and 4 plus three stray bytes lie beyond the two steps shown; the save must keep
    // them byte for byte after the rewritten records.
    const QByteArray later = distinctRecord(3) + distinctRecord(4) + QByteArray("\x01\x02\x03", 3);
    ar.writeReadings(distinctRecord(1) + distinctRecord(2) + later);
    dati_cam &w = ar.window(2, true, 2);
    // Column 4 of a two-pass window is B2, the sixth field of step 2, so 26 becomes -100. A3 A4 B3
    // B4 of both shown records drop to 0 because this layout hides them.
    w.Grid1->setTextMatrix(2, 4, QStringLiteral("-100"));
    QCOMPARE(w.SalvaDatiCAM(), 0);
    QCOMPARE(ar.readings(), record({11, 12, 0, 0, 15, 16, 0, 0}, 1.5f)
                                + record({21, 22, 0, 0, 25, -100, 0, 0}, 2.5f) + later);
}

void TestDatiCamSave::shortFileGrowsToSteps()
{
    Archive ar;
    // The file holds one record but the window shows three steps. Step 2 has no record and reads
    // as zeros, and the save appends records 2 and 3.
    ar.writeReadings(distinctRecord(1));
    dati_cam &w = ar.window(4, false, 3);
    // Column 8 of a four-pass window is A4, the fourth field of step 3.
    w.Grid1->setTextMatrix(3, 8, QStringLiteral("5"));
    QCOMPARE(w.SalvaDatiCAM(), 0);
    QCOMPARE(ar.readings(), record({11, 12, 13, 14, 15, 16, 17, 18})
                                + record({0, 0, 0, 0, 0, 0, 0, 0})
                                + record({0, 0, 0, 5, 0, 0, 0, 0}));
}

void TestDatiCamSave::saveQuestions()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    const QByteArray before = ar.readings();
    dati_cam &w = ar.window(1, false, 1);
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("99"));

    // No to the save question writes nothing and leaves the window as it was; the same click,
    // answered Yes next, saves.
    MsgBoxSeam::answer(vb::vbNo, kSaveQuestion);
    w.Command6->click();
    QCOMPARE(ar.readings(), before);

    MsgBoxSeam::answer(vb::vbYes, kSaveQuestion);
    w.Command6->click();
    // One pass keeps only A1 and B1. A1 is the edited 99, B1 keeps the file's 15, and the hidden
    // fields of the file's record are written as 0.
    QCOMPARE(ar.readings(), record({99, 0, 0, 0, 15, 0, 0, 0}));
    // "&Save" leaves the window open.
    QVERIFY(Windows::isLoaded<dati_cam>());
    const QList<MsgBoxSeam::Shown> shown = MsgBoxSeam::shown();
    // Both clicks asked the question, so two boxes were shown, each with Yes and No and the
    // information icon.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).text, kSaveQuestion);
    QCOMPARE(shown.at(0).style, vb::vbYesNo | vb::vbInformation);
    QCOMPARE(shown.at(0).title, applicationTitle());
    QLM_VERIFY_SEAMS();
}

// A cell that no record can hold: nothing is written, the operator learns
// where it is, and the edits stay.
void TestDatiCamSave::outOfRangeCellWritesNothing()
{
    Archive ar;
    const QByteArray before = distinctRecord(1) + distinctRecord(2) + distinctRecord(3);
    ar.writeReadings(before);
    dati_cam &w = ar.window(4, false, 3);
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("5"));   // a good edit before it
    w.Grid1->setTextMatrix(2, 4, QStringLiteral("40000")); // column B4
    w.Grid1->setTextMatrix(3, 1, QStringLiteral("6"));   // and after it

    // A single cell out of range rejects the whole save. The good edits in rows 1 and 3 are not
    // written either, 6 comes back, and the cell is recorded in saveErrorCell.
    QCOMPARE(w.SalvaDatiCAM(), 6);
    QCOMPARE(w.saveErrorCell().row, 2);
    QCOMPARE(w.saveErrorCell().column, 4);
    QCOMPARE(ar.readings(), before);

    // Through the button, the same failure shows a second box, OK only, naming the row, the column
    // heading and the text that did not fit.
    MsgBoxSeam::answer(vb::vbYes, kSaveQuestion);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 6"));
    w.Command6->click();
    QCOMPARE(ar.readings(), before);
    const QString message = MsgBoxSeam::shownTexts().last();
    QVERIFY2(message.contains(QStringLiteral("Row 2, column B4")), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("40000")));
    QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbOKOnly));
    // The failing text stays in the grid and the window still counts as edited, so the operator
    // can correct it and save again.
    QCOMPARE(w.Grid1->textMatrix(2, 4), QStringLiteral("40000"));
    QVERIFY(w.hasUnsavedEdits());
    QLM_VERIFY_SEAMS();
}

void TestDatiCamSave::fileErrorWritesNothing()
{
    Archive ar;
    dati_cam &w = ar.window(1, false, 1);
    // A folder where the readings file should be: it can be neither read
    // nor replaced.
    QFile::remove(ar.tf.file(ar.readingsRel()));
    QVERIFY(QDir().mkpath(ar.tf.file(ar.readingsRel())));
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("3"));
    // Command7 is the close button, so its question is kCloseQuestion; the error box is expected
    // with its number left out of the text.
    MsgBoxSeam::answer(vb::vbYes, kCloseQuestion);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° "));
    w.Command7->click();
    // The folder is still there and the window stays loaded with the edit, so a failed save on
    // closing neither replaces the path nor closes the window.
    QVERIFY(QFileInfo(ar.tf.file(ar.readingsRel())).isDir());
    QVERIFY(Windows::isLoaded<dati_cam>());
    QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("3"));
    QLM_VERIFY_SEAMS();
}

// A full disk while the readings are saved: "Error n° 61", the file as it
// was (never emptied), the edit still in the grid.
void TestDatiCamSave::fullDiskWritesNothing()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    const QByteArray before = ar.tf.readFile(ar.readingsRel());
    dati_cam &w = ar.window(1, false, 1);
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("3"));
    // The disk is made to fill first during the write and then at the close of the new file. Both
    // cases give the same message and keep the old bytes.
    for (SafeWriteSeam::Step step : {SafeWriteSeam::Step::Write, SafeWriteSeam::Step::Close}) {
        SafeWriteSeam::failAt(step, ENOSPC);
        MsgBoxSeam::answer(vb::vbYes, kSaveQuestion);
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° 61"));
        w.Command6->click();
        // Resetting after each click keeps the injected failure from reaching the next iteration.
        SafeWriteSeam::reset();
        // The raw file is read directly and compared with its bytes from before any save.
        QCOMPARE(ar.tf.readFile(ar.readingsRel()), before);
        QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("3"));
    }
    QLM_VERIFY_SEAMS();
}

void TestDatiCamSave::closeAnsweredNoWritesNothing()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    dati_cam &w = ar.window(1, false, 1);
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("3"));
    // Answered No, Close drops the edit and unloads the window without touching the file.
    MsgBoxSeam::answer(vb::vbNo, kCloseQuestion);
    w.Command7->click();
    QCOMPARE(ar.readings(), distinctRecord(1));
    QVERIFY(!Windows::isLoaded<dati_cam>());

    // Answered Yes, the grid is saved before the window goes.
    dati_cam &again = ar.window(1, false, 1);
    // Column 2 of a one-pass window is B1, so -4 replaces 15 while A1 keeps the file's 11.
    again.Grid1->setTextMatrix(1, 2, QStringLiteral("-4"));
    MsgBoxSeam::answer(vb::vbYes, kCloseQuestion);
    again.Command7->click();
    QCOMPARE(ar.readings(), record({11, 0, 0, 0, -4, 0, 0, 0}));
    QVERIFY(!Windows::isLoaded<dati_cam>());
    QCOMPARE(MsgBoxSeam::shown().last().style, vb::vbYesNo | vb::vbInformation);
    QLM_VERIFY_SEAMS();
}

void TestDatiCamSave::closeWithFailedSaveStaysOpen()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    dati_cam &w = ar.window(1, true, 1);
    // -40000 is below -32768, so the save fails on row 1, column A1. The close is then abandoned
    // and the window stays open with the text.
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("-40000"));
    MsgBoxSeam::answer(vb::vbYes, kCloseQuestion);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Row 1, column A1"));
    w.Command7->click();
    QVERIFY(Windows::isLoaded<dati_cam>());
    QCOMPARE(ar.readings(), distinctRecord(1));
    QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("-40000"));
    QLM_VERIFY_SEAMS();
}

void TestDatiCamSave::closingOtherwiseAsksWhenEdited()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    dati_cam &w = ar.shownWindow(1, false, 1);
    // Typing in the mis editor appends to the current cell, row 1 column 1, so 11 becomes 115 and
    // the window counts as edited.
    QTest::keyClick(w.mis, Qt::Key_5); // 11 becomes 115
    QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("115"));

    // The title bar's close button: the question of "C&lose", and Yes saves.
    MsgBoxSeam::answer(vb::vbYes, kCloseQuestion);
    // close() returns true because the Yes answer let the save succeed and the window go.
    QVERIFY(w.close());
    QCOMPARE(ar.readings(), record({115, 0, 0, 0, 15, 0, 0, 0}));
    QVERIFY(!Windows::isLoaded<dati_cam>());
    QLM_VERIFY_SEAMS();
}

void TestDatiCamSave::closingOtherwiseWithoutEditsAsksNothing()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    dati_cam &w = ar.shownWindow(1, false, 1);
    // An edit taken back is no edit.
    QTest::keyClick(w.mis, Qt::Key_5);
    QTest::keyClick(w.mis, Qt::Key_Backspace);
    // Typing 5 and then erasing it leaves no unsaved edit, so the close below shows no box at all.
    QVERIFY(!w.hasUnsavedEdits());
    QVERIFY(w.close());
    QVERIFY(!Windows::isLoaded<dati_cam>());
    QCOMPARE(MsgBoxSeam::shown().size(), 0);
    QCOMPARE(ar.readings(), distinctRecord(1));
    QLM_VERIFY_SEAMS();
}

// The window has no cancel button: Esc typed on a button or an option
// neither asks nor closes, with or without edits.
void TestDatiCamSave::escOnAButtonClosesNothing()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    dati_cam &w = ar.shownWindow(4, false, 1);
    // Esc on the save button and on the option s_2, before any edit, neither closes nor asks.
    for (QWidget *target : {static_cast<QWidget *>(w.Command6), static_cast<QWidget *>(w.s_2)}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("99"));
    w.Command7->setFocus();
    // With an edit pending, Esc on the close button still shows no question and leaves the file
    // alone.
    QTest::keyClick(w.Command7, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QVERIFY(Windows::isLoaded<dati_cam>());
    QCOMPARE(MsgBoxSeam::shown().size(), 0);
    QCOMPARE(ar.readings(), distinctRecord(1));
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestDatiCamSave)
#include "tst_dati_cam_save.moc"
