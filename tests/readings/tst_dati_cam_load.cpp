// Loading the data window: the grid layouts, the readings file read into
// them, the header labels and the "Slides" presets.
#include "tst_dati_cam_fixture.h"

#include "common/fileseam.h"
#include "platform/modal.h"
#include "readings/openers.h"

#include <cerrno>

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace camtest;

class TestDatiCamLoad : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SafeWriteSeam::reset(); }
    void layouts_data();
    void layouts();
    void slidesPresets_data();
    void slidesPresets();
    void fileShorterOrLongerThanSteps_data();
    void fileShorterOrLongerThanSteps();
    void missingReadingsFile();
    void unreadableReadingsFile_data();
    void unreadableReadingsFile();
    void extremeReadingsAndSpiralTexts();
    void headerLabels();
    void missingPipeIndex();
    void noSteps();
    void openedModallyByName();
    void fromArchiveToFile();
};

// The grid's column for each field in the file's order A1 A2 A3 A4 B1 B2
// B3 B4 (0: not shown), and the spiral column.
void TestDatiCamLoad::layouts_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<bool>("spiral");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("columnOfField");
    QTest::addColumn<int>("spiralColumn");
    QTest::addColumn<int>("widthTwips");

    QTest::newRow("4 passes") << 4 << false << 9 << QList<int>{1, 2, 7, 8, 5, 6, 3, 4} << 0
                              << 7970;
    QTest::newRow("4 passes, spiral") << 4 << true << 10 << QList<int>{1, 2, 7, 8, 5, 6, 3, 4}
                                      << 9 << 8870;
    QTest::newRow("2 passes") << 2 << false << 5 << QList<int>{1, 2, 0, 0, 3, 4, 0, 0} << 0
                              << 4310;
    QTest::newRow("2 passes, spiral") << 2 << true << 6 << QList<int>{1, 2, 0, 0, 3, 4, 0, 0} << 5
                                      << 5210;
    // One pass leaves the grid's width as it was.
    QTest::newRow("1 pass") << 1 << false << 3 << QList<int>{1, 0, 0, 0, 2, 0, 0, 0} << 0 << 0;
    QTest::newRow("1 pass, spiral") << 1 << true << 4 << QList<int>{1, 0, 0, 0, 2, 0, 0, 0} << 3
                                    << 0;
}

void TestDatiCamLoad::layouts()
{
    QFETCH(int, passes);
    QFETCH(bool, spiral);
    QFETCH(int, columns);
    QFETCH(QList<int>, columnOfField);
    QFETCH(int, spiralColumn);
    QFETCH(int, widthTwips);

    Archive ar;
    ar.writeReadings(distinctRecord(1) + distinctRecord(2) + distinctRecord(3));
    GridControl *g = ar.window(passes, spiral, 3).Grid1;

    QCOMPARE(g->cols(), columns);
    QCOMPARE(g->rows(), 4);
    static const char *names[] = {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"};
    for (int f = 0; f < 8; ++f) {
        const int col = columnOfField.at(f);
        if (col == 0)
            continue;
        QCOMPARE(g->textMatrix(0, col), QStringLiteral("        ") + QLatin1String(names[f]));
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(g->textMatrix(row, col), QString::number(10 * row + f + 1));
    }
    if (spiralColumn) {
        QCOMPARE(spiralColumn, columns - 1);
        QCOMPARE(g->textMatrix(0, spiralColumn), QStringLiteral("   Spiralom."));
        QCOMPARE(g->textMatrix(2, spiralColumn), QStringLiteral("2.5"));
    }
    QCOMPARE(g->textMatrix(0, 0), QString());
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(g->textMatrix(row, 0), QString::number(row));
        QCOMPARE(g->rowHeightTwips(row), 200);
    }
    QCOMPARE(g->colWidthTwips(0), 350);
    for (int c = 1; c < columns; ++c) {
        // The spiral column is wider, to show its heading and readings
        // whole; the grid is wider by as much.
        if (c == spiralColumn)
            QVERIFY(g->colWidthTwips(c) > 900);
        else
            QCOMPARE(g->colWidthTwips(c), 900);
        QCOMPARE(g->colAlignment(c), int(GridControl::AlignLeftBottom));
    }
    const int wider = spiralColumn ? g->colWidthTwips(spiralColumn) - 900 : 0;
    if (widthTwips)
        QCOMPARE(g->widthTwips(), widthTwips + wider);
    // The first cell is current and the edit box shows it.
    QCOMPARE(g->row(), 1);
    QCOMPARE(g->col(), 1);
    QCOMPARE(Windows::get<dati_cam>().mis->text(), QStringLiteral("11"));
    QLM_VERIFY_SEAMS();
}

void TestDatiCamLoad::slidesPresets_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("controlData");

    const QStringList all{"s_1", "s_2", "s_4", "s_234"};
    QTest::newRow("4") << 4 << "s_4" << all << true;
    QTest::newRow("2") << 2 << "s_2" << QStringList{"s_1", "s_2"} << true;
    QTest::newRow("1") << 1 << "s_1" << QStringList{"s_1"} << false;
}

void TestDatiCamLoad::slidesPresets()
{
    QFETCH(int, passes);
    QFETCH(QString, checked);
    QFETCH(QStringList, enabled);
    QFETCH(bool, controlData);

    Archive ar;
    dati_cam &w = ar.window(passes, false, 2);
    for (QRadioButton *b : {w.s_1, w.s_2, w.s_4, w.s_234}) {
        QCOMPARE(b->isChecked(), b->objectName() == checked);
        QCOMPARE(b->isEnabled(), enabled.contains(b->objectName()));
    }
    QCOMPARE(w.Command1->isEnabled(), controlData);
    // Every button of the window is there from the start, the print one too.
    for (const char *name : {"Command2", "Command3", "Command4", "Command5", "CmdAscii",
                             "Command6", "Command7", "Command8"}) {
        auto *b = w.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(b && !b->isHidden(), name);
    }
    QVERIFY(w.Frame3->isHidden());
}

void TestDatiCamLoad::fileShorterOrLongerThanSteps_data()
{
    QTest::addColumn<int>("records");
    QTest::newRow("2 records, 4 steps") << 2;
    QTest::newRow("7 records, 4 steps") << 7;
}

void TestDatiCamLoad::fileShorterOrLongerThanSteps()
{
    QFETCH(int, records);
    Archive ar;
    QByteArray bytes;
    for (int n = 1; n <= records; ++n)
        bytes += distinctRecord(n);
    ar.writeReadings(bytes);
    GridControl *g = ar.window(1, true, 4).Grid1;

    QCOMPARE(g->rows(), 5);
    for (int row = 1; row <= 4; ++row) {
        const QStringList expected = row <= records
                                         ? QStringList{QString::number(10 * row + 1),
                                                       QString::number(10 * row + 5),
                                                       QString::number(row) + QStringLiteral(".5")}
                                         : QStringList{"0", "0", "0"};
        QCOMPARE(rowTexts(g, row), expected);
    }
    // Loading reads only.
    QCOMPARE(ar.readings(), bytes);
}

void TestDatiCamLoad::missingReadingsFile()
{
    Archive ar;
    ar.archive(4, true, 2);
    QFile::remove(ar.tf.file(ar.readingsRel()));
    GridControl *g = Windows::get<dati_cam>().Grid1;
    for (int row = 1; row <= 2; ++row)
        QCOMPARE(rowTexts(g, row), QStringList(9, QStringLiteral("0")));
    // The measurement keeps an (empty) readings file, as the writers expect.
    QVERIFY(QFileInfo::exists(ar.tf.file(ar.readingsRel())));
    QCOMPARE(ar.readings().size(), 0);
    QLM_VERIFY_SEAMS();
}

// A readings file that is there and cannot be read: the error and the
// file's name, and the window does not open on a grid of zeros that could
// be saved over the readings or calculated. Loaded unseen, it saves
// nothing either. Once the file reads, the window opens on its readings.
void TestDatiCamLoad::unreadableReadingsFile_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("forGood");
    QTest::newRow("open fails once") << int(SafeWriteSeam::Step::OpenToRead) << false;
    QTest::newRow("open fails for good") << int(SafeWriteSeam::Step::OpenToRead) << true;
    QTest::newRow("read fails once") << int(SafeWriteSeam::Step::Read) << false;
}

void TestDatiCamLoad::unreadableReadingsFile()
{
    QFETCH(int, step);
    QFETCH(bool, forGood);
    Archive ar;
    const QByteArray bytes = distinctRecord(1) + distinctRecord(2);
    ar.writeReadings(bytes);
    ar.archive(2, false, 2);
    registerReadingsWindows();
    Windows::unload<dati_cam>();
    const QString error = QStringLiteral("Error n° 57\n\n")
                          + QDir::toNativeSeparators(ar.tf.file(ar.readingsRel()));

    SafeWriteSeam::readsOf(ar.tf.file(ar.readingsRel()));
    if (forGood)
        SafeWriteSeam::failFrom(SafeWriteSeam::Step(step), EIO);
    else
        SafeWriteSeam::failAt(SafeWriteSeam::Step(step), EIO);
    MsgBoxSeam::answer(vb::vbOK, error);
    QVERIFY(Windows::open(QStringLiteral("dati_cam")));
    QCOMPARE(MsgBoxSeam::shownTexts(), QStringList{error});
    QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbCritical));
    QVERIFY(ModalSeam::opened().isEmpty());
    QVERIFY(!Windows::isLoaded<dati_cam>());
    QLM_VERIFY_SEAMS();
    MsgBoxSeam::clear();

    if (forGood) {
        // Loaded unseen, as another window may load it: its grid is no
        // readings of the file, and saving it writes nothing.
        MsgBoxSeam::answer(vb::vbOK, error);
        dati_cam &w = Windows::get<dati_cam>();
        QCOMPARE(w.readingsError(), 57);
        QCOMPARE(w.SalvaDatiCAM(), 57);
        Windows::unload<dati_cam>();
        QLM_VERIFY_SEAMS();
        MsgBoxSeam::clear();
        SafeWriteSeam::reset();
    }
    QCOMPARE(ar.readings(), bytes);

    ModalSeam::onOpen(QStringLiteral("dati_cam"), [](QWidget *widget) {
        auto *w = qobject_cast<dati_cam *>(widget);
        QVERIFY(w);
        QCOMPARE(w->readingsError(), 0);
        QCOMPARE(rowTexts(w->Grid1, 2), (QStringList{"21", "22", "25", "26"}));
        w->Command7->click();
    });
    MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Do you want to save data?"));
    QVERIFY(Windows::open(QStringLiteral("dati_cam")));
    QCOMPARE(ModalSeam::opened(), QStringList{QStringLiteral("dati_cam")});
    QCOMPARE(ar.readings(), bytes);
    QLM_VERIFY_SEAMS();
}

void TestDatiCamLoad::extremeReadingsAndSpiralTexts()
{
    Archive ar;
    // FF FF is -1; 32767 and -32768 are the bounds of a reading; the spiral
    // shows with a point whatever the user's decimal separator.
    QByteArray bytes = record({-1, 32767, 0, 0, -32768, 345, 0, 0}, 1.5f)
                       + record({0, 0, 0, 0, 0, 0, 0, 0}, -0.25f)
                       + record({0, 0, 0, 0, 0, 0, 0, 0}, 2.0f);
    QCOMPARE(bytes.mid(0, 2), QByteArray("\xFF\xFF", 2));
    QCOMPARE(bytes.mid(16, 4), QByteArray("\x00\x00\xC0\x3F", 4));
    ar.writeReadings(bytes);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    GridControl *g = ar.window(2, true, 3).Grid1;
    QLocale::setDefault(QLocale::c());
    QCOMPARE(rowTexts(g, 1), (QStringList{"-1", "32767", "-32768", "345", "1.5"}));
    QCOMPARE(g->textMatrix(2, 5), QStringLiteral("-0.25"));
    QCOMPARE(g->textMatrix(3, 5), QStringLiteral("2"));
}

void TestDatiCamLoad::headerLabels()
{
    Archive ar;
    // Two records of measurement 1: the labels show the later one; the
    // record of another measurement does not count.
    ar.writeIndex(q28Line(header("1", 2, 4, false, "01/01/2001", "Old zone"))
                  + q28Line(header("2", 2, 4, false, "09/09/2009", "Other"))
                  + q28Line(header("1", 2, 4, false, "03/04/2005", "Hill, east")));
    insdati &a = ar.archive(4, false, 2);
    a.id_sondag->setText(QStringLiteral("ZID7"));
    a.dtubo->setText(QStringLiteral("Pipe box"));
    dati_cam &w = ar.window(4, false, 2);

    QCOMPARE(w.c_zona->text(), QStringLiteral("Hill, east ZID7"));
    QCOMPARE(w.c_tubo->text(), QStringLiteral("Pipe box"));
    QCOMPARE(w.c_lett->text(), QStringLiteral("1"));
    QCOMPARE(w.c_orig->text(), QStringLiteral("03/04/2005"));
    QLM_VERIFY_SEAMS();
}

void TestDatiCamLoad::missingPipeIndex()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    ar.archive(4, false, 1);
    QFile::remove(ar.tf.file(ar.q28Rel()));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("q28"));
    dati_cam &w = Windows::get<dati_cam>();
    for (QLabel *l : {w.c_zona, w.c_tubo, w.c_lett, w.c_orig})
        QCOMPARE(l->text(), QString());
    QCOMPARE(w.Grid1->textMatrix(1, 1), QStringLiteral("11"));
    QLM_VERIFY_SEAMS();
}

void TestDatiCamLoad::noSteps()
{
    Archive ar;
    dati_cam &w = ar.window(4, false, 0);
    QCOMPARE(w.Grid1->rows(), 1);
    QVERIFY(!w.mis->isEnabled());
    QCOMPARE(w.mis->text(), QString());
    QVERIFY(w.gridRows().isEmpty());
    QCOMPARE(w.SalvaDatiCAM(), 0);
    QCOMPARE(ar.readings(), QByteArray());
    QLM_VERIFY_SEAMS();
}

void TestDatiCamLoad::openedModallyByName()
{
    Archive ar;
    ar.writeReadings(distinctRecord(1));
    ar.archive(2, false, 1);
    registerReadingsWindows();

    bool seen = false;
    ModalSeam::onOpen(QStringLiteral("dati_cam"), [&](QWidget *widget) {
        auto *w = qobject_cast<dati_cam *>(widget);
        QVERIFY(w);
        seen = true;
        QVERIFY(w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Data"));
        QCOMPARE(w->Grid1->cols(), 5);
        QCOMPARE(w->mis->text(), QStringLiteral("11"));
        w->Command7->click();
    });
    MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Do you want to save data?"));
    QVERIFY(Windows::open(QStringLiteral("dati_cam")));
    QVERIFY(seen);
    // "C&lose" unloads the window: the next use loads it afresh.
    QVERIFY(!Windows::isLoaded<dati_cam>());
    QLM_VERIFY_SEAMS();
}

// The whole road: the archive window loads the measurement's header from
// the pipe index, "&Data/Calc." opens the data window on it, the operator
// edits a cell, shifts a column, checks the sums and saves; the file then
// holds exactly what the grid showed.
void TestDatiCamLoad::fromArchiveToFile()
{
    Archive ar;
    ar.writeIndex(q28Line(header("1", 3, 2, true)));
    ar.writeReadings(record({100, 102, 0, 0, 50, 52, 0, 0}, 0.5f)
                     + record({101, 103, 0, 0, 51, 53, 0, 0}, 1.0f)
                     + record({99, 101, 0, 0, 49, 51, 0, 0}, 1.5f));
    insdati &a = Windows::get<insdati>();
    QCOMPARE(a.Misura->text(), QStringLiteral("00000001"));
    QVERIFY(a.g_2->isChecked());
    QVERIFY(a.spiral->isChecked());
    MsgBoxSeam::clear();
    registerReadingsWindows();

    QStringList shownRows;
    ModalSeam::onOpen(QStringLiteral("dati_cam"), [&](QWidget *widget) {
        auto *w = qobject_cast<dati_cam *>(widget);
        QVERIFY(w);
        QCOMPARE(w->Grid1->cols(), 6);
        QCOMPARE(w->c_lett->text(), QStringLiteral("1"));
        // Row 2, column B1: 51 becomes -7.
        w->Grid1->setRow(2);
        w->Grid1->setCol(3);
        w->Grid1->setFocus();
        QTest::keyClicks(w->Grid1, QStringLiteral("-"));
        QTest::keyClicks(w->mis, QStringLiteral("7"));
        QTest::keyClick(w->mis, Qt::Key_Return);
        QCOMPARE(w->Grid1->col(), 4);
        // Column B2 shifted by 10.
        w->Grid1->setCol(4);
        w->somma_colonna(10);
        w->Command1->click();
        QCOMPARE(w->lblA12->text(), QStringLiteral("202.0"));
        MsgBoxSeam::answer(vb::vbYes, QStringLiteral("Do you want to save data ?"));
        w->Command6->click();
        for (int r = 1; r <= 3; ++r)
            shownRows << rowTexts(w->Grid1, r).join(QLatin1Char(' '));
        MsgBoxSeam::answer(vb::vbNo, QStringLiteral("Do you want to save data?"));
        w->Command7->click();
    });
    a.Command3->click();
    QCOMPARE(ModalSeam::opened(), QStringList{QStringLiteral("dati_cam")});
    QCOMPARE(shownRows, (QStringList{"100 102 50 62 0.5", "101 103 -7 63 1", "99 101 49 61 1.5"}));
    QCOMPARE(ar.readings(), record({100, 102, 0, 0, 50, 62, 0, 0}, 0.5f)
                                + record({101, 103, 0, 0, -7, 63, 0, 0}, 1.0f)
                                + record({99, 101, 0, 0, 49, 61, 0, 0}, 1.5f));
    QVERIFY(!Windows::isLoaded<dati_cam>());
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestDatiCamLoad)
#include "tst_dati_cam_load.moc"
