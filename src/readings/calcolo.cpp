/*
 * Turns the probe readings of a measurement into its profiles and result files. leggiLetture
 * parses the grid rows into 16-bit readings, and calcoloAssoluto turns them into a per-step
 * profile (p) and a cumulative one (s). calcoloDifferenza subtracts an origin's profile record by
 * record, and maxSomm and maxSommD pick the largest resultants. eseguiCalcolo runs the whole chain
 * and writes its seven files in one scriviFileInsieme call, only after every calculation has
 * succeeded; the other file functions redo single parts from files already on disk. Failures come
 * back as a CalcoloErrore (number, 1-based step, message) or as an int error number, 0 meaning
 * none.
 */
#include "readings/calcolo.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "readings/recordcam.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The program's own approximation of pi, used in every conversion between
// degrees and radians so that the stored angles stay what they always were.
constexpr double PiGradi = 3.14159265;
// A half turn when the vector points exactly along -X: pi as a single.
constexpr double PiSingolo = double(3.1415927f);

// The error number for readings that cannot be used, other than out-of-range values: a grid with
// no steps, or a step whose tilt sines exceed 1.
constexpr int ErrLetturaImpossibile = Err::InvalidProcedureCall;

float toSingle(double v)
{
    return static_cast<float>(v);
}

// 0 for zero, and also for NaN, since both comparisons fail.
int sgn(float v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

CalcoloErrore errore(int number, int step, const QString &message)
{
    CalcoloErrore e;
    e.number = number;
    e.step = step;
    e.message = message;
    return e;
}

// One step's eight readings widened to 32 bits, so that a difference of two 16-bit readings cannot
// overflow. prese zeroes the readings the reading mode leaves out, so they drop out of the sums.
struct Mascherate {
    int32_t A1, A2, A3, A4, B1, B2, B3, B4;
};

Mascherate prese(const LettureStep &r, const ModoLettura &m)
{
    return {m.A1 ? r.A1 : 0, m.A2 ? r.A2 : 0, m.A3 ? r.A3 : 0, m.A4 ? r.A4 : 0,
            m.B1 ? r.B1 : 0, m.B2 ? r.B2 : 0, m.B3 ? r.B3 : 0, m.B4 ? r.B4 : 0};
}

} // namespace

// Gets the direction of (x, y) in degrees from 0 up to 360. It takes the atan of y / x and adds a
// half turn, with the sign of y, when x is negative. For example, (-1, 1) gives -45 degrees plus
// 180, which is 135, and (1, -1) gives -45, which becomes 315. A zero x is replaced by XNullo in
// the caller's own variable, so a caller that stores x afterwards stores XNullo.
double angoloDirezione(float &x, float y)
{
    if (x == 0.0f)
        x = XNullo;
    double t = std::atan(double(y) / double(x));
    if (x < 0.0f)
        t += sgn(y) * PiGradi;
    // On the X axis, sgn(y) is 0 and adds nothing, so the angle is set outright: a half turn for
    // negative x, 0 otherwise.
    if (y == 0.0f)
        t = x < 0.0f ? PiSingolo : 0.0;
    double angolo = t * 180.0 / PiGradi;
    if (angolo < 0.0)
        angolo += 360.0;
    return angolo;
}

// Which of the eight readings a step uses and the divisor n that averages them. Four passes choose
// by the slides; two passes give one slide's readings for Slides::One and two slides' otherwise;
// any other pass count reads one slide.
ModoLettura modoLettura(int passes, Slides slides)
{
    constexpr ModoLettura tutte{true, true, true, true, true, true, true, true, 4};
    constexpr ModoLettura dueTreQuattro{false, false, true, true, false, false, true, true, 2};
    constexpr ModoLettura due{true, true, false, false, true, true, false, false, 2};
    constexpr ModoLettura una{true, false, false, false, true, false, false, false, 1};
    if (passes == 4) {
        switch (slides) {
        case Slides::Four: return tutte;
        case Slides::TwoThreeFour: return dueTreQuattro;
        case Slides::Two: return due;
        case Slides::One: return una;
        }
    }
    if (passes == 2)
        return slides == Slides::One ? una : due;
    return una;
}

CalcoloErrore leggiLetture(const QList<QStringList> &rows, const CalcoloParametri &par,
                           QList<LettureStep> &out)
{
    // A pass count other than 4 or 2 is read as 1, as calcoloAssoluto does, so the grid columns
    // and the reading mode agree.
    const CamLayout layout{par.passes == 4 || par.passes == 2 ? par.passes : 1, par.spiral};
    const ModoLettura m = modoLettura(layout.passes, par.slides);
    const std::pair<CamField, bool> campi[] = {
        {CamField::A1, m.A1}, {CamField::A2, m.A2}, {CamField::A3, m.A3}, {CamField::A4, m.A4},
        {CamField::B1, m.B1}, {CamField::B2, m.B2}, {CamField::B3, m.B3}, {CamField::B4, m.B4}};
    static const char *const nomi[] = {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"};

    // Columns are 1-based. A column beyond the row, or below 1, reads as an empty cell instead of
    // indexing out of the list.
    auto cella = [](const QStringList &row, int col) -> QStringView {
        return col >= 1 && col <= row.size() ? QStringView(row.at(col - 1)) : QStringView();
    };

    QList<LettureStep> steps;
    steps.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        LettureStep s;
        int16_t valori[8] = {};
        for (int k = 0; k < 8; ++k) {
            if (!campi[k].second)
                continue;
            const int col = layout.columnOf(campi[k].first);
            // A value that does not fit 16 bits stops the parse with Err::Overflow, naming the
            // reading and its 1-based step. Readings the mode leaves out are never parsed and stay
            // 0.
            const std::optional<int16_t> v = toInt16(Val(cella(row, col)));
            if (!v)
                return errore(Err::Overflow, i + 1,
                              QStringLiteral("Calculation stopped: the reading %1 of step %2 "
                                             "is out of range !")
                                  .arg(QLatin1String(nomi[k]))
                                  .arg(i + 1));
            valori[k] = *v;
        }
        s.A1 = valori[0];
        s.A2 = valori[1];
        s.A3 = valori[2];
        s.A4 = valori[3];
        s.B1 = valori[4];
        s.B2 = valori[5];
        s.B3 = valori[6];
        s.B4 = valori[7];
        // The spiral correction, in degrees, added to this step's azimuth.
        if (par.spiral)
            s.spiral = Val(cella(row, layout.spiralColumn()));
        steps.append(s);
    }
    // out changes only when every row has parsed, so a failure leaves the caller's list as it was.
    out = steps;
    return {};
}

CalcoloErrore calcoloAssoluto(const QList<QStringList> &rows, const CalcoloParametri &par,
                              ProfiloAssoluto &out)
{
    QList<LettureStep> steps;
    const CalcoloErrore e = leggiLetture(rows, par, steps);
    if (!e.ok())
        return e;
    return calcoloAssoluto(steps, par, out);
}

CalcoloErrore calcoloAssoluto(const QList<LettureStep> &steps, const CalcoloParametri &par,
                              ProfiloAssoluto &out)
{
    const int N = int(steps.size());
    if (N == 0)
        return errore(ErrLetturaImpossibile, 0,
                      QStringLiteral("Calculation stopped: the measurement has no reading steps !"));
    const std::optional<int16_t> ka = toInt16(par.ka);
    if (!ka)
        return errore(Err::Overflow, 0,
                      QStringLiteral("Calculation stopped: the Sensor A Sensitivity is out of range !"));
    const std::optional<int16_t> kb = toInt16(par.kb);
    if (!kb)
        return errore(Err::Overflow, 0,
                      QStringLiteral("Calculation stopped: the Sensor B Sensitivity is out of range !"));
    // A sensitivity of 0 gives a zero inverse, so that sensor's readings add nothing instead of
    // dividing by zero.
    const double IA = *ka == 0 ? 0.0 : 1.0 / *ka;
    const double IB = *kb == 0 ? 0.0 : 1.0 / *kb;
    const int passes = par.passes == 4 || par.passes == 2 ? par.passes : 1;
    const ModoLettura modo = modoLettura(passes, par.slides);
    // With one sensor switched off, the divisor is 2 whatever the mode.
    const int n = (*ka == 0 || *kb == 0) ? 2 : modo.n;

    // Sines of the tilts, top to bottom. Differences are taken in 32 bits:
    // two 16-bit readings can differ by more than 16 bits hold.
    std::vector<float> PX(N), PY(N);
    for (int i = 0; i < N; ++i) {
        const Mascherate r = prese(steps.at(i), modo);
        // Example, reading mode for two slides (n = 2) and ka = 2000: A1 = 500 and A2 = -500 give
        // PY = (1000 / 2000) / 2 = 0.25.
        PX[i] = toSingle((double(r.B1 - r.B2) * IB + double(r.A3 - r.A4) * IA) / n);
        PY[i] = toSingle((double(r.A1 - r.A2) * IA + double(r.B4 - r.B3) * IB) / n);
        // Written as negated comparisons so that a NaN sine also stops the calculation, at its
        // 1-based step.
        if (!(std::fabs(PX[i]) <= 1.0f) || !(std::fabs(PY[i]) <= 1.0f))
            return errore(ErrLetturaImpossibile, i + 1,
                          QStringLiteral("Calculation stopped: the readings of step %1 exceed "
                                         "the range of the sensors !")
                              .arg(i + 1));
    }

    QList<RecordElab> p(N), s(N);
    std::vector<float> v(N);
    float sommaX = 0.0f, sommaY = 0.0f;
    // Walks from the bottom step up, because each cumulative value adds the steps below it.
    for (int i = N - 1; i >= 0; --i) {
        const double px = PX[i], py = PY[i];
        const double cX = std::sqrt(1.0 - px * px);
        const double cY = std::sqrt(1.0 - py * py);
        // v is the vertical length of the step: the probe step times the smaller of the two tilt
        // cosines. The horizontal deviation is v times each sine.
        v[i] = toSingle(par.passo * std::min(cX, cY));
        float x = toSingle(double(v[i]) * px);
        const float y = toSingle(double(v[i]) * py);
        const double theta = angoloDirezione(x, y);

        // The azimuth correction is taken off and the angle correction added, with the step's
        // spiral reading in between. Only a result above 360 is reduced, by one turn.
        double ad = theta - par.corrAzi;
        if (par.spiral)
            ad = ad + steps.at(i).spiral;
        ad = ad + par.corrAng;
        float a = toSingle(ad);
        if (a > 360.0f)
            a = toSingle(double(a) - 360.0);

        const float ris = toSingle(std::sqrt(double(x) * x + double(y) * y));
        const float rad = toSingle(double(a) * PiGradi / 180.0);
        const float X = toSingle(double(ris) * std::cos(double(rad)));
        const float Y = toSingle(double(ris) * std::sin(double(rad)));

        float SX, SY;
        // The bottom step's cumulative value is zero, although its p record keeps its own
        // deviation.
        if (i == N - 1) {
            // The bottom step is the fixed reference: its own deviation
            // enters no sum.
            sommaX = sommaY = 0.0f;
            SX = SY = 0.0f;
        } else {
            // Each step adds its own X and Y to the running sums from below. For example, with X =
            // 1, 2 and 5 from the top, s holds 3, 2 and 0.
            SX = toSingle(double(X) + sommaX);
            SY = toSingle(double(Y) + sommaY);
            sommaX = SX;
            sommaY = SY;
        }
        const float risS = toSingle(std::sqrt(double(SX) * SX + double(SY) * SY));
        const float angS = toSingle(angoloDirezione(SX, SY));

        RecordElab &rp = p[i];
        rp.X = X;
        rp.Y = Y;
        rp.Ris = ris;
        rp.Azimut = a;
        RecordElab &rs = s[i];
        rs.X = SX;
        rs.Y = SY;
        rs.Ris = risS;
        rs.Azimut = angS;
    }

    // Depth accumulates from the top, so the first record's depth is its own step length and the
    // last record's is the total.
    float profondita = 0.0f;
    for (int i = 0; i < N; ++i) {
        profondita = toSingle(double(profondita) + v[i]);
        p[i].Profondita = profondita;
        s[i].Profondita = profondita;
    }
    out.p = p;
    out.s = s;
    return {};
}

// Subtracts the origin's X and Y from the measurement's, index by index, and keeps the
// measurement's depth. A record beyond the origin's length is compared with a default RecordElab.
// Ris and Azimut are worked out again from the differences.
QList<RecordElab> calcoloDifferenza(const QList<RecordElab> &misura,
                                    const QList<RecordElab> &origine)
{
    QList<RecordElab> d(misura.size());
    for (int i = 0; i < misura.size(); ++i) {
        const RecordElab &c = misura.at(i);
        const RecordElab o = i < origine.size() ? origine.at(i) : RecordElab();
        float dX = toSingle(double(c.X) - o.X);
        const float dY = toSingle(double(c.Y) - o.Y);
        RecordElab &r = d[i];
        r.Profondita = c.Profondita;
        r.Ris = toSingle(std::sqrt(double(dX) * dX + double(dY) * dY));
        // angoloDirezione may replace a zero dX with XNullo, and that value is the one stored in
        // r.X.
        r.Azimut = toSingle(angoloDirezione(dX, dY));
        r.X = dX;
        r.Y = dY;
    }
    return d;
}

// The record with the largest resultant, with its azimuth and depth. The comparison is strict, so
// among equal resultants the first wins, and a record must exceed RecordMaxS's initial RisMax to
// be taken at all.
RecordMaxS maxSomm(const QList<RecordElab> &s)
{
    RecordMaxS m;
    for (const RecordElab &r : s) {
        if (r.Ris > m.RisMax) {
            m.RisMax = r.Ris;
            m.AzMax = r.Azimut;
            m.ProfMax = r.Profondita;
        }
    }
    return m;
}

// The three largest distinct resultants above 0, each at its first record, with its 1-based record
// number. For example, Ris 0.004, 0.010, 0.010 and 0.007 give record 2, then record 4, then record
// 1. An entry with no qualifying value keeps resultant 0 and record 0.
RecordMaxD maxSommD(const QList<RecordElab> &d)
{
    struct Voce {
        float ris = 0.0f, az = 0.0f, prof = 0.0f;
        int32_t lett = 0;
        void prendi(const RecordElab &r, int numero)
        {
            ris = r.Ris;
            az = r.Azimut;
            prof = r.Profondita;
            lett = numero;
        }
    } v1, v2, v3;
    for (int i = 0; i < d.size(); ++i)
        if (d.at(i).Ris > v1.ris)
            v1.prendi(d.at(i), i + 1);
    for (int i = 0; i < d.size(); ++i) {
        const float r = d.at(i).Ris;
        // Excluding the first maximum's value, rather than its record, skips every record that
        // ties with it.
        if (r != v1.ris && r > v2.ris)
            v2.prendi(d.at(i), i + 1);
    }
    for (int i = 0; i < d.size(); ++i) {
        const float r = d.at(i).Ris;
        if (r != v1.ris && r != v2.ris && r > v3.ris)
            v3.prendi(d.at(i), i + 1);
    }
    RecordMaxD m;
    // Only the resultants are multiplied by 1000; azimuth and depth go out as read.
    m.RisMax1 = toSingle(double(v1.ris) * 1000.0);
    m.AzMax1 = v1.az;
    m.ProfMax1 = v1.prof;
    m.RisMax2 = toSingle(double(v2.ris) * 1000.0);
    m.AzMax2 = v2.az;
    m.ProfMax2 = v2.prof;
    m.RisMax3 = toSingle(double(v3.ris) * 1000.0);
    m.AzMax3 = v3.az;
    m.ProfMax3 = v3.prof;
    m.LettMax1 = v1.lett;
    m.LettMax2 = v2.lett;
    m.LettMax3 = v3.lett;
    return m;
}

// ---- Files ------------------------------------------------------------------

int scriviAssoluto(const QString &percorsoMisura, const ProfiloAssoluto &profilo)
{
    // Writes the per-step profile to the measurement's .p file and the cumulative profile to its
    // .s file in one call, returning its error number.
    return scriviFileInsieme({{fileMisura(percorsoMisura, QStringLiteral(".p")), elabBytes(profilo.p)},
                              {fileMisura(percorsoMisura, QStringLiteral(".s")), elabBytes(profilo.s)}});
}

int calcoloDifferenzaFile(const QString &fileCP, const QString &fileCS, const QString &fileSP,
                          const QString &fileSS, const QString &percorsoMisura,
                          bool *lunghezzeDiverse)
{
    QList<RecordElab> cp, cs, op, os;
    // Reads the measurement's two profiles and then the origin's; the first file that fails ends
    // the call with its error, and nothing is written.
    for (auto [path, records] : {std::pair{&fileCP, &cp}, std::pair{&fileCS, &cs},
                                 std::pair{&fileSP, &op}, std::pair{&fileSS, &os}}) {
        const int e = leggiElab(*path, *records);
        if (e != 0)
            return e;
    }
    // Only the per-step files' lengths are compared. The flag is set only once all four files have
    // been read.
    if (lunghezzeDiverse)
        *lunghezzeDiverse = cp.size() != op.size();
    return scriviFileInsieme(
        {{fileMisura(percorsoMisura, QStringLiteral(".dp")), elabBytes(calcoloDifferenza(cp, op))},
         {fileMisura(percorsoMisura, QStringLiteral(".ds")), elabBytes(calcoloDifferenza(cs, os))}});
}

namespace {

// Reads the difference records of extension da and writes their three maxima under extension a.
int maxDFile(const QString &nomeFile, const QString &da, const QString &a)
{
    QList<RecordElab> d;
    const int e = leggiElab(fileMisura(nomeFile, da), d);
    if (e != 0)
        return e;
    return scriviMaxD(fileMisura(nomeFile, a), maxSommD(d));
}

// Compares cleaned absolute paths without regard to case, so two spellings of one measurement
// count as the same file.
bool stessoPercorso(const QString &a, const QString &b)
{
    const QString pa = QDir::cleanPath(QFileInfo(a).absoluteFilePath());
    const QString pb = QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    return pa.compare(pb, Qt::CaseInsensitive) == 0;
}

} // namespace

int maxSommFile(const QString &nomeFile)
{
    QList<RecordElab> s;
    const int e = leggiElab(fileMisura(nomeFile, QStringLiteral(".s")), s);
    if (e != 0)
        return e;
    return scriviMaxS(fileMisura(nomeFile, QStringLiteral(".ms")), maxSomm(s));
}

int maxSommDpFile(const QString &nomeFile)
{
    return maxDFile(nomeFile, QStringLiteral(".dp"), QStringLiteral(".mdp"));
}

int maxSommDsFile(const QString &nomeFile)
{
    return maxDFile(nomeFile, QStringLiteral(".ds"), QStringLiteral(".mds"));
}

// The phase of esito tells where the chain stopped. At Assoluto it stopped on the readings, with a
// full CalcoloErrore and nothing written. At Differenza it stopped on the origin's files, with
// only an error number and nothing written. At Scrittura the write failed.
EsitoCalcolo eseguiCalcolo(const QString &percorsoMisura, const QString &percorsoOrigine,
                           const QList<QStringList> &rows, const CalcoloParametri &par)
{
    EsitoCalcolo esito;
    ProfiloAssoluto profilo;
    esito.errore = calcoloAssoluto(rows, par, profilo);
    if (!esito.errore.ok()) {
        esito.fase = EsitoCalcolo::Assoluto;
        return esito;
    }

    QList<RecordElab> origineP, origineS;
    // With no origin, or the measurement as its own origin, the measurement's profiles are
    // subtracted from themselves and no origin file is read.
    if (percorsoOrigine.trimmed().isEmpty() || stessoPercorso(percorsoOrigine, percorsoMisura)) {
        origineP = profilo.p;
        origineS = profilo.s;
    } else {
        for (auto [ext, records] : {std::pair{".p", &origineP}, std::pair{".s", &origineS}}) {
            const int e = leggiElab(fileMisura(percorsoOrigine, QLatin1String(ext)), *records);
            if (e != 0) {
                esito.fase = EsitoCalcolo::Differenza;
                esito.errore.number = e;
                return esito;
            }
        }
    }
    // Set here, after a good origin read, and checked by the caller after the write.
    esito.lunghezzeDiverse = profilo.p.size() != origineP.size();

    const QList<RecordElab> dp = calcoloDifferenza(profilo.p, origineP);
    const QList<RecordElab> ds = calcoloDifferenza(profilo.s, origineS);
    auto file = [&](const char *ext) { return fileMisura(percorsoMisura, QLatin1String(ext)); };
    // All seven files go in one call after every result is ready, so a failed calculation leaves
    // the files on disk as they were.
    const int e = scriviFileInsieme({{file(".p"), elabBytes(profilo.p)},
                                     {file(".s"), elabBytes(profilo.s)},
                                     {file(".dp"), elabBytes(dp)},
                                     {file(".ds"), elabBytes(ds)},
                                     {file(".ms"), maxSBytes(maxSomm(profilo.s))},
                                     {file(".mds"), maxDBytes(maxSommD(ds))},
                                     {file(".mdp"), maxDBytes(maxSommD(dp))}});
    if (e != 0) {
        esito.fase = EsitoCalcolo::Scrittura;
        esito.errore.number = e;
    }
    return esito;
}
