#pragma once
// The pipe index "q28": one RecordQ28 per measurement, sixteen quoted text
// fields on a CR LF line, Windows-1252 (common/quotedrecords.h).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/quotedrecords.h"

// The header of one measurement, field by field in the order of the index.
struct RecordQ28 {
    static constexpr int FieldCount = 16;

    QString id_sondag;  // 1  zone ID
    QString data_mis;   // 2  date of the measurement
    QString data_ori;   // 3  date of the origin measurement
    QString quota_tubo; // 4  water level
    QString corr_ang;   // 5  probe angular correction
    QString num_lett;   // 6  step count, plain digits
    QString sonda_usa;  // 7  probe ID
    QString corr_a;     // 8  sensor A sensitivity
    QString corr_b;     // 9  sensor B sensitivity
    QString n_guide;    // 10 "4", "2", "1" or empty
    QString spiral;     // 11 "S" or empty
    QString corr_azi;   // 12 azimuth correction
    QString id_tubo;    // 13 pipe ID
    QString dtubo;      // 14 pipe description
    QString num_int;    // 15 measurement number, plain digits: the key
    QString Dzona;      // 16 zone description

    // Field n, counted from 1 as in the index.
    QString &field(int n);
    const QString &field(int n) const;
    QStringList fields() const;
    // From at least 16 texts (the first 16 are taken).
    static RecordQ28 fromFields(const QStringList &fields);

    bool operator==(const RecordQ28 &o) const { return fields() == o.fields(); }
};

// The index bytes of the records: every line quoted and ended by CR LF.
QByteArray serializeQ28(const QList<RecordQ28> &records);
QByteArray serializeRecord(const RecordQ28 &record);

// A number box's text as plain digits (mask "#######0"): the digit grouping
// that the box shows is dropped, an empty text stays empty, a text that is
// no number comes back trimmed and unchanged.
QString plainDigits(const QString &text);
// The index key of a measurement's base name or number text: 00000012 and
// 12 both give 12.
inline QString keyOf(const QString &numberText) { return plainDigits(numberText); }
