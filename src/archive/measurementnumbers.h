#pragma once
// The numbers a pipe's measurements take: those of its readings files,
// those any other file of a measurement bears (results or maxima copied in
// without their readings) and those of its index records, as the store
// judges a number taken. A new measurement takes one above the
// highest, or, once 32767 is taken, the lowest that is free: never the
// number of a measurement that exists. The archive window keeps them from
// one "New Measure" to the next, adding each number it stores, so that a
// pipe of many thousands of measurements is not walked again for each;
// what another PC copies into the pipe meanwhile they do not see, so the
// store checks the number it is given against the pipe as it stands.
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The highest number a measurement takes.
inline constexpr int kLastMeasurementNumber = 32767;

// The number of a base name or key made of digits only; -1 otherwise.
qint64 measurementNumberOf(const QString &text);

class MeasurementNumbers {
public:
    // Whether the numbers are known (made, and not forgotten since).
    bool known() const { return known_; }
    // The numbers the files of the pipe bear as its listing shows them
    // (ArchiveTree::numberedIn(), the readings files of base names among
    // them), and those of the measurements listed under names of digits
    // that are no base names (a readings file "12.c" copied in): taken by
    // every make() until the pipe is listed again. Only such names are
    // read; other names are not numbers and are left out.
    void listed(const QList<int> &numbered, const QStringList &measurements = {});
    // Takes the numbers listed and the index keys as the index reads them
    // (Q28Index::keyNumbers(); -1, a key that is no number, is left out).
    void make(const QList<qint64> &indexKeys);
    // Forgets them, for the next make(): whenever the pipe's measurements
    // may have changed otherwise than by take().
    void forget();
    // A measurement of that number (a base name or key) now exists.
    void take(const QString &numberText);
    // The number a new measurement takes; -1 when none is left.
    int next() const;

private:
    void add(qint64 number);
    bool known_ = false;
    QList<qint64> numbered_;
    std::vector<bool> taken_;
    qint64 highest_ = -1;
};
