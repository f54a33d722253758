// "CNR SIA" pressed before the pipe's description is typed: the import
// window could never enable "&Import", so the archive window says what is
// missing before it asks to insert, and stores nothing. Typed then, "CNR
// SIA" again leads to the import, and the new survey holds the file's
// readings: no survey of all-zero readings is left behind. Driven as the
// operator drives it, through the real archive and import windows.
#include "testmain.h"
#include "testsupport.h"

#include "archive/archivefixture.h"

#include "acquisition/frmimp.h"
#include "acquisition/openers.h"
#include "common/programvalues.h"
#include "platform/commondialog.h"

#include <QDataStream>
#include <QDir>
#include <QLabel>
#include <QMap>
#include <QTest>

namespace {

// Every file of a folder with its bytes.
QMap<QString, QByteArray> filesIn(const QString &folder)
{
    QMap<QString, QByteArray> out;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        out.insert(name, readFileAt(folder + QLatin1Char('/') + name));
    return out;
}

// The readings of step i (from 1) of the keyed file below.
int a1Of(int i) { return 1000 - 25 * i; }
int b1Of(int i) { return -500 + 13 * i; }

// A survey of 40 steps as the unit writes it.
QByteArray keyedSurvey()
{
    QByteArray out = "ID_CENTRALINA:SIA-7\r\nDATA_MISURA:15/03/2024\r\nZONE:Frana Nord\r\n"
                     "ID_PIPE:incl-S3\r\nPASSO_LETTURE:0.5\r\nDATA_ORIGINE:01/02/2020\r\n"
                     "TIPO_MISURA:T\r\nN_LETTURE:40\r\nProf;A1;B1\r\n";
    for (int i = 1; i <= 40; ++i)
        out += QByteArray::number(0.5 * i) + ';' + QByteArray::number(a1Of(i)) + ';'
               + QByteArray::number(b1Of(i)) + "\r\n";
    return out;
}

// The readings file of that survey, record by record: A1 A2 A3 A4 B1 B2
// B3 B4 as 16-bit integers, the spiral reading as a 32-bit float, all
// little-endian; only A1 and B1 are read from the file.
QByteArray readingsOfKeyedSurvey()
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    for (int i = 1; i <= 40; ++i)
        s << qint16(a1Of(i)) << qint16(0) << qint16(0) << qint16(0) << qint16(b1Of(i))
          << qint16(0) << qint16(0) << qint16(0) << 0.0f;
    return out;
}

} // namespace

class TestKeyedImportRoad : public QObject {
    Q_OBJECT
private slots:
    void pipeDescriptionTypedAfterTheRefusal()
    {
        TestProgramFolder folder;
        // Survey 0 of a pipe whose description was never typed, with three
        // steps of readings, whatever they are.
        const QString pipe = folder.makePipe(QStringLiteral("Z"), QStringLiteral("P"));
        RecordQ28 first = recordOf(0);
        first.dtubo.clear();
        writeFileAt(pipe + QStringLiteral("/q28"), q28Of({first}));
        const QByteArray readings0(60, '\x07');
        writeFileAt(pipe + QStringLiteral("/00000000.c"), readings0);
        const QString survey = folder.file(QStringLiteral("sia.txt"));
        folder.writeFile(QStringLiteral("sia.txt"), keyedSurvey());

        registerAcquisitionWindows();
        ArchiveWindow archive;
        insdati &a = archive.w;
        QVERIFY(showActive(a));

        // The new survey's header, typed with the PIPE box left empty.
        QTest::mouseClick(a.Command6, Qt::LeftButton);
        QCOMPARE(a.Misura->text(), QStringLiteral("00000001"));
        QCOMPARE(a.dtubo->text(), QString());
        retype(a.data_mis, QStringLiteral("15/03/2024"));
        retype(a.num_lett, QStringLiteral("40"));
        retype(a.corr_ang, QStringLiteral("0"));
        retype(a.corr_a, QStringLiteral("1000"));
        retype(a.corr_b, QStringLiteral("1000"));
        const QMap<QString, QByteArray> before = filesIn(pipe);

        // "CNR SIA" by its shortcut key: told what the import needs, before
        // any question, and nothing is stored; the survey stays open as
        // typed.
        const QString needed = QStringLiteral(
            "The import needs the pipe's description: type it into \"PIPE\" and press "
            "\"CNR SIA\" again.\n\nNothing has been stored.");
        MsgBoxSeam::answer(vb::vbOK, needed);
        QVERIFY(a.corr_b->hasFocus());
        QTest::keyClick(a.corr_b, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(MsgBoxSeam::shownTexts(), QStringList{needed});
        QCOMPARE(MsgBoxSeam::shown().value(0).style, int(vb::vbExclamation));
        QCOMPARE(ModalSeam::opened(), QStringList());
        QCOMPARE(filesIn(pipe), before);
        QCOMPARE(entries(a.List3), QStringList{QStringLiteral("00000000")});
        QVERIFY(prog().DatiModificati);
        QCOMPARE(a.state(), insdati::State::NewMeasurement);
        QVERIFY(a.cmdImp->isEnabled());
        QCOMPARE(a.Misura->text(), QStringLiteral("00000001"));
        QCOMPARE(a.data_mis->text(), QStringLiteral("15/03/2024"));
        QVERIFY(a.dtubo->hasFocus());

        // The description typed, "CNR SIA" again: the insert question, then
        // the import window, whose "&Import" a chosen file enables.
        QTest::keyClicks(a.dtubo, QStringLiteral("incl-S3"));
        QString pipeShown;
        bool importBeforeFile = true;
        bool importWithFile = false;
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement 1 ?"));
        ModalSeam::onOpen(QStringLiteral("frmImp"), [&](QWidget *w) {
            auto *imp = qobject_cast<frmImp *>(w);
            pipeShown = imp->lblTubo->text();
            importBeforeFile = imp->cmdImp->isEnabled();
            CommonDialogSeam::answerOpen(survey);
            QTest::mouseClick(imp->cmdFile, Qt::LeftButton);
            importWithFile = imp->cmdImp->isEnabled();
            QTest::mouseClick(imp->cmdImp, Qt::LeftButton);
        });
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Processing correctly terminated."));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to refresh measurement 1 ?"));
        QTest::mouseClick(a.cmdImp, Qt::LeftButton);
        QCOMPARE(ModalSeam::opened(), QStringList{QStringLiteral("frmImp")});
        QCOMPARE(pipeShown, QStringLiteral("incl-S3"));
        QVERIFY(!importBeforeFile);
        QVERIFY(importWithFile);

        // Survey 1 holds the file's readings and its header; survey 0 is as
        // it was, and no other survey is there.
        QCOMPARE(QDir(pipe).entryList(QDir::Files, QDir::Name),
                 (QStringList{"00000000.c", "00000001.c", "costanti", "q28"}));
        QCOMPARE(readFileAt(pipe + QStringLiteral("/00000000.c")), readings0);
        QCOMPARE(readFileAt(pipe + QStringLiteral("/00000001.c")), readingsOfKeyedSurvey());
        // Survey 1's header as typed and as the file gave it, the rest
        // carried over from survey 0; the pipe's and the zone's
        // descriptions belong to every survey of the pipe.
        RecordQ28 firstAfter = first;
        firstAfter.dtubo = QStringLiteral("incl-S3");
        firstAfter.Dzona = QStringLiteral("Frana Nord");
        RecordQ28 stored = recordOf(1, QStringLiteral("15/03/2024"), QStringLiteral("01/02/2020"));
        stored.corr_ang = QStringLiteral("0");
        stored.num_lett = QStringLiteral("40");
        stored.sonda_usa = QStringLiteral("SIA-7");
        stored.corr_a = stored.corr_b = QStringLiteral("1000");
        stored.n_guide = QStringLiteral("1");
        stored.dtubo = QStringLiteral("incl-S3");
        stored.Dzona = QStringLiteral("Frana Nord");
        QCOMPARE(readFileAt(pipe + QStringLiteral("/q28")), q28Of({firstAfter, stored}));
        QCOMPARE(entries(a.List3), (QStringList{"00000000", "00000001"}));
        QCOMPARE(currentEntry(a.List3), QStringLiteral("00000001"));
        QVERIFY(!prog().DatiModificati);
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestKeyedImportRoad)
#include "tst_keyedimportroad.moc"
