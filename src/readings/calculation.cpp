/*
 * Turns the data grid's text readings into a measurement's absolute profile, its displacements
 * against an origin and their maxima, and writes them as files. readGridReadings parses only the
 * cells the reading mode takes. computeAbsoluteProfile turns each step into tilt sines, a vertical
 * length and a rotated deviation, summing deviations upward from the bottom step and depths
 * downward from the top. runCalculation chains every stage and hands all seven file contents to
 * one writeFilesTogether call on the measurement's journal; the other file operations redo single
 * stages from files already written.
 */
#include "readings/calculation.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/safewrite.h"
#include "common/writtennames.h"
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
constexpr double PiDegrees = 3.14159265;
// A half turn when the vector points exactly along -X: pi as a single.
constexpr double PiSingle = double(3.1415927f);

constexpr int ErrImpossibleReading = Err::InvalidProcedureCall;

// Every stored quantity passes through here, so each formula is evaluated in double and rounded to
// single only once, when its result is kept.
float toSingle(double v)
{
    return static_cast<float>(v);
}

// Zero and NaN both give 0, since every comparison with NaN is false.
int sgn(float v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

CalcStop stopWith(int number, int step, const QString &message)
{
    CalcStop e;
    e.number = number;
    e.step = step;
    e.message = message;
    return e;
}

// "measurement 12 of 05/06/2007", as far as the parameters tell it.
QString surveyName(const CalcParameters &par)
{
    const QString number = par.number.trimmed();
    const QString date = par.date.trimmed();
    if (number.isEmpty())
        return date.isEmpty() ? QStringLiteral("the measurement")
                              : QStringLiteral("the measurement of ") + date;
    QString name = QStringLiteral("measurement ") + number;
    if (!date.isEmpty())
        name += QStringLiteral(" of ") + date;
    return name;
}

struct Masked {
    int32_t A1, A2, A3, A4, B1, B2, B3, B4;
};

// A reading whose flag in the mode is false becomes 0, so its term drops out of the PX and PY
// differences; the rest are widened to 32 bits.
Masked taken(const StepReadings &r, const ReadingMode &m)
{
    return {m.A1 ? r.A1 : 0, m.A2 ? r.A2 : 0, m.A3 ? r.A3 : 0, m.A4 ? r.A4 : 0,
            m.B1 ? r.B1 : 0, m.B2 ? r.B2 : 0, m.B3 ? r.B3 : 0, m.B4 ? r.B4 : 0};
}

} // namespace

// The atan of y/x lies in the right half plane; for a negative x a half turn signed like y moves
// it left, then degrees are folded into 0 to 360. Example: x = -1, y = -1 gives 0.785 - pi =
// -2.356, that is -135 degrees, plus 360 gives 225.
double directionAngle(float &x, float y)
{
    // Written back through the reference, so a caller that stores x afterwards stores ZeroX; with
    // y = 1 the angle comes out 90 degrees.
    if (x == 0.0f)
        x = ZeroX;
    double t = std::atan(double(y) / double(x));
    if (x < 0.0f)
        t += sgn(y) * PiDegrees;
    // A y of exactly 0 overrides the half-turn step: a negative x gives PiSingle, which converts
    // with PiDegrees to about 180 degrees, and a positive x gives 0.
    if (y == 0.0f)
        t = x < 0.0f ? PiSingle : 0.0;
    double angle = t * 180.0 / PiDegrees;
    if (angle < 0.0)
        angle += 360.0;
    return angle;
}

// Passes of 2 give the single-slide mode for Slides::One and the two-slide mode for every other
// setting; passes other than 4 or 2 give the single-slide mode.
ReadingMode readingMode(int passes, Slides slides)
{
    constexpr ReadingMode all{true, true, true, true, true, true, true, true, 4};
    constexpr ReadingMode twoThreeFour{false, false, true, true, false, false, true, true, 2};
    constexpr ReadingMode two{true, true, false, false, true, true, false, false, 2};
    constexpr ReadingMode one{true, false, false, false, true, false, false, false, 1};
    if (passes == 4) {
        switch (slides) {
        case Slides::Four: return all;
        case Slides::TwoThreeFour: return twoThreeFour;
        case Slides::Two: return two;
        case Slides::One: return one;
        }
    }
    if (passes == 2)
        return slides == Slides::One ? one : two;
    return one;
}

CalcStop readGridReadings(const QList<QStringList> &rows, const CalcParameters &par,
                           QList<StepReadings> &out)
{
    // Passes other than 4 or 2 are laid out as 1, the same rule computeAbsoluteProfile applies, so
    // the columns read here match the mode used there.
    const CamLayout layout{par.passes == 4 || par.passes == 2 ? par.passes : 1, par.spiral};
    const ReadingMode m = readingMode(layout.passes, par.slides);
    const std::pair<CamField, bool> fields[] = {
        {CamField::A1, m.A1}, {CamField::A2, m.A2}, {CamField::A3, m.A3}, {CamField::A4, m.A4},
        {CamField::B1, m.B1}, {CamField::B2, m.B2}, {CamField::B3, m.B3}, {CamField::B4, m.B4}};
    static const char *const names[] = {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"};
    // Same order as fields and names, so index k stores the parsed value in the matching field.
    static constexpr int16_t StepReadings::*members[] = {
        &StepReadings::A1, &StepReadings::A2, &StepReadings::A3, &StepReadings::A4,
        &StepReadings::B1, &StepReadings::B2, &StepReadings::B3, &StepReadings::B4};
    // The column of each reading the mode takes (0 for one it does not),
    // found once for the whole grid.
    int columns[8];
    for (int k = 0; k < 8; ++k)
        columns[k] = fields[k].second ? layout.columnOf(fields[k].first) : 0;
    const int spiralColumn = par.spiral ? layout.spiralColumn() : 0;

    // Columns count from 1; column 0, or one past the row's end, gives an empty view.
    auto cell = [](const QStringList &row, int col) -> QStringView {
        return col >= 1 && col <= row.size() ? QStringView(row.at(col - 1)) : QStringView();
    };

    QList<StepReadings> steps;
    steps.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        // Each reading is written straight into its step: gathered in an
        // array and copied over, a step's small fields are read back as a
        // block just after they were written one by one, which the
        // processor does slowly, once a row.
        StepReadings &s = steps.emplace_back();
        for (int k = 0; k < 8; ++k) {
            if (!fields[k].second)
                continue;
            // toInt16 gives no value when the number does not fit 16 bits; the stop carries the
            // 1-based step number and out stays as it was, since it is assigned only after the
            // last row.
            const std::optional<int16_t> v = toInt16(Val(cell(row, columns[k])));
            if (!v)
                return stopWith(Err::Overflow, i + 1,
                              QStringLiteral("Calculation stopped: the reading %1 of step %2 "
                                             "is out of range !")
                                  .arg(QLatin1String(names[k]))
                                  .arg(i + 1));
            s.*members[k] = *v;
        }
        if (par.spiral)
            s.spiral = Val(cell(row, spiralColumn));
    }
    out = steps;
    return {};
}

CalcStop computeAbsoluteProfile(const QList<QStringList> &rows, const CalcParameters &par,
                              AbsoluteProfile &out)
{
    QList<StepReadings> steps;
    const CalcStop e = readGridReadings(rows, par, steps);
    if (!e.ok())
        return e;
    return computeAbsoluteProfile(steps, par, out);
}

CalcStop computeAbsoluteProfile(const QList<StepReadings> &steps, const CalcParameters &par,
                              AbsoluteProfile &out)
{
    const int N = int(steps.size());
    if (N == 0)
        return stopWith(ErrImpossibleReading, 0,
                      QStringLiteral("Calculation stopped: the measurement has no reading steps !"));
    // The sensitivities must fit 16 bits like the readings, and are used as those 16-bit values.
    const std::optional<int16_t> ka = toInt16(par.ka);
    if (!ka)
        return stopWith(Err::Overflow, 0,
                      QStringLiteral("Calculation stopped: the Sensor A Sensitivity is out of range !"));
    const std::optional<int16_t> kb = toInt16(par.kb);
    if (!kb)
        return stopWith(Err::Overflow, 0,
                      QStringLiteral("Calculation stopped: the Sensor B Sensitivity is out of range !"));
    // Without either sensitivity every tilt reads 0: the profile would be a
    // plumb line and the displacements the origin's own profile turned
    // round, a table that looks right and is not. One of them 0 is a probe
    // with one axis, and calculates.
    if (*ka == 0 && *kb == 0)
        return stopWith(ErrImpossibleReading, 0,
                        QStringLiteral("Calculation stopped: the Sensor A Sensitivity and the "
                                       "Sensor B Sensitivity of %1 are both empty or 0 !")
                            .arg(surveyName(par)));
    // A sensitivity of 0 gets an inverse of 0, so every term of that sensor vanishes instead of
    // dividing by zero.
    const double IA = *ka == 0 ? 0.0 : 1.0 / *ka;
    const double IB = *kb == 0 ? 0.0 : 1.0 / *kb;
    const int passes = par.passes == 4 || par.passes == 2 ? par.passes : 1;
    const ReadingMode mode = readingMode(passes, par.slides);
    // With one sensitivity 0, n is 2 whatever the mode: passes 4 with Slides::Four and ka 0 divide
    // by 2, not 4.
    const int n = (*ka == 0 || *kb == 0) ? 2 : mode.n;

    // Sines of the tilts, top to bottom. Differences are taken in 32 bits:
    // two 16-bit readings can differ by more than 16 bits hold.
    std::vector<float> PX(N), PY(N);
    for (int i = 0; i < N; ++i) {
        const Masked r = taken(steps.at(i), mode);
        // Example, single-slide mode (n 1), ka = kb = 1000, A1 = 500, B1 = 200: PX = 200 / 1000 =
        // 0.2 and PY = 500 / 1000 = 0.5; the masked readings add nothing.
        PX[i] = toSingle((double(r.B1 - r.B2) * IB + double(r.A3 - r.A4) * IA) / n);
        PY[i] = toSingle((double(r.A1 - r.A2) * IA + double(r.B4 - r.B3) * IB) / n);
        // Written as a negated comparison so that a NaN also stops; passing it keeps the square
        // roots of 1 - px² below from going negative.
        if (!(std::fabs(PX[i]) <= 1.0f) || !(std::fabs(PY[i]) <= 1.0f))
            return stopWith(ErrImpossibleReading, i + 1,
                          QStringLiteral("Calculation stopped: the readings of step %1 exceed "
                                         "the range of the sensors !")
                              .arg(i + 1));
    }

    QList<RecordElab> p(N), s(N);
    std::vector<float> v(N);
    float sumX = 0.0f, sumY = 0.0f;
    for (int i = N - 1; i >= 0; --i) {
        const double px = PX[i], py = PY[i];
        const double cX = std::sqrt(1.0 - px * px);
        const double cY = std::sqrt(1.0 - py * py);
        // The step's vertical length is passo times the smaller cosine. Continuing the example
        // with passo 0.5: cX = 0.980, cY = 0.866, v = 0.433, x = 0.0866, y = 0.2165, at about 68.2
        // degrees.
        v[i] = toSingle(par.passo * std::min(cX, cY));
        float x = toSingle(double(v[i]) * px);
        const float y = toSingle(double(v[i]) * py);
        const double theta = directionAngle(x, y);

        // The direction is corrected by the azimuth, the step's spiral reading when there is one
        // and the probe's angular correction; only a result above 360 is reduced, once, by 360.
        double ad = theta - par.azimuthCorrection;
        if (par.spiral)
            ad = ad + steps.at(i).spiral;
        ad = ad + par.angularCorrection;
        float a = toSingle(ad);
        if (a > 360.0f)
            a = toSingle(double(a) - 360.0);

        // res is the horizontal deviation's length, laid out again along the corrected direction a
        // to give X and Y.
        const float res = toSingle(std::sqrt(double(x) * x + double(y) * y));
        const float rad = toSingle(double(a) * PiDegrees / 180.0);
        const float X = toSingle(double(res) * std::cos(double(rad)));
        const float Y = toSingle(double(res) * std::sin(double(rad)));

        float SX, SY;
        if (i == N - 1) {
            // The bottom step is the fixed reference: its own deviation
            // enters no sum.
            sumX = sumY = 0.0f;
            SX = SY = 0.0f;
        } else {
            // SX of a step is its own X plus the SX of the step below; with three steps SX is 0 at
            // the bottom, X1 for the middle and X0 + X1 at the top.
            SX = toSingle(double(X) + sumX);
            SY = toSingle(double(Y) + sumY);
            sumX = SX;
            sumY = SY;
        }
        const float resS = toSingle(std::sqrt(double(SX) * SX + double(SY) * SY));
        // A zero SX comes back as ZeroX and is stored so, so the bottom record's X is ZeroX and
        // its direction 0.
        const float angleS = toSingle(directionAngle(SX, SY));

        RecordElab &rp = p[i];
        rp.X = X;
        rp.Y = Y;
        rp.Ris = res;
        rp.Azimut = a;
        RecordElab &rs = s[i];
        rs.X = SX;
        rs.Y = SY;
        rs.Ris = resS;
        rs.Azimut = angleS;
    }

    // Depths accumulate from the top, so each record's depth includes its own step: lengths of
    // 0.433 give 0.433, 0.866, 1.299.
    float depth = 0.0f;
    for (int i = 0; i < N; ++i) {
        depth = toSingle(double(depth) + v[i]);
        p[i].Profondita = depth;
        s[i].Profondita = depth;
    }
    out.p = p;
    out.s = s;
    return {};
}

// One record per measurement record, with the measurement's depth; origin records past the
// measurement's end are ignored, and a missing one is a default RecordElab.
QList<RecordElab> computeDisplacement(const QList<RecordElab> &measurement,
                                    const QList<RecordElab> &origin)
{
    QList<RecordElab> d(measurement.size());
    for (int i = 0; i < measurement.size(); ++i) {
        const RecordElab &c = measurement.at(i);
        const RecordElab o = i < origin.size() ? origin.at(i) : RecordElab();
        float dX = toSingle(double(c.X) - o.X);
        const float dY = toSingle(double(c.Y) - o.Y);
        RecordElab &r = d[i];
        r.Profondita = c.Profondita;
        r.Ris = toSingle(std::sqrt(double(dX) * dX + double(dY) * dY));
        // dX goes in by reference, so a displacement of exactly 0 in X is stored as ZeroX.
        r.Azimut = toSingle(directionAngle(dX, dY));
        r.X = dX;
        r.Y = dY;
    }
    return d;
}

RecordMaxS largestResultant(const QList<RecordElab> &s)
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

// Three passes, each keeping the earliest of equal values: the second skips every record equal to
// the first's resultant and the third every record equal to either, so repeats never fill a lower
// place. Places without a distinct value above 0 stay 0 with reading number 0.
RecordMaxD largestResultants(const QList<RecordElab> &d)
{
    struct Entry {
        float res = 0.0f, az = 0.0f, depth = 0.0f;
        int32_t reading = 0;
        void take(const RecordElab &r, int number)
        {
            res = r.Ris;
            az = r.Azimut;
            depth = r.Profondita;
            reading = number;
        }
    } v1, v2, v3;
    for (int i = 0; i < d.size(); ++i)
        if (d.at(i).Ris > v1.res)
            v1.take(d.at(i), i + 1);
    for (int i = 0; i < d.size(); ++i) {
        const float r = d.at(i).Ris;
        if (r != v1.res && r > v2.res)
            v2.take(d.at(i), i + 1);
    }
    for (int i = 0; i < d.size(); ++i) {
        const float r = d.at(i).Ris;
        if (r != v1.res && r != v2.res && r > v3.res)
            v3.take(d.at(i), i + 1);
    }
    RecordMaxD m;
    // Only the resultants are scaled by 1000, so 0.0123 is written as 12.3; azimuth and depth stay
    // as computed.
    m.RisMax1 = toSingle(double(v1.res) * 1000.0);
    m.AzMax1 = v1.az;
    m.ProfMax1 = v1.depth;
    m.RisMax2 = toSingle(double(v2.res) * 1000.0);
    m.AzMax2 = v2.az;
    m.ProfMax2 = v2.depth;
    m.RisMax3 = toSingle(double(v3.res) * 1000.0);
    m.AzMax3 = v3.az;
    m.ProfMax3 = v3.depth;
    m.LettMax1 = v1.reading;
    m.LettMax2 = v2.reading;
    m.LettMax3 = v3.reading;
    return m;
}

// ---- Files ------------------------------------------------------------------

namespace {

QList<FileContent> absoluteFiles(const MeasurementFiles &files, const AbsoluteProfile &profile)
{
    return {{files.path(kProfileExt), elabBytes(profile.p)},
            {files.path(kVerticalityExt), elabBytes(profile.s)}};
}

// Reads the results named by from and writes their three largest resultants to to; a read error is
// returned before anything is written.
int writeMaxD(const QString &measurementPath, const QString &from, const QString &to)
{
    const MeasurementFiles files(measurementPath);
    QList<RecordElab> d;
    if (const int e = readElab(files.path(from), d))
        return e;
    return writeMaxDFile(files.path(to), largestResultants(d));
}

// Both paths are made absolute and cleaned, then compared ignoring case, so "pipe/../pipe/M1" and
// "PIPE/m1" match.
bool samePath(const QString &a, const QString &b)
{
    const QString pa = QDir::cleanPath(QFileInfo(a).absoluteFilePath());
    const QString pb = QDir::cleanPath(QFileInfo(b).absoluteFilePath());
    return pa.compare(pb, Qt::CaseInsensitive) == 0;
}

} // namespace

int writeAbsoluteProfile(const QString &measurementPath, const AbsoluteProfile &profile)
{
    const MeasurementFiles files(measurementPath);
    return writeFilesTogether(files.journal(), absoluteFiles(files, profile));
}

int displacementFiles(const QString &fileCP, const QString &fileCS, const QString &fileSP,
                      const QString &fileSS, const QString &measurementPath, bool *lengthsDiffer)
{
    const MeasurementFiles files(measurementPath);
    // An earlier run of this measurement that was cut short is finished
    // before its files are read.
    if (const int e = finishGroupWrite(files.journal()))
        return e;
    QList<RecordElab> cp, cs, op, os;
    // Read in the order cp, cs, op, os; the first error is returned and nothing is written.
    for (auto [path, records] : {std::pair{&fileCP, &cp}, std::pair{&fileCS, &cs},
                                 std::pair{&fileSP, &op}, std::pair{&fileSS, &os}}) {
        if (const int e = readElab(*path, *records))
            return e;
    }
    // Only the two ".p" record counts are compared, and the flag is set before writing, so it
    // holds even when the write fails.
    if (lengthsDiffer)
        *lengthsDiffer = cp.size() != op.size();
    return writeFilesTogether(
        files.journal(),
        {{files.path(kPointToPointExt), elabBytes(computeDisplacement(cp, op))},
         {files.path(kCumulativeExt), elabBytes(computeDisplacement(cs, os))}});
}

int writeMaxS(const QString &measurementPath)
{
    const MeasurementFiles files(measurementPath);
    QList<RecordElab> s;
    if (const int e = readElab(files.path(kVerticalityExt), s))
        return e;
    return writeMaxSFile(files.path(kVerticalityMaximaExt), largestResultant(s));
}

int writeMaxDp(const QString &measurementPath)
{
    return writeMaxD(measurementPath, kPointToPointExt, kPointToPointMaximaExt);
}

int writeMaxDs(const QString &measurementPath)
{
    return writeMaxD(measurementPath, kCumulativeExt, kCumulativeMaximaExt);
}

CalcOutcome runCalculation(const QString &measurementPath, const QString &originPath,
                           const QList<QStringList> &rows, const CalcParameters &par)
{
    CalcOutcome outcome;
    AbsoluteProfile profile;
    outcome.stop = computeAbsoluteProfile(rows, par, profile);
    if (!outcome.stop.ok()) {
        outcome.phase = CalcOutcome::Absolute;
        return outcome;
    }

    // One listing of the pipe folder serves every file of the measurement
    // and of its origin, which lies in the same folder.
    const MeasurementFiles files(measurementPath);
    QList<RecordElab> originP, originS;
    // Using the new results as origin makes every displacement zero: Ris 0 and X stored as ZeroX.
    if (originPath.trimmed().isEmpty() || samePath(originPath, measurementPath)) {
        originP = profile.p;
        originS = profile.s;
    } else {
        const MeasurementFiles origin(files, originPath);
        // The origin's own results, whole: a calculation of it that was
        // cut short after it committed is finished first.
        int e = finishGroupWrite(origin.journal());
        for (auto [ext, records] :
             {std::pair{kProfileExt, &originP}, std::pair{kVerticalityExt, &originS}}) {
            if (!e)
                e = readElab(origin.path(ext), *records);
        }
        if (e != 0) {
            outcome.phase = CalcOutcome::Displacement;
            outcome.stop.number = e;
            return outcome;
        }
    }
    outcome.lengthsDiffer = profile.p.size() != originP.size();

    const QList<RecordElab> dp = computeDisplacement(profile.p, originP);
    const QList<RecordElab> ds = computeDisplacement(profile.s, originS);
    auto file = [&files](QLatin1String ext) { return files.path(ext); };
    QList<FileContent> all = absoluteFiles(files, profile);
    // All seven files are gathered before one write: profile, verticality, both displacements,
    // then the three maxima.
    all << FileContent{file(kPointToPointExt), elabBytes(dp)}
        << FileContent{file(kCumulativeExt), elabBytes(ds)}
        << FileContent{file(kVerticalityMaximaExt), maxSBytes(largestResultant(profile.s))}
        << FileContent{file(kCumulativeMaximaExt), maxDBytes(largestResultants(ds))}
        << FileContent{file(kPointToPointMaximaExt), maxDBytes(largestResultants(dp))};
    if (const int e = writeFilesTogether(files.journal(), all)) {
        outcome.phase = CalcOutcome::Writing;
        outcome.stop.number = e;
    }
    return outcome;
}
