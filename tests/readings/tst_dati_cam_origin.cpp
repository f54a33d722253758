// The origin date of a measurement as the archive window shows it and as
// the data window's header label shows it: the same text for the pipe's
// first measurement, whose index record may hold no origin date at all
// (it is its own origin), and for a later one.
#include "tst_dati_cam_fixture.h"

using namespace camtest;

class TestDatiCamOrigin : public QObject {
    Q_OBJECT
private slots:
    void sameInBothWindows_data();
    void sameInBothWindows();
};

void TestDatiCamOrigin::sameInBothWindows_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    // Measurement 0 was stored with an empty origin date; its date in the
    // index is short (typed before dates were completed when stored).
    QTest::newRow("first measurement") << "00000000" << "05/06/2007";
    QTest::newRow("later measurement") << "00000001" << "01/02/2003";
}

void TestDatiCamOrigin::sameInBothWindows()
{
    QFETCH(QString, base);
    QFETCH(QString, expected);
    Archive ar;
    QStringList first = header(QStringLiteral("0"), 2, 4, false, QString());
    first[1] = QStringLiteral("5/6/07");
    ar.writeIndex(q28Line(first) + q28Line(header(QStringLiteral("1"), 2, 4, false)));
    for (const char *b : {"00000000", "00000001"})
        ar.tf.writeFile(QStringLiteral("datiqlm/Zona1/Tubo1/%1.c").arg(QLatin1String(b)),
                        distinctRecord(1) + distinctRecord(2));

    insdati &a = Windows::get<insdati>();
    a.List1->setCurrentRow(a.List1->findRow(QStringLiteral("Zona1"), Qt::CaseInsensitive));
    a.List2->setCurrentRow(a.List2->findRow(QStringLiteral("Tubo1"), Qt::CaseInsensitive));
    const QStringList items = a.List3->items();
    QCOMPARE(std::ranges::count_if(items, [&](const QString &item) {
                 return item.compare(base, Qt::CaseInsensitive) == 0;
             }),
             1);
    a.List3->setCurrentRow(a.List3->findRow(base, Qt::CaseInsensitive));
    QCOMPARE(a.data_ori->text(), expected);

    Windows::unload<dati_cam>();
    dati_cam &w = Windows::get<dati_cam>();
    QCOMPARE(w.c_orig->text(), a.data_ori->text());
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestDatiCamOrigin)
#include "tst_dati_cam_origin.moc"
