// Storing a new measurement's header without listing the pipe folder: the
// few names a store needs are looked up by themselves, and find what a
// listing finds (letter case ignored, a name of another case never written
// beside); the new measurement goes into the measurement list where a
// listing would put it, and the next free number is kept from one store to
// the next, right after deletions, conversions, imports, a failed store and
// a change of pipe.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/insdati.h"
#include "common/fileseam.h"
#include "common/folderlisting.h"
#include "common/archivenames.h"
#include "common/paths.h"
#include "common/programvalues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

using Step = SafeWriteSeam::Step;

namespace {
// A pipe of zone "Z" with the readings files and records of numbers.
QString pipeWith(TestProgramFolder &folder, const QString &name, const QList<int> &numbers)
{
    const QString pipe = folder.makePipe("Z", name);
    QList<RecordQ28> records;
    for (int n : numbers) {
        records << recordOf(n);
        writeFileAt(pipe + '/' + baseName(n) + ".c", QByteArray(60, '\0'));
    }
    writeFileAt(pipe + "/q28", q28Of(records));
    return pipe;
}

void selectEntry(ListControl *list, const QString &text)
{
    const QStringList items = list->items();
    QVERIFY2(std::ranges::count_if(items, [&](const QString &item) {
                 return item.compare(text, Qt::CaseInsensitive) == 0;
             }) == 1,
             qPrintable(text));
    list->setCurrentRow(list->findRow(text, Qt::CaseInsensitive));
}
} // namespace

class TestStoreNames : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    // "New Measure" and its store list nothing on a pipe whose names stand
    // as the program writes them, nor on an archive from Windows (names in
    // capitals, each found in its one other form); a write of the index
    // left half done is listed and finished first. Each comes out as it
    // always did.
    void storeListsOnlyWhenItMust_data()
    {
        QTest::addColumn<QString>("pipeKind");
        QTest::addColumn<bool>("lists");
        QTest::newRow("names as written") << "written" << false;
        QTest::newRow("index in capitals") << "capitals" << false;
        QTest::newRow("a write of the index left half done") << "halfdone" << true;
    }
    void storeListsOnlyWhenItMust()
    {
        QFETCH(QString, pipeKind);
        QFETCH(bool, lists);
        TestProgramFolder folder;
        const QString pipe = pipeWith(folder, "P", {0, 1});
        const QByteArray part = q28Of({recordOf(0), recordOf(1), recordOf(5)});
        if (pipeKind == QLatin1String("capitals")) {
            QVERIFY(QFile::rename(pipe + "/q28", pipe + "/Q28"));
            QVERIFY(QFile::rename(pipe + "/00000001.c", pipe + "/00000001.C"));
        }
        ArchiveWindow a;
        insdati &w = a.w;
        QCOMPARE(entries(w.List3), (QStringList{"00000000", "00000001"}));
        if (pipeKind == QLatin1String("halfdone")) {
            // Measurement 5 committed by another run, its index and
            // readings not yet in place.
            writeFileAt(pipe + "/q28~part", part);
            writeFileAt(pipe + "/00000005.c~part", QByteArray(40, '\0'));
            writeFileAt(pipe + '/' + journalFileName("00000005"), "committed files\r\nq28\r\n00000005.c\r\n");
        }
        SafeWriteSeam::reset();
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.num_int->text(), QStringLiteral("2"));
        retype(w.num_lett, "2");
        FakeWindow dataWindow("dati_cam");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 2 ?");
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, 1);
        QCOMPARE(SafeWriteSeam::count(Step::List) > 0, lists);

        const QString index = pipeKind == QLatin1String("capitals") ? "/Q28" : "/q28";
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(readFileAt(pipe + index),
                 pipeKind == QLatin1String("halfdone") ? part + serializeRecord(w.headerRecord())
                                                       : q28Of({recordOf(0), recordOf(1)})
                                                             + serializeRecord(w.headerRecord()));
        QCOMPARE(readFileAt(pipe + "/00000002.c"), QByteArray(40, '\0'));
        QCOMPARE(entries(w.List3), ArchiveTree::measurementsIn(pipe));
        QCOMPARE(currentEntry(w.List3), QStringLiteral("00000002"));
        QCOMPARE(leftoverNamesBelow(folder.path()), QStringList());
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
        QLM_VERIFY_SEAMS();
    }

    // Names that came into the pipe folder after it was listed (put there
    // by hand, or left by an older version) are found by the store as a
    // listing would find them: readings of the new number in capitals are
    // another survey's, kept as they are, and the new measurement takes the
    // next number instead, with no second readings file written beside
    // them; a copy of the index in capitals is replaced and cleared.
    void namesThatCameAfterTheListing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("stored"); // the new measurement's number
        QTest::addColumn<QStringList>("after"); // the pipe folder's files
        QByteArray readings(60, '\0');
        readings[4] = 9;
        QTest::newRow("readings in capitals") << "00000002.C" << readings << "3"
                                              << QStringList{"00000000.c", "00000001.c", "00000002.C", "00000003.c", "costanti", "q28"};
        QTest::newRow("copy of the index in capitals") << "Q28.BAK" << QByteArray("old") << "2"
                                                       << QStringList{"00000000.c", "00000001.c", "00000002.c", "costanti", "q28"};
    }
    void namesThatCameAfterTheListing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, stored);
        QFETCH(QStringList, after);
        TestProgramFolder folder;
        const QString pipe = pipeWith(folder, "P", {0, 1});
        ArchiveWindow a;
        insdati &w = a.w;
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.num_int->text(), QStringLiteral("2"));
        retype(w.num_lett, "2");
        writeFileAt(pipe + '/' + name, bytes);
        FakeWindow dataWindow("dati_cam");
        if (stored != QLatin1String("2")) {
            MsgBoxSeam::answer(vb::vbOK, "Measure 2 already exists !");
            QTest::mouseClick(w.Command3, Qt::LeftButton);
            QCOMPARE(w.num_int->text(), stored);
        }
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement " + stored + " ?");
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, 1);
        QCOMPARE(QDir(pipe).entryList(QDir::Files, QDir::Name), after);
        if (name.endsWith(QLatin1String(".C")))
            QCOMPARE(readFileAt(pipe + '/' + name), bytes);
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(PipeIndex::keys(records), (QStringList{"0", "1", stored}));
        QCOMPARE(entries(w.List3), ArchiveTree::measurementsIn(pipe));
        QCOMPARE(currentEntry(w.List3), baseName(stored.toInt()));
        QLM_VERIFY_SEAMS();
    }

    // The measurement list after stores equals the list made by listing the
    // folder again, whatever names stand beside the base names.
    void insertedListEqualsARefill()
    {
        TestProgramFolder folder;
        const QString pipe = pipeWith(folder, "P", {0, 2, 10});
        QVERIFY(QFile::rename(pipe + "/00000002.c", pipe + "/00000002.C"));
        for (const char *other : {"ABC.c", "abd.c", "b.C", "Zeta.c", "zz.c", "0000001.c",
                                  "0000001A.c", "00000011x.c", "000000111.c", "_x.c"})
            writeFileAt(pipe + '/' + QLatin1String(other), QByteArray());
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        QCOMPARE(entries(w.List3), ArchiveTree::measurementsIn(pipe));
        FakeWindow dataWindow("dati_cam");
        // 0000001 and 000000111 are numbers too: the next is 112.
        struct Store {
            QString typed; // a number typed over the one proposed
            QString stored;
        };
        const QList<Store> stores{{"", "112"}, {"11", "11"}, {"5", "5"}, {"", "113"}, {"32767", "32767"}};
        for (const Store &s : stores) {
            QTest::mouseClick(w.Command6, Qt::LeftButton);
            if (!s.typed.isEmpty()) {
                retype(w.num_int, s.typed);
                QTest::keyClick(w.num_int, Qt::Key_Tab);
            }
            retype(w.num_lett, "1");
            MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement " + s.stored + " ?");
            QTest::mouseClick(w.Command3, Qt::LeftButton);
            QCOMPARE(currentEntry(w.List3), baseName(s.stored.toInt()));
            const QStringList listed = entries(w.List3);
            QCOMPARE(listed, ArchiveTree::measurementsIn(pipe));
            w.misure_in_tubi();
            QCOMPARE(entries(w.List3), listed);
        }
        QLM_VERIFY_SEAMS();
    }

    // The number "New Measure" proposes, kept from one store to the next,
    // after each of the operator's steps. Steps: N<n> "New Measure"
    // proposes n; S stores it ("&Data/Calc.", Yes); R declines it (No); X
    // the disk is full as it is stored, then there is room again; D<n>
    // deletes measurement n; P<x> selects pipe x; V<n> "&Conversion" brings
    // the readings of n; I the import road ("CNR &SIA"); T<n> types n as
    // the number. Pipe A holds 0, 1, 2; pipe B 0 to 5.
    void nextNumberStaysRight_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("stores one after another") << "N3 S N4 S N5";
        QTest::newRow("insert declined") << "N3 R N3";
        QTest::newRow("the highest deleted") << "N3 S D3 N3";
        QTest::newRow("a lower one deleted") << "N3 S D1 N4";
        QTest::newRow("full disk, then room") << "N3 X S N4";
        QTest::newRow("another pipe and back") << "N3 S PB N6 S PA N4";
        QTest::newRow("a conversion") << "N3 S V9 N10";
        QTest::newRow("an import") << "N3 I N4 S N5";
        QTest::newRow("a number typed") << "N3 T7 S N8 S N9";
        QTest::newRow("the top number typed") << "N3 T32767 S N3 S N4";
    }
    void nextNumberStaysRight()
    {
        QFETCH(QString, steps);
        TestProgramFolder folder;
        pipeWith(folder, "A", {0, 1, 2});
        pipeWith(folder, "B", {0, 1, 2, 3, 4, 5});
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        FakeWindow dataWindow("dati_cam");
        FakeWindow importWindow("frmImp");
        int conversionBrings = -1;
        FakeWindow conversion("convers", [&](const QString &) {
            writeFileAt(w.pipeFolder() + '/' + baseName(conversionBrings) + ".c", QByteArray(20, '\0'));
        });
        QString number;
        const QString insertQuestion = QStringLiteral("Do you want to insert measurement ");
        for (const QString &step : steps.split(' ')) {
            const QChar op = step.at(0);
            const QString arg = step.mid(1);
            if (op == 'N') {
                QTest::mouseClick(w.Command6, Qt::LeftButton);
                QVERIFY2(w.num_int->text() == arg, qPrintable(step + " gave " + w.num_int->text()));
                number = arg;
                retype(w.num_lett, "1");
            } else if (op == 'T') {
                retype(w.num_int, arg);
                QTest::keyClick(w.num_int, Qt::Key_Tab);
                number = arg;
            } else if (op == 'S' || op == 'R') {
                MsgBoxSeam::answer(op == 'S' ? vb::vbYes : vb::vbNo, insertQuestion + number + " ?");
                QTest::mouseClick(w.Command3, Qt::LeftButton);
            } else if (op == 'X') {
                SafeWriteSeam::failAt(Step::Write, ENOSPC);
                MsgBoxSeam::answer(vb::vbYes, insertQuestion + number + " ?");
                MsgBoxSeam::answer(vb::vbOK, "Error in Q28 !(61)");
                QTest::mouseClick(w.Command3, Qt::LeftButton);
                SafeWriteSeam::reset();
                QVERIFY(!QFileInfo::exists(w.pipeFolder() + '/' + baseName(number.toInt()) + ".c"));
            } else if (op == 'D') {
                selectEntry(w.List3, baseName(arg.toInt()));
                MsgBoxSeam::answer(vb::vbYes, "Do you want to delete the file : " + baseName(arg.toInt()));
                w.List3_DblClick();
            } else if (op == 'P') {
                selectEntry(w.List2, arg);
            } else if (op == 'V') {
                conversionBrings = arg.toInt();
                QTest::mouseClick(w.Command1, Qt::LeftButton);
                QCOMPARE(conversion.opened, 1);
            } else if (op == 'I') {
                MsgBoxSeam::answer(vb::vbYes, insertQuestion + number + " ?");
                MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement " + number + " ?");
                QTest::mouseClick(w.cmdImp, Qt::LeftButton);
                QCOMPARE(importWindow.opened, 1);
            } else {
                QFAIL(qPrintable("unknown step " + step));
            }
            QLM_VERIFY_SEAMS();
        }
        // Every number proposed was free: each stored measurement has one
        // record and one readings file.
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(w.pipeFolder(), records), 0);
        const QStringList keys = PipeIndex::keys(records);
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
    }
};

QLM_REGISTER_TEST(TestStoreNames)
#include "tst_storenames.moc"
