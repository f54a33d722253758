#pragma once
// The two scales of an XY chart and the room the chart keeps for their
// numbers. Each scale is two axes of Qt Charts side by side and lines of
// our own: a value axis that carries the curves and keeps its band beside
// the plot area, a category axis beyond it that writes the numbers, every
// k-th tick as the room allows, and lines that draw a tick and a grid line
// at every tick of the scale, where its value falls. The value axis makes
// no tick itself: it would make a hidden label at every numbered tick, a
// text item as costly as a number, made and deleted at every draw. The
// chart's layout keeps room for both axes beside the plot area; the
// margins keep room for the numbers at the ends of the scales, which reach
// past it.
//
// Which ticks are numbered depends on the plot area, and the plot area on
// the numbers and the margins. After each layout the chart numbers its
// scales for the plot area it got, and keeps room for their ends
// (fitToPlotArea()), which lays it out again where that changes anything:
// that alone makes the graph right. planLayout() guesses, before the
// chart is laid out, what that ends with, so that the chart is laid out
// once and every curve computed once; a wrong guess costs one more layout.
#include <QFont>
#include <QMargins>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QCategoryAxis;
class QChart;
class QValueAxis;
class ScaleLines;

// The room between the chart's edge and what it draws.
inline constexpr int ChartMargin = 4;

// A scale's ticks and the text of each: the tick `i` steps from the
// scale's start is written rounded to the decimals that the start and the
// step need, as a reader writes it (no trailing zeros, 0 with no sign).
// The value itself is never a sum of steps: a step not exact in binary
// (0.1, 0.2, 0.3 ...) leaves such a sum a hair off, and a hair off 0 would
// read "-5.55112e-17".
struct Scale {
    Scale(double from, double to, int count);

    double lo;
    double hi;
    int intervals;
    double step;
    int decimals;

    double tick(int i) const { return i == intervals ? hi : lo + i * step; }
    QString text(int i) const;
};

// The numbered ticks of a scale: every k-th from its tick `first`. A
// scale's ticks are whole multiples of their step, so the numbered ones are
// the multiples of k steps, 0 among them wherever the scale holds it (a
// scale whose ticks miss 0 counts from its tick nearest 0). k is the least
// that leaves each number the room of the widest of them (along a vertical
// scale, of a line) and a gap, whatever the count divides by: a scale of a
// prime count would otherwise keep only its two ends.
struct Numbering {
    int first = 0;
    int k = 1;
};

// One scale of the chart. The value axis, which the curves are drawn on,
// keeps the band next to the plot area that it would draw its ticks in,
// and draws and writes nothing: it would write each number as the sum of
// the first and the steps to it. The category axis beyond it writes the
// numbers alone, each at the end of a category that ends at its tick; it
// draws no line of its own. The lines draw a tick and a grid line at every
// step, the steps between numbers as minor ones.
struct ScaleAxes {
    QValueAxis *values = nullptr;
    QCategoryAxis *numbers = nullptr;
    ScaleLines *lines = nullptr;
    int intervals = 1;

    Scale scale() const;
};

// The scale of `chart` from lo to hi in `ticks` steps whose numbers read
// in `font`, never cut short: Qt Charts would cut a label wider than its
// share of the axis down to "1...", and a scale read "0 10 ... 90 1... 1..."
// cannot be read past 90. Its lines belong to the chart; its axes join it
// when the chart adds them, the value axis first. No tick is numbered yet
// (numberTicks()).
ScaleAxes scaleAxes(QChart *chart, double lo, double hi, int ticks, const QFont &font);

// Numbers the ticks of a scale as `numbering` says; the ticks between the
// numbers keep their grid lines, which the chart draws after its next
// layout (fitToPlotArea()).
void numberTicks(const ScaleAxes &axes, const Numbering &numbering);

// Adds the scales to `chart`, the value axis of each next to the plot
// area and its numbers beyond it: X along the top (a depth graph) or the
// bottom, Y along the left; and, with `roomOnTheRight`, room on the right
// for the top number of an upward scale under a title, which the margins
// cannot keep there, the title standing inside them.
void addScales(QChart *chart, const ScaleAxes &x, const ScaleAxes &y, bool xAlongTop,
               bool roomOnTheRight);

// What the layout of an XY chart is given: the chart's size and its
// layout's own margins, its title (rich text) and the title's font, the
// two scales and the font of their numbers, whether the X scale stands
// along the top (a depth graph) or the bottom, and whether the chart keeps
// room on the right for the top number of an upward scale under a title.
struct ChartFrame {
    QSizeF size;
    QMarginsF contents;
    QString title;
    QFont titleFont;
    Scale across;
    Scale down;
    QFont font;
    bool xAlongTop = false;
    bool roomOnTheRight = false;
};

// What the layout needs before it runs: which ticks each scale numbers,
// and the chart's margins.
struct ChartPlan {
    Numbering across;
    Numbering down;
    QMargins margins;
};

// The numbering and margins that the chart's layout of `frame` should end
// with, worked out before the layout from the room Qt Charts keeps beside
// the plot area, learnt from charts it laid out itself; nothing where that
// room could not be learnt. The plan is a speed-up and nothing more: where
// it misses (a layout that squeezes the axes, a title cut short, a Qt that
// keeps other room), the chart is laid out a second time, numbered for the
// plot area it got (fitToPlotArea()), and is drawn as right as ever.
std::optional<ChartPlan> planLayout(const ChartFrame &frame);

// After each layout: numbers the scales for the plot area `area` the chart
// got, draws their ticks and grid lines, and keeps the room the numbers at
// their ends need.
void fitToPlotArea(QChart *chart, const QRectF &area, const ScaleAxes &x, const ScaleAxes &y);
