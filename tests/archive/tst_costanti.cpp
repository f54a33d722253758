/*
 * Tests the functions that read, write and format a pipe's constants file, called directly on a
 * file in a test folder. Writing returns 0 on success, and what is written is read back field for
 * field.
 */
#include "testmain.h"
#include "testsupport.h"

#include "archive/costanti.h"
#include "common/errors.h"

class TestCostanti : public QObject {
    Q_OBJECT
private slots:
    void fileBytes_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QByteArray>("bytes");
        // Fields are written exactly as given: "0.5" stays "0.5", with no formatting added.
        QTest::newRow("metres as typed") << "M" << "0.5" << "1" << QByteArray("\"M\",\"0.5\",\"1\"\r\n");
        // Inch values are turned into metres before writing: 20 × 0.0254 gives "0.5080" and 0.5 ×
        // 0.0254 gives "0.0127". The round trip shows those are the exact strings.
        QTest::newRow("inches 20 and 40")
            << "P" << inchesToMetres("20") << inchesToMetres("40")
            << QByteArray("\"P\",\"0.5080\",\"1.0160\"\r\n");
        QTest::newRow("inches 0.5 and 1")
            << "P" << inchesToMetres("0.5") << inchesToMetres("1")
            << QByteArray("\"P\",\"0.0127\",\"0.0254\"\r\n");
    }
    void fileBytes()
    {
        QFETCH(QString, unit);
        QFETCH(QString, step);
        QFETCH(QString, depth);
        QFETCH(QByteArray, bytes);
        TestProgramFolder folder;
        const QString path = folder.file("costanti");
        QCOMPARE(writeConstants(path, {unit, step, depth}), 0);
        QCOMPARE(folder.readFile("costanti"), bytes);
        RecordCostanti back;
        QCOMPARE(readConstants(path, back), 0);
        QCOMPARE(back.UnMis, unit);
        QCOMPARE(back.passo_s, step);
        QCOMPARE(back.prof_p_l, depth);
    }

    void formatted_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("0.5") << "0.5" << "0.5000";
        QTest::newRow("blank") << "" << "0.0000";
        QTest::newRow("decimal comma") << "1,25" << "1.2500";
        QTest::newRow("rounded") << "12.34567" << "12.3457";
        QTest::newRow("whole") << "3" << "3.0000";
    }
    void formatted()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // Both values of the flag must give the same text.
        QCOMPARE(formattedConstant(typed, true), written);
        QCOMPARE(formattedConstant(typed, false), written);
    }

    void readFailures()
    {
        TestProgramFolder folder;
        RecordCostanti c;
        // A missing file and a file that runs out of fields, empty or with two fields, give
        // different error codes.
        QCOMPARE(readConstants(folder.file("costanti"), c), Err::FileNotFound);
        folder.writeFile("costanti", "\"M\",\"0.5\"\r\n");
        QCOMPARE(readConstants(folder.file("costanti"), c), Err::InputPastEnd);
        folder.writeFile("costanti", "");
        QCOMPARE(readConstants(folder.file("costanti"), c), Err::InputPastEnd);
        // Written by hand without quotes: read all the same.
        folder.writeFile("costanti", "M, 0.5 ,1\r\n");
        QCOMPARE(readConstants(folder.file("costanti"), c), 0);
        // The spaces around an unquoted field are trimmed on reading.
        QCOMPARE(c.passo_s, QStringLiteral("0.5"));
        QCOMPARE(c.prof_p_l, QStringLiteral("1"));
    }
};

QLM_REGISTER_TEST(TestCostanti)
#include "tst_costanti.moc"
