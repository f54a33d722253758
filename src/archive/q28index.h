#pragma once
// The pipe index as read: its bytes and where each record lies in them,
// with the record's key; the sixteen fields of a record are read only when
// that record is asked for. A rewrite copies every record that stands in
// the file as the program writes it (each field quoted, CR LF at the end)
// byte for byte, replacing only what changes, so that an index of many
// thousands of records is read and rewritten at about the cost of copying
// it. A record in any other form is read field by field and written anew,
// as a rewrite always did.
#include "archive/recordq28.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Parses index bytes into records. Returns 0, or 62 (input past end of file)
// when the last record lacks some of its 16 fields.
int parseQ28(const QByteArray &bytes, QList<RecordQ28> &records);

class Q28Index {
public:
    // Reads the records of index bytes. 0, or 62 (input past end of file)
    // when the last record lacks some of its 16 fields; the records before
    // it are kept.
    int load(const QByteArray &bytes);

    const QByteArray &bytes() const { return bytes_; }
    int count() const { return int(spans_.size()); }
    // Field 15 of record i (from 0) as it stands.
    QString key(int i) const { return keyText(spans_.at(i)); }
    QStringList keys() const;
    // The keys as the numbers they are, in index order, -1 for a key that
    // is none; a key grouped by the user's separator ("1,234") is its
    // number too. No key is written out as a text for this.
    QList<qint64> keyNumbers() const;
    RecordQ28 record(int i) const;
    // The two dates of a record, as the bytes (Windows-1252) of their
    // values: for a reader of every record of a large index (the time
    // histories), which reads no other field.
    struct Dates {
        QByteArrayView data_mis; // the measurement's date
        QByteArrayView data_ori; // its origin's date
    };
    // The dates of record i as record(i) reads them: views into bytes()
    // when the record is in the form the program writes and neither value
    // holds a quote, otherwise held in `spare`. They stay valid while the
    // index and `spare` do.
    Dates dates(int i, QByteArray &spare) const;
    QList<RecordQ28> records() const;

    // Position of the first / last record whose key is key (plain digits
    // on both sides: "00000012" finds 12), -1 when none.
    int first(const QString &key) const;
    int last(const QString &key) const;
    // The position of the last record of every key (plain digits), for a
    // caller that looks up many keys.
    QHash<QString, int> lastPositions() const;

    // The index with the header stored: every record of the header's key
    // replaced by it, every other record with the header's pipe and zone
    // descriptions (fields 14 and 16); the header appended when no record
    // has its key (*found tells which). Its bytes() are what to write.
    Q28Index withHeader(const RecordQ28 &header, bool *found = nullptr) const;
    // The index without the records of key.
    Q28Index without(const QString &key) const;

private:
    struct Span {
        qsizetype begin = 0, end = 0;   // the record, its line end included
        qsizetype pipeBegin = 0, pipeEnd = 0; // field 14, quotes included
        qsizetype zoneBegin = 0, zoneEnd = 0; // field 16, quotes included
        bool asWritten = false;         // in the form the program writes
        // Field 15 as the number it is, when it stood quoted and holds
        // ASCII digits alone, at most 15 (a key as the program writes it,
        // nearly always): kept as a number, its text made only when asked
        // for; -1 otherwise, and otherKeys_ holds it at otherKey. A span
        // holds no text of its own, so that an index of many thousands of
        // records lists them at the cost of their positions.
        qint64 keyNumber = -1;
        int keyDigits = 0;              // the digits it stood in, leading zeros included
        qsizetype otherKey = -1;
    };
    // A key that is no number as the program writes one.
    struct OtherKey {
        QString key;   // field 15
        QString plain; // field 15 as plain digits
    };
    // A key looked for: as plain digits, and as a number when those are
    // the digits of one (at most 15, no leading zero).
    struct KeyWanted {
        QString plain;
        qint64 number = -1;
    };
    static KeyWanted keyWanted(const QString &key);
    bool hasKey(const Span &s, const KeyWanted &k) const;
    QString keyText(const Span &s) const;
    QString plainKeyText(const Span &s) const;
    QByteArray spanBytes(const Span &s) const;
    // Whether every record stands as the program writes it, with these
    // pipe and zone descriptions (quoted as written), and none has key.
    bool describedAs(const QByteArray &pipe, const QByteArray &zone, const KeyWanted &key) const;
    // Reads the record at pos into s, its key kept in otherKeys_ when it is
    // no number.
    bool readRecord(const QByteArray &bytes, qsizetype &pos, Span &s);
    // Read the record at pos; *key is field 15 when s.keyNumber is -1.
    static bool scanRecord(const QByteArray &bytes, qsizetype &pos, Span &s, QString *key);
    static bool scanWritten(const QByteArray &bytes, qsizetype &pos, Span &s, QString *key);
    // The span of a record moved by `by` bytes.
    static Span shifted(Span s, qsizetype by);
    // The span of a record of `from` moved by `by` bytes into this index,
    // with its key.
    Span carried(const Span &s, qsizetype by, const Q28Index &from);
    // Appends a record written as the program writes it.
    void appendWritten(const QByteArray &record);

    QByteArray bytes_;
    QList<Span> spans_;
    QList<OtherKey> otherKeys_;
};
