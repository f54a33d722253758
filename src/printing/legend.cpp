/*
 * Prints the legend block of a graph page. StampaLegendaSet prints the heads for the chosen layout
 * and then either one row per set or the single time-history row. Heads sit at y 24.2, and rows
 * step 0.3 cm down from 24.8.
 */
#include "printing/legend.h"

#include "common/numbers.h"
#include "platform/printercanvas.h"
#include "printing/pageframe.h"
#include "printing/setstyles.h"

namespace {

const QString LegendFont = QStringLiteral("courier new");
constexpr double HeadY = 24.2;
constexpr double FirstTextY = 24.8;
constexpr double RowStep = 0.3;

// Row 1 lies at 24.8; row 3 lies at 24.8 + 2 x 0.3 = 25.4.
double textY(int row)
{
    return FirstTextY + RowStep * (row - 1);
}

void headFont(PageContext &ctx)
{
    ctx.canvas.setFont(LegendFont, ctx.DimTestata, true);
}

void rowFont(PageContext &ctx)
{
    ctx.canvas.setFont(LegendFont, 8, false);
}

void setRows(PageContext &ctx, LegendLayout layout, double xs)
{
    PrinterCanvas &canvas = ctx.canvas;
    const int n = int(ctx.in.sets.size());
    canvas.setDrawStyle(PrinterCanvas::DrawStyle::Solid);
    // The sets are walked from the last in the list to the first, so the last set fills row 1 with
    // style 0: a heavier line and no marker. Example with 3 sets: i 3 gives k 0, row 1 and the
    // date of sets[2]; i 1 gives k 2, row 3 and sets[0] with its marker.
    for (int i = n; i >= 1; --i) {
        const int k = n - i;
        const int row = k + 1;
        const double lineY = textY(row) + 0.1;
        canvas.setDrawWidth(k == 0 ? 2 : 1);
        canvas.line(xs, lineY, xs + 0.7, lineY, ColoriSet(k));
        if (k >= 1) {
            canvas.setDrawWidth(2);
            DisegnaSimboloSet(canvas, k, xs + 0.35, lineY, MarkerForm::Legend);
        }
        canvas.printAt(xs + 1.0, textY(row), ctx.in.sets.at(i - 1).date);
        if (layout == LegendLayout::SingleGraph)
            StampaRigaLegenda(ctx, row, i);
    }
}

void timeHistoryRow(PageContext &ctx)
{
    PrinterCanvas &canvas = ctx.canvas;
    const GraphPageInput &in = ctx.in;
    const GraphKind *kind = graphKind(in.selected);
    const bool velocity = kind && kind->quantity == Quantity::VelocityHistory;
    headFont(ctx);
    canvas.printAt(12.9, HeadY, velocity ? QStringLiteral("V. Max") : QStringLiteral("R. Max"));
    canvas.printAt(15.0, HeadY, QStringLiteral("Prof."));
    canvas.printAt(16.9, HeadY, QStringLiteral("Azimut"));
    rowFont(ctx);
    canvas.setDrawWidth(2);
    canvas.setDrawStyle(PrinterCanvas::DrawStyle::Solid);
    // The black sample line sits 0.1 below the first text row, as the set rows' lines do.
    canvas.line(11.5, 24.9, 12.2, 24.9, QColor(0, 0, 0));
    // Each value is formatted with the locale's separators and then fitted into 8 characters, like
    // the maxima of the set rows.
    const auto field = [](float v, const char *mask) {
        return fixedField(formatMask(v, QLatin1String(mask), Separators::Locale), 8);
    };
    canvas.printAt(12.7, FirstTextY, field(in.timeHistory.ValoreMaxTV, "##0.0"));
    canvas.printAt(14.7, FirstTextY, field(in.timeHistory.ProfMaxTV, "##0.00"));
    canvas.printAt(16.7, FirstTextY, field(in.timeHistory.AzMaxTV, "##0"));
}

} // namespace

void StampaLegendaSet(PageContext &ctx, LegendLayout layout, const QString &dateHead)
{
    PrinterCanvas &canvas = ctx.canvas;
    switch (layout) {
    case LegendLayout::SingleGraph:
        headFont(ctx);
        canvas.printAt(10.2, HeadY, dateHead);
        canvas.printAt(12.9, HeadY, QStringLiteral("Max"));
        canvas.printAt(15.0, HeadY, QStringLiteral("Depth"));
        canvas.printAt(16.9, HeadY, QStringLiteral("Azimut"));
        rowFont(ctx);
        setRows(ctx, layout, 10.0);
        break;
    case LegendLayout::TwoGraph:
        headFont(ctx);
        canvas.printAt(16.2, HeadY, dateHead);
        rowFont(ctx);
        setRows(ctx, layout, 16.0);
        break;
    case LegendLayout::TimeHistory:
        timeHistoryRow(ctx);
        break;
    }
}

void StampaRigaLegenda(PageContext &ctx, int row, int set)
{
    // Keeps both the legend row and the index into the nine maxima entries within range.
    if (row < 1 || row > 9 || set < 1 || set > 9)
        return;
    const MaximaLabels &m = ctx.in.maxima[size_t(set - 1)];
    const double y = textY(row);
    ctx.canvas.printAt(12.7, y, fixedField(m.ris, 8));
    ctx.canvas.printAt(14.7, y, fixedField(m.prof, 8));
    ctx.canvas.printAt(16.7, y, fixedField(m.az, 8));
}
