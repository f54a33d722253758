// The result tables have one row per reading step, the same number the
// data window shows, whatever form the archive window's step box is in:
// leaving the box groups the digits ("1,200", or "1.200" where "." groups
// thousands), and the tables must not read that as 1.
#include "reportsfixture.h"

#include "platform/gridcontrol.h"

#include <QApplication>

using reptest::Archive;
using reptest::distinctElab;

class TestVisCalcSteps : public QObject {
    Q_OBJECT

private slots:
    void groupedStepCount_data();
    void groupedStepCount();
};

void TestVisCalcSteps::groupedStepCount_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma groups") << "C" << "1,200";
    QTest::newRow("point groups") << "de_DE" << "1.200";
}

void TestVisCalcSteps::groupedStepCount()
{
    QFETCH(QString, locale);
    QFETCH(QString, shown);

    Archive ar;
    ar.write(QStringLiteral(".s"), distinctElab(1200));
    insdati &a = ar.archive(1200);
    QLocale::setDefault(QLocale(locale));

    // The operator passes through the step box, which then shows the
    // count grouped.
    a.show();
    QApplication::setActiveWindow(&a);
    a.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&a));
    a.num_lett->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    a.sonda_usa->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(a.num_lett->text(), shown);

    Windows::unload<dati_cam>();
    const dati_cam &d = Windows::get<dati_cam>();
    QCOMPARE(d.stepCount(), 1200);
    vis_calc &w = Windows::get<vis_calc>();
    QCOMPARE(w.Grid1->rows(), 1201);
    QCOMPARE(w.Grid1->textMatrix(1200, 0), QStringLiteral("1200"));
    QVERIFY(!w.Grid1->textMatrix(1200, 1).isEmpty());
    a.hide();
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestVisCalcSteps)
#include "tst_vis_calc_steps.moc"
