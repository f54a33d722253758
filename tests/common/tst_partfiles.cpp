// The names of part files and journals: no name the operator can type or
// an old archive can hold is one, and a Linux file system takes them all.
#include "testmain.h"

#include "common/files.h"
#include "common/folderlisting.h"
#include "common/partfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPartFiles : public QObject {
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
              ".:commit", "a\\b:part", "x/y:part", "a:b:commit", " :part"})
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
};

QLM_REGISTER_TEST(TestPartFiles)
#include "tst_partfiles.moc"
