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

// The header block of the field-data sheet for the measurement the report
// tests print (pipe "Pipe one", measurement 1 of 05/06/2007, pipe ID "T-ID",
// probe "PR1" …), under `headline` and the zone label `zone`.
inline QList<Expected> fieldSheetHeader(const QString &headline, const QString &zone)
{
    return {
        {2.6, 0.5, headline},
        {2.6, 2.0, "Zone :"},
        {3.8, 2.0, zone},
        {10.5, 2.0, "Pipe:"},
        // The pipe keeps to the room before "Measure of :" (Liberation Sans
        // Bold 10: "Pipe o" is 1.06 cm, the room 1.2 cm less a blank of
        // 0.10 cm), and a blank separates the label from the date.
        {12.2, 2.0, "Pipe o"},
        {13.4, 2.0, "Measure of :"},
        {13.4 + headerWidth("Measure of : "), 2.0, "05/06/2007"},
        {17.6, 2.0, "N° :"},
        {18.3, 2.0, "1"},
        {2.6, 2.5, "Id. Pipe"},
        {6.7, 2.5, "T-ID"},
        {10.6, 2.5, "Probe "},
        {15.1, 2.5, "PR1"},
        {2.6, 3.0, "Water Level"},
        {6.7, 3.0, "1.5"},
        {10.6, 3.0, "Corr. Sensitivity A : 100 B : 101"},
        {2.6, 3.5, "Azimut Correction"},
        {6.7, 3.5, "12"},
        {10.6, 3.5, "Angular Correction"},
        {15.1, 3.5, "0.3"},
    };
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
