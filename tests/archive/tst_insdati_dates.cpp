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
};

QLM_REGISTER_TEST(TestInsdatiDates)
#include "tst_insdati_dates.moc"
