#include "graphdata/timehistory.h"

#include "archive/archivetree.h"
#include "archive/headerstore.h"
#include "archive/q28index.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/quotedrecords.h"
#include "graphdata/ranges.h"
#include "graphdata/resultfiles.h"
#include "readings/recordelab.h"

#include <QDir>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

const QString kCheckArchive = QStringLiteral("\n\nControl archived measurements");

// The velocity of a displacement in metres over a day count, in hundredths
// of a millimetre a day.
float velocity(float ris, int days)
{
    return float(double(ris) * 1000.0 / days * 100.0);
}

TimeHistory stopped(TimeHistory h, TimeHistory::Stop stop, int error, const QString &message)
{
    h.stop = stop;
    h.error = error;
    h.message = message;
    return h;
}

// A measurement's result file read, or missing: a missing file gives the
// value 0 at every step, like a step past its end. One that is there and
// cannot be read stops the graph: a zero in its place would look like a
// measurement that did not move.
bool readOrMissing(int err)
{
    return err == 0 || err == Err::FileNotFound;
}

TimeHistory unreadable(TimeHistory h, int err, const QString &file)
{
    return stopped(h, TimeHistory::Stop::ResultFile, err, unreadableGraphFile(err, file));
}

// The record number of the maxima line, kept inside what a file can hold:
// a number beyond it reads as a step past every file's end.
qint64 stepOf(const QString &field)
{
    const double v = Val(field);
    if (!(v >= 0.0))
        return 0;
    return v > double(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                           : qint64(v);
}

// A point of the history; a value that no single can hold (a damaged
// record) is a NaN point, named for the operator.
void addPoint(TimeHistory &h, double days, double value, const QString &file, qint64 k)
{
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
        h.bad << BadValue{file, int(k)};
        value = std::numeric_limits<double>::quiet_NaN();
    }
    h.points << QPointF(days, value);
}

} // namespace

TimeHistory GraficoTempiVelocita(const QString &pipeFolder, GraphOption graph)
{
    TimeHistory h;
    h.graph = graph;
    const GraphKind *kind = graphKind(graph);
    if (!kind || !kind->isTimeHistory())
        return stopped(h, TimeHistory::Stop::Index, Err::InvalidProcedureCall,
                       errorMessage(Err::InvalidProcedureCall));
    h.caption = QString::fromUtf8(kind->title);
    h.umTVY = QString::fromUtf8(kind->umTVY);
    h.umTVX = QString::fromUtf8(kind->umTVX);
    const bool velocities = kind->quantity == Quantity::VelocityHistory;

    // The index: every record's day count; a date that does not read as a
    // date stops the graph, the first record's included. Of each record
    // only its two dates are read, and its number.
    Q28Index index;
    if (const int err = PipeIndex::load(pipeFolder, index)) {
        if (err == Err::FileNotFound || err == Err::PathNotFound)
            return stopped(h, TimeHistory::Stop::Index, err,
                           QStringLiteral("Impossible to graph:\n\nFile not found : ")
                               + QDir::toNativeSeparators(ArchiveTree::indexFile(pipeFolder)));
        return stopped(h, TimeHistory::Stop::Index, err,
                       QStringLiteral("Impossible to graph:\n\n") + errorMessage(err));
    }
    const int count = index.count();
    QList<int> days;
    days.reserve(count);
    QByteArray spare;
    for (int i = 0; i < count; ++i) {
        const Q28Index::Dates d = index.dates(i, spare);
        const QDate origin = parseDateBytes(d.data_ori), date = parseDateBytes(d.data_mis);
        if (!origin.isValid() || !date.isValid())
            return stopped(h, TimeHistory::Stop::BadDate, Err::TypeMismatch,
                           QStringLiteral("Impossible to graph :") + kCheckArchive);
        days << int(origin.daysTo(date));
    }
    h.measurements = qMax(0, count - 1);
    const int lastDays = days.isEmpty() ? 0 : days.last();

    // The latest measurement's maxima: the step k and the maximum.
    PipeFiles pipe(pipeFolder);
    const QString ext = QLatin1String(kind->file);
    QStringList fields;
    const auto readMaxima = [&fields](const QString &path) { return readFirstQuotedLine(path, fields); };
    QString maxima;
    const int maximaError =
        count == 0 ? int(Err::FileNotFound)
                   : pipe.read(baseOfNumber(index.key(count - 1)), QLatin1String(kind->maximaFile),
                               readMaxima, &maxima);
    if (maximaError == Err::FileNotFound)
        return stopped(h, TimeHistory::Stop::NoMaxima, Err::FileNotFound,
                       QStringLiteral("Impossible to graph:") + kCheckArchive);
    // One that is there and cannot be read is not called missing.
    if (maximaError)
        return unreadable(h, maximaError, maxima);
    const float risMax1 = float(Val(fields.value(0)));
    const qint64 k = stepOf(fields.value(9));
    h.step = int(k);
    float valueEnd = risMax1;
    h.ValoreMaxTV = risMax1;
    h.AzMaxTV = float(Val(fields.value(1)));
    h.ProfMaxTV = float(Val(fields.value(2)));

    // Every measurement after the first, each file read once.
    if (velocities) {
        valueEnd = 0.0f;
        h.ValoreMaxTV = h.ProfMaxTV = h.AzMaxTV = 0.0f;
    }
    for (int i = 1; i < count; ++i) {
        const QString base = baseOfNumber(index.key(i));
        const int d = days.at(i);
        QString file;
        if (!velocities) {
            RecordElab r;
            const int err = pipe.read(
                base, ext, [&](const QString &path) { return readElabRecord(path, k, r); }, &file);
            if (!readOrMissing(err))
                return unreadable(h, err, file);
            addPoint(h, d, float(double(r.Ris) * 1000.0), file, k);
            continue;
        }
        // A measurement taken on its origin's day has no velocity.
        if (d == 0)
            continue;
        // Every record for the largest velocity: of each only its
        // resultant is decoded, the whole record only for a new largest.
        QByteArray all;
        const int err = pipe.read(
            base, ext, [&all](const QString &path) { return readElabBytes(path, all); }, &file);
        if (!readOrMissing(err))
            return unreadable(h, err, file);
        const qsizetype records = all.size() / RecordElab::Size;
        for (qsizetype j = 0; j < records; ++j) {
            const float v = velocity(elabRisAt(all, j), d);
            if (v > valueEnd) {
                const RecordElab r = elabAt(all, j);
                valueEnd = v;
                h.ValoreMaxTV = v;
                h.ProfMaxTV = r.Profondita;
                h.AzMaxTV = r.Azimut;
            }
        }
        const float ris = k >= 1 && k <= records ? elabRisAt(all, k - 1) : 0.0f;
        addPoint(h, d, velocity(ris, d), file, k);
    }

    h.FondoScalaGiorni = daysAxisEnd(lastDays);
    h.FondoScalaValore = valueAxisEnd(valueEnd);
    for (const QPointF &p : h.points) {
        if (p.x() < h.dayMin)
            h.dayMin = p.x();
        if (p.y() < h.valueMin)
            h.valueMin = p.y();
    }
    return h;
}

void keepTimeHistory(const TimeHistory &h, GraphState &state)
{
    state.FondoScalaGiorni = h.FondoScalaGiorni;
    state.FondoScalaValore = h.FondoScalaValore;
    state.ValoreMaxTV = h.ValoreMaxTV;
    state.ProfMaxTV = h.ProfMaxTV;
    state.AzMaxTV = h.AzMaxTV;
}
