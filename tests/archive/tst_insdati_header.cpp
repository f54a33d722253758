/*
 * Tests the archive window's header boxes: which keys each box takes, how each box shows its text
 * once the focus leaves it, and which changes count as an operator's edit. An edit must set
 * prog().DatiModificati and lock the lists, and it must leave the row of button states as it was;
 * a value set by the program is not an edit. Each test builds a program folder, opens
 * ArchiveWindow on it and drives the boxes with QTest keys, clicks and focus moves. Every message
 * a step is expected to show is first given its answer through MsgBoxSeam::answer, with the exact
 * text the window must show.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/insdati.h"
#include "common/programvalues.h"

#include <QCheckBox>
#include <QLocale>
#include <QRadioButton>

namespace {
// A pipe with measurements 0 and 1 listed.
void twoPipes(TestProgramFolder &folder)
{
    // Only one pipe, Z/P, is made. Its q28 index lists measurements 0 and 1, and each of them gets
    // a .c file of 60 zero bytes, so List3 has two rows and the window opens on a listed
    // measurement.
    folder.makePipe("Z", "P");
    folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0), recordOf(1)}));
    folder.writeFile("datiqlm/Z/P/00000000.c", QByteArray(60, '\0'));
    folder.writeFile("datiqlm/Z/P/00000001.c", QByteArray(60, '\0'));
}
} // namespace

// The header fields: keys, the edit state, entering and leaving fields.
class TestInsdatiHeader : public QObject {
    Q_OBJECT
private slots:
    // Field is the box's objectName. The rows check both the kept text and the beeps: date boxes
    // drop a letter without a beep, num_int drops both "A" and "/", corr_a beeps once on a letter,
    // and corr_ang turns the typed "1,5" into "1.5".
    void typingMarksTheEdit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("suffix"); // what the text gains
        QTest::addColumn<int>("beeps");
        QTest::newRow("free text") << "sonda_usa" << "x" << "x" << 0;
        QTest::newRow("date drops a letter silently") << "data_mis" << "A" << "" << 0;
        QTest::newRow("date takes / and digits") << "data_mis" << "/9" << "/9" << 0;
        QTest::newRow("number drops a letter silently") << "num_int" << "A/" << "" << 0;
        QTest::newRow("filtered beeps on a letter") << "corr_a" << "A" << "" << 1;
        QTest::newRow("filtered takes digits") << "corr_a" << "7" << "7" << 0;
        QTest::newRow("decimal comma becomes point") << "corr_ang" << "1,5" << "1.5" << 0;
    }
    // A key that is dropped still counts as an edit. In the "date drops a letter silently" row the
    // text gains nothing, yet DatiModificati must be set and the lists locked.
    void typingMarksTheEdit()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, suffix);
        QFETCH(int, beeps);
        TestProgramFolder folder;
        twoPipes(folder);
        ArchiveWindow a;
        auto *box = a->findChild<QLineEdit *>(field);
        QVERIFY(box);
        box->clear();
        const QString before = box->text();
        // The button states are taken before typing. The compare after typing shows that an edit
        // locks the lists without enabling or disabling any button.
        const QString buttons = buttonStates(a.w);
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), before + suffix);
        QCOMPARE(MsgBoxSeam::beeps(), beeps);
        QVERIFY(prog().DatiModificati);
        QVERIFY(listsLocked(a.w));
        QCOMPARE(buttonStates(a.w), buttons);
        QLM_VERIFY_SEAMS();
    }

    // Each row types more than the box takes, so the boxes' limits show in the kept text.
    // quota_tubo keeps four digits before the point and two after, so "12345.678" becomes
    // "1234.67". corr_ang keeps its leading minus, so "-12.345" becomes "-12.34". num_lett drops
    // the minus and any digit after its third, so "12-34" becomes "123". corr_b keeps a minus and
    // five digits. corr_azi refuses a minus that follows a digit.
    void filteredFieldsLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("quote NV 4,2") << "quota_tubo" << "12345.678" << "1234.67";
        QTest::newRow("angular NVNP 2,2") << "corr_ang" << "-12.345" << "-12.34";
        QTest::newRow("steps NP 3") << "num_lett" << "12-34" << "123";
        QTest::newRow("sensitivity NNP 5") << "corr_b" << "-123456" << "-12345";
        QTest::newRow("azimuth NNP 3") << "corr_azi" << "1-234" << "123";
    }
    // No pipe is made here: the filtering depends on the box alone, not on the archive's contents.
    void filteredFieldsLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        TestProgramFolder folder;
        ArchiveWindow a;
        auto *box = a->findChild<QLineEdit *>(field);
        box->clear();
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), text);
        // Every row types at least one refused key, so at least one beep is required; the exact
        // number is not checked.
        QVERIFY(MsgBoxSeam::beeps() > 0);
        QLM_VERIFY_SEAMS();
    }

    // The step box only shows the pipe's step.
    void stepBoxIsReadOnly()
    {
        // passo_son shows the step held in the folder that makePipe builds. Typing into it beeps
        // and leaves the text as it was, and typing into it is not an edit: the flag stays clear
        // and the lists stay enabled.
        TestProgramFolder folder;
        twoPipes(folder);
        ArchiveWindow a;
        QCOMPARE(a->passo_son->text(), QStringLiteral("0.5"));
        QTest::keyClicks(a->passo_son, "x");
        QCOMPARE(MsgBoxSeam::beeps(), 1);
        QTest::keyClicks(a->passo_son, "1");
        QCOMPARE(a->passo_son->text(), QStringLiteral("0.5"));
        QVERIFY(!prog().DatiModificati);
        QVERIFY(listsEnabled(a.w));
        QLM_VERIFY_SEAMS();
    }

    // Only a click by the operator is an edit. setChecked called by the program leaves
    // DatiModificati clear, while a mouse click on g_4 sets it and locks the lists.
    void slidesAndSpiralMarkTheEdit()
    {
        TestProgramFolder folder;
        twoPipes(folder);
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        // Set by the program: no edit.
        a->g_1->setChecked(true);
        a->spiral->setChecked(true);
        QVERIFY(!prog().DatiModificati);

        QTest::mouseClick(a->g_4, Qt::LeftButton);
        QVERIFY(a->g_4->isChecked());
        QVERIFY(prog().DatiModificati);
        QVERIFY(listsLocked(a.w));
    }

    // The slide count changed from the keyboard is an edit as the mouse's is.
    void slidesFromKeyboardMarkTheEdit()
    {
        TestProgramFolder folder;
        twoPipes(folder);
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        // The focus is moved onto g_2 first, and that move alone must not mark an edit. Right then
        // moves the focus away from g_2, and Space acts on the widget that now has the focus. The
        // test requires g_2 to end unchecked and the edit to be marked.
        moveFocus(a->g_2);
        QVERIFY(!prog().DatiModificati);
        QTest::keyClick(a->g_2, Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!a->g_2->isChecked());
        QVERIFY(prog().DatiModificati);
        QVERIFY(listsLocked(a.w));
    }

    // Moving the focus into num_lett is not an edit, but moving it into the spiral box is, even
    // though the box is not toggled.
    void tabbingIntoSpiralMarksTheEdit()
    {
        TestProgramFolder folder;
        twoPipes(folder);
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        moveFocus(a->num_lett);
        QVERIFY(!prog().DatiModificati);
        moveFocus(a->spiral);
        QVERIFY(prog().DatiModificati);
        QVERIFY(listsLocked(a.w));
    }

    // The group separator comes from the system locale, so the rows with grouping hold on any
    // machine. When the focus leaves, quota_tubo always ends in a point and drops a leading zero:
    // "12" becomes "12.", "" becomes "." and "0.5" becomes ".5". "3.456" becomes "3.46", which is
    // rounded and not cut. corr_azi drops leading zeros, and num_lett is shown with its thousands
    // grouped.
    void leavingReshows_data()
    {
        const QString sep = QLocale::system().groupSeparator();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("quote 12") << "quota_tubo" << "12" << "12.";
        QTest::newRow("quote empty") << "quota_tubo" << "" << ".";
        QTest::newRow("quote 0.5") << "quota_tubo" << "0.5" << ".5";
        QTest::newRow("quote 3.456") << "quota_tubo" << "3.456" << "3.46";
        QTest::newRow("azimuth 12") << "corr_azi" << "012" << "12";
        QTest::newRow("azimuth empty") << "corr_azi" << "" << "";
        QTest::newRow("steps 1234") << "num_lett" << "1234" << ("1" + sep + "234");
        QTest::newRow("steps empty") << "num_lett" << "" << "";
    }
    void leavingReshows()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TestProgramFolder folder;
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        auto *box = a->findChild<QLineEdit *>(field);
        moveFocus(box);
        // setText passes the text around the key filter, so values that could not be typed, such
        // as "3.456", still reach the step that runs when the box is left.
        box->setText(text);
        moveFocus(a->sonda_usa);
        QCOMPARE(box->text(), shown);
        QLM_VERIFY_SEAMS();
    }

    // The number of characters num_lett takes depends on whether it has the focus: 4 while it is
    // being edited and 6 while it only shows its value. Coming back into the box shows the plain
    // "1234" again, without the group separator it had while the box was left.
    void stepCountBoxLengths()
    {
        TestProgramFolder folder;
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        a->num_lett->setText(QStringLiteral("1234"));
        moveFocus(a->num_lett);
        QCOMPARE(a->num_lett->maxLength(), 4);
        moveFocus(a->sonda_usa);
        QCOMPARE(a->num_lett->maxLength(), 6);
        moveFocus(a->num_lett);
        QCOMPARE(a->num_lett->text(), QStringLiteral("1234"));
        QLM_VERIFY_SEAMS();
    }

    // The two boxes use different capitals in their messages ("Date format … Not Valid !" against
    // "Date Format … Not valid !"), and the texts are compared exactly. An empty box, "1/2/03" and
    // "1/2" are all accepted. "12/" and dates that cannot exist, such as 31 February or 32
    // January, are refused.
    void dateChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("date invalid") << "data_mis" << "31/02/2003" << "Date format 31/02/2003 Not Valid !";
        QTest::newRow("date empty") << "data_mis" << "" << "";
        QTest::newRow("date fine") << "data_mis" << "28/02/2003" << "";
        QTest::newRow("date two-digit year") << "data_mis" << "1/2/03" << "";
        QTest::newRow("date no year") << "data_mis" << "1/2" << "";
        QTest::newRow("date garbage") << "data_mis" << "12/" << "Date format 12/ Not Valid !";
        QTest::newRow("origin invalid") << "data_ori" << "32/01/2003" << "Date Format 32/01/2003 Not valid !";
        QTest::newRow("origin fine") << "data_ori" << "01/01/2003" << "";
    }
    void dateChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestProgramFolder folder;
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        auto *box = a->findChild<QLineEdit *>(field);
        moveFocus(box);
        box->setText(text);
        if (!message.isEmpty())
            MsgBoxSeam::answer(vb::vbOK, message);
        moveFocus(a->sonda_usa);
        // Events are processed so that any message and any focus change posted while the box was
        // left have run before the checks.
        QCoreApplication::processEvents();
        if (message.isEmpty()) {
            QVERIFY(MsgBoxSeam::shown().isEmpty());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a->sonda_usa));
        } else {
            QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{message});
            QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbExclamation));
            // A refused date brings the focus back to its own box, and the message is shown with
            // the exclamation style.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
        }
        // The text is never rewritten by the check.
        QCOMPARE(box->text(), text);
        QLM_VERIFY_SEAMS();
    }

    // The pipe has no index, so no measurement is listed and Misura starts as "0". Entering
    // num_int sets Misura to the eight-digit form of the number, which here is 00000000.
    void enteringNumberSetsMisura()
    {
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        QCOMPARE(a->Misura->text(), QStringLiteral("0"));
        moveFocus(a->num_int);
        QCOMPARE(a->Misura->text(), QStringLiteral("00000000"));
        QLM_VERIFY_SEAMS();
    }

    // The number of a listed measurement cannot be typed away from its files.
    void listedNumberCannotChange()
    {
        TestProgramFolder folder;
        twoPipes(folder);
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        // Row 1 is measurement 1. The typed "5" is refused when the box is left, the box goes back
        // to "1", and Misura keeps 00000001 even after the box is entered again.
        a->List3->setCurrentRow(1);
        moveFocus(a->num_int);
        a->num_int->selectAll();
        QTest::keyClicks(a->num_int, "5");
        MsgBoxSeam::answer(vb::vbOK, "can be changed only for a new measure");
        moveFocus(a->sonda_usa);
        QCOMPARE(a->num_int->text(), QStringLiteral("1"));
        QCOMPARE(a->Misura->text(), QStringLiteral("00000001"));
        moveFocus(a->num_int);
        QCOMPARE(a->Misura->text(), QStringLiteral("00000001"));
        QLM_VERIFY_SEAMS();
    }

    // A new measurement may take another free number; a taken one is refused.
    void newMeasurementNumberTyped()
    {
        TestProgramFolder folder;
        twoPipes(folder);
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        // With 0 and 1 already listed, "New Measure" offers 2. Typing the taken number 1 and
        // typing 40000 are both refused and the box goes back to 2. The free number 9 is accepted
        // even though numbers 3 to 8 are skipped.
        a->Command6_Click();
        QCOMPARE(a->num_int->text(), QStringLiteral("2"));
        moveFocus(a->num_int);
        a->num_int->selectAll();
        QTest::keyClicks(a->num_int, "1");
        MsgBoxSeam::answer(vb::vbOK, "Measure 1 already exists !");
        moveFocus(a->sonda_usa);
        QCOMPARE(a->num_int->text(), QStringLiteral("2"));
        QCOMPARE(a->Misura->text(), QStringLiteral("00000002"));

        moveFocus(a->num_int);
        a->num_int->selectAll();
        QTest::keyClicks(a->num_int, "40000");
        MsgBoxSeam::answer(vb::vbOK, "not valid");
        moveFocus(a->sonda_usa);
        QCOMPARE(a->Misura->text(), QStringLiteral("00000002"));

        moveFocus(a->num_int);
        a->num_int->selectAll();
        QTest::keyClicks(a->num_int, "9");
        moveFocus(a->sonda_usa);
        QCOMPARE(a->num_int->text(), QStringLiteral("9"));
        QCOMPARE(a->Misura->text(), QStringLiteral("00000009"));
        QLM_VERIFY_SEAMS();
    }

    void numberShownGrouped()
    {
        const QString sep = QLocale::system().groupSeparator();
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        // The measurement's file name and Misura use eight digits. num_int is shown grouped once
        // its box is left, but headerRecord still gives it as plain digits.
        RecordQ28 r = recordOf(1234);
        folder.writeFile("datiqlm/Z/P/q28", q28Of({r}));
        folder.writeFile("datiqlm/Z/P/00001234.c", "");
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        moveFocus(a->num_int);
        QCOMPARE(a->Misura->text(), QStringLiteral("00001234"));
        moveFocus(a->sonda_usa);
        QCOMPARE(a->num_int->text(), "1" + sep + "234");
        QCOMPARE(a->headerRecord().num_int, QStringLiteral("1234"));

        // The step count shown grouped is stored as plain digits too.
        moveFocus(a->num_lett);
        a->num_lett->setText(QStringLiteral("1500"));
        moveFocus(a->sonda_usa);
        QCOMPARE(a->num_lett->text(), "1" + sep + "500");
        // The serialized header keeps num_lett as "1500", with no separator, and puts it just
        // before the probe field. The line ends with num_int, one more field and CRLF.
        const QByteArray line = serializeRecord(a->headerRecord());
        QVERIFY2(line.contains(",\"1500\",\"PROBE1234\","), line.constData());
        QVERIFY2(line.endsWith(",\"1234\",\"zone d\"\r\n"), line.constData());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestInsdatiHeader)
#include "tst_insdati_header.moc"
