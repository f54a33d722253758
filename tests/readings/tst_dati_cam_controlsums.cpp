// "Control &Data" of the data window against hand-computed tables: the
// means in the labels and the cells painted yellow.
#include "tst_dati_cam_fixture.h"

#include <QLabel>
#include <QPushButton>

using namespace camtest;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kMarker(10, 20, 30);

void fill(dati_cam &w, const QList<QStringList> &rows)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            w.Grid1->setTextMatrix(r + 1, c + 1, rows.at(r).at(c));
}

// 'Y' yellow, 'W' white, per row, for the columns given.
QStringList painting(const GridControl *g, const QList<int> &cols)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r) {
        QString line;
        for (int c : cols) {
            const QColor colour = g->cellBackColor(r, c);
            line += colour == kYellow ? QLatin1Char('Y') : colour == kWhite ? QLatin1Char('W')
                                                                            : QLatin1Char('?');
        }
        out << line;
    }
    return out;
}

// Four passes, columns A1 A2 | B3 B4 | B1 B2 | A3 A4 | spiral, with sums:
//   A1+A2: 100 140  60 100  mean 100    (140 and 60 lie on the bounds: white)
//   B3+B4:  10  10  10 131  mean 40.25  (131 above 80.25)
//   B1+B2:   0   0   0 164  mean 41     (0 below 1, 164 above 81: all out)
//   A3+A4: -40  40 -41  41  mean 0      (-41 and 41 just out)
const QList<QStringList> kFourPasses{
    {"50", "50", "5", "5", "0", "0", "-20", "-20", "0.5"},
    {"70", "70", "5", "5", "0", "0", "20", "20", "0.5"},
    {"30", "30", "5", "5", "0", "0", "-21", "-20", "0.5"},
    {"50", "50", "100", "31", "82", "82", "21", "20", "0.5"},
};
const QStringList kFourPassesPainting{"WWWWYYWW", "WWWWYYWW", "WWWWYYYY", "WWYYYYYY"};

} // namespace

class TestDatiCamControlSums : public QObject {
    Q_OBJECT

private slots:
    void fourPasses();
    void twoPassesWideSums();
    void meansInUserLocale();
    void noDataRows();
    void readingOutOfRange();
};

void TestDatiCamControlSums::fourPasses()
{
    Archive ar;
    dati_cam &w = ar.window(4, true, 4);
    fill(w, kFourPasses);
    // Colours of an earlier check are cleared; the spiral is never painted.
    w.Grid1->setCellBackColor(1, 1, kYellow);
    w.Grid1->setCellBackColor(2, 9, kMarker);

    const QList<int> pairs{1, 2, 3, 4, 5, 6, 7, 8};
    w.Command1->click();
    QCOMPARE(painting(w.Grid1, pairs), kFourPassesPainting);
    QCOMPARE(w.lblA12->text(), QStringLiteral("100.0"));
    QCOMPARE(w.lblB34->text(), QStringLiteral("40.3"));
    QCOMPARE(w.lblB12->text(), QStringLiteral("41.0"));
    QCOMPARE(w.lblA34->text(), QStringLiteral("0.0"));
    QCOMPARE(w.Grid1->cellBackColor(2, 9), kMarker);

    // Twice gives the same painting; the readings are untouched.
    w.Command1->click();
    QCOMPARE(painting(w.Grid1, pairs), kFourPassesPainting);
    QCOMPARE(w.gridRows(), kFourPasses);
    QLM_VERIFY_SEAMS();
}

void TestDatiCamControlSums::twoPassesWideSums()
{
    Archive ar;
    dati_cam &w = ar.window(2, true, 3);
    // Sums beyond 16 bits are added exactly: 40000, 40000, 39900, mean
    // 39966.67, so only the last row is out (below 39926.67).
    fill(w, {{"20000", "20000", "1", "1", "7"},
             {"20000", "20000", "1", "1", "7"},
             {"20000", "19900", "1", "1", "7"}});
    w.lblA34->setText(QStringLiteral("old"));
    w.lblB34->setText(QStringLiteral("old"));
    w.Grid1->setCellBackColor(1, 5, kMarker);
    w.Command1->click();
    QCOMPARE(painting(w.Grid1, {1, 2, 3, 4}), (QStringList{"WWWW", "WWWW", "YYWW"}));
    QCOMPARE(w.lblA12->text(), QStringLiteral("39966.7"));
    QCOMPARE(w.lblB12->text(), QStringLiteral("2.0"));
    QCOMPARE(w.lblA34->text(), QStringLiteral("0"));
    QCOMPARE(w.lblB34->text(), QStringLiteral("0"));
    QCOMPARE(w.Grid1->cellBackColor(1, 5), kMarker);
    QLM_VERIFY_SEAMS();
}

void TestDatiCamControlSums::meansInUserLocale()
{
    Archive ar;
    dati_cam &w = ar.window(4, false, 4);
    fill(w, kFourPasses);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    w.controlla_dati_4();
    QLocale::setDefault(QLocale::c());
    QCOMPARE(w.lblA12->text(), QStringLiteral("100,0"));
    QCOMPARE(w.lblB34->text(), QStringLiteral("40,3"));
}

void TestDatiCamControlSums::noDataRows()
{
    Archive ar;
    dati_cam &w = ar.window(4, false, 0);
    QVERIFY(w.Command1->isEnabled());
    w.Command1->click();
    for (QLabel *l : {w.lblA12, w.lblB12, w.lblA34, w.lblB34})
        QCOMPARE(l->text(), QStringLiteral("0.0"));
    QLM_VERIFY_SEAMS();
}

void TestDatiCamControlSums::readingOutOfRange()
{
    Archive ar;
    dati_cam &w = ar.window(2, false, 2);
    fill(w, {{"1", "1", "1", "1"}, {"1", "1", "40000", "1"}});
    w.Grid1->setCellBackColor(1, 1, kMarker);
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Row 2, column B1"));
    w.Command1->click();
    QCOMPARE(MsgBoxSeam::shownTexts().last().left(10), QStringLiteral("Error n° 6"));
    QCOMPARE(w.Grid1->cellBackColor(1, 1), kMarker);
    QCOMPARE(w.lblA12->text(), QString());
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestDatiCamControlSums)
#include "tst_dati_cam_controlsums.moc"
