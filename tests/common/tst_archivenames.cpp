// The names of part files and journals: no name the operator can type is
// one, and a Linux file system and a USB stick's (FAT32, exFAT) take them
// all. And the names the program writes, by which what its writes left is
// known.
#include "testmain.h"

#include "common/archivenames.h"
#include "common/fileseam.h"
#include "common/files.h"
#include "common/settingsstore.h"
#include "common/writtennames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(WrittenFolder)

class TestArchiveNames : public QObject {
    Q_OBJECT
private slots:
    // The files the program writes, in the archive and beside it.
    void madeNamesAreRefusedForTypedNames_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"q28", "costanti", "00000001.c", "00000001.mdp", "temp.txt",
                                 "int.txt", "REPORT.TXT", "A.B", "P1", "Zona con spazi",
                                 "Tabella_2.pdf", "Varnok-1a2b3c.ini"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void madeNamesAreRefusedForTypedNames()
    {
        QFETCH(QString, name);
        const QString part = partFileName(name);
        const QString journal = journalFileName(name);
        for (const QString &made : {part, journal, partFileName(journal)}) {
            QVERIFY2(!isValidArchiveName(made), qPrintable(made));
            QVERIFY2(!NomeFileValido(made), qPrintable(made));
        }
        QString target;
        QVERIFY(isPartFileName(part, &target));
        QCOMPARE(target, name);
        QVERIFY(isPartFileName(partFileName(journal), &target));
        QCOMPARE(target, journal);
        QVERIFY(isJournalFileName(journal));
        QVERIFY(!isJournalFileName(part));
        QVERIFY(!isPartFileName(journal));
        QCOMPARE(partFilePath(QStringLiteral("/some/folder/") + name),
                 QStringLiteral("/some/folder/") + part);

        // A Linux file system takes them, as made and listed back.
        QTemporaryDir dir;
        for (const QString &made : {part, journal, partFileName(journal)}) {
            QFile f(dir.filePath(made));
            QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(made));
        }
        QVERIFY(QDir(dir.path()).mkdir(partFileName(name + QStringLiteral("dir"))));
        QStringList listed = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QStringList made{part, journal, partFileName(journal), partFileName(name + "dir")};
        listed.sort();
        made.sort();
        QCOMPARE(listed, made);

        // So does a folder with a stick's name rules.
        SafeWriteSeam::fatNames(true);
        for (const QString &m : made)
            for (const auto step : {SafeWriteSeam::Step::Open, SafeWriteSeam::Step::Rename,
                                    SafeWriteSeam::Step::MakeFolder})
                QVERIFY2(fileSeamNameCheck(step, dir.filePath(m)) == 0, qPrintable(m));
        SafeWriteSeam::reset();
    }

    // The marks are refused in every letter case (a stick keeps no case
    // apart), at the end of a name only.
    void typedNamesEndingInAMarkAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("part") << "S1~part" << false;
        QTest::newRow("PART") << "S1~PART" << false;
        QTest::newRow("Commit") << "S1~Commit" << false;
        QTest::newRow("journal") << "00000001~commit" << false;
        QTest::newRow("mark alone") << "~part" << false;
        QTest::newRow("partial") << "S1~partial" << true;
        QTest::newRow("inside") << "S1~part.old" << true;
        QTest::newRow("tilde") << "Zona~1" << true;
        QTest::newRow("no tilde") << "S1part" << true;
    }
    void typedNamesEndingInAMarkAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(isValidArchiveName(name), valid);
        QCOMPARE(endsWithLeftoverMark(name), !valid);
    }

    // What the version before this one wrote, under its ":" marks, is known
    // for what it was; a name mixing the two marks is no name of either.
    void namesOfTheVersionBefore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");   // of a part file; empty for none
        QTest::addColumn<bool>("journal");
        QTest::addColumn<bool>("earlier");
        QTest::newRow("part") << "q28:part" << "q28" << false << true;
        QTest::newRow("journal") << "00000001:commit" << "" << true << true;
        QTest::newRow("journal's part") << "00000001:commit:part" << "00000001:commit" << false
                                        << true;
        QTest::newRow("pipe being made") << "P1:part" << "P1" << false << true;
        QTest::newRow("now") << "q28~part" << "q28" << false << false;
        QTest::newRow("journal now") << "00000001~commit" << "" << true << false;
        QTest::newRow("journal's part now") << "00000001~commit~part" << "00000001~commit"
                                            << false << false;
        QTest::newRow("mixed") << "00000001~commit:part" << "" << false << false;
        QTest::newRow("mixed the other way") << "00000001:commit~part" << "" << false << false;
    }
    void namesOfTheVersionBefore()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(bool, journal);
        QFETCH(bool, earlier);
        QString found;
        LeftoverMark mark = LeftoverMark::Current;
        QCOMPARE(isPartFileName(name, &found, &mark), !target.isEmpty());
        QCOMPARE(found, target);
        LeftoverMark journalMark = LeftoverMark::Current;
        QCOMPARE(isJournalFileName(name, &journalMark), journal);
        if (!target.isEmpty())
            QCOMPARE(mark == LeftoverMark::Earlier, earlier);
        if (journal)
            QCOMPARE(journalMark == LeftoverMark::Earlier, earlier);
        if (!target.isEmpty())
            QCOMPARE(partFileName(target, mark), name);
    }

    // Names an operator may have given a file, names an old archive may
    // hold and names earlier versions of the program left: none is taken
    // for the program's own.
    void otherNamesAreNotTheProgramsOwn_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name :
             {"q28.new", "P1.new", "00000001.commit", "00000001.s.old", "q28.bak", "q28.aB3xY9",
              "temp.txt.new", "REPORT.TXT.new", ".report.pdf.Ab12Cd.pdf", "notes.part",
              "a:b", ":part", ":commit", "a:partial", "a:PART", "a:Commit", "a:part ", "..:part",
              ".:commit", "a\\b:part", "x/y:part", "a:b:commit", " :part", "~part", "~commit",
              "a~partial", "a~PART", "a~Part", "a~Commit", "a~part ", "a~part.txt", "..~part",
              "a~commit~commit", "x~part~part", "a/b~part", " ~commit", "a~ part"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void otherNamesAreNotTheProgramsOwn()
    {
        QFETCH(QString, name);
        QString target = QStringLiteral("untouched");
        QVERIFY(!isPartFileName(name, &target));
        QCOMPARE(target, QStringLiteral("untouched"));
        QVERIFY(!isJournalFileName(name));
    }

    // The names the program writes, by folder: what its writes cut short
    // leave is known by them, and no other name is taken for one.
    void namesTheProgramWrites_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<WrittenFolder>("folder");
        QTest::addColumn<bool>("written");
        const auto rows = [](WrittenFolder folder, bool written,
                             std::initializer_list<const char *> names) {
            static const char *const where[] = {"pipe", "zone", "data root", "program folder",
                                                "settings folder", "other folder"};
            for (const char *name : names)
                QTest::addRow("%s: %s%s", where[int(folder)], written ? "" : "not ", name)
                    << QString::fromUtf8(name) << folder << written;
        };
        rows(WrittenFolder::Archive, true,
             {"q28", "Q28", "q28.bak", "Q28.BAK", "costanti", "00000001.c", "00000001.p",
              "00000001.s", "00000001.dp", "00000001.ds", "00000001.ms", "00000001.mds",
              "00000001.MDP", "00032767.bak", "00000001~commit", "00000001:commit"});
        rows(WrittenFolder::Archive, false,
             {"temp.txt", "int.txt", "notes.txt", "0000001.c", "000000001.c", "0000000a.c",
              "00000001.x", "00000001", "00000001.c.old", "q28.old", "P~commit", "x.pdf",
              "x.pdf.drawing", "Varnok_QLM.INI-0123456789ab.ini"});
        // What a report is written through, which the operator may put in
        // any folder; and nothing else in a zone, the data root or an
        // export folder.
        for (const WrittenFolder folder :
             {WrittenFolder::Archive, WrittenFolder::Zone, WrittenFolder::Data,
              WrittenFolder::Program, WrittenFolder::Other})
            rows(folder, true, {"REP.TXT.report", "r.c.REPORT"});
        for (const WrittenFolder folder :
             {WrittenFolder::Zone, WrittenFolder::Data, WrittenFolder::Other})
            rows(folder, false,
                 {"q28", "q28.bak", "costanti", "00000001.c", "00000001.bak", "00000001~commit",
                  "int.txt", "temp.txt", "x.pdf", "x.pdf.drawing",
                  "Varnok_QLM.INI-0123456789ab.ini", "notes.report", "REPORT.TXT"});
        rows(WrittenFolder::Program, true,
             {"int.txt", "INT.TXT", "temp.txt", "TEMP.TXT", "Zona1_Tubo1_Polar.pdf",
              "Zona con spazi_T 1_00000001.c_2.pdf", "Tabella.PDF",
              "Zona1_Tubo1_Polar.pdf.drawing", "printed.drawing"});
        rows(WrittenFolder::Program, false,
             {"notes.txt", "REPORT.TXT", "q28", ".pdf", ".drawing", "x.pdf.old", "a:b.pdf",
              "x.pdf~part.drawing", "temp.txt.bak", "q28.bak", "costanti", "00000001.c",
              "00000001.bak", "00000001~commit", "Varnok_QLM.INI-0123456789ab.ini"});
        rows(WrittenFolder::Settings, true,
             {"Varnok_QLM.INI-0123456789ab.ini", "Varnok_QLM.INI-0123456789ab.ini.edit"});
        rows(WrittenFolder::Settings, false,
             {"notes.ini", "Varnok_QLM.INI-0123456789a.ini", "Varnok_QLM.INI-0123456789ab.ini.bak",
              "Varnok_QLM.INI-0123456789ab.ini.edit.lock", "-0123456789ab.ini", "q28", "int.txt",
              "x.pdf", "00000001.c",
              // The hash in capitals, which the store never writes.
              "Varnok_QLM.INI-0123456789AB.ini", "Varnok_QLM.INI-0123456789aB.ini.edit"});
        // The settings store's own names, whatever the program folder.
        for (const char *app : {"/home/geo/Varnok\\QLM.INI", "/media/ANNA/Società Rossi\\QLM.INI",
                                "/\\QLM.INI", "/srv/a b/c.d/Varnok 2\\QLM.INI"}) {
            const QString file =
                QFileInfo(SettingsStore::fileFor(QString::fromUtf8(app))).fileName();
            QTest::addRow("settings of %s", app) << file << WrittenFolder::Settings << true;
            QTest::addRow("settings of %s, edited", app)
                << file + QStringLiteral(".edit") << WrittenFolder::Settings << true;
        }
    }
    void namesTheProgramWrites()
    {
        QFETCH(QString, name);
        QFETCH(WrittenFolder, folder);
        QFETCH(bool, written);
        QCOMPARE(isWrittenName(folder, name), written);
        // Each is a name the archive takes, so its part file is known by its mark.
        if (written && !name.endsWith(QLatin1String("commit")))
            QVERIFY(isValidArchiveName(name));
    }
};

QLM_REGISTER_TEST(TestArchiveNames)
#include "tst_archivenames.moc"
