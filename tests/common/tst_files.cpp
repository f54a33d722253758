/*
 * Checks two file-name helpers against one program folder built for the whole test case:
 * EsisteFile, fed paths in which "%P" stands for that folder, and NomeFileValido, fed bare names.
 * initTestCase must run before any row is used, since the rows name the files and folders it
 * makes, and cleanupTestCase drops the folder at the end.
 */
#include "testmain.h"
#include "testsupport.h"

#include "common/files.h"

#include <QDir>
#include <QTest>
#include <memory>

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void esisteFile_data();
    void esisteFile();
    void nomeFileValido_data();
    void nomeFileValido();

private:
    // Held across all rows so every row sees the same files; dropped in cleanupTestCase.
    std::unique_ptr<TestProgramFolder> folder_;
};

void TestFiles::initTestCase()
{
    folder_ = std::make_unique<TestProgramFolder>(false);
    // Written in upper case so the lower-case row checks that the match ignores letter case.
    folder_->writeFile(QStringLiteral("REPORT.TXT"), "x");
    folder_->writeFile(QStringLiteral("readme"), "x");
    folder_->writeFile(QStringLiteral("a[1].txt"), "x");
    folder_->writeFile(QStringLiteral("sub/inner.txt"), "x");
    folder_->writeFile(QStringLiteral("sub/.hidden.txt"), "x");
    // Folders whose names look like file names or that hold nothing, for the rows that expect 0.
    QDir(folder_->path()).mkpath(QStringLiteral("folder.txt"));
    QDir(folder_->path()).mkpath(QStringLiteral("empty"));
}

void TestFiles::cleanupTestCase()
{
    folder_.reset();
}

// Result 1 where a matching file is found; 0 where the name is a folder, hidden or unmatched; 2
// for an empty or blank path or a folder that is not there.
void TestFiles::esisteFile_data()
{
    // "%P" stands for the test's program folder.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");

    QTest::newRow("empty") << "" << 2;
    QTest::newRow("blanks") << "    " << 2;
    QTest::newRow("file") << "%P/REPORT.TXT" << 1;
    QTest::newRow("file, other letter case") << "%P/report.txt" << 1;
    QTest::newRow("file without extension") << "%P/readme" << 1;
    QTest::newRow("folder") << "%P/sub" << 0;
    QTest::newRow("folder named like a file") << "%P/folder.txt" << 0;
    QTest::newRow("missing file") << "%P/missing.txt" << 0;
    QTest::newRow("hidden file") << "%P/sub/.hidden.txt" << 0;
    QTest::newRow("star") << "%P/*.TXT" << 1;
    QTest::newRow("question mark") << "%P/REP?RT.*" << 1;
    QTest::newRow("star, no match") << "%P/*.xyz" << 0;
    QTest::newRow("star dot star") << "%P/sub/*.*" << 1;
    QTest::newRow("dot star matches no extension") << "%P/readme.*" << 1;
    QTest::newRow("star in empty folder") << "%P/empty/*.*" << 0;
    QTest::newRow("brackets are plain characters") << "%P/a[1].txt" << 1;
    QTest::newRow("brackets are no character set") << "%P/a1.txt" << 0;
    QTest::newRow("backslash separators") << "%P\\sub\\inner.txt" << 1;
    QTest::newRow("folder of other letter case") << "%P/SUB/INNER.TXT" << 1;
    QTest::newRow("missing folder") << "%P/nofolder/x.txt" << 2;
}

void TestFiles::esisteFile()
{
    QFETCH(QString, path);
    QFETCH(int, result);
    // Replaced only at run time, because the folder's path is known only after initTestCase.
    path.replace(QStringLiteral("%P"), folder_->path());
    QCOMPARE(EsisteFile(path), result);
}

// The rows accept one dot with one to eight characters before it and one to three after, and no
// blank; "ABCDEFGHI.T" fails because nine come before the dot.
void TestFiles::nomeFileValido_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");

    QTest::newRow("REPORT.TXT") << "REPORT.TXT" << true;
    QTest::newRow("A.B") << "A.B" << true;
    QTest::newRow("ABCDEFGH.TXT") << "ABCDEFGH.TXT" << true;
    QTest::newRow("A.B.C only the first dot counts") << "A.B.C" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no dot") << "REPORT" << false;
    QTest::newRow("nothing before dot") << ".TXT" << false;
    QTest::newRow("nothing after dot") << "A." << false;
    QTest::newRow("blank") << "A B.TXT" << false;
    QTest::newRow("dot at position 10") << "ABCDEFGHI.T" << false;
    QTest::newRow("four after dot") << "A.TXTX" << false;
    QTest::newRow("13 characters") << "ABCDEFGH.TXTX" << false;
}

void TestFiles::nomeFileValido()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(NomeFileValido(name), valid);
}

QLM_REGISTER_TEST(TestFiles)
#include "tst_files.moc"
