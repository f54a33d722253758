#include "testmain.h"
#include "testsupport.h"

#include "common/settingsstore.h"
#include "common/writtennames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void settingsMissing();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void settingsSeparate();
    void settingsHandWritten();
    void settingsFileMadeByHand();
    void settingsFileNames_data();
    void settingsFileNames();
    void settingsWriteFailure();
    void interruptedSaveIsClearedForItsFolderOnly();
};

void TestSettingsStore::settingsMissing()
{
    TestProgramFolder folder(false);
    const QString app = folder.path() + QStringLiteral("\\QLM.INI");
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", "1"), QStringLiteral("1"));
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", QString()), QString());
    QVERIFY(!QFileInfo::exists(SettingsStore::fileFor(app)));
    QVERIFY(SettingsStore::fileFor(app).startsWith(SettingsStore::root() + '/'));
    QCOMPARE(SettingsStore::root(), folder.file(QStringLiteral(".settings")));
}

void TestSettingsStore::settingsRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("commas") << "9600,N,8,1";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks kept") << "  a b  ";
    QTest::newRow("INI punctuation") << "a;b=c [d] #e \"f\" \\g";
    QTest::newRow("accents") << QString::fromUtf8("Società €");
    QTest::newRow("digits") << "007";
}

void TestSettingsStore::settingsRoundTrip()
{
    QFETCH(QString, value);
    TestProgramFolder folder(false);
    const QString app = folder.path() + QStringLiteral("\\QLM.INI");
    QCOMPARE(SettingsStore::save(app, "Seriale", "Settings", value), 0);
    QVERIFY(QFileInfo::exists(SettingsStore::fileFor(app)));
    QCOMPARE(SettingsStore::get(app, "Seriale", "Settings", "default"), value);
    // Another key of the same section, and the same key in another
    // section, are still missing.
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", "1"), QStringLiteral("1"));
    QCOMPARE(SettingsStore::get(app, "Letture", "Settings", "x"), QStringLiteral("x"));
}

void TestSettingsStore::settingsSeparate()
{
    TestProgramFolder folder(false);
    const QString a = QStringLiteral("/opt/qlm\\QLM.INI");
    const QString b = QStringLiteral("/home/op/qlm\\QLM.INI");
    QVERIFY(SettingsStore::fileFor(a) != SettingsStore::fileFor(b));
    QCOMPARE(SettingsStore::save(a, "Seriale", "Porta", "2"), 0);
    QCOMPARE(SettingsStore::save(b, "Seriale", "Porta", "3"), 0);
    QCOMPARE(SettingsStore::get(a, "Seriale", "Porta", "1"), QStringLiteral("2"));
    QCOMPARE(SettingsStore::get(b, "Seriale", "Porta", "1"), QStringLiteral("3"));
    QCOMPARE(SettingsStore::get(QStringLiteral("/other\\QLM.INI"), "Seriale", "Porta", "1"),
             QStringLiteral("1"));
}

void TestSettingsStore::settingsHandWritten()
{
    // An entry typed into the store's file by hand, without quotes.
    TestProgramFolder folder(false);
    const QString app = folder.path() + QStringLiteral("\\QLM.INI");
    QCOMPARE(SettingsStore::save(app, "Seriale", "Porta", "1"), 0);
    QFile f(SettingsStore::fileFor(app));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Seriale]\nPorta=2\nSettings=19200,E,7,1\n\n[Letture]\nSIA=3\n");
    f.close();
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", "1"), QStringLiteral("2"));
    QCOMPARE(SettingsStore::get(app, "Seriale", "Settings", QString()), QStringLiteral("19200,E,7,1"));
    QCOMPARE(SettingsStore::get(app, "Letture", "SIA", "0"), QStringLiteral("3"));
}

void TestSettingsStore::settingsFileMadeByHand()
{
    // A port the list does not offer, written by hand into a file the
    // program never saved, under the name the README tells how to work
    // out: the folder's last name, "_QLM.INI-" and the first 12 digits of
    // `printf '%s' '/home/anna/Varnok\QLM.INI' | sha1sum`.
    TestProgramFolder folder(false);
    const QString app = QStringLiteral("/home/anna/Varnok\\QLM.INI");
    const QString file = SettingsStore::root() + QStringLiteral("/Varnok_QLM.INI-3c968bd358ec.ini");
    QCOMPARE(SettingsStore::fileFor(app), file);
    QVERIFY(QDir().mkpath(SettingsStore::root()));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Seriale]\nPorta=/dev/ttyACM0\n");
    f.close();
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", "1"), QStringLiteral("/dev/ttyACM0"));
    QCOMPARE(SettingsStore::get(app, "Seriale", "Settings", "9600,N,8,1"), QStringLiteral("9600,N,8,1"));
}

// The store's file of a program folder, as the README tells how to work it
// out: the last two names of the application name, each character other
// than a letter, a digit, ".", "_" and "-" an "_" (one for a character
// outside the first 65,536 too), then "-" and the first 12 digits of
// `printf '%s' '<application name>' | sha1sum`. A store file saved by an
// earlier version keeps its name; the names a save leaves beside it are
// the program's in the store's folder, and another folder's are not.
void TestSettingsStore::settingsFileNames_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << QStringLiteral("/home/anna/Varnok\\QLM.INI")
                           << QStringLiteral("Varnok_QLM.INI-3c968bd358ec.ini");
    QTest::newRow("blank") << QStringLiteral("/home/geo/Varnok 2\\QLM.INI")
                           << QStringLiteral("Varnok_2_QLM.INI-dc7da6ccfdc5.ini");
    QTest::newRow("accent") << QStringLiteral("/srv/Citt\u00e0\\QLM.INI")
                            << QStringLiteral("Citt__QLM.INI-9d1db7d30d28.ini");
    QTest::newRow("beyond 16 bits") << QString::fromUtf8("/data/\xf0\x9f\x93\x81 Sito\\QLM.INI")
                                    << QStringLiteral("__Sito_QLM.INI-ad5386bd0dcc.ini");
    QTest::newRow("windows path") << QStringLiteral("C:\\Programmi\\Varnok\\QLM.INI")
                                  << QStringLiteral("Varnok_QLM.INI-2facbd38602a.ini");
}

void TestSettingsStore::settingsFileNames()
{
    QFETCH(QString, app);
    QFETCH(QString, file);
    TestProgramFolder folder(false);
    QCOMPARE(SettingsStore::fileFor(app), SettingsStore::root() + QLatin1Char('/') + file);
    QVERIFY(isWrittenName(WrittenFolder::Settings, file));
    QVERIFY(isWrittenName(WrittenFolder::Settings, file + QLatin1String(".edit")));
    QVERIFY(!isWrittenName(WrittenFolder::Program, file));
    const QString stem = file.chopped(4);
    const QString other = settingsFileStem(QStringLiteral("/home/anna/Varnok 3\\QLM.INI"));
    for (const char *left : {"~part", ".edit", ".edit~part", ".edit.lock", ".edit.Ab12cD"}) {
        QVERIFY2(isLeftBySettingsSave(stem, file + QLatin1String(left)), left);
        QVERIFY2(!isLeftBySettingsSave(other, file + QLatin1String(left)), left);
    }
    QVERIFY(!isLeftBySettingsSave(stem, file));
}

void TestSettingsStore::settingsWriteFailure()
{
    TestProgramFolder folder(false);
    folder.writeFile(QStringLiteral("blocked"), "x");
    SettingsStore::setRoot(folder.file(QStringLiteral("blocked/settings")));
    QVERIFY(SettingsStore::save(QStringLiteral("/p\\QLM.INI"), "Seriale", "Porta", "2") != 0);
    QCOMPARE(SettingsStore::get(QStringLiteral("/p\\QLM.INI"), "Seriale", "Porta", "1"),
             QStringLiteral("1"));
    QCOMPARE(folder.readFile(QStringLiteral("blocked")), QByteArray("x"));
}

// What a save cut short left beside a program folder's settings file (its
// part file, the copy it was edited in with that copy's part file, and the
// lock and new content QSettings leaves when it is cut short; the ":part"
// of the version before) is cleared for that program folder. What another
// program folder's save left is that program's, and the operator's files
// stay.
void TestSettingsStore::interruptedSaveIsClearedForItsFolderOnly()
{
    TestProgramFolder folder(false);
    const QString app = folder.path() + QStringLiteral("\\QLM.INI");
    const QString other = QStringLiteral("/home/geo/Varnok 2\\QLM.INI");
    QCOMPARE(SettingsStore::save(app, "Seriale", "Porta", "2"), 0);
    QCOMPARE(SettingsStore::save(other, "Seriale", "Porta", "3"), 0);
    const QString mine = QFileInfo(SettingsStore::fileFor(app)).fileName();
    const QString theirs = QFileInfo(SettingsStore::fileFor(other)).fileName();
    const QByteArray saved = readFileAt(SettingsStore::fileFor(app));
    auto plant = [](const QString &file) {
        const QString at = SettingsStore::root() + QLatin1Char('/') + file;
        for (const char *tail : {"~part", ":part", ".edit", ".edit~part", ".edit:part", ".edit.lock",
                                 ".edit.Xy12Ab"})
            writeFileAt(at + QLatin1String(tail), "[Seriale]\r\nPorta=9\r\n");
    };
    plant(mine);
    plant(theirs);
    const QStringList operators{"notes.txt", mine + ".bak", mine + ".edit.backup1", mine + ".edit.old"};
    for (const QString &name : operators)
        writeFileAt(SettingsStore::root() + QLatin1Char('/') + name, "mine");
    QStringList before = QDir(SettingsStore::root()).entryList(QDir::Files | QDir::Hidden);

    QCOMPARE(SettingsStore::finishInterruptedSave(app), 0);

    QStringList expected;
    for (const QString &name : before)
        if (!name.startsWith(mine) || name == mine || operators.contains(name))
            expected << name;
    expected.sort();
    QStringList left = QDir(SettingsStore::root()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, expected);
    QCOMPARE(left.size(), 1 + 8 + operators.size()); // theirs with its seven leftovers
    QCOMPARE(readFileAt(SettingsStore::fileFor(app)), saved);
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", "1"), QStringLiteral("2"));
    // Nothing is left to clear the next time, and no store at all is no failure.
    QCOMPARE(SettingsStore::finishInterruptedSave(app), 0);
    SettingsStore::setRoot(folder.file(QStringLiteral("no store yet")));
    QCOMPARE(SettingsStore::finishInterruptedSave(app), 0);
}

QLM_REGISTER_TEST(TestSettingsStore)
#include "tst_settingsstore.moc"
