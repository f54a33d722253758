#include "graphs/graphinput.h"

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
