#pragma once
// The link through which the data window asks a spreadsheet program for the
// text of single cells. A link is opened on a topic, the program's name, "|"
// and the name of a sheet ("Excel|Readings"), in manual mode: nothing comes
// unless asked for. Each request names one cell by an item made of a row
// letter, the row number, a column letter and the column number ("R3C2" is
// row 3, column 2); the answer is the cell's text.
//
// Who answers is behind SpreadsheetServer. The server the program uses,
// CsvSpreadsheetServer, answers from a spreadsheet saved as a CSV file that
// the sheet name names, so that the import works without a running
// spreadsheet program and on every platform.
//
// Failures are thrown as VbError:
//   282 LinkErr::NoServer   nobody answers the topic: a program other than
//                           the spreadsheet, a sheet file that is missing or
//                           cannot be read
//   285 LinkErr::Refused    the server refused a request: an item that names
//                           no cell, a sheet file that went away
//   293 LinkErr::NotOpen    a request on a link that is not open
// A sheet file that is missing or cannot be read is thrown as the
// SheetFileError below, which names the file and why.
#include "common/errors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace LinkErr {
constexpr int NoServer = 282;
constexpr int Refused = 285;
constexpr int NotOpen = 293;
} // namespace LinkErr

// The link failed on the sheet's file: the file (empty when no sheet name
// was given) and the error number of the open or the read that failed
// (53 not there, 76 its folder not there, 70 access refused, 57 device
// error …).
struct SheetFileError : VbError {
    enum class Step { Open, Read };
    SheetFileError(int linkError, const QString &path, int error, Step failed);

    const QString file;
    const int fileError;
    const Step step;
};

// A spreadsheet saved as CSV: fields separated by ";", tab or "," (a ";"
// outside quotes anywhere in the file makes it ";", else a tab makes it tab,
// else ","); fields between double quotes may hold the separator, line ends
// and doubled quotes. UTF-8 (with or without its mark) or Windows-1252 text.
// Bytes that are no such text (a NUL byte anywhere, as UTF-16 and UTF-32
// and a spreadsheet's own files have, or the byte order mark of UTF-16 or
// UTF-32) make a table that is not text and has no rows. The table holds
// the fields as the file does: which of them are readings, and why a sheet
// is refused, is for the readings to judge (readings/readingsheet.h).
struct CsvTable {
    // What the file's bytes are: CSV text, or no text at all.
    enum class Content { Text, NotText };

    QList<QStringList> rows;
    // Whether each field of rows stood between double quotes in the file:
    // a quoted field holds what the sheet wrote in one cell, separator and
    // all.
    QList<QList<bool>> quoted;
    QChar separator = QLatin1Char(';');
    Content content = Content::Text;

    // The cell's text (row and column from 1) without the blanks around it,
    // as the file holds it; empty beyond the table.
    QString cell(int row, int col) const;
};
CsvTable parseCsv(const QByteArray &bytes);

// One open sheet.
class SpreadsheetSheet {
public:
    virtual ~SpreadsheetSheet() = default;
    // The text of the cell at row, column (both from 1); empty for an empty
    // cell and for one beyond the cells the sheet uses. Throws VbError.
    virtual QString cell(int row, int col) = 0;
    // The whole sheet as it is now, so that a caller can judge it before it
    // reads a cell; nothing when the server cannot give it. Throws VbError.
    virtual std::optional<CsvTable> table() { return std::nullopt; }
};

class SpreadsheetServer {
public:
    virtual ~SpreadsheetServer() = default;
    // Opens the sheet of a topic: application is the part before "|",
    // sheet the part after it. Throws VbError (NoServer).
    virtual std::unique_ptr<SpreadsheetSheet> open(const QString &application,
                                                   const QString &sheet) = 0;
};

// The test seam of the link: while a server is set here, a link made
// without a server of its own answers from it, as the data window's does.
namespace SpreadsheetLinkSeam {
void useServer(std::shared_ptr<SpreadsheetServer> server);
void reset();
} // namespace SpreadsheetLinkSeam

class SpreadsheetLink {
public:
    enum LinkMode { vbLinkNone = 0, vbLinkAutomatic = 1, vbLinkManual = 2, vbLinkNotify = 3 };

    // Without a server the link answers from CSV files (or from the seam's
    // server).
    explicit SpreadsheetLink(std::shared_ptr<SpreadsheetServer> server = nullptr);
    ~SpreadsheetLink();
    SpreadsheetLink(const SpreadsheetLink &) = delete;
    SpreadsheetLink &operator=(const SpreadsheetLink &) = delete;

    // The topic the next opening uses; an open link keeps the topic it was
    // opened with until it is closed.
    void setLinkTopic(const QString &topic) { topic_ = topic; }
    // The topic the open link was opened with (empty while closed).
    QString openTopic() const { return openTopic_; }

    // vbLinkNone while closed. Setting vbLinkNone closes the link; any other
    // mode opens a closed link on the topic set last (an open one is left as it
    // is). Throws VbError when the link cannot be opened; it stays closed.
    int linkMode() const { return mode_; }
    void setLinkMode(int mode);
    bool isOpen() const { return mode_ != vbLinkNone; }

    // Requests the cell that item names and returns its text. Throws VbError.
    QString linkRequest(const QString &item);
    // The whole open sheet as it is now (SpreadsheetSheet::table). Throws
    // VbError (NotOpen on a closed link).
    std::optional<CsvTable> sheetTable();

    // Reads an item: letters, the row number, letters, the column number
    // (whatever letters the sheet uses for rows and columns). False when the
    // item names no cell.
    static bool parseCellItem(const QString &item, int &row, int &col);

private:
    std::shared_ptr<SpreadsheetServer> server_;
    std::unique_ptr<SpreadsheetSheet> sheet_;
    QString topic_;
    QString openTopic_;
    int mode_ = vbLinkNone;
};

// Answers the topics of the spreadsheet program "Excel" from CSV files. The
// sheet name is the path of the CSV file: a full path is used as it stands,
// "~/" stands for the home folder, and any other name is taken inside the
// program folder. ".csv" may be left out, letter case does not matter
// inside the program folder, and blanks at the end of the name are dropped
// when the name with them names no file. The file is read again whenever it
// has changed since the last request, and whole for every table(), so that
// a sheet saved anew while the link is open is read as saved. A sheet name
// that names no file is a SheetFileError naming the file it would be.
class CsvSpreadsheetServer : public SpreadsheetServer {
public:
    std::unique_ptr<SpreadsheetSheet> open(const QString &application,
                                           const QString &sheet) override;

    // The file a sheet name stands for; empty when there is none.
    static QString sheetFile(const QString &sheet);
    // The file a sheet name that names none would be: the name as a path,
    // ".csv" added when it has no ".csv" at its end; empty for no name.
    static QString missingSheetFile(const QString &sheet);
};
