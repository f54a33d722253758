#pragma once
// A small archive for the result tables, the printed pages and the text
// report: one zone, one pipe, measurement 1 with its header in the pipe
// index, its readings and result files written byte by byte, the real
// archive window on it and the data window loaded through the registry;
// and the head every text report starts with.
#include <QByteArray>
#include <QCheckBox>
#include <QRadioButton>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
#include <QTest>
#include <array>
#include <cstdint>
#include <cstring>

#include "archive/insdati.h"
#include "common/programvalues.h"
#include "platform/listcontrol.h"
#include "readings/dati_cam.h"
#include "reports/openers.h"
#include "reports/reportprinter.h"
#include "reports/vis_calc.h"
#include "platform/registry.h"
#include "testmain.h"
#include "testsupport.h"

namespace reptest {

inline void putLe16(QByteArray &b, int v)
{
    const auto u = quint16(int16_t(v));
    b.append(char(u & 0xFF));
    b.append(char(u >> 8));
}

inline void putLeFloat(QByteArray &b, float f)
{
    quint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i)
        b.append(char((bits >> (8 * i)) & 0xFF));
}

// A readings record: A1 A2 A3 A4 B1 B2 B3 B4 as the file orders them, then
// the spiral reading.
inline QByteArray camRecord(const std::array<int, 8> &readings, float spiral = 0.0f)
{
    QByteArray b;
    for (const int v : readings)
        putLe16(b, v);
    putLeFloat(b, spiral);
    return b;
}

// Step n with readings that tell every field apart: A1 = 10n+1 … B4 = 10n+8.
inline QByteArray distinctCam(int n)
{
    std::array<int, 8> r{};
    for (int k = 0; k < 8; ++k)
        r[size_t(k)] = 10 * n + k + 1;
    return camRecord(r, float(n) + 0.25f);
}

// A result record: depth, X, Y, resultant (metres), azimuth (degrees).
inline QByteArray elabRecord(float depth, float x, float y, float res, float az)
{
    QByteArray b;
    for (const float f : {depth, x, y, res, az})
        putLeFloat(b, f);
    return b;
}

// Result records 1..n with distinct values: depth 0.5 n, X 0.001 n,
// Y -0.002 n, resultant 0.0125 n, azimuth 10 n + 0.5.
inline QByteArray distinctElab(int count)
{
    QByteArray b;
    for (int n = 1; n <= count; ++n)
        b += elabRecord(0.5f * n, 0.001f * n, -0.002f * n, 0.0125f * n, 10.0f * n + 0.5f);
    return b;
}

inline QByteArray q28Line(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << QLatin1Char('"') + f + QLatin1Char('"');
    return quoted.join(QLatin1Char(',')).toLatin1() + "\r\n";
}

class Archive {
public:
    static constexpr const char *Zone = "Zona1";
    static constexpr const char *Pipe = "Tubo1";
    static constexpr const char *Base = "00000001";

    // With the canvas of the printed pages on `canvas` (nullptr: the
    // program's printer).
    explicit Archive(PrinterCanvas *canvas = nullptr)
    {
        QLocale::setDefault(QLocale::c());
        Windows::unload<vis_calc>();
        Windows::unload<dati_cam>();
        Windows::unload<insdati>();
        registerReportsWindows();
        ReportPrinterSeam::setCanvas(canvas);
        tf.makePipe(QLatin1String(Zone), QLatin1String(Pipe));
        prog().IntestazioneStampa = QStringLiteral("Studio Rossi - Monitoring");
    }
    // On the program folder another process of the test made, its pipe as
    // that process left it.
    explicit Archive(const TestProgramFolder::InFolder &folder) : tf(folder)
    {
        QLocale::setDefault(QLocale::c());
        Windows::unload<vis_calc>();
        Windows::unload<dati_cam>();
        Windows::unload<insdati>();
        registerReportsWindows();
        ReportPrinterSeam::setCanvas(nullptr);
        prog().IntestazioneStampa = QStringLiteral("Studio Rossi - Monitoring");
    }
    ~Archive()
    {
        Windows::unload<vis_calc>();
        Windows::unload<dati_cam>();
        Windows::unload<insdati>();
        ReportPrinterSeam::setCanvas(nullptr);
        QLocale::setDefault(QLocale::c());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString rel(const QString &ext) const
    {
        return QStringLiteral("datiqlm/%1/%2/%3%4")
            .arg(QLatin1String(Zone), QLatin1String(Pipe), QLatin1String(Base), ext);
    }
    QString path(const QString &ext) const { return tf.file(rel(ext)); }
    void write(const QString &ext, const QByteArray &bytes) const { tf.writeFile(rel(ext), bytes); }
    bool exists(const QString &ext) const { return QFile::exists(path(ext)); }

    // The header of measurement 1 in the pipe index, with `steps` steps.
    void writeIndex(int steps) const
    {
        tf.writeFile(QStringLiteral("datiqlm/%1/%2/q28").arg(QLatin1String(Zone), QLatin1String(Pipe)),
                     q28Line({QStringLiteral("Z-ID"), QStringLiteral("05/06/2007"),
                              QStringLiteral("01/02/2003"), QStringLiteral("1.5"),
                              QStringLiteral("0.3"), QString::number(steps), QStringLiteral("PR1"),
                              QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("4"),
                              QString(), QStringLiteral("12"), QStringLiteral("T-ID"),
                              QStringLiteral("Pipe one"), QStringLiteral("1"),
                              QStringLiteral("North slope")}));
    }

    // The archive window on measurement 1 with `steps` steps; a readings
    // file is made (empty) when none was written.
    insdati &archive(int steps)
    {
        writeIndex(steps);
        if (!exists(QStringLiteral(".c")))
            write(QStringLiteral(".c"), QByteArray());
        insdati &a = Windows::get<insdati>();
        select(a.List1, QLatin1String(Zone));
        select(a.List2, QLatin1String(Pipe));
        select(a.List3, QLatin1String(Base));
        a.zona->setText(QLatin1String(Zone));
        a.tubo->setText(QLatin1String(Pipe));
        a.Misura->setText(QLatin1String(Base));
        a.num_lett->setText(QString::number(steps));
        a.g_4->setChecked(true);
        a.spiral->setChecked(false);
        a.data_mis->setText(QStringLiteral("05/06/2007"));
        a.id_tubo->setText(QStringLiteral("T-ID"));
        a.sonda_usa->setText(QStringLiteral("PR1"));
        a.quota_tubo->setText(QStringLiteral("1.5"));
        a.corr_azi->setText(QStringLiteral("12"));
        a.corr_a->setText(QStringLiteral("100"));
        a.corr_b->setText(QStringLiteral("101"));
        a.corr_ang->setText(QStringLiteral("0.3"));
        MsgBoxSeam::clear();
        ModalSeam::clear();
        return a;
    }

    // The data window loaded, not shown, on the archive window's measurement.
    dati_cam &dataWindow(int steps)
    {
        archive(steps);
        Windows::unload<dati_cam>();
        dati_cam &w = Windows::get<dati_cam>();
        MsgBoxSeam::clear();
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
};

// What the header labels of the data window show for this archive.
inline const char *kZoneLabel = "North slope Z-ID";

// The head of a plain text report, its lines as the file holds them (8-bit
// text, without their ends): the measurement's zone, pipe, number, date and
// number of steps, a blank line, then the readings' title and column
// headings.
inline QList<QByteArray> textReportHead(const QByteArray &zone, const QByteArray &pipe,
                                        int measurement, const QByteArray &date, int steps)
{
    return {
        "Zone: " + zone,
        "Pipe : " + pipe,
        "Misura n.: " + QByteArray::number(measurement),
        "Misura del: " + date,
        "Num. letture: " + QByteArray::number(steps),
        "",
        "DATI DI CAMPAGNA",
        "  Num      A1      A2      B3      B4      B1      B2      A3      A4",
    };
}

} // namespace reptest
