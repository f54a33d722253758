/*
 * Checks LeggiImpostazioni and ScriviImpostazioni, which move the serial port, the line settings
 * and the count of dropped readings between the program values in prog() and a SettingsStore keyed
 * by the name from settingsAppName(). Each test starts a TestProgramFolder, seeds the store with
 * SettingsStore::save or sets prog() fields, calls the read or the write, and compares prog() or
 * SettingsStore::get. Missing entries read as defaults, and reading never creates the store's
 * file. SIA must be a whole number text that fits 16 bits after rounding half to even.
 * SafeWriteSeam injects open, close and rename failures to show partial reads and the single write
 * of both serial values.
 */
#include "testmain.h"
#include "testsupport.h"

#include "common/errors.h"
#include "common/impostazioni.h"
#include "common/programvalues.h"
#include "common/programfolder.h"
#include "common/safewrite.h"
#include "common/settingsstore.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

class TestImpostazioni : public QObject {
    Q_OBJECT
private slots:
    void applicationName();
    void defaultsOnEmptyStore();
    void lettureScartate_data();
    void lettureScartate();
    void valuesReadBeforeFailureStay();
    void storeUnreadable_data();
    void storeUnreadable();
    void writeAndReadBack();
    void bothSerialSettingsInOneWrite();
    void separateApplications();
    void writeFailure();
};

void TestImpostazioni::applicationName()
{
    TestProgramFolder folder(false);
    // The name is the program folder's path with "\QLM.INI" appended, so each folder gets its own
    // settings, which separateApplications relies on.
    QCOMPARE(settingsAppName(), folder.path() + QStringLiteral("\\QLM.INI"));
}

void TestImpostazioni::defaultsOnEmptyStore()
{
    TestProgramFolder folder(false);
    const QString app = settingsAppName();
    // LettureScartate is set to 5 first, so the read visibly resets it to its default of 0 when
    // SIA is absent.
    prog().LettureScartate = 5;
    QCOMPARE(LeggiImpostazioni(app), 0);
    QCOMPARE(prog().PortaSeriale, QStringLiteral("1"));
    QCOMPARE(prog().ImpostazioniSeriale, QStringLiteral("9600,N,8,1"));
    QCOMPARE(int(prog().LettureScartate), 0);
    // Reading never creates an entry.
    QVERIFY(!QFileInfo::exists(SettingsStore::fileFor(app)));
}

void TestImpostazioni::lettureScartate_data()
{
    QTest::addColumn<QString>("sia");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("dropped");

    // Before each call LettureScartate holds 9: a failure leaves it there.
    QTest::newRow("3") << "3" << 0 << 3;
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("2.5 to even") << "2.5" << 0 << 2;
    QTest::newRow("3.5 to even") << "3.5" << 0 << 4;
    QTest::newRow("blanks around") << " 7 " << 0 << 7;
    QTest::newRow("negative") << "-4" << 0 << -4;
    // The whole text is read as a number, exponent included, so 1e3 is 1000.
    QTest::newRow("exponent") << "1e3" << 0 << 1000;
    QTest::newRow("letters") << "abc" << int(Err::TypeMismatch) << 9;
    QTest::newRow("empty") << "" << int(Err::TypeMismatch) << 9;
    // A text that is a number only at its start is refused, whereas Val would read 3 from it.
    QTest::newRow("digits then letters") << "3abc" << int(Err::TypeMismatch) << 9;
    QTest::newRow("comma") << "1,5" << int(Err::TypeMismatch) << 9;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0663") << int(Err::TypeMismatch) << 9;
    // 70000 does not fit 16 bits. 32767.5 rounds to the even 32768, also past the top, so both
    // rows are Overflow.
    QTest::newRow("70000 overflows") << "70000" << int(Err::Overflow) << 9;
    QTest::newRow("32767.5 overflows") << "32767.5" << int(Err::Overflow) << 9;
    // -32768 is the lowest 16-bit value and fits.
    QTest::newRow("-32768") << "-32768" << 0 << -32768;
}

void TestImpostazioni::lettureScartate()
{
    QFETCH(QString, sia);
    QFETCH(int, error);
    QFETCH(int, dropped);
    TestProgramFolder folder(false);
    const QString app = settingsAppName();
    // Only SIA is written, so the port and the line settings read as defaults and only SIA can
    // fail.
    QCOMPARE(SettingsStore::save(app, "Letture", "SIA", sia), 0);
    prog().LettureScartate = 9;
    QCOMPARE(LeggiImpostazioni(app), error);
    QCOMPARE(int(prog().LettureScartate), dropped);
}

void TestImpostazioni::valuesReadBeforeFailureStay()
{
    TestProgramFolder folder(false);
    const QString app = settingsAppName();
    QCOMPARE(SettingsStore::save(app, "Seriale", "Porta", "3"), 0);
    QCOMPARE(SettingsStore::save(app, "Seriale", "Settings", "19200,E,7,1"), 0);
    QCOMPARE(SettingsStore::save(app, "Letture", "SIA", "abc"), 0);
    // The call fails on SIA, but the two serial values it had already set are not rolled back.
    QVERIFY(LeggiImpostazioni(app) != 0);
    QCOMPARE(prog().PortaSeriale, QStringLiteral("3"));
    QCOMPARE(prog().ImpostazioniSeriale, QStringLiteral("19200,E,7,1"));
}

// A store file that is there and cannot be read is the reading's error,
// not the defaults: the values read before the failure stay, the others
// keep what they held.
void TestImpostazioni::storeUnreadable_data()
{
    QTest::addColumn<int>("nth");  // the entry whose reading fails, from 1
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("settings");
    // Failing on the first entry leaves all three values as the test set them before the call.
    QTest::newRow("the port's") << 1 << "7" << "1200,O,8,2";
    QTest::newRow("the line settings'") << 2 << "3" << "1200,O,8,2";
    // Failing on SIA keeps the port and the settings already read from the store.
    QTest::newRow("the dropped readings'") << 3 << "3" << "19200,E,7,1";
}

void TestImpostazioni::storeUnreadable()
{
    QFETCH(int, nth);
    QFETCH(QString, port);
    QFETCH(QString, settings);
    TestProgramFolder folder(false);
    const QString app = settingsAppName();
    QCOMPARE(SettingsStore::save(app, {{"Seriale", "Porta", "3"},
                                       {"Seriale", "Settings", "19200,E,7,1"},
                                       {"Letture", "SIA", "4"}}),
             0);
    const QByteArray stored = readFileAt(SettingsStore::fileFor(app));
    prog().PortaSeriale = QStringLiteral("7");
    prog().ImpostazioniSeriale = QStringLiteral("1200,O,8,2");
    prog().LettureScartate = 9;
    // readsOf points the seam at the store's file, and failAt with nth makes only the nth open of
    // it fail with EIO, which the read reports as DeviceIO.
    SafeWriteSeam::readsOf(SettingsStore::fileFor(app));
    SafeWriteSeam::failAt(SafeWriteSeam::Step::OpenToRead, EIO, nth);
    const int err = LeggiImpostazioni(app);
    SafeWriteSeam::reset();
    QCOMPARE(err, int(Err::DeviceIO));
    QCOMPARE(prog().PortaSeriale, port);
    QCOMPARE(prog().ImpostazioniSeriale, settings);
    QCOMPARE(int(prog().LettureScartate), 9);
    // The failed read leaves the store's bytes exactly as they were.
    QCOMPARE(readFileAt(SettingsStore::fileFor(app)), stored);

    // Once it reads again, so do the settings.
    QCOMPARE(LeggiImpostazioni(app), 0);
    QCOMPARE(prog().PortaSeriale, QStringLiteral("3"));
    QCOMPARE(prog().ImpostazioniSeriale, QStringLiteral("19200,E,7,1"));
    QCOMPARE(int(prog().LettureScartate), 4);
}

// The port and the line settings are saved in one write: killed at that
// write, or failing at it, the store holds both as they were; never the
// port of one save with the settings of another.
void TestImpostazioni::bothSerialSettingsInOneWrite()
{
    TestProgramFolder folder(false);
    const QString app = settingsAppName();
    prog().PortaSeriale = QStringLiteral("1");
    prog().ImpostazioniSeriale = QStringLiteral("9600,N,8,1");
    QCOMPARE(ScriviImpostazioni(app), 0);

    prog().PortaSeriale = QStringLiteral("3");
    prog().ImpostazioniSeriale = QStringLiteral("2400,E,7,1");
    // killAt stops the save at the second rename, the one the trailing comment ties to the store's
    // own file; killed() confirms the stop happened, so the checks below see the store as an
    // interrupted save leaves it.
    SafeWriteSeam::killAt(SafeWriteSeam::Step::Rename, 2); // the store's own file
    ScriviImpostazioni(app);
    QVERIFY(SafeWriteSeam::killed());
    SafeWriteSeam::reset();
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", "x"), QStringLiteral("1"));
    QCOMPARE(SettingsStore::get(app, "Seriale", "Settings", "x"), QStringLiteral("9600,N,8,1"));

    // A close failing with ENOSPC is reported as DiskFull and, like the kill, leaves both old
    // values in place.
    SafeWriteSeam::failAt(SafeWriteSeam::Step::Close, ENOSPC, 2);
    QCOMPARE(ScriviImpostazioni(app), int(Err::DiskFull));
    SafeWriteSeam::reset();
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", "x"), QStringLiteral("1"));
    QCOMPARE(SettingsStore::get(app, "Seriale", "Settings", "x"), QStringLiteral("9600,N,8,1"));

    // With the seam reset, the same prog() values now save in full, so the two failures had held
    // them back rather than lost them.
    QCOMPARE(ScriviImpostazioni(app), 0);
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", "x"), QStringLiteral("3"));
    QCOMPARE(SettingsStore::get(app, "Seriale", "Settings", "x"), QStringLiteral("2400,E,7,1"));
}

void TestImpostazioni::writeAndReadBack()
{
    TestProgramFolder folder(false);
    const QString app = settingsAppName();
    prog().PortaSeriale = QStringLiteral("2");
    prog().ImpostazioniSeriale = QStringLiteral("4800,O,7,2");
    prog().LettureScartate = 4;
    QCOMPARE(ScriviImpostazioni(app), 0);

    // resetProgramValues clears prog(), so the values checked next can only have come from the
    // store.
    resetProgramValues();
    QCOMPARE(LeggiImpostazioni(app), 0);
    QCOMPARE(prog().PortaSeriale, QStringLiteral("2"));
    QCOMPARE(prog().ImpostazioniSeriale, QStringLiteral("4800,O,7,2"));
    // "SIA" is only ever read: writing leaves it to its default.
    QCOMPARE(int(prog().LettureScartate), 0);
    // get returns its fallback "missing", showing that the store has no SIA entry at all.
    QCOMPARE(SettingsStore::get(app, "Letture", "SIA", "missing"), QStringLiteral("missing"));

    // Writing again replaces the values.
    prog().PortaSeriale = QStringLiteral("1");
    QCOMPARE(ScriviImpostazioni(app), 0);
    QCOMPARE(SettingsStore::get(app, "Seriale", "Porta", QString()), QStringLiteral("1"));
    QCOMPARE(SettingsStore::get(app, "Seriale", "Settings", QString()), QStringLiteral("4800,O,7,2"));
}

void TestImpostazioni::separateApplications()
{
    // A copy of the program in another folder starts from the defaults.
    TestProgramFolder folder(false);
    const QString first = settingsAppName();
    prog().PortaSeriale = QStringLiteral("4");
    QCOMPARE(ScriviImpostazioni(first), 0);

    // Moving the program folder changes settingsAppName, so the second name reads an empty store
    // and gets the default port 1, while the first store still holds 4.
    setProgramFolder(folder.file(QStringLiteral("copy")));
    const QString second = settingsAppName();
    QVERIFY(second != first);
    QCOMPARE(LeggiImpostazioni(second), 0);
    QCOMPARE(prog().PortaSeriale, QStringLiteral("1"));
    QCOMPARE(LeggiImpostazioni(first), 0);
    QCOMPARE(prog().PortaSeriale, QStringLiteral("4"));
}

void TestImpostazioni::writeFailure()
{
    TestProgramFolder folder(false);
    // The store's folder cannot be made: a file stands in its way.
    folder.writeFile(QStringLiteral("blocked"), "x");
    // setRoot places the store's folder beneath a regular file, so the folder cannot be created
    // and the write must fail; the file in the way keeps its single byte.
    SettingsStore::setRoot(folder.file(QStringLiteral("blocked/settings")));
    prog().PortaSeriale = QStringLiteral("2");
    QVERIFY(ScriviImpostazioni(settingsAppName()) != 0);
    QCOMPARE(folder.readFile(QStringLiteral("blocked")), QByteArray("x"));
}

QLM_REGISTER_TEST(TestImpostazioni)
#include "tst_impostazioni.moc"
