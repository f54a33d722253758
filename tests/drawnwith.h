#pragma once
// What a record of where a program draws things was drawn with. Such a
// record holds positions to a hundredth of a pixel or a thousandth of a
// centimetre, which hold for the Qt and the fonts that drew them alone: its
// first line names them, and a test that finds other positions on another
// Qt or with other fonts says so rather than fail on the difference.
#include <QString>
#include <QStringList>

// The line that opens such a record: this Qt and each font named, as asked
// for and as this machine gives it, e.g. "drawn with Qt 6.4.2; DejaVu Sans:
// DejaVu Sans Version 2.37".
QString drawnWith(const QStringList &fonts);

// The first line of the record at `path` when it names what it was drawn
// with; empty otherwise (a record that names nothing is to be written again).
QString recordDrawnWith(const QString &path);

// Why a record whose first line is `record` holds other positions than a
// test finds when it draws with `now`: empty where both name the same Qt
// and fonts (the difference is the program's); else a message that names
// both and how to write the record again.
QString drawnElsewhere(const QString &record, const QString &now);
