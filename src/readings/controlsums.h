#pragma once
// The control sums of the readings grid: the mean sum (the offset) of every
// pair of readings over the data rows, and the rows where a pair's sum
// lies more than the tolerance away from its mean.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct CheckPair {
    QString name;          // "A1 + A2", "B3 + B4", "B1 + B2", "A3 + A4"
    int column1 = 0;      // grid columns of the pair
    int column2 = 0;
    int64_t total = 0;    // exact sum of both readings over all rows
    double mean = 0.0;    // total / rows, 0 without rows
    QList<bool> outOfBand;     // per data row (from row 1): sum out of band
};

struct ControlSums {
    QList<CheckPair> pairs; // in the grid's column order
    // The means of the four labels; A3 + A4 and B3 + B4 stay 0 with two passes.
    double meanA12 = 0.0, meanB12 = 0.0, meanA34 = 0.0, meanB34 = 0.0;
    int errNo = 0; // 6 when a reading lies outside 16 bits
    int badRow_ = 0; // its row, from 1
    int badColumn_ = 0;
};

// Tolerance around the mean, in reading units; the bounds are in band.
constexpr int ControlTolerance = 40;

// rows: the grid's data rows, texts of columns 1 .. ; passes 4 (pairs in
// columns 1-2, 3-4, 5-6, 7-8) or 2 (columns 1-2, 3-4).
ControlSums controlSums(const QList<QStringList> &rows, int passes);
