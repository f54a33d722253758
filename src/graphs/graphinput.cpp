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

bool stoppedByUnreadableFile(const GraphCurves &curves, GraphTexts &texts, ChartModel &chart)
{
    if (!curves.error)
        return false;
    chart.showNothing();
    texts.drawn = false;
    texts.unreadable = unreadableGraphFile(curves.error, curves.errorFile);
    return true;
}
