// Leaving a header field for a button: however the field is left (the
// mouse, Tab, the button's shortcut key), its leaving steps run before the
// button acts, and a refused value stops the button.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/insdati.h"
#include "common/programvalues.h"

namespace {
// A pipe with measurements 0 to 4: "New Measure" opens measurement 5.
void cinquePipe(TestProgramFolder &folder)
{
    folder.makePipe("Z", "P");
    QList<RecordQ28> records;
    for (int n = 0; n < 5; ++n) {
        records << recordOf(n);
        folder.writeFile(QStringLiteral("datiqlm/Z/P/%1.c").arg(n, 8, 10, QLatin1Char('0')), "");
    }
    folder.writeFile("datiqlm/Z/P/q28", q28Of(records));
}

// Types into the field that has the focus, as the operator does.
void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}
} // namespace

class TestInsdatiLeaving : public QObject {
    Q_OBJECT
private slots:
    // New Measure, "31/02/2003" typed in Date, then a button: the date
    // message alone comes, no insert question, nothing is stored and the
    // focus is back in Date.
    void refusedDateStopsTheButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt+D, Data/Calc.") << "alt+d";
        QTest::newRow("Alt+R, RS232") << "alt+r";
        QTest::newRow("Alt+C, Close") << "alt+c";
        QTest::newRow("Alt+S, CNR SIA") << "alt+s";
        QTest::newRow("quick mouse click on Data/Calc.") << "click";
    }
    void refusedDateStopsTheButton()
    {
        QFETCH(QString, how);
        TestProgramFolder folder;
        cinquePipe(folder);
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        a->Command6->click();
        QCOMPARE(a->num_int->text(), QStringLiteral("5"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a->data_mis));
        typeInto(a->data_mis, QStringLiteral("31/02/2003"));
        a->num_lett->setText(QStringLiteral("3"));
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");

        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Date format 31/02/2003 Not Valid !"));
        if (how == QLatin1String("click"))
            QTest::mouseClick(a->Command3, Qt::LeftButton);
        else
            QTest::keyClick(a->data_mis, how.back().toLatin1(), Qt::AltModifier);
        QTRY_COMPARE(MsgBoxSeam::shown().size(), 1);
        QTest::qWait(150); // a shortcut's click comes a moment after the key
        QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{"Date format 31/02/2003 Not Valid !"});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a->data_mis));
        QCOMPARE(folder.readFile("datiqlm/Z/P/q28"), index);
        QVERIFY(!QFileInfo::exists(folder.file("datiqlm/Z/P/00000005.c")));
        QVERIFY(a->isNewMeasurement());
        QVERIFY(prog().DatiModificati);

        // Corrected, the same button goes on to its question.
        typeInto(a->data_mis, QStringLiteral("28/02/2003"));
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Do you want to insert measurement 5 ?"));
        if (how == QLatin1String("click"))
            QTest::mouseClick(a->Command3, Qt::LeftButton);
        else
            QTest::keyClick(a->data_mis, how.back().toLatin1(), Qt::AltModifier);
        QTRY_COMPARE(MsgBoxSeam::shown().size(), 2);
        if (how == QLatin1String("alt+c")) {
            // "&Close" goes on to the main window, which this test has not.
            QCOMPARE(MsgBoxSeam::shownTexts().last(),
                     QStringLiteral("Do you want to insert measurement 5 ?"));
        }
        QLM_VERIFY_SEAMS();
    }

    // A shortcut key leaves the field as Tab does: the quote typed as "7"
    // is reshown as "7." before the header is stored, and stored so.
    void shortcutKeyReshowsTheField()
    {
        TestProgramFolder folder;
        cinquePipe(folder);
        ArchiveWindow a;
        QVERIFY(showActive(a.w));
        a->Command6->click();
        typeInto(a->data_mis, QStringLiteral("28/02/2003"));
        a->num_lett->setText(QStringLiteral("3"));
        a->quota_tubo->setFocus(Qt::TabFocusReason);
        typeInto(a->quota_tubo, QStringLiteral("7"));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement 5 ?"));
        QTest::keyClick(a->quota_tubo, Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(MsgBoxSeam::shown().size(), 1);
        QCOMPARE(a->quota_tubo->text(), QStringLiteral("7."));
        const QByteArray index = folder.readFile("datiqlm/Z/P/q28");
        const QList<QByteArray> lines = index.split('\n');
        QVERIFY2(lines.size() >= 6 && lines.at(5).startsWith("\"ZID\",\"28/02/2003\",\"01/02/2003\",\"7.\","),
                 index.constData());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestInsdatiLeaving)
#include "tst_insdati_leaving.moc"
