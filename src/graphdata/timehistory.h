#pragma once
// The time histories: the displacement or velocity of every measurement of
// the pipe after the first, at the step where the latest measurement has its
// largest displacement, against the days from each one's origin date to its
// date. One routine works the values out; the graph on screen and the
// printed time-history page both show what it returns, the page working
// them out again from the archive as it is when it prints.
#include "common/graphstate.h"
#include "graphdata/series.h"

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
        ResultFile, // a measurement's result file, or the latest one's maxima
                    // file, is there but cannot be read (error holds its number)
    };
    Stop stop = Stop::None;
    int error = 0;   // 0: worked out; otherwise the number of what stopped it
    QString message; // what the graph on screen tells the operator when it stopped

    // The graph, with its title and its units as its row in the graph table
    // gives them.
    GraphOption graph = GraphOption::None;
    QString caption;
    QString umTVY; // value unit
    QString umTVX; // time unit

    // The axes: days up to FondoScalaGiorni, values up to FondoScalaValore,
    // both above 0 (the ladders' ends, or the day count or value itself
    // beyond them). dayMin and valueMin are 0, or the smallest negative day
    // count or value plotted.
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
    // on its origin's day has no point. A value that is not a number is a
    // NaN point, named in `bad`.
    QList<QPointF> points;
    QList<BadValue> bad;

    bool ok() const { return error == 0; }
};

// Works out the history of a time-history graph (its caption and units
// also when it stops) from the pipe folder's index, the latest
// measurement's maxima file and every measurement's result file, the files
// its row in the graph table names; reads each result file once (only its
// step k for the displacements). Any other graph stops at once.
TimeHistory GraficoTempiVelocita(const QString &pipeFolder, GraphOption graph);

// Leaves a worked-out history's axis bounds and maximum in the graph state.
void keepTimeHistory(const TimeHistory &history, GraphState &state);
