#include "readings/spreadsheetimport.h"

#include "common/errors.h"
#include "common/numbers.h"

#include <cmath>

int spreadsheetColumns(bool slides1, bool slides4)
{
    if (slides1)
        return 2;
    if (slides4)
        return 8;
    return 4;
}

QString spreadsheetCellText(const QString &received)
{
    const double v = Val(received);
    if (v == 0.0 || !std::isfinite(v))
        return QStringLiteral("0");
    return QString::number(v, 'G', 15);
}

QString spreadsheetImportFailure()
{
    return QStringLiteral("Attention acquisition has not ended correctly, control that Excel is "
                          "open and that the name of the sheet is correct.");
}

SpreadsheetImport::SpreadsheetImport(std::shared_ptr<SpreadsheetServer> server)
    : link_(std::move(server))
{
}

QString SpreadsheetImport::topicFor(const QString &sheetName)
{
    qsizetype i = 0;
    while (i < sheetName.size() && sheetName.at(i) == QLatin1Char(' '))
        ++i;
    return QStringLiteral("Excel|") + sheetName.mid(i);
}

int SpreadsheetImport::run(const QString &sheetName, QString &text1, QString &text2,
                           int columns, int steps, const CellSink &put)
{
    const QString rowLetter = text1;
    const QString colLetter = text2;
    try {
        // A link left open by an earlier import serves only the sheet it
        // was opened on: another name typed since then is a new link.
        const QString topic = topicFor(sheetName);
        if (link_.isOpen() && link_.openTopic() != topic)
            link_.setLinkMode(SpreadsheetLink::vbLinkNone);
        if (!link_.isOpen()) {
            link_.setLinkTopic(topic);
            link_.setLinkMode(SpreadsheetLink::vbLinkManual);
        }
        for (int r = 1; r <= steps; ++r) {
            for (int c = 1; c <= columns; ++c) {
                const QString item =
                    rowLetter + QString::number(r) + colLetter + QString::number(c);
                text1 = link_.linkRequest(item);
                text2 = text1;
                put(r, c, spreadsheetCellText(text2));
            }
        }
    } catch (const VbError &e) {
        return e.number();
    }
    return 0;
}
