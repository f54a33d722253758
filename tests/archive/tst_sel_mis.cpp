#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/insdati.h"
#include "archive/sel_mis.h"
#include "common/fileseam.h"
#include "common/programvalues.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <cerrno>

namespace {
const QString k5 = QString(5, ' ');
const QString k6 = QString(6, ' ');

// Measurements 0, 2 and 5 calculated (their ".s" files), 3 not.
void tubo(TestProgramFolder &folder)
{
    folder.makePipe("Z", "P");
    folder.writeFile("datiqlm/Z/P/q28",
                     q28Of({recordOf(0, "01/01/2003", "01/01/2003"), recordOf(2, "02/02/2003"),
                            recordOf(3), recordOf(5, "05/05/2005", "02/02/2003"),
                            recordOf(2, "22/02/2003", "later")}));
    for (const char *f : {"00000000.c", "00000002.c", "00000003.c", "00000005.c", "00000005.s",
                          "00000000.s", "00000002.S", "00000009.s"})
        folder.writeFile(QStringLiteral("datiqlm/Z/P/") + QLatin1String(f), "");
}
} // namespace

class TestSelMis : public QObject {
    Q_OBJECT
private slots:
    void lines()
    {
        TestProgramFolder folder;
        tubo(folder);
        ArchiveWindow a;
        sel_mis d(a.w);
        QCOMPARE(d.windowTitle(), QStringLiteral("Possible Origin Measurements"));
        QCOMPARE(d.Label1->text(), QStringLiteral("Measure       Date         Origin Date"));
        QCOMPARE(entries(d.List1),
                 (QStringList{"00000000" + k5 + "01/01/2003" + k6 + "01/01/2003",
                              // two records of one number: the later one's dates
                              "00000002" + k5 + "22/02/2003" + k6 + "later",
                              "00000005" + k5 + "05/05/2005" + k6 + "02/02/2003",
                              // calculated but without a record: its number, no dates
                              "00000009" + k5 + k6}));
        // What a screen reader announces of the list.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(d.List1);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Possible Origin Measurements"));
        QCOMPARE(reader->text(QAccessible::Description),
                 QStringLiteral("Measure Date Origin Date"));
        QCOMPARE(reader->childCount(), 4);
        QCOMPARE(d.leggi_e_riporta("00000003"), "00000003" + k5 + "01/02/2003" + k6 + "01/01/2003");
        QCOMPARE(d.leggi_e_riporta("00000004"), "00000004" + k5 + k6);
        QLM_VERIFY_SEAMS();
    }

    void choices_data()
    {
        QTest::addColumn<int>("row"); // -1: no line selected
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("origin");
        QTest::newRow("first line offered") << -2 << "Command1" << "00000000";
        QTest::newRow("measurement 5") << 2 << "Command1" << "00000005";
        QTest::newRow("no record") << 3 << "Command1" << "00000009";
        QTest::newRow("nothing selected") << -1 << "Command1" << "";
        QTest::newRow("close") << 2 << "Command2" << "Nessuna";
        QTest::newRow("escape") << 2 << "" << "Nessuna";
    }
    void choices()
    {
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QString, origin);
        TestProgramFolder folder;
        tubo(folder);
        ArchiveWindow a;
        prog().MisuraOrigine = QStringLiteral("before");
        ModalSeam::onOpen("sel_mis", [&](QWidget *w) {
            auto *d = static_cast<sel_mis *>(w);
            QCOMPARE(d->List1->currentRow(), 0);
            if (row >= 0) {
                d->List1->setCurrentRow(row);
            } else if (row == -1) {
                d->List1->clearSelection();
                d->List1->setCurrentRow(-1);
            }
            if (button.isEmpty())
                QTest::keyClick(d, Qt::Key_Escape);
            else
                QTest::mouseClick(d->findChild<QPushButton *>(button), Qt::LeftButton);
        });
        sel_mis::openChooser();
        QCOMPARE(prog().MisuraOrigine, origin);
        QLM_VERIFY_SEAMS();
    }

    void missingIndex()
    {
        TestProgramFolder folder;
        tubo(folder);
        ArchiveWindow a;
        QFile::remove(folder.file("datiqlm/Z/P/q28"));
        MsgBoxSeam::answer(vb::vbOK, "q28");
        ModalSeam::onOpen("sel_mis", [](QWidget *w) {
            auto *d = static_cast<sel_mis *>(w);
            QCOMPARE(d->List1->count(), 0);
            QTest::mouseClick(d->Command1, Qt::LeftButton);
        });
        sel_mis::openChooser();
        QCOMPARE(prog().MisuraOrigine, QString());
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        QLM_VERIFY_SEAMS();
    }

    void unlistedPipe_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("number");
        // A folder its user may enter but not read, and a failing disk.
        QTest::newRow("EACCES") << EACCES << 70;
        QTest::newRow("EIO") << EIO << 57;
    }
    // A pipe folder that opens but cannot be listed: the chooser says the
    // listing's error and the folder, and then does not open, since an
    // empty list would offer the measurement as its own origin where the
    // pipe may hold calculated ones: it closes as by its close box, and no
    // calculation follows. Listed again, it opens with its lines. (The
    // listing fails through the file seam: run as root, a folder without
    // its read bit is listed all the same.)
    void unlistedPipe()
    {
        QFETCH(int, err);
        QFETCH(int, number);
        TestProgramFolder folder;
        tubo(folder);
        ArchiveWindow a;
        const QString said = QStringLiteral("Error n° %1\n\n").arg(number)
                             + QDir::toNativeSeparators(folder.file("datiqlm/Z/P"));
        MsgBoxSeam::answer(vb::vbOK, said);
        prog().MisuraOrigine = QStringLiteral("before");
        SafeWriteSeam::failFrom(SafeWriteSeam::Step::List, err);
        sel_mis::openChooser();
        SafeWriteSeam::reset();
        QLM_VERIFY_SEAMS();
        QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{said});
        QCOMPARE(MsgBoxSeam::shown()[0].style, int(vb::vbCritical));
        QVERIFY(!ModalSeam::opened().contains(QStringLiteral("sel_mis")));
        QCOMPARE(prog().MisuraOrigine, QStringLiteral("Nessuna"));

        int lines = -1;
        ModalSeam::onOpen("sel_mis", [&lines](QWidget *w) {
            auto *d = static_cast<sel_mis *>(w);
            lines = d->List1->count();
            QTest::mouseClick(d->Command1, Qt::LeftButton);
        });
        sel_mis::openChooser();
        QLM_VERIFY_SEAMS();
        QCOMPARE(lines, 4);
        QCOMPARE(prog().MisuraOrigine, QStringLiteral("00000000"));
        QCOMPARE(MsgBoxSeam::shownTexts().size(), 1);
    }
};

QLM_REGISTER_TEST(TestSelMis)
#include "tst_sel_mis.moc"
