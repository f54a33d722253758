// Surveys copied into an open pipe behind the program's back (another PC's
// index and its surveys, a lone readings file, another PC's results or
// maxima without their readings), between two "New Measure"s
// or while the insert question is on show. The next number "New Measure"
// keeps is then stale; the store finds the number taken, stores nothing,
// lists the pipe again as it now stands and gives the header on show the
// next free number, saying so. Stored under that number, the new
// measurement leaves every copied file as it was copied. On a Linux file
// system and on a real exFAT stick, where the machine lets a test mount
// one.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"
#include "smalldisk.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/insdati.h"
#include "common/paths.h"
#include "common/programvalues.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {
struct CopiedFile {
    QString name;
    QByteArray bytes;
};

// The readings of a survey, told apart by who made it and its number.
QByteArray readingsOf(int number, char maker)
{
    QByteArray bytes(60, '\0');
    bytes[0] = maker;
    bytes[1] = char(number);
    bytes[59] = 7;
    return bytes;
}

// What is copied into the pipe. The other PC's index holds its surveys 0 to
// 9, of the same pipe and zone (so that a store rewrites none of their
// records' bytes); its surveys come with their readings and results.
QList<CopiedFile> copiedSet(const QString &kind)
{
    QList<CopiedFile> files;
    if (kind.startsWith(QLatin1String("index"))) {
        QList<RecordQ28> theirs;
        for (int n = 0; n <= 9; ++n) {
            RecordQ28 r = recordOf(n, QStringLiteral("02/03/2004"));
            r.sonda_usa = QStringLiteral("OTHER PC ") + QString::number(n);
            theirs << r;
        }
        files << CopiedFile{QStringLiteral("q28"), q28Of(theirs)};
    }
    if (kind == QLatin1String("index and surveys")) {
        for (int n = 6; n <= 9; ++n) {
            files << CopiedFile{baseName(n) + QStringLiteral(".c"), readingsOf(n, 'T')};
            files << CopiedFile{baseName(n) + QStringLiteral(".p"), QByteArray(60, char('p' + n))};
            files << CopiedFile{baseName(n) + QStringLiteral(".s"), QByteArray(60, char('s' + n))};
        }
    }
    if (kind == QLatin1String("readings in capitals"))
        files << CopiedFile{QStringLiteral("00000006.C"), readingsOf(6, 'T')};
    // Another PC's survey 6, calculated there, without its readings or its
    // record: a number its results or maxima bear is taken all the same,
    // or the new survey's graphs would show them as its own.
    if (kind == QLatin1String("results in capitals")) {
        files << CopiedFile{QStringLiteral("00000006.S"), QByteArray(60, 'S')};
        files << CopiedFile{QStringLiteral("00000006.P"), QByteArray(60, 'P')};
    }
    if (kind == QLatin1String("results"))
        files << CopiedFile{QStringLiteral("00000006.ds"), QByteArray(60, 'd')};
    if (kind == QLatin1String("maxima in capitals"))
        files << CopiedFile{QStringLiteral("00000006.MDP"), QByteArray("\"1.0\"\r\n")};
    if (kind == QLatin1String("maxima"))
        files << CopiedFile{QStringLiteral("00000006.ms"), QByteArray("\"0.0010\"\r\n")};
    return files;
}

// The pipe "Z"/"P" with this PC's surveys 0 to 4, their readings and
// records.
QString ourPipe(TestProgramFolder &folder)
{
    const QString pipe = folder.makePipe("Z", "P");
    QList<RecordQ28> ours;
    for (int n = 0; n <= 4; ++n) {
        ours << recordOf(n);
        writeFileAt(pipe + '/' + baseName(n) + ".c", readingsOf(n, 'O'));
    }
    writeFileAt(pipe + "/q28", q28Of(ours));
    return pipe;
}

QStringList baseNames(int from, int to)
{
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << baseName(n);
    return names;
}
} // namespace

class TestCopiedIn : public QObject {
    Q_OBJECT
private slots:
    void newMeasureAfterACopy_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("stick");
        QTest::addColumn<int>("next");           // worked by hand from what is copied
        QTest::addColumn<QStringList>("listed"); // the list once it is stored
        const QStringList surveys = baseNames(0, 10);
        const QStringList indexOnly = baseNames(0, 5) << baseName(10);
        const QStringList readings = baseNames(0, 7);
        // Survey 6 has no readings here: it is not listed.
        const QStringList besideResults = baseNames(0, 5) << baseName(7);
        for (const bool stick : {false, true}) {
            const char *on = stick ? ", on a stick" : "";
            QTest::addRow("index and surveys, between two New Measures%s", on)
                << "index and surveys" << "between" << stick << 10 << surveys;
            QTest::addRow("index and surveys, during the insert question%s", on)
                << "index and surveys" << "question" << stick << 10 << surveys;
            QTest::addRow("an index alone, between two New Measures%s", on)
                << "index alone" << "between" << stick << 10 << indexOnly;
            QTest::addRow("a lone 00000006.C, between two New Measures%s", on)
                << "readings in capitals" << "between" << stick << 7 << readings;
            QTest::addRow("a lone 00000006.C, during the insert question%s", on)
                << "readings in capitals" << "question" << stick << 7 << readings;
            for (const char *results : {"results in capitals", "results", "maxima in capitals", "maxima"}) {
                QTest::addRow("%s alone, between two New Measures%s", results, on)
                    << results << "between" << stick << 7 << besideResults;
                QTest::addRow("%s alone, during the insert question%s", results, on)
                    << results << "question" << stick << 7 << besideResults;
            }
        }
    }
    void newMeasureAfterACopy()
    {
        QFETCH(QString, copied);
        QFETCH(QString, when);
        QFETCH(bool, stick);
        QFETCH(int, next);
        QFETCH(QStringList, listed);
        TestProgramFolder folder(!stick);
        std::unique_ptr<StickDisk> disk;
        if (stick) {
            disk = std::make_unique<StickDisk>(folder.path());
            if (!disk->mounted())
                QSKIP("No exFAT file system can be mounted here.");
            for (const char *f : {"datiqlm", "ascii/Autostra", "ascii/Regione"})
                QVERIFY(QDir(folder.path()).mkpath(QLatin1String(f)));
        }
        const QString pipe = ourPipe(folder);

        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        FakeWindow dataWindow("dati_cam");
        // The first new measurement, 5, stored.
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.num_int->text(), QStringLiteral("5"));
        retype(w.num_lett, "3");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 5 ?");
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, 1);
        const QByteArray storedFirst = readFileAt(pipe + "/q28");

        const QList<CopiedFile> files = copiedSet(copied);
        const auto copy = [&]() {
            for (const CopiedFile &f : files)
                writeFileAt(pipe + '/' + f.name, f.bytes);
        };
        if (when == QLatin1String("between"))
            copy();
        // The number kept since the last store.
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.num_int->text(), QStringLiteral("6"));
        retype(w.sonda_usa, "NEW");
        retype(w.num_lett, "3");
        if (when == QLatin1String("question"))
            MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 6 ?", copy);
        const QString told = QStringLiteral("Measure 6 already exists !\n\n"
                                            "Nothing was stored: the new measure is now number %1.")
                                 .arg(next);
        MsgBoxSeam::answer(vb::vbOK, told);
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(MsgBoxSeam::shownTexts().last(), told);
        QCOMPARE(MsgBoxSeam::shown().last().style, int(vb::vbExclamation));

        // Nothing was stored or refreshed; the typed header waits under the
        // new number, and the list is the pipe as it now stands.
        QCOMPARE(dataWindow.opened, 1);
        QStringList names{"costanti", "q28"};
        for (int n = 0; n <= 5; ++n)
            names << baseName(n) + ".c";
        for (const CopiedFile &f : files)
            if (!names.contains(f.name))
                names << f.name;
        names.sort();
        QCOMPARE(QDir(pipe).entryList(QDir::Files, QDir::Name), names);
        const QByteArray index = readFileAt(pipe + "/q28");
        QCOMPARE(index, files.first().name == QLatin1String("q28") ? files.first().bytes : storedFirst);
        for (const CopiedFile &f : files)
            QCOMPARE(readFileAt(pipe + '/' + f.name), f.bytes);
        QCOMPARE(w.num_int->text(), QString::number(next));
        QCOMPARE(w.Misura->text(), baseName(next));
        QCOMPARE(w.sonda_usa->text(), QStringLiteral("NEW"));
        QVERIFY(prog().DatiModificati);
        QVERIFY(w.isNewMeasurement());
        QCOMPARE(w.state(), insdati::State::NewMeasurement);
        QVERIFY(listsLocked(w));
        QCOMPARE(entries(w.List3), ArchiveTree::measurementsIn(pipe));

        // Stored under the number the operator was shown.
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to insert measurement %1 ?").arg(next));
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, 2);
        QCOMPARE(readFileAt(pipe + "/q28"), index + serializeRecord(w.headerRecord()));
        QCOMPARE(readFileAt(pipe + '/' + baseName(next) + ".c"), QByteArray(60, '\0'));
        for (const CopiedFile &f : files)
            if (f.name != QLatin1String("q28"))
                QCOMPARE(readFileAt(pipe + '/' + f.name), f.bytes);
        for (int n = 0; n <= 4; ++n)
            QCOMPARE(readFileAt(pipe + '/' + baseName(n) + ".c"), readingsOf(n, 'O'));
        QCOMPARE(readFileAt(pipe + "/00000005.c"), QByteArray(60, '\0'));
        QCOMPARE(entries(w.List3), listed);
        QCOMPARE(entries(w.List3), ArchiveTree::measurementsIn(pipe));
        QCOMPARE(currentEntry(w.List3), baseName(next));
        QVERIFY(!prog().DatiModificati);
        QVERIFY(listsEnabled(w));
        QCOMPARE(leftoverNamesBelow(folder.path()), QStringList());
        QVERIFY(!QFileInfo::exists(pipe + "/q28.bak"));
        QLM_VERIFY_SEAMS();

        // The next "New Measure" goes on from there.
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.num_int->text(), QString::number(next + 1));
    }

    // A number typed for the new measurement is refused as the store would
    // refuse it: one that copied results or maxima bear is taken, though
    // neither its readings nor its record are there.
    void typedNumberOfCopiedResults_data()
    {
        QTest::addColumn<QString>("copied");
        for (const char *results : {"results in capitals", "results", "maxima in capitals", "maxima"})
            QTest::newRow(results) << results;
    }
    void typedNumberOfCopiedResults()
    {
        QFETCH(QString, copied);
        TestProgramFolder folder;
        const QString pipe = ourPipe(folder);
        const QList<CopiedFile> files = copiedSet(copied);
        for (const CopiedFile &f : files)
            writeFileAt(pipe + '/' + f.name, f.bytes);

        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.num_int->text(), QStringLiteral("7"));
        moveFocus(w.num_int);
        w.num_int->selectAll();
        QTest::keyClicks(w.num_int, "6");
        MsgBoxSeam::answer(vb::vbOK, "Measure 6 already exists !");
        moveFocus(w.sonda_usa);
        QCOMPARE(w.num_int->text(), QStringLiteral("7"));
        QCOMPARE(w.Misura->text(), baseName(7));
        for (const CopiedFile &f : files)
            QCOMPARE(readFileAt(pipe + '/' + f.name), f.bytes);
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestCopiedIn)
#include "tst_copiedin.moc"
