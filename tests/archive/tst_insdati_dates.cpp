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

#include <QTest>

class TestInsdatiDates : public QObject {
    Q_OBJECT
private slots:
    void typedDatesAreStoredWhole_data()
    {
        QTest::addColumn<bool>("existing"); // refresh measurement 0, or insert a new one
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<QString>("storedOrigin");
        QTest::newRow("new, short form") << false << "15/3/24" << "1/2/03" << "15/03/2024" << "01/02/2003";
        QTest::newRow("new, one-digit day, 1975") << false << "5/12/75" << "01/02/2003" << "05/12/1975"
                                                 << "01/02/2003";
        QTest::newRow("new, whole dates") << false << "15/03/2024" << "01/02/2003" << "15/03/2024"
                                          << "01/02/2003";
        QTest::newRow("new, no origin date") << false << "15/3/24" << "" << "15/03/2024" << "";
        QTest::newRow("refreshed, short form") << true << "7/6/99" << "7/6/99" << "07/06/1999"
                                               << "07/06/1999";
    }
    void typedDatesAreStoredWhole()
    {
        QFETCH(bool, existing);
        QFETCH(QString, date);
        QFETCH(QString, origin);
        QFETCH(QString, storedDate);
        QFETCH(QString, storedOrigin);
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
