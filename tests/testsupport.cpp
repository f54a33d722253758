/*
 * Builds the temporary program folder a test works in, plus the file, checksum and canvas helpers
 * tests share. A TestProgramFolder either owns a fresh temporary directory or adopts one that
 * another process made. Both constructors end in pointSeamsHere, which points the program folder
 * and settings root at it, resets program values and graph state, and puts the message box, modal,
 * dialog and drive seams into scripted mode. The destructor clears seams and unsets the program
 * folder. makePipe, writeFile and readFile resolve every path through file(), relative to that
 * folder.
 */
#include "testsupport.h"

#include "common/errors.h"
#include "common/graphstate.h"
#include "common/archivenames.h"
#include "common/programvalues.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"
#include "platform/drives.h"
#include "platform/canvasrecording.h"
#include "platform/spreadsheetlink.h"

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>

TestProgramFolder::TestProgramFolder(bool withArchiveFolders)
    : dir_(std::make_unique<QTemporaryDir>()), path_(dir_->path())
{
    // mkpath also makes missing parents, so "ascii/Autostra" creates "ascii" as well.
    if (withArchiveFolders) {
        QDir d(path_);
        d.mkpath(QStringLiteral("datiqlm"));
        d.mkpath(QStringLiteral("ascii/Autostra"));
        d.mkpath(QStringLiteral("ascii/Regione"));
    }
    pointSeamsHere();
}

// dir_ stays null here, so destruction leaves the folder in place for the process that made it.
TestProgramFolder::TestProgramFolder(const InFolder &folder) : path_(folder.path)
{
    pointSeamsHere();
}

void TestProgramFolder::pointSeamsHere()
{
    setProgramFolder(path_);
    SettingsStore::setRoot(path_ + QStringLiteral("/.settings"));
    resetProgramValues();
    resetGraphState();
    // Set after resetProgramValues, so the reset cannot overwrite the folder just chosen.
    prog().PercorsoProgramma = path_;
    MsgBoxSeam::script();
    ModalSeam::script();
    CommonDialogSeam::script();
    DrivesSeam::script();
}

TestProgramFolder::~TestProgramFolder()
{
    MsgBoxSeam::clear();
    ModalSeam::clear();
    CommonDialogSeam::clear();
    SpreadsheetLinkSeam::reset();
    setProgramFolder(QString());
}

QString TestProgramFolder::file(const QString &relative) const
{
    return path_ + '/' + relative;
}

QString TestProgramFolder::makePipe(const QString &zona, const QString &tubo,
                                    const QByteArray &constants)
{
    const QString rel = QStringLiteral("datiqlm/") + zona + '/' + tubo;
    QDir(path_).mkpath(rel);
    writeFile(rel + QStringLiteral("/q28"), QByteArray());
    writeFile(rel + QStringLiteral("/costanti"), constants);
    return file(rel);
}

void TestProgramFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString p = file(relative);
    // Parent folders are made first so a path several levels deep is written in one call; a failed
    // open silently writes nothing.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TestProgramFolder::readFile(const QString &relative) const
{
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QByteArray readFileAt(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QMap<QString, QStringList> readRecordSections(const QString &path)
{
    QMap<QString, QStringList> sections;
    QString name;
    // Lines before the first "# " heading are dropped because name is still empty; a trailing "\r"
    // stays in the line.
    for (const QByteArray &raw : readFileAt(path).split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("# ")))
            sections[name = line.mid(2)];
        else if (!name.isEmpty() && !line.isEmpty())
            sections[name] << line;
    }
    return sections;
}

void writeFileAt(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure QVERIFY returns from this function, so no write is attempted.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

int errorOf(const std::function<void()> &call)
{
    // Exceptions other than VbError pass straight through to the caller.
    try {
        call();
    } catch (const VbError &error) {
        return error.number();
    }
    return 0;
}

QByteArray journalProof(const QByteArray &content)
{
    // Reflected CRC-32 with polynomial 0xEDB88320, starting from all ones and inverted at the end:
    // "abc" gives ":3 352441c2".
    quint32 crc = 0xFFFFFFFFU;
    for (const char c : content) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (crc & 1U ? 0xEDB88320U : 0U);
    }
    crc = ~crc;
    // Zero-padding keeps eight digits, so a CRC of 0x1a2b prints as "00001a2b".
    return ':' + QByteArray::number(content.size()) + ' '
           + QByteArray::number(crc, 16).rightJustified(8, '0');
}

QStringList leftoverNamesBelow(const QString &folder)
{
    QStringList left;
    // Hidden entries are included so dot-named leftovers are found; only bare names are kept, so
    // the same name in two subfolders appears twice.
    QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) {
        const QString name = QFileInfo(all.next()).fileName();
        if (isPartFileName(name) || isJournalFileName(name) || endsWithLeftoverMark(name))
            left << name;
    }
    return left;
}

QString textAt(const RecordingCanvas &canvas, double x, double y)
{
    constexpr double Tolerance = 1e-4;
    // The first matching text call wins; both coordinates must fall within the tolerance.
    for (const CanvasCall &c : canvas.calls())
        if (c.op == CanvasCall::Text && !c.text.isEmpty() && qAbs(c.x - x) < Tolerance
            && qAbs(c.y - y) < Tolerance)
            return c.text;
    return noTextAt(x, y);
}

QString noTextAt(double x, double y)
{
    return QStringLiteral("<no text at (%1, %2)>").arg(x).arg(y);
}

// Erasing with a Backspace key press, not clear(), sends the box the same key events an operator's
// edit would.
void retype(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}
