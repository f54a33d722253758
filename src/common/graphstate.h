#pragma once
// The program-wide state of the graph window: the chosen sets, the axis
// ranges, the rotation and the values the last graphs left for the printed
// graph pages. The graph window writes it; the printed pages read it.
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// One chosen set: a calculated measurement of the pipe.
struct SetRow {
    QString base; // the 8-digit base name of the measurement's files
    QString date; // its measurement date as the pipe index holds it
};

// The sets chosen in the set chooser, with the zone and pipe they were
// chosen in: a graph of another pipe must never read them.
struct ChosenSets {
    QString zona;
    QString tubo;
    QList<SetRow> rows; // ascending measurement number, at most nine

    static constexpr int MaxRows = 9;

    // The rows when they were chosen in this zone and pipe (names compared
    // without regard to letter case, as the archive looks them up); no rows
    // otherwise.
    QList<SetRow> rowsFor(const QString &zona, const QString &tubo) const;
    void clear() { *this = ChosenSets(); }
};

// The displacement ranges of the nine ScalaX flags (mm) and the depth ranges
// of the six ScalaY flags (m), flag k at index k - 1.
inline constexpr std::array<int, 9> RangesX{16, 32, 80, 160, 320, 800, 1600, 3200, 8000};
inline constexpr std::array<int, 6> RangesY{12, 24, 48, 60, 120, 240};

struct GraphState {
    ChosenSets Sets;

    // The set flag of each range group, 1..9 (ScalaX) and 1..6 (ScalaY);
    // 0 while no flag of the group is set (before any range was chosen). A
    // group has at most one flag set, so the flag number is the group.
    int ScalaX = 0;
    int ScalaY = 0;
    // The graph on show has its displacement axis centred on zero.
    bool ScalaSimmetrica = false;
    // The ranges were chosen by hand: the builders skip their automatic pass.
    bool ScalaManuale = false;
    // The set chooser has been shown since the graph window was opened.
    bool SelezioneFatta = false;

    // Depth step (m) of the last verticality graph, for the cursor readout.
    double PassoLetture = 0.0;
    // Rotation of the X and Y components, radians.
    double Rotazione = 0.0;
    // Ring range (mm) of the last polar graph that met a resultant above 0.
    // 32 bits: a resultant of 327.67 m or more must not wrap.
    int32_t RaggioPolare = 0;

    // Left by the last time-history graph for the printed time-history page:
    // the upper bounds of its days and value axes, and the maximum with its
    // depth (m) and azimuth (degrees).
    int32_t FondoScalaGiorni = 0;
    float FondoScalaValore = 0.0f;
    float ValoreMaxTV = 0.0f;
    float ProfMaxTV = 0.0f;
    float AzMaxTV = 0.0f;

    // The range c (mm) of the set ScalaX flag and r (m) of the set ScalaY
    // flag; 0 when no flag is set.
    int rangeX() const;
    int rangeY() const;
};

GraphState &graphState();
// Restores the start-of-program state (tests).
void resetGraphState();
