/*
 * Reads and writes the one-line constants record as quoted fields decoded from CP1252. It also
 * turns typed or computed values into the stored form: mask "#0.0000" with "." as the decimal
 * point.
 */
#include "archive/costanti.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/quotedrecords.h"
#include "common/textfile.h"

int readConstants(const QString &path, RecordCostanti &out)
{
    // The record is reset first, so any failed read leaves it empty.
    out = RecordCostanti();
    QByteArray bytes;
    if (const int err = readFileBytes(path, bytes))
        return err;
    QuotedFieldReader reader(fromCp1252(bytes));
    QStringList fields;
    // Empty text, or fewer than three fields, gives InputPastEnd.
    if (reader.atEnd() || !reader.read(3, fields))
        return Err::InputPastEnd;
    out.UnMis = fields.at(0);
    out.passo_s = fields.at(1);
    out.prof_p_l = fields.at(2);
    return 0;
}

int writeConstants(const QString &path, const RecordCostanti &record)
{
    return writeTextLines(path, {quotedLine({record.UnMis, record.passo_s, record.prof_p_l})});
}

QString formatConstant(double value, bool single)
{
    // Rounding to float first makes the value match one held in 32-bit precision before it is
    // formatted.
    if (single)
        value = double(float(value));
    return formatMask(value, QStringLiteral("#0.0000"), Separators::Archive);
}

QString inchesToMetres(const QString &typed)
{
    QString t = typed;
    const qsizetype comma = t.indexOf(',');
    if (comma >= 0)
        t[comma] = '.';
    // For example, "20" gives 20 × 25.4 / 1000 = 0.508, which is formatted with single left at its
    // default as "0.5080".
    return formatConstant(float(Val(t) * 25.4 / 1000.0));
}

QString formattedConstant(const QString &typed, bool single)
{
    QString t = typed;
    // Only the first comma becomes a point, so "1,5" reads as 1.5.
    const qsizetype comma = t.indexOf(',');
    if (comma >= 0)
        t[comma] = '.';
    return formatConstant(Val(t), single);
}
