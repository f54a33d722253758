#pragma once
// Keeping the texts of a printed header line apart. A value on a header
// line has the room up to the next label; a longer value would print over
// that label and neither could be read on paper. Widths are those of the
// canvas's current font.
#include <QString>

class PrinterCanvas;

// `text` as printed at `x` with the next text of its line at `nextX`: cut
// to its longest beginning that leaves a blank's width before `nextX`;
// unchanged when it fits.
QString fitBefore(const PrinterCanvas &canvas, const QString &text, double x, double nextX);

// Where a value laid out at `x` after `label` (printed at `labelX`)
// starts: at `x`, or further right when the label reaches it, so that a
// blank always separates the two.
double valueAfterLabel(const PrinterCanvas &canvas, double labelX, const QString &label, double x);
