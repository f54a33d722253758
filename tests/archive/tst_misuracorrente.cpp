// The current measurement as one value: what insdati::current() gives
// agrees with what the archive window shows after every step that changes
// the current measurement.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/insdati.h"
#include "archive/misuracorrente.h"
#include "common/programvalues.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {
// Checks the value against the window's own controls, field by field.
void agreesWithWindow(const insdati &w, const QString &pipe)
{
    const MisuraCorrente m = insdati::current();
    QCOMPARE(m.zona, w.zona->text());
    QCOMPARE(m.tubo, w.tubo->text());
    QCOMPARE(m.base, w.Misura->text());
    QCOMPARE(QDir(m.pipeFolder).canonicalPath(), QDir(pipe).canonicalPath());
    QCOMPARE(m.header.sonda_usa, w.sonda_usa->text());
    QCOMPARE(m.header.data_mis, w.data_mis->text());
    QCOMPARE(m.header.num_int, QString::number(w.Misura->text().toInt()));
    QCOMPARE(m.passo, w.passo_son->text());
    QCOMPARE(m.path(), pipe + QLatin1Char('/') + w.Misura->text());
    QCOMPARE(m.file(QStringLiteral(".c")), pipe + QLatin1Char('/') + w.Misura->text() + ".c");
}
} // namespace

class TestMisuraCorrente : public QObject {
    Q_OBJECT
private slots:
    void followsTheWindow()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        RecordQ28 r0 = recordOf(0), r1 = recordOf(1);
        r0.num_lett = QStringLiteral("3");
        r1.num_lett = QStringLiteral("1250");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({r0, r1}));
        folder.writeFile("datiqlm/Z/P/00000000.c", QByteArray(60, '\0'));
        folder.writeFile("datiqlm/Z/P/00000001.C", QByteArray(20, '\0'));
        ArchiveWindow a;
        insdati &w = a.w;

        // The window opens on the first measurement.
        agreesWithWindow(w, pipe);
        QCOMPARE(insdati::current().steps, 3);
        QCOMPARE(insdati::current().listed, QStringLiteral("00000000"));

        // Selecting the second: its step count as a number, not as the text
        // the box shows grouped, and its readings file whatever the case of
        // its extension.
        w.List3->setCurrentRow(1);
        QCOMPARE(insdati::current().base, QStringLiteral("00000001"));
        QCOMPARE(insdati::current().steps, 1250);
        QCOMPARE(insdati::current().file(QStringLiteral(".c")), pipe + "/00000001.C");
        QCOMPARE(insdati::current().file(QStringLiteral(".s")), pipe + "/00000001.s");

        // A new measurement: the number given, the header typed.
        w.Command6_Click();
        w.sonda_usa->setText(QStringLiteral("NEW"));
        w.num_lett->setText(QStringLiteral("4"));
        agreesWithWindow(w, pipe);
        QCOMPARE(insdati::current().base, QStringLiteral("00000002"));
        QCOMPARE(insdati::current().header.sonda_usa, QStringLiteral("NEW"));
        QCOMPARE(insdati::current().steps, 4);
        // The list still shows the measurement selected before.
        QCOMPARE(insdati::current().listed, QStringLiteral("00000001"));

        // Stored: the new measurement is selected and current.
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 2 ?");
        w.CercaQ28();
        agreesWithWindow(w, pipe);
        QCOMPARE(insdati::current().listed, QStringLiteral("00000002"));
        QVERIFY(QFileInfo::exists(insdati::current().file(QStringLiteral(".c"))));

        // Deleted: the first remaining measurement is current.
        MsgBoxSeam::answer(vb::vbYes, "Do you want to delete the file : 00000002");
        w.List3_DblClick();
        agreesWithWindow(w, pipe);
        QCOMPARE(insdati::current().base, QStringLiteral("00000000"));
        QCOMPARE(insdati::current().steps, 3);
        QLM_VERIFY_SEAMS();
    }

    void noPipeNoMeasurement()
    {
        TestProgramFolder folder;
        QDir(folder.path()).mkpath(QStringLiteral("datiqlm/EMPTY"));
        ArchiveWindow a;
        const MisuraCorrente m = insdati::current();
        QVERIFY(!m.isValid());
        QCOMPARE(m.pipeFolder, QString());
        QCOMPARE(m.path(), QString());
        QCOMPARE(m.file(QStringLiteral(".c")), QString());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestMisuraCorrente)
#include "tst_misuracorrente.moc"
