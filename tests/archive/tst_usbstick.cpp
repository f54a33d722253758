// The program folder on a USB stick (FAT32, exFAT), as archives travel
// between office and field: every write of the archive works as on a Linux
// file system. Once on a folder with a stick's name rules (the file seam),
// and once on a real exFAT file system where the machine lets a test mount
// one.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"
#include "pdfsupport.h"
#include "smalldisk.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/insdati.h"
#include "common/fileseam.h"
#include "common/programvalues.h"
#include "readings/calculation.h"
#include "readings/recordcam.h"
#include "reports/dati_cam_outputs.h"

#include <QDir>
#include <QFileInfo>

namespace {
// What looks like a leftover of the program's writes anywhere below path.
// Opens a new measurement in the archive window and stores it.
void insert(insdati &w, int number)
{
    w.Command6_Click();
    QCOMPARE(w.num_int->text(), QString::number(number));
    w.data_mis->setText(QStringLiteral("05/03/2003"));
    w.num_lett->setText(QStringLiteral("3"));
    w.g_4->setChecked(true);
    w.corr_a->setText(QStringLiteral("1000"));
    w.corr_b->setText(QStringLiteral("1000"));
    w.sonda_usa->setText(QStringLiteral("S1"));
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement %1 ?").arg(number));
    QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Stored);
}

// Every write of the archive, in the order of a survey's road: a new pipe,
// a new measurement, its header refreshed, its readings saved, its
// calculation, its field-data sheet printed to a PDF, a second measurement
// stored and deleted. Each lands on disk whole, and nothing half done is
// left anywhere.
void useTheArchive(const TestProgramFolder &folder)
{
    QCOMPARE(ArchiveTree::createPipe("Zona1", "Tubo1", {"M", "0.5", "1"}).kind,
             ArchiveTree::PipeCreation::Created);
    const QString pipe = folder.file("datiqlm/Zona1/Tubo1");
    QCOMPARE(readFileAt(pipe + "/costanti"), QByteArray("\"M\",\"0.5\",\"1\"\r\n"));

    ArchiveWindow a;
    insdati &w = a.w;
    QCOMPARE(entries(w.List2), QStringList{"Tubo1"});
    insert(w, 0);
    QCOMPARE(readFileAt(pipe + "/00000000.c"), QByteArray(60, '\0'));

    w.sonda_usa->setText(QStringLiteral("S2"));
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to refresh measurement 0 ?"));
    QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Stored);
    QList<RecordQ28> records;
    QCOMPARE(PipeIndex::read(pipe, records), 0);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().sonda_usa, QStringLiteral("S2"));

    const CamLayout layout{4, false};
    QList<QStringList> rows;
    for (int i = 0; i < 3; ++i)
        rows << camRowTexts(camRecord(100 + i, -100 - i, 50, -50, 20 * i, -20 * i, 10, -10), layout);
    QCOMPARE(saveReadings(pipe + "/00000000.c", rows, layout), 0);
    QCOMPARE(readFileAt(pipe + "/00000000.c").size(), 60);
    QVERIFY(readFileAt(pipe + "/00000000.c") != QByteArray(60, '\0'));

    CalcParameters par;
    par.passes = 4;
    par.slides = Slides::Four;
    par.ka = 1000;
    par.kb = 1000;
    par.passo = 0.5;
    QVERIFY(runCalculation(pipe + "/00000000", QString(), rows, par).ok());
    for (const char *ext : {".p", ".s", ".dp", ".ds"})
        QCOMPARE(readFileAt(pipe + "/00000000" + QLatin1String(ext)).size(), 60);
    for (const char *ext : {".ms", ".mds", ".mdp"})
        QVERIFY(QFileInfo(pipe + "/00000000" + QLatin1String(ext)).size() > 0);

    {
        const PdfProgramPrinter pdfOnly;
        stampaCAM(pipe + "/00000000.c");
    }
    QVERIFY(readFileAt(folder.file("Zona1_Tubo1_00000000.c.pdf")).startsWith("%PDF"));

    insert(w, 1);
    QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001"}));
    w.List3->setCurrentRow(1);
    MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to delete the file : 00000001"));
    w.List3_DblClick();
    QCOMPARE(entries(w.List3), QStringList{"00000000"});
    QVERIFY(!QFileInfo::exists(pipe + "/00000001.c"));
    QCOMPARE(PipeIndex::read(pipe, records), 0);
    QCOMPARE(records.size(), 1);

    QCOMPARE(leftoverNamesBelow(folder.path()), QStringList());
    QLM_VERIFY_SEAMS();
}
} // namespace

class TestUsbStick : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    void folderWithAStickNameRules()
    {
        TestProgramFolder folder;
        SafeWriteSeam::fatNames(true);
        useTheArchive(folder);
    }

    void realExfatStick()
    {
        TestProgramFolder folder(false);
        const StickDisk stick(folder.path());
        if (!stick.mounted())
            QSKIP("No exFAT file system can be mounted here; the seam test covers the name rules.");
        for (const char *f : {"datiqlm", "ascii/Autostra", "ascii/Regione"})
            QVERIFY(QDir(folder.path()).mkpath(QLatin1String(f)));
        useTheArchive(folder);
    }

    // An archive copied from Windows onto a stick, its names in capitals:
    // the stick finds "q28" as "Q28", so only a listing tells the names as
    // they stand, and a store keeps them so.
    void namesInCapitalsOnARealStick()
    {
        TestProgramFolder folder(false);
        const StickDisk stick(folder.path());
        if (!stick.mounted())
            QSKIP("No exFAT file system can be mounted here.");
        QVERIFY(QDir(folder.path()).mkpath("datiqlm/ZONA/TUBO1"));
        const QString pipe = folder.file("datiqlm/ZONA/TUBO1");
        writeFileAt(pipe + "/COSTANTI", "\"M\",\"0.5\",\"1\"\r\n");
        writeFileAt(pipe + "/Q28", q28Of({recordOf(0)}));
        writeFileAt(pipe + "/00000000.C", QByteArray(60, '\0'));
        ArchiveWindow a;
        insdati &w = a.w;
        w.sonda_usa->setText(QStringLiteral("S2"));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to refresh measurement 0 ?"));
        prog().DatiModificati = true;
        QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Stored);
        insert(w, 1);
        QCOMPARE(QDir(pipe).entryList(QDir::Files, QDir::Name),
                 (QStringList{"00000000.C", "00000001.c", "COSTANTI", "Q28"}));
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(PipeIndex::keys(records), (QStringList{"0", "1"}));
        QCOMPARE(records[0].sonda_usa, QStringLiteral("S2"));
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001"}));
        // The stored headers are what the window loads and stores again.
        w.List3->setCurrentRow(0);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("S2"));
        w.List3->setCurrentRow(1);
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("S1"));
        w.sonda_usa->setText(QStringLiteral("S3"));
        prog().DatiModificati = true;
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to refresh measurement 1 ?"));
        QCOMPARE(w.CercaQ28(), insdati::StoreOutcome::Stored);
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(PipeIndex::keys(records), (QStringList{"0", "1"}));
        QCOMPARE(records[1].sonda_usa, QStringLiteral("S3"));
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestUsbStick)
#include "tst_usbstick.moc"
