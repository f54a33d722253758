#pragma once
// A temporary program folder for one test: the program folder seam and the
// settings store point into it, program values start fresh, and message
// boxes, modal windows, common dialogs and the machine's drives are
// scripted. And small makers of archive records that tests write by hand.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "readings/recordcam.h"
#include "readings/recordelab.h"

class TestProgramFolder {
public:
    // With the archive folders made (datiqlm, ascii, ascii/Autostra, ascii/Regione).
    explicit TestProgramFolder(bool withArchiveFolders = true);
    // The same seams on a program folder that another process of the test
    // made and will remove: a test run again as a process of its own.
    struct InFolder {
        QString path;
    };
    explicit TestProgramFolder(const InFolder &folder);
    ~TestProgramFolder();
    QString path() const { return path_; }
    QString file(const QString &relative) const;
    // Makes zone/pipe with "q28" (empty) and "costanti" ("0","1","0.5" metres
    // unless given) and returns the pipe folder.
    QString makePipe(const QString &zona, const QString &tubo,
                     const QByteArray &constants = "\"0\",\"0.5\",\"1\"\r\n");
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;

private:
    void pointSeamsHere();
    std::unique_ptr<QTemporaryDir> dir_; // none in a folder made by another process
    QString path_;
};

// A file's bytes by its full path (empty when it cannot be read), and a
// file written whole by its full path, failing the test when it cannot be.
QByteArray readFileAt(const QString &path);
void writeFileAt(const QString &path, const QByteArray &bytes);

// A record file of sections, each a line "# <name>" and the lines after it
// up to the next section (empty lines left out; a section may hold none);
// no section when the file cannot be read.
QMap<QString, QStringList> readRecordSections(const QString &path);

class QLineEdit;
// Types text into a box as the operator does: the box takes the focus, its
// text is selected and erased, and text is typed key by key.
void retype(QLineEdit *box, const QString &text);

// Runs `call` and gives the error number it threw (0: none).
int errorOf(const std::function<void()> &call);

// The line that proves a file's content in a group write's journal: ":",
// its size, a blank and its CRC-32 (the checksum of zip and PNG) in eight
// hexadecimal digits, worked out here bit by bit.
QByteArray journalProof(const QByteArray &content);

// The names below `folder`, at any depth, that a write cut short leaves or
// that end like one: none must be left after a whole operation.
QStringList leftoverNamesBelow(const QString &folder);

class RecordingCanvas;
// The text a page printed with its top-left corner at (x, y) centimetres
// (within 0.0001; empty lines do not count), or noTextAt(x, y) when none
// is there: a missing text fails the comparison that expected it, naming
// the place, and the test goes on to its next check.
QString textAt(const RecordingCanvas &canvas, double x, double y);
QString noTextAt(double x, double y);

// Fails the current test when a message box or modal window came that the
// test did not script, or a scripted answer was left unused.
#define QLM_VERIFY_SEAMS()                                                                        \
    do {                                                                                          \
        QVERIFY2(MsgBoxSeam::unexpected().isEmpty(),                                              \
                 qPrintable(MsgBoxSeam::unexpected().join(QStringLiteral(" | "))));              \
        QCOMPARE(MsgBoxSeam::pendingAnswers(), 0);                                                \
        QVERIFY2(ModalSeam::unhandled().isEmpty(),                                                \
                 qPrintable(ModalSeam::unhandled().join(QStringLiteral(" | "))));                \
        QCOMPARE(ModalSeam::pending(), 0);                                                        \
    } while (0)

// A readings record given field by field: A1 to A4, B1 to B4, the spiral.
inline RecordCAM camRecord(int a1, int a2, int a3, int a4, int b1, int b2, int b3, int b4,
                           float spiral = 0)
{
    RecordCAM r;
    r.A1 = int16_t(a1);
    r.A2 = int16_t(a2);
    r.A3 = int16_t(a3);
    r.A4 = int16_t(a4);
    r.B1 = int16_t(b1);
    r.B2 = int16_t(b2);
    r.B3 = int16_t(b3);
    r.B4 = int16_t(b4);
    r.Spiralom = spiral;
    return r;
}

// A result record given field by field, in the order of the file: depth,
// X, Y, resultant (metres), azimuth (degrees).
inline RecordElab resultRecord(float depth, float x, float y, float ris, float az)
{
    RecordElab r;
    r.Profondita = depth;
    r.X = x;
    r.Y = y;
    r.Ris = ris;
    r.Azimut = az;
    return r;
}

#include "platform/commondialog.h"
#include "platform/drives.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
