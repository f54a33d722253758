/*
 * Fills the texts that a graph build hands back to the window, and stops a build when a file it
 * reads is there but cannot be read. Either stop clears the chart, marks nothing drawn, drops the
 * maxima rows and sets the operator's message.
 */
#include "graphs/graphinput.h"

#include "platform/chartmodel.h"

GraphTexts graphTexts(const GraphKind &kind, const QString &rotationText)
{
    GraphTexts t;
    t.caption = kind.titleFor(rotationText);
    t.setsSp = kind.sp != nullptr;
    if (kind.sp)
        t.sp = QString::fromUtf8(kind.sp);
    t.txtUmX = QString::fromUtf8(kind.txtUmX);
    t.txtUmY = QString::fromUtf8(kind.txtUmY);
    t.umTVX = QString::fromUtf8(kind.umTVX);
    t.umTVY = QString::fromUtf8(kind.umTVY);
    t.rangeEnabled = kind.rangeEnabled;
    t.polar = kind.quantity == Quantity::Plan;
    t.tipo = kind.maximaKind();
    return t;
}

namespace {

// Always returns true, so a caller can chain it after its own test with &&.
bool stop(int error, const QString &file, GraphTexts &texts, ChartModel &chart)
{
    chart.showNothing();
    texts.drawn = false;
    texts.maxima.clear();
    texts.unreadable = unreadableGraphFile(error, file);
    return true;
}

} // namespace

bool stoppedByUnreadableFile(const GraphCurves &curves, GraphTexts &texts, ChartModel &chart)
{
    return curves.error && stop(curves.error, curves.errorFile, texts, chart);
}

bool stoppedByUnreadableMaxima(const QString &pipeFolder, const QList<SetRow> &sets,
                               GraphTexts &texts, ChartModel &chart)
{
    texts.maxima = maximaRows(pipeFolder, sets, texts.tipo);
    const MaximaRow *bad = unreadableMaxima(texts.maxima);
    if (!bad)
        return false;
    // Copied first, because stop clears texts.maxima, which bad points into.
    const MaximaRow unreadable = *bad; // the rows go with the graph
    return stop(unreadable.error, unreadable.unreadFile, texts, chart);
}
