// The error number the operator is shown for each errno value a file-system
// call can fail with: one table, written by hand, of what each kind of call
// means by it (a missing entry is a missing file to an open for reading and
// a missing folder to the other calls; a file that cannot be made in a
// folder that is there is an access failure unless the disk is full …),
// checked through every reader and writer of the program that makes such a
// call, the failure made by the test seam or by the file system itself.
#include "testmain.h"
#include "testsupport.h"

#include "common/archivenames.h"
#include "common/errors.h"
#include "common/fileseam.h"
#include "common/fixedrecordfile.h"
#include "common/folderlisting.h"
#include "common/readfile.h"
#include "common/safewrite.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <functional>

using Step = SafeWriteSeam::Step;

namespace {

// The kinds of call whose failures the operator is told of in numbers of
// their own; a column of the table each.
enum Column {
    AnyOther,     // a read, a write, a rename, a removal, an access test …
    OpenToRead,   // the open of an existing file, its folder there
    OpenNoFolder, // the same, its folder missing
    OpenFolder,   // the open of a folder to list it
    MakeFile,     // the open that makes a new file, its folder there
    MakeFolder,
    RemoveFolder,
    Columns
};

struct Row {
    const char *name;
    int err;
    int number[Columns];
};

// Worked by hand: 53 file not found, 57 device I/O error, 58 file already
// exists, 61 disk full, 70 permission denied, 75 path/file access error,
// 76 path not found.
const Row kTable[] = {
    //                       other  read  nofld  list  mkfile mkdir rmdir
    {"ENOENT", ENOENT,       {76,   53,   76,    76,   75,    76,   76}},
    {"ENOTDIR", ENOTDIR,     {75,   76,   76,    76,   75,    75,   75}},
    {"EISDIR", EISDIR,       {75,   75,   75,    75,   75,    75,   75}},
    {"EACCES", EACCES,       {70,   70,   70,    70,   75,    70,   70}},
    {"EPERM", EPERM,         {70,   70,   70,    70,   75,    70,   70}},
    {"EROFS", EROFS,         {70,   70,   70,    70,   75,    70,   70}},
    {"ENOSPC", ENOSPC,       {61,   61,   61,    61,   61,    61,   61}},
    {"EDQUOT", EDQUOT,       {61,   61,   61,    61,   61,    61,   61}},
    {"EIO", EIO,             {57,   57,   57,    57,   75,    57,   57}},
    {"EEXIST", EEXIST,       {58,   58,   58,    58,   75,    75,   75}},
    {"ENOTEMPTY", ENOTEMPTY, {75,   75,   75,    75,   75,    75,   75}},
    {"ELOOP", ELOOP,         {75,   75,   75,    75,   75,    75,   75}},
    {"ENAMETOOLONG", ENAMETOOLONG, {75, 75, 75,  75,   75,    75,   75}},
    {"EMFILE", EMFILE,       {75,   75,   75,    75,   75,    75,   75}},
    {"ENFILE", ENFILE,       {75,   75,   75,    75,   75,    75,   75}},
    {"EXDEV", EXDEV,         {75,   75,   75,    75,   75,    75,   75}},
    {"EBUSY", EBUSY,         {75,   75,   75,    75,   75,    75,   75}},
    {"EINVAL", EINVAL,       {75,   75,   75,    75,   75,    75,   75}},
    {"EFBIG", EFBIG,         {75,   75,   75,    75,   75,    75,   75}},
    {"ECANCELED", ECANCELED, {75,   75,   75,    75,   75,    75,   75}},
    // A call that failed without an errno value has failed all the same.
    {"none", 0,              {75,   75,   75,    75,   75,    75,   75}},
};

// A folder of the test with one file "f" and one empty folder "sub": a
// caller's call is made on them (or on names in it), and gives its number.
struct Caller {
    const char *name;
    Step step;
    Column column;
    std::function<int(const QTemporaryDir &dir)> call;
    const char *followed = nullptr; // the file whose reads alone are steps
};

QString in(const QTemporaryDir &dir, const char *name)
{
    return dir.filePath(QString::fromLatin1(name));
}

const char *const kJournal = "00000001~commit";

QList<Caller> callers()
{
    return {
        {"whole file, its open", Step::OpenToRead, OpenToRead,
         [](const QTemporaryDir &d) {
             QByteArray b;
             return readWholeFile(in(d, "f"), b);
         }},
        {"whole file, a read", Step::Read, AnyOther,
         [](const QTemporaryDir &d) {
             QByteArray b;
             return readWholeFile(in(d, "f"), b);
         }},
        {"one record, its open", Step::OpenToRead, OpenToRead,
         [](const QTemporaryDir &d) {
             QByteArray b;
             return readRecordAt(in(d, "f"), 1, 4, b);
         }},
        {"one record, a read", Step::Read, AnyOther,
         [](const QTemporaryDir &d) {
             QByteArray b;
             return readRecordAt(in(d, "f"), 1, 4, b);
         }},
        {"folder listing", Step::List, OpenFolder,
         [](const QTemporaryDir &d) { return FolderListing(d.path()).error(); }},
        {"safe write, the part file's making", Step::Open, MakeFile,
         [](const QTemporaryDir &d) { return writeFileSafely(in(d, "f"), "new"); }},
        {"safe write, a write", Step::Write, AnyOther,
         [](const QTemporaryDir &d) { return writeFileSafely(in(d, "f"), "new"); }},
        {"safe write, the close", Step::Close, AnyOther,
         [](const QTemporaryDir &d) { return writeFileSafely(in(d, "f"), "new"); }},
        {"safe write, the rename", Step::Rename, AnyOther,
         [](const QTemporaryDir &d) { return writeFileSafely(in(d, "f"), "new"); }},
        {"removal", Step::Remove, AnyOther,
         [](const QTemporaryDir &d) { return removeFile(in(d, "f")); }},
        {"folder check", Step::Access, AnyOther,
         [](const QTemporaryDir &d) { return checkFolderTakesFiles(d.path()); }},
        {"new folder", Step::MakeFolder, MakeFolder,
         [](const QTemporaryDir &d) { return makeFolder(in(d, "new")); }},
        {"folder removal", Step::RemoveFolder, RemoveFolder,
         [](const QTemporaryDir &d) { return removeFolder(in(d, "sub")); }},
        {"journal, its open", Step::OpenToRead, OpenToRead,
         [](const QTemporaryDir &d) { return finishGroupWrite(in(d, kJournal)); }, kJournal},
        {"journal, a read", Step::Read, AnyOther,
         [](const QTemporaryDir &d) { return finishGroupWrite(in(d, kJournal)); }, kJournal},
    };
}

void makeFolderOfTheTest(const QTemporaryDir &dir)
{
    writeFileAt(in(dir, "f"), "0123456789");
    writeFileAt(in(dir, kJournal), "committed files\r\nf\r\n");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
}

} // namespace

class TestErrorNumbers : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SafeWriteSeam::reset(); }

    void theOneMapping_data();
    void theOneMapping();
    void throughEveryCaller_data();
    void throughEveryCaller();
    void realFailures_data();
    void realFailures();
};

// The mapping itself, each errno value for each kind of call.
void TestErrorNumbers::theOneMapping_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("number");
    const char *const names[Columns] = {"other call",  "open to read", "open to read, no folder",
                                        "open folder", "make file",    "make folder",
                                        "remove folder"};
    for (const Row &row : kTable)
        for (int c = 0; c < Columns; ++c)
            QTest::addRow("%s: %s", names[c], row.name) << row.err << c << row.number[c];
}

void TestErrorNumbers::theOneMapping()
{
    QFETCH(int, err);
    QFETCH(int, column);
    QFETCH(int, number);
    QTemporaryDir dir;
    const FileCall calls[Columns] = {FileCall::Other,      FileCall::OpenToRead,
                                     FileCall::OpenToRead, FileCall::OpenFolder,
                                     FileCall::MakeFile,   FileCall::MakeFolder,
                                     FileCall::RemoveFolder};
    const QString path = dir.filePath(column == OpenNoFolder ? QStringLiteral("none/x")
                                                             : QStringLiteral("x"));
    QCOMPARE(errorFromErrno(err, calls[column], path), number);
}

// Each caller's call failing (the seam) with each errno value: the number
// of its column, and nothing on disk changed.
void TestErrorNumbers::throughEveryCaller_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number");
    const QList<Caller> all = callers();
    for (int c = 0; c < all.size(); ++c)
        for (const Row &row : kTable)
            if (row.err != 0) // no fault of the seam gives it
                QTest::addRow("%s: %s", all.at(c).name, row.name)
                << c << row.err << row.number[all.at(c).column];
}

void TestErrorNumbers::throughEveryCaller()
{
    QFETCH(int, caller);
    QFETCH(int, err);
    QFETCH(int, number);
    const Caller c = callers().at(caller);
    QTemporaryDir dir;
    makeFolderOfTheTest(dir);
    if (c.followed)
        SafeWriteSeam::readsOf(in(dir, c.followed));
    SafeWriteSeam::failAt(c.step, err);
    QCOMPARE(c.call(dir), number);
    QCOMPARE(SafeWriteSeam::count(c.step), 1);
    SafeWriteSeam::reset();
    QCOMPARE(readFileAt(in(dir, "f")), QByteArray("0123456789"));
    QCOMPARE(readFileAt(in(dir, kJournal)), QByteArray("committed files\r\nf\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QString::fromLatin1(kJournal), "f", "sub"}));
}

// The same failures made by the file system itself, where a test can make
// them: each call on a name of the folder of the test ("f" a file, "sub"
// an empty folder, "full" a folder that holds a file, "loop" a link to
// itself), with the errno value the system gives and its number.
void TestErrorNumbers::realFailures_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("number");
    const QString tooLong(300, QLatin1Char('n'));
    struct {
        const char *call;
        QString name;
        QString other;
        int number;
    } rows[] = {
        // open(2) to read: ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG; a folder
        // opens, and is no file to read.
        {"read", "none", {}, 53},
        {"read", "none/x", {}, 76},
        {"read", "f/x", {}, 76},
        {"read", "loop", {}, 75},
        {"read", tooLong, {}, 75},
        {"read", "sub", {}, 75},
        // opendir(3): ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG.
        {"list", "none", {}, 76},
        {"list", "f", {}, 76},
        {"list", "f/x", {}, 76},
        {"list", "loop", {}, 75},
        {"list", tooLong, {}, 75},
        // mkdir(2): EEXIST (a folder or a file), ENOENT, ENOTDIR.
        {"mkdir", "sub", {}, 75},
        {"mkdir", "f", {}, 75},
        {"mkdir", "none/x", {}, 76},
        {"mkdir", "f/x", {}, 75},
        // rmdir(2): ENOTEMPTY, ENOENT, ENOTDIR.
        {"rmdir", "full", {}, 75},
        {"rmdir", "none", {}, 76},
        {"rmdir", "f", {}, 75},
        // rename(2): ENOENT, ENOTDIR (a folder over a file), EISDIR (a
        // file over a folder), ENOTEMPTY (a folder over a folder that holds
        // a file).
        {"rename", "none", "g", 76},
        {"rename", "sub", "f", 75},
        {"rename", "f", "full", 75},
        {"rename", "sub", "full", 75},
        // unlink(2): a missing file is no error; ENOTDIR, EISDIR.
        {"remove", "none", {}, 0},
        {"remove", "f/x", {}, 75},
        {"remove", "sub", {}, 75},
        // A safe write: its folder missing (before any call), a folder in
        // the file's place.
        {"write", "none/x", {}, 76},
        {"write", "f/x", {}, 76},
        {"write", "sub", {}, 75},
    };
    for (const auto &r : rows)
        QTest::addRow("%s %s%s%s", r.call, qPrintable(r.name.left(12)),
                      r.other.isEmpty() ? "" : " to ", qPrintable(r.other))
            << QString::fromLatin1(r.call) << r.name << r.other << r.number;
}

void TestErrorNumbers::realFailures()
{
    QFETCH(QString, call);
    QFETCH(QString, name);
    QFETCH(QString, other);
    QFETCH(int, number);
    QTemporaryDir dir;
    makeFolderOfTheTest(dir);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("full")));
    writeFileAt(dir.filePath(QStringLiteral("full/x")), "x");
    QVERIFY(QFile::link(QStringLiteral("loop"), dir.filePath(QStringLiteral("loop"))));
    const QString path = dir.filePath(name);
    int got = -1;
    QByteArray bytes;
    if (call == QLatin1String("read"))
        got = readWholeFile(path, bytes);
    else if (call == QLatin1String("list"))
        got = FolderListing(path).error();
    else if (call == QLatin1String("mkdir"))
        got = makeFolder(path);
    else if (call == QLatin1String("rmdir"))
        got = removeFolder(path);
    else if (call == QLatin1String("rename"))
        got = renameFile(path, dir.filePath(other));
    else if (call == QLatin1String("remove"))
        got = removeFile(path);
    else if (call == QLatin1String("write"))
        got = writeFileSafely(path, "new");
    QCOMPARE(got, number);
    QCOMPARE(readFileAt(in(dir, "f")), QByteArray("0123456789"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                        | QDir::System),
             (QStringList{QString::fromLatin1(kJournal), "f", "full", "loop", "sub"}));
}

QLM_REGISTER_TEST(TestErrorNumbers)
#include "tst_errornumbers.moc"
