#pragma once
// What of a window's texts would not read whole on the screen, measured as
// the operator's desktop draws it: each label, button, check box, option
// button, frame title, read-only box, grid heading and line of a list with
// the metrics of its own font against the room its widget gives the text,
// and the texts of a chart (axis labels, titles) against being cut short,
// against each other and against the edges of the chart.
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace TextRoom {

// One line per text that does not fit, naming the widget, its text, the
// room the text needs and the room it has. Hidden widgets are left out.
QStringList cutTexts(QWidget *window);

// The room a window may take on a 1024 x 768 screen: the whole width, and
// the height less a title bar and a desktop panel.
QSize screenRoom();
// A line naming the window when it is larger than screenRoom(), else empty.
QString tooLarge(QWidget *window);

} // namespace TextRoom
