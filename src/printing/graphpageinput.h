#pragma once
// Everything a printed graph page reads, in one plain value: the state of
// the graph window (the graph on show, its texts, the chosen sets and
// ranges, the rotation, the polar range, the time history), the
// archive window's current pipe and header texts, and the printing
// headline. The graph window fills it when the operator prints; a test
// fills it by hand and runs a page without any window.
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "printing/coefficients.h"
#include "printing/timehistoryvalues.h"

// The graph option buttons of the graph window, by number: which graph is
// on show when a page is printed.
enum class GraphOption {
    None = 0,
    Option1 = 1,   // "&Verticality"
    Option2 = 2,   // "&Azimut verticality"
    Option3 = 3,   // "Cumul. Displacem."
    Option4 = 4,   // "Azimut Cum Displ"
    Option5 = 5,   // "Point to Point Displ"
    Option6 = 6,   // "Mov./&Time Cumul."
    Option7 = 7,   // "Mov./Time Point"
    Option8 = 8,   // "Ve&locity Cumul."
    Option9 = 9,   // "V&elocity point"
    Option10 = 10, // "Cumul. Displ Y"
    Option11 = 11, // "Cumul. Displ X"
    Option12 = 12, // "Polar"
    Option13 = 13, // "Point Displ Y"
    Option14 = 14, // "Point Displ X"
    Option15 = 15, // "Azimut Point"
};

// The azimuth graphs ("&Azimut verticality", "Azimut Cum Displ", "Azimut
// Point"), whose X axis runs from 0 to 360 degrees.
bool azimuthGraph(GraphOption option);

// One row of Sets: a chosen calculated measurement.
struct GraphPageSet {
    QString base; // the 8-digit base name of its files
    QString date; // its date, 10 characters
};

// The captions of one row of maxima labels (Ris, Prof and Az of a set), as
// the graph window shows them for the graph on show.
struct MaximaLabels {
    QString ris;
    QString prof;
    QString az;
};

// The picture the graph window paints on every page: 10 x 10 pixels of
// light grey.
QImage defaultPagePicture();

struct GraphPageInput {
    // Printing headline (IntestazioneStampa).
    QString headline;

    // The archive window: the current zone and pipe folder names, the pipe
    // folder they name, and the header's pipe ID and origin date.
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
    // labels: maxima[i] belongs to sets[i].
    QList<GraphPageSet> sets;
    std::array<MaximaLabels, 9> maxima;

    // Program-wide graph state.
    ScalaXFlags scalaX{};
    ScalaYFlags scalaY{};
    double rotazione = 0.0;    // Rotazione, radians
    int32_t raggioPolare = 0;  // RaggioPolare, mm

    // The time history of the graph on show, worked out from the archive
    // just before its page prints (the time-history page only).
    TimeHistory timeHistory;
};
