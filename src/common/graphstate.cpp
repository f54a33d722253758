/*
 * Keeps one program-wide graph state in a function-local static, which resetGraphState()
 * overwrites with a default-built one. The range getters turn a flag number k into entry k - 1 of
 * its table.
 */
#include "common/graphstate.h"

QList<SetRow> ChosenSets::rowsFor(const QString &z, const QString &t) const
{
    if (rows.isEmpty() || zona.compare(z, Qt::CaseInsensitive) != 0
        || tubo.compare(t, Qt::CaseInsensitive) != 0)
        return {};
    return rows;
}

int GraphState::rangeX() const
{
    // ScalaX 3 reads RangesX[2], 80 mm; a ScalaX of 0 or 10 gives 0.
    return ScalaX >= 1 && ScalaX <= int(RangesX.size()) ? RangesX[size_t(ScalaX - 1)] : 0;
}

int GraphState::rangeY() const
{
    return ScalaY >= 1 && ScalaY <= int(RangesY.size()) ? RangesY[size_t(ScalaY - 1)] : 0;
}

GraphState &graphState()
{
    static GraphState state;
    return state;
}

void resetGraphState()
{
    graphState() = GraphState();
}
