/*
 * Parses a keyed ASCII survey file into a KeyedSurvey and writes its readings as a readings file.
 * readKeyedSurvey takes header values from "KEY:" lines and finds the reading count after
 * N_LETTURE:. It then reads that many "x;A1;B1" lines starting two lines below the count, and
 * returns a failure at the first bad line. storeKeyedSurvey turns the readings into numbered
 * records, reversing bottom-first surveys, and saves the file once. Each failure carries either a
 * fixed message or a numbered error text built by keyedImportError.
 */
#include "acquisition/keyedimport.h"

#include "common/errors.h"
#include "common/numbers.h"
#include "common/textfile.h"
#include "readings/recordcam.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The key is kept as a constant because it is searched for and then its length is used to cut out
// the value.
const QString keyNumLett = QStringLiteral("N_LETTURE:");

// The value of the first line holding key: the text after the key.
std::optional<QString> keyValue(const QStringList &lines, const QString &key)
{
    // The key may sit anywhere in the line and the value is not trimmed, so "ZONE: 12" yields "
    // 12"; a missing key gives nullopt.
    for (const QString &line : lines) {
        const qsizetype at = line.indexOf(key);
        if (at >= 0)
            return line.mid(at + key.size());
    }
    return std::nullopt;
}

KeyedImportResult failure(const QString &message)
{
    return {false, message};
}

KeyedImportResult failureNumber(int number)
{
    return {false, keyedImportError(number)};
}

} // namespace

QString keyedImportError(int number)
{
    // Number 6, for example, gives "Error in importing(6)", then a blank line, then errorText(6).
    return QStringLiteral("Error in importing(") + QString::number(number)
           + QStringLiteral(")\n\n") + errorText(number);
}

bool isKeyedNumber(const QString &text)
{
    // Blanks around the number are those that the number reader (Val)
    // passes over, no other white space: a form feed before a reading
    // would pass a wider test and then read as 0.
    static const QRegularExpression number(
        QStringLiteral("^[ \\t\\n]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?[ \\t\\n]*$"));
    // This accepts "3", " +3", "3.", ".5", "1E3" or "1D3"; an empty string fails, since a digit is
    // required.
    return number.match(text).hasMatch();
}

KeyedImportResult readKeyedSurvey(const QString &path, int16_t dropped, KeyedSurvey &out)
{
    // out is reset first so no value from an earlier call survives; on failure, the fields filled
    // so far stay in out.
    out = KeyedSurvey();
    QStringList lines;
    // A nonzero result of readTextLines is an error number, which becomes the message.
    if (const int err = readTextLines(path, lines))
        return failureNumber(err);

    out.unitId = keyValue(lines, QStringLiteral("ID_CENTRALINA:"));
    out.surveyDate = keyValue(lines, QStringLiteral("DATA_MISURA:"));
    out.zone = keyValue(lines, QStringLiteral("ZONE:"));
    out.idPipe = keyValue(lines, QStringLiteral("ID_PIPE:"));
    out.stepLength = keyValue(lines, QStringLiteral("PASSO_LETTURE:"));
    out.originDate = keyValue(lines, QStringLiteral("DATA_ORIGINE:"));
    // Only a value of exactly "B" counts: "TIPO_MISURA: B" yields " B" and reads as top-first, and
    // a missing key also reads as top-first.
    out.bottomFirst = keyValue(lines, QStringLiteral("TIPO_MISURA:")) == QStringLiteral("B");

    qsizetype at = -1;
    // The first line containing the key is used, and any later one is ignored.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(keyNumLett)) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return failure(QStringLiteral("No readings found in the file: nothing has been imported."));

    const QString value = lines.at(at).mid(lines.at(at).indexOf(keyNumLett) + keyNumLett.size());
    if (!isKeyedNumber(value))
        return failureNumber(Err::TypeMismatch);
    // toInt16 gives no value when the number does not fit in 16 bits, and that is reported as
    // overflow.
    const auto count = toInt16(Val(value));
    if (!count)
        return failureNumber(Err::Overflow);
    int n = *count;
    // A count of 50 with 2 dropped gives n = 48; the 48 lines read are the first ones listed, so
    // the dropped readings are the last lines of the list.
    if (out.bottomFirst)
        n -= dropped;
    // The step count shown is the number of readings the file will hold,
    // so that the data window's rows match the records even when the value
    // was written as " 3", "+3" or "3.4".
    out.numLett = QString::number(n);
    // Zero or a negative count fails with the count in the message; 2 readings with 3 dropped
    // gives -1.
    if (n <= 0)
        return failure(QStringLiteral("The number of readings to import is %1: nothing has been "
                                      "imported.")
                           .arg(n));

    // The line after the step count is not a reading.
    qsizetype line = at + 2;
    // With N_LETTURE at index 10 and n = 3, indexes 12, 13 and 14 are read. Running out of lines
    // fails as input past end, and lines after the last reading are ignored.
    for (int i = 0; i < n; ++i, ++line) {
        if (line >= lines.size())
            return failureNumber(Err::InputPastEnd);
        const QString &text = lines.at(line);
        // The text before the first ';' is skipped; A1 lies between the first and second ';' and
        // B1 is the rest. So "5;120;-45" gives 120 and -45, while a third ';' makes B1 fail the
        // number test.
        const qsizetype first = text.indexOf(QLatin1Char(';'));
        if (first < 0)
            return failure(QStringLiteral("Error in readings measurements"));
        const qsizetype second = text.indexOf(QLatin1Char(';'), first + 1);
        if (second < 0)
            return failure(QStringLiteral("Error in readings measurements "));
        const QString a1 = text.mid(first + 1, second - first - 1);
        if (!isKeyedNumber(a1))
            return failure(QStringLiteral("Error in readings measurements A1"));
        const QString b1 = text.mid(second + 1);
        if (!isKeyedNumber(b1))
            return failure(QStringLiteral("Error in readings measurements B1"));
        // Both values must fit in 16 bits.
        const auto va = toInt16(Val(a1));
        const auto vb = toInt16(Val(b1));
        if (!va || !vb)
            return failureNumber(Err::Overflow);
        out.readings << KeyedReading{*va, *vb};
    }
    return {true, QString()};
}

KeyedImportResult storeKeyedSurvey(const KeyedSurvey &survey, const QString &readingsPath)
{
    ReadingsFile file;
    const int n = int(survey.readings.size());
    for (int i = 0; i < n; ++i) {
        // Bottom-first surveys are stored reversed: with 3 readings, record 1 gets reading 2 and
        // record 3 gets reading 0.
        const KeyedReading &r = survey.readings.at(survey.bottomFirst ? n - 1 - i : i);
        RecordCAM rec;
        rec.A1 = r.a1;
        rec.B1 = r.b1;
        // Records are numbered from 1.
        file.setRecord(i + 1, rec);
    }
    // The file is saved once, after all records are set; a save error number becomes the message.
    if (const int err = file.save(readingsPath))
        return failureNumber(err);
    return {true, QString()};
}
