#pragma once
// The archive's quoted text records (the pipe index "q28", the pipe
// constants "costanti", the maxima files): fields between double quotes,
// separated by commas, one record per line ended by CR LF, Windows-1252.
// This is the one reader and writer of that form.
#include <QByteArray>
#include <QString>
#include <QStringList>

// One field as the archive writes it: between double quotes, a double quote
// inside doubled, a comma unchanged.
QString quoteField(const QString &field);
void appendQuoted(QString &out, const QString &field);
// A record's line without its line end: quoted fields separated by commas.
QString quotedLine(const QStringList &fields);

// Reads the quoted, comma-separated fields of an archive text file: a field
// that starts with a double quote runs to the next double quote that is not
// doubled (commas and line ends inside belong to it), whatever follows it up
// to the next comma or line end is ignored; any other field runs to the next
// comma or line end, without surrounding blanks. Blank lines between
// records are skipped.
class QuotedFieldReader {
public:
    explicit QuotedFieldReader(const QString &text);
    // Whether another record starts here (only blank lines remain otherwise).
    bool atEnd();
    // Reads the next n fields, over line ends; false when the text ends
    // before all n.
    bool read(int n, QStringList &out);
    // Reads the fields of one line: up to the first field that a line end
    // (or the end of the text) closes.
    QStringList readLine();

private:
    // Reads one field; lineEnded tells whether a line end closed it.
    bool readField(QString &out, bool *lineEnded = nullptr);
    QString text_;
    qsizetype pos_ = 0;
};

// The fields of the first record line of a file (the maxima files hold one
// line): 0, or the error number (53 when missing).
int readFirstQuotedLine(const QString &path, QStringList &fields);
