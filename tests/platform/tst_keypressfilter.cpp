/*
 * Drives QLineEdit boxes through the key filters that KeyPressFilter installs, by typing, pasting
 * and editing, then checks the text left in the box and the beeps MsgBoxSeam counted. QtTest runs
 * init before and cleanup after each test function and each data row, so the seam is scripted
 * around every case. The data-driven tests pass a mode string and two numbers to install. The
 * other tests cover selections, control characters, the date and digits boxes, and a mode the
 * filter does not know.
 */
#include "testmain.h"
#include "testsupport.h"

#include "platform/keypressfilter.h"
#include "platform/msgbox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// A key as the keyboard sends it, with the character it types.
void typeKey(QLineEdit &box, int key, const QString &text, Qt::KeyboardModifiers mods = {})
{
    // Only a press is sent, carrying the given text, so characters such as "\r" or Ctrl+B's
    // character 2 reach the filter just as they come from a keyboard.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&box, &press);
}
} // namespace

class TestKeyPressFilter : public QObject {
    Q_OBJECT
private slots:
    void init() { MsgBoxSeam::script(); }
    void cleanup() { MsgBoxSeam::unscript(); }

    void typing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("I");
        QTest::addColumn<int>("D");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // Each refused key beeps once and is dropped. For example, "1234" with 3 keeps "123" with
        // one beep, and "-.,5" refuses three keys and keeps only "5".
        QTest::newRow("NP fourth digit") << "NP" << 3 << 0 << "1234" << "123" << 1;
        QTest::newRow("NP signs") << "NP" << 3 << 0 << "-.,5" << "5" << 3;
        QTest::newRow("NNP sign first") << "NNP" << 5 << 0 << "-12345" << "-12345" << 0;
        QTest::newRow("NNP sign later") << "NNP" << 5 << 0 << "1-2" << "12" << 1;
        // A typed comma goes in as a point, so "1,2500" reads back as "1.2500" without a beep.
        QTest::newRow("NV comma becomes point") << "NV" << 1 << 4 << "1,2500" << "1.2500" << 0;
        QTest::newRow("NV fifth decimal") << "NV" << 1 << 4 << "1.23456" << "1.2345" << 1;
        QTest::newRow("NV point first") << "NV" << 1 << 4 << ".5" << "5" << 1;
        QTest::newRow("NV second digit") << "NV" << 1 << 4 << "12" << "1" << 1;
        QTest::newRow("NV second point") << "NV" << 4 << 2 << "1.2.3" << "1.23" << 1;
        QTest::newRow("NVNP") << "NVNP" << 2 << 2 << "-12,34" << "-12.34" << 0;
        // The mode is given in lower case and still takes the sign, while the letter "a" is
        // refused.
        QTest::newRow("lower-case mode") << "nnp" << 3 << 0 << "-1a" << "-1" << 1;
    }
    void typing()
    {
        QFETCH(QString, mode);
        QFETCH(int, I);
        QFETCH(int, D);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        QLineEdit box;
        // The table columns hold int, so they are narrowed to the uint8_t that install takes.
        KeyPressFilter::install(&box, mode, uint8_t(I), uint8_t(D));
        QTest::keyClicks(&box, keys);
        QCOMPARE(box.text(), text);
        QCOMPARE(MsgBoxSeam::beeps(), beeps);
        // A known mode never opens a message box; it only beeps.
        QVERIFY(MsgBoxSeam::shown().isEmpty());
    }

    void backspaceAndMovingKeysPass()
    {
        QLineEdit box;
        KeyPressFilter::install(&box, "NP", 3, 0);
        box.setText(QStringLiteral("123"));
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.text(), QStringLiteral("12"));
        QTest::keyClick(&box, Qt::Key_Home);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCOMPARE(box.text(), QStringLiteral("2"));
        QCOMPARE(MsgBoxSeam::beeps(), 0);
    }

    void controlCharactersBeep()
    {
        QLineEdit box;
        KeyPressFilter::install(&box, "NV", 4, 2);
        box.setText(QStringLiteral("12"));
        // Return and Ctrl+B each beep once and leave "12" unchanged.
        typeKey(box, Qt::Key_Return, QStringLiteral("\r"));
        typeKey(box, Qt::Key_B, QString(QChar(2)), Qt::ControlModifier);
        QCOMPARE(MsgBoxSeam::beeps(), 2);
        QCOMPARE(box.text(), QStringLiteral("12"));
    }

    // Ctrl+A and typing replaces the number, as in every box of the
    // desktop; it once typed after it, and the filter cut the result.
    void selectAllAndType()
    {
        QLineEdit box;
        KeyPressFilter::install(&box, "NP", 5, 0);
        box.setText(QStringLiteral("1"));
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, "25000");
        QCOMPARE(box.text(), QStringLiteral("25000"));
        QCOMPARE(MsgBoxSeam::beeps(), 0);
        // Copy, cut and undo work too.
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("25000"));
        QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box.text(), QString());
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.text(), QStringLiteral("25000"));
        QCOMPARE(MsgBoxSeam::beeps(), 0);
    }

    // Ctrl+V: the clipboard goes in when each of its characters would have
    // been taken typed in its place, and not at all otherwise.
    void pasteIsJudged_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("before"); // "|" the caret, [..] the selection
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("beeps");
        // The selection "[1]" is replaced by the whole clipboard, which fits within 5 digits.
        QTest::newRow("digits over a selection") << "NP 5 0" << "[1]" << "25000" << "25000" << 0;
        QTest::newRow("a letter") << "NP 5 0" << "7|" << "12a" << "7" << 1;
        // "12" plus "3456" would make six digits, so the whole paste is refused with one beep and
        // none of it is kept.
        QTest::newRow("too many digits") << "NP 5 0" << "12|" << "3456" << "12" << 1;
        QTest::newRow("decimal comma") << "NV 4 2" << "|" << "1,5" << "1.5" << 0;
        QTest::newRow("second point") << "NV 4 2" << "1.2|" << ".5" << "1.2" << 1;
        QTest::newRow("sign at the start") << "NNP 5 0" << "|" << "-300" << "-300" << 0;
        // The trailing line end makes the paste fail as a whole, so even "12" is not kept.
        QTest::newRow("a line end") << "NP 5 0" << "|" << "12\n" << "" << 1;
        QTest::newRow("date") << "date" << "|" << "15/03/2024" << "15/03/2024" << 0;
        // The date and digits boxes refuse a paste without beeping.
        QTest::newRow("date with dashes, silently") << "date" << "|" << "15-03-2024" << "" << 0;
        QTest::newRow("number, silently") << "digits" << "4|" << "x" << "4" << 0;
    }
    void pasteIsJudged()
    {
        QFETCH(QString, kind);
        QFETCH(QString, before);
        QFETCH(QString, clip);
        QFETCH(QString, after);
        QFETCH(int, beeps);
        QLineEdit box;
        // "date" and "digits" are single words, so k.at(1) and k.at(2) are read only in the last
        // branch, which has three words.
        const QStringList k = kind.split(' ');
        if (k.first() == QLatin1String("date"))
            KeyPressFilter::installDate(&box);
        else if (k.first() == QLatin1String("digits"))
            KeyPressFilter::installDigits(&box);
        else
            KeyPressFilter::install(&box, k.at(0), uint8_t(k.at(1).toInt()), uint8_t(k.at(2).toInt()));
        QString text = before;
        // Both markers are found in the unstripped text. For "[1]", open is 0 and ']' is at 2, so
        // the selection length is 2-0-1=1. For "1.2|", caret 3 is also the cursor position,
        // because no marker comes before '|'.
        const qsizetype open = text.indexOf('['), caret = text.indexOf('|');
        text.remove('[').remove(']').remove('|');
        box.setText(text);
        if (open >= 0)
            box.setSelection(int(open), int(before.indexOf(']') - open - 1));
        else
            box.setCursorPosition(int(caret));
        // The clipboard is filled just before Ctrl+V, so each row pastes its own text.
        QGuiApplication::clipboard()->setText(clip);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), after);
        QCOMPARE(MsgBoxSeam::beeps(), beeps);
    }

    // A key typed over a selection is judged with the selection still counted.
    void selectionCountsInLength()
    {
        QLineEdit box;
        KeyPressFilter::install(&box, "NP", 3, 0);
        box.setText(QStringLiteral("123"));
        box.selectAll();
        // All of "123" is selected, yet "4" is refused with one beep: the filter counts the three
        // selected digits as if they were still there.
        QTest::keyClicks(&box, "4");
        QCOMPARE(box.text(), QStringLiteral("123"));
        QCOMPARE(MsgBoxSeam::beeps(), 1);

        // NV 4,2 and 12.5: a digit before the point is judged at the selection start.
        QLineEdit dec;
        KeyPressFilter::install(&dec, "NV", 4, 2);
        dec.setText(QStringLiteral("1234.5"));
        dec.setSelection(0, 1);
        // With the "1" of "1234.5" selected, a "9" is judged at position 0 with four digits still
        // before the point, so it is refused. Typed at position 0 of "12.5", it fits and gives
        // "912.5".
        QTest::keyClicks(&dec, "9");
        QCOMPARE(dec.text(), QStringLiteral("1234.5"));
        dec.setText(QStringLiteral("12.5"));
        dec.setCursorPosition(0);
        QTest::keyClicks(&dec, "9");
        QCOMPARE(dec.text(), QStringLiteral("912.5"));
    }

    void dateAndDigitBoxes()
    {
        QLineEdit date, digits;
        KeyPressFilter::installDate(&date);
        KeyPressFilter::installDigits(&digits);
        // These boxes drop the wrong characters silently: "1a/2b/0.3" leaves "1/2/03" and "1a/2-3"
        // leaves "123".
        QTest::keyClicks(&date, "1a/2b/0.3");
        QTest::keyClicks(&digits, "1a/2-3");
        QCOMPARE(date.text(), QStringLiteral("1/2/03"));
        QCOMPARE(digits.text(), QStringLiteral("123"));
        typeKey(date, Qt::Key_Return, QStringLiteral("\r"));
        QTest::keyClick(&digits, Qt::Key_Backspace);
        QCOMPARE(digits.text(), QStringLiteral("12"));
        QCOMPARE(MsgBoxSeam::beeps(), 0);
    }

    void unknownModeIsReported()
    {
        QLineEdit box;
        KeyPressFilter::install(&box, "XX", 3, 0);
        // The answer is queued before the key is typed, because typing into an unknown mode opens
        // a critical box with this text.
        MsgBoxSeam::answer(vb::vbOK, "Error in parameters !");
        QTest::keyClicks(&box, "7");
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbCritical));
        // After the report, the key still goes into the box.
        QCOMPARE(box.text(), QStringLiteral("7"));
        QVERIFY(MsgBoxSeam::unexpected().isEmpty());
    }
};

// Registers the class with the runner in testmain.h.
QLM_REGISTER_TEST(TestKeyPressFilter)
#include "tst_keypressfilter.moc"
