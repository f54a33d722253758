/*
 * Links a topic such as "Excel|sheet" to a sheet and answers cell requests from CSV files.
 * SpreadsheetLink takes its server from the constructor argument, then from the test seam, then
 * makes a CsvSpreadsheetServer. setLinkMode opens the sheet the topic names, and linkRequest and
 * sheetTable read from it. CsvSpreadsheetServer finds the file by name; CsvSheet reads it and
 * reads it again when its time stamp or size changes. parseCsv turns the bytes into rows of
 * fields, with a flag for each field that was quoted.
 */
#include "platform/spreadsheetlink.h"

#include "common/errors.h"
#include "common/paths.h"
#include "common/programfolder.h"
#include "common/readfile.h"
#include "common/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cerrno>
#include <unistd.h>

// ---------------------------------------------------------------- the link

SheetFileError::SheetFileError(int linkError, const QString &path, int error, Step failed)
    : VbError(linkError,
              QStringLiteral("The sheet file %1 cannot be %2: %3")
                  .arg(path,
                       failed == Step::Open ? QStringLiteral("opened") : QStringLiteral("read"),
                       errorText(error))),
      file(path), fileError(error), step(failed)
{
}

namespace {
// Holds one server for every link built afterwards without its own; useServer sets it and reset
// empties it.
std::shared_ptr<SpreadsheetServer> &seamServer()
{
    static std::shared_ptr<SpreadsheetServer> server;
    return server;
}
} // namespace

void SpreadsheetLinkSeam::useServer(std::shared_ptr<SpreadsheetServer> server)
{
    seamServer() = std::move(server);
}

void SpreadsheetLinkSeam::reset()
{
    seamServer().reset();
}

// An explicit server wins, then the seam's, and only then is a new CsvSpreadsheetServer made for
// this link.
SpreadsheetLink::SpreadsheetLink(std::shared_ptr<SpreadsheetServer> server)
    : server_(server        ? std::move(server)
              : seamServer() ? seamServer()
                             : std::make_shared<CsvSpreadsheetServer>())
{
}

SpreadsheetLink::~SpreadsheetLink() = default;

void SpreadsheetLink::setLinkMode(int mode)
{
    // A mode outside vbLinkNone to vbLinkNotify raises 380 before anything changes.
    if (mode < vbLinkNone || mode > vbLinkNotify)
        throw VbError(380, QStringLiteral("Invalid property value"));
    // Going back to none drops the sheet and the topic it was opened with, so the next mode other
    // than none opens the sheet afresh.
    if (mode == vbLinkNone) {
        sheet_.reset();
        openTopic_.clear();
        mode_ = vbLinkNone;
        return;
    }
    // Switching between two modes other than none keeps the sheet that is open, even when topic_
    // has changed since; openTopic_ still names the one opened.
    if (mode_ != vbLinkNone) {
        mode_ = mode;
        return;
    }
    // The topic splits at its first bar: "Excel|book.csv" gives application "Excel" and sheet
    // "book.csv", and any later bar stays in the sheet part.
    const qsizetype bar = topic_.indexOf(QLatin1Char('|'));
    if (bar < 0)
        throw VbError(LinkErr::NoServer,
                      QStringLiteral("No foreign application responded to a DDE initiate"));
    // When open throws, mode_ and openTopic_ keep their old values, so the link stays closed.
    sheet_ = server_->open(topic_.left(bar), topic_.mid(bar + 1));
    openTopic_ = topic_;
    mode_ = mode;
}

QString SpreadsheetLink::linkRequest(const QString &item)
{
    if (!sheet_)
        throw VbError(LinkErr::NotOpen, QStringLiteral("DDE method invoked with no channel open"));
    int row = 0;
    int col = 0;
    // An item such as "R3C2" gives row 3, column 2; an item parseCellItem refuses raises Refused.
    if (!parseCellItem(item, row, col))
        throw VbError(LinkErr::Refused,
                      QStringLiteral("Foreign application won't perform DDE method or operation"));
    return sheet_->cell(row, col);
}

std::optional<CsvTable> SpreadsheetLink::sheetTable()
{
    if (!sheet_)
        throw VbError(LinkErr::NotOpen, QStringLiteral("DDE method invoked with no channel open"));
    return sheet_->table();
}

bool SpreadsheetLink::parseCellItem(const QString &item, int &row, int &col)
{
    // Each number must follow a run of letters and the item must end after the second number.
    static const QRegularExpression re(QStringLiteral("^(\\p{L}+)(\\d+)(\\p{L}+)(\\d+)$"));
    const auto m = re.match(item);
    if (!m.hasMatch())
        return false;
    bool okRow = false;
    bool okCol = false;
    row = m.captured(2).toInt(&okRow);
    col = m.captured(4).toInt(&okCol);
    // toInt fails on numbers beyond the int range, and zero is refused, so "R0C1" gives false.
    return okRow && okCol && row >= 1 && col >= 1;
}

// ---------------------------------------------------------------- CSV files

namespace {

QString decodeText(const QByteArray &bytes)
{
    // After a UTF-8 byte order mark the rest is read as UTF-8 without any check.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // The whole buffer is decoded in one call, so any invalid UTF-8 sequence sends the entire file
    // to fromCp1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Spreadsheets on Windows save CSV in the 8-bit character set.
    return fromCp1252(bytes);
}

// The separator of the file. A semicolon outside quotes decides first, then
// a tab, then a comma: files saved where the decimal separator is a comma
// use ";" or tab between fields and may hold more commas than separators.
QChar guessSeparator(const QString &text)
{
    bool quoted = false;
    bool tabs = false;
    bool commas = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char(';'))
            return c;
        else if (c == QLatin1Char('\t'))
            tabs = true;
        else if (c == QLatin1Char(','))
            commas = true;
    }
    if (tabs)
        return QLatin1Char('\t');
    // Text with no separator outside quotes, such as a single column, gets ';', which then splits
    // nothing.
    return commas ? QLatin1Char(',') : QLatin1Char(';');
}

// Whether bytes can be CSV text at all. UTF-16 and UTF-32 (a spreadsheet's
// "Unicode text") and a spreadsheet's own files hold NUL bytes, which no
// 8-bit or UTF-8 text does; read as such text, every cell would come out
// as letters or blanks.
bool isText(const QByteArray &bytes)
{
    return !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")
           && !bytes.contains('\0');
}

} // namespace

CsvTable parseCsv(const QByteArray &bytes)
{
    CsvTable table;
    // Bytes that are not text give an empty table marked NotText.
    if (!isText(bytes)) {
        table.content = CsvTable::Content::NotText;
        return table;
    }
    const QString text = decodeText(bytes);
    table.separator = guessSeparator(text);

    // row and rowQuoted grow in step, so quoted[r][c] tells whether field c of row r was quoted.
    QStringList row;
    QList<bool> rowQuoted;
    QString field;
    bool quoted = false;
    bool fieldQuoted = false;
    // rowHasContent matters only at the end of the text, where it decides whether a last line with
    // no line break counts as a row.
    bool rowHasContent = false;
    const auto endField = [&] {
        row << field;
        rowQuoted << fieldQuoted;
        field.clear();
        fieldQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        table.rows << row;
        table.quoted << rowQuoted;
        row.clear();
        rowQuoted.clear();
        rowHasContent = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Inside quotes every character, separators and line breaks included, belongs to the
        // field; a doubled quote gives one quote, so "a""b" reads as a"b.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting anywhere in a field, not only at its start: x"y,z"w reads as the
        // single field xy,zw.
        if (c == QLatin1Char('"')) {
            quoted = true;
            fieldQuoted = true;
            rowHasContent = true;
        } else if (c == table.separator) {
            endField();
            rowHasContent = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one break. A lone CR or LF also ends the row, and each break ends
            // one, so a blank line gives a row with one empty field.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
        } else {
            field += c;
            rowHasContent = true;
        }
    }
    // A last line without a line break still becomes a row. "a\n" adds none, while a trailing ""
    // adds a row with one empty quoted field.
    if (rowHasContent || !field.isEmpty())
        endRow();
    return table;
}

QString CsvTable::cell(int row, int col) const
{
    // Rows and columns count from 1. A position outside the table, or past the end of a short row,
    // gives an empty cell, and the value is trimmed of blanks.
    if (row < 1 || col < 1 || row > rows.size())
        return QString();
    const QStringList &r = rows.at(row - 1);
    if (col > r.size())
        return QString();
    return r.at(col - 1).trimmed();
}

namespace {

class CsvSheet : public SpreadsheetSheet {
public:
    // The first load runs in the constructor, so a file that cannot be opened or read fails
    // opening with NoServer; later loads fail with Refused.
    explicit CsvSheet(const QString &path) : path_(path) { load(LinkErr::NoServer); }

    QString cell(int row, int col) override { return current().cell(row, col); }
    // The file is read afresh for the whole sheet, whatever its time stamp
    // says: a file corrected and saved within the stamp's granularity, to
    // the same size, is still the file the operator means.
    std::optional<CsvTable> table() override
    {
        load(LinkErr::Refused);
        return table_;
    }

private:
    // The table as the file holds it now: read again when it has changed.
    const CsvTable &current()
    {
        const QFileInfo info(path_);
        // A missing file also triggers a load, so openToRead reports why instead of the old table
        // being served.
        if (!info.exists() || info.lastModified() != stamp_ || info.size() != size_)
            load(LinkErr::Refused);
        return table_;
    }

    // A sheet that is there and cannot be read, or only in part, is no
    // empty sheet: the import would take its cells for blanks.
    void load(int linkError)
    {
        // table_, stamp_ and size_ change only after a read succeeds, so a failed load throws and
        // leaves the previous table in place.
        const QFileInfo info(path_);
        int fd = -1;
        if (const int err = openToRead(path_, fd))
            throw SheetFileError(linkError, path_, err, SheetFileError::Step::Open);
        QByteArray bytes;
        const int err = readOpenFile(fd, path_, bytes);
        ::close(fd);
        if (err)
            throw SheetFileError(linkError, path_, err, SheetFileError::Step::Read);
        table_ = parseCsv(bytes);
        stamp_ = info.lastModified();
        size_ = info.size();
    }

    QString path_;
    CsvTable table_;
    QDateTime stamp_;
    qint64 size_ = -1;
};

QString existingFile(const QString &name)
{
    QString path;
    // "~/" stands for the home folder; any other relative name gives nothing here.
    if (name.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + name.mid(1);
    else if (QDir::isAbsolutePath(name))
        path = name;
    else
        return QString();
    const QFileInfo info(path);
    if (info.isFile())
        return path;
    // The last part of the name without regard to letter case.
    const QString found = lookupCi(info.absolutePath(), info.fileName());
    return QFileInfo(found).isFile() ? found : QString();
}

QString fileForName(const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (name.startsWith(QLatin1String("~/")) || QDir::isAbsolutePath(name))
        return existingFile(name);
    // Relative names are resolved against the program folder through resolveCi.
    const QString path = resolveCi(programFolder(), name);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

QString CsvSpreadsheetServer::sheetFile(const QString &sheet)
{
    // Each name is tried as given and then with ".csv" added, first as the sheet stands and then
    // without trailing blanks: "Prices " tries "Prices ", "Prices .csv", "Prices" and
    // "Prices.csv".
    QStringList names{sheet};
    const QString trimmed = QString(sheet).remove(QRegularExpression(QStringLiteral("\\s+$")));
    if (trimmed != sheet)
        names << trimmed;
    for (const QString &name : names) {
        if (const QString f = fileForName(name); !f.isEmpty())
            return f;
        if (!name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
            if (const QString f = fileForName(name + QStringLiteral(".csv")); !f.isEmpty())
                return f;
        }
    }
    return QString();
}

std::unique_ptr<SpreadsheetSheet> CsvSpreadsheetServer::open(const QString &application,
                                                             const QString &sheet)
{
    // Only an application named Excel, in any letter case, gets an answer.
    if (application.compare(QLatin1String("Excel"), Qt::CaseInsensitive) != 0)
        throw VbError(LinkErr::NoServer,
                      QStringLiteral("No foreign application responded to a DDE initiate"));
    const QString path = sheetFile(sheet);
    if (path.isEmpty()) {
        // The error names the file most likely meant, the trimmed name with ".csv"; a sheet name
        // that is empty once trimmed gives FileNotFound with no path.
        const QString missing = missingSheetFile(sheet);
        throw SheetFileError(LinkErr::NoServer, missing,
                             missing.isEmpty()
                                 ? Err::FileNotFound
                                 : errorFromErrno(ENOENT, FileCall::OpenToRead, missing),
                             SheetFileError::Step::Open);
    }
    return std::make_unique<CsvSheet>(path);
}

QString CsvSpreadsheetServer::missingSheetFile(const QString &sheet)
{
    // Builds the path the search would have used: "Prices " becomes "Prices.csv" resolved in the
    // program folder.
    QString name = QString(sheet).remove(QRegularExpression(QStringLiteral("\\s+$")));
    if (name.isEmpty())
        return QString();
    if (!name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        name += QStringLiteral(".csv");
    if (name.startsWith(QLatin1String("~/")))
        return QDir::homePath() + name.mid(1);
    if (QDir::isAbsolutePath(name))
        return name;
    return resolveCi(programFolder(), name);
}
