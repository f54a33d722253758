#pragma once
// Everything a printed graph page reads, in one plain value: the state of
// the graph window (the graph on show, its texts, the chosen sets and
// ranges, the polar range), the curves of the page's graphs and the time
// history as the graph-data layer worked them out, the archive window's
// current pipe and header texts, and the printing headline. The graph
// window fills it when the operator prints; a page only turns it into
// paper and opens no file.
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "common/graphstate.h"
#include "graphdata/graphtable.h"
#include "graphdata/maxima.h"
#include "graphdata/series.h"
#include "graphdata/timehistory.h"

// The picture the graph window paints on every page: 10 x 10 pixels of
// light grey.
QImage defaultPagePicture();

struct GraphPageInput {
    // Printing headline (IntestazioneStampa).
    QString headline;

    // The archive window: the current zone and pipe folder names, the pipe
    // folder they name (for the page's PDF name), and the header's pipe ID
    // and origin date.
    QString zona;
    QString tubo;
    QString pipeFolder;
    QString idTubo;  // id_tubo
    QString dataOri; // data_ori

    // The graph window.
    GraphOption selected = GraphOption::None;
    QString caption;   // the window caption: the title of the graph on show
    QString lblZona;   // zone description and zone ID
    QString lblTubo;   // pipe description
    QString txtUmX;    // TxtUmX: unit of the X axis of the depth graphs
    QString txtUmY;    // TxtUmY: unit of the depth axis
    QString umTVX;     // UmTVX: day unit of the time histories
    QString umTVY;     // UmTVY: value unit of the time histories
    QImage image1 = defaultPagePicture();

    // Sets, in list order (ascending measurement number), and the maxima
    // labels as the window shows them: maxima[i] belongs to sets[i].
    QList<SetRow> sets;
    std::array<MaximaLabels, 9> maxima;

    // Program-wide graph state: the range flags (0: none set), the depth
    // the depth axes cover (the ScalaY flag's range, or without a flag the
    // curves' own), and RaggioPolare (mm).
    int scalaX = 0;
    int scalaY = 0;
    double depthRange = 0.0;
    int32_t raggioPolare = 0;

    // The curves of the page's graphs in drawing order (one graph, or the
    // left and the right graph of a pair), one per set.
    QList<GraphCurves> curves;
    // The time history of the graph on show (the time-history page only).
    TimeHistory timeHistory;
};
