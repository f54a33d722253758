#include "acquisition/readoutdata.h"

#include "acquisition/keyedimport.h"
#include "common/dates.h"
#include "common/errors.h"
#include "common/numbers.h"
#include "common/textfile.h"
#include "readings/recordcam.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The unit pads its numbers with blanks; a number is read with every blank
// left out.
QString withoutBlanks(const QString &field)
{
    QString s = field;
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\t'));
    return s;
}

double valIgnoringBlanks(const QString &field)
{
    return Val(withoutBlanks(field));
}

// The date of a day and a month: day first, as the archive reads every
// date and as the unit meant it; only when that makes no date, month first,
// as a unit set up for the United States sends it (06/15/2024).
QDate dayAndMonth(int year, int day, int month)
{
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate(year, day, month);
}

bool isDayOrMonth(const QString &digits)
{
    return digits.size() == 1 || digits.size() == 2;
}

// A year is written with two digits or four, as in the archive's date box.
bool isYear(const QString &digits)
{
    return digits.size() == 2 || digits.size() == 4;
}

} // namespace

QStringList splitReadoutFields(const QByteArray &transmission)
{
    QStringList fields;
    QByteArray field;
    for (const char c : transmission) {
        if (c == EndOfData) {
            // A last value sent without a separator after it still counts.
            if (!field.isEmpty())
                fields << fromCp1252(field);
            return fields;
        }
        if (c == ',' || c == '\r') {
            fields << fromCp1252(field);
            field.clear();
        } else if (c == '\n') {
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty())
        fields << fromCp1252(field);
    return fields;
}

int16_t readoutValue(const QString &field)
{
    const double v = valIgnoringBlanks(field);
    if (!(v >= -9999.0 && v <= 9999.0))
        return 9999;
    return *toInt16(v);
}

QDate readoutParseDate(const QString &text)
{
    // The same separator twice: "/", "-" or "."; or blanks, as many as the
    // unit pads with. A time may follow, which the archive does not keep.
    static const QString time =
        QStringLiteral("(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?(?:\\s*[AaPp][Mm])?)?$");
    static const QRegularExpression punctuated(
        QStringLiteral("^(\\d+)([/.-])(\\d+)(?:\\2(\\d+))?") + time);
    static const QRegularExpression blanks(
        QStringLiteral("^(\\d+)\\s+(\\d+)(?:\\s+(\\d+))?") + time);
    const QString trimmed = text.trimmed();
    QStringList parts;
    if (const auto m = punctuated.match(trimmed); m.hasMatch())
        parts << m.captured(1) << m.captured(3) << m.captured(4);
    else if (const auto b = blanks.match(trimmed); b.hasMatch())
        parts << b.captured(1) << b.captured(2) << b.captured(3);
    else
        return QDate();
    if (parts[2].isEmpty())
        parts.removeLast();

    if (parts[0].size() > 2) {
        // Year first, as in 2024-03-15.
        if (parts.size() < 3 || parts[0].size() != 4 || !isDayOrMonth(parts[1])
            || !isDayOrMonth(parts[2]))
            return QDate();
        return dayAndMonth(parts[0].toInt(), parts[2].toInt(), parts[1].toInt());
    }
    if (parts.size() == 2) {
        // Day and month of this year.
        if (!isDayOrMonth(parts[0]) || !isDayOrMonth(parts[1]))
            return QDate();
        return dayAndMonth(QDate::currentDate().year(), parts[0].toInt(), parts[1].toInt());
    }
    if (!isDayOrMonth(parts[0]) || !isDayOrMonth(parts[1]) || !isYear(parts[2]))
        return QDate();
    return dayAndMonth(fullYear(parts[2]), parts[0].toInt(), parts[1].toInt());
}

int readoutDate(const QString &field, QString &out)
{
    const QDate date = readoutParseDate(field);
    if (!date.isValid())
        return Err::TypeMismatch;
    out = indexDateText(date <= QDate(1950, 1, 1) ? date.addYears(100) : date);
    return 0;
}

int ReadoutSurvey::steps() const
{
    int n = 0;
    for (const auto &pass : passes)
        n = std::max(n, int(pass.size()));
    return n;
}

ReadoutCheck parseReadout(const QStringList &fields, ReadoutSurvey &out)
{
    out = ReadoutSurvey();
    ReadoutCheck check;
    qsizetype at = 0;
    QString field;
    const auto next = [&]() {
        if (at >= fields.size())
            return false;
        field = fields.at(at++);
        return true;
    };
    const auto fail = [&check](int error) {
        check.error = error;
        return check;
    };
    const auto refuse = [&check](const QString &why) {
        check.refusal = QStringLiteral("Malformed transmission: ") + why
                        + QStringLiteral(".\n\nNothing has been stored.");
        return check;
    };

    for (int i = 0; i < 5; ++i) {
        if (!next())
            return fail(Err::InputPastEnd);
    }
    if (!next())
        return fail(Err::InputPastEnd);
    out.fourPasses = field.trimmed() == QLatin1String("4");
    if (!next())
        return fail(Err::InputPastEnd);
    if (const int err = readoutDate(field, out.date)) {
        check.detail = QStringLiteral("The date sent, \"%1\", is not a date: nothing has been "
                                      "stored.")
                           .arg(field.trimmed());
        return fail(err);
    }

    const int passCount = out.fourPasses ? 4 : 2;
    for (int p = 0; p < passCount; ++p) {
        if (!next()) // label of the pass
            return fail(Err::InputPastEnd);
        if (!next())
            return fail(Err::InputPastEnd);
        // A line that broke, or a value too many, shifts every later field:
        // the count is then some other field.
        if (!isKeyedNumber(withoutBlanks(field)))
            return refuse(QStringLiteral("the count of pass %1 is \"%2\", not a number")
                              .arg(p + 1)
                              .arg(field.trimmed()));
        const auto count = toInt16(valIgnoringBlanks(field));
        if (!count)
            return fail(Err::Overflow);
        QList<ReadoutStep> pass;
        for (int i = 0; i < *count; ++i) {
            ReadoutStep step;
            if (!next())
                return fail(Err::InputPastEnd);
            step.a = readoutValue(field);
            if (!next())
                return fail(Err::InputPastEnd);
            step.b = readoutValue(field);
            pass << step;
        }
        out.passes << pass;
    }
    // Blank lines after the last value are no data.
    for (qsizetype i = at; i < fields.size(); ++i) {
        if (!fields.at(i).trimmed().isEmpty())
            return refuse(QStringLiteral("values are left over after the last pass"));
    }
    return check;
}

QString ReadoutStored::message() const
{
    if (!refusal.isEmpty())
        return refusal;
    if (error == 0)
        return QString();
    return detail.isEmpty() ? errorMessage(error)
                            : errorMessage(error) + QStringLiteral("\n\n") + detail;
}

ReadoutStored storeReadout(const QByteArray &transmission, bool fromBottom,
                           const ReadoutFiles &files)
{
    ReadoutStored stored;
    const QStringList fields = splitReadoutFields(transmission);
    if ((stored.error = writeTextLines(files.scratch, fields)))
        return stored;

    ReadoutSurvey survey;
    const ReadoutCheck check = parseReadout(fields, survey);
    if (!check.ok()) {
        stored.error = check.error;
        stored.detail = check.detail;
        stored.refusal = check.refusal;
        return stored;
    }
    // Storing no step would empty the readings of the measurement.
    if (survey.steps() == 0) {
        stored.refusal = QStringLiteral("The transmission holds no readings: nothing has been "
                                        "stored.");
        return stored;
    }

    static const CamField fieldA[] = {CamField::A1, CamField::A2, CamField::A3, CamField::A4};
    static const CamField fieldB[] = {CamField::B1, CamField::B2, CamField::B3, CamField::B4};
    const int steps = survey.steps();
    QList<RecordCAM> records(steps);
    for (int p = 0; p < survey.passes.size(); ++p) {
        const QList<ReadoutStep> &pass = survey.passes.at(p);
        for (int i = 0; i < pass.size(); ++i) {
            records[i].setReading(fieldA[p], pass.at(i).a);
            records[i].setReading(fieldB[p], pass.at(i).b);
        }
    }

    ReadingsFile file;
    for (int i = 0; i < steps; ++i)
        file.setRecord(i + 1, records.at(i));
    if (fromBottom) {
        // The steps as they came stay beside the readings in the backup.
        if ((stored.error = file.save(files.backup)))
            return stored;
        for (int i = 0; i < steps; ++i)
            file.setRecord(i + 1, records.at(steps - 1 - i));
    }
    if ((stored.error = file.save(files.readings)))
        return stored;

    stored.steps = steps;
    stored.fourPasses = survey.fourPasses;
    stored.date = survey.date;
    return stored;
}
