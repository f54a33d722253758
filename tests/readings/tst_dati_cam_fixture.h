#pragma once
// A small archive for the data window's tests: one zone, one pipe, one
// measurement (number 1) whose readings file and pipe index are written
// byte by byte, the real archive window on it, and the data window loaded
// through the window registry.
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "archive/insdati.h"
#include "platform/gridcontrol.h"
#include "platform/listcontrol.h"
#include "platform/msgbox.h"
#include "readings/dati_cam.h"
#include "platform/registry.h"
#include "testmain.h"
#include "testsupport.h"

namespace camtest {

// One record of a readings file, field by field in the file's order
// A1 A2 A3 A4 B1 B2 B3 B4, then the spiral reading: little-endian bytes
// written out by hand, independent of the program's own codec.
inline QByteArray record(const std::array<int, 8> &readings, float spiral = 0.0f)
{
    QByteArray b;
    for (const int v : readings) {
        const auto u = quint16(int16_t(v));
        b.append(char(u & 0xFF));
        b.append(char(u >> 8));
    }
    quint32 bits;
    std::memcpy(&bits, &spiral, sizeof bits);
    for (int i = 0; i < 4; ++i)
        b.append(char((bits >> (8 * i)) & 0xFF));
    return b;
}

// Record n of the test with distinct readings: A1 = 10n+1, A2 = 10n+2 …
// B4 = 10n+8 (so every field can be told apart), spiral n + 0.5.
inline QByteArray distinctRecord(int n)
{
    std::array<int, 8> r{};
    for (int k = 0; k < 8; ++k)
        r[size_t(k)] = 10 * n + k + 1;
    return record(r, float(n) + 0.5f);
}

// One line of the pipe index: sixteen quoted fields and CR LF.
inline QByteArray q28Line(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << QLatin1Char('"') + f + QLatin1Char('"');
    return quoted.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

// A header record of measurement `number` with the given step count,
// passes and spiral flag.
inline QStringList header(const QString &number, int steps, int passes, bool spiral,
                          const QString &originDate = QStringLiteral("01/02/2003"),
                          const QString &zoneDescription = QStringLiteral("North slope"))
{
    return {QStringLiteral("Z-ID"), QStringLiteral("05/06/2007"), originDate, QStringLiteral("1.5"),
            QStringLiteral("0"), QString::number(steps), QStringLiteral("PR1"),
            QStringLiteral("100"), QStringLiteral("100"), QString::number(passes),
            spiral ? QStringLiteral("S") : QString(), QStringLiteral("0"), QStringLiteral("T-ID"),
            QStringLiteral("Pipe one"), number, zoneDescription};
}

class Archive {
public:
    static constexpr const char *Zone = "Zona1";
    static constexpr const char *Pipe = "Tubo1";
    static constexpr const char *Base = "00000001";

    Archive()
    {
        QLocale::setDefault(QLocale::c());
        Windows::unload<dati_cam>();
        Windows::unload<insdati>();
        pipe_ = tf.makePipe(QLatin1String(Zone), QLatin1String(Pipe));
    }
    // On the program folder another process of the test made, its pipe as
    // that process left it.
    explicit Archive(const TestProgramFolder::InFolder &folder) : tf(folder)
    {
        QLocale::setDefault(QLocale::c());
        Windows::unload<dati_cam>();
        Windows::unload<insdati>();
    }
    ~Archive()
    {
        Windows::unload<dati_cam>();
        Windows::unload<insdati>();
    }

    QString readingsRel() const
    {
        return QStringLiteral("datiqlm/%1/%2/%3.c").arg(QLatin1String(Zone), QLatin1String(Pipe),
                                                        QLatin1String(Base));
    }
    QString q28Rel() const
    {
        return QStringLiteral("datiqlm/%1/%2/q28").arg(QLatin1String(Zone), QLatin1String(Pipe));
    }
    void writeReadings(const QByteArray &bytes) const { tf.writeFile(readingsRel(), bytes); }
    QByteArray readings() const { return tf.readFile(readingsRel()); }
    void writeIndex(const QByteArray &bytes) const { tf.writeFile(q28Rel(), bytes); }

    // The archive window on measurement 1 of the pipe, its header set to
    // these passes, spiral flag and step count whatever the index says.
    insdati &archive(int passes, bool spiral, int steps)
    {
        if (!tf.readFile(q28Rel()).contains("\"1\""))
            writeIndex(tf.readFile(q28Rel())
                       + q28Line(header(QStringLiteral("1"), steps, passes, spiral)));
        if (!QFile::exists(tf.file(readingsRel())))
            writeReadings(QByteArray());
        insdati &a = Windows::get<insdati>();
        select(a.List1, QLatin1String(Zone));
        select(a.List2, QLatin1String(Pipe));
        select(a.List3, QLatin1String(Base));
        a.zona->setText(QLatin1String(Zone));
        a.tubo->setText(QLatin1String(Pipe));
        a.Misura->setText(QLatin1String(Base));
        a.num_lett->setText(QString::number(steps));
        a.g_4->setChecked(passes == 4);
        a.g_2->setChecked(passes == 2);
        a.g_1->setChecked(passes == 1);
        a.spiral->setChecked(spiral);
        // Whatever loading the archive said is not the data window's.
        MsgBoxSeam::clear();
        ModalSeam::clear();
        return a;
    }

    // The data window loaded (not shown) on the archive window's measurement.
    dati_cam &window(int passes, bool spiral, int steps)
    {
        archive(passes, spiral, steps);
        Windows::unload<dati_cam>();
        return Windows::get<dati_cam>();
    }

    // The same window shown and active, for typing into it.
    dati_cam &shownWindow(int passes, bool spiral, int steps)
    {
        dati_cam &w = window(passes, spiral, steps);
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("data window not active");
        return w;
    }

    TestProgramFolder tf;

private:
    static void select(ListControl *list, const QString &text)
    {
        const int row = list->findRow(text, Qt::CaseInsensitive);
        if (row >= 0 && list->currentRow() != row)
            list->setCurrentRow(row);
    }
    QString pipe_;
};

// Texts of a grid row, columns 1 .. cols-1.
inline QStringList rowTexts(const GridControl *g, int row)
{
    QStringList t;
    for (int c = 1; c < g->cols(); ++c)
        t << g->textMatrix(row, c);
    return t;
}

// Double-clicks a data cell of the grid with the mouse.
inline void doubleClickCell(GridControl *g, int row, int col)
{
    g->scrollTo(g->model()->index(row, col));
    const QRect cell = g->cellRect(row, col);
    QVERIFY(cell.isValid());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// What the operator sees of a spreadsheet the data window refused: the
// one "Attention" message, the import frame still open, and the grid, the
// readings file and the index as they stood before "Import".
inline void verifySheetRefused(const dati_cam &w, const Archive &ar, const QString &message,
                               const QList<QStringList> &gridBefore, const QByteArray &readings,
                               const QByteArray &index)
{
    const auto shown = MsgBoxSeam::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, message);
    QCOMPARE(shown[0].style, int(vb::vbExclamation));
    QCOMPARE(shown[0].title, QStringLiteral("Attention"));
    QCOMPARE(w.gridRows(), gridBefore);
    QVERIFY(!w.hasUnsavedEdits());
    QVERIFY(!w.Frame3->isHidden());
    QCOMPARE(ar.readings(), readings);
    QCOMPARE(ar.tf.readFile(ar.q28Rel()), index);
}

} // namespace camtest
