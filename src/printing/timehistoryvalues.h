#pragma once
// What one time history works out: the displacement or velocity of every
// measurement of a pipe after the first, at the step where the latest
// measurement has its largest displacement, against the days from each
// one's origin date to its date. The graph window works it out (one routine,
// graphs/timehistory.h); the chart on screen and the printed time-history
// page both show it.
#include <QList>
#include <QPointF>
#include <QString>
#include <cstdint>

struct TimeHistory {
    // What stopped the working out, if anything.
    enum class Stop {
        None,
        Index,    // the pipe index could not be read (error holds its number)
        BadDate,  // a record of the index holds a date that does not read as one
        NoMaxima, // the latest measurement's maxima file is missing
    };
    Stop stop = Stop::None;
    int error = 0;   // 0: worked out; otherwise the number of what stopped it
    QString message; // what the graph on screen tells the operator when it stopped

    QString caption; // the graph's title
    QString umTVY;   // value unit
    QString umTVX;   // time unit

    // The axes: days up to FondoScalaGiorni, values up to FondoScalaValore,
    // both above 0 (the ladders' ends, or the day count or value itself
    // beyond them). On screen the axes start at dayMin and valueMin: 0, or
    // the smallest negative day count or value plotted.
    int32_t FondoScalaGiorni = 0;
    float FondoScalaValore = 0.0f;
    double dayMin = 0.0;
    double valueMin = 0.0;
    // The maximum the legend shows, with its depth (m) and azimuth.
    float ValoreMaxTV = 0.0f;
    float ProfMaxTV = 0.0f;
    float AzMaxTV = 0.0f;

    int step = 0;         // k, the step read in every measurement
    int measurements = 0; // index records after the first
    // (day count, value) in index order; a velocity of a measurement taken
    // on its origin's day has no point.
    QList<QPointF> points;

    bool ok() const { return error == 0; }
};
