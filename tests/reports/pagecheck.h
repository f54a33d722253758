#pragma once
// Reading back what a printed listing put on the recording canvas: the
// texts of each page, compared with a table of expected calls.
#include <QList>
#include <QString>
#include <QTest>
#include <cmath>

#include "platform/canvasrecording.h"

namespace pagecheck {

// One expected text: where, what, in which font.
struct Expected {
    double x;
    double y;
    QString text;
    QString font = QStringLiteral("arial");
    double size = 10;
    bool bold = true;
};

inline bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// The text calls of page `page` (empty lines left out).
inline QList<CanvasCall> pageTexts(const RecordingCanvas &canvas, int page)
{
    QList<CanvasCall> out;
    for (const CanvasCall &c : canvas.calls(CanvasCall::Text))
        if (c.page == page && !c.text.isEmpty())
            out << c;
    return out;
}

// Compares `actual` from `from` on with the table; a failure names the row.
inline bool matches(const QList<CanvasCall> &actual, qsizetype from, const QList<Expected> &table,
                    QString *why)
{
    for (qsizetype i = 0; i < table.size(); ++i) {
        const Expected &e = table.at(i);
        if (from + i >= actual.size()) {
            *why = QStringLiteral("missing text %1 \"%2\"").arg(i).arg(e.text);
            return false;
        }
        const CanvasCall &c = actual.at(from + i);
        if (!near(c.x, e.x) || !near(c.y, e.y) || c.text != e.text || c.font != e.font
            || !near(c.size, e.size) || c.bold != e.bold) {
            *why = QStringLiteral("text %1: got (%2, %3) \"%4\" %5 %6%7, expected (%8, %9) \"%10\" %11 %12%13")
                       .arg(i)
                       .arg(c.x)
                       .arg(c.y)
                       .arg(c.text, c.font)
                       .arg(c.size)
                       .arg(c.bold ? QStringLiteral(" bold") : QString())
                       .arg(e.x)
                       .arg(e.y)
                       .arg(e.text, e.font)
                       .arg(e.size)
                       .arg(e.bold ? QStringLiteral(" bold") : QString());
            return false;
        }
    }
    return true;
}

// Width of a text in the header font ("arial" 10 bold), as every canvas
// measures it.
inline double headerWidth(const char *text)
{
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("arial"), 10, true);
    return probe.textWidth(QString::fromUtf8(text));
}

// Rows a page holds: rows from y0 every 0.4 cm, a page ending after the row
// whose next line (its top plus one line of the body font) passes the
// printable height less 1 cm.
inline int rowsPerPage(double height, double y0)
{
    RecordingCanvas probe;
    probe.setFont(QStringLiteral("courier new"), 10, false);
    const double line = probe.textHeight();
    int rows = 1;
    while (y0 + 0.4 * (rows - 1) + line <= height - 1)
        ++rows;
    return rows;
}

} // namespace pagecheck
