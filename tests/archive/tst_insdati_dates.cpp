// Dates typed into the archive window's date boxes reach the index in the
// form every other date has there, dd/mm/yyyy, whatever form they were
// typed in: the origin chooser's lines and the graphs' legends are built
// from the index.
#include "testmain.h"
#include "testsupport.h"

#include "archivefixture.h"

#include "archive/calculatedlist.h"
#include "archive/headerstore.h"
#include "archive/insdati.h"

#include "common/programvalues.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

class TestInsdatiDates : public QObject {
    Q_OBJECT
private slots:
    void typedDatesAreStoredWhole_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("existing"); // refresh measurement 0, or insert a new one
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<QString>("storedOrigin");
        const QLocale c = QLocale::c();
        QTest::newRow("new, short form") << c << false << "15/3/24" << "1/2/03" << "15/03/2024"
                                         << "01/02/2003";
        QTest::newRow("new, one-digit day, 1975") << c << false << "5/12/75" << "01/02/2003" << "05/12/1975"
                                                 << "01/02/2003";
        QTest::newRow("new, whole dates") << c << false << "15/03/2024" << "01/02/2003" << "15/03/2024"
                                          << "01/02/2003";
        QTest::newRow("new, no origin date") << c << false << "15/3/24" << "" << "15/03/2024" << "";
        QTest::newRow("refreshed, short form") << c << true << "7/6/99" << "7/6/99" << "07/06/1999"
                                               << "07/06/1999";
        // Day and month both 12 or less: the date box reads day first
        // whatever the machine's language settings, as the archive does.
        const QLocale american(QLocale::English, QLocale::UnitedStates);
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        QTest::newRow("en_US, 3 July") << american << false << "3/7/24" << "12/1/2024" << "03/07/2024"
                                       << "12/01/2024";
        QTest::newRow("en_US, refreshed") << american << true << "01/12/2024" << "2/3/03" << "01/12/2024"
                                          << "02/03/2003";
        QTest::newRow("it_IT, 3 July") << italian << false << "3/7/24" << "12/1/2024" << "03/07/2024"
                                       << "12/01/2024";
        QTest::newRow("C, 3 July") << c << false << "3/7/24" << "12/1/2024" << "03/07/2024"
                                   << "12/01/2024";
    }
    void typedDatesAreStoredWhole()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, existing);
        QFETCH(QString, date);
        QFETCH(QString, origin);
        QFETCH(QString, storedDate);
        QFETCH(QString, storedOrigin);
        QLocale::setDefault(locale);
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0)}));
        folder.writeFile("datiqlm/Z/P/00000000.c", QByteArray(60, '\0'));
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        if (!existing)
            QTest::mouseClick(w.Command6, Qt::LeftButton);
        const int position = existing ? 0 : 1;
        for (const auto &[box, text] : {std::pair{w.data_mis, date}, std::pair{w.data_ori, origin}}) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, text);
        }

        FakeWindow dataWindow("dati_cam");
        MsgBoxSeam::answer(vb::vbYes, existing ? "Do you want to refresh measurement 0 ?"
                                               : "Do you want to insert measurement 1 ?");
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, 1);

        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(records.size(), existing ? 1 : 2);
        QCOMPARE(records[position].data_mis, storedDate);
        QCOMPARE(records[position].data_ori, storedOrigin);

        // The origin chooser lists the measurement with the whole dates.
        folder.writeFile(QStringLiteral("datiqlm/Z/P/%1.s").arg(position, 8, 10, QLatin1Char('0')),
                         QByteArray());
        QList<CalculatedMeasurement> calculated;
        QCOMPARE(calculatedMeasurements(pipe, calculated), 0);
        QCOMPARE(calculated.size(), 1);
        QCOMPARE(calculated[0].data_mis, storedDate);
        QCOMPARE(calculated[0].data_ori, storedOrigin);
        // Loaded again, the date box shows what the index holds.
        if (!existing)
            QCOMPARE(w.data_mis->text(), storedDate);
        QLM_VERIFY_SEAMS();
    }

    // The pipe's first measurement is its own origin: the archive window
    // shows its own date as its origin date, and stored with that box
    // empty it keeps its own date there too, so that every time history of
    // the pipe can count its days. Typed as the operator types, stored
    // through the window's questions.
    void firstMeasurementIsItsOwnOrigin_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("typedDate");
        QTest::addColumn<QString>("stored");
        // "New Measure" on an empty pipe, the date typed, the origin left
        // empty, "&Data/Calc." answered Yes.
        QTest::newRow("inserted") << "insert" << "05/03/2003" << "05/03/2003";
        QTest::newRow("inserted, short date") << "insert" << "5/3/03" << "05/03/2003";
        // No date typed: "&RS232" inserts it with none, the download brings
        // the date, the refresh stores it.
        QTest::newRow("dated by the download") << "download" << "" << "07/03/2003";
        // Stored by an earlier version without an origin date; the operator
        // empties the box the window fills, and stores it again.
        QTest::newRow("refreshed") << "refresh" << "" << "01/02/2003";
    }
    void firstMeasurementIsItsOwnOrigin()
    {
        QFETCH(QString, road);
        QFETCH(QString, typedDate);
        QFETCH(QString, stored);
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        if (road == QLatin1String("refresh")) {
            folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0, "01/02/2003", "")}));
            folder.writeFile("datiqlm/Z/P/00000000.c", QByteArray(60, '\0'));
        }
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        FakeWindow dataWindow("dati_cam");
        FakeWindow serial("Seriale", [&w](const QString &) {
            // The download fills in the date it received.
            insdati::putField(w.data_mis, QStringLiteral("07/03/2003"));
        });
        if (road == QLatin1String("refresh")) {
            QCOMPARE(w.data_ori->text(), stored); // shown as its own origin
            retype(w.data_ori, QString());
            MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 0 ?");
            QTest::mouseClick(w.Command3, Qt::LeftButton);
        } else {
            QTest::mouseClick(w.Command6, Qt::LeftButton);
            QCOMPARE(w.num_int->text(), QStringLiteral("0"));
            QCOMPARE(w.data_ori->text(), QString());
            retype(w.data_mis, typedDate);
            retype(w.num_lett, QStringLiteral("3"));
            MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 0 ?");
            if (road == QLatin1String("download")) {
                MsgBoxSeam::answer(vb::vbYes, "Do you want to refresh measurement 0 ?");
                QTest::mouseClick(w.Command7, Qt::LeftButton);
                QCOMPARE(serial.opened, 1);
            } else {
                QTest::mouseClick(w.Command3, Qt::LeftButton);
            }
        }
        QCOMPARE(dataWindow.opened, road == QLatin1String("download") ? 0 : 1);
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].data_mis, stored);
        QCOMPARE(records[0].data_ori, stored);
        // The window shows what the index holds.
        QCOMPARE(w.data_ori->text(), stored);
        QVERIFY(!prog().DatiModificati);
        QLM_VERIFY_SEAMS();
    }

    // Any later measurement keeps the origin date it was given, an empty
    // one included: only the first is its own origin.
    void laterMeasurementKeepsAnEmptyOrigin()
    {
        TestProgramFolder folder;
        const QString pipe = folder.makePipe("Z", "P");
        folder.writeFile("datiqlm/Z/P/q28", q28Of({recordOf(0, "01/02/2003", "01/02/2003")}));
        folder.writeFile("datiqlm/Z/P/00000000.c", QByteArray(60, '\0'));
        ArchiveWindow a;
        insdati &w = a.w;
        QVERIFY(showActive(w));
        QTest::mouseClick(w.Command6, Qt::LeftButton);
        QCOMPARE(w.data_ori->text(), QStringLiteral("01/02/2003")); // carried over
        w.data_mis->setFocus();
        QTest::keyClicks(w.data_mis, QStringLiteral("11/02/2003"));
        w.data_ori->setFocus();
        w.data_ori->selectAll();
        QTest::keyClick(w.data_ori, Qt::Key_Backspace);
        FakeWindow dataWindow("dati_cam");
        MsgBoxSeam::answer(vb::vbYes, "Do you want to insert measurement 1 ?");
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        QCOMPARE(dataWindow.opened, 1);
        QList<RecordQ28> records;
        QCOMPARE(PipeIndex::read(pipe, records), 0);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[1].data_mis, QStringLiteral("11/02/2003"));
        QCOMPARE(records[1].data_ori, QString());
        QCOMPARE(w.data_ori->text(), QString());
        QLM_VERIFY_SEAMS();
    }
};

QLM_REGISTER_TEST(TestInsdatiDates)
#include "tst_insdati_dates.moc"
