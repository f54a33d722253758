/*
 * Tests the constants dialog (Costa) against a pipe's "costanti" file of three quoted fields: a
 * unit code, a step and a first-step depth. Each test builds a program folder with pipe "Z"/"P"
 * and opens the archive window over it. The dialog is driven either directly or, when it is opened
 * modally by Command8_Click, through a ModalSeam handler registered beforehand. Message boxes are
 * answered in advance through MsgBoxSeam. QLM_VERIFY_SEAMS closes each test.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/costa.h"
#include "archive/insdati.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>

class TestCosta : public QObject {
    Q_OBJECT
private slots:
    // Only code "M" checks the metres option (index 1); any other code, "0" included, opens with
    // the inches option (index 0).
    void opensWithStoredValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("caption");
        QTest::newRow("metres") << QByteArray("\"M\",\"0.5\",\"1\"\r\n") << 1 << "Meters";
        QTest::newRow("inches") << QByteArray("\"P\",\"0.5080\",\"1.0160\"\r\n") << 0 << "Inches";
        QTest::newRow("other code") << QByteArray("\"0\",\"0.5\",\"1\"\r\n") << 0 << "Inches";
    }
    void opensWithStoredValues()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, checked);
        QFETCH(QString, caption);
        TestProgramFolder folder;
        folder.makePipe("Z", "P", file);
        ArchiveWindow a;
        Costa d(a.w);
        d.show();
        QVERIFY(d.loaded());
        QCOMPARE(d.windowTitle(), QStringLiteral("Costant"));
        QVERIFY(d.UnMis[checked]->isChecked());
        QCOMPARE(d.Label3->text(), caption);
        // Clicking an option changes only the caption.
        QTest::mouseClick(d.UnMis[0], Qt::LeftButton);
        QCOMPARE(d.Label3->text(), QStringLiteral("Step in inches"));
        QTest::mouseClick(d.UnMis[1], Qt::LeftButton);
        QCOMPARE(d.Label3->text(), QStringLiteral("Step in meters"));
        QCOMPARE(folder.readFile("datiqlm/Z/P/costanti"), file);
        QLM_VERIFY_SEAMS();
    }

    void confirmRewrites_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QByteArray>("written");
        // With the fields left as read, confirming writes code "M" and keeps the inch-derived
        // numbers unchanged.
        QTest::newRow("inches pipe rewritten in metres")
            << QByteArray("\"P\",\"0.5080\",\"1.0160\"\r\n") << QString() << QString()
            << QByteArray("\"M\",\"0.5080\",\"1.0160\"\r\n");
        // A typed step is written with four decimals and a blank depth as "0.0000", so "0.5" and
        // "" become "0.5000" and "0.0000".
        QTest::newRow("typed step, blank depth")
            << QByteArray("\"M\",\"1\",\"2\"\r\n") << "0.5" << ""
            << QByteArray("\"M\",\"0.5000\",\"0.0000\"\r\n");
    }
    void confirmRewrites()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, step);
        QFETCH(QString, depth);
        QFETCH(QByteArray, written);
        TestProgramFolder folder;
        folder.makePipe("Z", "P", file);
        ArchiveWindow a;
        // The handler runs when the modal dialog opens inside Command8_Click, so it must be
        // registered before that call.
        ModalSeam::onOpen("Costa", [&](QWidget *w) {
            auto *d = static_cast<Costa *>(w);
            // A null step marks the row that keeps the loaded fields; an empty depth still counts
            // as typed.
            if (!step.isNull()) {
                d->passo->clear();
                QTest::keyClicks(d->passo, step);
                d->Prof->clear();
                QTest::keyClicks(d->Prof, depth);
            }
            QTest::mouseClick(d->UnMis[0], Qt::LeftButton);
            QTest::mouseClick(d->Command1, Qt::LeftButton);
        });
        a->Command8_Click();
        QCOMPARE(folder.readFile("datiqlm/Z/P/costanti"), written);
        // Quotes are stripped and the trailing CR LF trimmed before splitting, so
        // "M,0.5000,0.0000" gives step fields[1] and depth fields[2].
        const QStringList fields = QString::fromLatin1(written).remove('"').trimmed().split(',');
        QCOMPARE(a->passo_son->text(), fields[1]);
        // The window's step and first-step depth follow at once.
        QCOMPARE(a->passo_s, fields[1]);
        QCOMPARE(a->prof_p_l, fields[2]);
        QLM_VERIFY_SEAMS();
    }

    void cancelWritesNothing()
    {
        TestProgramFolder folder;
        // The file's step is "0.5", so the window showing "0.5" afterwards proves the typed "9"
        // was discarded.
        folder.makePipe("Z", "P", "\"M\",\"0.5\",\"1\"\r\n");
        ArchiveWindow a;
        ModalSeam::onOpen("Costa", [](QWidget *w) {
            auto *d = static_cast<Costa *>(w);
            d->passo->setText(QStringLiteral("9"));
            QTest::mouseClick(d->Command2, Qt::LeftButton);
        });
        a->Command8_Click();
        QCOMPARE(folder.readFile("datiqlm/Z/P/costanti"), QByteArray("\"M\",\"0.5\",\"1\"\r\n"));
        QCOMPARE(a->passo_son->text(), QStringLiteral("0.5"));
        QLM_VERIFY_SEAMS();
    }

    void loadFailures_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        // An empty row means the file is deleted; a two-field file is read past its end.
        QTest::newRow("missing") << QByteArray() << "Constant not available !";
        QTest::newRow("two fields") << QByteArray("\"M\",\"0.5\"\r\n") << "Error n° 62";
    }
    void loadFailures()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        ArchiveWindow a;
        // The window is opened before the file is changed, so only Command8_Click meets the broken
        // file.
        if (file.isEmpty())
            QFile::remove(pipe + "/costanti");
        else
            folder.writeFile("datiqlm/Z/P/costanti", file);
        MsgBoxSeam::answer(vb::vbOK, message);
        a->Command8_Click();
        QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbCritical));
        // The dialog never stays up; nothing is written.
        QCOMPARE(ModalSeam::opened(), QStringList());
        QCOMPARE(a->passo_son->text(), QStringLiteral("0.5"));
        // The wait cursor set for loading must be restored even when loading fails.
        QVERIFY(a->cursor().shape() != Qt::WaitCursor);
        QLM_VERIFY_SEAMS();
    }

    void rewriteFailureKeepsDialogOpen()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P", "\"M\",\"0.5\",\"1\"\r\n");
        ArchiveWindow a;
        Costa d(a.w);
        d.show();
        // A directory in place of the file makes the rewrite fail. The dialog then stays up and
        // the window keeps its old step.
        QFile::remove(pipe + "/costanti");
        QDir(pipe).mkdir("costanti");
        d.passo->setText(QStringLiteral("0.7"));
        MsgBoxSeam::answer(vb::vbOK, "Error n° 75");
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(a->passo_son->text(), QStringLiteral("0.5"));
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestCosta)
#include "tst_costa.moc"
