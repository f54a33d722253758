/*
 * Tests FiltraTasto, the per-key filter of numeric text boxes, in four modes named by strings that
 * match in either letter case. It is driven three ways: one key judged against a given text and
 * caret, whole strings typed through typeKeys, and modes it does not know. The key is passed by
 * reference. On acceptance the filter may rewrite it (a comma becomes a point), on refusal the
 * rows expect it zeroed, and on bad parameters it is left as it was.
 */
#include "testmain.h"

#include "common/filtratasto.h"

#include <QTest>

namespace {
// Control key codes as ASCII gives them: backspace, carriage return, and the codes Ctrl+C and
// Ctrl+V produce.
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int CtrlC = 3;
constexpr int CtrlV = 22;

// Types keys one by one at the end of a box, the way a text box calls the
// filter and then lets an accepted (possibly changed) key take effect.
QString typeKeys(const QString &mode, int I, int D, const QString &keys)
{
    // Starts empty and grows only by accepted keys, so each key is judged against what the earlier
    // keys left.
    QString box;
    for (const QChar c : keys) {
        int key = c.unicode();
        // The caret passed is the box's length, so every key is judged as typed at the end.
        const KeyFilterResult r = FiltraTasto(key, box, mode, uint8_t(I), uint8_t(D), int(box.size()));
        // Appends the key as the filter left it, so a comma accepted as a point lands as ".".
        if (r.verdict == KeyVerdict::Accepted && key != 0)
            box += QChar(key);
    }
    return box;
}
} // namespace

class TestFiltraTasto : public QObject {
    Q_OBJECT
private slots:
    void singleKey_data();
    void singleKey();
    void typing_data();
    void typing();
    void badMode_data();
    void badMode();
};

void TestFiltraTasto::singleKey_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("I");
    QTest::addColumn<int>("D");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("keyAfter");

    // Backspace always passes, also in a full field.
    QTest::newRow("NP backspace full") << "NP" << 3 << 0 << "123" << 3 << Backspace << true << Backspace;
    QTest::newRow("NNP backspace full") << "NNP" << 5 << 0 << "-12345" << 6 << Backspace << true << Backspace;
    QTest::newRow("NV backspace full") << "NV" << 1 << 4 << "1.2500" << 6 << Backspace << true << Backspace;
    QTest::newRow("NVNP backspace full") << "NVNP" << 2 << 2 << "-12.34" << 6 << Backspace << true << Backspace;
    // Caret 0 leaves nothing to delete, yet the key still passes.
    QTest::newRow("NV backspace at caret 0") << "NV" << 1 << 4 << "1.2" << 0 << Backspace << true << Backspace;

    // Control characters other than Backspace are refused in every mode.
    for (const char *mode : {"NP", "NNP", "NV", "NVNP"}) {
        // An empty text and caret 0 show the refusal does not depend on what the box holds.
        QTest::addRow("%s enter", mode) << mode << 4 << 2 << "" << 0 << Enter << false << 0;
        QTest::addRow("%s ctrl+c", mode) << mode << 4 << 2 << "1" << 1 << CtrlC << false << 0;
        QTest::addRow("%s ctrl+v", mode) << mode << 4 << 2 << "1" << 1 << CtrlV << false << 0;
        QTest::addRow("%s letter", mode) << mode << 4 << 2 << "1" << 1 << int('a') << false << 0;
    }

    // "NP": digits only, at most I + D of them.
    QTest::newRow("NP third digit") << "NP" << 3 << 0 << "12" << 2 << int('3') << true << int('3');
    QTest::newRow("NP fourth digit") << "NP" << 3 << 0 << "123" << 3 << int('4') << false << 0;
    QTest::newRow("NP minus") << "NP" << 3 << 0 << "" << 0 << int('-') << false << 0;
    QTest::newRow("NP point") << "NP" << 3 << 0 << "1" << 1 << int('.') << false << 0;
    QTest::newRow("NP comma") << "NP" << 3 << 0 << "1" << 1 << int(',') << false << 0;
    // With D = 1 the limit is four digits, so the fourth is taken where the row above, with D = 0,
    // refuses it.
    QTest::newRow("NP limit counts D") << "NP" << 3 << 1 << "123" << 3 << int('4') << true << int('4');

    // "NNP": digits and a leading minus.
    QTest::newRow("NNP fifth digit") << "NNP" << 5 << 0 << "1234" << 4 << int('5') << true << int('5');
    QTest::newRow("NNP sixth digit") << "NNP" << 5 << 0 << "12345" << 5 << int('6') << false << 0;
    QTest::newRow("NNP sixth digit signed") << "NNP" << 5 << 0 << "-12345" << 6 << int('6') << false << 0;
    QTest::newRow("NNP fifth digit signed") << "NNP" << 5 << 0 << "-1234" << 5 << int('5') << true << int('5');
    QTest::newRow("NNP minus at start") << "NNP" << 5 << 0 << "123" << 0 << int('-') << true << int('-');
    QTest::newRow("NNP minus in empty") << "NNP" << 5 << 0 << "" << 0 << int('-') << true << int('-');
    QTest::newRow("NNP minus inside") << "NNP" << 5 << 0 << "123" << 1 << int('-') << false << 0;
    QTest::newRow("NNP minus at end") << "NNP" << 5 << 0 << "123" << 3 << int('-') << false << 0;
    // A sign in front of a full set of digits is refused, though "-12345" is reached by typing the
    // sign first.
    QTest::newRow("NNP minus before full") << "NNP" << 5 << 0 << "12345" << 0 << int('-') << false << 0;
    // The start rule does not look for a sign already there.
    QTest::newRow("NNP second minus at start") << "NNP" << 5 << 0 << "-1234" << 0 << int('-') << true << int('-');
    QTest::newRow("NNP point") << "NNP" << 5 << 0 << "1" << 1 << int('.') << false << 0;
    // Mode names are matched without regard to letter case.
    QTest::newRow("NNp lower case mode") << "NNp" << 3 << 0 << "12" << 2 << int('3') << true << int('3');
    QTest::newRow("nnp lower case full") << "nnp" << 3 << 0 << "123" << 3 << int('4') << false << 0;

    // "NV": one decimal point, "," typed as ".".
    QTest::newRow("NV second integer digit") << "NV" << 1 << 4 << "1" << 1 << int('2') << false << 0;
    QTest::newRow("NV comma becomes point") << "NV" << 1 << 4 << "1" << 1 << int(',') << true << int('.');
    QTest::newRow("NV point after integer") << "NV" << 1 << 4 << "1" << 1 << int('.') << true << int('.');
    QTest::newRow("NV fourth decimal") << "NV" << 1 << 4 << "1.250" << 5 << int('0') << true << int('0');
    QTest::newRow("NV fifth decimal") << "NV" << 1 << 4 << "1.2500" << 6 << int('1') << false << 0;
    QTest::newRow("NV point first") << "NV" << 1 << 4 << "" << 0 << int('.') << false << 0;
    QTest::newRow("NV comma first") << "NV" << 1 << 4 << "" << 0 << int(',') << false << 0;
    // A point needs digits in front of it: at caret 0 it is refused even though "12" is there.
    QTest::newRow("NV point before digits") << "NV" << 4 << 2 << "12" << 0 << int('.') << false << 0;
    QTest::newRow("NV second point") << "NV" << 1 << 4 << "1.2" << 3 << int('.') << false << 0;
    QTest::newRow("NV second comma") << "NV" << 1 << 4 << "1.2" << 3 << int(',') << false << 0;
    // A point at position 3, past I = 2, is refused.
    QTest::newRow("NV point past all digits") << "NV" << 2 << 1 << "123" << 3 << int('.') << false << 0;
    QTest::newRow("NV minus") << "NV" << 4 << 2 << "" << 0 << int('-') << false << 0;
    QTest::newRow("NV digit before point, room") << "NV" << 4 << 2 << "12.5" << 2 << int('7') << true << int('7');
    QTest::newRow("NV digit before point, full") << "NV" << 4 << 2 << "1234.5" << 2 << int('7') << false << 0;
    QTest::newRow("NV digit after point, room") << "NV" << 4 << 2 << "12.5" << 4 << int('7') << true << int('7');
    QTest::newRow("NV digit after point, full") << "NV" << 4 << 2 << "12.55" << 5 << int('7') << false << 0;
    // With the integer part full at four digits, a point is still taken but a fifth digit is not.
    QTest::newRow("NV point after full integer") << "NV" << 4 << 2 << "1234" << 4 << int('.') << true << int('.');
    QTest::newRow("NV digit after full integer") << "NV" << 4 << 2 << "1234" << 4 << int('5') << false << 0;

    // "NVNP": sign and decimal point.
    QTest::newRow("NVNP minus before 12.5") << "NVNP" << 2 << 2 << "12.5" << 0 << int('-') << false << 0;
    QTest::newRow("NVNP minus before 1.5") << "NVNP" << 2 << 2 << "1.5" << 0 << int('-') << true << int('-');
    QTest::newRow("NVNP minus before 12") << "NVNP" << 2 << 2 << "12" << 0 << int('-') << true << int('-');
    QTest::newRow("NVNP minus inside") << "NVNP" << 2 << 2 << "1" << 1 << int('-') << false << 0;
    QTest::newRow("NVNP second digit signed") << "NVNP" << 2 << 2 << "-1" << 2 << int('2') << true << int('2');
    QTest::newRow("NVNP third digit signed") << "NVNP" << 2 << 2 << "-12" << 3 << int('3') << false << 0;
    QTest::newRow("NVNP third digit unsigned") << "NVNP" << 2 << 2 << "12" << 2 << int('3') << false << 0;
    // The comma is rewritten to a point here too, after a sign and two digits.
    QTest::newRow("NVNP comma after sign digits") << "NVNP" << 2 << 2 << "-12" << 3 << int(',') << true << int('.');
    QTest::newRow("NVNP second decimal") << "NVNP" << 2 << 2 << "-12.3" << 5 << int('4') << true << int('4');
    QTest::newRow("NVNP third decimal") << "NVNP" << 2 << 2 << "-12.34" << 6 << int('5') << false << 0;
    QTest::newRow("NVNP point first") << "NVNP" << 4 << 1 << "" << 0 << int('.') << false << 0;
    QTest::newRow("NVNP second point") << "NVNP" << 2 << 2 << "1.5" << 3 << int('.') << false << 0;
    QTest::newRow("NVNP grid cell first minus") << "NVNP" << 4 << 1 << "" << 0 << int('-') << true << int('-');
    // The point's position limit counts I as passed, not the sign.
    QTest::newRow("NVNP point limit ignores sign") << "NVNP" << 1 << 1 << "-1" << 2 << int('.') << false << 0;
    QTest::newRow("nvnp lower case") << "nvnp" << 2 << 2 << "1" << 1 << int(',') << true << int('.');

    // Selected characters still count in L: judged as inserted at the
    // selection start with nothing removed.
    QTest::newRow("NP all selected, full") << "NP" << 3 << 0 << "123" << 0 << int('4') << false << 0;
    // Caret 2 stands for a selection start in "12345"; all five digits still count, so the key is
    // refused.
    QTest::newRow("NNP selection, full") << "NNP" << 5 << 0 << "12345" << 2 << int('9') << false << 0;
    QTest::newRow("NV decimals selected, full") << "NV" << 4 << 2 << "12.55" << 3 << int('1') << false << 0;
}

void TestFiltraTasto::singleKey()
{
    QFETCH(QString, mode);
    QFETCH(int, I);
    QFETCH(int, D);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    QFETCH(int, keyAfter);

    // key is a variable so the check below can see what the filter wrote into it.
    const KeyFilterResult r = FiltraTasto(key, text, mode, uint8_t(I), uint8_t(D), caret);
    QCOMPARE(r.verdict, accepted ? KeyVerdict::Accepted : KeyVerdict::Refused);
    // Accepted keys come back as the row expects, possibly rewritten; refused keys come back as 0.
    QCOMPARE(key, keyAfter);
    // The box's text is handed back as it was passed.
    QCOMPARE(r.text, text);
}

void TestFiltraTasto::typing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("I");
    QTest::addColumn<int>("D");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("box");

    // Typing "1234" with I = 3 and D = 0 keeps "123", since the fourth digit is refused at length
    // 3.
    QTest::newRow("NP 3 digits of 4") << "NP" << 3 << 0 << "1234" << "123";
    // Sign, point and comma are all refused in "NP", leaving only the digits.
    QTest::newRow("NP signs dropped") << "NP" << 3 << 0 << "-1.,2" << "12";
    QTest::newRow("NNP 12345") << "NNP" << 5 << 0 << "12345" << "12345";
    QTest::newRow("NNP -12345") << "NNP" << 5 << 0 << "-12345" << "-12345";
    QTest::newRow("NNP sixth digit") << "NNP" << 5 << 0 << "-123456" << "-12345";
    // The minus is typed inside the text and refused, so "3" lands right after "12".
    QTest::newRow("NNP minus inside") << "NNP" << 5 << 0 << "12-3" << "123";
    QTest::newRow("NV 1 then 2") << "NV" << 1 << 4 << "12" << "1";
    QTest::newRow("NV 1,2500") << "NV" << 1 << 4 << "1,2500" << "1.2500";
    QTest::newRow("NV fifth decimal") << "NV" << 1 << 4 << "1.25001" << "1.2500";
    // The leading point is refused in an empty box, so "5" becomes the first character.
    QTest::newRow("NV leading point") << "NV" << 1 << 4 << ".5" << "5";
    // The second point is refused, so "5" follows "12." as its only decimal.
    QTest::newRow("NV two points") << "NV" << 4 << 2 << "12..5" << "12.5";
    QTest::newRow("NVNP -12.34") << "NVNP" << 2 << 2 << "-12.34" << "-12.34";
    // The comma becomes a point, "-12.34" is then full, and the final "5" is refused.
    QTest::newRow("NVNP -12,345") << "NVNP" << 2 << 2 << "-12,345" << "-12.34";
    // "3" is refused as a third integer digit, so the point follows "12".
    QTest::newRow("NVNP 12.34") << "NVNP" << 2 << 2 << "123.34" << "12.34";
    // After "-1234" the point is refused, its position 5 being past I = 4; "5" and "6" then fail
    // as fifth integer digits.
    QTest::newRow("NVNP spiral") << "NVNP" << 4 << 1 << "-1234.56" << "-1234";
    // Without the sign the point at position 4 passes, then "5" fills D = 1 and "6" is refused.
    QTest::newRow("NVNP spiral unsigned") << "NVNP" << 4 << 1 << "1234.56" << "1234.5";
}

void TestFiltraTasto::typing()
{
    QFETCH(QString, mode);
    QFETCH(int, I);
    QFETCH(int, D);
    QFETCH(QString, keys);
    QFETCH(QString, box);
    QCOMPARE(typeKeys(mode, I, D, keys), box);
}

void TestFiltraTasto::badMode_data()
{
    QTest::addColumn<QString>("mode");
    // Each mode here is unknown, among them a prefix of a real one and one with a leading blank.
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "XX";
    QTest::newRow("prefix") << "N";
    QTest::newRow("padded") << " NP";
}

void TestFiltraTasto::badMode()
{
    QFETCH(QString, mode);
    int key = '5';
    // Valid I, D, text and caret, so only the mode can cause the verdict.
    const KeyFilterResult r = FiltraTasto(key, QStringLiteral("12"), mode, 4, 2, 2);
    QCOMPARE(r.verdict, KeyVerdict::BadParameters);
    // Unlike a refusal, bad parameters hand back an empty text and leave the key untouched.
    QVERIFY(r.text.isEmpty());
    QCOMPARE(key, int('5'));
}

QLM_REGISTER_TEST(TestFiltraTasto)
#include "tst_filtratasto.moc"
