/*
 * Tests the dialog that creates a zone and pipe folder under datiqlm: the controls it opens with,
 * the constants file and empty q28 index it writes when confirmed, the refusals that leave the
 * folder and the dialog as they were, and the clearing of nuovo_ins::NuovaZona on cancel. Each
 * test works in its own TestProgramFolder. fillIn types the step and depth keystroke by keystroke,
 * so the boxes filter them as they would a user's typing, and sets zone and pipe whole. Message
 * boxes are answered in advance through MsgBoxSeam and checked by QLM_VERIFY_SEAMS.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archive/nuovo_ins.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// What one test types into the dialog; inches left false keeps the metres option the dialog opens
// with.
struct Typed {
    QString step, depth, zone, pipe;
    bool inches = false;
};

void fillIn(nuovo_ins &d, const Typed &t)
{
    // The unit is chosen before anything is typed, so it stands when the dialog is confirmed.
    if (t.inches)
        QTest::mouseClick(d.Option2, Qt::LeftButton);
    QTest::keyClicks(d.passo, t.step);
    QTest::keyClicks(d.Prof, t.depth);
    // Set whole rather than typed, so names such as "a\\b", "  " or ".." reach the checks made on
    // confirming.
    d.zona->setText(t.zone);
    d.tubo->setText(t.pipe);
}
} // namespace

class TestNuovoIns : public QObject {
    Q_OBJECT
private slots:
    void opensEmpty()
    {
        TestProgramFolder folder;
        nuovo_ins d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("New Directory"));
        QVERIFY(d.Option1->isChecked());
        QCOMPARE(d.Label2->text(), QStringLiteral("Step in meters :"));
        QCOMPARE(d.zona->maxLength(), 20);
        QCOMPARE(d.tubo->maxLength(), 8);
        // Each unit option rewrites the step label.
        QTest::mouseClick(d.Option2, Qt::LeftButton);
        QCOMPARE(d.Label2->text(), QStringLiteral("Step in inches"));
        QTest::mouseClick(d.Option1, Qt::LeftButton);
        QCOMPARE(d.Label2->text(), QStringLiteral("Step in meters"));
        // Step and depth: "NV" with 5 whole and 3 decimal digits.
        QTest::keyClicks(d.passo, "123456.7891x");
        // Traced keystroke by keystroke, "123456.7891x" gives "12345.789": the sixth whole digit,
        // the fourth decimal and the letter are refused.
        QCOMPARE(d.passo->text(), QStringLiteral("12345.789"));
    }

    void creates_data()
    {
        QTest::addColumn<bool>("inches");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QByteArray>("constants");
        // The constants line holds the unit letter, the step and the depth, each quoted, ended by
        // CR LF; in metres the values are kept as typed.
        QTest::newRow("metres") << false << "0.5" << "1" << QByteArray("\"M\",\"0.5\",\"1\"\r\n");
        // Inches are written as metres with four decimals: 20 × 0.0254 = 0.5080 and 40 × 0.0254 =
        // 1.0160.
        QTest::newRow("inches 20 40") << true << "20" << "40" << QByteArray("\"P\",\"0.5080\",\"1.0160\"\r\n");
        // The comma typed in "0,5" is read as the decimal point: 0.5 × 0.0254 = 0.0127.
        QTest::newRow("inches 0.5 1") << true << "0,5" << "1" << QByteArray("\"P\",\"0.0127\",\"0.0254\"\r\n");
    }
    void creates()
    {
        QFETCH(bool, inches);
        QFETCH(QString, step);
        QFETCH(QString, depth);
        QFETCH(QByteArray, constants);
        TestProgramFolder folder;
        nuovo_ins d;
        d.show();
        fillIn(d, {step, depth, "Z1", "P1", inches});
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        // On acceptance the zone just made is left in NuovaZona.
        QCOMPARE(nuovo_ins::NuovaZona, QStringLiteral("Z1"));
        QCOMPARE(folder.readFile("datiqlm/Z1/P1/costanti"), constants);
        QVERIFY(QFileInfo(folder.file("datiqlm/Z1/P1/q28")).isFile());
        QCOMPARE(QFileInfo(folder.file("datiqlm/Z1/P1/q28")).size(), 0);
        QLM_VERIFY_SEAMS();
    }

    // Every refusal keeps the dialog open with what was typed.
    void refusals_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QString>("message");
        QTest::newRow("no step") << "" << "Z" << "NEW" << "Insert step and depth !";
        // Z/P already exists, so "z" and "p" clash with it: the comparison ignores letter case.
        QTest::newRow("existing pipe, other case") << "1" << "z" << "p" << "Pipe already existing !";
        QTest::newRow("blank zone") << "1" << "  " << "NEW" << "Zone name not valid !";
        QTest::newRow("dot dot zone") << "1" << ".." << "NEW" << "Zone name not valid !";
        QTest::newRow("separator in pipe") << "1" << "Z" << "a\\b" << "Pipe name not valid !";
        QTest::newRow("star in pipe") << "1" << "Z" << "a*" << "Pipe name not valid !";
        QTest::newRow("empty pipe") << "1" << "Z" << "" << "Pipe name not valid !";
        // AFILE is a plain file under datiqlm, so no pipe folder can be made inside it.
        QTest::newRow("zone is a file") << "1" << "AFILE" << "NEW" << "Error n° 75";
    }
    void refusals()
    {
        QFETCH(QString, step);
        QFETCH(QString, zone);
        QFETCH(QString, pipe);
        QFETCH(QString, message);
        TestProgramFolder folder;
        folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/AFILE", "x");
        const QStringList before = QDir(folder.file("datiqlm")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Set beforehand, to show that a refusal leaves it alone.
        nuovo_ins::NuovaZona = QStringLiteral("earlier");
        nuovo_ins d;
        d.show();
        fillIn(d, {step, "1", zone, pipe});
        MsgBoxSeam::answer(vb::vbOK, message);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(d.zona->text(), zone);
        QCOMPARE(nuovo_ins::NuovaZona, QStringLiteral("earlier"));
        // Nothing is added under datiqlm, and the existing pipe and its constants keep their
        // earlier content.
        QCOMPARE(QDir(folder.file("datiqlm")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QCOMPARE(QDir(folder.file("datiqlm/Z")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"P"});
        QCOMPARE(folder.readFile("datiqlm/Z/P/costanti"), QByteArray("\"0\",\"0.5\",\"1\"\r\n"));
        QLM_VERIFY_SEAMS();
    }

    void cancelClearsNuovaZona()
    {
        TestProgramFolder folder;
        nuovo_ins::NuovaZona = QStringLiteral("Z1");
        {
            nuovo_ins d;
            d.show();
            QTest::mouseClick(d.Command2, Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        QCOMPARE(nuovo_ins::NuovaZona, QString());
        nuovo_ins::NuovaZona = QStringLiteral("Z1");
        {
            nuovo_ins d;
            d.show();
            // Escape closes the dialog as the cancel button does and empties NuovaZona the same
            // way.
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        }
        QCOMPARE(nuovo_ins::NuovaZona, QString());
        QCOMPARE(QDir(folder.file("datiqlm")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

QLM_REGISTER_TEST(TestNuovoIns)
#include "tst_nuovo_ins.moc"
