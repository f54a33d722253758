// Every sheet of tests/fixtures/sheets imported through the data window in
// every layout a survey can have (one, two and four passes, with and
// without "Spiral Sensor"), for the sheet's steps and one more, and every
// message followed as the operator follows it: the setting it names made
// in the archive window, or the file edited or saved again by its
// spreadsheet as it says, and the file imported again. The road ends in
// the sheet's numbers, in the sheet's layout, or in a refusal that names
// nothing to do; never in other numbers, and never where it has been.
#include "tst_dati_cam_fixture.h"
#include "tst_sheetfixtures.h"

#include "platform/msgbox.h"
#include "platform/spreadsheetlink.h"
#include "readings/openers.h"
#include "readings/readingsheet.h"
#include "readings/sheetmessages.h"
#include "testmain.h"
#include "testsupport.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// The lines of a CSV file and the fields of each, split where the file
// splits them (a separator or a line end inside quotes splits nothing),
// each field as its bytes stand, quotes and all.
struct CsvText {
    QList<QList<QByteArray>> lines;
    QByteArray lineEnd = "\n";
    char separator = ';';

    explicit CsvText(const QByteArray &bytes)
    {
        separator = parseCsv(bytes).separator.toLatin1();
        if (bytes.contains("\r\n"))
            lineEnd = "\r\n";
        QList<QByteArray> fields;
        QByteArray field;
        bool quoted = false;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char c = bytes.at(i);
            if (c == '"')
                quoted = !quoted;
            if (!quoted && c == separator) {
                fields << field;
                field.clear();
            } else if (!quoted && (c == '\r' || c == '\n')) {
                if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                    ++i;
                lines << (fields << field);
                fields.clear();
                field.clear();
            } else {
                field += c;
            }
        }
        if (!field.isEmpty() || !fields.isEmpty())
            lines << (fields << field);
    }
    QByteArray bytes() const
    {
        QByteArray out;
        for (const QList<QByteArray> &line : lines)
            out += line.join(separator) + lineEnd;
        return out;
    }
};

// The file as the operator leaves it after deleting what a remedy names:
// lines and columns, or the fields of a line after those it keeps.
QByteArray edited(const QByteArray &bytes, const SheetRemedy &remedy)
{
    CsvText text(bytes);
    if (remedy.kind == SheetRemedy::Kind::DeleteLineEnd) {
        QList<QByteArray> &line = text.lines[remedy.lines.first() - 1];
        line = line.mid(0, remedy.keep);
        return text.bytes();
    }
    QList<int> columns = remedy.columns;
    std::sort(columns.begin(), columns.end(), std::greater<int>());
    for (QList<QByteArray> &line : text.lines) {
        for (const int c : columns) {
            if (c <= line.size() && line.size() > 1)
                line.removeAt(c - 1);
        }
    }
    QList<int> lines = remedy.lines;
    std::sort(lines.begin(), lines.end(), std::greater<int>());
    for (const int l : lines)
        text.lines.removeAt(l - 1);
    return text.bytes();
}

// What a message must say for the operator to make the change a remedy
// names.
QStringList namesOf(const SheetRemedy &remedy, const SheetSurvey &survey)
{
    using Kind = SheetRemedy::Kind;
    QStringList says;
    switch (remedy.kind) {
    case Kind::ArchiveSetting:
        if (remedy.layout && remedy.layout->passes != survey.layout->passes)
            says << QStringLiteral("set \"Number of Slides\" to %1").arg(remedy.layout->passes);
        if (remedy.layout && remedy.layout->spiral != survey.layout->spiral)
            says << (remedy.layout->spiral ? QStringLiteral("tick \"Spiral Sensor\"")
                                           : QStringLiteral("clear \"Spiral Sensor\""));
        if (remedy.steps > 0)
            says << QStringLiteral("set \"Step Number\" to %1").arg(remedy.steps);
        says << QStringLiteral("in the archive window");
        break;
    case Kind::Delete:
        says << QStringLiteral("delete");
        for (const int l : remedy.lines)
            says << QStringLiteral("ine %1").arg(l);
        for (const int c : remedy.columns)
            says << (c == 1 ? QStringLiteral("column") : QStringLiteral("olumn %1").arg(c));
        break;
    case Kind::DeleteLineEnd:
        says << QStringLiteral("Line %1 ").arg(remedy.lines.first())
             << QStringLiteral("delete what is too many in that line");
        break;
    case Kind::SaveWithSemicolons:
        says << QStringLiteral("save the sheet again with \";\" between the fields");
        break;
    case Kind::SaveWithoutThousands:
        says << QStringLiteral("without a thousands separator");
        break;
    case Kind::SavePlainFormat:
        says << QStringLiteral("in a plain number format");
        break;
    case Kind::SaveAsCsv:
        says << QStringLiteral("save the sheet as CSV");
        break;
    case Kind::CorrectFile:
        break;
    }
    return says;
}

// The layout of a sheet's readings of `columns` columns.
CamLayout layoutOf(int columns)
{
    return *CamLayout::fromColumnCount(columns + 1);
}

QString layoutText(const CamLayout &layout, int steps)
{
    return QStringLiteral("%1 pass(es)%2, %3 steps")
        .arg(layout.passes)
        .arg(layout.spiral ? QStringLiteral(" and the spiral") : QString())
        .arg(steps);
}

// The data window of a survey of a pipe whose first step is 0.5 m deep,
// one step 0.5 m, opened anew for each layout and step count.
struct Survey {
    Survey()
    {
        registerReadingsWindows();
        ar.tf.writeFile(QStringLiteral("datiqlm/Zona1/Tubo1/costanti"),
                        "\"M\",\"0.5\",\"0.5\"\r\n");
        ar.writeReadings(camtest::distinctRecord(1) + camtest::distinctRecord(2));
    }
    dati_cam &window(const CamLayout &layout, int steps)
    {
        if (!w || layout.passes != open.passes || layout.spiral != open.spiral || steps != openSteps) {
            w = &ar.window(layout.passes, layout.spiral, steps);
            open = layout;
            openSteps = steps;
        }
        return *w;
    }
    SheetSurvey sheetSurvey(const CamLayout &layout, int steps) const
    {
        SheetSurvey s;
        s.steps = steps;
        s.layout = layout;
        s.firstDepth = 0.5;
        s.stepLength = 0.5;
        return s;
    }
    QList<QList<double>> grid() const { return sheettest::numbers(w->gridRows()); }

    camtest::Archive ar;
    dati_cam *w = nullptr;
    CamLayout open;
    int openSteps = 0;
};

} // namespace

class TestSheetRoads : public QObject {
    Q_OBJECT
private slots:
    void everyRoadEndsInTheSheetsNumbersOrARefusal()
    {
        Survey survey;
        const QList<sheettest::Sheet> sheets = sheettest::sheets();
        QVERIFY(sheets.size() >= 40);
        for (const sheettest::Sheet &sheet : sheets) {
            const QList<QList<double>> readings = sheettest::readings(sheet.readings);
            QVERIFY2(!readings.isEmpty(), qPrintable(sheet.readings));
            for (const int passes : {1, 2, 4}) {
                for (const bool spiral : {false, true}) {
                    for (const int steps : {int(readings.size()), int(readings.size()) + 1}) {
                        follow(survey, sheet, readings, CamLayout{passes, spiral}, steps);
                        if (QTest::currentTestFailed())
                            return;
                    }
                }
            }
        }
    }

private:
    // The road of one sheet from one survey, to the sheet's numbers or a
    // refusal that names nothing to do.
    static void follow(Survey &survey, const sheettest::Sheet &sheet,
                       const QList<QList<double>> &readings, CamLayout layout, int steps)
    {
        using Kind = SheetRemedy::Kind;
        const CamLayout sheetLayout = layoutOf(int(readings.first().size()));
        QByteArray bytes = sheettest::fixture(sheet.file + QStringLiteral(".csv"));
        bool plain = false;
        bool semicolons = false;
        QStringList road{layoutText(layout, steps)};
        QSet<QByteArray> been;
        const auto fail = [&](const QString &what, const QString &seen) {
            QTest::qFail(qPrintable(what + QStringLiteral(": ") + sheet.file + QStringLiteral(": ")
                                    + road.join(QStringLiteral(" -> ")) + QStringLiteral(" | ")
                                    + seen),
                         __FILE__, __LINE__);
        };
        for (;;) {
            const QByteArray here = QByteArray::number(layout.passes) + char(layout.spiral)
                                    + QByteArray::number(steps) + '|' + bytes;
            if (been.contains(here))
                return fail(QStringLiteral("the road comes back"), QString());
            been << here;

            dati_cam &w = survey.window(layout, steps);
            const SheetSurvey asked = survey.sheetSurvey(layout, steps);
            const std::optional<SheetRefusal> refusal = sheetRefusal(parseCsv(bytes), asked);
            const QByteArray readingsFile = survey.ar.readings();
            const QByteArray index = survey.ar.tf.readFile(survey.ar.q28Rel());
            const QList<QStringList> before = w.gridRows();
            survey.ar.tf.writeFile(QStringLiteral("rilievo.csv"), bytes);
            MsgBoxSeam::clear();
            w.Command8->click();
            w.Nome_Cartella->setText(QStringLiteral("rilievo"));
            w.Command9->click();
            const QStringList shown = MsgBoxSeam::shownTexts();
            MsgBoxSeam::clear();
            // The events the windows posted, handled as the operator's
            // event loop would between two imports.
            QCoreApplication::processEvents();

            if (!refusal) {
                if (!shown.isEmpty() || layout.passes != sheetLayout.passes
                    || layout.spiral != sheetLayout.spiral || steps != int(readings.size())
                    || survey.grid() != readings)
                    fail(QStringLiteral("read into other numbers"), shown.join(QLatin1Char(' ')));
                return;
            }
            const QString message = spreadsheetRefused(*refusal, asked);
            if (shown != QStringList{message} || w.gridRows() != before
                || survey.ar.readings() != readingsFile
                || survey.ar.tf.readFile(survey.ar.q28Rel()) != index || w.Frame3->isHidden())
                return fail(QStringLiteral("a refusal that is not the verdict's, or changes what "
                                           "it must not"),
                            shown.join(QLatin1Char(' ')));
            for (const QString &says : namesOf(refusal->remedy, asked)) {
                if (!message.contains(says))
                    return fail(QStringLiteral("the message does not name its change (") + says
                                    + QLatin1Char(')'),
                                message);
            }
            road << message.section(QLatin1Char('\n'), 0, 0).left(70);

            const SheetRemedy &remedy = refusal->remedy;
            switch (remedy.kind) {
            case Kind::ArchiveSetting:
                layout = remedy.layout.value_or(layout);
                steps = remedy.steps > 0 ? remedy.steps : steps;
                break;
            case Kind::Delete:
            case Kind::DeleteLineEnd:
                bytes = edited(bytes, remedy);
                break;
            case Kind::SaveWithSemicolons:
            case Kind::SaveWithoutThousands:
            case Kind::SavePlainFormat: {
                // A save that changes nothing of the sheet (its numbers
                // plain already, or ";" between its fields) saves the same
                // file again.
                const auto savedAs = [&sheet](const QString &changes) {
                    return sheettest::fixture(sheet.file + changes + QStringLiteral(".csv"));
                };
                const bool withSemicolons = remedy.kind == Kind::SaveWithSemicolons;
                semicolons = semicolons
                             || (withSemicolons && !savedAs(QStringLiteral("+semicolons")).isEmpty());
                plain = plain || (!withSemicolons && !savedAs(QStringLiteral("+plain")).isEmpty());
                bytes = savedAs((plain ? QStringLiteral("+plain") : QString())
                                + (semicolons ? QStringLiteral("+semicolons") : QString()));
                break;
            }
            case Kind::CorrectFile:
            case Kind::SaveAsCsv:
                return;
            }
        }
    }
};

QLM_REGISTER_TEST(TestSheetRoads)
#include "tst_sheetroads.moc"
