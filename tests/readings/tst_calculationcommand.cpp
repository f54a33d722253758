// "C&alculation" through the real data window: the origin chooser, the
// seven files it leaves in the pipe folder, and what the operator is told
// when the calculation cannot be done.
#include "tst_dati_cam_fixture.h"

#include "common/numbers.h"
#include "common/archivenames.h"
#include "common/programvalues.h"
#include "readings/calculation.h"
#include "readings/calculationcommand.h"
#include "readings/openers.h"
#include "readings/recordelab.h"

#include <QCursor>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <cstring>

using namespace camtest;

namespace {

const QString PipeDir = QStringLiteral("datiqlm/Zona1/Tubo1/");
const QStringList Extensions = {".p", ".s", ".dp", ".ds", ".ms", ".mds", ".mdp"};

// The constants the tests put in the archive window's header, and the same
// as plain numbers for the expected results.
const QString KA = QStringLiteral("1000"), KB = QStringLiteral("800"),
              Azi = QStringLiteral("30"), Ang = QStringLiteral("5");
constexpr double Step = 0.5; // the pipe constants' step (makePipe)

// Readings of step n (1 ..) in the file's order A1 A2 A3 A4 B1 B2 B3 B4,
// spiral last. Step 1 is all zero, so its profile follows from the
// corrections alone; the others stay well inside the sensors' range.
RecordCAM reading(int n, int scale)
{
    RecordCAM r;
    if (n == 1) {
        r.Spiralom = 1.5f;
        return r;
    }
    r.A1 = int16_t(scale * (20 + 7 * n));
    r.A2 = int16_t(scale * -15);
    r.A3 = int16_t(scale * (3 * n));
    r.A4 = int16_t(scale * -20);
    r.B1 = int16_t(scale * (12 - n));
    r.B2 = int16_t(scale * -9);
    r.B3 = int16_t(scale * 4 * n);
    r.B4 = int16_t(scale * -25);
    r.Spiralom = 0.25f * float(n);
    return r;
}

QList<RecordCAM> readings(int steps, int scale = 1)
{
    QList<RecordCAM> list;
    for (int n = 1; n <= steps; ++n)
        list << reading(n, scale);
    return list;
}

QByteArray readingsFile(const QList<RecordCAM> &records)
{
    QByteArray b;
    for (const RecordCAM &r : records)
        b += record({r.A1, r.A2, r.A3, r.A4, r.B1, r.B2, r.B3, r.B4}, r.Spiralom);
    return b;
}

QList<QStringList> gridRows(const QList<RecordCAM> &records, int passes, bool spiral)
{
    QList<QStringList> rows;
    for (const RecordCAM &r : records)
        rows << camRowTexts(r, CamLayout{passes, spiral});
    return rows;
}

CalcParameters params(int passes, bool spiral, Slides slides)
{
    CalcParameters p;
    p.passes = passes;
    p.spiral = spiral;
    p.slides = slides;
    p.ka = KA.toDouble();
    p.kb = KB.toDouble();
    p.azimuthCorrection = Azi.toDouble();
    p.angularCorrection = Ang.toDouble();
    p.passo = Step;
    return p;
}

quint32 bits(float f)
{
    quint32 u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The seven files the domain gives for these grid rows against the origin's
// result records.
QMap<QString, QByteArray> expectedFiles(const QList<QStringList> &rows, const CalcParameters &par,
                                        const QList<RecordElab> &originP,
                                        const QList<RecordElab> &originS)
{
    AbsoluteProfile profile;
    const CalcStop e = computeAbsoluteProfile(rows, par, profile);
    if (!e.ok())
        qWarning("expected profile stopped: %s", qPrintable(e.message));
    const QList<RecordElab> dp = computeDisplacement(profile.p, originP);
    const QList<RecordElab> ds = computeDisplacement(profile.s, originS);
    return {{".p", elabBytes(profile.p)},
            {".s", elabBytes(profile.s)},
            {".dp", elabBytes(dp)},
            {".ds", elabBytes(ds)},
            {".ms", maxSBytes(largestResultant(profile.s))},
            {".mds", maxDBytes(largestResultants(ds))},
            {".mdp", maxDBytes(largestResultants(dp))}};
}

// Button of the chooser by objectName.
void press(QWidget *dialog, const char *name)
{
    QPushButton *b = dialog->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The chooser's answer: the line of `origin` and "&Ok"; "" for "&Ok" with
// no line selected; "close" for "&Close"; "escape" for closing it otherwise.
void scriptChooser(const QString &answer)
{
    ModalSeam::onOpen(QStringLiteral("sel_mis"), [answer](QWidget *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("List1"));
        QVERIFY(list);
        if (answer == QLatin1String("close")) {
            press(d, "Command2");
        } else if (answer == QLatin1String("escape")) {
            d->close();
        } else {
            list->clearSelection();
            list->setCurrentItem(nullptr);
            for (int i = 0; i < list->count() && !answer.isEmpty(); ++i)
                if (list->item(i)->text().startsWith(answer))
                    list->setCurrentRow(i);
            press(d, "Command1");
        }
    });
}

class Pipe1 : public Archive {
public:
    // The data window on measurement 1 with these readings and the test's
    // constants in the archive header.
    dati_cam &open(int passes, bool spiral, const QList<RecordCAM> &records)
    {
        writeReadings(readingsFile(records));
        insdati &a = archive(passes, spiral, int(records.size()));
        a.corr_a->setText(KA);
        a.corr_b->setText(KB);
        a.corr_azi->setText(Azi);
        a.corr_ang->setText(Ang);
        Windows::unload<dati_cam>();
        return Windows::get<dati_cam>();
    }

    QString path(const QString &base, const QString &ext) const
    {
        return tf.file(PipeDir + base + ext);
    }
    // The seven files of measurement 1 (absent ones missing from the map).
    QMap<QString, QByteArray> files(const QString &base = QLatin1String(Base)) const
    {
        QMap<QString, QByteArray> m;
        for (const QString &ext : Extensions)
            if (QFileInfo(path(base, ext)).isFile())
                m.insert(ext, tf.readFile(PipeDir + base + ext));
        return m;
    }
    // Every file of the pipe folder with its bytes.
    QMap<QString, QByteArray> pipeFolder() const
    {
        QMap<QString, QByteArray> m;
        const QDir dir(tf.file(PipeDir));
        for (const QString &name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            m.insert(name, readFileAt(dir.filePath(name)));
        return m;
    }
    QStringList namesStartingWith(const QString &base) const
    {
        return QDir(tf.file(PipeDir)).entryList({base + "*"}, QDir::AllEntries | QDir::NoDotAndDotDot,
                                             QDir::Name);
    }
    // A calculated origin measurement: its ".p" and ".s" as the domain
    // writes them for these readings (and an index record, for its dates).
    void origin(const QString &base, const QList<RecordCAM> &records, const CalcParameters &par)
    {
        const QString number = QString::number(base.toInt());
        writeIndex(tf.readFile(q28Rel()) + q28Line(header(number, int(records.size()), 4, false)));
        const CalcOutcome e = runCalculation(tf.file(PipeDir + base), QString(),
                                             gridRows(records, par.passes, par.spiral), par);
        QVERIFY(e.ok());
    }
    QList<RecordElab> results(const QString &base, const QString &ext) const
    {
        return elabFromBytes(tf.readFile(PipeDir + base + ext));
    }
};

} // namespace

class TestCalculationCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerReadingsWindows(); }

    void chooserClosed_data();
    void chooserClosed();
    void okWithNoLine();
    void originChosen_data();
    void originChosen();
    void originOfAnotherLength_data();
    void originOfAnotherLength();
    void calculationStops_data();
    void calculationStops();
    void originUnreadable_data();
    void originUnreadable();
    void filesCannotBeWritten();
    void withoutSensitivities_data();
    void withoutSensitivities();
    void graphShowsHourglass();
    void stepsOnTheirOwn();
};

// "&Close", or closing the chooser any other way: nothing computed, no
// message, the results of an earlier calculation untouched.
void TestCalculationCommand::chooserClosed_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("earlier");
    QTest::newRow("&Close, no earlier results") << "close" << false;
    QTest::newRow("&Close, earlier results") << "close" << true;
    QTest::newRow("closed otherwise") << "escape" << true;
}

void TestCalculationCommand::chooserClosed()
{
    QFETCH(QString, answer);
    QFETCH(bool, earlier);
    Pipe1 ar;
    dati_cam &w = ar.open(4, false, readings(4));
    if (earlier) {
        scriptChooser(QString());
        w.Command2->click();
        QCOMPARE(ar.files().size(), 7);
    }
    const QMap<QString, QByteArray> before = ar.files();
    // An edit the calculation would have taken.
    w.Grid1->setTextMatrix(2, 1, QStringLiteral("99"));

    scriptChooser(answer);
    w.Command2->click();
    QCOMPARE(ModalSeam::opened().count(QStringLiteral("sel_mis")), earlier ? 2 : 1);
    QCOMPARE(prog().MisuraOrigine, QStringLiteral("Nessuna"));
    QCOMPARE(ar.files(), before);
    QVERIFY(MsgBoxSeam::shown().isEmpty());
    QLM_VERIFY_SEAMS();
}

// A pipe without calculated measurements offers no line: "&Ok" makes the
// measurement its own origin, so every computeDisplacement is the zero vector and
// the computeDisplacement maxima are zeros.
void TestCalculationCommand::okWithNoLine()
{
    Pipe1 ar;
    const QList<RecordCAM> recs = readings(5);
    dati_cam &w = ar.open(4, false, recs);
    scriptChooser(QString());
    w.Command2->click();

    QCOMPARE(ModalSeam::opened(), QStringList{QStringLiteral("sel_mis")});
    QVERIFY(MsgBoxSeam::shown().isEmpty());
    const QMap<QString, QByteArray> files = ar.files();
    QCOMPARE(files.keys().size(), 7);
    for (const QString &ext : {QStringLiteral(".dp"), QStringLiteral(".ds")}) {
        const QList<RecordElab> d = elabFromBytes(files.value(ext));
        QCOMPARE(d.size(), recs.size());
        for (const RecordElab &r : d) {
            QCOMPARE(bits(r.X), bits(1.7E-17f));
            QCOMPARE(r.Y, 0.0f);
            QCOMPARE(r.Ris, 0.0f);
            QCOMPARE(r.Azimut, 0.0f);
        }
    }
    const QByteArray zeros =
        "\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"0.0\",\"0\",\"0.00\",\"0\",\"0\",\"0\"\r\n";
    QCOMPARE(files.value(".mdp"), zeros);
    QCOMPARE(files.value(".mds"), zeros);
    const QList<RecordElab> own = elabFromBytes(files.value(".p"));
    QCOMPARE(files, expectedFiles(gridRows(recs, 4, false), params(4, false, Slides::Four), own,
                                  elabFromBytes(files.value(".s"))));
    // The measurement ended up as its own origin, by its path.
    QCOMPARE(QDir::cleanPath(prog().MisuraOrigine), QDir::cleanPath(ar.path(Archive::Base, "")));
    QLM_VERIFY_SEAMS();
}

// An origin chosen in the list: the seven files hold what the calculation
// gives for the grid as shown (an unsaved edit included) with the archive
// header's constants and the "Slides" option set, against the origin's
// results.
void TestCalculationCommand::originChosen_data()
{
    QTest::addColumn<int>("passes");
    QTest::addColumn<bool>("spiral");
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("slides");
    QTest::newRow("4 passes, '4'") << 4 << false << "s_4" << int(Slides::Four);
    QTest::newRow("4 passes, '2-3-4', spiral") << 4 << true << "s_234" << int(Slides::TwoThreeFour);
    QTest::newRow("4 passes, '2'") << 4 << false << "s_2" << int(Slides::Two);
    QTest::newRow("4 passes, '1', spiral") << 4 << true << "s_1" << int(Slides::One);
    QTest::newRow("2 passes, '2', spiral") << 2 << true << "s_2" << int(Slides::Two);
    QTest::newRow("2 passes, '1'") << 2 << false << "s_1" << int(Slides::One);
    QTest::newRow("1 pass, spiral") << 1 << true << "s_1" << int(Slides::One);
}

void TestCalculationCommand::originChosen()
{
    QFETCH(int, passes);
    QFETCH(bool, spiral);
    QFETCH(QString, option);
    QFETCH(int, slides);
    Pipe1 ar;
    const CalcParameters par = params(passes, spiral, Slides(slides));
    ar.origin(QStringLiteral("00000002"), readings(5, 2), par);
    ar.origin(QStringLiteral("00000003"), readings(5, 3), par);
    QList<RecordCAM> recs = readings(5);
    dati_cam &w = ar.open(passes, spiral, recs);
    const QByteArray savedReadings = ar.readings();

    w.findChild<QRadioButton *>(option)->click();
    // An edit that is not saved: row 4's A1 (column 1 in every layout).
    w.Grid1->setTextMatrix(4, 1, QStringLiteral("61"));
    recs[3].A1 = 61;

    scriptChooser(QStringLiteral("00000003"));
    w.Command2->click();

    QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::shownTexts().join('|')));
    const QMap<QString, QByteArray> files = ar.files();
    QCOMPARE(files.keys().size(), 7);
    QCOMPARE(files, expectedFiles(gridRows(recs, passes, spiral), par,
                                  ar.results("00000003", ".p"), ar.results("00000003", ".s")));
    // The constants reached the calculation: step 1 reads all zero, so its
    // depth is the whole step and its azimuth the corrections alone (with
    // the spiral reading when the pipe has the sensor).
    const RecordElab first = elabFromBytes(files.value(".p")).first();
    QCOMPARE(first.Profondita, float(Step));
    QCOMPARE(first.Azimut, float(0.0 - Azi.toDouble() + (spiral ? 1.5 : 0.0) + Ang.toDouble()));
    // The readings file is neither read for this nor written.
    QCOMPARE(ar.readings(), savedReadings);
    QCOMPARE(w.Grid1->textMatrix(4, 1), QStringLiteral("61"));
    QCOMPARE(QDir::cleanPath(prog().MisuraOrigine), QDir::cleanPath(ar.path("00000003", "")));
    // Nothing in the origin's name is touched.
    QCOMPARE(ar.namesStartingWith("00000002").size(), 7);
    QLM_VERIFY_SEAMS();
}

// An origin of another length: the message, and the calculation goes on
// over the measurement's records (those past a shorter origin's end
// differenced against zero).
void TestCalculationCommand::originOfAnotherLength_data()
{
    QTest::addColumn<int>("originSteps");
    QTest::newRow("shorter origin") << 3;
    QTest::newRow("longer origin") << 8;
}

void TestCalculationCommand::originOfAnotherLength()
{
    QFETCH(int, originSteps);
    Pipe1 ar;
    const CalcParameters par = params(4, false, Slides::Four);
    ar.origin(QStringLiteral("00000002"), readings(originSteps, 2), par);
    const QList<RecordCAM> recs = readings(5);
    dati_cam &w = ar.open(4, false, recs);

    scriptChooser(QStringLiteral("00000002"));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("The files to compare have not the same length !"));
    w.Command2->click();

    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    QCOMPARE(MsgBoxSeam::shown().first().text,
             QStringLiteral("The files to compare have not the same length !"));
    QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbCritical));
    QCOMPARE(MsgBoxSeam::shown().first().title, applicationTitle());
    const QMap<QString, QByteArray> files = ar.files();
    QCOMPARE(files, expectedFiles(gridRows(recs, 4, false), par, ar.results("00000002", ".p"),
                                  ar.results("00000002", ".s")));
    QCOMPARE(elabFromBytes(files.value(".dp")).size(), recs.size());
    QLM_VERIFY_SEAMS();
}

// A calculation that cannot be done says why (naming the step where a
// reading is impossible) and writes nothing: the files of the previous
// calculation stay whole.
void TestCalculationCommand::calculationStops_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");     // text of column 1 of the row
    QTest::addColumn<QString>("ka");       // "Sensor A Sensitivity"
    QTest::addColumn<QString>("contains"); // in the message
    QTest::newRow("readings beyond the sensor") << 3 << "4900" << KA << "step 3";
    QTest::newRow("reading out of 16 bits") << 2 << "40000" << KA << "step 2";
    QTest::newRow("sensitivity out of 16 bits") << 2 << "20" << "32767.5" << "Sensitivity";
}

void TestCalculationCommand::calculationStops()
{
    QFETCH(int, row);
    QFETCH(QString, cell);
    QFETCH(QString, ka);
    QFETCH(QString, contains);
    Pipe1 ar;
    const QList<RecordCAM> recs = readings(4);
    dati_cam &w = ar.open(4, false, recs);
    scriptChooser(QString());
    w.Command2->click();
    const QMap<QString, QByteArray> before = ar.files();
    QCOMPARE(before.size(), 7);
    const QByteArray savedReadings = ar.readings();

    w.Grid1->setTextMatrix(row, 1, cell);
    Windows::get<insdati>().corr_a->setText(ka);
    QList<QStringList> rows = gridRows(recs, 4, false);
    rows[row - 1][0] = cell;
    CalcParameters par = params(4, false, Slides::Four);
    par.ka = Val(ka);
    AbsoluteProfile unused;
    const CalcStop stop = computeAbsoluteProfile(rows, par, unused);
    QVERIFY(!stop.ok());

    scriptChooser(QStringLiteral("00000001"));
    MsgBoxSeam::answer(vb::vbOK, contains);
    w.Command2->click();

    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    QCOMPARE(MsgBoxSeam::shown().first().text, stop.message);
    QCOMPARE(MsgBoxSeam::shown().first().style, int(vb::vbCritical));
    QCOMPARE(ar.files(), before);
    QCOMPARE(ar.readings(), savedReadings);
    QLM_VERIFY_SEAMS();
}

// An origin whose ".p" cannot be read stops the computeDisplacement with its
// number; no file is created in the origin's name and the measurement's
// earlier results stay whole.
void TestCalculationCommand::originUnreadable_data()
{
    QTest::addColumn<bool>("folderInTheWay");
    QTest::newRow("origin's .p missing") << false;
    QTest::newRow("origin's .p a folder") << true;
}

void TestCalculationCommand::originUnreadable()
{
    QFETCH(bool, folderInTheWay);
    Pipe1 ar;
    ar.origin(QStringLiteral("00000002"), readings(5, 2), params(4, false, Slides::Four));
    for (const QString &ext : Extensions)
        if (ext != QLatin1String(".s"))
            QVERIFY(QFile::remove(ar.path("00000002", ext)));
    if (folderInTheWay)
        QVERIFY(QDir().mkdir(ar.path("00000002", ".p")));
    const QStringList originNames = ar.namesStartingWith("00000002");

    dati_cam &w = ar.open(4, false, readings(5));
    scriptChooser(QStringLiteral("00000001")); // not listed yet: its own origin
    w.Command2->click();
    const QMap<QString, QByteArray> before = ar.files();
    QCOMPARE(before.size(), 7);
    w.Grid1->setTextMatrix(2, 1, QStringLiteral("77"));

    scriptChooser(QStringLiteral("00000002"));
    const QString prefix = QStringLiteral("Displacement calculation terminated with errors !(");
    MsgBoxSeam::answer(vb::vbOK, prefix);
    w.Command2->click();

    QCOMPARE(MsgBoxSeam::shown().size(), 1);
    const MsgBoxSeam::Shown m = MsgBoxSeam::shown().first();
    if (folderInTheWay) {
        QVERIFY2(m.text.startsWith(prefix) && m.text.endsWith(')'), qPrintable(m.text));
        QVERIFY(m.text != prefix + "0)");
    } else {
        QCOMPARE(m.text, prefix + "53)");
    }
    QCOMPARE(m.style, int(vb::vbOKOnly));
    QCOMPARE(m.title, applicationTitle());
    QCOMPARE(ar.namesStartingWith("00000002"), originNames);
    QCOMPARE(ar.files(), before);
    QLM_VERIFY_SEAMS();
}

// A result file that cannot be replaced: "Error n° " and the number, and
// none of the seven files changes.
void TestCalculationCommand::filesCannotBeWritten()
{
    Pipe1 ar;
    dati_cam &w = ar.open(4, false, readings(4));
    scriptChooser(QString());
    w.Command2->click();
    QCOMPARE(ar.files().size(), 7);
    // A folder where the new ".mdp" would first be written.
    const QString part = partFileName(Archive::Base + QStringLiteral(".mdp"));
    QVERIFY(QDir().mkdir(ar.tf.file(PipeDir + part)));
    ar.tf.writeFile(PipeDir + part + "/x", "x");
    const QMap<QString, QByteArray> before = ar.files();
    const QStringList names = ar.namesStartingWith(Archive::Base);
    w.Grid1->setTextMatrix(3, 2, QStringLiteral("-44"));

    scriptChooser(QStringLiteral("00000001"));
    // The folder in the way, holding a file, is none the program may clear:
    // the origin chooser names it, as it lists the pipe.
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Not valid name in the archive, left out :\n\n")
                                     + QDir::toNativeSeparators(ar.tf.file(PipeDir + part)));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Error n° "));
    w.Command2->click();

    QCOMPARE(MsgBoxSeam::shown().size(), 2);
    QVERIFY2(MsgBoxSeam::shown().last().text.startsWith(QStringLiteral("Error n° ")),
             qPrintable(MsgBoxSeam::shown().last().text));
    QVERIFY(MsgBoxSeam::shown().last().text != QStringLiteral("Error n° 0"));
    QCOMPARE(ar.files(), before);
    // No half-made file is left beside them.
    QCOMPARE(ar.namesStartingWith(Archive::Base), names);
    QLM_VERIFY_SEAMS();
}

// A survey with neither sensitivity (brought in without them, or typed
// without them) would calculate into a plumb line, and its displacements
// into the origin's own profile turned round: the calculation refuses,
// names the survey and the two boxes, and leaves the disk as it was. One
// sensitivity 0 is a probe with one axis, and calculates.
void TestCalculationCommand::withoutSensitivities_data()
{
    QTest::addColumn<QString>("ka");
    QTest::addColumn<QString>("kb");
    QTest::addColumn<bool>("earlier");    // results of an earlier calculation on disk
    QTest::addColumn<bool>("byShortcut"); // Alt+A instead of a click
    QTest::addColumn<bool>("refused");
    QTest::newRow("both empty") << "" << "" << false << true << true;
    QTest::newRow("both empty, earlier results") << "" << "" << true << false << true;
    QTest::newRow("both 0") << "0" << "0" << false << false << true;
    QTest::newRow("both 0, earlier results") << "0" << "0" << true << true << true;
    QTest::newRow("0 and empty") << "0" << "" << true << false << true;
    QTest::newRow("A 0: one axis") << "0" << KB << false << true << false;
    QTest::newRow("B empty: one axis") << KA << "" << true << false << false;
}

void TestCalculationCommand::withoutSensitivities()
{
    QFETCH(QString, ka);
    QFETCH(QString, kb);
    QFETCH(bool, earlier);
    QFETCH(bool, byShortcut);
    QFETCH(bool, refused);
    Pipe1 ar;
    const QList<RecordCAM> recs = readings(4);
    dati_cam &w = ar.open(4, false, recs);
    if (earlier) {
        scriptChooser(QString());
        w.Command2->click();
        QCOMPARE(ar.files().size(), 7);
    }
    insdati &a = Windows::get<insdati>();
    a.corr_a->setText(ka);
    a.corr_b->setText(kb);
    const QMap<QString, QByteArray> before = ar.pipeFolder();

    scriptChooser(QString());
    if (refused)
        MsgBoxSeam::answer(vb::vbOK, QStringLiteral("Sensitivity"));
    if (byShortcut) {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    } else {
        w.Command2->click();
    }
    // A mnemonic clicks its button as the pointer would, a moment later.
    QTRY_COMPARE_WITH_TIMEOUT(ModalSeam::opened().count(QStringLiteral("sel_mis")), earlier ? 2 : 1,
                              30000);

    if (refused) {
        QCOMPARE(MsgBoxSeam::shown().size(), 1);
        const MsgBoxSeam::Shown m = MsgBoxSeam::shown().first();
        QCOMPARE(m.text, QStringLiteral("Calculation stopped: the Sensor A Sensitivity and the "
                                        "Sensor B Sensitivity of measurement 1 of 05/06/2007 "
                                        "are both empty or 0 !"));
        QCOMPARE(m.style, int(vb::vbCritical));
        QCOMPARE(ar.pipeFolder(), before);
    } else {
        QVERIFY2(MsgBoxSeam::shown().isEmpty(), qPrintable(MsgBoxSeam::shownTexts().join('|')));
        CalcParameters par = params(4, false, Slides::Four);
        par.ka = Val(ka);
        par.kb = Val(kb);
        const QMap<QString, QByteArray> files = ar.files();
        QCOMPARE(files.size(), 7);
        const QList<RecordElab> own = elabFromBytes(files.value(".p"));
        QCOMPARE(files, expectedFiles(gridRows(recs, 4, false), par, own,
                                      elabFromBytes(files.value(".s"))));
        // The one axis there is reaches the profile: step 2's tilt is not 0.
        QVERIFY(own.at(1).Ris > 1e-6f);
    }
    QLM_VERIFY_SEAMS();
}

// "&Graph" opens the graph window for the data window, which shows the
// hourglass until it has closed.
void TestCalculationCommand::graphShowsHourglass()
{
    Pipe1 ar;
    dati_cam &w = ar.open(2, false, readings(2));
    QString argument;
    Qt::CursorShape during = Qt::ArrowCursor;
    Windows::setOpener(QStringLiteral("Grafici"), [&](const QString &arg) {
        argument = arg;
        during = w.cursor().shape();
    });
    w.Command4->click();
    Windows::setOpener(QStringLiteral("Grafici"), nullptr);
    QCOMPARE(argument, QStringLiteral("dati_cam"));
    QCOMPARE(during, Qt::WaitCursor);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(MsgBoxSeam::shown().isEmpty());
    QLM_VERIFY_SEAMS();
}

// The steps of the command run one by one give the same seven files as the
// command; a stop of the profile or a missing origin writes nothing.
void TestCalculationCommand::stepsOnTheirOwn()
{
    Pipe1 ar;
    const CalcParameters par = params(4, true, Slides::Four);
    ar.origin(QStringLiteral("00000002"), readings(3, 2), par);
    const QList<RecordCAM> recs = readings(4);
    dati_cam &w = ar.open(4, true, recs);
    QCOMPARE(QDir::cleanPath(currentMeasurementPath()),
             QDir::cleanPath(ar.path(Archive::Base, "")));

    // A stop: the message, and no ".p" or ".s".
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("32768"));
    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("step 1"));
    QVERIFY(!calcolo_assoluto(w));
    QVERIFY(ar.files().isEmpty());
    w.Grid1->setTextMatrix(1, 1, QStringLiteral("0"));

    QVERIFY(calcolo_assoluto(w));
    const QString me = currentMeasurementPath();
    const QString origin = ar.path("00000002", "");
    QCOMPARE(calcolo_differenza(me + ".p", me + ".s", origin + ".x", origin + ".s"), 53);
    QCOMPARE(ar.files().keys(), (QList<QString>{".p", ".s"}));

    MsgBoxSeam::answer(vb::vbOK, QStringLiteral("The files to compare have not the same length !"));
    QCOMPARE(calcolo_differenza(me + ".p", me + ".s", origin + ".p", origin + ".s"), 0);
    QCOMPARE(max_somm(me), 0);
    QCOMPARE(max_somm_ds(me), 0);
    QCOMPARE(max_somm_dp(me), 0);
    QCOMPARE(ar.files(), expectedFiles(gridRows(recs, 4, true), par, ar.results("00000002", ".p"),
                                       ar.results("00000002", ".s")));
    QCOMPARE(max_somm(ar.path("00000009", "")), 53);
    QLM_VERIFY_SEAMS();
}

QLM_REGISTER_TEST(TestCalculationCommand)
#include "tst_calculationcommand.moc"
