#pragma once
// Pieces the axes of the printed depth-profile pages are made of: the
// dashed grid, the depth scale down the left of a frame and the scale
// ticks and labels along its top. Each axes routine puts them together
// with its own heavy lines and positions.
#include <QString>


class PrinterCanvas;

// A scale label: the value as "###0", right-aligned in four characters; a
// longer text (a negative value of four digits) is printed whole.
QString scaleLabel(double value);

// The dashed grid at width 1 over x0..x1 and y0..y1: the horizontal lines
// every `hStep`, then the vertical lines every `vStep`.
void dashedGrid(PrinterCanvas &canvas, double x0, double x1, double y0, double y1, double hStep,
                double vStep);

// The depth scale of the depth range (m) over y 3 to 27: for y = 3, 5, …,
// 27 a tick from (x0, y) to (tickEnd, y) and the depth label at
// (labelX, y - 0.2). Nothing for no range.
void depthScale(PrinterCanvas &canvas, double depthRange, double x0, double tickEnd,
                double labelX);

// One of the two frames of the side-by-side pages, 8 cm across from x0 and
// 24 cm down: the solid line at heavyX and the top edge, at the pen width
// in force; the dashed 1 cm grid; then at width 2 the depth scale, its
// ticks ending at tickEnd and its labels 1 cm left of the frame.
void halfFrame(PrinterCanvas &canvas, double depthRange, double x0, double heavyX,
               double tickEnd);

// One tick from (x, 3) to (x, 3.15) and `label` at (labelX, 2.4).
void topTick(PrinterCanvas &canvas, double x, double labelX, const QString &label);

// The displacement scale of the set ScalaX flag, its range over `width`
// cm: a tick every 2 cm from `from` to `to` labelled (x - zeroX) x range /
// width, each label `labelOffset` left of its tick. Nothing with no flag.
void displacementScale(PrinterCanvas &canvas, int scalaX, double from, double to, double zeroX,
                       double width, double labelOffset);
