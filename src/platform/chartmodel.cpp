/*
 * Looks up data-set colours and resets a chart model to empty states.
 */
#include "platform/chartmodel.h"

ChartRgb chartColour(int index)
{
    // An index such as -1 or 9 falls back to ChartColours[0].
    return index >= 0 && index < int(ChartColours.size()) ? ChartColours[size_t(index)]
                                                           : ChartColours[0];
}

void ChartModel::setSetCount(int n)
{
    DataSets.clear();
    DataSets.resize(qMax(0, n));
    PointCount = 0;
}

void ChartModel::showNothing()
{
    ChartKind = NoGraph;
    setSetCount(0);
    RenderAction = Clear;
}

void ChartModel::clear()
{
    *this = ChartModel();
}
