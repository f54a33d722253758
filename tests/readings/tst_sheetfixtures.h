#pragma once
// The files of tests/fixtures/sheets: sheets of readings as LibreOffice Calc
// and Gnumeric save them (made by make-sheets.py there), and the readings
// each sheet held.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtNumeric>

namespace sheettest {

// The bytes of a file of the folder; empty when there is none.
inline QByteArray fixture(const QString &name)
{
    const QString path = QFINDTESTDATA(QStringLiteral("../fixtures/sheets/") + name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The readings a sheet held, line by line, as numbers: <survey>.txt. A
// reading the sheet does not hold ("nan") is NaN, equal to no number a
// grid can give.
inline QList<QList<double>> readings(const QString &survey)
{
    QList<QList<double>> lines;
    for (const QByteArray &line : fixture(survey + QStringLiteral(".txt")).split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        QList<double> values;
        for (const QByteArray &v : line.split(' '))
            values << (v == "nan" ? qQNaN() : v.toDouble());
        lines << values;
    }
    return lines;
}

// The texts of grid rows as numbers.
inline QList<QList<double>> numbers(const QList<QStringList> &rows)
{
    QList<QList<double>> lines;
    for (const QStringList &row : rows) {
        QList<double> values;
        for (const QString &cell : row)
            values << cell.toDouble();
        lines << values;
    }
    return lines;
}

// A sheet of the folder: its file's name without ".csv", and the survey
// of its readings (sheets.txt).
struct Sheet {
    QString file;
    QString readings;
};

inline QList<Sheet> sheets()
{
    QList<Sheet> list;
    for (const QByteArray &line : fixture(QStringLiteral("sheets.txt")).split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 2)
            list << Sheet{QString::fromUtf8(words.at(0)), QString::fromUtf8(words.at(1))};
    }
    return list;
}

} // namespace sheettest
