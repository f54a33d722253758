#pragma once
// The legend block at the foot of a printed graph page, from y 24.2 down:
// one row per set (sample line, marker, date and, on the pages of one
// graph, the set's maximum, depth and azimuth), or the one row of the
// time-history page.
#include <QString>

struct PageContext;

enum class LegendLayout {
    SingleGraph, // heads "Date Sets", "Max", "Depth", "Azimut"; rows from x 10.0
    TwoGraph,    // head "Date Sets" only; rows from x 16.0
    TimeHistory, // the maximum of the time history on one black row
};

// The legend step of a page. `dateHead` is the head of the date column
// ("Date Sets"; the cumulative Y component page says "Date Set").
void StampaLegendaSet(PageContext &ctx, LegendLayout layout,
                      const QString &dateHead = QStringLiteral("Date Sets"));

// The maximum, depth and azimuth captions of the set in row `set` of Sets,
// each right-aligned in 8 characters, in legend row `row`. Nothing when
// either lies outside 1 to 9.
void StampaRigaLegenda(PageContext &ctx, int row, int set);
